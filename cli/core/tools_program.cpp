// Starting korval-tools in place of korval.
#include "core/tools_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace korval::cli {

// The program's own path is read from /proc/self/exe. When that link cannot be read, the current
// working folder is used instead, and korval-tools is looked for there.
std::filesystem::path ToolsProgramLocation() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = ec ? std::filesystem::current_path() : self.parent_path();
    return folder / "korval-tools";
}

// An empty argument list (a null first pointer) counts as neither command, and the plot message is
// printed.
int RunToolsCommand(char* const* args, std::ostream& err) {
    const std::string command = args[0] != nullptr ? args[0] : "";
    const std::filesystem::path tools = ToolsProgramLocation();
    std::error_code ec;
    if (!std::filesystem::exists(tools, ec)) {
        if (command == "convert") {
            err << "korval: convert needs the desktop program's file reader, which this build leaves out\n";
        } else {
            err << "korval: plot needs the desktop program's graphics, which this build leaves out\n";
        }
        return 2;
    }
    std::vector<char*> argv;
    std::string name = tools.string();
    argv.push_back(name.data());
    for (char* const* a = args; *a != nullptr; ++a) {
        argv.push_back(*a);
    }
    argv.push_back(nullptr);
    // Flushed first: when execv succeeds, the process image is replaced and any buffered text is
    // lost.
    err.flush();
    execv(name.c_str(), argv.data());
    // Reached only when execv fails, with errno saying why.
    err << "korval: " << tools.string() << " cannot be started: " << std::strerror(errno) << '\n';
    return 2;
}

}  // namespace korval::cli
