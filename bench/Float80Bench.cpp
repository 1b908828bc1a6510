// Time per SoftFloat80 operation, on arrays of operands of the sizes the drawing works with (values
// within a few powers of two of 1, and a few beyond). Prints nanoseconds per operation, each the
// best of several runs; on x86 the hardware long double beside it for scale.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "numbers/SoftFloat80.h"

namespace {

// One pass covers 65,536 operands and each timed run makes 20 passes, so 1,310,720 operations
// share the cost of reading the clock twice.
constexpr int kCount = 1 << 16;
constexpr int kRuns = 15;
constexpr int kRepeat = 20;

using Clock = std::chrono::steady_clock;

// Keeps the fastest run, the one least disturbed by other activity. The body must perform exactly
// kCount operations per call, since the division below relies on it. Taking its type as a template
// parameter lets the compiler inline it.
template <class Body>
double NanosecondsPerOperation(Body body)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        for (int r = 0; r < kRepeat; ++r)
            body();
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        // A run of 2,621,440 ns, for example, gives 2,621,440 / 1,310,720 = 2 ns per operation.
        best = std::min(best, ns / (double(kCount) * kRepeat));
    }
    return best;
}

// Being volatile, a write to it counts as an observable effect that the compiler must keep.
volatile unsigned char g_sink;

// Keeps the results alive so that the loops are not optimised away.
template <class T>
void Sink(const std::vector<T>& v)
{
    // One byte from the middle element is enough to make the results count as used, at almost no
    // cost. The vector must not be empty.
    g_sink = *reinterpret_cast<const volatile unsigned char*>(&v[v.size() / 2]);
}

} // namespace

// Builds the operands once, measures each operation in software and, on x86, in hardware, and
// prints the table only after all the measuring is done.
int main()
{
    // The fixed seed gives the same operands at each start of the program, so that results can be
    // compared.
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> uniform(-4.0, 4.0);
    std::vector<double> da(kCount), db(kCount);
    for (int i = 0; i < kCount; ++i) {
        // The exponent runs from -10 to 10, a factor between 1/1024 and 1024, so magnitudes stay
        // within 4096. The cast comes before the subtraction because unsigned arithmetic would
        // wrap below zero.
        da[i] = uniform(engine) * std::ldexp(1.0, static_cast<int>(engine() % 21) - 10);
        db[i] = uniform(engine) * std::ldexp(1.0, static_cast<int>(engine() % 21) - 10);
    }
    std::vector<SoftFloat80> a(kCount), b(kCount), r(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Extend to a full 64-bit significand so that no operation takes a shortcut on zeros.
        a[i] = SoftFloat80(da[i]) / SoftFloat80(3);
        b[i] = SoftFloat80(db[i]) / SoftFloat80(7);
    }
    std::vector<double> dr(kCount);
    std::vector<std::int64_t> ir(kCount);
    // Comparison results go into bytes, not bool: std::vector<bool> packs its elements into bits,
    // which would add work to the loop and leave Sink no element to take the address of.
    std::vector<unsigned char> br(kCount);

    struct Row {
        const char* name;
        double soft;
        double hardware;
    };
    std::vector<Row> rows;

#if defined(__x86_64__) || defined(__i386__)
    // The hardware operands are derived from the software ones, so both columns work on nearly the
    // same values.
    std::vector<long double> la(kCount), lb(kCount), lr(kCount);
    for (int i = 0; i < kCount; ++i) {
        la[i] = f80::soft::ToDouble(a[i]);
        lb[i] = f80::soft::ToDouble(b[i]);
        la[i] = la[i] / 3 * 3; // full significands here too
        lb[i] = lb[i] / 7 * 7;
    }
// A macro pastes the expression straight into the loop, where it can use i and the arrays, so no
// call per element is added to the time.
#define HARDWARE(expr, out)                                                                                            \
    NanosecondsPerOperation([&] {                                                                                      \
        for (int i = 0; i < kCount; ++i)                                                                               \
            out[i] = (expr);                                                                                           \
        Sink(out);                                                                                                     \
    })
#else
// The expression is dropped unread, so the rows below still compile although la, lb and lr do not
// exist here. The column then shows 0.00.
#define HARDWARE(expr, out) 0.0
#endif
#define SOFT(expr, out)                                                                                                \
    NanosecondsPerOperation([&] {                                                                                      \
        for (int i = 0; i < kCount; ++i)                                                                               \
            out[i] = (expr);                                                                                           \
        Sink(out);                                                                                                     \
    })

    rows.push_back({"a + b", SOFT(a[i] + b[i], r), HARDWARE(la[i] + lb[i], lr)});
    rows.push_back({"a - b", SOFT(a[i] - b[i], r), HARDWARE(la[i] - lb[i], lr)});
    rows.push_back({"a * b", SOFT(a[i] * b[i], r), HARDWARE(la[i] * lb[i], lr)});
    rows.push_back({"a / b", SOFT(a[i] / b[i], r), HARDWARE(la[i] / lb[i], lr)});
    // About half the operands are negative, so the absolute value is taken first; its cost is part
    // of this row in both columns.
    rows.push_back({"sqrt(|a|)", SOFT(f80::soft::Sqrt(f80::soft::Abs(a[i])), r),
                    HARDWARE(__builtin_sqrtl(__builtin_fabsl(la[i])), lr)});
    rows.push_back({"a < b", SOFT(a[i] < b[i], br), HARDWARE(la[i] < lb[i], br)});
    rows.push_back({"a == b", SOFT(a[i] == b[i], br), HARDWARE(la[i] == lb[i], br)});
    rows.push_back({"FromDouble", SOFT(f80::soft::FromDouble(da[i]), r), HARDWARE((long double)da[i], lr)});
    rows.push_back({"ToDouble", SOFT(f80::soft::ToDouble(a[i]), dr), HARDWARE((double)la[i], dr)});
    // The integers run from -40,000 to 63,987,695, which covers both signs and stays within the
    // range of int.
    rows.push_back(
        {"FromInt64", SOFT(f80::soft::FromInt64(i * 977 - 40000), r), HARDWARE((long double)(i * 977 - 40000), lr)});
    rows.push_back({"RoundEven", SOFT(f80::soft::RoundEven(a[i]), r), HARDWARE(__builtin_nearbyintl(la[i]), lr)});
    rows.push_back({"ToInt64", SOFT(f80::soft::ToInt64(a[i]), ir), HARDWARE((std::int64_t)la[i], ir)});
    // The scaling exponent cycles through -8 to 7 as i advances.
    rows.push_back(
        {"Scale", SOFT(f80::soft::Scale(a[i], (i & 15) - 8), r), HARDWARE(__builtin_ldexpl(la[i], (i & 15) - 8), lr)});

    std::printf("%-12s %10s %14s\n", "operation", "soft ns/op", "hardware ns/op");
    for (const Row& row : rows)
        std::printf("%-12s %10.2f %14.2f\n", row.name, row.soft, row.hardware);
    return 0;
}
