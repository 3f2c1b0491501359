#include "databases/GroupPictures.h"

#include <QPainter>
#include <QSvgRenderer>

static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

const char* const kFiles[kv::kGroupPictureCount] = {
    "beef", "pork",      "lamb",  "poultry", "vegetables", "fruit",
    "fish", "shellfish", "dairy", "candy",   "generic",
};

} // namespace

QPixmap kv::GroupPixmap(int index, int size)
{
    static const bool once = (initPictureResources(), true);
    (void)once;
    if (index < 0 || index >= kv::kGroupPictureCount) index = kv::kGroupPictureCount - 1;
    QSvgRenderer renderer(QString(":/groups/%1.svg").arg(kFiles[index]));
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QIcon kv::GroupIcon(int index)
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(kv::GroupPixmap(index, size));
    return icon;
}
