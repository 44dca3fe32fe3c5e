// `korval convert IN OUT [--layout 2013|3.0|2.0]`: reads a data file with the desktop program's
// reader and writes it in the current layout with the desktop program's writer.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "convert". Exit status: 0 converted, 1 the input could not be read
// (its message is printed and OUT is not touched) or OUT could not be written, 2 a wrong command
// line.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The lines of a text file without their line ends (CR LF or LF).
std::vector<std::string> Lines(const std::filesystem::path& file);

// The text of each construction stage of a staged data file, with CR LF line ends: stage 1 starts
// at the first line, every later stage at a line holding " Stage No :".
std::vector<std::string> StageTexts(const std::vector<std::string>& lines);
