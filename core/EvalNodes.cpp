#include "core/EvalNodes.h"

#include "base/KvError.h"
#include "core/EvalProgram.h"
#include "core/TEval.h"

#include <cmath>
#include <limits>

double TParam::Value() const
{
    // Compiled to a flat postfix program so that a deep tree cannot exhaust the call stack.
    TEvalProgram program(this);
    return program.Run();
}

namespace kv {

void DismantleTree(std::vector<std::unique_ptr<TParam>>& pending)
{
    // Each node's children are moved out before the node dies, so every destructor
    // below sees an empty subtree and the depth of the call stack stays constant.
    while (!pending.empty()) {
        std::unique_ptr<TParam> node = std::move(pending.back());
        pending.pop_back();
        if (node) node->ReleaseChildren(pending);
    }
}

} // namespace kv

TOperator::TOperator(std::unique_ptr<TParam> left, std::unique_ptr<TParam> right)
    : Left(std::move(left)), Right(std::move(right))
{
}

TOperator::~TOperator()
{
    if (!Left && !Right) return;
    std::vector<std::unique_ptr<TParam>> pending;
    ReleaseChildren(pending);
    kv::DismantleTree(pending);
}

void TOperator::ReleaseChildren(std::vector<std::unique_ptr<TParam>>& out)
{
    if (Left) out.push_back(std::move(Left));
    if (Right) out.push_back(std::move(Right));
}

namespace kv {

double CheckFinite(double v, const char* what)
{
    if (std::isnan(v)) throw EMathError(std::string("Invalid floating point operation in ") + what);
    if (std::isinf(v)) throw EMathError(std::string("Floating point overflow in ") + what);
    return v;
}

} // namespace kv

double TPlus::Apply(const double* a, std::size_t) const
{
    return kv::CheckFinite(a[0] + a[1], "addition");
}

double TMinus::Apply(const double* a, std::size_t) const
{
    return kv::CheckFinite(a[0] - a[1], "subtraction");
}

double TTimes::Apply(const double* a, std::size_t) const
{
    return kv::CheckFinite(a[0] * a[1], "multiplication");
}

double TDivide::Apply(const double* a, std::size_t) const
{
    if (a[1] == 0) return 0;
    return kv::CheckFinite(a[0] / a[1], "division");
}

double TExponent::Apply(const double* a, std::size_t) const
{
    return kv::EvalPower(a[0], a[1]);
}

TFunc::TFunc(const TFuncDef* def, std::vector<std::unique_ptr<TParam>> args) : Args(std::move(args)), Def(def)
{
}

TFunc::~TFunc()
{
    if (Args.empty()) return;
    std::vector<std::unique_ptr<TParam>> pending;
    ReleaseChildren(pending);
    kv::DismantleTree(pending);
}

void TFunc::ReleaseChildren(std::vector<std::unique_ptr<TParam>>& out)
{
    for (auto& arg : Args)
        if (arg) out.push_back(std::move(arg));
    Args.clear();
}

double TFunc::Apply(const double* a, std::size_t n) const
{
    return Def->Call(a, n);
}

double TVar::Apply(const double*, std::size_t) const
{
    if (!std::isfinite(Def->Value)) throw EMathError("Variable \"" + Def->Name + "\" has no finite value");
    return Def->Value;
}

double TNum::Apply(const double*, std::size_t) const
{
    if (!std::isfinite(Num)) throw EMathError("Number too large in formula");
    return Num;
}

namespace kv {

double EvalPower(double base, double exponent)
{
    constexpr double kMaxInt = 2147483647.0;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= kMaxInt) {
        // Repeated squaring keeps integral powers exact where the product is representable
        // and allows negative bases ((-2)^3 = -8).
        auto n = static_cast<long long>(std::fabs(exponent));
        if (base == 0 && exponent < 0) throw EMathError("Zero raised to a negative power");
        double result = 1;
        double square = base;
        while (n > 0) {
            if (n & 1) result *= square;
            n >>= 1;
            if (n > 0) square *= square;
        }
        if (exponent < 0) {
            if (result == 0) // underflowed: the true reciprocal is too large
                throw EMathError("Floating point overflow in power");
            result = 1 / result;
        }
        return CheckFinite(result, "power");
    }
    if (!std::isfinite(exponent)) throw EMathError("Invalid floating point operation in power");
    if (base == 0) return 0;
    if (base < 0) throw EMathError("Negative number raised to a non-integral power");
    return CheckFinite(std::exp(exponent * std::log(base)), "power");
}

} // namespace kv
