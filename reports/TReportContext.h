#pragma once
// The report context: what a report shows on its pages besides the body
// (titles, letterhead, logo, date, project number and description) and the
// callback that writes the body. One context serves the program; the main
// window fills it before every report (RepStart, RepLetterhead) and the page
// engine reads it while the report runs.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TStdReport;

/// Writes the body of a report with the builder's line operations.
using TReportBody = std::function<void(TStdReport&)>;
/// Shows one of the builder's messages to the user (a message box in the program).
using TReportMessage = std::function<void(const QString&)>;

struct TReportContext
{
    TReportBody Body;
    QStringList Titles;    ///< the first is also the print job's title
    QStringList Subtitles; ///< repeated on every page
    /// The date comes from the project properties, and the first page shows the project number
    /// and description.
    bool UseProjectProperties = false;
    QDate ProjectDate;
    QString ProjectNumber;
    QStringList ProjectDescription;
    QStringList Letterhead{QStringLiteral(" ")};
    QString LogoFile; ///< empty or not a picture: no logo
    bool LogoLeft = false;
    int LogoWidthCm = 4;
    int LogoGapCm = 4;
    QString FirstLineFont;  ///< font name of the letterhead's first line; empty: report font
    QString OtherLinesFont; ///< font name of its other lines; empty: report font
    QString AppTitle = QStringLiteral("Kelvista");
    QString VersionText;
    /// Line advances follow the page's line grid and break pages (set by RepStart).
    bool Paged = false;
    /// Which of the twelve layout positions the preview shows as guides.
    std::array<bool, 12> GuideVisible{};
    /// Where the builder's messages go; standard error when not set.
    TReportMessage ShowMessage;

    /// Shows `text` through ShowMessage, or on standard error.
    void Message(const QString& text) const;
};

namespace kv {

/// Prepares a report: body, titles, subtitles and the project-properties flag; shows the first
/// six guides (margins, mX1, mX2) and makes the report paged.
void RepStart(TReportContext& context, TReportBody body, const QStringList& titles,
              const QStringList& subtitles, bool useProjectProperties);

/// The letterhead and logo: `letterheadFile`, else "Letterhead.txt" in `sharedDataFolder`, else one
/// blank line; `logoFile` when it exists, else "ReportLogo.gif" in `sharedDataFolder`.
/// Widths in whole cm.
void RepLetterhead(TReportContext& context, const QString& letterheadFile, const QString& logoFile,
                   bool logoLeft, int logoWidthCm, int gapCm, const QString& firstLineFont,
                   const QString& otherLinesFont, const QString& sharedDataFolder);

} // namespace kv
