#pragma once
// The search behind TEvalParser::Parse. The formula language is defined by
// split-and-retry: a sum is split at its rightmost "+"/"-" whose two sides
// parse, a term at its rightmost "*"/"/", a power at its leftmost "^", with
// fall-backs to the next level. Done literally that search is exponential
// and recursive; here every (level, start, end) question is answered once
// (memoised), splits that cannot succeed are ruled out from precomputed
// facts about the text, the search runs on an explicit stack (no recursion,
// whatever the nesting) and is bounded by a step budget.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TEvalParser;
class TParam;
class TVarDef;

class TEvalGrammar
{
public:
    /// `text` must already be normalised (no blanks, lower case).
    TEvalGrammar(const TEvalParser& parser, const std::string& text);

    /// Parses the whole text as a sum. Returns the tree, or null with `code` 1, 2 or 3.
    std::unique_ptr<TParam> Run(std::uint8_t& code);
    /// Search steps the last Run took (for tests and benchmarks).
    std::size_t Steps() const { return m_steps; }

    /// Search steps after which a parse gives up as "not recognised". No formula a person
    /// writes comes near it; it bounds the time of adversarial texts.
    static constexpr std::size_t kStepBudget = 1000000;

private:
    enum Level : std::uint8_t
    {
        lvSum,
        lvTerm,
        lvFactor
    };
    enum Choice : std::uint8_t
    {
        chLeadMinus,
        chSplit,
        chDown,
        chNumber,
        chParen,
        chVar,
        chFunc,
        chExp
    };
    struct Memo
    {
        bool ok = false;
        Choice choice = chDown;
        std::int32_t pos = 0; // split position or function index
        const TVarDef* var = nullptr;
    };
    struct Frame
    {
        Level level;
        std::int32_t a, e;
        int stage = 0;
        std::int32_t idx = 0, lo = 0; // op list cursor and bound
        std::int32_t k = 0;           // current split position
        std::int32_t rightmostHard = -1;
        std::int32_t func = 0;  // function being tried
        std::int32_t piece = 0; // raw start of the next argument piece, -1 at the end
        bool firstPiece = true;
    };
    struct Step
    {
        bool need = false; // true: answer the question (level, a, e) first
        Level level = lvSum;
        std::int32_t a = 0, e = 0;
        Memo done;
    };
    using Keys = std::vector<std::uint64_t>;

    void precompute();
    void markCoveredPositions();
    bool solve(Level level, std::int32_t a, std::int32_t e);
    std::unique_ptr<TParam> build(Level level, std::int32_t a, std::int32_t e);

    static Step need(Level level, std::int32_t a, std::int32_t e);
    static Step ok(Choice choice, std::int32_t pos = 0, const TVarDef* var = nullptr);
    static Step fail();
    void nextSumCandidate(Frame& f) const;
    Step stepSum(Frame& f, int sub);
    Step stepTerm(Frame& f, int sub);
    Step stepFactor(Frame& f, int sub);
    Step factorFunctions(Frame& f, int sub);
    Step factorExponent(Frame& f, int sub);

    bool quick(Level level, std::int32_t a, std::int32_t e) const;
    bool balanced(std::int32_t a, std::int32_t e) const;
    bool isNumber(std::int32_t a, std::int32_t e) const;
    double numberValue(std::int32_t a, std::int32_t e) const;
    bool functionMatches(std::size_t fi, std::int32_t a, std::int32_t e) const;
    bool nextPiece(std::int32_t& pos, bool first, std::int32_t end, std::int32_t& pa, std::int32_t& pe) const;
    std::uint64_t key(std::int32_t depth, std::int32_t pos) const;
    void opRange(const Keys& keys, std::int32_t depth, std::int32_t from, std::int32_t to, std::int32_t& lo,
                 std::int32_t& hi) const;
    bool anyInterior(const Keys& keys, std::int32_t a, std::int32_t e) const;
    static std::int32_t posOf(std::uint64_t k) { return static_cast<std::int32_t>(k & 0xffffffffu); }

    const TEvalParser& m_parser;
    const std::string& m_s;
    std::int32_t m_n;
    bool m_operatorNames;                  // some variable name holds an operator character
    bool m_productNames;                   // ... a "*" or "/"
    bool m_powerNames;                     // ... a "^"
    std::vector<std::int32_t> m_depth;     // "(" minus ")" before each position
    std::vector<std::int32_t> m_nextLower; // first later position of smaller depth
    std::vector<std::int32_t> m_digitEnd;  // end of the digit run starting at each position
    std::vector<std::int32_t> m_nextComma;
    std::vector<char> m_covered; // inside an occurrence of an operator-holding name
    std::vector<char> m_hard;    // a "+"/"-" that no factor can contain
    std::int32_t m_minDepth = 0;
    Keys m_add, m_hardAdd, m_mul, m_hardMul, m_caret;
    bool m_startOk[256] = {};
    bool m_endOk[256] = {};
    std::unordered_map<std::uint64_t, Memo> m_memo;
    std::size_t m_steps = 0;
};
