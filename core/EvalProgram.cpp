#include "core/EvalProgram.h"

#include "base/KvError.h"
#include "core/EvalNodes.h"
#include "core/TEval.h"

#include <cmath>
#include <utility>

void TEvalProgram::emitOp(Op op, std::uint32_t arg, const TParam* node)
{
    Instr in{};
    in.op = op;
    in.arg = arg;
    in.node = node;
    switch (op) {
    case Op::Num:
        in.num = static_cast<const TNum*>(node)->Num;
        ++m_depth;
        break;
    case Op::Var:
        in.var = static_cast<const TVar*>(node)->Def;
        ++m_depth;
        break;
    case Op::DivGuard:
        break;
    case Op::Node:
        m_depth = m_depth - arg + 1;
        break;
    default: // binary operators
        --m_depth;
        break;
    }
    if (m_depth > m_maxDepth) m_maxDepth = m_depth;
    m_code.push_back(in);
}

TEvalProgram::TEvalProgram(const TParam* root)
{
    // Post-order walk with an explicit stack; stage counts the visits of a node.
    std::vector<std::pair<const TParam*, int>> work;
    std::vector<std::size_t> guards;
    if (root) work.emplace_back(root, 0);
    while (!work.empty()) {
        auto [node, stage] = work.back();
        work.pop_back();
        if (auto* d = dynamic_cast<const TDivide*>(node)) {
            // Divisor first; a zero divisor skips the dividend entirely.
            if (stage == 0) {
                work.emplace_back(node, 1);
                work.emplace_back(d->Right.get(), 0);
            } else if (stage == 1) {
                guards.push_back(m_code.size());
                emitOp(Op::DivGuard, 0, node);
                work.emplace_back(node, 2);
                work.emplace_back(d->Left.get(), 0);
            } else {
                emitOp(Op::Divide, 0, node);
                m_code[guards.back()].arg = static_cast<std::uint32_t>(m_code.size());
                guards.pop_back();
            }
            continue;
        }
        if (dynamic_cast<const TNum*>(node)) {
            emitOp(Op::Num, 0, node);
            continue;
        }
        if (dynamic_cast<const TVar*>(node)) {
            emitOp(Op::Var, 0, node);
            continue;
        }
        if (stage == 0) {
            work.emplace_back(node, 1);
            for (std::size_t i = node->ChildCount(); i-- > 0;)
                work.emplace_back(node->Child(i), 0);
            continue;
        }
        if (dynamic_cast<const TPlus*>(node))
            emitOp(Op::Plus, 0, node);
        else if (dynamic_cast<const TMinus*>(node))
            emitOp(Op::Minus, 0, node);
        else if (dynamic_cast<const TTimes*>(node))
            emitOp(Op::Times, 0, node);
        else
            emitOp(Op::Node, static_cast<std::uint32_t>(node->ChildCount()), node);
    }
    m_stack.resize(m_maxDepth + 1);
}

double TEvalProgram::Run() const
{
    m_dividedByZero = false;
    if (m_code.empty()) return 0;
    double* base = m_stack.data();
    double* sp = base;
    const std::size_t n = m_code.size();
    for (std::size_t pc = 0; pc < n; ++pc) {
        const Instr& in = m_code[pc];
        switch (in.op) {
        case Op::Num:
            if (!std::isfinite(in.num)) throw EMathError("Number too large in formula");
            *sp++ = in.num;
            break;
        case Op::Var:
            if (!std::isfinite(in.var->Value))
                throw EMathError("Variable \"" + in.var->Name + "\" has no finite value");
            *sp++ = in.var->Value;
            break;
        case Op::Plus:
            --sp;
            sp[-1] = kv::CheckFinite(sp[-1] + sp[0], "addition");
            break;
        case Op::Minus:
            --sp;
            sp[-1] = kv::CheckFinite(sp[-1] - sp[0], "subtraction");
            break;
        case Op::Times:
            --sp;
            sp[-1] = kv::CheckFinite(sp[-1] * sp[0], "multiplication");
            break;
        case Op::DivGuard:
            if (sp[-1] == 0) {
                m_dividedByZero = true;
                sp[-1] = 0; // also turns -0 into 0
                pc = in.arg - 1;
            }
            break;
        case Op::Divide: // stack: divisor, dividend
            --sp;
            sp[-1] = kv::CheckFinite(sp[0] / sp[-1], "division");
            break;
        case Op::Node: {
            sp -= in.arg;
            double r = in.node->Apply(sp, in.arg);
            *sp++ = r;
            break;
        }
        }
    }
    return sp[-1];
}
