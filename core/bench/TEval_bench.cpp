// Speed of the formula evaluator: evaluation of a parsed tree, parses of
// typical, hostile and very large formulas.
#include "core/TEval.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

void BM_EvaluateParsed(benchmark::State& state)
{
    TEval eval;
    eval.SetVariable("length", 6);
    eval.SetVariable("height", 3);
    eval.SetExpression("length*height");
    eval.Evaluate(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(eval.Evaluate(0));
}
BENCHMARK(BM_EvaluateParsed);

void BM_SetExpressionAndEvaluate(benchmark::State& state)
{
    TEval eval;
    eval.SetVariable("length", 6);
    eval.SetVariable("height", 3);
    for (auto _ : state) {
        eval.SetExpression("length*height");
        benchmark::DoNotOptimize(eval.Evaluate(0));
    }
}
BENCHMARK(BM_SetExpressionAndEvaluate);

void parseBench(benchmark::State& state, const std::string& text)
{
    TEvalParser parser;
    for (const char* n : {"length", "width", "height", "door", "e", "a"})
        parser.DefineVariable(n, 2);
    std::uint8_t code = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse(text, code));
    state.counters["code"] = code;
    state.counters["chars"] = static_cast<double>(text.size());
}

// A typical wall-area formula with a door cut out: 40 characters.
void BM_ParseTypical40(benchmark::State& state)
{
    parseBench(state, "(length-2*0.15)*height-max(door,1.8)*2.1");
}
BENCHMARK(BM_ParseTypical40);

// The slowest 200-character texts found: runs of exponent-looking signs ("1e-")
// that every split must retry, and splits whose right side is a long failing term.
void BM_ParseWorst200_ExponentSigns(benchmark::State& state)
{
    parseBench(state, repeat("e-1e-", 40));
}
BENCHMARK(BM_ParseWorst200_ExponentSigns);

void BM_ParseWorst200_SignedChain(benchmark::State& state)
{
    parseBench(state, repeat("2*-", 66) + "12");
}
BENCHMARK(BM_ParseWorst200_SignedChain);

void BM_ParseWorst200_CommaNest(benchmark::State& state)
{
    parseBench(state, repeat("max(1,", 28) + "1" + repeat(")", 28) + "+1");
}
BENCHMARK(BM_ParseWorst200_CommaNest);

void BM_Parse10kChars(benchmark::State& state)
{
    parseBench(state, "0" + repeat("+length*height", 714));
}
BENCHMARK(BM_Parse10kChars);

void BM_Parse10kDeep(benchmark::State& state)
{
    parseBench(state, repeat("(", 10000) + "length" + repeat(")", 10000));
}
BENCHMARK(BM_Parse10kDeep);

void BM_Parse10kExponentSigns(benchmark::State& state)
{
    parseBench(state, repeat("e-1e-", 2000));
}
BENCHMARK(BM_Parse10kExponentSigns);

void BM_EvaluateDeep10k(benchmark::State& state)
{
    TEval eval;
    eval.SetExpression(repeat("-(", 5000) + "1" + repeat(")", 5000));
    eval.Evaluate(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(eval.Evaluate(0));
}
BENCHMARK(BM_EvaluateDeep10k);

} // namespace
