#include "core/TStructInfo.h"

#include "base/NumText.h"

#include <limits>

namespace {

TStructInfo plainInfo(const char* composite, const char* area)
{
    TStructInfo info;
    info.composite = composite;
    info.SOutsideAir = "Ambient";
    info.SArea = area;
    return info;
}

std::array<TStructInfo, kv::kStructKindCount> makeFactoryDefaults()
{
    std::array<TStructInfo, kv::kStructKindCount> d;
    d[skWall] = plainInfo("Polystyrene Panel (50mm)", "length*height");
    d[skFloor] = plainInfo("Cold Room Slab (150mm)", "length*width");
    d[skRoof] = plainInfo("Polystyrene Panel (50mm)", "length*width");
    d[skDoor] = plainInfo("Polystyrene Panel (50mm)", "0");
    d[skDoor].SDHeight = "2";
    d[skDoor].SDWidth = "1";
    d[skDoor].NPassages = 90;
    d[skDoor].SecsPerPassage = 10;
    d[skDoor].MinsStandsOpen = 10;
    d[skWindow] = plainInfo("Glass Sheet (6mm)", "0");
    d[skWindow].SDHeight = "1";
    d[skWindow].SDWidth = "1";
    d[skWindow].Usage = 3;
    return d;
}

/// Reads one stored value through a parser; leaves `target` alone when the
/// value is absent or unreadable.
template <typename T, typename Parse>
void readInto(const DefaultsStore& store, const std::string& key, T& target, Parse parse)
{
    std::string text;
    if (store.readValue(kv::kStructDefaultsSection, key, text)) parse(text, target);
}

void parseText(const std::string& text, std::string& target)
{
    target = text;
}

void parseBool(const std::string& text, bool& target)
{
    long long v = 0;
    if (kv::ParseInt(text, v)) target = v != 0;
}

template <typename Int> void parseInteger(const std::string& text, Int& target)
{
    long long v = 0;
    if (kv::ParseInt(text, v) && v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max())
        target = static_cast<Int>(v);
}

void parseFloat(const std::string& text, double& target)
{
    double v = 0;
    if (kv::ParseDouble(text, v)) target = v;
}

} // namespace

namespace kv {

const char* StructKindName(int kind)
{
    static const char* const names[kStructKindCount] = {"Wall", "Floor", "Roof", "Door", "Window"};
    return kind >= 0 && kind < kStructKindCount ? names[kind] : "None";
}

const std::array<TStructInfo, kStructKindCount>& FactoryStructDefaults()
{
    static const std::array<TStructInfo, kStructKindCount> defaults = makeFactoryDefaults();
    return defaults;
}

void LoadStructDefaults(TStructDefaults& defaults, const DefaultsStore& store)
{
    for (int k = 0; k < kStructKindCount; ++k) {
        const std::string kind = StructKindName(k);
        TStructInfo& info = defaults.Current[k];
        readInto(store, kind + "composite", info.composite, parseText);
        readInto(store, kind + "SOutsideAir", info.SOutsideAir, parseText);
        readInto(store, kind + "SArea", info.SArea, parseText);
        readInto(store, kind + "SunLit", info.SunLit, parseBool);
        readInto(store, kind + "Orientation", info.Orientation, parseInteger<std::uint8_t>);
        readInto(store, kind + "Surface", info.Surface, parseInteger<std::uint8_t>);
        if (k != skDoor && k != skWindow) continue;
        readInto(store, kind + "SDHeight", info.SDHeight, parseText);
        readInto(store, kind + "SDWidth", info.SDWidth, parseText);
        readInto(store, kind + "LeakType", info.LeakType, parseInteger<std::uint8_t>);
        readInto(store, kind + "AirChanges", info.AirChanges, parseFloat);
        readInto(store, kind + "StripCurtain", info.StripCurtain, parseBool);
        readInto(store, kind + "Usage", info.Usage, parseInteger<std::uint8_t>);
        readInto(store, kind + "NPassages", info.NPassages, parseInteger<std::int32_t>);
        readInto(store, kind + "SecsPerPassage", info.SecsPerPassage, parseInteger<std::int32_t>);
        readInto(store, kind + "MinsStandsOpen", info.MinsStandsOpen, parseInteger<std::int32_t>);
    }
}

void StoreStructDefaults(const TStructDefaults& defaults, DefaultsStore& store)
{
    const auto put = [&store](const std::string& key, const std::string& value) {
        store.writeValue(kStructDefaultsSection, key, value);
    };
    for (int k = 0; k < kStructKindCount; ++k) {
        const std::string kind = StructKindName(k);
        const TStructInfo& info = defaults.Current[k];
        put(kind + "composite", info.composite);
        put(kind + "SOutsideAir", info.SOutsideAir);
        put(kind + "SArea", info.SArea);
        put(kind + "SunLit", info.SunLit ? "1" : "0");
        put(kind + "Orientation", std::to_string(info.Orientation));
        put(kind + "Surface", std::to_string(info.Surface));
        if (k != skDoor && k != skWindow) continue;
        put(kind + "SDHeight", info.SDHeight);
        put(kind + "SDWidth", info.SDWidth);
        put(kind + "LeakType", std::to_string(info.LeakType));
        put(kind + "AirChanges", kv::FormatShortest(info.AirChanges));
        put(kind + "StripCurtain", info.StripCurtain ? "1" : "0");
        put(kind + "Usage", std::to_string(info.Usage));
        put(kind + "NPassages", std::to_string(info.NPassages));
        put(kind + "SecsPerPassage", std::to_string(info.SecsPerPassage));
        put(kind + "MinsStandsOpen", std::to_string(info.MinsStandsOpen));
    }
}

} // namespace kv
