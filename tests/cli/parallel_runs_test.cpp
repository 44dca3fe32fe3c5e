// Analyses in worker processes: answers come back whole and in the order of the files, whatever
// order the workers finish in, and a worker that dies is reported and replaced.
#include "core/parallel_runs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace korval::cli {
namespace {

TEST(RunInProcessesTest, AnswersInFileOrderAndDeadWorkersReported) {
    for (int jobs : {1, 2, 3, 8}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        std::vector<std::pair<int, std::string>> handed;
        RunInProcesses(
            9, jobs,
            [](int i) -> std::string {
                // Early files take longest, so later ones finish first.
                usleep(static_cast<useconds_t>((9 - i) * 2000));
                if (i == 4) {
                    raise(SIGKILL);  // a crash in the middle of an analysis
                }
                return i % 3 == 0 ? "" : std::string(i * 500, static_cast<char>('a' + i));
            },
            [&](int i, const std::string& answer) { handed.emplace_back(i, answer); });
        ASSERT_EQ(handed.size(), 9u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(handed[i].first, i);
            if (i == 4) {
                EXPECT_EQ(handed[i].second, "the analysis ended abnormally (signal 9)");
            } else {
                EXPECT_EQ(handed[i].second,
                          i % 3 == 0 ? "" : std::string(i * 500, static_cast<char>('a' + i)));
            }
        }
    }
}

TEST(RunInProcessesTest, EveryAnalysisCrashingStillAnswersEveryFileOnce) {
    // Each worker dies on its first file; fresh workers take the rest, and the parent never
    // analyses a file itself while workers can be started (a crash there would end korval).
    const pid_t parent = getpid();
    std::vector<std::pair<int, std::string>> handed;
    RunInProcesses(
        7, 3,
        [parent](int) -> std::string {
            if (getpid() != parent) {
                raise(SIGKILL);
            }
            return "analysed in the parent";
        },
        [&](int i, const std::string& answer) { handed.emplace_back(i, answer); });
    ASSERT_EQ(handed.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(handed[i].first, i);
        EXPECT_EQ(handed[i].second, "the analysis ended abnormally (signal 9)");
    }
}

}  // namespace
}  // namespace korval::cli
