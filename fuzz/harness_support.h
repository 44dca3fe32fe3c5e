// What the fuzzing harnesses share: a private folder for the files a reader needs on disk, whole
// file reading and writing, and the one way a harness reports a broken promise (an abort, which
// both libFuzzer and the corpus replay treat as a failure).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace korval::fuzz {

// A folder of this process's own under the system's temporary folder, created on first use and
// removed at exit.
const std::filesystem::path& PrivateFolder();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Prints `what` (and the text it concerns, shortened) and aborts.
[[noreturn]] void Broken(std::string_view what, std::string_view detail = {});

// `c` in lower case when it is an ASCII capital letter.
char FoldedCase(char c);

// True when `text` holds "nan" or "inf" as a word of its own, in any case: a non-finite value
// that reached a file.
bool HoldsNonFiniteWord(std::string_view text);

}  // namespace korval::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
