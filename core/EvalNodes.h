#pragma once
// Nodes of a parsed formula ("length*height") and the library functions a
// formula may call. A tree is owned by its root; a node owns its children.
//
// Trees can be thousands of levels deep (a 10,000-character formula of
// chained terms), so neither evaluation nor destruction recurses: Value()
// walks the tree with an explicit stack and the destructors of the inner
// nodes dismantle their subtrees iteratively.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TVarDef;
class TFuncDef;
class TParam;

namespace kv {

/// Frees the trees in `pending` and all their descendants without recursion.
void DismantleTree(std::vector<std::unique_ptr<TParam>>& pending);

} // namespace kv

/// Base of every node of a formula tree.
class TParam
{
public:
    virtual ~TParam() = default;
    TParam() = default;
    TParam(const TParam&) = delete;
    TParam& operator=(const TParam&) = delete;

    /// The value of the subtree (variables read now). Throws EMathError on an arithmetic failure.
    double Value() const;

    /// Number of child nodes (operands or arguments), in evaluation order.
    virtual std::size_t ChildCount() const { return 0; }
    /// Child `i` (0 <= i < ChildCount()).
    virtual const TParam* Child(std::size_t /*i*/) const { return nullptr; }
    /// The node's result from the values of its children, in order.
    virtual double Apply(const double* args, std::size_t count) const = 0;

protected:
    friend void kv::DismantleTree(std::vector<std::unique_ptr<TParam>>& pending);
    /// Moves the owned children out (used to free deep trees without recursion).
    virtual void ReleaseChildren(std::vector<std::unique_ptr<TParam>>& /*out*/) {}
};

/// A binary operator with owned operands.
class TOperator : public TParam
{
public:
    TOperator(std::unique_ptr<TParam> left, std::unique_ptr<TParam> right);
    ~TOperator() override;
    std::size_t ChildCount() const override { return 2; }
    const TParam* Child(std::size_t i) const override { return i == 0 ? Left.get() : Right.get(); }

    std::unique_ptr<TParam> Left;
    std::unique_ptr<TParam> Right;

protected:
    void ReleaseChildren(std::vector<std::unique_ptr<TParam>>& out) override;
};

class TPlus : public TOperator
{
public:
    using TOperator::TOperator;
    double Apply(const double* a, std::size_t n) const override;
};

class TMinus : public TOperator
{
public:
    using TOperator::TOperator;
    double Apply(const double* a, std::size_t n) const override;
};

class TTimes : public TOperator
{
public:
    using TOperator::TOperator;
    double Apply(const double* a, std::size_t n) const override;
};

/// Left / Right; a divisor of exactly 0 gives 0, and then the dividend is not evaluated at all.
class TDivide : public TOperator
{
public:
    using TOperator::TOperator;
    double Apply(const double* a, std::size_t n) const override;
};

/// Left ^ Right with the power rule of EvalPower().
class TExponent : public TOperator
{
public:
    using TOperator::TOperator;
    double Apply(const double* a, std::size_t n) const override;
};

/// A call of a library function; the arguments are evaluated in order.
class TFunc : public TParam
{
public:
    TFunc(const TFuncDef* def, std::vector<std::unique_ptr<TParam>> args);
    ~TFunc() override;
    std::size_t ChildCount() const override { return Args.size(); }
    const TParam* Child(std::size_t i) const override { return Args[i].get(); }
    double Apply(const double* a, std::size_t n) const override;

    std::vector<std::unique_ptr<TParam>> Args;
    const TFuncDef* Def; ///< not owned

protected:
    void ReleaseChildren(std::vector<std::unique_ptr<TParam>>& out) override;
};

/// A named variable, read when the formula is evaluated.
class TVar : public TParam
{
public:
    explicit TVar(const TVarDef* def) : Def(def) {}
    double Apply(const double* a, std::size_t n) const override;

    const TVarDef* Def; ///< not owned
};

/// A number literal.
class TNum : public TParam
{
public:
    explicit TNum(double value) : Num(value) {}
    double Apply(const double* a, std::size_t n) const override;

    double Num;
};

namespace kv {

/// `base` raised to `exponent`: integral exponents up to 2147483647 in magnitude by repeated
/// squaring (0^0 = 1), others as e^(exponent * ln base) with a zero base giving 0.
/// Throws EMathError for 0 to a negative power, a negative base with a non-integral exponent
/// and a result too large to hold.
double EvalPower(double base, double exponent);

/// Throws EMathError naming `what` when `v` is NaN or infinite; returns `v` otherwise.
double CheckFinite(double v, const char* what);

} // namespace kv

/// A library function: a name and what it computes from its argument values.
class TFuncDef
{
public:
    explicit TFuncDef(std::string name) : Name(std::move(name)) {}
    virtual ~TFuncDef() = default;
    /// The result for the argument values `args[0..count)`; throws EMathError on failure.
    virtual double Call(const double* args, std::size_t count) const = 0;

    std::string Name;
};

namespace kv {

/// The 21 library functions in their fixed registration order.
std::vector<std::unique_ptr<TFuncDef>> MakeLibraryFunctions();

} // namespace kv
