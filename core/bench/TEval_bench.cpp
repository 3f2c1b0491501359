// Speed of the formula evaluator: evaluation of a parsed tree, parses of
// typical, hostile and very large formulas.
#include "core/EvalGrammar.h"
#include "core/TEval.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

const std::vector<std::string> kNames = {"length", "width", "height", "door", "a", "b", "e"};
// Names holding operator characters switch off most of the parser's shortcuts.
const std::vector<std::string> kOddNames = {"a", "b", "e", "a+b", "b-", "1e", "e-1", "*a"};

void parseBench(benchmark::State& state, const std::string& text,
                const std::vector<std::string>& names = kNames)
{
    TEvalParser parser;
    for (const auto& n : names)
        parser.DefineVariable(n, 2);
    std::uint8_t code = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse(text, code));
    TEvalGrammar grammar(parser, text);
    grammar.Run(code);
    state.counters["code"] = code;
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["steps"] = static_cast<double>(grammar.Steps());
}

// A typical wall-area formula with a door cut out: 40 characters.
void BM_ParseTypical40(benchmark::State& state)
{
    parseBench(state, "(length-2*0.15)*height-max(door,1.8)*2.1");
}
BENCHMARK(BM_ParseTypical40);

// The slowest 200-character texts a random search (hill climbing on the parser's step
// count) found: long runs of "e-" where "e" is a variable, so that every "-" may or may
// not start an exponent, with a failing part that makes every split retry.
const std::string kWorst200 =
    "-1e-e-e-e-e-e-e+e-e-e-e+e-e-e-e-e-e-e-e-ee+e-e-e-e-e-e-e-e-e-e-e(+1e--1(-a--e1ee-e-e-e-e+e-e-e-e-e+e-e--"
    "e-e-ee)^-e^-)ee-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e+ee-e^e-e-e-e-e-e-e-e-e-e+e-e-e-e";
const std::string kWorst200OddNames =
    "-2.2ee-(eae-b-ee+b-^+b--e-1e-b-*--a+b)-e+b-a+b-1e^b-e-e-e^-b-ea+b-b-e-bb-e-a^bb-1e^-e-e^b-e-e-eb-e-e-e-"
    "a+b-e-e-ee-b-e-e-e-bb-e-be-e^-e-e^b-e-e-e-e-bb-e-b-e+e-b-a+bb-e^a+b-b-b-ea+b-be-a+b-e-e-e^b-e-e-e";

void BM_ParseWorst200(benchmark::State& state)
{
    parseBench(state, kWorst200);
}
BENCHMARK(BM_ParseWorst200);

void BM_ParseWorst200_OddNames(benchmark::State& state)
{
    parseBench(state, kWorst200OddNames, kOddNames);
}
BENCHMARK(BM_ParseWorst200_OddNames);

void BM_ParseSignedChain200(benchmark::State& state)
{
    parseBench(state, repeat("2*-", 66) + "12");
}
BENCHMARK(BM_ParseSignedChain200);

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

// 10,000 characters of hostile text: stopped by the step budget (code 2).
void BM_Parse10kWorstRepeated(benchmark::State& state)
{
    parseBench(state, repeat(kWorst200, 50));
}
BENCHMARK(BM_Parse10kWorstRepeated);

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
