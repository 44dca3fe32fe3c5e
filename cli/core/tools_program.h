// Handing `korval convert` and `korval plot` to korval-tools, the program beside korval that
// carries the desktop program's code (and with it Qt), so that korval itself stays small.
#pragma once

#include <filesystem>
#include <ostream>

namespace korval::cli {

// korval-tools in the folder of the running program.
std::filesystem::path ToolsProgramLocation();

// Replaces this process by korval-tools with `args` (the command and its arguments, null
// terminated): what it prints and its exit status become korval's. Returns only when it cannot
// be started, after saying why on `err`; the result is then korval's exit status (2).
int RunToolsCommand(char* const* args, std::ostream& err);

}  // namespace korval::cli
