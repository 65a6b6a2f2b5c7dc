// Reference values from GMP and random numbers for the arithmetic tests.
//
// Conversions: ToMpz(z, a, n) sets z to the value of the digits a[0..n);
// FromMpz(a, z, n) writes z mod 1000^n into a[0..n).  Num("123456", 2) makes
// a digit vector from decimal text (reduced modulo 1000^n), and Text(a, n)
// gives an array's value as decimal text, for readable expectations:
//     EXPECT_EQ(Text(q.data(), 10), "1750");
//
// Random numbers: RandomDigits rng(seed) repeats its sequence for a seed.
// rng.Digit() leans to 0, 1, 2 and 997, 998, 999; rng.Number(a, n) fills a
// with an n-digit value of a random significant length, often of a special
// shape (zero, a power of 1000, 1000^n - 1, 2^64 - 1, a top digit 1 over 999s);
// rng.Operand() gives a 16-bit operand, often at an edge (0, 1, 999, 1000,
// 1001, 65535...); rng.UInt64() a 64-bit value, often at an edge.
//
// WithinDivPasses(passes, q): whether a division with the quotient q took
// p passes of its correction loop with 3^(p - 2) < 2 (q + 1), that is fewer
// than log3(q + 1) + 2 + log3(2) (about log3(q + 1) + 2.631).
// Link with gmp.
#ifndef TESTS_NATIVE_DECNUM_GMP_REF_H
#define TESTS_NATIVE_DECNUM_GMP_REF_H

#include <gmp.h>
#include <stdint.h>

#include <random>
#include <string>
#include <vector>

#include "decnum/decnum.h"

namespace gmpref {

inline void ToMpz(mpz_t z, const DecNum *a, int n) {
    // Three digits at a time: 10^9 fits an unsigned long everywhere.
    mpz_set_ui(z, 0);
    int i = n - 1;
    for (; i >= 0 && i % 3 != 2; i--) {
        mpz_mul_ui(z, z, 1000);
        mpz_add_ui(z, z, a[i]);
    }
    for (; i >= 2; i -= 3) {
        mpz_mul_ui(z, z, 1000000000ul);
        mpz_add_ui(z, z, (a[i] * 1000ul + a[i - 1]) * 1000ul + a[i - 2]);
    }
}

inline void FromMpz(DecNum *a, const mpz_t z, int n) {
    mpz_t rest;
    mpz_init_set(rest, z);
    for (int i = 0; i < n; i++)
        a[i] = (DecNum)mpz_fdiv_q_ui(rest, rest, 1000);
    mpz_clear(rest);
}

inline void SetUInt64(mpz_t z, uint64_t v) {
    mpz_set_ui(z, (unsigned long)(v >> 32));
    mpz_mul_2exp(z, z, 32);
    mpz_add_ui(z, z, (unsigned long)(v & 0xffffffffu));
}

inline bool WithinDivPasses(unsigned long passes, const mpz_t q) {
    if (passes <= 2)
        return true; // 3^0 < 2 (q + 1) for every q
    mpz_t power, bound;
    mpz_inits(power, bound, nullptr);
    mpz_ui_pow_ui(power, 3, passes - 2);
    mpz_add_ui(bound, q, 1);
    mpz_mul_2exp(bound, bound, 1);
    const bool within = mpz_cmp(power, bound) < 0;
    mpz_clears(power, bound, nullptr);
    return within;
}

inline std::vector<DecNum> Num(const char *decimal, int n) {
    mpz_t z;
    mpz_init_set_str(z, decimal, 10);
    std::vector<DecNum> a(n > 0 ? n : 0);
    FromMpz(a.data(), z, n);
    mpz_clear(z);
    return a;
}

inline std::string Text(const DecNum *a, int n) {
    mpz_t z;
    mpz_init(z);
    ToMpz(z, a, n);
    std::string s(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(&s[0], 10, z);
    s.resize(s.find('\0'));
    mpz_clear(z);
    return s;
}

class RandomDigits {
  public:
    explicit RandomDigits(uint64_t seed) : gen_(seed) {}

    // Uniform in 0 .. bound - 1 (bound > 0).
    uint64_t Below(uint64_t bound) {
        return std::uniform_int_distribution<uint64_t>(0, bound - 1)(gen_);
    }

    DecNum Digit() {
        switch (Below(4)) {
        case 0: return (DecNum)Below(3);
        case 1: return (DecNum)(997 + Below(3));
        default: return (DecNum)Below(1000);
        }
    }

    void Number(DecNum *a, int n) {
        for (int i = 0; i < n; i++)
            a[i] = 0;
        if (n <= 0)
            return;
        switch (Below(12)) {
        case 0: return; // zero
        case 1: a[Below(n)] = 1; return;
        case 2:
            for (int i = 0; i < n; i++)
                a[i] = 999;
            return;
        case 3: {
            static const DecNum max64[7] = {615, 551, 709, 73, 744, 446, 18};
            for (int i = 0; i < n && i < 7; i++)
                a[i] = max64[i];
            return;
        }
        case 4: { // 1 over a run of 999s, 998s or 990s: the slowest divisors
            int top = (int)Below(n);
            a[top] = 1;
            static const DecNum nexts[] = {999, 998, 990};
            DecNum next = nexts[Below(3)];
            for (int i = top - 1; i >= 0; i--)
                a[i] = Below(4) ? next : Digit();
            return;
        }
        default: {
            int len = 1 + (int)Below(n);
            for (int i = 0; i < len; i++)
                a[i] = Digit();
            if (a[len - 1] == 0)
                a[len - 1] = 1 + (DecNum)Below(999);
            return;
        }
        }
    }

    uint16_t Operand() {
        static const uint16_t edges[] = {0,   1,    2,    7,    10,   100,   255,   256,
                                         999, 1000, 1001, 1024, 1999, 32768, 65534, 65535};
        switch (Below(3)) {
        case 0: return edges[Below(sizeof edges / sizeof edges[0])];
        case 1: return (uint16_t)Below(1001);
        default: return (uint16_t)Below(65536);
        }
    }

    uint64_t UInt64() {
        switch (Below(6)) {
        case 0: return ~(uint64_t)0 - Below(3);
        case 1: return Below(3);
        case 2: return (uint64_t)1 << Below(64);
        case 3: return 0xffffffffu + Below(3) - 1;
        case 4: return Below(1000000);
        default: return gen_();
        }
    }

  private:
    std::mt19937_64 gen_;
};

} // namespace gmpref

#endif
