// Cases that end in every way the judge of a GoogleTest program must tell
// apart: each passes, fails, ends early, aborts, crashes or skips.  They do
// so only where the judges' check runs them (DISKMETER_JUDGED set); anywhere
// else each one skips, saying so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// An exit in a static initialiser, before GoogleTest's main: with
// DISKMETER_JUDGED_START set the program ends with code 0 and no output.
const bool kStarted = [] {
    if (std::getenv("DISKMETER_JUDGED_START"))
        std::exit(0);
    return true;
}();

class Judged : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISKMETER_JUDGED"))
            GTEST_SKIP() << "ends in its own way only where the judges' check runs it";
    }
};

TEST_F(Judged, Passes) {
    EXPECT_TRUE(kStarted);
}

TEST_F(Judged, Skips) {
    GTEST_SKIP() << "the reason it gives";
}

TEST_F(Judged, FailsAnAssertion) {
    int sum = 2 + 2;
    EXPECT_EQ(sum, 5) << "the sum";
}

TEST_F(Judged, ExitsWithZero) {
    std::exit(0);
}

TEST_F(Judged, Aborts) {
    std::abort();
}

TEST_F(Judged, Crashes) {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(Judged, OverflowsAStackBuffer) {
    char buffer[8];
    volatile size_t size = sizeof buffer + 1;
    std::memset(buffer, 0, size);
    EXPECT_EQ(buffer[0], 0);
}

// past the array but inside its structure, where only the bounds check sees it
struct Row {
    int values[4];
    int after;
};

int ValueAt(const Row &row, int index) {
    return row.values[index];
}

TEST_F(Judged, IndexesPastAnArray) {
    Row row = {};
    volatile int index = 4;
    EXPECT_EQ(ValueAt(row, index), 0);
}
#endif

}  // namespace
