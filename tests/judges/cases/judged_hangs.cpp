// A case that hangs where the judges' check runs it (DISKMETER_JUDGED set),
// in a program of its own, which the judge stops at a time limit of seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

TEST(Judged, Hangs) {
    if (!std::getenv("DISKMETER_JUDGED"))
        GTEST_SKIP() << "hangs only where the judges' check runs it";
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
