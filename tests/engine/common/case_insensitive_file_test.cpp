// Scratch and names files meet whatever the case of their spelling.
#include "common/case_insensitive_file.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace korval {
namespace {

using korval::testing::TempDir;
using korval::testing::WriteFile;

TEST(CaseInsensitiveFile, FindsAFileWrittenUnderAnotherSpelling) {
    TempDir dir;
    WriteFile(dir / "bmwall.001", "1\n");
    auto found = FindFileIgnoringCase(dir.path(), "BMWALL.001");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "bmwall.001");
    EXPECT_FALSE(FindFileIgnoringCase(dir.path(), "SOILDATA").has_value());
    EXPECT_FALSE(FindFileIgnoringCase(dir.path(), "BMWALL.00").has_value());

    // Neither the exact nor the lower-case spelling: found by looking through the folder.
    WriteFile(dir / "SoilData", "1\n");
    found = FindFileIgnoringCase(dir.path(), "SOILDATA");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "SoilData");
    // A folder of that name is not the file.
    std::filesystem::create_directory(dir / "names.dat");
    EXPECT_FALSE(FindFileIgnoringCase(dir.path(), "NAMES.dat").has_value());
}

TEST(CaseInsensitiveFile, CreationLeavesOneFileUnderTheWritersSpelling) {
    TempDir dir;
    WriteFile(dir / "SOILDATA", "old");
    WriteFile(dir / "SoilData", "older");
    const auto path = PrepareFileForCreation(dir.path(), "soildata");
    EXPECT_EQ(path, dir / "soildata");
    WriteFile(path, "new");
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++count;
    }
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(RemoveFileIgnoringCase(dir.path(), "SOILDATA"));
    EXPECT_FALSE(FindFileIgnoringCase(dir.path(), "soildata").has_value());
}

}  // namespace
}  // namespace korval
