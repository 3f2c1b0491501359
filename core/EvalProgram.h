#pragma once
// A formula tree flattened into postfix order, evaluated with a value stack:
// no recursion however deep the tree, and no virtual call for numbers,
// variables and the four basic operators.
#include <cstddef>
#include <cstdint>
#include <vector>

class TParam;
class TVarDef;

class TEvalProgram
{
public:
    TEvalProgram() = default;
    /// Compiles the tree under `root` (which must outlive the program).
    explicit TEvalProgram(const TParam* root);

    /// Evaluates the compiled tree with the current variable values. Throws EMathError.
    double Run() const;
    /// True when the last Run met a division by zero (which gives 0).
    bool DividedByZero() const { return m_dividedByZero; }
    bool Empty() const { return m_code.empty(); }

private:
    enum class Op : std::uint8_t
    {
        Num,
        Var,
        Plus,
        Minus,
        Times,
        DivGuard,
        Divide,
        Node
    };
    struct Instr
    {
        Op op;
        std::uint32_t arg; // argument count (Node) or jump target (DivGuard)
        union {
            double num;
            const TVarDef* var;
            const TParam* node;
        };
    };

    void emitOp(Op op, std::uint32_t arg, const TParam* node);

    std::vector<Instr> m_code;
    std::size_t m_depth = 0;
    std::size_t m_maxDepth = 0;
    mutable std::vector<double> m_stack;
    mutable bool m_dividedByZero = false;
};
