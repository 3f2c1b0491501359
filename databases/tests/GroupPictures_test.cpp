/*
 * Checks every group picture as a 32-pixel tile, and that indexes out of range draw the same as
 * index 10.
 */
#include "databases/GroupPictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(GroupPictures, EveryPictureDrawsAndDiffers)
{
    QImage previous;
    for (int i = 0; i < kv::kGroupPictureCount; ++i) {
        SCOPED_TRACE(i);
        const QImage img = kv::GroupPixmap(i, 32).toImage();
        ASSERT_EQ(img.size(), QSize(32, 32));
        // The tile is opaque in the middle and transparent in the corner.
        EXPECT_EQ(qAlpha(img.pixel(16, 16)), 255);
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        // On the first pass previous is an empty QImage, so the first tile only has to differ from
        // that.
        EXPECT_NE(img, previous);
        previous = img;
    }
    EXPECT_EQ(kv::GroupPixmap(42).toImage(), kv::GroupPixmap(10).toImage());
    EXPECT_EQ(kv::GroupPixmap(-1).toImage(), kv::GroupPixmap(10).toImage());
}

} // namespace
