// The error raised when a data file or stage file cannot be written. The file that was there
// before is left as it was.
#pragma once

#include <stdexcept>
#include <string>

class EWriteError : public std::runtime_error {
  public:
    explicit EWriteError(const std::string& message) : std::runtime_error(message) {}
};
