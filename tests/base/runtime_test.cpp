// The random generator's exact sequence and the runtime error report's exits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/random.h"
#include "base/runtime.h"
#include "base/text.h"

TEST(Random, FirstDrawFromTheStartSeed) {
    rng::Seed = 1234;
    float r = rng::Rnd();
    EXPECT_EQ(rng::Seed, 3067928073u);
    EXPECT_EQ(r, 11984094.0f / 16777216.0f);
}

TEST(Random, RangesScaleTheSameDraw) {
    rng::Seed = 1234;
    float r = rng::Rnd();
    rng::Seed = 1234;
    EXPECT_FLOAT_EQ(rng::Rnd(10.0f), r * 10.0f);
    rng::Seed = 1234;
    EXPECT_FLOAT_EQ(rng::Rnd(-5.0f, 5.0f), -5.0f + 10.0f * r);
}

TEST(RuntimeError, EmptyMessageEndsQuietly) {
    EXPECT_EXIT(Error(String()), ::testing::ExitedWithCode(0), "");
}

TEST(RuntimeError, MessageIsReportedAndEndsWithMinusOne) {
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to standard output; the death test reads stderr
            Error(u"Image frame outside surface");
        },
        ::testing::ExitedWithCode(255), "Marmo Runtime Error : Image frame outside surface");
}

TEST(RuntimeError, CrashSignalsNameTheirCause) {
    struct Case {
        int signal;
        const char* message;
    };
    for (Case c : {Case{SIGSEGV, "Memory access violation"}, Case{SIGILL, "Illegal instruction"},
                   Case{SIGFPE, "Floating point exception"}, Case{SIGTERM, "Unknown signal"}}) {
        EXPECT_EXIT(
            {
                std::freopen("/dev/null", "r", stdin);
                dup2(STDERR_FILENO, STDOUT_FILENO);
                sighandler(c.signal);
            },
            ::testing::ExitedWithCode(255), std::string("Marmo Runtime Error : ") + c.message);
    }
}

namespace {
// The report in a child process whose standard input is `input`; its standard output goes to `output`.
pid_t StartReport(int input, int output) {
    pid_t pid = fork();
    if (pid == 0) {
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        // The child's copies of the other ends would keep its own input pipe from ever ending.
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        Error(u"Image frame outside surface");
    }
    return pid;
}

// The child's exit status, or -1 while it is still running after `seconds`.
int WaitForExit(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

std::string ReadAll(int fd) {
    std::string text;
    char block[256];
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<size_t>(n));
    return text;
}
}  // namespace

// A player who started the game from a shell has a terminal on standard input and no debugger: the report must end
// the process at once instead of waiting there for a line.
TEST(RuntimeError, TerminalOnStandardInputEndsAtOnce) {
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    int side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(side, 0);
    ASSERT_TRUE(isatty(side));
    int out[2];
    ASSERT_EQ(pipe(out), 0);

    pid_t pid = StartReport(side, out[1]);
    close(out[1]);
    int status = WaitForExit(pid, 5);
    if (status == -1) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    EXPECT_EQ(status, 255) << "still waiting for a line from the terminal";
    EXPECT_EQ(ReadAll(out[0]), "Marmo Runtime Error : Image frame outside surface\n\n");
    close(out[0]);
    close(side);
    close(terminal);
}

// A pipe may be a debugger: the report waits for its line, and ends when the pipe does.
TEST(RuntimeError, PipeOnStandardInputIsWaitedFor) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = StartReport(in[0], out[1]);
    close(in[0]);
    close(out[1]);
    EXPECT_EQ(WaitForExit(pid, 0.3), -1) << "ended without waiting";
    close(in[1]);
    int status = WaitForExit(pid, 5);
    if (status == -1) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    EXPECT_EQ(status, 255);
    EXPECT_EQ(ReadAll(out[0]), "Marmo Runtime Error : Image frame outside surface\n\n");
    close(out[0]);
}

TEST(Text, FloatsAndSplitting) {
    EXPECT_EQ(FloatToString(2.0f), u"2.0");
    EXPECT_EQ(FloatToString(0.5f), u"0.5");
    EXPECT_EQ(IntToString(-42), u"-42");
    auto pieces = Split(u"1|2||", u"|");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], u"1");
    EXPECT_EQ(pieces[2], u"");
    EXPECT_EQ(pieces[3], u"");
    EXPECT_EQ(Split(String(), u"|").size(), 1u);
}
