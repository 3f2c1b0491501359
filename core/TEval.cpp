#include "core/TEval.h"

#include "core/EvalGrammar.h"

#include <cmath>
#include <unordered_set>

namespace kv {

std::string EvalLower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace kv

// ---- TEvalParser ----

TEvalParser::TEvalParser()
{
    for (auto& f : kv::MakeLibraryFunctions())
        AddFunction(std::move(f));
    DefineVariable("pi", 3.141592653589793);
    DefineVariable("twopi", 6.283185307179586);
    DefineVariable("sqrt2", std::sqrt(2.0));
    DefineVariable("golden", (std::sqrt(5.0) + 1) / 2);
}

TEvalParser::~TEvalParser() = default;

void TEvalParser::AddFunction(std::unique_ptr<TFuncDef> def)
{
    m_funcs.push_back(std::move(def));
}

TVarDef* TEvalParser::FindVariable(std::string_view name) const
{
    return FindLowered(kv::EvalLower(name));
}

TVarDef* TEvalParser::FindLowered(std::string_view lowered) const
{
    auto it = m_index.find(lowered);
    return it == m_index.end() ? nullptr : it->second;
}

void TEvalParser::countName(const std::string& lowered, int delta)
{
    if (lowered.empty()) return;
    m_stats.firstChar[static_cast<unsigned char>(lowered.front())] += delta;
    m_stats.lastChar[static_cast<unsigned char>(lowered.back())] += delta;
    if (lowered.find_first_of("+-*/^") != std::string::npos) m_stats.operatorNames += delta;
    if (lowered.find_first_of("*/") != std::string::npos) m_stats.productNames += delta;
    if (lowered.find('^') != std::string::npos) m_stats.powerNames += delta;
    if (delta > 0 && lowered.size() > m_stats.maxLength) m_stats.maxLength = lowered.size();
}

TVarDef* TEvalParser::DefineVariable(std::string_view name, double value)
{
    if (TVarDef* def = FindVariable(name)) {
        def->Value = value;
        return def;
    }
    m_vars.push_back(std::make_unique<TVarDef>(std::string(name), value));
    std::string lowered = kv::EvalLower(name);
    countName(lowered, +1);
    m_index.emplace(std::move(lowered), m_vars.back().get());
    return m_vars.back().get();
}

void TEvalParser::RemoveVariable(const TVarDef* def)
{
    for (auto it = m_vars.begin(); it != m_vars.end(); ++it) {
        if (it->get() != def) continue;
        std::string lowered = kv::EvalLower(def->Name);
        countName(lowered, -1); // maxLength stays an upper bound, which is all the parser needs
        m_index.erase(lowered);
        m_vars.erase(it);
        return;
    }
}

std::unique_ptr<TParam> TEvalParser::Parse(std::string_view text, std::uint8_t& code) const
{
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ') s.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    TEvalGrammar grammar(*this, s);
    return grammar.Run(code);
}

// ---- TEval ----

TEval::TEval() : m_parser(std::make_unique<TEvalParser>())
{
    m_xVar = m_parser->DefineVariable("x", 0);
}

TEval::~TEval() = default;

void TEval::SetExpression(std::string_view text)
{
    m_expression = kv::EvalLower(text);
    collectVarNames();
    m_dirty = true;
}

double TEval::Evaluate(double x)
{
    if (m_dirty) {
        m_program = TEvalProgram();
        m_root = m_parser->Parse(m_expression, m_errorCode);
        if (m_root) m_program = TEvalProgram(m_root.get());
        m_dirty = false;
    }
    if (!m_root) return 0;
    m_xVar->Value = x;
    return m_program.Run();
}

std::string TEval::ErrorText() const
{
    switch (m_errorCode) {
    case ecUnbalanced:
        return "Unbalanced brackets";
    case ecNotRecognised:
        return "Formula not recognised";
    case ecEmpty:
        return "Empty formula";
    default:
        break;
    }
    return m_program.DividedByZero() ? "Division by zero" : std::string();
}

void TEval::SetVariable(std::string_view name, double value)
{
    m_parser->DefineVariable(kv::EvalLower(name), value);
}

void TEval::UpdateVariable(std::string_view name, double value)
{
    if (TVarDef* def = m_parser->FindVariable(name)) def->Value = value;
}

bool TEval::HasVariable(std::string_view name) const
{
    return m_parser->FindVariable(name) != nullptr;
}

void TEval::RemoveVariable(std::string_view name)
{
    TVarDef* def = m_parser->FindVariable(name);
    if (!def || def == m_xVar) return;
    // A parsed tree must never point at a freed definition: drop it and parse
    // again at the next evaluation (where the name is then unknown).
    if (m_root && treeUses(def)) {
        m_program = TEvalProgram();
        m_root.reset();
        m_dirty = true;
    }
    m_parser->RemoveVariable(def);
}

bool TEval::treeUses(const TVarDef* def) const
{
    std::vector<const TParam*> work{m_root.get()};
    while (!work.empty()) {
        const TParam* node = work.back();
        work.pop_back();
        if (auto* v = dynamic_cast<const TVar*>(node); v && v->Def == def) return true;
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            work.push_back(node->Child(i));
    }
    return false;
}

namespace {

// A token counts as a number when it is an optional sign, digits with an optional point
// and further digits, then optionally "e" with an optional sign and any number of digits
// ("1e" is a number here, so "1e-5" collects no variable).
bool isNumberToken(std::string_view t)
{
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        digits();
    }
    return i == t.size();
}

bool isDelimiter(char c)
{
    switch (c) {
    case ' ':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '^':
        return true;
    default:
        return false;
    }
}

} // namespace

void TEval::collectVarNames()
{
    m_varNames.clear();
    std::unordered_set<std::string> seen;
    const std::string& s = m_expression;
    std::size_t i = 0;
    while (i < s.size()) {
        if (isDelimiter(s[i])) {
            ++i;
            continue;
        }
        std::string token;
        if (s[i] == '"') {
            std::size_t close = s.find('"', i + 1);
            if (close == std::string::npos) close = s.size();
            token = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t start = i;
            while (i < s.size() && !isDelimiter(s[i]))
                ++i;
            token = s.substr(start, i - start);
        }
        if (token.empty() || isNumberToken(token)) continue;
        if (!m_parser->FindVariable(token)) m_parser->DefineVariable(token, 0);
        if (seen.insert(token).second) m_varNames.push_back(std::move(token));
    }
}
