// A staged data file as text: the stages follow each other, stage 1 from the first line and every
// later stage from a line holding " Stage No :". The desktop program cuts such a file into its
// stage files, and `korval convert` and `korval plot` read one stage of it, by this one rule.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The lines of a text file without their line ends (CR LF or LF); nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file);

// The text of each stage, its lines ended by CR LF as in a data file.
std::vector<std::string> StageTexts(const std::vector<std::string>& lines);
