/*
 * Adapts TRegistry to the core's DefaultsStore by converting between std::string and QString, and
 * runs the core's load and store of the structure defaults on a given store or, by default, the
 * shared one.
 */
#include "services/TRegistryDefaultsStore.h"

#include "services/TRegistry.h"

bool TRegistryDefaultsStore::readValue(const std::string& section, const std::string& key,
                                       std::string& value) const
{
    const QString s = QString::fromStdString(section);
    const QString k = QString::fromStdString(key);
    // Reports absence separately, so the core keeps its own value instead of taking an empty text.
    if (!m_store.ValueExists(s, k)) return false;
    value = m_store.ReadString(s, k, QString()).toStdString();
    return true;
}

void TRegistryDefaultsStore::writeValue(const std::string& section, const std::string& key,
                                        const std::string& value)
{
    m_store.WriteString(QString::fromStdString(section), QString::fromStdString(key),
                        QString::fromStdString(value));
}

void kv::RestoreStructDefaults(TStructDefaults& defaults, TRegistry* store)
{
    kv::LoadStructDefaults(defaults, TRegistryDefaultsStore(store ? *store : kv::SharedRegistry()));
}

void kv::SaveStructDefaults(const TStructDefaults& defaults, TRegistry* store)
{
    TRegistry& target = store ? *store : kv::SharedRegistry();
    TRegistryDefaultsStore adapter(target);
    kv::StoreStructDefaults(defaults, adapter);
    // Flushes at once, and EKvError from UpdateFile propagates when the file cannot be written.
    target.UpdateFile();
}
