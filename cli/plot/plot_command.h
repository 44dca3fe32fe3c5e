// `korval plot`: the result graphs and the wall's side view drawn without a window, by the same
// painting code as the desktop program, into picture files for reports and batch work.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "plot":
//   FILE.kv4d|FILE.kv4p --graph NAME --out FILE.png|.svg|.pdf|.bmp
//   [--width IN] [--height IN] [--ppi N] [--stage K]
// Exit status: 0 the picture was written; 1 the graph is unknown, the data cannot be read or hold
// no such graph, or the picture cannot be written (nothing is written then); 2 a wrong command
// line.
int RunPlotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The graph names `--graph` takes, in the order the help text lists them.
const std::vector<std::string>& PlotGraphNames();
