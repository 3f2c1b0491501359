/*
 * Renders the pictures of the structure kinds from SVG files built into the application's
 * resources, at any square size, and bundles four sizes into one icon. The resources are
 * registered once, on the first picture request.
 */
#include "databases/StructurePictures.h"

#include "core/TStructInfo.h"

#include <QPainter>
#include <QSvgRenderer>

static void initStructureResources()
{
    Q_INIT_RESOURCE(structures);
}

namespace {

const char* const kFiles[kv::kStructKindCount] = {"wall", "floor", "roof", "door", "window"};

} // namespace

QPixmap StructurePixmap(int kind, int size)
{
    // The static local's initializer runs initStructureResources once, before the first renderer
    // looks up a resource path.
    static const bool once = (initStructureResources(), true);
    (void)once;
    if (kind < 0 || kind >= kv::kStructKindCount) kind = skWall;
    QSvgRenderer renderer(QString(":/structures/%1.svg").arg(kFiles[kind]));
    QPixmap pixmap(size, size);
    // The pixmap is filled with transparency first, so the parts the SVG leaves undrawn stay
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QIcon StructureIcon(int kind)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(StructurePixmap(kind, size));
    return icon;
}
