// The fast parser against a literal, exponential implementation of the
// split-and-retry grammar, plus the sizes a person or a file can throw at it.
#include "base/KvError.h"
#include "base/NumText.h"
#include "core/EvalGrammar.h"
#include "core/TEval.h"

#include <gtest/gtest.h>

#include <optional>
#include <pthread.h>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using Tree = std::optional<std::string>;

// Straight from the grammar's definition: no memo, no pruning, recursion.
struct Oracle
{
    std::vector<std::string> vars;  // lower case, definition order
    std::vector<std::string> funcs; // registration order

    static bool balanced(const std::string& t)
    {
        int d = 0;
        for (char c : t) {
            d += (c == '(') - (c == ')');
            if (d < 0) return false;
        }
        return d == 0;
    }
    Tree sum(const std::string& t) const
    {
        if (t.empty() || !balanced(t)) return {};
        if (t[0] == '-')
            if (Tree r = term(t.substr(1))) return "(- N0 " + *r + ")";
        for (std::size_t i = t.size(); i-- > 0;) {
            if (t[i] != '+' && t[i] != '-') continue;
            Tree l = sum(t.substr(0, i));
            Tree r = l ? term(t.substr(i + 1)) : Tree{};
            if (l && r) return std::string("(") + t[i] + " " + *l + " " + *r + ")";
        }
        return term(t);
    }
    Tree term(const std::string& t) const
    {
        if (t.empty() || !balanced(t)) return {};
        for (std::size_t i = t.size(); i-- > 0;) {
            if (t[i] != '*' && t[i] != '/') continue;
            Tree l = term(t.substr(0, i));
            Tree r = l ? factor(t.substr(i + 1)) : Tree{};
            if (l && r) return std::string("(") + t[i] + " " + *l + " " + *r + ")";
        }
        return factor(t);
    }
    Tree factor(const std::string& t) const
    {
        static const std::regex number(R"([+-]?(\d+(\.\d*)?|\.\d+)(e[+-]?\d+)?)");
        if (t.empty() || !balanced(t)) return {};
        if (std::regex_match(t, number)) {
            double v = 0;
            kv::ParseDouble(t, v);
            return "N" + kv::FormatShortest(v);
        }
        if (t.front() == '(' && t.back() == ')')
            if (Tree r = sum(t.substr(1, t.size() - 2))) return r;
        for (const auto& v : vars)
            if (v == t) return "V:" + v;
        for (const auto& f : funcs)
            if (Tree r = call(f, t)) return r;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '^') continue;
            Tree l = factor(t.substr(0, i));
            Tree r = l ? factor(t.substr(i + 1)) : Tree{};
            if (l && r) return "(^ " + *l + " " + *r + ")";
        }
        return {};
    }
    Tree call(const std::string& f, const std::string& t) const
    {
        if (t.size() < f.size() + 2 || t.compare(0, f.size(), f) != 0 || t[f.size()] != '(' ||
            t.back() != ')')
            return {};
        std::string args = t.substr(f.size() + 1, t.size() - f.size() - 2);
        std::vector<std::string> pieces;
        if (!args.empty()) {
            std::size_t start = 0;
            for (std::size_t c; (c = args.find(',', start)) != std::string::npos; start = c + 1)
                pieces.push_back(args.substr(start, c - start));
            pieces.push_back(args.substr(start));
        }
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            auto& p = pieces[i];
            while (!p.empty() && static_cast<unsigned char>(p.front()) <= ' ')
                p.erase(0, 1);
            while (!p.empty() && static_cast<unsigned char>(p.back()) <= ' ')
                p.pop_back();
        }
        if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
        std::string out = "(F " + f;
        for (const auto& p : pieces) {
            Tree r = sum(p);
            if (!r) return {};
            out += " " + *r;
        }
        return out + ")";
    }
    int parse(std::string text, Tree& tree) const
    {
        std::string t;
        for (char c : text)
            if (c != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t.empty()) return 3;
        if (!balanced(t)) return 1;
        tree = sum(t);
        return tree ? 0 : 2;
    }
};

std::string describe(const TParam* n)
{
    if (auto* v = dynamic_cast<const TNum*>(n)) return "N" + kv::FormatShortest(v->Num);
    if (auto* v = dynamic_cast<const TVar*>(n)) return "V:" + kv::EvalLower(v->Def->Name);
    if (auto* f = dynamic_cast<const TFunc*>(n)) {
        std::string out = "(F " + f->Def->Name;
        for (const auto& a : f->Args)
            out += " " + describe(a.get());
        return out + ")";
    }
    const char* op = dynamic_cast<const TPlus*>(n)     ? "+"
                     : dynamic_cast<const TMinus*>(n)  ? "-"
                     : dynamic_cast<const TTimes*>(n)  ? "*"
                     : dynamic_cast<const TDivide*>(n) ? "/"
                                                       : "^";
    auto* o = dynamic_cast<const TOperator*>(n);
    return std::string("(") + op + " " + describe(o->Left.get()) + " " + describe(o->Right.get()) + ")";
}

const char* const kTokens[] = {"1",    "2",    "0",    ".", "e",  "a", "b", "x",  "+",  "-",
                               "-",    "*",    "/",    "^", "(",  "(", ")", ")",  ",",  "sqrt(",
                               "max(", "pow(", "sqr(", " ", "\t", "E", "A", "1e", "pi", "5"};
const char* const kOddNames[] = {"e",  "1e", "a,b", "a+b", "b-a", "a*b", "2^a",
                                 "-a", "e-", "(a)", "a^2", "+1",  "b/",  "ab"};

// Drops unmatched ")" and closes what is open, so most texts get past the balance test.
std::string balance(const std::string& text)
{
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == ')' && depth == 0) continue;
        depth += (c == '(') - (c == ')');
        out += c;
    }
    return out + std::string(static_cast<std::size_t>(depth), ')');
}

TEST(TEvalGrammar, MatchesLiteralGrammarOnRandomFormulas)
{
    std::mt19937 rng(20261213);
    std::size_t checked = 0;
    std::size_t histogram[4] = {};
    for (int set = 0; set < 60; ++set) {
        TEvalParser parser;
        Oracle oracle;
        for (std::size_t i = 0; i < parser.FuncCount(); ++i)
            oracle.funcs.push_back(parser.Func(i).Name);
        std::vector<std::string> names = {"x", "a", "b"};
        for (const char* n : kOddNames)
            if (set % 3 != 0 && rng() % 3 == 0) // a third of the sets keep to plain names
                names.push_back(n);
        for (const auto& n : names)
            parser.DefineVariable(n, 1);
        for (std::size_t i = 0; i < parser.VarCount(); ++i)
            oracle.vars.push_back(kv::EvalLower(parser.Var(i).Name));
        for (int f = 0; f < 2500; ++f) {
            std::string text;
            int len = 1 + static_cast<int>(rng() % 11);
            for (int i = 0; i < len; ++i)
                text += kTokens[rng() % std::size(kTokens)];
            if (rng() % 4 != 0) text = balance(text);
            Tree expected;
            int code = oracle.parse(text, expected);
            std::uint8_t got = 99;
            auto tree = parser.Parse(text, got);
            SCOPED_TRACE("formula [" + text + "]");
            ASSERT_EQ(got, code);
            ASSERT_EQ(tree != nullptr, expected.has_value());
            if (tree) {
                ASSERT_EQ(describe(tree.get()), *expected);
            }
            ++checked;
            ++histogram[code];
        }
    }
    EXPECT_EQ(checked, 150000u);
    // Enough of every outcome for the comparison to mean something.
    EXPECT_GT(histogram[0], 8000u);
    EXPECT_GT(histogram[1], 10000u);
    EXPECT_GT(histogram[2], 50000u);
    EXPECT_GT(histogram[3], 100u);
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(TEvalGrammar, DeepAndLongFormulasParseAndEvaluateWithoutRecursion)
{
    TEval eval;
    eval.SetVariable("length", 2);
    struct Case
    {
        std::string text;
        double value;
        int code;
    };
    const Case cases[] = {
        {repeat("(", 10000) + "length" + repeat(")", 10000), 2, 0},
        {repeat("(", 10000) + "1" + repeat(")", 9999), 0, 1},
        {repeat("-(", 5000) + "1" + repeat(")", 5000), 1, 0},
        {"0" + repeat("+length", 1428), 2856, 0},
        {"1" + repeat("*1", 5000), 1, 0},
        {"1" + repeat("^1", 5000), 1, 0},
        {repeat("sqr(", 2000) + "1" + repeat(")", 2000), 1, 0},
        {repeat("max(1,", 1500) + "1" + repeat(")", 1500), 0, 2},
        {repeat("1e-", 3000) + "1", 0, 2},
        {repeat("2*-", 3000) + "1", -std::pow(2.0, 3000), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        eval.SetExpression(c.text);
        if (c.text.rfind("2*-", 0) == 0) {
            EXPECT_THROW(eval.Evaluate(0), EMathError); // -2^3000 overflows
        } else {
            EXPECT_EQ(eval.Evaluate(0), c.value);
        }
        EXPECT_EQ(eval.ErrorCode(), c.code);
    }
}

TEST(TEvalGrammar, DeepTreeValueAndFree)
{
    TEvalParser parser;
    std::uint8_t code = 9;
    auto tree = parser.Parse(repeat("-(", 20000) + "1" + repeat(")", 20000), code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(tree->Value(), 1);
    tree.reset(); // dismantled without recursion
}

// Runs `work` on a thread with a 256 KB stack: far less than a recursive parse of these
// formulas would need, so a hidden recursion shows as a crash.
void onSmallStack(void (*work)())
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      reinterpret_cast<void (*)()>(arg)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(work)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(TEvalGrammar, DeepFormulasNeedNoStack)
{
    static double results[3];
    onSmallStack([] {
        TEval eval;
        eval.SetExpression(repeat("-(", 10000) + "1" + repeat(")", 10000));
        results[0] = eval.Evaluate(0);
        eval.SetExpression(repeat("(", 10000) + "2" + repeat(")", 10000) + repeat("+1", 5000));
        results[1] = eval.Evaluate(0);
        eval.SetExpression(repeat("sqrt(", 3000) + "1" + repeat(")", 3000));
        results[2] = eval.Evaluate(0);
    });
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 5002);
    EXPECT_EQ(results[2], 1);
}

TEST(TEvalGrammar, RandomLongTextsFinish)
{
    std::mt19937 rng(7);
    TEvalParser parser;
    parser.DefineVariable("a+b", 1);
    parser.DefineVariable("e", 1);
    for (int i = 0; i < 20; ++i) {
        std::string text;
        while (text.size() < 10000)
            text += kTokens[rng() % std::size(kTokens)];
        std::uint8_t code = 9;
        parser.Parse(text, code);
        EXPECT_LE(code, 3);
    }
}

// Found by a random search for the most search steps in 200 characters ("e" is a variable,
// so every "e-" may or may not be an exponent sign).
const std::string kHostile =
    "-1e-e-e-e-e-e-e+e-e-e-e+e-e-e-e-e-e-e-e-ee+e-e-e-e-e-e-e-e-e-e-e(+1e--1(-a--e1ee-e-e-e-e+e-e-e-e-e+e-e--"
    "e-e-ee)^-e^-)ee-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e-e+ee-e^e-e-e-e-e-e-e-e-e-e+e-e-e-e";

TEST(TEvalGrammar, StepBudgetBoundsHostileTexts)
{
    TEvalParser parser;
    for (const char* n : {"a", "b", "e"})
        parser.DefineVariable(n, 1);
    std::uint8_t code = 9;
    TEvalGrammar alone(parser, kHostile);
    alone.Run(code);
    EXPECT_EQ(code, 2);
    EXPECT_LT(alone.Steps(), TEvalGrammar::kStepBudget / 10);
    const std::string text = repeat(kHostile, 50);
    TEvalGrammar grammar(parser, text);
    EXPECT_EQ(grammar.Run(code), nullptr);
    EXPECT_EQ(code, 2);
    EXPECT_GT(grammar.Steps(), TEvalGrammar::kStepBudget); // gave up
    EXPECT_LT(grammar.Steps(), TEvalGrammar::kStepBudget + text.size());
}

} // namespace
