#pragma once
// The program-wide formula evaluator: area and opening formulas such as
// "length*height" are parsed once and evaluated against named variables
// (the box dimensions, pushed in by the room model).
#include "core/EvalNodes.h"
#include "core/EvalProgram.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A named variable; the parsed trees refer to it, so a new value shows in every later evaluation.
class TVarDef
{
public:
    TVarDef(std::string name, double value) : Name(std::move(name)), Value(value) {}
    std::string Name; ///< as given (callers pass lower case)
    double Value;
};

/// Result codes of a parse.
enum TEvalCode : std::uint8_t
{
    ecParsed = 0,
    ecUnbalanced = 1,
    ecNotRecognised = 2,
    ecEmpty = 3
};

/// The formula grammar with its function library and variable table.
class TEvalParser
{
public:
    /// Registers the 21 library functions and defines "pi", "twopi", "sqrt2" and "golden".
    TEvalParser();
    ~TEvalParser();

    /// Parses `text` (blanks removed, lower-cased first). Returns the tree, or null with
    /// `code` set to ecUnbalanced, ecNotRecognised or ecEmpty.
    std::unique_ptr<TParam> Parse(std::string_view text, std::uint8_t& code) const;

    void AddFunction(std::unique_ptr<TFuncDef> def);
    /// The definition named `name` (case ignored), or null.
    TVarDef* FindVariable(std::string_view name) const;
    /// The definition whose lower-cased name is exactly `lowered`, or null.
    TVarDef* FindLowered(std::string_view lowered) const;
    /// Updates the value of `name` if it is defined, otherwise appends a new definition.
    TVarDef* DefineVariable(std::string_view name, double value);
    /// Removes and frees `def` (trees that refer to it must be freed first).
    void RemoveVariable(const TVarDef* def);

    std::size_t FuncCount() const { return m_funcs.size(); }
    const TFuncDef& Func(std::size_t i) const { return *m_funcs[i]; }
    std::size_t VarCount() const { return m_vars.size(); }
    const TVarDef& Var(std::size_t i) const { return *m_vars[i]; }

    /// Facts about the variable names that let the parser rule out most splits at once.
    struct NameStats
    {
        int firstChar[256] = {};
        int lastChar[256] = {};
        int operatorNames = 0; ///< names containing + - * / or ^
        int productNames = 0;  ///< names containing * or /
        int powerNames = 0;    ///< names containing ^
        std::size_t maxLength = 0;
    };
    const NameStats& Stats() const { return m_stats; }

private:
    void countName(const std::string& lowered, int delta);

    std::vector<std::unique_ptr<TFuncDef>> m_funcs;
    std::vector<std::unique_ptr<TVarDef>> m_vars;
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TVarDef*, NameHash, std::equal_to<>> m_index; // lower-cased name -> def
    NameStats m_stats;
};

/// The evaluator the whole program shares.
class TEval
{
public:
    /// Defines "x" = 0 besides the parser's constants.
    TEval();
    ~TEval();
    TEval(const TEval&) = delete;
    TEval& operator=(const TEval&) = delete;

    /// Stores the formula (lower case), collects its variable names (defining new ones as 0)
    /// and marks it for parsing at the next Evaluate.
    void SetExpression(std::string_view text);
    /// The formula's value with "x" = `x`; 0 when the formula does not parse.
    /// Throws EMathError on an arithmetic failure (square root of a negative number...).
    double Evaluate(double x);

    void SetVariable(std::string_view name, double value);
    void UpdateVariable(std::string_view name, double value);
    bool HasVariable(std::string_view name) const;
    /// Removes a variable. "x" stays: every evaluation needs it.
    void RemoveVariable(std::string_view name);

    /// The variable names of the current formula, in order of first appearance.
    const std::vector<std::string>& VarNames() const { return m_varNames; }
    const std::string& Expression() const { return m_expression; }
    /// Result of the last parse (TEvalCode).
    std::uint8_t ErrorCode() const { return m_errorCode; }
    /// Why the last Evaluate gave no true value: the parse failed ("Unbalanced
    /// brackets", "Formula not recognised", "Empty formula") or a division by
    /// zero gave 0 ("Division by zero"); empty when the value is sound.
    std::string ErrorText() const;
    bool Dirty() const { return m_dirty; }
    TEvalParser& Parser() { return *m_parser; }

private:
    void collectVarNames();
    bool treeUses(const TVarDef* def) const;

    std::string m_expression;
    bool m_dirty = false;
    std::uint8_t m_errorCode = ecEmpty;
    TVarDef* m_xVar = nullptr;
    std::unique_ptr<TParam> m_root;
    TEvalProgram m_program;
    std::unique_ptr<TEvalParser> m_parser;
    std::vector<std::string> m_varNames;
};

namespace kv {

/// ASCII lower case (the formula language is ASCII; other bytes pass unchanged).
std::string EvalLower(std::string_view text);

} // namespace kv
