// Large-number arithmetic and text against plain doubles on the same operands.
// Every benchmark does one operation per iteration over a pool of 4096 pre-built operand pairs and reports
// "allocs_per_iter", counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "core/AlphabeticNotation.h"

namespace {

uint64_t allocationCount = 0;

} // namespace

void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr std::size_t kPoolSize = 4096; // a power of two: the index wraps with a mask

struct OperandPool {
    std::vector<AlphabeticNotation> a, b;
    std::vector<double> x, y; // the same values as doubles
};

// Coefficients 1..1000, magnitudes 0..50 (values up to about 1e150), the second operand within two steps of
// the first: the spread of damage, health and prices met in one level.
const OperandPool& Pool()
{
    static const OperandPool pool = [] {
        OperandPool p;
        std::mt19937_64 random(12345);
        std::uniform_real_distribution<double> coefficient(1.0, 1000.0);
        std::uniform_int_distribution<int> magnitude(0, 50);
        std::uniform_int_distribution<int> offset(-2, 2);
        for (std::size_t i = 0; i < kPoolSize; ++i) {
            const int m = magnitude(random);
            const AlphabeticNotation a(coefficient(random), m);
            const AlphabeticNotation b(coefficient(random), std::clamp(m + offset(random), 0, 50));
            p.a.push_back(a);
            p.b.push_back(b);
            p.x.push_back(a.Standard());
            p.y.push_back(b.Standard());
        }
        return p;
    }();
    return pool;
}

// Runs op(i) once per iteration and reports heap allocations made inside the timed loop.
template <class Op>
void RunCounted(benchmark::State& state, Op op)
{
    std::size_t i = 0;
    const uint64_t before = allocationCount;
    for (auto _ : state) {
        op(i & (kPoolSize - 1));
        ++i;
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocationCount - before), benchmark::Counter::kAvgIterations);
}

void BignumAdd(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        AlphabeticNotation sum = p.a[i] + p.b[i];
        benchmark::DoNotOptimize(sum);
    });
}

void BignumMul(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        AlphabeticNotation product = p.a[i] * p.b[i];
        benchmark::DoNotOptimize(product);
    });
}

void BignumCmp(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        int order = p.a[i].CompareTo(p.b[i]);
        benchmark::DoNotOptimize(order);
    });
}

void BignumFormat(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        std::string_view text = p.a[i].ToStringView();
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(text.size());
        benchmark::ClobberMemory();
    });
}

// The convenient std::string form, for comparison: short texts fit the string's own storage.
void BignumFormatString(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        std::string text = p.a[i].ToString();
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    });
}

void DoubleAdd(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        double sum = p.x[i] + p.y[i];
        benchmark::DoNotOptimize(sum);
    });
}

void DoubleMul(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        double product = p.x[i] * p.y[i];
        benchmark::DoNotOptimize(product);
    });
}

void DoubleCmp(benchmark::State& state)
{
    const OperandPool& p = Pool();
    RunCounted(state, [&](std::size_t i) {
        int order = (p.x[i] > p.y[i]) - (p.x[i] < p.y[i]);
        benchmark::DoNotOptimize(order);
    });
}

void DoubleFormat(benchmark::State& state)
{
    const OperandPool& p = Pool();
    char buffer[64];
    RunCounted(state, [&](std::size_t i) {
        char* end = std::to_chars(buffer, buffer + sizeof(buffer), p.x[i]).ptr;
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    });
}

} // namespace

BENCHMARK(BignumAdd)->Name("bignum/add");
BENCHMARK(BignumMul)->Name("bignum/mul");
BENCHMARK(BignumCmp)->Name("bignum/cmp");
BENCHMARK(BignumFormat)->Name("bignum/format");
BENCHMARK(BignumFormatString)->Name("bignum/format_string");
BENCHMARK(DoubleAdd)->Name("double/add");
BENCHMARK(DoubleMul)->Name("double/mul");
BENCHMARK(DoubleCmp)->Name("double/cmp");
BENCHMARK(DoubleFormat)->Name("double/format");

BENCHMARK_MAIN();
