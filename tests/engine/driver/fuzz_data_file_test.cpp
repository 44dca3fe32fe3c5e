// Damaged data files: every example and fixture cut short at many places and mutated at random
// (deterministically) must end the run cleanly — a closing line in the report, and no NaN or
// infinity in any file. Run under AddressSanitizer and UndefinedBehaviorSanitizer in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "support/engine_run.h"
#include "support/test_files.h"

namespace korval {
namespace {

using testing::EngineOutputs;
using testing::ReadFile;
using testing::RunEngineOnText;
using testing::SourcePath;

std::vector<std::filesystem::path> SeedFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"examples", "tests/engine/driver/fixtures"}) {
        const auto dir = SourcePath(folder);
        if (!std::filesystem::exists(dir)) {
            continue;
        }
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().extension() == ".kv4d") {
                files.push_back(e.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// "nan" or "inf" in any case, standing as a word of its own: how a printed NaN or infinity looks.
// A scan rather than a regular expression: the outputs of thousands of runs pass through it, and
// std::regex is slow enough to dominate the test in unoptimised and sanitised builds.
bool HasNonFiniteWord(std::string_view text) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const char a = lower(text[i]);
        const char b = lower(text[i + 1]);
        const char c = lower(text[i + 2]);
        const bool word = (a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f');
        if (word && (i == 0 || !IsLetter(text[i - 1])) && (i + 3 == text.size() || !IsLetter(text[i + 3]))) {
            return true;
        }
    }
    return false;
}

TEST(NonFiniteWords, FoundOnlyAsWordsOfTheirOwn) {
    for (const char* text : {"nan", " NaN ", "x=-inf", "1.0,INF\n", "(nan)"}) {
        EXPECT_TRUE(HasNonFiniteWord(text)) << text;
    }
    for (const char* text : {"", "na", "INFLUENCE", "financial", "ninf", "SNAN", "3.5E+00"}) {
        EXPECT_FALSE(HasNonFiniteWord(text)) << text;
    }
}

void ExpectCleanEnd(const EngineOutputs& out, const std::string& what) {
    EXPECT_NE(out.report.find("     END OF ANALYSIS"), std::string::npos) << what;
    for (const std::string* text : {&out.report, &out.plot, &out.notes}) {
        EXPECT_FALSE(HasNonFiniteWord(*text)) << what;
    }
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!token.empty()) {
                tokens.push_back(token);
            }
            tokens.push_back(std::string(1, c));
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) {
        tokens.push_back(token);
    }
    return tokens;
}

std::string Join(const std::vector<std::string>& tokens) {
    std::string s;
    for (const auto& t : tokens) {
        s += t;
    }
    return s;
}

// One test per seed file, so that the runs spread over the test runner's jobs.
class DamagedDataFiles : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(DamagedDataFiles, TruncatedFilesEndCleanly) {
    {
        const std::filesystem::path& seed = GetParam();
        const std::string text = ReadFile(seed);
        const std::size_t step = std::max<std::size_t>(1, text.size() / 40);
        for (std::size_t cut = 0; cut < text.size(); cut += step) {
            ExpectCleanEnd(RunEngineOnText(text.substr(0, cut)), seed.filename().string() + " cut at " + std::to_string(cut));
        }
    }
}

TEST_P(DamagedDataFiles, MutatedFilesEndCleanly) {
    static const char* const replacements[] = {"-1", "0", "1", "2", "3", "9", "-4", "64", "407", "408", "1201",
                                               "99999", "-99999", "abc", "1e308", "-1e308", "1e-308", "0.0",
                                               "2147483648", ",", ""};
    std::mt19937 random(20261211u);
    {
        const std::filesystem::path& seed = GetParam();
        const std::vector<std::string> tokens = Tokens(ReadFile(seed));
        for (int variant = 0; variant < 200; ++variant) {
            std::vector<std::string> mutated = tokens;
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits; ++e) {
                std::size_t at = random() % mutated.size();
                switch (random() % 4) {
                    case 0:
                    case 1:
                        mutated[at] = replacements[random() % std::size(replacements)];
                        break;
                    case 2:
                        mutated.erase(mutated.begin() + static_cast<long>(at));
                        break;
                    default:
                        mutated.insert(mutated.begin() + static_cast<long>(at), mutated[random() % mutated.size()]);
                        break;
                }
            }
            ExpectCleanEnd(RunEngineOnText(Join(mutated)), seed.filename().string() + " variant " + std::to_string(variant));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamagedDataFiles, ::testing::ValuesIn(SeedFiles()), [](const auto& p) {
    std::string name = p.param.stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

}  // namespace
}  // namespace korval
