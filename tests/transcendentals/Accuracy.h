// Error bookkeeping for the transcendental tests: each function's results against MPFR, in ulps of
// the extended format, with the count of results that differ from the correctly rounded value;
// the random seed (ORTHOPLOT_SEED=<n> repeats a run); and a summary of every function printed at
// the end of the run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "MpfrSupport.h"

namespace accuracy {

struct Errors {
    long count = 0;
    long notCorrectlyRounded = 0;
    double maxUlps = 0;
    Float80 worstArgument = f80::FromUInt64(0);

    void Merge(const Errors& other);
};

// Evaluates f at x, compares with exact(x) at 256 bits and records the error; fails,
// naming x, when the error exceeds 1 ulp.
using Exact = std::function<void(mpfr_ptr out, mpfr_srcptr x)>;
void Check(Errors& errors, const char* name, Float80 (*f)(Float80), const Exact& exact, Float80 x);

// Fails when more than 1 % of the results differ from the correctly rounded value: the kernels
// err by well under 0.6 ulp, so only about 0.3 % do, while a lost correction term shows as several
// times more even when every error stays below 1 ulp.
void ExpectMostlyCorrectlyRounded(const char* name, const Errors& errors);

// Prints the totals of one test and adds them to the run's summary under `name`.
void Report(const char* test, const char* name, const Errors& errors);

// The run's seed: ORTHOPLOT_SEED if set, a fixed default otherwise.
std::uint32_t Seed();

// Describes an extended value exactly: hex significand and exponent, and a decimal approximation.
std::string Describe(Float80 x);

// A random extended value with |x| in [2^lo, 2^hi), every significand bit random, either sign.
Float80 RandomMagnitude(std::mt19937_64& random, int lo, int hi);

} // namespace accuracy
