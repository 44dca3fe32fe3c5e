// The error raised while reading a data file or stage file: its message is the exact text shown to
// the engineer (which line and item of the file, and what was expected there).
#pragma once

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
  public:
    explicit EInOutError(const std::string& message) : std::runtime_error(message) {}
};
