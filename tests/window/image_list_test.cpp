// The toolbar's pictures with their greyed copies, and the program's icon.
#include "window/image_list.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <gtest/gtest.h>

namespace l5 {
namespace {

TEST(ImageList, HoldsThreePicturesAndTheirGreyedCopies) {
  TImageList images;
  ASSERT_EQ(images.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(images[i].size(), QSize(16, 16)) << i;
    EXPECT_TRUE(images[i].hasAlphaChannel()) << i;
  }
  for (int i = 0; i < 6; i += 2) {
    const QImage picture = images[i].toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage greyed = images[i + 1].toImage().convertToFormat(QImage::Format_ARGB32);
    bool coloured = false;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QRgb p = picture.pixel(x, y), g = greyed.pixel(x, y);
        EXPECT_EQ(qAlpha(p), qAlpha(g)) << "same mask at " << x << "," << y;
        EXPECT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g));
        if (qAlpha(p) && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))) coloured = true;
      }
    }
    EXPECT_TRUE(coloured) << "picture " << i << " has colour";
  }
}

TEST(ProgramIcon, IsOpaqueIn16Colours) {
  const QImage icon = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  const QList<QRgb> vga = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                           0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                           0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_TRUE(vga.contains(icon.pixel(x, y))) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace l5
