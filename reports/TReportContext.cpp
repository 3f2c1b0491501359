// Report context: preparing a report before it runs.
#include "reports/TReportContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

void TReportContext::Message(const QString& text) const
{
    // Without a handler the text goes to stderr as UTF-8.
    if (ShowMessage)
        ShowMessage(text);
    else
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

namespace {

/// The lines of a text file, one element per line; false when it cannot be read.
bool readLines(const QString& path, QStringList& lines)
{
    QFile f(path);
    // The isFile check turns away missing paths and folders; the list is cleared only after a
    // successful open, so a failed read leaves the caller's lines as they were.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    lines.clear();
    while (!in.atEnd())
        lines << in.readLine();
    return true;
}

/// `name` in `folder` in any letter case (data copied from elsewhere keeps its own spelling).
QString findInFolder(const QDir& folder, const QString& name)
{
    if (folder.exists(name)) return folder.filePath(name);
    // The exact name is tried first, then a name filter. When nothing matches, the exact path is
    // still returned, and reading it fails later.
    const QStringList found = folder.entryList({name}, QDir::Files);
    return found.isEmpty() ? folder.filePath(name) : folder.filePath(found.front());
}

} // namespace

namespace kv {

void RepStart(TReportContext& context, TReportBody body, const QStringList& titles,
              const QStringList& subtitles, bool useProjectProperties)
{
    context.Body = std::move(body);
    context.Titles = titles;
    context.Subtitles = subtitles;
    context.UseProjectProperties = useProjectProperties;
    // Every guide is hidden, then the first six are shown again.
    context.GuideVisible.fill(false);
    for (int i = 0; i < 6; ++i)
        context.GuideVisible[static_cast<std::size_t>(i)] = true;
    context.Paged = true;
}

void RepLetterhead(TReportContext& context, const QString& letterheadFile, const QString& logoFile,
                   bool logoLeft, int logoWidthCm, int gapCm, const QString& firstLineFont,
                   const QString& otherLinesFont, const QString& sharedDataFolder)
{
    const QDir shared(sharedDataFolder);
    QStringList lines;
    // The given letterhead file comes first, then Letterhead.txt in the shared folder; when
    // neither can be read, a single line holding one space keeps the letterhead from being empty.
    if (!readLines(letterheadFile, lines) &&
        !readLines(findInFolder(shared, QStringLiteral("Letterhead.txt")), lines))
        lines = QStringList{QStringLiteral(" ")};
    context.Letterhead = lines;
    // A logo path that is not a file is replaced by ReportLogo.gif in the shared folder; if that
    // does not load as a picture either, writeLogo draws nothing.
    context.LogoFile =
        QFileInfo(logoFile).isFile() ? logoFile : findInFolder(shared, QStringLiteral("ReportLogo.gif"));
    context.LogoLeft = logoLeft;
    context.LogoWidthCm = logoWidthCm;
    context.LogoGapCm = gapCm;
    context.FirstLineFont = firstLineFont;
    context.OtherLinesFont = otherLinesFont;
}

} // namespace kv
