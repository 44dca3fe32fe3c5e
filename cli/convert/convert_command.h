// `korval convert IN OUT [--layout 2013|3.0|2.0]`: reads a data file with the desktop program's
// reader and writes it in the current layout with the desktop program's writer.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "convert". Exit status: 0 converted, 1 the input could not be read
// (its message is printed and OUT is not touched) or OUT could not be written, 2 a wrong command
// line.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
