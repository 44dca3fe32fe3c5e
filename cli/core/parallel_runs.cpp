// Forked workers that take file indices from a counter they share with the parent and answer
// through a pipe each; the parent hands the answers over in file order.
#include "core/parallel_runs.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <vector>

namespace korval::cli {
namespace {

// An answer longer than this is taken for a garbled pipe rather than read.
constexpr std::size_t kMaxAnswer = std::size_t{1} << 30;

bool ReadExactly(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool WriteExactly(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// An analysis's answer, or what made it fail.
std::string AnswerOf(const std::function<std::string(int)>& analyse, int index) {
    try {
        return analyse(index);
    } catch (const std::exception& e) {
        return std::string("the analysis failed: ") + e.what();
    } catch (...) {
        return "the analysis failed";
    }
}

// Atomics in memory shared between processes must work without a lock of the process's own.
static_assert(std::atomic<int>::is_always_lock_free);

// What the workers share with the parent: the index of the next file to analyse, which each
// worker takes for itself as soon as it is free (no round trip through the parent between two
// files), and per worker the index it is analysing, so that the parent can tell which file a
// worker that died was working on.
class SharedQueue {
public:
    SharedQueue(int count, int workers) {
        size_ = sizeof(std::atomic<int>) * static_cast<std::size_t>(1 + workers);
        void* memory =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            return;
        }
        cells_ = static_cast<std::atomic<int>*>(memory);
        new (&cells_[0]) std::atomic<int>(0);
        for (int k = 1; k <= workers; ++k) {
            new (&cells_[k]) std::atomic<int>(-1);
        }
        count_ = count;
    }
    ~SharedQueue() {
        if (cells_ != nullptr) {
            munmap(cells_, size_);
        }
    }
    SharedQueue(const SharedQueue&) = delete;
    SharedQueue& operator=(const SharedQueue&) = delete;

    bool usable() const { return cells_ != nullptr; }
    // The next file for worker `k`, or −1 when every file has been taken; the worker's slot then
    // names it. A worker that dies between taking a file and naming it leaves that file without an
    // answer, which the parent reports once every worker has ended.
    int Take(int k) {
        std::atomic<int>& slot = cells_[1 + k];
        const int index = cells_[0].load() < count_ ? cells_[0].fetch_add(1) : count_;
        slot.store(index < count_ ? index : -1);
        return index < count_ ? index : -1;
    }
    // Whether any file is left that no worker has taken.
    bool Untaken() const { return cells_[0].load() < count_; }
    int Current(int k) const { return cells_[1 + k].load(); }
    void Clear(int k) { cells_[1 + k].store(-1); }

private:
    std::atomic<int>* cells_ = nullptr;
    std::size_t size_ = 0;
    int count_ = 0;
};

// The worker's side: analyse the files it takes until none is left.
[[noreturn]] void WorkerLoop(SharedQueue& queue, int k, int answers,
                             const std::function<std::string(int)>& analyse,
                             const std::function<void()>& worker_ends) {
    for (int index = queue.Take(k); index >= 0; index = queue.Take(k)) {
        std::string answer = AnswerOf(analyse, index);
        answer.resize(std::min(answer.size(), kMaxAnswer - 1));
        const std::int32_t header[2] = {index, static_cast<std::int32_t>(answer.size())};
        std::cout.flush();
        std::fflush(nullptr);
        if (!WriteExactly(answers, header, sizeof header) ||
            !WriteExactly(answers, answer.data(), answer.size())) {
            break;
        }
    }
    if (worker_ends) {
        worker_ends();
    }
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int answers = -1;  // parent reads answers
    int slot = -1;     // its place in the shared queue
};

std::string HowItEnded(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        return "the analysis ended abnormally (signal " + std::to_string(WTERMSIG(status)) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {};
    }
    return "the analysis ended abnormally";
}

}  // namespace

void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& analyse,
                    const std::function<void(int, const std::string&)>& done,
                    const std::function<void()>& worker_ends) {
    std::vector<std::optional<std::string>> results(static_cast<std::size_t>(count));
    int next_to_hand_over = 0;
    auto hand_over_finished = [&]() {
        while (next_to_hand_over < count && results[next_to_hand_over]) {
            done(next_to_hand_over, *results[next_to_hand_over]);
            ++next_to_hand_over;
        }
    };
    auto analyse_here = [&](int i) { results[i] = AnswerOf(analyse, i); };

    const int wanted = std::clamp(jobs, 1, std::max(count, 1));
    SharedQueue queue(count, wanted);
    if (!queue.usable()) {
        for (int i = 0; i < count; ++i) {
            analyse_here(i);
        }
        hand_over_finished();
        return;
    }
    std::vector<Worker> workers;
    std::vector<bool> slot_free(static_cast<std::size_t>(wanted), true);
    auto start_worker = [&]() -> bool {
        const auto free_slot = std::find(slot_free.begin(), slot_free.end(), true);
        if (free_slot == slot_free.end()) {
            return false;
        }
        const int slot = static_cast<int>(free_slot - slot_free.begin());
        int answers[2];
        if (pipe(answers) != 0) {
            return false;
        }
        // Whatever is still buffered would otherwise be written again by the worker.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        queue.Clear(slot);
        const pid_t pid = fork();
        if (pid == 0) {
            close(answers[0]);
            // The other workers' pipes belong to the parent alone.
            for (const Worker& w : workers) {
                close(w.answers);
            }
            WorkerLoop(queue, slot, answers[1], analyse, worker_ends);
        }
        close(answers[1]);
        if (pid < 0) {
            close(answers[0]);
            return false;
        }
        *free_slot = false;
        workers.push_back(Worker{pid, answers[0], slot});
        return true;
    };

    while (static_cast<int>(workers.size()) < wanted && start_worker()) {
    }
    while (!workers.empty()) {
        std::vector<pollfd> fds;
        for (const Worker& w : workers) {
            fds.push_back(pollfd{w.answers, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t k = fds.size(); k-- > 0;) {
            if (fds[k].revents == 0) {
                continue;
            }
            Worker& w = workers[k];
            std::int32_t header[2] = {0, 0};
            std::string answer;
            bool answered = ReadExactly(w.answers, header, sizeof header) && header[0] >= 0 &&
                            header[0] < count && !results[header[0]] && header[1] >= 0 &&
                            static_cast<std::size_t>(header[1]) <= kMaxAnswer;
            if (answered) {
                answer.resize(static_cast<std::size_t>(header[1]));
                answered = ReadExactly(w.answers, answer.data(), answer.size());
            }
            if (answered) {
                results[header[0]] = std::move(answer);
                continue;
            }
            // The worker has ended: after its last file, or while analysing one, which then failed.
            const Worker ended = w;
            close(ended.answers);
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
            const std::string how = HowItEnded(ended.pid);
            const int lost = queue.Current(ended.slot);
            if (lost >= 0 && lost < count && !results[lost]) {
                results[lost] = how.empty() ? "the analysis ended abnormally" : how;
            }
            slot_free[static_cast<std::size_t>(ended.slot)] = true;
            // A fresh worker takes the dead one's place while files are left.
            if (queue.Untaken()) {
                start_worker();
            }
        }
        hand_over_finished();
    }
    // Files no worker could take (none could be started, or all died) are analysed here, one at a
    // time; a file left without an answer was taken by a worker that ended without one.
    for (int i = queue.Take(0); i >= 0; i = queue.Take(0)) {
        analyse_here(i);
    }
    for (int i = 0; i < count; ++i) {
        if (!results[i]) {
            results[i] = std::string("the analysis ended abnormally");
        }
    }
    hand_over_finished();
}

}  // namespace korval::cli
