#include "app/ReportJob.h"

#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/TPageEngine.h"

namespace kv {

TPreviewLayout ToPreviewLayout(const TReportLayout& layout)
{
    TPreviewLayout p;
    p.Cm = layout.Positions;
    p.Zoom = layout.Zoom;
    p.Font = layout.Font;
    return p;
}

void FromPreviewLayout(const TPreviewLayout& from, TReportLayout& layout)
{
    layout.Positions = from.Cm;
    layout.Zoom = from.Zoom;
    layout.Font = from.Font;
}

TReportJob MakeReportJob(TPageEngine& engine, TReportLayout& programLayout, const TReportDefaults& defaults)
{
    TReportJob job;
    const TReportContext& context = engine.Context();
    job.Title = context.Titles.isEmpty() ? QString() : context.Titles.front();
    job.Visible = context.GuideVisible;
    job.DefaultCm = defaults.Positions();
    // Runs take the program layout's colour with the preview's positions, zoom and font.
    auto layoutOf = [&programLayout](const TPreviewSetup& s) {
        TReportLayout layout = programLayout;
        FromPreviewLayout(s.Layout, layout);
        return layout;
    };
    job.RunPreview = [&engine, layoutOf](const TPreviewSetup& s) {
        TPageSetup setup;
        setup.PxPerCmX = s.PxPerCmH;
        setup.PxPerCmY = s.PxPerCmV;
        setup.PageWidth = s.PageWidth;
        setup.PageHeight = s.PageHeight;
        return engine.RunToImages(layoutOf(s), setup);
    };
    job.RunOnDevice = [&engine, layoutOf](QPagedPaintDevice& device, const TPreviewSetup& s) {
        if (engine.RunToDevice(layoutOf(s), device) == 0) throw std::runtime_error("the report made no page");
    };
    job.WriteGif = [](const std::vector<QImage>& pages, const QString& path, QString* error) {
        return kv::WriteReportGif(pages, path, error);
    };
    job.LoadLayout = [&programLayout] { return ToPreviewLayout(programLayout); };
    job.StoreLayout = [&programLayout](const TPreviewLayout& l) { FromPreviewLayout(l, programLayout); };
    return job;
}

} // namespace kv
