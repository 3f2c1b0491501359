#include "app/HelpContacts.h"

#include "base/ini/TMemIniFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace kv {

THelpContacts ReadHelpContacts(const QString& mainIni)
{
    TMemIniFile ini(mainIni.toStdString());
    auto read = [&ini](const char* key) {
        return QString::fromStdString(ini.ReadString("Help", key, "")).trimmed();
    };
    return THelpContacts{read("Enquiry"), read("WebSite")};
}

bool IsMailAddress(const QString& text)
{
    static const QRegularExpression address(R"(^[^\s@,;<>"'-][^\s@,;<>"']*@[^\s@,;<>"']+\.[^\s@,;<>"']+$)");
    return address.match(text).hasMatch();
}

bool IsWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

QString FindHelpFile(const QString& programDir, const QString& installDir, const QString& relative)
{
    for (const QString& dir : {programDir, installDir}) {
        if (dir.isEmpty()) continue;
        const QString path = dir + relative;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

} // namespace kv
