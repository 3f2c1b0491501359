#include "controls/UnitsEdit.h"

#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"

namespace kv {

TFmtEdit* NewUnitsEdit(QWidget* parent, const char* name, TUnitsType kind, const char* format, double lo,
                       double hi)
{
    auto* edit = new TFmtEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->SetFormatStr(QString::fromLatin1(format));
    edit->SetRangeLo(lo);
    edit->SetRangeHi(hi);
    auto* units = new TFmtEditLabel(parent);
    units->setObjectName(QString::fromLatin1(name) + QStringLiteral("Units"));
    edit->SetUnitsLabel(units);
    edit->SetUnitsType(kind);
    return edit;
}

} // namespace kv
