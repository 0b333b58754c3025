// icon_png: writes the program's icon picture as a PNG of the given size, for
// the icon theme. The picture is pixel art, so it is scaled without smoothing:
// each pixel becomes a square block (or, below its size, is dropped).
//
//   icon_png PICTURE.xpm SIZE OUT.png
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("Usage: icon_png PICTURE.xpm SIZE OUT.png\n", stderr);
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]), "XPM");
  if (picture.isNull()) {
    std::fprintf(stderr, "icon_png: cannot read %s\n", argv[1]);
    return 1;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "icon_png: bad size %s\n", argv[2]);
    return 2;
  }
  const QImage icon = picture.convertToFormat(QImage::Format_ARGB32)
                          .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
