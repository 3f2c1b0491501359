// The mail layer: the launcher's argument list and the message when no mail program is there.
#include "services/TMapiControl.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeFile.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// A launcher that writes its arguments, one a line, to `out`.
QString fakeLauncher(const kv::test::TempFolder& dir, const std::string& out)
{
    const std::string path = dir.file("fake-mail");
    kv::test::WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out +
                                  ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n");
    QFile::setPermissions(QString::fromStdString(path),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QString::fromStdString(path);
}

} // namespace

TEST(MapiControl, ArgumentsCarrySubjectBodyAndOneAttachEachWithoutAShell)
{
    kv::test::TempFolder dir;
    TMapiControl mail;
    // Quotes and a semicolon would break a shell command; here they are plain text.
    mail.Subject = "Report...";
    mail.Body = "Please find our report attached; \"quoted\" $HOME";
    mail.AttachedFiles = {QString::fromStdString(dir.file("page0.gif")),
                          QString::fromStdString(dir.file("page 1.gif"))};
    const std::string out = dir.file("args.txt");
    mail.SetLauncher(fakeLauncher(dir, out));
    EXPECT_EQ(mail.Send(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(out)), 5000);
    const std::string expected = "--utf8\n--subject\nReport...\n--body\nPlease find our report attached; "
                                 "\"quoted\" $HOME\n--attach\n" +
                                 dir.file("page0.gif") + "\n--attach\n" + dir.file("page 1.gif") + "\n";
    EXPECT_EQ(kv::test::ReadFile(out), expected);
}

TEST(MapiControl, RecipientsAndCopiesInTheirPlaces)
{
    TMapiControl mail;
    mail.Recipients = {"a@example.org"};
    mail.CopyTo = {"b@example.org"};
    mail.BlindCopyTo = {"c@example.org"};
    EXPECT_EQ(mail.Arguments(),
              QStringList({"--utf8", "--cc", "b@example.org", "--bcc", "c@example.org", "a@example.org"}));
}

TEST(MapiControl, MissingLauncherIsNamedInTheMessage)
{
    for (const QString& launcher : {QString("/nonexistent/xdg-email"), QString("kv-no-such-mailer")}) {
        TMapiControl mail;
        mail.SetLauncher(launcher);
        QString shown;
        mail.SetMessageFunc([&](const QString& text) { shown = text; });
        EXPECT_EQ(mail.Send(), TMapiControl::NotSupported);
        EXPECT_TRUE(shown.contains(launcher)) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith("No mail program can be reached")) << shown.toStdString();
    }
}
