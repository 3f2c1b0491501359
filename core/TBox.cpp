#include "core/TBox.h"

#include "core/CoreContext.h"
#include "core/MoistAir.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

/// The first 32 characters of a UTF-8 name (never cutting a character in two).
std::string cutName(const std::string& name)
{
    constexpr int kMaxChars = 32;
    int chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) != 0x80 && ++chars > kMaxChars) return name.substr(0, i);
    }
    return name;
}

bool isBaseDim(const std::string& name)
{
    kv::CaseLess less;
    for (const char* base : {"length", "width", "height"})
        if (!less(name, base) && !less(base, name)) return true;
    return false;
}

bool isEvaluatorName(const std::string& name)
{
    for (const char* own : {"pi", "twopi", "sqrt2", "golden", "x"})
        if (name == own) return true;
    return false;
}

// The evaluator lists "sqrt" of "sqrt(length)" among the names of a formula;
// a function is no dimension of the room.
bool isFunctionName(TEval& eval, const std::string& name)
{
    const TEvalParser& parser = eval.Parser();
    for (std::size_t i = 0; i < parser.FuncCount(); ++i)
        if (parser.Func(i).Name == name) return true;
    return false;
}

} // namespace

bool kv::CaseLess::operator()(const std::string& a, const std::string& b) const
{
    const auto lower = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

TBox::TBox(CoreContext& context) : m_context(&context) {}

// The evaluator is left alone here: another box (a template being edited, the
// next project) may already hold its own values under the same names.
TBox::~TBox() = default;

void TBox::Clear()
{
    Structures.clear();
    for (const auto& dim : Dims)
        m_context->eval.RemoveVariable(dim.first);
    Dims.clear();
    Zones.clear();
}

void TBox::Assign(const TBox& other)
{
    if (&other == this) return;
    Clear();
    Name = other.Name;
    RoomAir = other.RoomAir;
    for (const auto& s : other.Structures) {
        std::unique_ptr<TStructure> copy;
        if (dynamic_cast<const TDoor*>(s.get()))
            copy = std::make_unique<TDoor>(*this);
        else if (dynamic_cast<const TWindow*>(s.get()))
            copy = std::make_unique<TWindow>(*this);
        else if (dynamic_cast<const TRoof*>(s.get()))
            copy = std::make_unique<TRoof>(*this);
        else if (dynamic_cast<const TFloor*>(s.get()))
            copy = std::make_unique<TFloor>(*this);
        else
            copy = std::make_unique<TWall>(*this);
        copy->AssignStructure(*s);
        Structures.push_back(std::move(copy));
    }
    for (const auto& zone : other.Zones)
        Zones[zone.first] = zone.second;
    for (const auto& dim : other.Dims)
        SetDim(dim.first, dim.second);
}

int TBox::AddStructure(std::unique_ptr<TStructure> s)
{
    Structures.push_back(std::move(s));
    return static_cast<int>(Structures.size()) - 1;
}

double TBox::Volume() const
{
    return Length() * Width() * Height();
}

double TBox::FloorArea() const
{
    return Length() * Width();
}

double TBox::DimValue(const std::string& name) const
{
    const auto it = Dims.find(name);
    if (it != Dims.end()) return it->second;
    m_context->reporter().showMessage(MessageKind::Warning, "Value for \"" + name + "\" not found");
    return 1;
}

void TBox::SetDimValue(const std::string& name, double value)
{
    const auto it = Dims.find(name);
    if (it == Dims.end()) {
        m_context->reporter().showMessage(MessageKind::Warning, "Value for \"" + name + "\" not found");
        return;
    }
    it->second = value;
}

void TBox::SetDim(const std::string& name, double value)
{
    const std::string key = cutName(name);
    const auto it = Dims.find(key);
    if (it == Dims.end()) {
        if (value == 0) value = 1;
        Dims.emplace(key, value);
    } else {
        if (value == 0) return;
        it->second = value;
    }
    m_context->eval.SetVariable(key, value);
}

void TBox::SetZone(const std::string& name, const std::string& airText)
{
    const auto it = Zones.find(name);
    if (it == Zones.end())
        Zones.emplace(name, kv::ParseAirState(airText.empty() ? "32/21" : airText, 0.5, RoomAir.Pressure));
    else if (!airText.empty())
        it->second = kv::ParseAirState(airText, 0.5, RoomAir.Pressure);
}

TPsyState TBox::ZoneAir(const std::string& name) const
{
    const auto it = Zones.find(name);
    if (it != Zones.end()) return it->second;
    m_context->reporter().showMessage(MessageKind::Warning, name + " air state not found, set to 32/21");
    return kv::ParseAirState("32/21", 0.5, RoomAir.Pressure);
}

std::string TBox::RegisterFormula(const std::string& text)
{
    std::string normal;
    normal.reserve(text.size());
    for (char c : text)
        if (c != ' ') normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TEval& eval = m_context->eval;
    eval.SetExpression(normal);
    const std::vector<std::string> names = eval.VarNames();
    for (const std::string& n : names) {
        // The evaluator's own names are no dimensions: registering "pi" would
        // set it to 1 and give a round area that is plainly wrong. "x" is
        // always 0 in an area formula.
        if (isEvaluatorName(n) && !Dims.count(n)) continue;
        if (isFunctionName(eval, n)) continue;
        SetDim(n, 0);
    }
    return normal;
}

void TBox::PurgeDims()
{
    TEval& eval = m_context->eval;
    std::set<std::string, kv::CaseLess> used;
    const auto collect = [&](const std::string& formula) {
        eval.SetExpression(formula);
        for (const std::string& n : eval.VarNames())
            used.insert(n);
    };
    for (const auto& s : Structures) {
        collect(s->AreaFormula);
        if (const auto* leak = dynamic_cast<const TLeak*>(s.get())) {
            collect(leak->SDHeight);
            collect(leak->SDWidth);
        }
    }
    for (auto it = Dims.end(); it != Dims.begin();) {
        --it;
        if (isBaseDim(it->first) || used.count(it->first)) continue;
        eval.RemoveVariable(it->first);
        it = Dims.erase(it);
    }
}

void TBox::PurgeZones()
{
    std::set<std::string> named;
    for (const auto& s : Structures)
        named.insert(s->OutsideAir);
    for (auto it = Zones.end(); it != Zones.begin();) {
        --it;
        if (!named.count(it->first)) it = Zones.erase(it);
    }
}

namespace kv {

int DefaultsKindOf(const TStructure& s)
{
    if (dynamic_cast<const TDoor*>(&s)) return skDoor;
    if (dynamic_cast<const TWindow*>(&s)) return skWindow;
    if (dynamic_cast<const TFloor*>(&s)) return skFloor;
    if (dynamic_cast<const TRoof*>(&s)) return skRoof;
    return skWall;
}

std::unique_ptr<TStructure> NewStructureForRead(TBox& box, int kind)
{
    switch (kind) {
    case skFloor:
        return std::make_unique<TFloor>(box, ForRead());
    case skRoof:
        return std::make_unique<TRoof>(box, ForRead());
    case skDoor:
        return std::make_unique<TDoor>(box, ForRead());
    case skWindow:
        return std::make_unique<TWindow>(box, ForRead());
    default:
        return std::make_unique<TWall>(box, ForRead());
    }
}

std::unique_ptr<TStructure> NewStructure(TBox& box, int kind)
{
    switch (kind) {
    case skFloor:
        return std::make_unique<TFloor>(box);
    case skRoof:
        return std::make_unique<TRoof>(box);
    case skDoor:
        return std::make_unique<TDoor>(box);
    case skWindow:
        return std::make_unique<TWindow>(box);
    default:
        return std::make_unique<TWall>(box);
    }
}
} // namespace kv

void TBox::StoreAsDefault(const TStructure& s)
{
    s.GetDefaults(m_context->structDefaults.Current[kv::DefaultsKindOf(s)]);
}

void TBox::RestoreFactoryDefault(const TStructure& s)
{
    const int kind = kv::DefaultsKindOf(s);
    m_context->structDefaults.Current[kind] = kv::FactoryStructDefaults()[kind];
}
