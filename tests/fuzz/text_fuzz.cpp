// Coverage-guided checks of the decimal texts and of the meter's row texts:
// nothing writes beyond a buffer of the size the sizing rules give, parsed
// digits are digits, and printed numbers read back to what they were.
#include "app/capacity.h"
#include "decnum/decnum.h"
#include "decnum/scratch.h"
#include "text_model.h"
#include "../row_model.h"
#include "../unit_model.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The input of the run, printed with a failed check.
const uint8_t *input_data;
size_t input_size;

std::string Show(const std::string &text) {
    return Quoted(text);
}
std::string Show(const char *text) {
    return Show(std::string(text));
}
std::string Show(const std::vector<DecNum> &digits) {
    std::string out = "{";
    for (size_t i = 0; i < digits.size(); i++)
        out += (i ? ", " : "") + std::to_string(digits[i]);
    return out + "} (base-1000 digits, lowest first)";
}

// A broken invariant says what it expected, what it got and the input, and
// aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(int line, const char *check, const std::string &got,
                       const std::string &expected) {
    fprintf(
        stderr,
        "check failed at line %d: %s\n  got:      %s\n  expected: %s\n  input:    %s (%zu bytes)\n",
        line, check, got.c_str(), expected.c_str(),
        Quoted(std::string(reinterpret_cast<const char *>(input_data), input_size)).c_str(),
        input_size);
    abort();
}

// CHECK_EQ(got, want): got, the value under test, equals want.
#define CHECK_EQ(got, want)                                                                        \
    do {                                                                                           \
        const auto &got_ = (got);                                                                  \
        const auto &want_ = (want);                                                                \
        if (!(got_ == want_))                                                                      \
            Fail(__LINE__, #got " == " #want, Show(got_), Show(want_));                            \
    } while (0)

// CHECK(cond, about): the condition holds; about, the value it is on, is
// what the check got.
#define CHECK(cond, about)                                                                         \
    do {                                                                                           \
        if (!(cond))                                                                               \
            Fail(__LINE__, #cond, Show(about), #cond);                                             \
    } while (0)

// Buffers are std::vector<char> of exactly the size that the caller must
// give, so that AddressSanitizer reports a write one past the end.
typedef std::vector<char> Buffer;
typedef std::vector<DecNum> Num;

std::string Plain(const Num &d) {
    Buffer buf(3 * d.size() + 1);
    DecFormatGrouped(buf.data(), d.data(), static_cast<int>(d.size()), 0);
    return buf.data();
}

Num Parse(const char *text, int n) {
    Num d(n);
    CHECK(DecParse(text, d.data(), n) == d.data(), text);
    for (DecNum digit : d)
        CHECK(digit <= 999, d);
    return d;
}

// A separator argument and the text it puts between groups.
struct Separator {
    uintptr_t arg;
    std::string text;
};

Separator ChooseSeparator(FuzzedDataProvider &in) {
    static const char *const formats[] = {".%03u", " %03u", "'%03u"};
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: return {0, ""};
    case 1: {
        unsigned code = in.ConsumeIntegralInRange<unsigned>(1, 0xFFFF);
        char c = static_cast<char>(code & 0xFF);
        return {code, c ? std::string(1, c) : std::string()};
    }
    default: {
        const char *format = formats[in.ConsumeIntegralInRange<int>(0, 2)];
        return {reinterpret_cast<uintptr_t>(format), std::string(1, format[0])};
    }
    }
}

void CheckParseAndGrouped(FuzzedDataProvider &in) {
    int n = in.ConsumeIntegralInRange<int>(1, 12);
    Separator sep = ChooseSeparator(in);
    std::string bytes = in.ConsumeRemainingBytesAsString();
    Buffer text(bytes.begin(), bytes.end());
    text.push_back('\0');

    // the value is the digit stream modulo 1000^n
    Num d = Parse(text.data(), n);
    std::string want = DigitStream(text.data());
    if (want.size() > 3u * n)
        want.erase(0, want.size() - 3u * n);
    want.erase(0, want.find_first_not_of('0'));
    if (want.empty())
        want = "0";
    std::string plain = Plain(d);
    CHECK_EQ(plain, want);

    Buffer comma(4 * n);
    DecFormatGrouped(comma.data(), d.data(), n, ',');
    CHECK_EQ(std::string(comma.data()), Group(plain, ","));
    CHECK_EQ(Parse(comma.data(), n), d);

    Buffer other(4 * n);
    CHECK(DecFormatGrouped(other.data(), d.data(), n, sep.arg) == other.data(), other.data());
    CHECK_EQ(std::string(other.data()), Group(plain, sep.text));
    if (sep.text.empty() || sep.text == " " || sep.text == ":")
        CHECK_EQ(Parse(other.data(), n), d);
}

void CheckUnits(FuzzedDataProvider &in) {
    static const char *const own[] = {"%u", "%u.%02u", nullptr};
    int n = in.ConsumeIntegralInRange<int>(-1, 12);
    int table = in.ConsumeIntegralInRange<int>(0, 2);
    // digits out of range only with the default table, whose 9 bytes must
    // hold whatever comes
    bool any_digits = table == 0 && in.ConsumeBool();
    Num d(n > 0 ? n : 0);
    for (DecNum &digit : d)
        digit = any_digits ? in.ConsumeIntegral<uint16_t>()
                           : in.ConsumeIntegralInRange<uint16_t>(0, 999);

    Buffer buf(table == 2 ? 8 : 9);
    const char *const *formats = table == 0 ? nullptr : table == 1 ? DecUnitFormats : own;
    CHECK(DecFormatUnits(buf.data(), d.data(), n, formats) == buf.data(), buf.data());
    if (any_digits)
        return;

    // the integer part is at most 999 bytes, 976 KB and 953 of a higher unit
    const u128 value = ValueOf(d.data(), n);
    const int top = TopIndex(value);
    CHECK(strtoul(buf.data(), nullptr, 10) <= (top == 0 ? 999u : top == 1 ? 976u : 953u),
          buf.data());
    CHECK_EQ(std::string(buf.data()), ExpectedUnits(value, table != 2));
}

// Whole-range 10-digit amounts and totals, and now and then a scratch
// block that cannot be had.  The texts are those of exact 128-bit
// arithmetic; a block that fails marks the one figure it was taken for.
void CheckCapacity(FuzzedDataProvider &in) {
    Num amount(10), total(10);
    for (DecNum &digit : amount)
        digit = in.ConsumeIntegralInRange<uint16_t>(0, 999);
    for (DecNum &digit : total)
        digit = in.ConsumeIntegralInRange<uint16_t>(0, 999);
    const Num amount_in = amount, total_in = total;
    Buffer grouped(40), unit(10), percent(8);

    const int fail_at = in.ConsumeIntegralInRange<int>(0, 64);
    DecScratchFailAt = fail_at;
    MeterFormatCapacity(grouped.data(), unit.data(), percent.data(), amount.data(), total.data());
    const bool failed = fail_at > 0 && DecScratchFailAt == 0;
    DecScratchFailAt = 0;

    CHECK_EQ(amount, amount_in);
    CHECK_EQ(total, total_in);
    CHECK_EQ(Parse(grouped.data(), 10), amount);
    const u128 a = ValueOf(amount.data(), 10), t = ValueOf(total.data(), 10);
    const Texts want = Expected(a, t);
    const std::string got_unit = unit.data(), got_percent = percent.data();
    CHECK_EQ(std::string(grouped.data()), want.grouped);
    const bool unit_marked = got_unit == "  ?.???" + want.unit.substr(7);
    const bool percent_marked = got_percent == "?.?% ";
    if (!unit_marked)
        CHECK_EQ(got_unit, want.unit);
    if (!percent_marked)
        CHECK_EQ(got_percent, want.percent);
    CHECK(unit_marked + percent_marked == (failed ? 1 : 0), got_unit + " " + got_percent);
    // A figure known without a division cannot be marked: the percentage
    // of an amount at or above the total or below a thousandth of it (0),
    // and the unit size of an amount below 1000 bytes.
    CHECK(!percent_marked || (a < t && a * 1000 >= t), got_percent);
    CHECK(!unit_marked || a >= 1000, got_unit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    input_data = data;
    input_size = size;
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: CheckParseAndGrouped(in); break;
    case 1: CheckUnits(in); break;
    default: CheckCapacity(in); break;
    }
    return 0;
}
