#include "core/ProductDatabase.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "base/ini/TMemIniFile.h"
#include "core/CoreContext.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\r';
}

/// The fields of a product value: separated by any run of commas, blanks,
/// tabs or carriage returns; a field in double quotes runs to the next quote.
std::vector<std::string> splitFields(const std::string& value)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < value.size() && isSeparator(value[i]))
            ++i;
        if (i >= value.size()) break;
        if (value[i] == '"') {
            const std::size_t end = value.find('"', i + 1);
            const std::size_t stop = end == std::string::npos ? value.size() : end;
            fields.push_back(value.substr(i + 1, stop - i - 1));
            i = stop == value.size() ? stop : stop + 1;
        } else {
            const std::size_t start = i;
            while (i < value.size() && !isSeparator(value[i]))
                ++i;
            fields.push_back(value.substr(start, i - start));
        }
    }
    return fields;
}

/// Field `index` (from 0) as a finite real; 0 and false when it is missing or
/// no number. A number outside lo ... hi is limited to it, and false: the
/// product is listed as wrong rather than used as it stands.
bool realField(const std::vector<std::string>& fields, std::size_t index, double& out, double lo, double hi)
{
    out = 0;
    double v = 0;
    if (index >= fields.size() || !kv::ParseDouble(fields[index], v) || !std::isfinite(v)) return false;
    out = std::clamp(v, lo, hi);
    return out == v;
}

} // namespace

namespace kv {

bool ParseProduct(const std::string& value, TProductLoad& product)
{
    const std::vector<std::string> fields = splitFields(value);
    // Fields 1 and 2 (the storage humidity range) are read past.
    // A freezing point a room can reach, a water content that is a share, no
    // negative respiration, one of the five food types.
    bool ok = realField(fields, 2, product.FreezePoint, -60, 90);
    ok = realField(fields, 3, product.Water, 0, 100) && ok;
    ok = realField(fields, 4, product.Respiration, 0, 1e6) && ok;
    long long foodType = 0;
    if (fields.size() > 5 && kv::ParseInt(fields[5], foodType)) {
        product.Category = static_cast<std::uint8_t>(std::clamp(foodType, 1LL, 5LL) - 1);
        ok = ok && foodType >= 1 && foodType <= 5;
    } else {
        product.Category = 0;
        ok = false;
    }
    return ok;
}

bool LoadProductProperties(const CoreContext& context, TProductLoad& product)
{
    const auto file = context.dataFiles.file(context.dataFile(kProductFileName));
    if (!file) return false;
    const std::string value = file->ReadString(product.Group, product.Name, "");
    if (value.empty()) return false;
    return ParseProduct(value, product);
}

bool CheckProducts(const CoreContext& context, std::vector<TProductLoad>& products)
{
    const std::string fileName = context.dataFile(kProductFileName);
    std::vector<std::string> wrong;
    try {
        const auto file = context.dataFiles.file(fileName);
        if (!file) {
            context.reporter().showMessage(MessageKind::Error, fileName + " file not found");
            return false;
        }
        for (TProductLoad& product : products) {
            const std::string value = file->ReadString(product.Group, product.Name, "");
            if (value.empty() || !ParseProduct(value, product)) wrong.push_back(product.Name);
        }
    } catch (const EKvError& e) {
        context.reporter().showMessage(MessageKind::Error, e.what());
        return false;
    }
    if (!wrong.empty())
        context.reporter().showList(
            "Product Database Error",
            "The following products are missing or are wrong.  Use the Product editor to correct", wrong);
    return true;
}

int GroupPicture(const std::string& group)
{
    static const char* const groups[] = {"beef",  "pork", "lamb",      "poultry & rabbit", "vegetables",
                                         "fruit", "fish", "shellfish", "dairy products",   "candy"};
    std::string lower = group;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int i = 0; i < 10; ++i)
        if (lower == groups[i]) return i;
    return 10;
}

} // namespace kv
