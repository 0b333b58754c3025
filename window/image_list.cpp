#include "window/image_list.h"

#include <QImage>

#include "pictures/l5config.xpm"
#include "pictures/open.xpm"
#include "pictures/save.xpm"
#include "pictures/save_as.xpm"

namespace l5 {

TImageList::TImageList() {
  for (const char* const* xpm : {save_xpm, open_xpm, save_as_xpm}) {
    const QPixmap picture(xpm);
    images_.push_back(picture);
    images_.push_back(Greyed(picture));
  }
}

QPixmap TImageList::Greyed(const QPixmap& picture) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Light grey tones, so the copy reads as unavailable.
      const int grey = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  return QPixmap::fromImage(image);
}

QPixmap ProgramIconPixmap() { return QPixmap(l5config_xpm); }

QIcon ProgramIcon() { return QIcon(ProgramIconPixmap()); }

}  // namespace l5
