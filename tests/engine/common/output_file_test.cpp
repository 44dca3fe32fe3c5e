// The run's output files: everything written arrives in order, whatever the size of the pieces,
// and a file that cannot be created or written says so as a file stream would.
#include "common/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"

namespace korval {
namespace {

using korval::testing::ReadFile;
using korval::testing::TempDir;

TEST(OutputFile, PiecesOfEverySizeArriveInOrder) {
    TempDir dir;
    std::string expected;
    {
        OutputFile out(dir / "report.kv4o");
        ASSERT_TRUE(out);
        // Single characters, lines, pieces just under and over the buffer and several buffers long,
        // so that pieces straddle every flush.
        const std::size_t sizes[] = {1,
                                     80,
                                     1023,
                                     1024,
                                     OutputFileBuffer::kBufferBytes - 7,
                                     OutputFileBuffer::kBufferBytes + 13,
                                     3 * OutputFileBuffer::kBufferBytes,
                                     5};
        char fill = 'a';
        for (const std::size_t size : sizes) {
            const std::string piece(size, fill);
            fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
            out << piece;
            expected += piece;
            out << 42 << '\n';
            expected += "42\n";
        }
        ASSERT_TRUE(out);
    }
    EXPECT_EQ(ReadFile(dir / "report.kv4o"), expected);
}

TEST(OutputFile, ReplacesAnEarlierFileAndFlushesOnRequest) {
    TempDir dir;
    const auto path = dir / "notes.kv4r";
    korval::testing::WriteFile(path, std::string(200000, 'x'));
    OutputFile out(path);
    out << "short\n" << std::flush;
    EXPECT_EQ(ReadFile(path), "short\n");
}

TEST(OutputFile, FailsLikeAFileStreamWhenItCannotBeCreatedOrWritten) {
    TempDir dir;
    OutputFile missing_folder(dir / "no such folder" / "report.kv4o");
    EXPECT_TRUE(missing_folder.fail());
    missing_folder << "nothing";  // writing to it does no harm
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));

    if (std::filesystem::exists("/dev/full")) {  // a device that is always full
        OutputFile full("/dev/full");
        ASSERT_TRUE(full);
        full << std::string(3 * OutputFileBuffer::kBufferBytes, 'x');
        EXPECT_TRUE(full.bad());
    }
}

}  // namespace
}  // namespace korval
