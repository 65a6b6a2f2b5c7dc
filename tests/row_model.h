// The three texts of a meter row computed with 128-bit integers, which hold
// every 10-digit value times 1000 exactly; shared by the row tests and the
// fuzz target.
#ifndef TESTS_ROW_MODEL_H
#define TESTS_ROW_MODEL_H

#include "decnum/decnum.h"
#include "native/text/text_model.h"
#include "unit_model.h"

#include <stdio.h>

#include <ostream>
#include <string>

inline std::string Decimal(u128 v) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v);
    return s;
}

struct Texts {
    std::string grouped, unit, percent;
};

inline bool operator==(const Texts &a, const Texts &b) {
    return a.grouped == b.grouped && a.unit == b.unit && a.percent == b.percent;
}

inline std::ostream &operator<<(std::ostream &os, const Texts &t) {
    return os << "\"" << t.grouped << "\" \"" << t.unit << "\" \"" << t.percent << "\"";
}

// The grouped byte count; the amount in units of 1024^k bytes, k the index
// of its top base-1000 digit, with the thousandths cut; the percentage in
// tenths, cut, and "100.0% " from an amount equal to or above the total.
inline Texts Expected(u128 amount, u128 total) {
    Texts t;
    t.grouped = Group(Decimal(amount), ",");

    const int k = TopIndex(amount);
    unsigned q = static_cast<unsigned>(amount * 1000 >> (10 * k));
    char buf[32];
    snprintf(buf, sizeof buf, "%3u.%03u%2s", q / 1000, q % 1000, UnitName(k));
    t.unit = buf;

    if (amount >= total) {
        t.percent = "100.0% ";
    } else {
        unsigned tenths = static_cast<unsigned>(amount * 1000 / total);
        snprintf(buf, sizeof buf, "%u.%u%% ", tenths / 10, tenths % 10);
        t.percent = buf;
    }
    return t;
}

#endif
