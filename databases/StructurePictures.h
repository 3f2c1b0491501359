#pragma once
// The pictures of the five kinds of structure (wall, floor, roof, door,
// window), drawn from vector sources at any size: the template editor's
// structure list and its kind buttons.
#include <QIcon>
#include <QPixmap>

/// The picture of a structure kind (TStructKind 0 to 4; anything else gives the wall), `size` pixels square.
QPixmap StructurePixmap(int kind, int size = 32);
/// The same picture as an icon with 16, 24, 32 and 48 pixel sizes.
QIcon StructureIcon(int kind);
