#pragma once
// The product group pictures: eleven drawings (beef, pork, lamb, poultry &
// rabbit, vegetables, fruit, fish, shellfish, dairy products, candy, and a
// generic crate), drawn from vector sources at any size.
#include <QIcon>
#include <QPixmap>

namespace kv {
/// Number of group pictures; the last is the generic one.
constexpr int kGroupPictureCount = 11;

/// The picture of a group index (0 to 10; anything else gives the generic picture), `size` pixels square.
QPixmap GroupPixmap(int index, int size = 32);
/// The same picture as an icon with 16, 32 and 48 pixel sizes.
QIcon GroupIcon(int index);
} // namespace kv
