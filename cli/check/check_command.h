// `korval check FILE.kv4d...`: the findings of every data file, one line each.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace korval::cli {

// `args` are the words after "check". Exit status: 0 no findings, 1 findings, 2 a file that
// cannot be read (missing, a folder, unreadable, or damaged: the engine's message is printed) or
// a wrong command line.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace korval::cli
