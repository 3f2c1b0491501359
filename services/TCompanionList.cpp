/*
 * Reads the companion list from the main settings file into caption and expanded-path pairs for
 * the Tools menu.
 */
#include "services/TCompanions.h"

#include "base/IniText.h"
#include "base/ini/TMemIniFile.h"

QList<TCompanion> kv::ReadCompanions(const QString& mainIni)
{
    TMemIniFile ini(mainIni.toStdString());
    std::vector<std::string> lines;
    ini.ReadSectionValues("Companions", lines);
    QList<TCompanion> list;
    for (const std::string& line : lines) {
        std::string caption, path;
        // Entries keep their order in the file; a line that SplitNameValue rejects, or that has an
        // empty caption or path, adds nothing.
        if (!kv::SplitNameValue(line, caption, path) || caption.empty() || path.empty()) continue;
        list << TCompanion{QString::fromStdString(caption),
                           kv::ExpandCompanionPath(QString::fromStdString(path))};
    }
    return list;
}
