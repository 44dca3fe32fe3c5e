// An output file of the run (report, plot data, run notes) as a stream with a large buffer of its
// own.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>

namespace korval {

// Collects what is written in a 64 kB buffer and hands it to the file system only when the buffer
// is full or the file is closed. A file stream of the standard library writes every piece of 1 kB
// or more straight through with a call of its own (one per p-y curve in the plot data, several
// hundred a run); each call into the system costs more than formatting the piece did.
class OutputFileBuffer final : public std::streambuf {
public:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    // Creates the file, or empties it when it exists. Check is_open() before writing.
    explicit OutputFileBuffer(const std::filesystem::path& path);
    ~OutputFileBuffer() override;
    OutputFileBuffer(const OutputFileBuffer&) = delete;
    OutputFileBuffer& operator=(const OutputFileBuffer&) = delete;

    bool is_open() const { return file_ != nullptr; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes out what the buffer holds; false when the file system took less than all of it.
    bool Drain();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
};

// The stream over such a buffer; like a file stream, it is in a failed state when the file could
// not be created and turns bad when a write fails (a full disk).
class OutputFile final : public std::ostream {
public:
    explicit OutputFile(const std::filesystem::path& path);

private:
    OutputFileBuffer buffer_;
};

}  // namespace korval
