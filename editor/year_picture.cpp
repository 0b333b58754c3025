#include "editor/year_picture.h"

#include "planning/calendar.h"
#include "planning/time_zone.h"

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

constexpr int kDays = static_cast<int>(kDaysInPlan);

const char* const kMonthsOf[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                 "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
const char* const kMonthShort[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                   "июл", "авг", "сен", "окт", "ноя", "дек"};

// The first column whose pixels show day `day` (or, in a picture narrower
// than the year, the column that holds it).
int ColumnOfDay(int day, int width) {
  return width >= kDays ? (day * width + kDays - 1) / kDays : day * width / kDays;
}

QRgb Blend(QRgb under, const QColor& over, double alpha) {
  auto mix = [alpha](int a, int b) {
    return static_cast<int>(std::lround(a * (1.0 - alpha) + b * alpha));
  };
  return qRgb(mix(qRed(under), over.red()), mix(qGreen(under), over.green()),
              mix(qBlue(under), over.blue()));
}

QString ModeText(planning::ChannelMode mode) {
  switch (mode) {
    case planning::ChannelMode::Off:
      return QStringLiteral("выключен");
    case planning::ChannelMode::DuskToDawn:
      return QStringLiteral("от заката до восхода");
    case planning::ChannelMode::Fixed:
      return QStringLiteral("по времени");
  }
  return {};
}

QString TimeText(std::uint32_t ticks) {
  const std::uint32_t minutes = ticks * 2 / 60;
  return QStringLiteral("%1:%2")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QColor ChannelColour(int channel) {
  // Pure red and green, and a blue lifted towards cyan so that it does not
  // sink into the black of "off".
  static constexpr QRgb colours[kChannels] = {qRgb(255, 0, 0), qRgb(0, 230, 0), qRgb(40, 110, 255)};
  return QColor(colours[std::clamp(channel, 0, kChannels - 1)]);
}

QColor OffColour() { return QColor(0, 0, 0); }
QColor ClockChangeColour() { return QColor(255, 150, 0); }
QColor MonthLineColour() { return QColor(255, 255, 255); }

QString DateText(const planning::PlanDate& date) {
  return QStringLiteral("%1 %2 %3 г.")
      .arg(date.day)
      .arg(QString::fromUtf8(kMonthsOf[std::clamp(date.month, 1, 12) - 1]))
      .arg(date.year);
}

QImage RenderYearPicture(const TYearPlan& plan, const planning::PlanSettings& settings,
                         QSize size) {
  QImage image(size, QImage::Format_RGB32);
  if (size.isEmpty()) return image;
  const int width = size.width();
  const int height = size.height();
  const double rowTicks = static_cast<double>(kTicksPerDay) / height;

  // For every day and row, the part of the row each channel is on.
  std::vector<std::array<float, kChannels>> cover(static_cast<std::size_t>(kDays) * height,
                                                  {0, 0, 0});
  const std::vector<ChannelTimes> days = planning::PlanOnTimes(plan);
  for (int d = 0; d < kDays; ++d) {
    const ChannelTimes& times = days[static_cast<std::size_t>(d)];
    auto* rows = &cover[static_cast<std::size_t>(d) * height];
    for (int c = 0; c < kChannels; ++c) {
      for (const auto& [from, to] : times[c]) {
        const int first = static_cast<int>(from / rowTicks);
        const int last = std::min(height - 1, static_cast<int>(std::ceil(to / rowTicks)) - 1);
        for (int y = first; y <= last; ++y) {
          const double overlap =
              std::min<double>(to, (y + 1) * rowTicks) - std::max<double>(from, y * rowTicks);
          if (overlap > 0) rows[y][c] += static_cast<float>(overlap / rowTicks);
        }
      }
    }
  }

  const QColor off = OffColour();
  for (int x = 0; x < width; ++x) {
    const int firstDay = x * kDays / width;
    const int endDay = std::max(firstDay + 1, (x + 1) * kDays / width);
    for (int y = 0; y < height; ++y) {
      double r = off.red(), g = off.green(), b = off.blue();
      for (int d = firstDay; d < endDay; ++d) {
        const auto& part = cover[static_cast<std::size_t>(d) * height + y];
        for (int c = 0; c < kChannels; ++c) {
          const double share = std::min(1.0f, part[c]) / double(endDay - firstDay);
          const QColor colour = ChannelColour(c);
          r += share * colour.red();
          g += share * colour.green();
          b += share * colour.blue();
        }
      }
      auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
      reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(channel(r), channel(g), channel(b));
    }
  }

  auto line = [&](int day, const QColor& colour, double alpha) {
    const int x = ColumnOfDay(day, width);
    if (x >= width) return;
    for (int y = 0; y < height; ++y) {
      QRgb& pixel = reinterpret_cast<QRgb*>(image.scanLine(y))[x];
      pixel = Blend(pixel, colour, alpha);
    }
  };
  // Month starts are faint so that they do not hide the first of the month;
  // the clock changes are drawn over them, in full.
  for (int d = 1; d < kDays; ++d) {
    const planning::PlanDate date = planning::DateOfIndex(settings.year, d);
    if (date.day == 1) line(d, MonthLineColour(), 0.3);
  }
  for (int d = 0; d < kDays; ++d) {
    if (planning::ClocksChangeOn(settings.zone, planning::DateOfIndex(settings.year, d))) {
      line(d, ClockChangeColour(), 1.0);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------

namespace {

constexpr int kGap = 6;
constexpr int kSwatch = 12;

struct LegendItem {
  QColor colour;
  bool isLine = false;
  QString text;
};

std::vector<LegendItem> LegendItems(const planning::PlanSettings& settings) {
  std::vector<LegendItem> items;
  for (int c = 0; c < kChannels; ++c) {
    items.push_back(
        {ChannelColour(c), false,
         QStringLiteral("Канал %1: %2").arg(c + 1).arg(ModeText(settings.channels[c].mode))});
  }
  const QColor one = ChannelColour(0), two = ChannelColour(1);
  items.push_back(
      {QColor(std::min(255, one.red() + two.red()), std::min(255, one.green() + two.green()),
              std::min(255, one.blue() + two.blue())),
       false, QStringLiteral("смешанный цвет: каналы включены вместе")});
  items.push_back({ClockChangeColour(), true, QStringLiteral("смена времени")});
  items.push_back({QColor(110, 110, 110), true, QStringLiteral("начало месяца")});
  return items;
}

int ItemWidth(const QFontMetrics& metrics, const LegendItem& item) {
  return kSwatch + 4 + metrics.horizontalAdvance(item.text) + 3 * kGap;
}

}  // namespace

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
  cache_ = QImage();
  update();
}

void YearPicture::Clear() {
  hasPlan_ = false;
  days_.clear();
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

int YearPicture::LegendHeight(int width) const {
  const QFontMetrics metrics(font());
  int rows = 1, x = 0;
  for (const LegendItem& item : LegendItems(settings_)) {
    const int w = ItemWidth(metrics, item);
    if (x > 0 && x + w > width) {
      ++rows;
      x = 0;
    }
    x += w;
  }
  return rows * (metrics.height() + 4);
}

QRect YearPicture::PictureRect() const {
  const QFontMetrics metrics(font());
  const int left = metrics.horizontalAdvance(QStringLiteral("24:00")) + 2 * kGap;
  const int top = metrics.height() / 2 + 2;
  const int right = kGap * 2;
  const int bottom = metrics.height() + kGap + kGap + LegendHeight(width() - left - right);
  return QRect(left, top, std::max(1, width() - left - right),
               std::max(1, height() - top - bottom));
}

void YearPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = PictureRect();
  const QFontMetrics metrics(font());

  if (!hasPlan_) {
    painter.fillRect(area, palette().color(QPalette::Window).darker(108));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Плана ещё нет: нажмите «Новый план» или «Изменить план»."));
    return;
  }

  const qreal ratio = devicePixelRatioF();
  const QSize pixels(static_cast<int>(area.width() * ratio),
                     static_cast<int>(area.height() * ratio));
  if (cache_.size() != pixels) {
    cache_ = RenderYearPicture(plan_, settings_, pixels);
    cache_.setDevicePixelRatio(ratio);
  }
  painter.drawImage(area.topLeft(), cache_);

  // Hours down the left, with faint lines across so that a time can be read
  // off the middle of the year.
  const int hourStep = area.height() >= 8 * (metrics.height() + 4) ? 3 : 6;
  for (int hour = 0; hour <= 24; hour += hourStep) {
    const int y = area.top() + static_cast<int>(std::lround(area.height() * hour / 24.0));
    if (hour > 0 && hour < 24) {
      painter.setPen(QColor(255, 255, 255, 45));
      painter.drawLine(area.left(), y, area.right(), y);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    const QString label = QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    painter.drawText(QRect(0, y - metrics.height() / 2, area.left() - kGap, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(area.adjusted(-1, -1, 0, 0));

  if (selectedDay_ >= 0 && selectedDay_ < kDays) {
    // A light frame inside a dark one, so that it shows on the dark night
    // and on any channel's colour; at least a few pixels wide in a narrow
    // picture.
    const int x0 = area.left() + area.width() * selectedDay_ / kDays;
    const int x1 = area.left() + area.width() * (selectedDay_ + 1) / kDays;
    const QRect column(x0 - 1, area.top(), std::max(3, x1 - x0 + 2), area.height() - 1);
    painter.setPen(QPen(QColor(0, 0, 0), 3));
    painter.drawRect(column);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.drawRect(column);
  }

  if (!stale_.isEmpty()) {
    // Greyed, so that it is not read as the plan of the present settings.
    painter.fillRect(area, QColor(128, 128, 128, 200));
    const QRect box = area.adjusted(area.width() / 10, 0, -area.width() / 10, 0);
    QRect text = painter.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, stale_);
    text = text.adjusted(-kGap, -kGap, kGap, kGap).intersected(area);
    painter.fillRect(text, QColor(255, 255, 255, 235));
    painter.setPen(QColor(0x8b, 0, 0));
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, stale_);
  }

  // Month names under the middle of each month.
  painter.setPen(palette().color(QPalette::WindowText));
  const int labelTop = area.bottom() + 1 + kGap / 2;
  int monthStart = 0;
  for (int month = 1; month <= 12; ++month) {
    const int days = planning::DaysInMonth(settings_.year, month);
    const int x0 = area.left() + area.width() * monthStart / kDays;
    const int x1 = area.left() + area.width() * (monthStart + days) / kDays;
    // In a narrow picture the names shrink to their first letters.
    QString name = QString::fromUtf8(kMonthShort[month - 1]);
    if (metrics.horizontalAdvance(name) + 2 > x1 - x0) name.truncate(1);
    painter.drawText(QRect(x0, labelTop, x1 - x0, metrics.height()), Qt::AlignCenter, name);
    monthStart += days;
  }

  // The legend, wrapped to the picture's width.
  int x = area.left();
  int y = labelTop + metrics.height() + kGap;
  for (const LegendItem& item : LegendItems(settings_)) {
    const int w = ItemWidth(metrics, item);
    if (x > area.left() && x + w > area.right()) {
      x = area.left();
      y += metrics.height() + 4;
    }
    const QRect swatch(x, y + (metrics.height() - kSwatch) / 2, kSwatch, kSwatch);
    if (item.isLine) {
      painter.fillRect(swatch, OffColour());
      painter.fillRect(QRect(swatch.center().x() - 1, swatch.top(), 2, kSwatch), item.colour);
    } else {
      painter.fillRect(swatch, item.colour);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(swatch.right() + 5, y + metrics.ascent()), item.text);
    x += w;
  }
}

std::optional<int> YearPicture::DayAt(const QPoint& position) const {
  const QRect area = PictureRect();
  if (!area.contains(position)) return std::nullopt;
  return std::clamp((position.x() - area.left()) * kDays / area.width(), 0, kDays - 1);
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
  const std::optional<int> found = DayAt(position);
  if (!hasPlan_ || !found || days_.size() != kDaysInPlan) return {};
  const QRect area = PictureRect();
  const int day = *found;
  const auto tick = static_cast<std::uint32_t>(std::clamp<long long>(
      static_cast<long long>(position.y() - area.top()) * kTicksPerDay / area.height(), 0,
      kTicksPerDay - 1));
  QString text = QStringLiteral("День %1 — %2, %3")
                     .arg(day)
                     .arg(DateText(planning::DateOfIndex(settings_.year, day)))
                     .arg(TimeText(tick));
  for (int c = 0; c < kChannels; ++c) {
    const auto& on = days_[day][c];
    const bool isOn = std::any_of(on.begin(), on.end(), [tick](const auto& stretch) {
      return stretch.first <= tick && tick < stretch.second;
    });
    text += QStringLiteral("\nКанал %1: %2")
                .arg(c + 1)
                .arg(isOn ? QStringLiteral("включён") : QStringLiteral("выключен"));
  }
  return text;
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
