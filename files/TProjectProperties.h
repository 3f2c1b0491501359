#pragma once
// The descriptive properties of a project: not part of the calculation, but
// stored in every project file and printed in the report header.
#include <string>

struct TProjectProperties
{
    std::string ProjectName;
    std::string ProjectNumber;
    /// Comments, lines separated by "\n".
    std::string Description;
    std::string Author;
    std::string Company;
    /// Days since 30 December 1899.
    double Date = 0;

    bool operator==(const TProjectProperties&) const = default;
};

namespace kv {

/// The properties of a new project: name, number, author and company from the
/// stored defaults (the other fields of `defaults` are not used), no
/// description, `today` as the date (days since 30 December 1899).
void ResetProperties(TProjectProperties& props, const TProjectProperties& defaults, double today);

/// The description as files store it: every line followed by carriage return and line feed.
std::string DescriptionToCrLf(const std::string& description);

/// Back from a stored description: CR LF, CR or LF end a line; the last line
/// break is dropped.
std::string DescriptionFromCrLf(const std::string& stored);

} // namespace kv
