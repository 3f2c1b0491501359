#pragma once
// What a reader of a file or of the command line had to change: a value
// outside the range its input field allows, an air state that cannot be
// solved, a formula that cannot be evaluated. The reader brings the value to
// the nearest sound one and notes it here; the program shows the list once
// after opening, the command-line tool prints it.
#include <string>
#include <vector>

class TReadWarnings
{
public:
    /// "<field>: <read> read, <used> used".
    void Add(const std::string& field, const std::string& read, const std::string& used);
    /// The same for a number in `unit` (may be empty), e.g. "Room length: -5 m read, 0.01 m used".
    void AddNumber(const std::string& field, double read, double used, const std::string& unit);
    /// A warning in words of its own (a formula and the evaluator's message).
    /// A warning already in the list is not added again.
    void AddText(const std::string& text);

    bool Empty() const { return m_items.empty(); }
    const std::vector<std::string>& Items() const { return m_items; }
    /// Every warning on a line of its own.
    std::string Text() const;

private:
    std::vector<std::string> m_items;
};

namespace kv {

/// A number as a message shows it: up to ten significant digits, "." as decimal point.
std::string WarningNumber(double value);

} // namespace kv
