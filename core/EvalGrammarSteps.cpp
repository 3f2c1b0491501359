// The resumable steps of the formula search (see EvalGrammar.h). Each step
// either asks one sub-question and returns, to be called again with the
// answer in `sub` (1 yes, 0 no), or finishes with its own answer.
#include "core/EvalGrammar.h"

#include "core/EvalNodes.h"
#include "core/TEval.h"

#include <string_view>

namespace {

std::uint64_t memoKey(int level, std::int32_t a, std::int32_t e)
{
    return (static_cast<std::uint64_t>(level) << 62) | (static_cast<std::uint64_t>(a) << 31) |
           static_cast<std::uint64_t>(e);
}

} // namespace

TEvalGrammar::Step TEvalGrammar::need(Level level, std::int32_t a, std::int32_t e)
{
    Step s;
    s.need = true;
    s.level = level;
    s.a = a;
    s.e = e;
    return s;
}

TEvalGrammar::Step TEvalGrammar::ok(Choice choice, std::int32_t pos, const TVarDef* var)
{
    Step s;
    s.done.ok = true;
    s.done.choice = choice;
    s.done.pos = pos;
    s.done.var = var;
    return s;
}

TEvalGrammar::Step TEvalGrammar::fail()
{
    return Step{};
}

void TEvalGrammar::nextSumCandidate(Frame& f) const
{
    // Once a "+"/"-" that no term can contain lies right of the next split, every further
    // split leaves it inside the right-hand term: the scan may stop there.
    if (m_hard[f.k] && f.rightmostHard < 0) f.rightmostHard = f.k;
    f.stage = 2;
}

TEvalGrammar::Step TEvalGrammar::stepSum(Frame& f, int sub)
{
    for (;; ++m_steps) {
        switch (f.stage) {
        case 0:
            if (!quick(lvSum, f.a, f.e)) return fail();
            if (m_s[f.a] == '-' && quick(lvTerm, f.a + 1, f.e)) {
                f.stage = 1;
                return need(lvTerm, f.a + 1, f.e); // leading unary minus
            }
            sub = 0;
            [[fallthrough]];
        case 1:
            if (sub == 1) return ok(chLeadMinus);
            opRange(m_add, m_depth[f.a], f.a, f.e, f.lo, f.idx);
            f.stage = 2;
            break;
        case 2: {
            if (f.idx <= f.lo) {
                f.stage = 5;
                if (quick(lvTerm, f.a, f.e)) return need(lvTerm, f.a, f.e);
                return fail();
            }
            std::int32_t k = posOf(m_add[--f.idx]);
            if (f.rightmostHard > k + 1) {
                f.idx = f.lo;
                break;
            }
            f.k = k;
            if (k > f.a && k < f.e - 1 && quick(lvTerm, k + 1, f.e) && quick(lvSum, f.a, k)) {
                f.stage = 3;
                return need(lvTerm, k + 1, f.e);
            }
            nextSumCandidate(f);
            break;
        }
        case 3:
            if (sub != 1) {
                nextSumCandidate(f);
                break;
            }
            f.stage = 4;
            return need(lvSum, f.a, f.k);
        case 4:
            if (sub == 1) return ok(chSplit, f.k);
            nextSumCandidate(f);
            break;
        default:
            return sub == 1 ? ok(chDown) : fail();
        }
    }
}

TEvalGrammar::Step TEvalGrammar::stepTerm(Frame& f, int sub)
{
    for (;; ++m_steps) {
        switch (f.stage) {
        case 0:
            if (!quick(lvTerm, f.a, f.e)) return fail();
            opRange(m_mul, m_depth[f.a], f.a, f.e, f.lo, f.idx);
            f.stage = 2;
            break;
        case 2: {
            if (f.idx <= f.lo) {
                f.stage = 5;
                if (quick(lvFactor, f.a, f.e)) return need(lvFactor, f.a, f.e);
                return fail();
            }
            std::int32_t m = posOf(m_mul[--f.idx]);
            // A "*" or "/" outside every variable name cannot lie inside a factor: once one
            // is right of the split, no further split can succeed. Without "*" or "/" in any
            // name, that already holds after the rightmost split.
            if (f.rightmostHard > m + 1) {
                f.idx = f.lo;
                break;
            }
            f.k = m;
            if (!m_productNames) f.idx = f.lo;
            if (m_covered[m] == 0 && f.rightmostHard < 0) f.rightmostHard = m;
            if (m > f.a && m < f.e - 1 && quick(lvFactor, m + 1, f.e) && quick(lvTerm, f.a, m)) {
                f.stage = 3;
                return need(lvFactor, m + 1, f.e);
            }
            break;
        }
        case 3:
            if (sub != 1) {
                f.stage = 2;
                break;
            }
            f.stage = 4;
            return need(lvTerm, f.a, f.k);
        case 4:
            if (sub == 1) return ok(chSplit, f.k);
            f.stage = 2;
            break;
        default:
            return sub == 1 ? ok(chDown) : fail();
        }
    }
}

TEvalGrammar::Step TEvalGrammar::stepFactor(Frame& f, int sub)
{
    for (;; ++m_steps) {
        switch (f.stage) {
        case 0:
            if (!quick(lvFactor, f.a, f.e)) return fail();
            if (isNumber(f.a, f.e)) return ok(chNumber);
            if (m_s[f.a] == '(' && m_s[f.e - 1] == ')' && quick(lvSum, f.a + 1, f.e - 1)) {
                f.stage = 1;
                return need(lvSum, f.a + 1, f.e - 1);
            }
            sub = 0;
            [[fallthrough]];
        case 1:
            if (sub == 1) return ok(chParen);
            if (static_cast<std::size_t>(f.e - f.a) <= m_parser.Stats().maxLength) {
                std::string_view text(m_s.data() + f.a, static_cast<std::size_t>(f.e - f.a));
                if (const TVarDef* def = m_parser.FindLowered(text)) return ok(chVar, 0, def);
            }
            f.func = 0;
            f.stage = 10;
            break;
        default:
            if (f.stage < 20) return factorFunctions(f, sub);
            return factorExponent(f, sub);
        }
    }
}

TEvalGrammar::Step TEvalGrammar::factorFunctions(Frame& f, int sub)
{
    for (;; ++m_steps) {
        switch (f.stage) {
        case 10: // try the next function
            if (static_cast<std::size_t>(f.func) >= m_parser.FuncCount()) {
                f.stage = 20;
                return factorExponent(f, sub);
            }
            if (!functionMatches(static_cast<std::size_t>(f.func), f.a, f.e)) {
                ++f.func;
                break;
            }
            f.piece = f.a +
                      static_cast<std::int32_t>(m_parser.Func(static_cast<std::size_t>(f.func)).Name.size()) +
                      1;
            if (f.piece == f.e - 1) f.piece = -1; // "name()": no arguments
            f.firstPiece = true;
            f.stage = 11;
            break;
        case 11: { // parse the next argument
            std::int32_t pa = 0, pe = 0;
            if (!nextPiece(f.piece, f.firstPiece, f.e - 1, pa, pe)) return ok(chFunc, f.func);
            f.firstPiece = false;
            if (!quick(lvSum, pa, pe)) {
                ++f.func;
                f.stage = 10;
                break;
            }
            f.stage = 12;
            return need(lvSum, pa, pe);
        }
        default: // 12: an argument's answer
            if (sub == 1) {
                f.stage = 11;
                break;
            }
            ++f.func;
            f.stage = 10;
            break;
        }
    }
}

TEvalGrammar::Step TEvalGrammar::factorExponent(Frame& f, int sub)
{
    for (;; ++m_steps) {
        switch (f.stage) {
        case 20:
            opRange(m_caret, m_depth[f.a], f.a, f.e, f.idx, f.lo); // idx runs up to lo
            f.stage = 21;
            break;
        case 21: {
            if (f.idx >= f.lo) return fail();
            std::int32_t q = posOf(m_caret[f.idx++]);
            f.k = q;
            // Without "^" in variable names a factor is a chain of atoms joined by "^":
            // the leftmost split succeeds if any does.
            if (!m_powerNames) f.lo = f.idx;
            if (q > f.a && q < f.e - 1 && quick(lvFactor, f.a, q) && quick(lvFactor, q + 1, f.e)) {
                f.stage = 22;
                return need(lvFactor, f.a, q);
            }
            break;
        }
        case 22:
            if (sub != 1) {
                f.stage = 21;
                break;
            }
            f.stage = 23;
            return need(lvFactor, f.k + 1, f.e);
        default: // 23
            if (sub == 1) return ok(chExp, f.k);
            f.stage = 21;
            break;
        }
    }
}

bool TEvalGrammar::solve(Level level, std::int32_t a, std::int32_t e)
{
    std::vector<Frame> stack;
    stack.push_back(Frame{level, a, e});
    int sub = -1;
    while (!stack.empty()) {
        if (++m_steps > kStepBudget) {
            return false;
        }
        Frame& f = stack.back();
        Step st = f.level == lvSum    ? stepSum(f, sub)
                  : f.level == lvTerm ? stepTerm(f, sub)
                                      : stepFactor(f, sub);
        if (st.need) {
            auto it = m_memo.find(memoKey(st.level, st.a, st.e));
            if (it != m_memo.end()) {
                sub = it->second.ok ? 1 : 0;
                continue;
            }
            stack.push_back(Frame{st.level, st.a, st.e});
            sub = -1;
            continue;
        }
        m_memo[memoKey(f.level, f.a, f.e)] = st.done;
        sub = st.done.ok ? 1 : 0;
        stack.pop_back();
    }
    return sub == 1;
}
