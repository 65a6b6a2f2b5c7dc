// Conversions to and from unsigned 32- and 64-bit integers.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "decnum/decnum.h"

using Digits = std::vector<DecNum>;

namespace {

Digits Read(const DecNum *a, int n) {
    return Digits(a, a + n);
}

// The 64-bit value in the two-halves layout, low half first.
uint64_t Halves(uint32_t low, uint32_t high) {
    uint32_t half[2] = {low, high};
    uint64_t v;
    memcpy(&v, half, sizeof v);
    return v;
}

} // namespace

TEST(DecConvert, FromUInt32KeepsTheValueModuloTheCount) {
    struct Case {
        uint32_t v;
        int n;
        Digits expected;
    } cases[] = {
        {4294967295u, 4, {295, 967, 294, 4}},
        {1234567, 2, {567, 234}},
        {1234567, 6, {567, 234, 1, 0, 0, 0}},
        {0, 3, {0, 0, 0}},
        {999, 1, {999}},
    };
    for (const Case &c : cases) {
        Digits a(c.n, 777);
        EXPECT_EQ(DecFromUInt32(c.v, a.data(), c.n), a.data());
        EXPECT_EQ(a, c.expected) << c.v << " in " << c.n;
    }
}

TEST(DecConvert, FromUInt64ReadsTwoHalvesLowFirst) {
    struct Case {
        uint64_t v;
        int n;
        Digits expected;
    } cases[] = {
        {Halves(0xffffffffu, 0xffffffffu), 10, {615, 551, 709, 73, 744, 446, 18, 0, 0, 0}},
        {0, 10, Digits(10, 0)},
        {Halves(1234567890u, 0), 3, {890, 567, 234}},
        {Halves(0, 1), 7, {296, 967, 294, 4, 0, 0, 0}}, // 2^32
        {Halves(1, 0), 1, {1}},
        {Halves(0xffffffffu, 0xffffffffu), 2, {615, 551}},
    };
    for (const Case &c : cases) {
        Digits a(c.n, 777);
        EXPECT_EQ(DecFromUInt64(&c.v, a.data(), c.n), a.data());
        EXPECT_EQ(a, c.expected) << c.v << " in " << c.n;
        if (c.n == 7) {
            EXPECT_EQ(Read(DecFromUInt64Static(&c.v), 7), c.expected);
        }
    }
}

TEST(DecConvert, NullArrayOrCountZeroSelectsTheOperationsOwnArea) {
    Digits mine(4, 777);
    DecNum *a32 = DecFromUInt32(4294967295u, mine.data(), 0);
    EXPECT_NE(a32, mine.data());
    EXPECT_EQ(mine, Digits(4, 777)) << "a real array with count 0 is not written";
    EXPECT_EQ(Read(a32, 4), (Digits{295, 967, 294, 4}));
    EXPECT_EQ(DecFromUInt32(7, nullptr, 2), a32) << "the same area, written with 4 digits";
    EXPECT_EQ(Read(a32, 4), (Digits{7, 0, 0, 0}));

    DecNum *s32 = DecFromUInt32Static(4294967295u);
    EXPECT_EQ(Read(s32, 4), (Digits{295, 967, 294, 4}));
    EXPECT_EQ(DecFromUInt32Static(1234567), s32);
    EXPECT_EQ(Read(s32, 4), (Digits{567, 234, 1, 0}));
    EXPECT_EQ(Read(a32, 4), (Digits{7, 0, 0, 0})) << "each operation has an area of its own";

    const uint64_t big = Halves(0xffffffffu, 0xffffffffu), small = 5;
    DecNum *a64 = DecFromUInt64(&big, mine.data(), 0);
    EXPECT_EQ(mine, Digits(4, 777));
    EXPECT_EQ(Read(a64, 7), (Digits{615, 551, 709, 73, 744, 446, 18}));
    DecNum *s64 = DecFromUInt64Static(&small);
    EXPECT_NE(s64, a64);
    EXPECT_EQ(DecFromUInt64(&small, nullptr, 10), a64);
    EXPECT_EQ(Read(a64, 7), (Digits{5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Read(s64, 7), (Digits{5, 0, 0, 0, 0, 0, 0}));

    const Digits one{1};
    uint64_t *t = DecToUInt64(nullptr, one.data(), 1);
    uint64_t *ts = DecToUInt64Static(one.data(), 1);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, ts);
    EXPECT_EQ(*t, 1u);
    EXPECT_EQ(*ts, 1u);
}

// A negative count is an empty number, not a request for the module's area:
// the caller's array is returned and nothing is written.
TEST(DecConvert, NegativeCountWritesNothing) {
    Digits mine(4, 777);
    const uint64_t big = Halves(0xffffffffu, 0xffffffffu);
    EXPECT_EQ(DecFromUInt32(4294967295u, mine.data(), -1), mine.data());
    EXPECT_EQ(DecFromUInt64(&big, mine.data(), -1), mine.data());
    EXPECT_EQ(mine, Digits(4, 777));
    EXPECT_EQ(DecToInt(mine.data(), -1), 0u);
    uint32_t out = 1;
    EXPECT_EQ(DecToIntOut(&out, mine.data(), -1), 0u);
    EXPECT_EQ(out, 0u);
}

// A null array selects the operation's own area whatever the count, one of
// 0 or below included, and fills all of it; so does a null destination of
// DecToUInt64.
TEST(DecConvert, NullArraySelectsTheOwnAreaWhateverTheCount) {
    const uint64_t big = Halves(0xffffffffu, 0xffffffffu), zero = 0;
    const Digits from32{295, 967, 294, 4}, from64{615, 551, 709, 73, 744, 446, 18};
    for (int n : {-1, 0, 1, 12}) {
        const DecNum *a32 = DecFromUInt32(0, nullptr, 4), *a64 = DecFromUInt64(&zero, nullptr, 7);
        EXPECT_EQ(DecFromUInt32(4294967295u, nullptr, n), a32) << "count " << n;
        EXPECT_EQ(Read(a32, 4), from32) << "count " << n;
        EXPECT_EQ(DecFromUInt64(&big, nullptr, n), a64) << "count " << n;
        EXPECT_EQ(Read(a64, 7), from64) << "count " << n;

        uint64_t *t64 = DecToUInt64(nullptr, Digits(7, 0).data(), 7);
        EXPECT_EQ(DecToUInt64(nullptr, from64.data(), n), t64) << "count " << n;
        EXPECT_EQ(*t64, n <= 0 ? 0 : n == 1 ? 615 : big) << "count " << n;
    }
}

TEST(DecConvert, ToUInt64TakesTheLowestSevenDigits) {
    struct Case {
        Digits src;
        int n;
        uint64_t expected;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 100}, 7, Halves(0x63100000u, 0x6bc75e2du)}, // 10^20 mod 2^64
        {{615, 551, 709, 73, 744, 446, 18, 1, 2, 3}, 10, Halves(0xffffffffu, 0xffffffffu)},
        {{615, 551, 709, 73, 744, 446, 18}, 3, 709551615u}, // the other digits count as 0
        {{999, 999, 999, 999, 999, 999, 999}, 7, Halves(0xde9fffffu, 0x35c9adc5u)},
        {{295, 967, 294, 4}, 4, 4294967295u},
        {{5}, 0, 0},
        {{5}, -3, 0},
    };
    for (const Case &c : cases) {
        uint64_t out = 777;
        EXPECT_EQ(DecToUInt64(&out, c.src.data(), c.n), &out);
        EXPECT_EQ(out, c.expected) << "count " << c.n;
        EXPECT_EQ(*DecToUInt64Static(c.src.data(), c.n), c.expected) << "count " << c.n;
    }
    const Digits src{1, 2, 3};
    DecToUInt64Static(src.data(), 3);
    EXPECT_EQ(src, (Digits{1, 2, 3})) << "the source is not changed";
}

TEST(DecConvert, ToUInt64UndoesFromUInt64) {
    for (uint64_t v : {uint64_t{0}, uint64_t{1}, Halves(0xffffffffu, 0xffffffffu),
                       Halves(0, 0x80000000u), Halves(0x12345678u, 0x9abcdef0u)})
        for (int n : {7, 10}) {
            Digits a(n);
            DecFromUInt64(&v, a.data(), n);
            uint64_t back = ~v;
            DecToUInt64(&back, a.data(), n);
            EXPECT_EQ(back, v) << "count " << n;
        }
}

TEST(DecConvert, ToIntWrapsModulo2To32OverAllDigits) {
    struct Case {
        Digits src;
        uint32_t expected;
    } cases[] = {
        {{0, 0, 0, 5}, 705032704u},
        {{295, 967, 294, 4}, 4294967295u},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 3892314112u}, // 10^27 mod 2^32
        {{456, 123}, 123456u},
        {{}, 0},
    };
    for (const Case &c : cases) {
        const int n = (int)c.src.size();
        EXPECT_EQ(DecToInt(c.src.data(), n), c.expected);
        uint32_t out = 1;
        EXPECT_EQ(DecToIntOut(&out, c.src.data(), n), c.expected);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(DecToIntOut(nullptr, c.src.data(), n), c.expected);
    }
}
