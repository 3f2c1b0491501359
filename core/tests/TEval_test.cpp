#include "base/KvError.h"
#include "core/TEval.h"
#include "testsupport/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using kv::test::CommaLocale;

namespace {

class TEvalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eval.SetVariable("length", 6);
        eval.SetVariable("height", 3);
        eval.SetVariable("a", 2);
        eval.SetVariable("b", 5);
        eval.SetVariable("four", 4);
    }
    double run(const std::string& text, double x = 0)
    {
        eval.SetExpression(text);
        return eval.Evaluate(x);
    }
    TEval eval;
};

struct ValueCase
{
    const char* text;
    double value;
    int code;
};

// Results of the formula language, including its quirks (unary minus only at the start of a
// sum, arguments cut at every comma, right-associative "^").
const ValueCase kValues[] = {
    {"length*height", 18, 0},
    {"LENGTH * Height", 18, 0},
    {"8/4/2", 1, 0},
    {"2-3-4", -5, 0},
    {"2^3^2", 512, 0},
    {"-2^2", -4, 0},
    {"-a+b", 3, 0},
    {"2*-3", -6, 0},
    {"2*-a", 0, 2},
    {"1e-5*2", 2e-5, 0},
    {"5/0", 0, 0},
    {"0/0", 0, 0},
    {"sqrt(-1)/0", 0, 0}, // a zero divisor leaves the dividend unevaluated
    {"(2+3)^2", 25, 0},
    {"sqrt(four)^2", 4, 0},
    {"max(1,sqrt(4))", 2, 0},
    {"max(1,pow(2,3))", 0, 2},
    {"", 0, 3},
    {"   ", 0, 3},
    {"(length", 0, 1},
    {"length)(", 0, 1},
    {"pi", 3.141592653589793, 0},
    {"twopi/2", 3.141592653589793, 0},
    {"sqrt2^2", 2.0000000000000004, 0},
    {"golden", 1.618033988749895, 0},
    {"log(exp(2))", 2, 0},
    {"log10(1000)", 3, 0},
    {"sqr(3,5)", 9, 0},
    {"pow(2,10)", 1024, 0},
    {"2^-1", 0.5, 0},
    {"(-2)^3", -8, 0},
    {"0^0", 1, 0},
    {"0^0.5", 0, 0},
    {"4^0.5", 2, 0},
    {"sum()", 0, 0},
    {"sumsq(3,4)", 25, 0},
    {"sum(1,2,3,)", 6, 0},
    {"max(1,,2)", 0, 2},
    {"min(3,1,2)", 1, 0},
    {"average(1,2,6)", 3, 0},
    {"geomean(2,8)", 4, 0},
    {"lmtd(90,50,20,40,2)", 0, 0},
    {"lmtd(90,50)", 0, 0},
    {"lmtd(10,20,10,20)", 10, 0},  // equal differences: their mean
    {"lmtd(10,20,20,40)", -10, 0}, // second difference zero: a1 - a3, signed
    {"sin(pi/2)+cos(0)", 2, 0},
    {"atan(1)*4", 3.141592653589793, 0},
    {"+3", 3, 0},
    {"1--2", 3, 0},
    {"--2", 2, 0}, // leading minus, then the signed literal -2
    {"2.5e+1", 25, 0},
    {".5*4", 2, 0},
    {"5.*2", 10, 0},
    {"2(3)", 0, 2},
    {"()", 0, 2},
    {"unknown", 0, 0}, // collected as a variable with value 0
    {"sqrt", 0, 0},    // so is a bare function name
};

TEST_F(TEvalTest, ValueTable)
{
    for (const auto& c : kValues) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(run(c.text), c.value, 1e-12 * (1 + std::fabs(c.value)));
        EXPECT_EQ(eval.ErrorCode(), c.code);
    }
}

TEST_F(TEvalTest, LogMeanTemperatureDifference)
{
    EXPECT_NEAR(run("lmtd(90,50,20,40)"), 20 / std::log(50.0 / 30.0), 1e-12);
    EXPECT_NEAR(run("lmtd(90,50,20,40)"), 39.1523, 1e-4);
    EXPECT_NEAR(run("lmtd(90,50,20,40,1)"), 30.8339, 1e-4);
}

// Formulas are stored in project files: "1.5" means one and a half on every machine, and a
// comma never reads as a decimal separator, whatever the user's locale.
TEST_F(TEvalTest, CommaLocaleKeepsThePoint)
{
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    EXPECT_DOUBLE_EQ(run("1.5*length"), 9);
    EXPECT_DOUBLE_EQ(run("2.5e1/height"), 25.0 / 3);
    EXPECT_DOUBLE_EQ(run("max(1.25,0.5)"), 1.25);
    EXPECT_EQ(run("2,5"), 0); // a name (collected as a variable of value 0), never 2.5
}

TEST_F(TEvalTest, ArithmeticFailuresThrow)
{
    const char* failing[] = {
        "sqrt(-1)",  "log(0)",   "log(-1)", "log10(0)",  "(-8)^(1/3)",       "0^-1",
        "pow(2)",    "max()",    "min()",   "average()", "geomean()",        "sqr()",
        "exp(1000)", "1e308*10", "1e400",   "asin(2)",   "acos(-2)",         "geomean(-1,2)",
        "cot(0)",    "10^400",   "2^1e10",  "(-2)^1e10", "lmtd(50,90,20,50)"};
    for (const char* text : failing) {
        SCOPED_TRACE(text);
        eval.SetExpression(text);
        EXPECT_THROW(eval.Evaluate(0), EMathError);
        EXPECT_EQ(eval.ErrorCode(), 0);
    }
    eval.SetVariable("bad", std::nan(""));
    eval.SetExpression("bad*0");
    EXPECT_THROW(eval.Evaluate(0), EMathError);
}

TEST_F(TEvalTest, FailedParseStaysZeroUntilNextExpression)
{
    EXPECT_EQ(run("2*-a"), 0);
    eval.SetVariable("-a", 1); // even a matching name defined later is not seen
    EXPECT_EQ(eval.Evaluate(0), 0);
    EXPECT_EQ(run("2*-a"), 2);
}

TEST_F(TEvalTest, XIsThePassedValue)
{
    eval.SetVariable("x", 100);
    EXPECT_EQ(run("x*2", 5), 10);
    EXPECT_EQ(eval.Evaluate(0), 0);
    EXPECT_EQ(eval.Evaluate(-1.5), -3);
}

TEST_F(TEvalTest, ParsedTreeReadsCurrentVariables)
{
    eval.SetExpression("length*height");
    EXPECT_EQ(eval.Evaluate(0), 18);
    EXPECT_FALSE(eval.Dirty());
    eval.UpdateVariable("LENGTH", 10);
    EXPECT_EQ(eval.Evaluate(0), 30);
    eval.UpdateVariable("nothing", 1);
    EXPECT_FALSE(eval.HasVariable("nothing"));
    eval.SetVariable("Pi", 3); // constants are ordinary variables
    EXPECT_EQ(run("pi"), 3);
}

TEST_F(TEvalTest, RemovingAVariableInUseReparses)
{
    eval.SetExpression("length*2");
    EXPECT_EQ(eval.Evaluate(0), 12);
    eval.RemoveVariable("Length");
    EXPECT_FALSE(eval.HasVariable("length"));
    EXPECT_EQ(eval.Evaluate(0), 0); // the name is unknown now
    EXPECT_EQ(eval.ErrorCode(), 2);
    eval.RemoveVariable("x"); // kept: every evaluation sets it
    EXPECT_TRUE(eval.HasVariable("x"));
}

struct NamesCase
{
    const char* text;
    std::vector<std::string> names;
};

const NamesCase kNames[] = {
    {"sqrt(length)", {"sqrt", "length"}},
    {"max(a,b)", {"max", "a,b"}},
    {"1e-5*2", {}},
    {"2.5e*x", {"x"}},
    {"Width*Width+DEPTH", {"width", "depth"}},
    {"\"door width\"*2", {"door width"}},
    {"a\tb", {"a\tb"}},
    {"((a))", {"a"}},
};

TEST(TEvalNames, VarNamesTable)
{
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.text);
        TEval eval;
        eval.SetExpression(c.text);
        EXPECT_TRUE(eval.Dirty());
        EXPECT_EQ(eval.VarNames(), c.names);
        for (const auto& n : c.names)
            EXPECT_TRUE(eval.HasVariable(n)) << n;
    }
}

TEST(TEvalNames, NewNamesAreZeroKnownNamesKeepTheirValue)
{
    TEval eval;
    eval.SetVariable("length", 7);
    eval.SetExpression("sqrt(length)+width");
    EXPECT_EQ(eval.Evaluate(0), std::sqrt(7.0));
    EXPECT_TRUE(eval.HasVariable("SQRT"));
    EXPECT_EQ(eval.Parser().FindVariable("width")->Value, 0);
}

TEST(TEvalParserTest, LibraryAndConstantsInOrder)
{
    TEvalParser p;
    const char* names[] = {"sqr",  "sqrt", "sin",  "cos", "tan",   "cot",     "sec",
                           "asin", "acos", "atan", "log", "log10", "exp",     "pow",
                           "lmtd", "sum",  "max",  "min", "sumsq", "average", "geomean"};
    ASSERT_EQ(p.FuncCount(), 21u);
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_EQ(p.Func(i).Name, names[i]);
    ASSERT_EQ(p.VarCount(), 4u);
    EXPECT_EQ(p.Var(0).Name, "pi");
    EXPECT_EQ(p.Var(3).Name, "golden");
    EXPECT_DOUBLE_EQ(p.Var(2).Value, std::sqrt(2.0));
    p.DefineVariable("Door", 1);
    p.DefineVariable("DOOR", 2);
    EXPECT_EQ(p.VarCount(), 5u);
    EXPECT_EQ(p.FindVariable("door")->Value, 2);
    EXPECT_EQ(p.FindVariable("door")->Name, "Door");
}

TEST(TEvalPower, RepeatedSquaringIsExact)
{
    EXPECT_EQ(kv::EvalPower(3, 5), 243);
    EXPECT_EQ(kv::EvalPower(-3, 3), -27);
    EXPECT_EQ(kv::EvalPower(2, -2), 0.25);
    EXPECT_EQ(kv::EvalPower(-1, 2147483647), -1);
    EXPECT_EQ(kv::EvalPower(10, 22), 1e22);
    EXPECT_EQ(kv::EvalPower(0, 0), 1);
    EXPECT_EQ(kv::EvalPower(0, 2.5), 0);
    EXPECT_NEAR(kv::EvalPower(8, 1.0 / 3.0), 2, 1e-15);
    EXPECT_THROW(kv::EvalPower(0, -2), EMathError);
    EXPECT_THROW(kv::EvalPower(-8, 1.0 / 3.0), EMathError);
    EXPECT_THROW(kv::EvalPower(0.5, -5000), EMathError);
}

} // namespace
