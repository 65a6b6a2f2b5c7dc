// Decimal text: DecParse, DecFormatGrouped and DecFormatUnits, on fixed
// cases and against texts computed from the same values, with GMP and, for
// the unit sizes, with 128-bit integers.
#include "decnum/decnum.h"
#include "text_model.h"
#include "../../unit_model.h"

#include "../decnum/gmp_ref.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using gmpref::Num;
using gmpref::Text;

std::string Decimal(const std::vector<DecNum> &d) {
    return Text(d.data(), static_cast<int>(d.size()));
}

// A buffer of exactly the given size on the heap, so that AddressSanitizer
// sees a write past its end.
struct ExactBuffer {
    std::unique_ptr<char[]> p;
    explicit ExactBuffer(size_t size) : p(new char[size]) {
        memset(p.get(), 'Z', size);
    }
    char *get() {
        return p.get();
    }
};

// A test name for a text: runs of letters and digits as they are, each other
// character as a word, joined by underscores.
std::string TextName(const std::string &text) {
    static const struct {
        char c;
        const char *word;
    } words[] = {{' ', "Space"}, {',', "Comma"},     {':', "Colon"},  {'.', "Dot"},
                 {'-', "Minus"}, {'%', "Percent"},   {'\t', "Tab"},   {'\n', "Newline"},
                 {'\v', "VTab"}, {'\f', "FormFeed"}, {'\r', "Return"}};
    std::string name;
    bool inRun = false;
    for (char c : text) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!name.empty() && !(alnum && inRun))
            name += '_';
        inRun = alnum;
        if (alnum) {
            name += c;
            continue;
        }
        const char *word = nullptr;
        for (const auto &w : words)
            if (c == w.c)
                word = w.word;
        char code[8];
        if (!word) {
            snprintf(code, sizeof code, "Char%02X", static_cast<unsigned char>(c));
            word = code;
        }
        name += word;
    }
    return name.empty() ? "Empty" : name;
}

// ---------------------------------------------------------------- DecParse

struct ParseCase {
    const char *text;
    int n;
    const char *value;
};

// A row as a failure shows it, in place of its bytes.
void PrintTo(const ParseCase &c, std::ostream *os) {
    *os << "{text " << Quoted(c.text) << ", count " << c.n << ", value " << c.value << "}";
}

class DecParseCases : public ::testing::TestWithParam<ParseCase> {};

std::string ParseCaseName(const ::testing::TestParamInfo<ParseCase> &info) {
    return TextName(info.param.text) + "_Count" + std::to_string(info.param.n);
}

TEST_P(DecParseCases, ReadsTheValue) {
    const ParseCase &c = GetParam();
    std::vector<DecNum> d(c.n, 777);
    EXPECT_EQ(DecParse(c.text, d.data(), c.n), d.data());
    for (DecNum digit : d)
        EXPECT_LE(digit, 999);
    EXPECT_EQ(Decimal(d), c.value) << "text " << Quoted(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecParseCases,
    ::testing::Values(ParseCase{"  1,234,567", 10, "1234567"}, ParseCase{"12 345", 10, "12345"},
                      ParseCase{"1234", 10, "1234"}, ParseCase{"1,2", 10, "12"},
                      ParseCase{"12,,3", 10, "123"}, ParseCase{"1.5", 10, "1"},
                      ParseCase{"12:34 567", 10, "1234567"}, ParseCase{"1 234 567", 10, "1234567"},
                      ParseCase{"", 10, "0"}, ParseCase{"-5", 10, "0"}, ParseCase{",5", 10, "0"},
                      ParseCase{":5", 10, "0"}, ParseCase{"12, x", 10, "12"},
                      ParseCase{"1234", 1, "234"}, ParseCase{"99 9", 1, "999"},
                      ParseCase{"\t\n\v\f\r 42", 10, "42"}, ParseCase{"\24042", 10, "0"},
                      ParseCase{"4\xB2", 10, "4"}, ParseCase{"000,000,001", 10, "1"},
                      ParseCase{"18446744073709551615", 7, "18446744073709551615"},
                      ParseCase{"123456789012345678901234567890123", 10,
                                "456789012345678901234567890123"}),
    ParseCaseName);

TEST(DecParse, ManyDigitsKeepTheLowestCountDigits) {
    std::vector<DecNum> d(10);
    DecParse(std::string(400, '9').c_str(), d.data(), 10);
    EXPECT_EQ(d, std::vector<DecNum>(10, 999));
    DecParse(("1" + std::string(30, '0') + "5").c_str(), d.data(), 10);
    EXPECT_EQ(Decimal(d), "5");
}

TEST(DecParse, CountBelowOneWritesNothing) {
    DecNum d[2] = {777, 777};
    for (int n : {0, -1}) {
        EXPECT_EQ(DecParse("123", d, n), d);
        EXPECT_EQ(d[0], 777);
        EXPECT_EQ(d[1], 777);
    }
}

TEST(DecParse, NullTextReadsAsZero) {
    DecNum d[3] = {1, 2, 3};
    DecParse(nullptr, d, 3);
    EXPECT_EQ(Decimal(std::vector<DecNum>(d, d + 3)), "0");
}

TEST(DecParse, AgreesWithGmpOnRandomTexts) {
    std::mt19937_64 rng(20261220);
    const char alphabet[] = "0123456789012345678901234567890123456789,,:: \t.x-";
    for (int round = 0; round < 20000; round++) {
        int n = 1 + static_cast<int>(rng() % 12);
        std::string text(rng() % 60, ' ');
        for (char &c : text)
            c = alphabet[rng() % (sizeof alphabet - 1)];
        std::string digits = DigitStream(text);
        mpz_class want(digits.empty() ? "0" : digits, 10), modulus;
        mpz_ui_pow_ui(modulus.get_mpz_t(), 1000, n);
        want %= modulus;

        std::vector<DecNum> d(n, 5);
        DecParse(text.c_str(), d.data(), n);
        ASSERT_EQ(Decimal(d), want.get_str()) << "text \"" << text << "\" in " << n << " digits";
    }
}

// -------------------------------------------------------- DecFormatGrouped

struct GroupedCase {
    std::vector<DecNum> digits;
    uintptr_t separator;
    const char *text;
};

const char kDotFormat[] = ".%03u";
const char kBracketFormat[] = "[%03u]";

class DecFormatGroupedCases : public ::testing::TestWithParam<GroupedCase> {};

// The separator argument in a word: one of the formats above, none, a
// character, or a character code.
std::string SeparatorName(uintptr_t separator) {
    if (separator == reinterpret_cast<uintptr_t>(kDotFormat))
        return "DotFormat";
    if (separator == reinterpret_cast<uintptr_t>(kBracketFormat))
        return "BracketFormat";
    if (separator == 0)
        return "NoSeparator";
    if (separator < 0x80)
        return TextName(std::string(1, static_cast<char>(separator)));
    char code[24];
    snprintf(code, sizeof code, "Code0x%X", static_cast<unsigned>(separator));
    return code;
}

// The value, the separator and the digit count.
std::string GroupedCaseName(const ::testing::TestParamInfo<GroupedCase> &info) {
    const GroupedCase &c = info.param;
    return Decimal(c.digits) + "_" + SeparatorName(c.separator) + "_Count" +
           std::to_string(c.digits.size());
}

void PrintTo(const GroupedCase &c, std::ostream *os) {
    *os << "{value " << Decimal(c.digits) << ", count " << c.digits.size() << ", separator "
        << SeparatorName(c.separator) << ", text " << Quoted(c.text) << "}";
}

TEST_P(DecFormatGroupedCases, PrintsTheText) {
    const GroupedCase &c = GetParam();
    char buf[64];
    memset(buf, 'Z', sizeof buf);
    int n = static_cast<int>(c.digits.size());
    EXPECT_EQ(DecFormatGrouped(buf, c.digits.data(), n, c.separator), buf);
    EXPECT_STREQ(buf, c.text);
}

const std::vector<DecNum> k1234567 = {567, 234, 1, 0, 0, 0, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Values, DecFormatGroupedCases,
    ::testing::Values(
        GroupedCase{k1234567, ',', "1,234,567"}, GroupedCase{k1234567, 0, "1234567"},
        GroupedCase{k1234567, reinterpret_cast<uintptr_t>(kDotFormat), "1.234.567"},
        GroupedCase{k1234567, reinterpret_cast<uintptr_t>(kBracketFormat), "1[234][567]"},
        GroupedCase{k1234567, ' ', "1 234 567"},
        // only the low 8 bits of a character code count
        GroupedCase{k1234567, 0x100 + ',', "1,234,567"},
        // a zero character would cut the text short: no separator instead
        GroupedCase{k1234567, 0x100, "1234567"},
        // the largest character code, still not an address
        GroupedCase{k1234567, 0xFFFF,
                    "1\xFF"
                    "234\xFF"
                    "567"},
        // a percent sign is printed as it is, not read as a conversion
        GroupedCase{k1234567, '%', "1%234%567"}, GroupedCase{std::vector<DecNum>(10, 0), ',', "0"},
        GroupedCase{{5, 0, 0}, ',', "5"}, GroupedCase{{0, 7}, ',', "7,000"},
        GroupedCase{{1, 0, 1}, ',', "1,000,001"}, GroupedCase{{1, 0, 1}, 0, "1000001"},
        GroupedCase{{999}, ',', "999"},
        GroupedCase{{615, 551, 709, 73, 744, 446, 18, 0, 0, 0}, ',', "18,446,744,073,709,551,615"}),
    GroupedCaseName);

TEST(DecFormatGrouped, CountBelowOneLeavesTheBuffer) {
    const DecNum d[1] = {5};
    for (int n : {0, -4}) {
        char buf[4] = "abc";
        EXPECT_EQ(DecFormatGrouped(buf, d, n, ','), buf);
        EXPECT_STREQ(buf, "abc");
    }
}

TEST(DecFormatGrouped, AgreesWithGmpInExactlySizedBuffers) {
    gmpref::RandomDigits rng(1234567);
    for (int round = 0; round < 20000; round++) {
        int n = 1 + static_cast<int>(rng.Below(12));
        std::vector<DecNum> d(n);
        rng.Number(d.data(), n);
        std::string plain = Decimal(d);

        ExactBuffer comma(4 * n), none(3 * n + 1);
        DecFormatGrouped(comma.get(), d.data(), n, ',');
        DecFormatGrouped(none.get(), d.data(), n, 0);
        ASSERT_EQ(comma.get(), Group(plain, ",")) << plain;
        ASSERT_EQ(none.get(), plain);

        // the caller's format: leading group plus n - 1 groups of 4
        ExactBuffer dots(plain.size() + (plain.size() - 1) / 3 + 1);
        DecFormatGrouped(dots.get(), d.data(), n, reinterpret_cast<uintptr_t>(kDotFormat));
        ASSERT_EQ(dots.get(), Group(plain, "."));
    }
}

// Numbers of 400 digits, far beyond the counts above: printed grouped into
// a buffer of 4 n bytes and read back.
TEST(DecFormatGrouped, LongNumbersReadBackAsPrinted) {
    gmpref::RandomDigits rng(7654321);
    const int n = 400;
    for (int round = 0; round < 50; round++) {
        std::vector<DecNum> d(n), back(n, 777);
        rng.Number(d.data(), n);
        ExactBuffer comma(4 * n);
        DecFormatGrouped(comma.get(), d.data(), n, ',');
        ASSERT_EQ(comma.get(), Group(Decimal(d), ","));
        DecParse(comma.get(), back.data(), n);
        ASSERT_EQ(Decimal(back), Decimal(d)) << "read back from " << comma.get();
    }
}

// One print writes at most 1023 characters and the NUL, as the platform's
// does: a caller's group format of 1023 characters prints whole, one of 1024
// is cut to 1023, and the next group goes on where the cut one ends.
TEST(DecFormatGrouped, CallersFormatPrintsUpTo1023CharactersAGroup) {
    const DecNum d[3] = {9, 8, 7};
    for (size_t width : {1023u, 1024u}) {
        const std::string format = std::string(width - 3, '-') + "%03u";
        const std::string group = std::string(width - 3, '-');
        const std::string want =
            "7" + (group + "008").substr(0, 1023) + (group + "009").substr(0, 1023);
        ExactBuffer buf(want.size() + 1);
        DecFormatGrouped(buf.get(), d, 3, reinterpret_cast<uintptr_t>(format.c_str()));
        EXPECT_EQ(std::string(buf.get()), want) << "a group format of " << width << " characters";
    }
}

// A group that the print cannot write (here a wide character that the C
// locale has no byte for) adds nothing; the groups before and after it stay.
TEST(DecFormatGrouped, GroupThatCannotBePrintedAddsNothing) {
    const DecNum d[4] = {66, 200, 65, 7};
    char buf[16];
    memset(buf, 'Z', sizeof buf);
    DecFormatGrouped(buf, d, 4, reinterpret_cast<uintptr_t>("%lc"));
    EXPECT_STREQ(buf, "7AB");
}

// The text ends where the last group that could be printed ends, also when
// the groups that cannot are the last ones, and whatever their print left
// behind it (here the "-" before the character).
TEST(DecFormatGrouped, GroupsThatCannotBePrintedAtTheEndLeaveTheTextEnded) {
    const struct {
        std::vector<DecNum> digits;
        const char *format, *text;
    } cases[] = {
        {{200, 65, 7}, "%lc", "7A"},
        {{200, 7}, "-%lc", "7"},
        {{200, 200, 65, 7}, "-%lc", "7-A"},
    };
    for (const auto &c : cases) {
        char buf[16];
        memset(buf, 'Z', sizeof buf);
        DecFormatGrouped(buf, c.digits.data(), static_cast<int>(c.digits.size()),
                         reinterpret_cast<uintptr_t>(c.format));
        const std::string whole(buf, sizeof buf);
        ASSERT_LT(strnlen(buf, sizeof buf), sizeof buf) << "no NUL in " << Quoted(whole);
        EXPECT_EQ(std::string(buf), c.text) << "the buffer: " << Quoted(whole);
    }
}

// The separator argument is an address from 0x10000 up and a character code
// below.  The page at 0x10000 is mapped here to hold a format there.
TEST(DecFormatGrouped, SeparatorOf0x10000IsTheAddressOfAFormat) {
    const uintptr_t lowest = 0x10000;
    void *page = mmap(reinterpret_cast<void *>(lowest), 4096, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (page != reinterpret_cast<void *>(lowest)) {
        if (page != MAP_FAILED)
            munmap(page, 4096);
        GTEST_SKIP() << "the page at 0x10000 cannot be had here";
    }
    strcpy(static_cast<char *>(page), ".%03u");
    char buf[16];
    memset(buf, 'Z', sizeof buf);
    DecFormatGrouped(buf, k1234567.data(), 10, lowest);
    munmap(page, 4096);
    EXPECT_STREQ(buf, "1.234.567");
}

TEST(DecFormatGrouped, DigitsAboveRangeStayWithinTheBufferSize) {
    const int n = 4;
    const std::vector<DecNum> d(n, 65535);
    ExactBuffer comma(4 * n), none(3 * n + 1);
    DecFormatGrouped(comma.get(), d.data(), n, ',');
    DecFormatGrouped(none.get(), d.data(), n, 0);
    EXPECT_LT(strlen(comma.get()), 4u * n);
    EXPECT_LT(strlen(none.get()), 3u * n + 1);
}

// ----------------------------------------------------------- DecFormatUnits

struct UnitsCase {
    const char *value;
    int n;
    const char *text;
};

void PrintTo(const UnitsCase &c, std::ostream *os) {
    *os << "{value " << c.value << ", count " << c.n << ", text " << Quoted(c.text) << "}";
}

class DecFormatUnitsCases : public ::testing::TestWithParam<UnitsCase> {};

std::string UnitsCaseName(const ::testing::TestParamInfo<UnitsCase> &info) {
    return std::string(info.param.value) + "_Count" + std::to_string(info.param.n);
}

TEST_P(DecFormatUnitsCases, PrintsTheDefaultUnits) {
    const UnitsCase &c = GetParam();
    std::vector<DecNum> d = Num(c.value, c.n);
    char buf[16];
    EXPECT_EQ(DecFormatUnits(buf, d.data(), c.n, nullptr), buf);
    EXPECT_STREQ(buf, c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecFormatUnitsCases,
    ::testing::Values(UnitsCase{"0", 10, "0B"}, UnitsCase{"999", 10, "999B"},
                      UnitsCase{"1000", 10, "0.97KB"}, UnitsCase{"1023", 10, "0.99KB"},
                      UnitsCase{"1024", 10, "1.00KB"}, UnitsCase{"1536", 10, "1.50KB"},
                      UnitsCase{"999999", 10, "976.56KB"}, UnitsCase{"1000000", 10, "0.95MB"},
                      UnitsCase{"1048576", 10, "1.00MB"}, UnitsCase{"1000000000", 10, "0.95GB"},
                      UnitsCase{"1073741824", 10, "1.02GB"},
                      UnitsCase{"18446744073709551615", 7, "17.59EB"},
                      UnitsCase{"1000000000000000000000000000", 11, "0.95?B"},
                      UnitsCase{"999999999999999999999999999999999999", 12, "953.67?B"},
                      UnitsCase{"1000000000000000000000000000000000", 12, "0.95?B"},
                      UnitsCase{"5", 1, "5B"}, UnitsCase{"0", 1, "0B"}),
    UnitsCaseName);

TEST(DecFormatUnits, CountBelowOnePrintsTheFirstEntryWithZero) {
    const DecNum d[1] = {5};
    const char *const own[] = {"%u bytes", "%u.%02u kilo", nullptr};
    char buf[16];
    for (int n : {0, -1}) {
        EXPECT_STREQ(DecFormatUnits(buf, d, n, nullptr), "0B");
        EXPECT_STREQ(DecFormatUnits(buf, d, n, own), "0 bytes");
    }
}

TEST(DecFormatUnits, OwnTableUsesItsLastEntryForHigherDigits) {
    const char *const own[] = {"%u bytes", "%u.%02u kilo", nullptr};
    const char *const single[] = {"%u|%02u", nullptr};
    const char *const empty[] = {nullptr};
    struct {
        const char *const *table;
        const char *value;
        const char *text;
    } cases[] = {
        {own, "5", "5 bytes"},     {own, "1536", "1.50 kilo"}, {own, "1048576", "1.00 kilo"},
        {single, "7", "7|00"},     {single, "1536", "1|50"},   {single, "1073741824", "1|02"},
        {empty, "1536", "1.50KB"}, // no format at all: the default table
    };
    for (const auto &c : cases) {
        std::vector<DecNum> d = Num(c.value, 10);
        char buf[32];
        EXPECT_STREQ(DecFormatUnits(buf, d.data(), 10, c.table), c.text) << c.value;
    }
}

// A caller's format that cannot be printed (here a wide character that the
// C locale has no byte for) leaves an empty text, whatever its print wrote
// before it failed.
TEST(DecFormatUnits, OwnFormatThatCannotBePrintedLeavesAnEmptyText) {
    const char *const character[] = {"%lc", nullptr};
    const char *const labelled[] = {"size %lc", nullptr};
    const DecNum d[1] = {200};
    for (const char *const *table : {character, labelled}) {
        char buf[16];
        memset(buf, 'Z', sizeof buf);
        DecFormatUnits(buf, d, 1, table);
        EXPECT_EQ(buf[0], '\0') << "format " << Quoted(table[0]) << ", the buffer "
                                << Quoted(std::string(buf, sizeof buf));
    }
}

// A caller's table prints as much as one print of the platform: up to 1023
// characters and the NUL.
TEST(DecFormatUnits, OwnTablePrintsUpTo1023Characters) {
    const DecNum d[2] = {536, 1};
    for (size_t width : {1023u, 1024u}) {
        const std::string whole = "%u" + std::string(width - 1, '-');
        const std::string kilo = "%u.%02u" + std::string(width - 4, '-');
        const char *const table[] = {whole.c_str(), kilo.c_str(), nullptr};
        const std::string want = ("1.50" + std::string(width - 4, '-')).substr(0, 1023);
        ExactBuffer buf(want.size() + 1);
        DecFormatUnits(buf.get(), d, 2, table);
        EXPECT_EQ(std::string(buf.get()), want) << "a unit format of " << width << " characters";
    }
}

TEST(DecFormatUnits, AgreesWith128BitArithmeticInNineBytes) {
    gmpref::RandomDigits rng(42);
    for (int round = 0; round < 20000; round++) {
        int n = 1 + static_cast<int>(rng.Below(12));
        std::vector<DecNum> d(n);
        rng.Number(d.data(), n);

        ExactBuffer buf(9);
        DecFormatUnits(buf.get(), d.data(), n, nullptr);
        ASSERT_EQ(buf.get(), ExpectedUnits(ValueOf(d.data(), n))) << Decimal(d);
    }
}

TEST(DecFormatUnits, DigitsAboveRangeStayWithinNineBytes) {
    for (int n : {1, 2, 3, 12}) {
        const std::vector<DecNum> d(n, 65535);
        ExactBuffer buf(9);
        DecFormatUnits(buf.get(), d.data(), n, nullptr);
        EXPECT_LT(strlen(buf.get()), 9u);
    }
}

} // namespace
