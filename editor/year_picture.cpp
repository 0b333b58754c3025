#include "editor/year_picture.h"

#include "editing/year_drawing.h"
#include "qtshared/strings.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace l5::editor {

namespace {

QColor ToQt(const editing::Colour& colour) {
  return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}

QRect ToQt(const editing::Box& box) { return QRect(box.x, box.y, box.width, box.height); }

editing::TextMetrics MetricsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return {[metrics](std::string_view text) {
            return metrics.horizontalAdvance(FromLibrary(std::string(text)));
          },
          metrics.height(), metrics.ascent()};
}

}  // namespace

QColor ChannelColour(int channel) { return ToQt(editing::ChannelColour(channel)); }
QColor OffColour() { return ToQt(editing::OffColour()); }
QColor ClockChangeColour() { return ToQt(editing::ClockChangeColour()); }
QColor MonthLineColour() { return ToQt(editing::MonthLineColour()); }

QString DateText(const planning::PlanDate& date) { return FromLibrary(editing::DateText(date)); }

QImage RenderYearPicture(const TYearPlan& plan, const planning::PlanSettings& settings,
                         QSize size) {
  QImage image(size, QImage::Format_RGB32);
  if (size.isEmpty()) return image;
  const editing::YearPixels pixels =
      editing::RenderYearPixels(plan, settings, size.width(), size.height());
  for (int y = 0; y < pixels.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels.width; ++x) {
      const editing::Colour& c = pixels.At(x, y);
      line[x] = qRgb(c.red, c.green, c.blue);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------

YearPicture::YearPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("YearPicture"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMouseTracking(true);
}

void YearPicture::SetPlan(const TYearPlan& plan, const planning::PlanSettings& settings) {
  plan_ = plan;
  settings_ = settings;
  hasPlan_ = true;
  days_ = planning::PlanOnTimes(plan_);
  hours_ = editing::YearHoursOf(days_, settings_);
  cache_ = QImage();
  update();
}

void YearPicture::Clear() {
  hasPlan_ = false;
  days_.clear();
  hours_.reset();
  cache_ = QImage();
  stale_.clear();
  update();
}

void YearPicture::SetStale(const QString& reason) {
  if (reason == stale_) return;
  stale_ = reason;
  update();
}

// Small enough to leave the dialog room on a small screen; the picture
// reads at that size, the legend wraps.
QSize YearPicture::sizeHint() const { return {800, 420}; }
QSize YearPicture::minimumSizeHint() const { return {260, 180}; }

editing::PictureState YearPicture::State() const {
  return {hasPlan_, settings_, selectedDay_, ToLibrary(stale_), hours_};
}

QRect YearPicture::PictureRect() const {
  return ToQt(editing::YearBox(State(), width(), height(), MetricsOf(font())));
}

void YearPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const editing::PictureState state = State();
  auto colourOf = [this](const editing::DrawItem& item) {
    switch (item.ink) {
      case editing::Ink::Text:
        return palette().color(QPalette::WindowText);
      case editing::Ink::Frame:
        return palette().color(QPalette::Mid);
      case editing::Ink::Background:
        return palette().color(QPalette::Window).darker(108);
      case editing::Ink::Fixed:
        break;
    }
    return ToQt(item.colour);
  };
  for (const editing::DrawItem& item :
       editing::DescribeYearPicture(state, width(), height(), MetricsOf(font()))) {
    const QRect box = ToQt(item.box);
    switch (item.kind) {
      case editing::DrawItem::Kind::Year: {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels(static_cast<int>(box.width() * ratio),
                           static_cast<int>(box.height() * ratio));
        if (cache_.size() != pixels) {
          cache_ = RenderYearPicture(plan_, settings_, pixels);
          cache_.setDevicePixelRatio(ratio);
        }
        painter.drawImage(box.topLeft(), cache_);
        break;
      }
      case editing::DrawItem::Kind::Fill:
        painter.fillRect(box, colourOf(item));
        break;
      case editing::DrawItem::Kind::Frame:
        painter.setPen(QPen(colourOf(item), item.penWidth));
        painter.drawRect(box);
        break;
      case editing::DrawItem::Kind::Line:
        painter.setPen(colourOf(item));
        painter.drawLine(item.box.x, item.box.y, item.box.Right(), item.box.Bottom());
        break;
      case editing::DrawItem::Kind::Text: {
        const Qt::Alignment across = item.align == editing::DrawItem::Align::Right ? Qt::AlignRight
                                     : item.align == editing::DrawItem::Align::Centre
                                         ? Qt::AlignHCenter
                                         : Qt::AlignLeft;
        painter.setPen(colourOf(item));
        painter.drawText(box, across | Qt::AlignVCenter, FromLibrary(item.text));
        break;
      }
      case editing::DrawItem::Kind::WrappedText: {
        const QString text = FromLibrary(item.text);
        const QRect inner = box.adjusted(item.inset, 0, -item.inset, 0);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        QRect where = inner;
        if (item.backing) {
          where = painter.boundingRect(inner, flags, text);
          where = where.adjusted(-item.padding, -item.padding, item.padding, item.padding)
                      .intersected(box);
          painter.fillRect(where, ToQt(*item.backing));
        }
        painter.setPen(colourOf(item));
        painter.drawText(where, flags, text);
        break;
      }
    }
  }
}

std::optional<int> YearPicture::DayAt(const QPoint& position) const {
  const QRect area = PictureRect();
  return editing::DayAt({area.x(), area.y(), area.width(), area.height()}, position.x(),
                        position.y());
}

void YearPicture::SetSelectedDay(int day) {
  if (day == selectedDay_) return;
  selectedDay_ = day;
  update();
}

void YearPicture::mousePressEvent(QMouseEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  const std::optional<int> day = DayAt(event->position().toPoint());
#else
  const std::optional<int> day = DayAt(event->pos());
#endif
  if (event->button() != Qt::LeftButton || !hasPlan_ || !day) {
    QWidget::mousePressEvent(event);
    return;
  }
  SetSelectedDay(*day);
  if (clicked_) clicked_(*day);
}

QString YearPicture::DescribePoint(const QPoint& position) const {
  const QRect area = PictureRect();
  return FromLibrary(editing::DescribePoint(State(),
                                            {area.x(), area.y(), area.width(), area.height()},
                                            days_, position.x(), position.y()));
}

bool YearPicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = DescribePoint(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace l5::editor
