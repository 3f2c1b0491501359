#include "files/TProjectProperties.h"

namespace kv {

void ResetProperties(TProjectProperties& props, const TProjectProperties& defaults, double today)
{
    props.ProjectName = defaults.ProjectName;
    props.ProjectNumber = defaults.ProjectNumber;
    props.Author = defaults.Author;
    props.Company = defaults.Company;
    props.Description.clear();
    props.Date = today;
}

} // namespace kv

namespace kv {

std::string DescriptionToCrLf(const std::string& description)
{
    if (description.empty()) return {};
    std::string out;
    out.reserve(description.size() + 16);
    for (char ch : description) {
        if (ch == '\n')
            out += "\r\n";
        else
            out += ch;
    }
    out += "\r\n";
    return out;
}

std::string DescriptionFromCrLf(const std::string& stored)
{
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char ch = stored[i];
        if (ch == '\r') {
            if (i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += ch;
        }
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

} // namespace kv
