#pragma once
// The user's registry: a per-user settings store in which windows keep their
// place, size and fonts and the program keeps the user's last inputs. One store
// per key: the application's ("Software\Vantorel\Kelvista") and the one shared
// with the maker's companion programs ("Software\Vantorel\Common\"). Each is an
// INI-format file; a registry subkey is a section, a value name a key.
//
// Typed values are text with fixed conventions, the same as in the program's INI
// files: integers in decimal (a "0x" prefix reads as hexadecimal), flags "1" and
// "0", floats in the shortest general form with "." and up to 15 digits. A value
// that is missing or unreadable yields the default given to the read.
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

class TRegistry
{
public:
    /// Opens (or starts) the store in the INI-format file `fileName`.
    explicit TRegistry(const QString& fileName);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    QString FileName() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    int ReadInteger(const QString& section, const QString& key, int def) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    /// True when the stored number is not 0; a stored word such as "True" reads as the default.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    /// A stored text that is not a finite number ("1,5", "nan") reads as the default.
    double ReadFloat(const QString& section, const QString& key, double def) const;
    void WriteFloat(const QString& section, const QString& key, double value);

    bool ValueExists(const QString& section, const QString& key) const;
    bool SectionExists(const QString& section) const;
    /// The key names of a section (empty when it is missing).
    QStringList ReadSection(const QString& section) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);
    /// Writes pending changes to the file; throws EKvError "Unable to write to <file>" on failure.
    void UpdateFile();

private:
    std::unique_ptr<QSettings> m_store;
};

namespace kv {
/// Float text of the stores and INI files: "0.5", "101.325", "5E-5", "1E20".
QString FloatToRegistryText(double value);

/// Opens the program's two stores in `settingsDir`: "<programName>.conf" for the
/// application key and "Common.conf" for the shared key. Replaces stores opened before.
void OpenRegistries(const QString& settingsDir, const QString& programName);

/// The application key. Opened in the settings folder of Folders() when
/// OpenRegistries was not called.
TRegistry& AppRegistry();
/// The key shared with the companion programs ("Software\Vantorel\Common\").
TRegistry& SharedRegistry();
} // namespace kv
