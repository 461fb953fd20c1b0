// Start-up that cannot get its memory: the desktop program, offscreen, in a
// child process with one allocation of its start-up failing. It either starts
// (that allocation's failure was absorbed) or ends with one line on standard
// error naming the cause and a non-zero status; never an uncaught exception,
// an abort or a crash.
#include "app/qt/Desktop.h"
#include "support/FailingAllocation.h"
#include "support/ScratchDir.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kFailAt = "TOLV_STARTUP_FAIL_AT";

// The child: start-up with the n-th of the program's own allocations failing
// (n = 0: none); prints how many start-up took when it starts.
[[noreturn]] void startInChild(uint64_t n) {
    limitHeapAreas();
    static int argc = 1;
    static char name[] = "tolvarine";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // The program's own allocations: the toolkit's code is not written to
    // survive one that fails.
    failing_allocation::arm(n, false, true);
    std::unique_ptr<DesktopProgram> program = startDesktopProgram();
    const uint64_t count = failing_allocation::disarm();
    if (!program) std::_Exit(kCannotStart);
    std::printf("started after %llu allocations\n", (unsigned long long)count);
    std::fflush(stdout);
    std::_Exit(0);
}

struct Outcome {
    uint64_t failAt;
    int status = -1;
    std::string out, err;
};

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs this test binary as a child for each n, all at once, and waits for them.
std::vector<Outcome> startChildren(const ScratchDir& dir, const std::vector<uint64_t>& failAt) {
    std::vector<Outcome> outcomes;
    std::vector<pid_t> pids;
    for (uint64_t n : failAt) {
        Outcome o;
        o.failAt = n;
        const std::string out = dir.file("out" + std::to_string(n)), err = dir.file("err" + std::to_string(n));
        const pid_t pid = fork();
        if (pid == 0) {
            std::freopen(out.c_str(), "w", stdout);
            std::freopen(err.c_str(), "w", stderr);
            setenv(kFailAt, std::to_string(n).c_str(), 1);
            execl("/proc/self/exe", "/proc/self/exe", "--gtest_filter=StartupMemory.*", nullptr);
            std::_Exit(127);
        }
        pids.push_back(pid);
        outcomes.push_back(o);
    }
    for (size_t k = 0; k < pids.size(); ++k) {
        int status = 0;
        waitpid(pids[k], &status, 0);
        outcomes[k].status = status;
        outcomes[k].out = readFile(dir.file("out" + std::to_string(outcomes[k].failAt)));
        outcomes[k].err = readFile(dir.file("err" + std::to_string(outcomes[k].failAt)));
    }
    return outcomes;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(StartupMemory, AFailedAllocationEndsStartUpWithOneLineOrIsAbsorbed) {
    if (const char* n = std::getenv(kFailAt)) startInChild(std::strtoull(n, nullptr, 10));
    ScratchDir dir("tolv-startup-memory");
    dir.enter();
    // How many allocations start-up takes.
    const std::vector<Outcome> plain = startChildren(dir, {0});
    ASSERT_TRUE(WIFEXITED(plain[0].status) && WEXITSTATUS(plain[0].status) == 0) << plain[0].err;
    unsigned long long count = 0;
    const size_t at = plain[0].out.find("started after ");
    ASSERT_NE(at, std::string::npos) << plain[0].out;
    ASSERT_EQ(std::sscanf(plain[0].out.c_str() + at, "started after %llu allocations", &count), 1) << plain[0].out;
    ASSERT_GT(count, 100u);
    // The first ones, and a spread over the rest: the window, the binder's
    // widgets, the panel's defaults, the plot window.
    std::vector<uint64_t> failAt = {1, 2, 3, 10, 100};
    for (int k = 1; k <= 9; ++k) failAt.push_back(count * k / 10);
    failAt.push_back(count);
    std::sort(failAt.begin(), failAt.end());
    failAt.erase(std::unique(failAt.begin(), failAt.end()), failAt.end());

    int ended = 0;
    const std::string line = kCannotStartText;
    for (const Outcome& o : startChildren(dir, failAt)) {
        SCOPED_TRACE(::testing::Message() << "allocation " << o.failAt << " of " << count << " fails");
        ASSERT_TRUE(WIFEXITED(o.status)) << "signal " << WTERMSIG(o.status) << "\n" << o.err;
        if (WEXITSTATUS(o.status) == 0) {
            EXPECT_NE(o.out.find("started after"), std::string::npos) << o.out;
            EXPECT_EQ(occurrences(o.err, line), 0u) << o.err;
            continue;
        }
        ++ended;
        EXPECT_EQ(WEXITSTATUS(o.status), kCannotStart) << o.err;
        EXPECT_EQ(occurrences(o.err, line), 1u) << o.err;
        EXPECT_EQ(o.out.find("started after"), std::string::npos) << o.out;
    }
    EXPECT_GT(ended, 0) << "no failure ended the start-up";
}

} // namespace
