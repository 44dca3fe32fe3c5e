// Output files written through a buffer of their own.
#include "common/output_file.h"

#include <algorithm>
#include <cstring>

namespace korval {

// Opens in binary mode; when that fails no put area is set, so every later write reaches overflow
// or xsputn and is refused there.
OutputFileBuffer::OutputFileBuffer(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) {
        return;
    }
    // The file's own stdio buffer would only copy every byte once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    setp(buffer_.get(), buffer_.get() + kBufferBytes);
}

OutputFileBuffer::~OutputFileBuffer() {
    if (file_ != nullptr) {
        Drain();
        std::fclose(file_);
    }
}

// The put area is reset to the whole buffer before the write, so the next byte always has room,
// whatever fwrite returns.
bool OutputFileBuffer::Drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.get(), buffer_.get() + kBufferBytes);
    return pending == 0 || std::fwrite(buffer_.get(), 1, pending, file_) == pending;
}

OutputFileBuffer::int_type OutputFileBuffer::overflow(int_type ch) {
    if (file_ == nullptr || !Drain()) {
        return traits_type::eof();
    }
    // Drain has just emptied the buffer, so the character always fits.
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

// Copies as much as the buffer has room for, draining whenever it is full: 100 kB into an empty
// buffer goes as 64 kB, a drain, then 36 kB.
std::streamsize OutputFileBuffer::xsputn(const char* text, std::streamsize count) {
    if (file_ == nullptr) {
        return 0;
    }
    std::streamsize written = 0;
    while (written < count) {
        if (pptr() == epptr() && !Drain()) {
            break;
        }
        const auto piece = std::min<std::streamsize>(count - written, epptr() - pptr());
        std::memcpy(pptr(), text + written, static_cast<std::size_t>(piece));
        pbump(static_cast<int>(piece));
        written += piece;
    }
    return written;
}

int OutputFileBuffer::sync() {
    return file_ != nullptr && Drain() && std::fflush(file_) == 0 ? 0 : -1;
}

OutputFile::OutputFile(const std::filesystem::path& path) : std::ostream(nullptr), buffer_(path) {
    // The base was given a null buffer because buffer_ is built after it; rdbuf clears the state,
    // so failbit is set only afterwards.
    rdbuf(&buffer_);
    if (!buffer_.is_open()) {
        setstate(std::ios::failbit);
    }
}

}  // namespace korval
