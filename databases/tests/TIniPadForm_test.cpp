#include "databases/TIniPadForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TIniPadForm, KeepsWindowsEncodingAndLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    writeAll(path, "[CalcSettings]\r\nUnit=\xb0"
                   "C\r\n");
    TIniPadForm form;
    form.SetFileName(path);
    form.LoadFile();
    EXPECT_EQ(form.Text(), QString::fromUtf8("[CalcSettings]\nUnit=°C\n"));
    EXPECT_EQ(form.StatusText(), "Ready...");
    EXPECT_FALSE(form.Modified());
    form.SetText(form.Text() + "RoomRH=0.85\n");
    ASSERT_TRUE(form.SaveFile());
    EXPECT_TRUE(form.Saved());
    EXPECT_EQ(readAll(path), QByteArray("[CalcSettings]\r\nUnit=\xb0"
                                        "C\r\nRoomRH=0.85\r\n"));
}

TEST(TIniPadForm, NewFileAndFailedSave)
{
    QTemporaryDir dir;
    TIniPadForm form;
    form.SetFileName(dir.filePath("new.ini"));
    form.LoadFile();
    form.SetText("[A]\nk=1");
    ASSERT_TRUE(form.SaveFile());
    EXPECT_EQ(readAll(dir.filePath("new.ini")), QByteArray("[A]\r\nk=1"));

    form.SetFileName(dir.filePath("no/such/folder/x.ini"));
    EXPECT_FALSE(form.SaveFile());
    EXPECT_TRUE(form.StatusText().startsWith("Unable to write to "));
}

} // namespace
