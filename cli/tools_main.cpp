// korval-tools: the commands of korval that need the desktop program's own code, its data-file
// reader and writer (Qt Core) and its graph painting (Qt Widgets). korval starts this program for
// `korval convert` and `korval plot`, so that `korval run`, which analyses data files, loads
// neither Qt nor anything else beyond the C++ runtime and the engine library.
#include <iostream>
#include <string>
#include <vector>

#ifdef KORVAL_WITH_CONVERT
#include "convert/convert_command.h"
#endif
#ifdef KORVAL_WITH_PLOT
#include "plot/plot_command.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? std::string() : args.front();
    if (!args.empty()) {
        args.erase(args.begin());
    }
    if (command == "convert") {
#ifdef KORVAL_WITH_CONVERT
        return RunConvertCommand(args, std::cout, std::cerr);
#else
        std::cerr << "korval: convert needs the desktop program's file reader, which this build leaves out\n";
        return 2;
#endif
    }
    if (command == "plot") {
#ifdef KORVAL_WITH_PLOT
        return RunPlotCommand(args, std::cout, std::cerr);
#else
        std::cerr << "korval: plot needs the desktop program's graphics, which this build leaves out\n";
        return 2;
#endif
    }
    std::cerr << "korval-tools: this program carries out `korval convert` and `korval plot` for "
                 "korval; call korval (korval --help)\n";
    return 2;
}
