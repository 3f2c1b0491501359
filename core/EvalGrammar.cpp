#include "core/EvalGrammar.h"

#include "core/EvalNodes.h"
#include "core/TEval.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAdditive(char c)
{
    return c == '+' || c == '-';
}

std::uint64_t memoKey(int level, std::int32_t a, std::int32_t e)
{
    return (static_cast<std::uint64_t>(level) << 62) | (static_cast<std::uint64_t>(a) << 31) |
           static_cast<std::uint64_t>(e);
}

} // namespace

TEvalGrammar::TEvalGrammar(const TEvalParser& parser, const std::string& text)
    : m_parser(parser), m_s(text), m_n(static_cast<std::int32_t>(text.size())),
      m_operatorNames(parser.Stats().operatorNames > 0), m_productNames(parser.Stats().productNames > 0),
      m_powerNames(parser.Stats().powerNames > 0)
{
}

void TEvalGrammar::markCoveredPositions()
{
    m_covered.assign(m_n + 1, 0);
    if (!m_operatorNames) return;
    for (std::size_t i = 0; i < m_parser.VarCount(); ++i) {
        std::string name = kv::EvalLower(m_parser.Var(i).Name);
        if (name.size() < 2 || name.find_first_of("+-*/^") == std::string::npos) continue;
        for (auto at = m_s.find(name); at != std::string::npos; at = m_s.find(name, at + 1))
            for (std::size_t p = at + 1; p < at + name.size(); ++p)
                m_covered[p] = 1;
    }
}

void TEvalGrammar::precompute()
{
    const std::int32_t n = m_n;
    m_depth.assign(n + 1, 0);
    for (std::int32_t i = 0; i < n; ++i)
        m_depth[i + 1] = m_depth[i] + (m_s[i] == '(') - (m_s[i] == ')');
    m_minDepth = *std::min_element(m_depth.begin(), m_depth.end());
    m_nextLower.assign(n + 1, n + 1);
    std::vector<std::int32_t> stack;
    for (std::int32_t i = n; i >= 0; --i) {
        while (!stack.empty() && m_depth[stack.back()] >= m_depth[i])
            stack.pop_back();
        m_nextLower[i] = stack.empty() ? n + 1 : stack.back();
        stack.push_back(i);
    }
    m_digitEnd.assign(n + 1, n);
    m_nextComma.assign(n + 1, n);
    for (std::int32_t i = n - 1; i >= 0; --i) {
        m_digitEnd[i] = isDigit(m_s[i]) ? m_digitEnd[i + 1] : i;
        m_nextComma[i] = m_s[i] == ',' ? i : m_nextComma[i + 1];
    }
    markCoveredPositions();
    m_hard.assign(n + 1, 0);
    for (std::int32_t p = 0; p < n; ++p) {
        char c = m_s[p];
        std::uint64_t k = key(m_depth[p], p);
        if (isAdditive(c)) {
            m_add.push_back(k);
            // An additive sign inside a factor is only possible as the exponent sign of a
            // number, the sign of a number right after an operator, or inside a variable name.
            char before = p > 0 ? m_s[p - 1] : '\0';
            bool soft = before == '*' || before == '/' || before == '^' || before == 'e' || m_covered[p];
            if (!soft) {
                m_hardAdd.push_back(k);
                m_hard[p] = 1;
            }
        } else if (c == '*' || c == '/') {
            m_mul.push_back(k);
            if (!m_covered[p]) m_hardMul.push_back(k);
        } else if (c == '^') {
            m_caret.push_back(k);
        }
    }
    for (Keys* keys : {&m_add, &m_hardAdd, &m_mul, &m_hardMul, &m_caret})
        std::sort(keys->begin(), keys->end());
    const char* always = "0123456789.+-(";
    for (const char* c = always; *c; ++c)
        m_startOk[static_cast<unsigned char>(*c)] = true;
    for (const char* c = "0123456789.)"; *c; ++c)
        m_endOk[static_cast<unsigned char>(*c)] = true;
    for (std::size_t i = 0; i < m_parser.FuncCount(); ++i)
        if (!m_parser.Func(i).Name.empty())
            m_startOk[static_cast<unsigned char>(m_parser.Func(i).Name.front())] = true;
    const auto& stats = m_parser.Stats();
    for (int c = 0; c < 256; ++c) {
        m_startOk[c] = m_startOk[c] || stats.firstChar[c] > 0;
        m_endOk[c] = m_endOk[c] || stats.lastChar[c] > 0;
    }
}

std::uint64_t TEvalGrammar::key(std::int32_t depth, std::int32_t pos) const
{
    return (static_cast<std::uint64_t>(depth - m_minDepth) << 32) | static_cast<std::uint32_t>(pos);
}

void TEvalGrammar::opRange(const Keys& keys, std::int32_t depth, std::int32_t from, std::int32_t to,
                           std::int32_t& lo, std::int32_t& hi) const
{
    // Within a balanced range, the operators at the range's own depth are its top level.
    lo = static_cast<std::int32_t>(std::lower_bound(keys.begin(), keys.end(), key(depth, from)) -
                                   keys.begin());
    hi = static_cast<std::int32_t>(std::lower_bound(keys.begin(), keys.end(), key(depth, to)) - keys.begin());
}

bool TEvalGrammar::anyInterior(const Keys& keys, std::int32_t a, std::int32_t e) const
{
    std::int32_t lo = 0, hi = 0;
    opRange(keys, m_depth[a], a + 1, e, lo, hi);
    return lo < hi;
}

bool TEvalGrammar::balanced(std::int32_t a, std::int32_t e) const
{
    return m_depth[e] == m_depth[a] && m_nextLower[a] > e;
}

bool TEvalGrammar::quick(Level level, std::int32_t a, std::int32_t e) const
{
    if (a >= e || !balanced(a, e)) return false;
    if (!m_startOk[static_cast<unsigned char>(m_s[a])] || !m_endOk[static_cast<unsigned char>(m_s[e - 1])])
        return false;
    if (level == lvSum) return true;
    // A term or factor holds no top-level "+"/"-" past its first character that no number
    // or variable name can absorb; a factor holds no such "*" or "/" at all.
    if (anyInterior(m_hardAdd, a, e)) return false;
    return level != lvFactor || !anyInterior(m_hardMul, a, e);
}

bool TEvalGrammar::isNumber(std::int32_t a, std::int32_t e) const
{
    std::int32_t p = a;
    if (isAdditive(m_s[p])) ++p;
    std::int32_t q = std::min(m_digitEnd[p], e);
    std::int32_t mantissa = q - p;
    p = q;
    if (p < e && m_s[p] == '.') {
        ++p;
        q = std::min(m_digitEnd[p], e);
        mantissa += q - p;
        p = q;
    }
    if (mantissa == 0) return false;
    if (p == e) return true;
    if (m_s[p] != 'e') return false;
    ++p;
    if (p < e && isAdditive(m_s[p])) ++p;
    q = std::min(m_digitEnd[p], e);
    return q > p && q == e;
}

double TEvalGrammar::numberValue(std::int32_t a, std::int32_t e) const
{
    const char* first = m_s.data() + a;
    const char* last = m_s.data() + e;
    if (*first == '+') ++first;
    double v = 0;
    auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc()) return v;
    // Out of range: decide between underflow (0) and overflow (kept as infinity, which
    // evaluation reports as an error) with the wider type.
    long double wide = 0;
    auto w = std::from_chars(first, last, wide);
    bool tiny = w.ec == std::errc()
                    ? (wide < 1 && wide > -1)
                    : std::string_view(first, last - first).find("e-") != std::string_view::npos;
    if (tiny) return 0;
    double inf = std::numeric_limits<double>::infinity();
    return *first == '-' ? -inf : inf;
}

bool TEvalGrammar::functionMatches(std::size_t fi, std::int32_t a, std::int32_t e) const
{
    const std::string& name = m_parser.Func(fi).Name;
    auto len = static_cast<std::int32_t>(name.size());
    return e - a >= len + 2 && m_s.compare(a, len, name) == 0 && m_s[a + len] == '(' && m_s[e - 1] == ')';
}

bool TEvalGrammar::nextPiece(std::int32_t& pos, bool first, std::int32_t end, std::int32_t& pa,
                             std::int32_t& pe) const
{
    // Arguments are cut at every comma; pieces after the first are trimmed, and an empty
    // remainder after the last comma is dropped.
    if (pos < 0) return false;
    std::int32_t rawEnd = std::min(m_nextComma[pos], end);
    pa = pos;
    pe = rawEnd;
    pos = rawEnd < end ? rawEnd + 1 : -1;
    if (!first) {
        while (pa < pe && static_cast<unsigned char>(m_s[pa]) <= ' ')
            ++pa;
        while (pe > pa && static_cast<unsigned char>(m_s[pe - 1]) <= ' ')
            --pe;
        if (pos < 0 && pa == pe) return false;
    }
    return true;
}

std::unique_ptr<TParam> TEvalGrammar::Run(std::uint8_t& code)
{
    if (m_n == 0) {
        code = ecEmpty;
        return nullptr;
    }
    if (m_s.size() >= (std::size_t{1} << 30)) {
        code = ecNotRecognised;
        return nullptr;
    }
    precompute();
    if (!balanced(0, m_n)) {
        code = ecUnbalanced;
        return nullptr;
    }
    if (!solve(lvSum, 0, m_n)) {
        code = ecNotRecognised;
        return nullptr;
    }
    code = ecParsed;
    return build(lvSum, 0, m_n);
}

std::unique_ptr<TParam> TEvalGrammar::build(Level level, std::int32_t a, std::int32_t e)
{
    // Follows the recorded choices with an explicit work list: trees may be very deep.
    struct Task
    {
        Level level;
        std::int32_t a, e;
        std::unique_ptr<TParam>* slot;
    };
    std::unique_ptr<TParam> root;
    std::vector<Task> work{{level, a, e, &root}};
    while (!work.empty()) {
        Task t = work.back();
        work.pop_back();
        const Memo& m = m_memo.at(memoKey(t.level, t.a, t.e));
        if (m.choice == chDown) {
            work.push_back({t.level == lvSum ? lvTerm : lvFactor, t.a, t.e, t.slot});
            continue;
        }
        std::unique_ptr<TOperator> op;
        Level left = lvSum, right = lvTerm;
        std::int32_t k = m.pos;
        switch (m.choice) {
        case chLeadMinus:
            op = std::make_unique<TMinus>(std::make_unique<TNum>(0), nullptr);
            work.push_back({lvTerm, t.a + 1, t.e, &op->Right});
            *t.slot = std::move(op);
            continue;
        case chSplit:
            if (t.level == lvSum) {
                if (m_s[k] == '+')
                    op = std::make_unique<TPlus>(nullptr, nullptr);
                else
                    op = std::make_unique<TMinus>(nullptr, nullptr);
            } else {
                left = lvTerm;
                right = lvFactor;
                if (m_s[k] == '*')
                    op = std::make_unique<TTimes>(nullptr, nullptr);
                else
                    op = std::make_unique<TDivide>(nullptr, nullptr);
            }
            break;
        case chExp:
            left = lvFactor;
            right = lvFactor;
            op = std::make_unique<TExponent>(nullptr, nullptr);
            break;
        case chNumber:
            *t.slot = std::make_unique<TNum>(numberValue(t.a, t.e));
            continue;
        case chParen:
            work.push_back({lvSum, t.a + 1, t.e - 1, t.slot});
            continue;
        case chVar:
            *t.slot = std::make_unique<TVar>(m.var);
            continue;
        default: { // chFunc
            const TFuncDef& def = m_parser.Func(static_cast<std::size_t>(m.pos));
            std::vector<std::pair<std::int32_t, std::int32_t>> pieces;
            std::int32_t pos = t.a + static_cast<std::int32_t>(def.Name.size()) + 1;
            if (pos == t.e - 1) pos = -1;
            std::int32_t pa = 0, pe = 0;
            for (bool first = true; nextPiece(pos, first, t.e - 1, pa, pe); first = false)
                pieces.emplace_back(pa, pe);
            auto func = std::make_unique<TFunc>(&def, std::vector<std::unique_ptr<TParam>>(pieces.size()));
            for (std::size_t i = 0; i < pieces.size(); ++i)
                work.push_back({lvSum, pieces[i].first, pieces[i].second, &func->Args[i]});
            *t.slot = std::move(func);
            continue;
        }
        }
        work.push_back({left, t.a, k, &op->Left});
        work.push_back({right, k + 1, t.e, &op->Right});
        *t.slot = std::move(op);
    }
    return root;
}
