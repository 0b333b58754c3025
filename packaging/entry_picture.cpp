// entry_picture: draws the menu entry as a desktop file describes it, for the
// README: its icon with Name and Comment, once in Russian and once in English,
// and the file type it opens. It reads the installed files, so the picture
// shows what the package holds; it is not a screenshot of a desktop.
//
//   entry_picture DESKTOP_FILE ICON.png OUT.png
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

// The keys of the [Desktop Entry] group, localized ones as "Name[ru]".
QMap<QString, QString> ReadEntry(const QString& path) {
  QMap<QString, QString> keys;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return keys;
  bool inEntry = false;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith('[')) {
      inEntry = line == "[Desktop Entry]";
    } else if (inEntry && !line.startsWith('#') && line.contains('=')) {
      const int equals = line.indexOf('=');
      keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("Usage: entry_picture DESKTOP_FILE ICON.png OUT.png\n", stderr);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QMap<QString, QString> entry = ReadEntry(QString::fromLocal8Bit(argv[1]));
  const QImage icon(QString::fromLocal8Bit(argv[2]));
  if (entry.isEmpty() || icon.isNull()) {
    std::fprintf(stderr, "entry_picture: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }

  const int width = 640;
  const int rowHeight = 72;
  const int top = 34;
  QImage picture(width, top + 2 * rowHeight + 40, QImage::Format_RGB32);
  picture.fill(QColor(0xf6, 0xf5, 0xf4));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font("DejaVu Sans");
  font.setPixelSize(13);
  QFont bold = font;
  bold.setBold(true);
  bold.setPixelSize(15);

  painter.setFont(font);
  painter.setPen(QColor(0x5e, 0x5c, 0x64));
  painter.drawText(16, 22, "l5config.desktop: Name, Comment, Icon=" + entry.value("Icon"));

  const struct {
    QString label, name, comment;
  } rows[] = {
      {"ru", entry.value("Name[ru]"), entry.value("Comment[ru]")},
      {"en", entry.value("Name"), entry.value("Comment")},
  };
  int y = top;
  for (const auto& row : rows) {
    painter.fillRect(8, y + 4, width - 16, rowHeight - 8, Qt::white);
    painter.drawImage(QPoint(20, y + (rowHeight - icon.height()) / 2), icon);
    painter.setFont(bold);
    painter.setPen(QColor(0x24, 0x1f, 0x31));
    painter.drawText(84, y + 30, row.name);
    painter.setFont(font);
    painter.setPen(QColor(0x5e, 0x5c, 0x64));
    painter.drawText(
        QRect(84, y + 38, width - 84 - 48, 20), Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(row.comment, Qt::ElideRight, width - 84 - 48));
    painter.drawText(width - 40, y + 30, row.label);
    y += rowHeight;
  }
  painter.drawText(16, y + 24,
                   "Exec=" + entry.value("Exec") + "    MimeType=" + entry.value("MimeType"));
  painter.end();
  if (!picture.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "entry_picture: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
