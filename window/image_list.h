// The toolbar's pictures and the program icon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QVector>

namespace l5 {

/// Six 16 x 16 pictures with a transparency mask: 0 Save, 2 Open, 4 Save As,
/// and at 1, 3 and 5 greyed copies of the picture before each.
class TImageList {
 public:
  TImageList();
  int Count() const { return static_cast<int>(images_.size()); }
  const QPixmap& operator[](int index) const { return images_.at(index); }

  /// A greyed copy of a picture: its shape kept, its colours faded to grey.
  static QPixmap Greyed(const QPixmap& picture);

 private:
  QVector<QPixmap> images_;
};

/// The program icon: 32 x 32, opaque, in the 16 standard colours.
QIcon ProgramIcon();
QPixmap ProgramIconPixmap();

}  // namespace l5
