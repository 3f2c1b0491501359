#pragma once
// A report saved as files: one GIF picture of all pages one below the other,
// or a PDF document (vector text that can be selected and searched). A file
// is written to a temporary name beside its target and renamed when complete,
// so a failed write leaves no partial file behind.
#include "reports/ReportLayout.h"

#include <QImage>
#include <QString>

#include <vector>

class TPageEngine;

namespace kv {

/// Tallest picture a GIF file can hold, px.
inline constexpr int kMaxGifSide = 65535;

/// Writes `pages` (all of the first page's width) one below the other as one GIF picture of at
/// most 256 colours. False, with the reason in `error`, when the pages are missing, the picture
/// would be taller than a GIF allows or the file cannot be written.
bool WriteReportGif(const std::vector<QImage>& pages, const QString& path, QString* error);

/// Runs the report of `engine` into a PDF document of A4 pages at `dpi`; false with `error` set
/// when the file cannot be written.
bool WriteReportPdf(TPageEngine& engine, const TReportLayout& layout, const QString& path,
                    const QString& title, QString* error, int dpi = 300);

} // namespace kv
