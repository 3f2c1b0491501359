#include "app/ReportSettings.h"

#include "reports/ReportLayout.h"
#include "services/TRegistry.h"

#include <QMessageBox>
#include <optional>

namespace {

std::optional<TReportLayout>& storedLayout()
{
    static std::optional<TReportLayout> layout;
    return layout;
}

void warnLayout(const QString& text)
{
    QMessageBox::warning(nullptr, QStringLiteral("Kelvista"), text);
}

} // namespace

namespace kv {

TReportDefaults& ProgramReportDefaults()
{
    static TReportDefaults defaults = [] {
        TReportDefaults d;
        d.RepSetTabs({7.0, 9.0});
        return d;
    }();
    return defaults;
}

TReportLayout& ProgramReportLayout()
{
    auto& layout = storedLayout();
    if (!layout) layout = kv::LoadReportLayout(AppRegistry(), ProgramReportDefaults(), &warnLayout);
    return *layout;
}

void SaveProgramReportLayout()
{
    if (storedLayout()) kv::SaveReportLayout(AppRegistry(), *storedLayout());
}

} // namespace kv
