// Corpus replay: feeds every file of the given folders to a harness, in name order, the way
// libFuzzer would. Built with the ordinary compiler (and the sanitizers of the build tree), so the
// inputs that campaigns found interesting are checked in every test run without clang or time.
// A broken promise aborts, which fails the test; an empty corpus fails too, so that a corpus
// that went missing cannot pass unnoticed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "harness_support.h"

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path folder = argv[i];
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "no corpus folder %s\n", argv[i]);
            return 1;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "the corpus is empty\n");
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        // Named before the run, so that the input of an abort is the last one shown.
        std::fprintf(stderr, "%s\n", input.filename().c_str());
        const std::string bytes = korval::fuzz::ReadBytes(input);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
