/*
 * Implements TRegistry over a QSettings INI file: every typed value is stored as text under
 * "section/key" and parsed back on reading. Reads with an empty or blank section or key return the
 * default, and writes with one do nothing. UpdateFile forces the write and turns a failed one into
 * EKvError. The two process-wide stores are kept here and are opened on first use when
 * OpenRegistries was not called.
 */
#include "services/TRegistry.h"

#include "base/KvError.h"
#include "base/NumText.h"
#include "services/TFolders.h"

#include <QSettings>

#include <cmath>
#include <limits>

namespace {

bool badName(const QString& s)
{
    // A name of only blanks counts as missing, since it would make an empty group or key path.
    return s.trimmed().isEmpty();
}

QString path(const QString& section, const QString& key)
{
    return section + '/' + key;
}

/// Decimal, or hexadecimal after "0x"/"0X" (at least one digit after it).
bool parseInteger(const QString& text, int& out)
{
    const QString t = text.trimmed();
    bool ok = false;
    long long v = 0;
    // "0x1F" reads as 31; a bare "0x" is not taken as hexadecimal.
    if (t.size() >= 3 && (t.startsWith("0x") || t.startsWith("0X")))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        ok = kv::ParseInt(t.toStdString(), v);
    // Text that parses as 64 bits but falls outside int, such as "3000000000", is rejected, so the
    // caller gets its default instead of a wrapped number.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

QString kv::FloatToRegistryText(double value)
{
    // One float text for the stores and the INI files.
    return QString::fromStdString(kv::FloatToText(value));
}

TRegistry::TRegistry(const QString& fileName)
    : m_store(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

TRegistry::~TRegistry() = default;

QString TRegistry::FileName() const
{
    return m_store->fileName();
}

QString TRegistry::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (badName(section) || badName(key)) return def;
    const QVariant v = m_store->value(path(section, key));
    if (!v.isValid()) return def;
    // A value with an unquoted comma, written by some other tool, comes back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ");
    return v.toString();
}

void TRegistry::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (badName(section) || badName(key)) return;
    m_store->setValue(path(section, key), value);
}

int TRegistry::ReadInteger(const QString& section, const QString& key, int def) const
{
    int v = def;
    // The text is parsed here rather than by QSettings, so that decimal and "0x" hexadecimal both
    // read; anything that fails to parse yields `def`.
    return parseInteger(ReadString(section, key, QString()), v) ? v : def;
}

void TRegistry::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TRegistry::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Goes through ReadInteger, so "1", "5" and "0x1" are true, "0" is false, and a word such as
    // "True" gives the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TRegistry::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TRegistry::ReadFloat(const QString& section, const QString& key, double def) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    double v = 0;
    // The empty check makes a missing key give `def`; infinity and NaN give `def` too.
    if (text.isEmpty() || !kv::ParseDouble(text.toStdString(), v) || !std::isfinite(v)) return def;
    return v;
}

void TRegistry::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, kv::FloatToRegistryText(value));
}

bool TRegistry::ValueExists(const QString& section, const QString& key) const
{
    return !badName(section) && !badName(key) && m_store->contains(path(section, key));
}

bool TRegistry::SectionExists(const QString& section) const
{
    // A section that holds only subsections has no child keys, so it counts as missing.
    return !ReadSection(section).isEmpty();
}

QStringList TRegistry::ReadSection(const QString& section) const
{
    if (badName(section)) return {};
    // beginGroup changes the store's current group, so endGroup must follow before any other
    // access.
    m_store->beginGroup(section);
    QStringList keys = m_store->childKeys();
    m_store->endGroup();
    return keys;
}

void TRegistry::EraseSection(const QString& section)
{
    // Removing a group path deletes every key and subgroup under it.
    if (!badName(section)) m_store->remove(section);
}

void TRegistry::DeleteKey(const QString& section, const QString& key)
{
    if (!badName(section) && !badName(key)) m_store->remove(path(section, key));
}

void TRegistry::UpdateFile()
{
    // sync writes pending changes and re-reads the file; the status then tells whether the write
    // failed.
    m_store->sync();
    if (m_store->status() != QSettings::NoError)
        throw EKvError("Unable to write to " + FileName().toStdString());
}

namespace {

struct TRegistries
{
    std::unique_ptr<TRegistry> app;
    std::unique_ptr<TRegistry> shared;
};

TRegistries& registries()
{
    // A function-local static, built on the first call; both stores live until the program exits.
    static TRegistries r;
    return r;
}

void ensureOpen()
{
    // Only `app` is checked, because OpenRegistries always sets both stores together.
    if (!registries().app) kv::OpenRegistries(kv::Folders().SettingsDir, kv::Folders().ProgramName);
}

} // namespace

void kv::OpenRegistries(const QString& settingsDir, const QString& programName)
{
    QString dir = settingsDir;
    // Ensures a separator: "/home/u/.config" and "prog" give "/home/u/.config/prog.conf".
    if (!dir.endsWith('/')) dir += '/';
    // Replacing the stores destroys the old TRegistry objects, so references that AppRegistry or
    // SharedRegistry returned before no longer refer to a live store.
    registries().app = std::make_unique<TRegistry>(dir + programName + ".conf");
    registries().shared = std::make_unique<TRegistry>(dir + "Common.conf");
}

TRegistry& kv::AppRegistry()
{
    ensureOpen();
    return *registries().app;
}

TRegistry& kv::SharedRegistry()
{
    ensureOpen();
    return *registries().shared;
}
