#include "core/EvalFunctions.h"

#include "base/KvError.h"

#include <cmath>

namespace {

void needArgs(std::size_t count, std::size_t need, const char* name)
{
    if (count >= need) return;
    throw EMathError(std::string("Function \"") + name + "\" needs " +
                     (need == 1 ? "an argument" : "two arguments"));
}

void needSome(std::size_t count, const char* name)
{
    if (count == 0) throw EMathError(std::string("Function \"") + name + "\" needs at least one argument");
}

double checkedLog(double v, const char* name)
{
    if (v == 0) throw EMathError(std::string("Logarithm of zero in \"") + name + "\"");
    if (v < 0) throw EMathError(std::string("Logarithm of a negative number in \"") + name + "\"");
    return std::log(v);
}

double reciprocal(double v, const char* name)
{
    if (v == 0) throw EMathError(std::string("Division by zero in \"") + name + "\"");
    return kv::CheckFinite(1 / v, name);
}

} // namespace

double TSqr::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "sqr");
    return kv::CheckFinite(a[0] * a[0], "sqr");
}

double TSqrt::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "sqrt");
    if (a[0] < 0) throw EMathError("Square root of a negative number");
    return std::sqrt(a[0]);
}

double TSin::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "sin");
    return std::sin(a[0]);
}

double TCos::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "cos");
    return std::cos(a[0]);
}

double TTan::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "tan");
    return kv::CheckFinite(std::tan(a[0]), "tan");
}

double TCot::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "cot");
    return reciprocal(std::tan(a[0]), "cot");
}

double TSec::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "sec");
    return reciprocal(std::cos(a[0]), "sec");
}

double TArcSin::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "asin");
    if (a[0] < -1 || a[0] > 1) throw EMathError("Arc sine of a value outside -1 to 1");
    return std::asin(a[0]);
}

double TArcCos::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "acos");
    if (a[0] < -1 || a[0] > 1) throw EMathError("Arc cosine of a value outside -1 to 1");
    return std::acos(a[0]);
}

double TArcTan::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "atan");
    return std::atan(a[0]);
}

double TLog::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "log");
    return checkedLog(a[0], "log");
}

double TLog10::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "log10");
    checkedLog(a[0], "log10");
    return std::log10(a[0]);
}

double TExp::Call(const double* a, std::size_t n) const
{
    needArgs(n, 1, "exp");
    return kv::CheckFinite(std::exp(a[0]), "exp");
}

double TPower::Call(const double* a, std::size_t n) const
{
    needArgs(n, 2, "pow");
    return kv::EvalPower(a[0], a[1]);
}

// Log-mean temperature difference of a heat exchanger, K. Four arguments: counter-flow
// (inlet and outlet of one stream, then of the other); a fifth argument of 1: parallel flow.
// Any other argument list gives 0.
double TLmtd::Call(const double* a, std::size_t n) const
{
    double dA = 0;
    double dB = 0;
    if (n == 4) {
        dA = std::fabs(a[0] - a[3]);
        dB = std::fabs(a[1] - a[2]);
    } else if (n == 5 && a[4] == 1) {
        dA = std::fabs(a[0] - a[2]);
        dB = std::fabs(a[1] - a[3]);
    } else {
        return 0;
    }
    if (std::fabs(dA - dB) <= 1e-13) return kv::CheckFinite((dA + dB) * 0.5, "lmtd");
    if (std::fabs(dB) <= 1e-13) return kv::CheckFinite(a[0] - a[2], "lmtd");
    return kv::CheckFinite((dA - dB) / checkedLog(dA / dB, "lmtd"), "lmtd");
}

double TSum::Call(const double* a, std::size_t n) const
{
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s += a[i];
    return kv::CheckFinite(s, "sum");
}

double TMax::Call(const double* a, std::size_t n) const
{
    needSome(n, "max");
    double m = a[0];
    for (std::size_t i = 1; i < n; ++i)
        if (a[i] > m) m = a[i];
    return m;
}

double TMin::Call(const double* a, std::size_t n) const
{
    needSome(n, "min");
    double m = a[0];
    for (std::size_t i = 1; i < n; ++i)
        if (a[i] < m) m = a[i];
    return m;
}

double TSumSq::Call(const double* a, std::size_t n) const
{
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s += a[i] * a[i];
    return kv::CheckFinite(s, "sumsq");
}

double TAverage::Call(const double* a, std::size_t n) const
{
    needSome(n, "average");
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s += a[i];
    return kv::CheckFinite(s / static_cast<double>(n), "average");
}

double TGeoMean::Call(const double* a, std::size_t n) const
{
    needSome(n, "geomean");
    double p = 1;
    for (std::size_t i = 0; i < n; ++i)
        p *= a[i];
    kv::CheckFinite(p, "geomean");
    return kv::CheckFinite(std::exp(checkedLog(p, "geomean") / static_cast<double>(n)), "geomean");
}

namespace kv {

std::vector<std::unique_ptr<TFuncDef>> MakeLibraryFunctions()
{
    std::vector<std::unique_ptr<TFuncDef>> f;
    f.push_back(std::make_unique<TSqr>());
    f.push_back(std::make_unique<TSqrt>());
    f.push_back(std::make_unique<TSin>());
    f.push_back(std::make_unique<TCos>());
    f.push_back(std::make_unique<TTan>());
    f.push_back(std::make_unique<TCot>());
    f.push_back(std::make_unique<TSec>());
    f.push_back(std::make_unique<TArcSin>());
    f.push_back(std::make_unique<TArcCos>());
    f.push_back(std::make_unique<TArcTan>());
    f.push_back(std::make_unique<TLog>());
    f.push_back(std::make_unique<TLog10>());
    f.push_back(std::make_unique<TExp>());
    f.push_back(std::make_unique<TPower>());
    f.push_back(std::make_unique<TLmtd>());
    f.push_back(std::make_unique<TSum>());
    f.push_back(std::make_unique<TMax>());
    f.push_back(std::make_unique<TMin>());
    f.push_back(std::make_unique<TSumSq>());
    f.push_back(std::make_unique<TAverage>());
    f.push_back(std::make_unique<TGeoMean>());
    return f;
}

} // namespace kv
