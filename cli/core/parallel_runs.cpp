// Forked workers fed with file indices through one pipe each and answering through another; the
// parent hands the answers over in file order.
#include "core/parallel_runs.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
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

// The worker's side: analyse each index the parent sends until it closes the pipe.
[[noreturn]] void WorkerLoop(int orders, int answers,
                             const std::function<std::string(int)>& analyse,
                             const std::function<void()>& worker_ends) {
    std::int32_t index = 0;
    while (ReadExactly(orders, &index, sizeof index)) {
        std::string answer;
        try {
            answer = analyse(index);
        } catch (const std::exception& e) {
            answer = std::string("the analysis failed: ") + e.what();
        } catch (...) {
            answer = "the analysis failed";
        }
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
    int orders = -1;   // parent writes indices
    int answers = -1;  // parent reads answers
    int current = -1;  // index being analysed, −1 when idle
};

std::string HowItEnded(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        return "the analysis ended abnormally (signal " + std::to_string(WTERMSIG(status)) + ")";
    }
    return "the analysis ended abnormally";
}

}  // namespace

void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& analyse,
                    const std::function<void(int, const std::string&)>& done,
                    const std::function<void()>& worker_ends) {
    std::vector<std::optional<std::string>> results(static_cast<std::size_t>(count));
    std::vector<Worker> workers;
    int next_to_start = 0;
    int next_to_hand_over = 0;
    auto hand_over_finished = [&]() {
        while (next_to_hand_over < count && results[next_to_hand_over]) {
            done(next_to_hand_over, *results[next_to_hand_over]);
            ++next_to_hand_over;
        }
    };
    auto start_worker = [&]() -> bool {
        int orders[2];
        int answers[2];
        if (pipe(orders) != 0) {
            return false;
        }
        if (pipe(answers) != 0) {
            close(orders[0]);
            close(orders[1]);
            return false;
        }
        // Whatever is still buffered would otherwise be written again by the worker.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(orders[1]);
            close(answers[0]);
            // The other workers' pipes belong to the parent alone.
            for (const Worker& w : workers) {
                close(w.orders);
                close(w.answers);
            }
            WorkerLoop(orders[0], answers[1], analyse, worker_ends);
        }
        close(orders[0]);
        close(answers[1]);
        if (pid < 0) {
            close(orders[1]);
            close(answers[0]);
            return false;
        }
        workers.push_back(Worker{pid, orders[1], answers[0], -1});
        return true;
    };
    auto give_work = [&](Worker& w) {
        if (next_to_start >= count) {
            return;
        }
        const std::int32_t index = next_to_start;
        if (WriteExactly(w.orders, &index, sizeof index)) {
            w.current = next_to_start++;
        }
    };
    auto retire = [&](std::size_t k) {
        close(workers[k].orders);
        close(workers[k].answers);
        workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
    };

    const int wanted = std::clamp(jobs, 1, std::max(count, 1));
    while (static_cast<int>(workers.size()) < wanted && start_worker()) {
    }
    for (Worker& w : workers) {
        give_work(w);
    }
    while (next_to_hand_over < count) {
        if (workers.empty()) {
            // No worker could be started (or kept): analyse here, one at a time.
            while (next_to_start < count) {
                const int i = next_to_start++;
                results[i] = analyse(i);
            }
            hand_over_finished();
            break;
        }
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
            bool answered = ReadExactly(w.answers, header, sizeof header) &&
                            header[0] == w.current && header[1] >= 0 &&
                            static_cast<std::size_t>(header[1]) <= kMaxAnswer;
            if (answered) {
                answer.resize(static_cast<std::size_t>(header[1]));
                answered = ReadExactly(w.answers, answer.data(), answer.size());
            }
            if (answered) {
                results[w.current] = std::move(answer);
                w.current = -1;
                give_work(w);
                if (w.current < 0) {
                    close(w.orders);  // nothing left: the worker ends
                    w.orders = -1;
                    while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
                    }
                    close(w.answers);
                    workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
                }
            } else {
                // The worker died: its analysis failed, and a fresh worker takes its place.
                const int lost = w.current;
                const pid_t pid = w.pid;
                retire(k);
                const std::string ended = HowItEnded(pid);
                if (lost >= 0) {
                    results[lost] = ended;
                }
                if (next_to_start < count && start_worker()) {
                    give_work(workers.back());
                }
            }
        }
        hand_over_finished();
    }
    for (const Worker& w : workers) {
        close(w.orders);
        close(w.answers);
        while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace korval::cli
