#pragma once
// The bridge between the preview window and the report library: a report
// job whose runs go through the page engine, whose pictures are written by
// the report GIF writer and whose layout is the program's report layout.
#include "app/TPreviewForm.h"

class TPageEngine;
class TReportDefaults;
struct TReportLayout;

namespace kv {

/// A preview layout from the program's report layout, and back (the colour stays).
TPreviewLayout ToPreviewLayout(const TReportLayout& layout);
void FromPreviewLayout(const TPreviewLayout& from, TReportLayout& layout);

/// The job of the report `engine` runs; `programLayout` is read when the preview opens and
/// written when it stores its layout; "Reset margins" takes `defaults`. The engine's context
/// tells the title and which guides are shown. All three must outlive the job.
TReportJob MakeReportJob(TPageEngine& engine, TReportLayout& programLayout, const TReportDefaults& defaults);

} // namespace kv
