// Coverage-guided checks of the decimal texts and of the meter's row texts:
// nothing writes beyond a buffer of the size the sizing rules give, parsed
// digits are digits, and printed numbers read back to what they were.
#include "app/capacity.h"
#include "decnum/decnum.h"
#include "decnum/scratch.h"
#include "text_model.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// A broken invariant aborts, so that libFuzzer keeps the input.
#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #cond);                     \
            abort();                                                                               \
        }                                                                                          \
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
    CHECK(DecParse(text, d.data(), n) == d.data());
    for (DecNum digit : d)
        CHECK(digit <= 999);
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
    CHECK(plain == want);

    Buffer comma(4 * n);
    DecFormatGrouped(comma.data(), d.data(), n, ',');
    CHECK(comma.data() == Group(plain, ","));
    CHECK(Parse(comma.data(), n) == d);

    Buffer other(4 * n);
    CHECK(DecFormatGrouped(other.data(), d.data(), n, sep.arg) == other.data());
    CHECK(other.data() == Group(plain, sep.text));
    if (sep.text.empty() || sep.text == " " || sep.text == ":")
        CHECK(Parse(other.data(), n) == d);
}

void CheckUnits(FuzzedDataProvider &in) {
    static const char *const own[] = {"%u", "%u.%02u", nullptr};
    static const char *const names[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB", "?B"};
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
    CHECK(DecFormatUnits(buf.data(), d.data(), n, formats) == buf.data());
    if (any_digits)
        return;

    int top = n - 1;
    while (top > 0 && d[top] == 0)
        top--;
    char *end;
    unsigned long whole = strtoul(buf.data(), &end, 10);
    CHECK(end > buf.data());
    CHECK(whole <= (top <= 0 ? 999u : top == 1 ? 976u : 953u));
    if (top > 0) {
        CHECK(end[0] == '.' && end[1] >= '0' && end[1] <= '9' && end[2] >= '0' && end[2] <= '9');
        end += 3;
    }
    CHECK(strcmp(end, table == 2 ? "" : names[top < 0 ? 0 : top < 9 ? top : 9]) == 0);
}

// Whole-range 10-digit amounts and totals, and now and then a scratch
// block that cannot be had.
void CheckCapacity(FuzzedDataProvider &in) {
    Num amount(10), total(10);
    for (DecNum &digit : amount)
        digit = in.ConsumeIntegralInRange<uint16_t>(0, 999);
    for (DecNum &digit : total)
        digit = in.ConsumeIntegralInRange<uint16_t>(0, 999);
    const Num amount_in = amount, total_in = total;
    Buffer grouped(40), unit(10), percent(8);

    DecScratchFailAt = in.ConsumeIntegralInRange<int>(0, 64);
    MeterFormatCapacity(grouped.data(), unit.data(), percent.data(), amount.data(), total.data());
    DecScratchFailAt = 0;

    CHECK(amount == amount_in && total == total_in);
    CHECK(Parse(grouped.data(), 10) == amount);
    CHECK(strlen(unit.data()) == 9);
    std::string p = percent.data();
    if (DecCompare(amount.data(), total.data(), 10) >= 0) {
        CHECK(p == "100.0% ");
    } else if (p != "?.?% ") {
        unsigned whole, tenths;
        char tail[4];
        CHECK(sscanf(p.c_str(), "%u.%u%3s", &whole, &tenths, tail) == 3);
        CHECK(whole <= 99 && tenths <= 9 && strcmp(tail, "%") == 0);
        CHECK(p == std::to_string(whole) + "." + std::to_string(tenths) + "% ");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: CheckParseAndGrouped(in); break;
    case 1: CheckUnits(in); break;
    default: CheckCapacity(in); break;
    }
    return 0;
}
