// Damaged data files: every fixture, example and model-written file cut short at many places and
// mutated at random (deterministic seeds), read in each of the three layouts. Nothing may crash;
// every message must be one of the reader's; the problem must be writable (or refuse a value with
// a write error), and what is written must read back without a message. Run under
// AddressSanitizer and UndefinedBehaviorSanitizer in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>

#include "EWriteError.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "model_test_problems.h"
#include "support/test_files.h"

namespace {

using korval::testing::ReadFile;
using korval::testing::SourcePath;
using korval::testing::TempDir;
using korval::testing::WriteFile;

std::vector<std::string> SeedTexts(TProgramData& model, const TempDir& dir) {
    std::vector<std::string> texts;
    for (const char* folder : {"tests/app/model/fixtures", "examples"}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(SourcePath(folder))) {
            const auto extension = entry.path().extension();
            if (extension == ".kv4d" || extension == ".kvd") {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            texts.push_back(ReadFile(file));
        }
    }
    for (auto build : {&model_test::BuildEnglishAllOptions, &model_test::BuildSiUserPressure}) {
        build(model, model.Tables());
        model.FileName = (dir / "seed.kv4d").string();
        model.WriteDataFile();
        texts.push_back(ReadFile(dir / "seed.kv4d"));
    }
    return texts;
}

std::string Mutate(std::string text, std::mt19937& random) {
    static const std::string kAlphabet = "0123456789-+.eEdD \t\r\nx,";
    static const char* kWords[] = {"99999999999", "-5", "1E400",  "2147483647", "0",
                                   "9",           "-1", "1e-400", "nan",        "10001"};
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 5) {
            case 0:
                text[at] = kAlphabet[random() % kAlphabet.size()];
                break;
            case 1:
                text.erase(at, 1);
                break;
            case 2:
                text.insert(at, 1, kAlphabet[random() % kAlphabet.size()]);
                break;
            case 3: {
                // A whole word replaced by a number at the edge of what the reader accepts.
                std::size_t start = at;
                while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\t' &&
                       text[start - 1] != '\n') {
                    --start;
                }
                std::size_t end = at;
                while (end < text.size() && text[end] != ' ' && text[end] != '\t' &&
                       text[end] != '\r' && text[end] != '\n') {
                    ++end;
                }
                text.replace(start, end - start, kWords[random() % std::size(kWords)]);
                break;
            }
            default: {
                // A line repeated, as a careless edit would.
                const std::size_t start =
                    text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
                const std::size_t end = text.find('\n', at);
                const std::string line = text.substr(
                    start, end == std::string::npos ? std::string::npos : end - start + 1);
                text.insert(start, line);
                break;
            }
        }
    }
    return text;
}

TEST(FuzzReader, DamagedFilesNeverCrashAndAlwaysReadBackWhatIsWritten) {
    TProblemTables tables;
    TProgramData model(tables);
    TempDir dir;
    const std::regex reader_message(
        "This file either invalid or incomplete\\.|Error on Line [0-9]+ Item [0-9]+\r"
        "(An integer was expected but not found\\.|A floating point number was expected but "
        "not found\\.|A soil type from 1 to 7 was expected but not found\\.|A count of at most "
        "10000 was expected but not found\\.)");

    const std::vector<std::string> seeds = SeedTexts(model, dir);
    ASSERT_GE(seeds.size(), 10u);
    int case_number = 0;
    int refused_writes = 0;
    int reader_messages = 0;
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        std::vector<std::string> damaged;
        const std::string& seed = seeds[s];
        for (int k = 1; k <= 40; ++k) {
            damaged.push_back(seed.substr(0, seed.size() * static_cast<std::size_t>(k) / 41));
        }
        std::mt19937 random(static_cast<std::mt19937::result_type>(1000 + s));
        for (int k = 0; k < 120; ++k) {
            damaged.push_back(Mutate(seed, random));
        }
        for (const std::string& text : damaged) {
            const int kind = 1 + case_number++ % 3;
            SCOPED_TRACE("seed " + std::to_string(s) + ", layout kind " + std::to_string(kind) +
                         ", text:\n" + text);
            const auto input = dir / "damaged.kvd";
            WriteFile(input, text);
            const auto message = model.CreateFromFile(input, kind);
            if (message) {
                ++reader_messages;
                ASSERT_TRUE(std::regex_match(*message, reader_message)) << *message;
            }
            for (TGridTable* table : tables.AllTables()) {
                ASSERT_GE(table->RowCount(), 1) << table->Caption().toStdString();
            }
            model.FileName = (dir / "rewritten.kv4d").string();
            try {
                model.WriteDataFile();
            } catch (const EWriteError&) {
                ++refused_writes;  // a value beyond what the engine can read
                continue;
            }
            const auto again = model.CreateFromFile(dir / "rewritten.kv4d", 1);
            ASSERT_EQ(again, std::nullopt) << ReadFile(dir / "rewritten.kv4d");
        }
    }
    EXPECT_LT(refused_writes, case_number / 10) << "most damaged files still hold finite values";
    // The damage must reach both the error paths and the paths that read a whole problem.
    EXPECT_GT(reader_messages, case_number / 4);
    EXPECT_GT(case_number - reader_messages, 200);
}

}  // namespace
