// Scratch files: made anew under the writer's spelling, other spellings removed once a run, and
// read back whole.
#include "common/scratch_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace korval {
namespace {

using korval::testing::ReadFile;
using korval::testing::TempDir;
using korval::testing::WriteFile;

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(ScratchFile, FirstWriteOfARunClearsOtherSpellingsAndEveryWriteMakesItAnew) {
    TempDir dir;
    WriteFile(dir / "SOILDATA", "left by another program");
    WriteFile(dir / "SoilData", "and another");
    ScratchFilesMade made;
    ASSERT_TRUE(WriteScratchFile(dir.path(), "soildata", "stage 1\n", &made));
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"soildata"});
    EXPECT_EQ(made.names, std::vector<std::string>{"soildata"});

    // A second link to the first file keeps its contents: the next write removed the file and
    // created a new one instead of emptying and rewriting it.
    std::filesystem::create_hard_link(dir / "soildata", dir / "stage1.link");
    ASSERT_TRUE(WriteScratchFile(dir.path(), "soildata", "stage 2, longer\n", &made));
    EXPECT_EQ(ReadFile(dir / "soildata"), "stage 2, longer\n");
    EXPECT_EQ(ReadFile(dir / "stage1.link"), "stage 1\n");
    EXPECT_EQ(made.names, std::vector<std::string>{"soildata"});
    std::filesystem::remove(dir / "stage1.link");

    // Another name of the same run is still cleared of its other spellings at its first write.
    WriteFile(dir / "BMWALL.001", "stale");
    ASSERT_TRUE(WriteScratchFile(dir.path(), "bmwall.001", "41\n", &made));
    EXPECT_FALSE(std::filesystem::exists(dir / "BMWALL.001"));
    EXPECT_EQ(made.names, (std::vector<std::string>{"soildata", "bmwall.001"}));
}

TEST(ScratchFile, ReadBackWholeOrEmptyWhenMissing) {
    TempDir dir;
    const std::string text(200000, '7');  // larger than any stream buffer
    ASSERT_TRUE(WriteScratchFile(dir.path(), "soildata", text));
    std::string read = "old contents";
    ReadScratchFile(dir / "soildata", read);
    EXPECT_EQ(read, text);
    ReadScratchFile(dir / "bmwall.001", read);
    EXPECT_EQ(read, "");
}

TEST(ScratchFile, AFailedWriteIsNotCountedAsMade) {
    TempDir dir;
    ScratchFilesMade made;
    EXPECT_FALSE(WriteScratchFile(dir / "no such folder", "soildata", "x", &made));
    EXPECT_TRUE(made.names.empty());
}

}  // namespace
}  // namespace korval
