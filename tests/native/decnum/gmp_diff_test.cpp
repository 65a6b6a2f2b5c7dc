// Every arithmetic operation against GMP on random numbers of 1 to 12 digits,
// divisions of 160 and 400 digits and products of 160 and 400.
// The seed is fixed, so a failure repeats; each test stops at its first
// mismatch and names the operands.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decnum/decnum.h"
#include "decnum/scratch.h"
#include "tests/native/decnum/gmp_ref.h"

using gmpref::RandomDigits;
using gmpref::Text;
using gmpref::ToMpz;
using Digits = std::vector<DecNum>;

namespace {

const int kMaxCount = 12;
const int kRounds = 50000; // per operation: about 4000 for every count

class DecAgainstGmp : public ::testing::Test {
  protected:
    DecAgainstGmp() : rng(0x5eed0001) {
        mpz_inits(a, b, value, want, rest, got, nullptr);
        for (int k = 0; k <= kMaxCount + 4; k++) {
            mpz_init(power[k]);
            mpz_ui_pow_ui(power[k], 1000, k);
        }
    }
    ~DecAgainstGmp() override {
        mpz_clears(a, b, value, want, rest, got, nullptr);
        for (mpz_t &p : power)
            mpz_clear(p);
    }

    // A fresh pair of operands x, y of count n, with a and b their values.
    void Operands(int n) {
        x.resize(n);
        y.resize(n);
        rng.Number(x.data(), n);
        if (rng.Below(8) == 0) {
            y = x; // equal, or one digit off by one
            int i = (int)rng.Below(n);
            if (rng.Below(2) && y[i] < 999)
                y[i]++;
            else if (y[i] > 0)
                y[i]--;
        } else {
            rng.Number(y.data(), n);
        }
        ToMpz(a, x.data(), n);
        ToMpz(b, y.data(), n);
    }

    // Whether the digits r[0..n) hold the value v, which must be below 1000^n.
    bool Holds(const DecNum *r, int n, const mpz_t v) {
        for (int i = 0; i < n; i++)
            if (r[i] > 999)
                return false;
        ToMpz(got, r, n);
        return mpz_cmp(got, v) == 0;
    }

    // Whether dst holds v mod 1000^n and high is floor(v / 1000^n).
    bool Splits(const mpz_t v, int n, const DecNum *dst, long high) {
        mpz_fdiv_qr(rest, want, v, power[n]);
        return mpz_cmp_si(rest, high) == 0 && Holds(dst, n, want);
    }

    // The operands for a failure message.
    std::string Show(int n) const {
        return "x=" + Text(x.data(), n) + " y=" + Text(y.data(), n) + " n=" + std::to_string(n);
    }

    // DecDivMod of x by y gives the quotient want and the remainder rest,
    // within the bound on its passes.
    void ExpectDivMod(int n) {
        Digits q(n, 777), r(n, 555);
        const unsigned long passes = DecDivPasses;
        ASSERT_EQ(DecDivMod(r.data(), q.data(), x.data(), y.data(), n), q.data()) << Show(n);
        EXPECT_TRUE(Holds(q.data(), n, want)) << "quotient " << Show(n);
        EXPECT_TRUE(Holds(r.data(), n, rest)) << "remainder " << Show(n);
        EXPECT_TRUE(gmpref::WithinDivPasses(DecDivPasses - passes, want))
            << DecDivPasses - passes << " passes, " << Show(n);
    }

    // want = v mod 1000^n.
    void Reduce(const mpz_t v, int n) {
        mpz_fdiv_r(want, v, power[n]);
    }

    RandomDigits rng;
    mpz_t a, b, value, want, rest, got;
    mpz_t power[kMaxCount + 5];
    Digits x, y;
};

// Where a result goes: a separate array, or over one of the operands; with
// kBoth the two operands are one array, and the result goes over it.
enum Into { kApart, kOverX, kOverY, kBoth };

} // namespace

TEST_F(DecAgainstGmp, WholeArrayOperations) {
    for (int i = 0; i < kRounds && !HasFailure(); i++) {
        const int n = 1 + i % kMaxCount;
        Operands(n);
        const int cmp = mpz_cmp(a, b);
        ASSERT_EQ(DecCompare(x.data(), y.data(), n), (cmp > 0) - (cmp < 0)) << Show(n);

        const Into into = (Into)rng.Below(3);
        Digits xs = x, ys = y, r(n, 777);
        DecNum *dst = into == kOverX ? xs.data() : into == kOverY ? ys.data() : r.data();
        mpz_add(rest, a, b);
        Reduce(rest, n);
        ASSERT_EQ(DecAdd(dst, xs.data(), ys.data(), n), dst);
        ASSERT_TRUE(Holds(dst, n, want)) << "DecAdd " << Show(n) << " into " << into;

        xs = x, ys = y;
        mpz_sub(rest, a, b);
        Reduce(rest, n);
        ASSERT_EQ(DecSub(dst, xs.data(), ys.data(), n), dst);
        ASSERT_TRUE(Holds(dst, n, want)) << "DecSub " << Show(n) << " into " << into;

        const int k = (int)rng.Below(n + 2);
        xs = x;
        DecNum *sdst = into == kApart ? r.data() : xs.data();
        mpz_mul(rest, a, power[k < n ? k : n]);
        Reduce(rest, n);
        ASSERT_EQ(DecShiftUp(sdst, xs.data(), k, n), sdst);
        ASSERT_TRUE(Holds(sdst, n, want)) << "DecShiftUp " << Show(n) << " k=" << k;

        xs = x;
        mpz_fdiv_q(want, a, power[k < n ? k : n]);
        ASSERT_EQ(DecShiftDown(sdst, xs.data(), k, n), sdst);
        ASSERT_TRUE(Holds(sdst, n, want)) << "DecShiftDown " << Show(n) << " k=" << k;
    }
}

TEST_F(DecAgainstGmp, SmallOperandOperations) {
    for (int i = 0; i < kRounds && !HasFailure(); i++) {
        const int n = 1 + i % kMaxCount;
        Operands(n);
        const uint16_t v = rng.Operand(), m = rng.Operand();
        const bool inPlace = rng.Below(2);
        Digits r(n, 777), xs = x;
        DecNum *dst = inPlace ? xs.data() : r.data();
        auto what = [&] { return Show(n) + " v=" + std::to_string(v) + " m=" + std::to_string(m); };

        // dst and the returned carry, borrow or overflow split the true value.
        mpz_add_ui(value, a, v);
        ASSERT_TRUE(Splits(value, n, dst, DecAddSmall(dst, xs.data(), v, n)))
            << "DecAddSmall " << what();
        mpz_sub_ui(value, a, v);
        xs = x;
        ASSERT_TRUE(Splits(value, n, dst, -(long)DecSubSmall(dst, xs.data(), v, n)))
            << "DecSubSmall " << what();
        mpz_mul_ui(value, a, m);
        xs = x;
        ASSERT_TRUE(Splits(value, n, dst, DecMulSmall(dst, xs.data(), m, n)))
            << "DecMulSmall " << what();
        mpz_add_ui(value, value, v);
        xs = x;
        ASSERT_TRUE(Splits(value, n, dst, DecMulAddSmall(dst, xs.data(), m, v, n)))
            << "DecMulAddSmall " << what();

        // Divisions by v; a zero divisor leaves the destination.
        xs = x;
        r.assign(n, 777);
        const Digits before(dst, dst + n);
        if (v == 0) {
            ASSERT_EQ(DecDivSmall(dst, xs.data(), v, n), 65535) << what();
            ASSERT_EQ(DecModSmall(dst, xs.data(), v, n), 65535) << what();
            ASSERT_EQ(DecScaleSmall(dst, xs.data(), m, v, n), 65535) << what();
            ASSERT_EQ(Digits(dst, dst + n), before) << what();
        } else {
            const unsigned long rem = mpz_fdiv_q_ui(want, a, v);
            ASSERT_EQ(DecDivSmall(dst, xs.data(), v, n), rem) << "DecDivSmall " << what();
            ASSERT_TRUE(Holds(dst, n, want)) << "DecDivSmall " << what();

            xs = x;
            mpz_set_ui(rest, rem);
            Reduce(rest, n);
            ASSERT_EQ(DecModSmall(dst, xs.data(), v, n), rem) << "DecModSmall " << what();
            ASSERT_TRUE(Holds(dst, n, want)) << "DecModSmall " << what();

            xs = x;
            mpz_mul_ui(rest, a, m);
            const unsigned long srem = mpz_fdiv_q_ui(rest, rest, v);
            Reduce(rest, n);
            ASSERT_EQ(DecScaleSmall(dst, xs.data(), m, v, n), srem) << "DecScaleSmall " << what();
            ASSERT_TRUE(Holds(dst, n, want)) << "DecScaleSmall " << what();
        }

        // x * m * 1000^k over n + k + 1 elements, the top one the carry; a
        // guard element behind them stays.
        const int k = (int)rng.Below(4);
        Digits at(n + k + 2, 777);
        mpz_mul_ui(rest, a, m);
        mpz_fdiv_q(got, rest, power[n]);
        const unsigned long carry = mpz_get_ui(got);
        mpz_mul(rest, rest, power[k]);
        mpz_fdiv_r(want, rest, power[n + k]);
        ASSERT_EQ(DecMulSmallAt(at.data(), x.data(), m, k, n), carry) << "DecMulSmallAt " << what();
        ASSERT_EQ(at[n + k], carry) << "DecMulSmallAt " << what();
        ASSERT_EQ(at[n + k + 1], 777) << "DecMulSmallAt " << what();
        ASSERT_TRUE(Holds(at.data(), n + k, want)) << "DecMulSmallAt " << what() << " k=" << k;
    }
}

TEST_F(DecAgainstGmp, MultiplicationAndDivision) {
    for (int i = 0; i < kRounds && !HasFailure(); i++) {
        const int n = 1 + i % kMaxCount;
        Operands(n);
        const Into into = (Into)rng.Below(4);
        if (into == kBoth) {
            y = x;
            mpz_set(b, a);
        }
        auto what = [&] { return Show(n) + " into " + std::to_string(into); };
        Digits xs = x, ys = y, r(n, 777), q(n, 555);
        const DecNum *xp = xs.data(), *yp = into == kBoth ? xs.data() : ys.data();
        DecNum *dst = into == kApart ? r.data() : into == kOverY ? ys.data() : xs.data();

        mpz_mul(rest, a, b);
        Reduce(rest, n);
        ASSERT_EQ(DecMul(dst, xp, yp, n), dst) << "DecMul " << what();
        ASSERT_TRUE(Holds(dst, n, want)) << "DecMul " << what();

        if (mpz_sgn(b) == 0) {
            xs = x, ys = y, r.assign(n, 777);
            const Digits before(dst, dst + n);
            ASSERT_EQ(DecDiv(dst, xp, yp, n), nullptr) << what();
            ASSERT_EQ(DecMod(dst, xp, yp, n), nullptr) << what();
            ASSERT_EQ(DecDivMod(q.data(), dst, xp, yp, n), nullptr) << what();
            ASSERT_EQ(Digits(dst, dst + n), before) << what();
            ASSERT_EQ(q, Digits(n, 555)) << what();
            continue;
        }
        mpz_fdiv_qr(want, rest, a, b);

        // One of the three forms a round, each meeting every count alike.
        xs = x, ys = y;
        const unsigned long passes = DecDivPasses;
        switch ((i / kMaxCount) % 3) {
        case 0:
            ASSERT_EQ(DecDiv(dst, xp, yp, n), dst) << "DecDiv " << what();
            ASSERT_TRUE(Holds(dst, n, want)) << "DecDiv " << what();
            break;
        case 1:
            ASSERT_EQ(DecMod(dst, xp, yp, n), dst) << "DecMod " << what();
            ASSERT_TRUE(Holds(dst, n, rest)) << "DecMod " << what();
            break;
        default: {
            // The quotient into dst, the remainder apart or over the other operand.
            DecNum *rdst = into == kOverX ? ys.data() : into == kOverY ? xs.data() : q.data();
            ASSERT_EQ(DecDivMod(rdst, dst, xp, yp, n), dst) << "DecDivMod " << what();
            ASSERT_TRUE(Holds(dst, n, want)) << "DecDivMod quotient " << what();
            ASSERT_TRUE(Holds(rdst, n, rest)) << "DecDivMod remainder " << what();
        }
        }
        ASSERT_TRUE(gmpref::WithinDivPasses(DecDivPasses - passes, want))
            << DecDivPasses - passes << " passes, " << what();
    }
}

// Divisors with the top digit 1, 2 or 3 over any next digit, above all 1
// over 500 to 999, where an estimate by the top digit alone closes in
// slowly; below them digits at the edges, 999s or 0s.  The dividends are
// any number, a number of the full count, or a multiple of the divisor plus
// a rest.
TEST_F(DecAgainstGmp, DivisionBySmallTopDigits) {
    for (int i = 0; i < kRounds && !HasFailure(); i++) {
        const int n = 2 + i % (kMaxCount - 1);
        const int t = 1 + (int)rng.Below(n - 1);
        y.assign(n, 0);
        y[t] = rng.Below(4) ? 1 : (DecNum)(2 + rng.Below(2));
        y[t - 1] = (DecNum)(rng.Below(2) ? 500 + rng.Below(500) : rng.Below(1000));
        const int low = (int)rng.Below(3);
        for (int j = t - 2; j >= 0; j--)
            y[j] = low == 0 ? rng.Digit() : low == 1 ? 999 : 0;
        ToMpz(b, y.data(), n);

        x.resize(n);
        switch (rng.Below(3)) {
        case 0: rng.Number(x.data(), n); break;
        case 1:
            for (DecNum &d : x)
                d = rng.Digit();
            break;
        default:
            rng.Number(x.data(), n - t);
            ToMpz(a, x.data(), n - t);
            mpz_mul(a, a, b);
            rng.Number(x.data(), n);
            ToMpz(rest, x.data(), n);
            mpz_mod(rest, rest, b);
            mpz_add(a, a, rest);
            Reduce(a, n);
            gmpref::FromMpz(x.data(), want, n);
        }
        ToMpz(a, x.data(), n);
        mpz_fdiv_qr(want, rest, a, b);

        ExpectDivMod(n);
    }
}

// Dividends of 160 digits, where quotients reach 480 decimal digits and a
// pass bound that holds only for short numbers shows.  Half the divisors are
// 1 over 333 over 999s, 333s or any digits, at the turn between the two
// estimates, where a pass leaves nearly a third of the error; the other half
// are numbers of any shape.
TEST_F(DecAgainstGmp, LongDivisionsStayWithinThePassBound) {
    const int n = 160;
    for (int i = 0; i < 200 && !HasFailure(); i++) {
        y.assign(n, 0);
        if (i % 2) {
            rng.Number(y.data(), n);
            if (std::all_of(y.begin(), y.end(), [](DecNum d) { return d == 0; }))
                y[0] = 1;
        } else {
            // Most of these short, for the longest quotients.
            const int t = 1 + (int)rng.Below(rng.Below(4) ? 3 : n - 1);
            y[t] = 1;
            y[t - 1] = 333;
            const int low = (int)rng.Below(3);
            for (int j = t - 2; j >= 0; j--)
                y[j] = low == 0 ? 999 : low == 1 ? 333 : rng.Digit();
        }
        x.resize(n);
        if (rng.Below(4))
            for (DecNum &d : x)
                d = (DecNum)rng.Below(1000);
        else
            rng.Number(x.data(), n);
        ToMpz(a, x.data(), n);
        ToMpz(b, y.data(), n);
        mpz_fdiv_qr(want, rest, a, b);

        ExpectDivMod(n);
    }
}

TEST_F(DecAgainstGmp, MachineIntegerConversions) {
    for (int i = 0; i < kRounds && !HasFailure(); i++) {
        const int n = 1 + i % kMaxCount;
        const uint64_t v = rng.UInt64();
        const uint32_t v32 = rng.Below(2) ? (uint32_t)v : (uint32_t)(v >> 32);
        auto what = [&] { return std::to_string(v) + " n=" + std::to_string(n); };
        Digits r(n, 777);

        gmpref::SetUInt64(rest, v);
        Reduce(rest, n);
        ASSERT_EQ(DecFromUInt64(&v, r.data(), n), r.data()) << what();
        ASSERT_TRUE(Holds(r.data(), n, want)) << "DecFromUInt64 " << what();
        if (n == 7) {
            ASSERT_EQ(Digits(DecFromUInt64Static(&v), DecFromUInt64Static(&v) + 7), r) << what();
        }

        mpz_set_ui(rest, v32);
        Reduce(rest, n);
        ASSERT_EQ(DecFromUInt32(v32, r.data(), n), r.data()) << v32;
        ASSERT_TRUE(Holds(r.data(), n, want)) << "DecFromUInt32 " << v32 << " n=" << n;

        // Back: the lowest seven digits modulo 2^64, all digits modulo 2^32.
        x.resize(n);
        rng.Number(x.data(), n);
        ToMpz(a, x.data(), n < 7 ? n : 7);
        mpz_fdiv_r_2exp(want, a, 64);
        uint64_t back = 777;
        ASSERT_EQ(DecToUInt64(&back, x.data(), n), &back);
        mpz_set_ui(got, (unsigned long)(back >> 32));
        mpz_mul_2exp(got, got, 32);
        mpz_add_ui(got, got, (unsigned long)(back & 0xffffffffu));
        ASSERT_EQ(mpz_cmp(got, want), 0) << "DecToUInt64 " << Text(x.data(), n) << " n=" << n;
        ASSERT_EQ(*DecToUInt64Static(x.data(), n), back);

        ToMpz(a, x.data(), n);
        mpz_fdiv_r_2exp(want, a, 32);
        uint32_t out = 0;
        ASSERT_EQ(DecToIntOut(&out, x.data(), n), mpz_get_ui(want));
        ASSERT_EQ(out, mpz_get_ui(want));
        ASSERT_EQ(DecToInt(x.data(), n), mpz_get_ui(want)) << "DecToInt " << Text(x.data(), n);
    }
}

// Products of 160 and 400 digits, beyond the counts that the meter and the
// tests above use, in a separate array and over each operand.
TEST(DecAgainstGmpLong, ProductsOfManyDigits) {
    RandomDigits rng(0x5eed0002);
    mpz_t a, b, product;
    mpz_inits(a, b, product, nullptr);
    for (int n : {160, 400}) {
        for (int round = 0; round < 20; round++) {
            Digits x(n), y(n);
            rng.Number(x.data(), n);
            rng.Number(y.data(), n);
            ToMpz(a, x.data(), n);
            ToMpz(b, y.data(), n);
            mpz_mul(product, a, b);
            Digits want(n), p(n, 777), xs = x, ys = y;
            gmpref::FromMpz(want.data(), product, n); // modulo 1000^n
            for (DecNum *dst : {p.data(), xs.data(), ys.data()}) {
                ASSERT_EQ(DecMul(dst, xs.data(), ys.data(), n), dst);
                ASSERT_EQ(Text(dst, n), Text(want.data(), n))
                    << "n=" << n << " x=" << Text(x.data(), n) << " y=" << Text(y.data(), n)
                    << " into " << (dst == p.data() ? "a separate array" : "an operand");
                xs = x, ys = y;
            }
        }
    }
    mpz_clears(a, b, product, nullptr);
}

// Divisions of 400 digits, quotient and remainder over the operands.
TEST(DecAgainstGmpLong, DivisionsOfManyDigits) {
    RandomDigits rng(0x5eed0003);
    const int n = 400;
    mpz_t a, b, quotient, remainder;
    mpz_inits(a, b, quotient, remainder, nullptr);
    for (int round = 0; round < 50; round++) {
        Digits x(n), y(n);
        rng.Number(x.data(), n);
        do
            rng.Number(y.data(), n);
        while (std::all_of(y.begin(), y.end(), [](DecNum d) { return d == 0; }));
        ToMpz(a, x.data(), n);
        ToMpz(b, y.data(), n);
        mpz_fdiv_qr(quotient, remainder, a, b);
        Digits wantQ(n), wantR(n), xs = x, ys = y;
        gmpref::FromMpz(wantQ.data(), quotient, n);
        gmpref::FromMpz(wantR.data(), remainder, n);
        ASSERT_EQ(DecDivMod(xs.data(), ys.data(), xs.data(), ys.data(), n), ys.data());
        const std::string what = "x=" + Text(x.data(), n) + " y=" + Text(y.data(), n);
        ASSERT_EQ(Text(ys.data(), n), Text(wantQ.data(), n)) << "quotient, " << what;
        ASSERT_EQ(Text(xs.data(), n), Text(wantR.data(), n)) << "remainder, " << what;
    }
    mpz_clears(a, b, quotient, remainder, nullptr);
}
