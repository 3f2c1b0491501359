#pragma once
// The current structure defaults kept in the user's registry: section "Box" of
// the key shared with the companion programs, one value per field ("Wallcomposite",
// "DoorNPassages", ...). Read at start-up over the factory defaults, written at exit.
#include "core/TStructInfo.h"

class TRegistry;

/// The core's defaults store on a registry store.
class TRegistryDefaultsStore : public DefaultsStore
{
public:
    explicit TRegistryDefaultsStore(TRegistry& store) : m_store(store) {}
    bool readValue(const std::string& section, const std::string& key, std::string& value) const override;
    void writeValue(const std::string& section, const std::string& key, const std::string& value) override;

private:
    TRegistry& m_store;
};

namespace kv {
/// Overlays `defaults` with the values stored in `store` (default: the shared key);
/// an absent or unreadable value keeps the value `defaults` has.
void RestoreStructDefaults(TStructDefaults& defaults, TRegistry* store = nullptr);
/// Writes the current defaults to `store` (default: the shared key).
void SaveStructDefaults(const TStructDefaults& defaults, TRegistry* store = nullptr);
} // namespace kv
