#include "base/clock.h"

#include <GLFW/glfw3.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

namespace app {

double GlfwClock::Now() { return glfwGetTime(); }

void GlfwClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void GlfwClock::SleepUntil(double deadline) {
    // GLFW counts the monotonic clock from another origin: the time left, added to a monotonic reading taken just
    // after, gives the wake instant (never before the deadline); from then on a late start of the sleep costs nothing.
    double left = deadline - glfwGetTime();
    if (left <= 0) return;
    timespec mono;
    clock_gettime(CLOCK_MONOTONIC, &mono);
    long long ns = static_cast<long long>(mono.tv_nsec) + static_cast<long long>(left * 1e9);
    timespec wake{mono.tv_sec + static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

}  // namespace app
