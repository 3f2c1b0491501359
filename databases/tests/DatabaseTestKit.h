#pragma once
// Shared pieces of the database window tests: a temporary program and data
// folder with its own registry stores, and small file helpers.
#include "services/TFolders.h"
#include "services/TRegistry.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

/// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

/// A test with the program folder, the shared data folder and the registry stores in one
/// temporary folder; the folders of the system are put back at the end.
class DatabaseFormTest : public ::testing::Test
{
protected:
    DatabaseFormTest() : m_saved(kv::Folders())
    {
        TFolders f = m_saved;
        f.ProgramDir = dir();
        f.DataDir = dir();
        f.SettingsDir = dir();
        kv::SetFolders(f);
        kv::OpenRegistries(tmp.path(), "Kelvista");
    }
    ~DatabaseFormTest() override { kv::SetFolders(m_saved); }

    /// The temporary folder, ending with "/".
    QString dir() const { return tmp.path() + "/"; }
    QString file(const QString& name) const { return dir() + name; }
    void write(const QString& name, const QByteArray& text) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    QTemporaryDir tmp;

private:
    TFolders m_saved;
};
