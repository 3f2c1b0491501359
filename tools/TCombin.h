#pragma once
// The choice of an input pair from a priority list: the properties the user
// edited, most recent first, are paired in order and the first pair that the
// solver knows fixes the state. Plain C++.
#include <string>

/// A priority text of one-letter property codes and the pair chosen from it.
class TCombin
{
public:
    virtual ~TCombin() = default;

    /// Codes, most recently edited first, each at most once.
    const std::string& Priority() const { return m_priority; }
    void SetPriority(std::string priority);
    /// Moves `code` to the front (removing it where it stood) and chooses the pair again.
    void Promote(char code);
    /// The two codes in use (the earlier in priority first); empty when no pair qualifies.
    const std::string& Pair() const { return m_pair; }
    /// The solver's mode of the pair in use, -1 when no pair qualifies.
    int Mode() const { return m_mode; }

protected:
    /// The mode of a pair of codes (either order), or -1 when the pair does not qualify.
    virtual int PairMode(char a, char b) const = 0;
    /// Tries the first code with the second, third, ..., then the second with the third, ...
    void Choose();

private:
    std::string m_priority;
    std::string m_pair;
    int m_mode = -1;
};

/// The same for moist-air properties: the codes of the air state window's rows 2 to 12 and the
/// pair modes of the psychrometric library (TPsyMode).
class TAirCombin : public TCombin
{
public:
    /// Starts with dry bulb and wet bulb ("tb", mode 0).
    TAirCombin();

    /// "ptbhwfdvsrc": pressure, dry bulb, wet bulb, enthalpy, absolute humidity, relative
    /// humidity, dew point, vapour pressure, saturation pressure, density, specific heat.
    static constexpr const char* kCodes = "ptbhwfdvsrc";
    /// The code of a window row (2 to 12), or 0 for another row.
    static char CodeOfRow(int row);
    /// The window row of a code, or -1.
    static int RowOfCode(char code);

protected:
    int PairMode(char a, char b) const override;
};
