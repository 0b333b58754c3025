#include "editing/year_drawing.h"

#include "editing/choice_words.h"
#include "planning/time_zone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace l5::editing {
namespace {

constexpr int kDays = static_cast<int>(kDaysInPlan);

// The picture's measures at 96 DPI, in the toolkit's pixels at `scale`;
// none thinner than a pixel.
struct Measures {
  explicit Measures(double scale)
      : gap(Of(6, scale)),
        swatch(Of(12, scale)),
        holidayTick(Of(5, scale)),
        line(Of(1, scale)),
        spacing(Of(4, scale)),
        nudge(Of(2, scale)),
        selection(Of(3, scale)) {}
  static int Of(int pixels, double scale) {
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
  }
  int gap;          // between the year and its texts, and round the legend's items
  int swatch;       // the legend's colour squares
  int holidayTick;  // how tall the holidays' ticks under the year are
  int line;         // a line's width: the frame, the hours across
  int spacing;      // between a swatch and its text, and between rows of texts
  int nudge;        // above the year, and beside a month's name
  int selection;    // the dark frame round the chosen day
};

// The first column whose pixels show day `day` (or, in a picture narrower
// than the year, the column that holds it).
int ColumnOfDay(int day, int width) {
  return width >= kDays ? (day * width + kDays - 1) / kDays : day * width / kDays;
}

Colour Blend(const Colour& under, const Colour& over, double alpha) {
  auto mix = [alpha](int a, int b) {
    return static_cast<std::uint8_t>(std::lround(a * (1.0 - alpha) + b * alpha));
  };
  return {mix(under.red, over.red), mix(under.green, over.green), mix(under.blue, over.blue)};
}

std::string TimeText(std::uint32_t ticks) {
  const std::uint32_t minutes = ticks * 2 / 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u", minutes / 60, minutes % 60);
  return text;
}

struct LegendItem {
  Colour colour;
  bool isLine = false;
  std::string text;
  bool isTick = false;
  bool bare = false;     // text alone, going on from the item before
  bool endsRow = false;  // the next item starts a row of its own
};

// The room the holidays' ticks take under the year, if the plan has any.
int TickRoom(const planning::PlanSettings& settings, const Measures& m) {
  return settings.holidays.Empty() ? 0 : m.holidayTick;
}

std::vector<LegendItem> LegendItems(const PictureState& state) {
  const planning::PlanSettings& settings = state.settings;
  std::vector<LegendItem> items;
  for (int c = 0; c < kChannels; ++c) {
    items.push_back({ChannelColour(c), false,
                     "Канал " + std::to_string(c + 1) + ": " +
                         std::string(WordsOf(kModeWords, settings.channels[c].mode))});
    // With the hours, each channel has a row of its own, its figures
    // wrapping after it as whole pieces.
    if (state.hasPlan && state.hours) {
      for (std::string& part : ChannelHoursParts(*state.hours, settings, c)) {
        items.push_back({{}, false, std::move(part), false, true});
      }
      items.back().endsRow = true;
    }
  }
  items.push_back({MixedColour(), false, "смешанный цвет: каналы включены вместе"});
  items.push_back({ClockChangeColour(), true, "смена времени"});
  items.push_back({{110, 110, 110}, true, "начало месяца"});
  if (!settings.holidays.Empty()) items.push_back({HolidayColour(), false, "праздник", true});
  return items;
}

int ItemWidth(const TextMetrics& metrics, const LegendItem& item, const Measures& m) {
  return (item.bare ? 0 : m.swatch + m.spacing) + metrics.width(item.text) + 3 * m.gap;
}

int LegendHeight(const PictureState& state, int width, const TextMetrics& metrics,
                 const Measures& m) {
  int rows = 1, x = 0;
  for (const LegendItem& item : LegendItems(state)) {
    const int w = ItemWidth(metrics, item, m);
    if (x > 0 && x + w > width) {
      ++rows;
      x = 0;
    }
    x += w;
    if (item.endsRow) {
      ++rows;
      x = 0;
    }
  }
  return rows * (metrics.height + m.spacing);
}

DrawItem Filled(const Box& box, Colour colour) {
  DrawItem item;
  item.kind = DrawItem::Kind::Fill;
  item.box = box;
  item.colour = colour;
  return item;
}

DrawItem Written(const Box& box, std::string text, DrawItem::Align align, Ink ink = Ink::Text) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.box = box;
  item.ink = ink;
  item.text = std::move(text);
  item.align = align;
  return item;
}

}  // namespace

Colour ChannelColour(int channel) {
  // Pure red and green, and a blue lifted towards cyan so that it does not
  // sink into the black of "off".
  static constexpr Colour colours[kChannels] = {{255, 0, 0}, {0, 230, 0}, {40, 110, 255}};
  return colours[std::clamp(channel, 0, kChannels - 1)];
}

Colour OffColour() { return {0, 0, 0}; }

Colour MixedColour() {
  const Colour one = ChannelColour(0), two = ChannelColour(1);
  auto add = [](int a, int b) { return static_cast<std::uint8_t>(std::min(255, a + b)); };
  return {add(one.red, two.red), add(one.green, two.green), add(one.blue, two.blue)};
}

Colour ClockChangeColour() { return {255, 150, 0}; }
Colour MonthLineColour() { return {255, 255, 255}; }
Colour HolidayColour() { return {210, 0, 110}; }

YearPixels RenderYearPixels(const TYearPlan& plan, const planning::PlanSettings& settings,
                            int width, int height) {
  YearPixels image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  const double rowTicks = static_cast<double>(kTicksPerDay) / height;

  // For every day and row, the part of the row each channel is on.
  std::vector<std::array<float, kChannels>> cover(static_cast<std::size_t>(kDays) * height,
                                                  {0, 0, 0});
  const std::vector<planning::ChannelTimes> days = planning::PlanOnTimes(plan);
  for (int d = 0; d < kDays; ++d) {
    const planning::ChannelTimes& times = days[static_cast<std::size_t>(d)];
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

  const Colour off = OffColour();
  for (int x = 0; x < width; ++x) {
    const int firstDay = x * kDays / width;
    const int endDay = std::max(firstDay + 1, (x + 1) * kDays / width);
    for (int y = 0; y < height; ++y) {
      double r = off.red, g = off.green, b = off.blue;
      for (int d = firstDay; d < endDay; ++d) {
        const auto& part = cover[static_cast<std::size_t>(d) * height + y];
        for (int c = 0; c < kChannels; ++c) {
          const double share = std::min(1.0f, part[c]) / double(endDay - firstDay);
          const Colour colour = ChannelColour(c);
          r += share * colour.red;
          g += share * colour.green;
          b += share * colour.blue;
        }
      }
      auto channel = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
      };
      image.pixels[static_cast<std::size_t>(y) * width + x] = {channel(r), channel(g), channel(b)};
    }
  }

  auto line = [&](int day, const Colour& colour, double alpha) {
    const int x = ColumnOfDay(day, width);
    if (x >= width) return;
    for (int y = 0; y < height; ++y) {
      Colour& pixel = image.pixels[static_cast<std::size_t>(y) * width + x];
      pixel = Blend(pixel, colour, alpha);
    }
  };
  // Month starts are faint so that they do not hide the first of the month;
  // the clock changes are drawn over them, in full.
  for (int d = 1; d < kDays; ++d) {
    const planning::PlanDate date = planning::DateOfIndex(settings.year, d);
    if (date.day == 1) line(d, MonthLineColour(), 0.3);
  }
  for (const planning::ClockChange& change :
       planning::ClockChangesIn(settings.zone, settings.year)) {
    line(static_cast<int>(change.day), ClockChangeColour(), 1.0);
  }
  return image;
}

Box YearBox(const PictureState& state, int width, int height, const TextMetrics& metrics,
            double scale) {
  const Measures m(scale);
  const int left = metrics.width("24:00") + 2 * m.gap;
  const int top = metrics.height / 2 + m.nudge;
  const int right = m.gap * 2;
  const int bottom = TickRoom(state.settings, m) + metrics.height + m.gap + m.gap +
                     LegendHeight(state, width - left - right, metrics, m);
  return {left, top, std::max(1, width - left - right), std::max(1, height - top - bottom)};
}

std::vector<DrawItem> DescribeYearPicture(const PictureState& state, int width, int height,
                                          const TextMetrics& metrics, double scale) {
  const Measures m(scale);
  std::vector<DrawItem> items;
  const Box area = YearBox(state, width, height, metrics, scale);

  if (!state.hasPlan) {
    DrawItem ground = Filled(area, {});
    ground.ink = Ink::Background;
    items.push_back(ground);
    DrawItem text;
    text.kind = DrawItem::Kind::WrappedText;
    text.box = area;
    text.ink = Ink::Text;
    text.text = "Плана ещё нет: нажмите «Новый план» или «Изменить план».";
    items.push_back(text);
    return items;
  }

  DrawItem year;
  year.kind = DrawItem::Kind::Year;
  year.box = area;
  items.push_back(year);

  // Hours down the left, with faint lines across so that a time can be read
  // off the middle of the year.
  const int hourStep = area.height >= 8 * (metrics.height + m.spacing) ? 3 : 6;
  for (int hour = 0; hour <= 24; hour += hourStep) {
    const int y = area.y + static_cast<int>(std::lround(area.height * hour / 24.0));
    if (hour > 0 && hour < 24) {
      DrawItem across;
      across.kind = DrawItem::Kind::Line;
      across.box = {area.x, y, area.width - 1, 0};
      across.colour = {255, 255, 255, 45};
      across.penWidth = m.line;
      items.push_back(across);
    }
    char label[8];
    std::snprintf(label, sizeof label, "%02d:00", hour);
    items.push_back(Written({0, y - metrics.height / 2, area.x - m.gap, metrics.height}, label,
                            DrawItem::Align::Right));
  }
  DrawItem frame;
  frame.kind = DrawItem::Kind::Frame;
  // Outside the year however wide its line, which is centred on the box.
  const int out = m.line;
  frame.box = {area.x - out, area.y - out, area.width + 2 * out - 1, area.height + 2 * out - 1};
  frame.ink = Ink::Frame;
  frame.penWidth = m.line;
  items.push_back(frame);

  if (state.selectedDay >= 0 && state.selectedDay < kDays) {
    // A light frame inside a dark one, so that it shows on the dark night
    // and on any channel's colour; at least a few pixels wide in a narrow
    // picture.
    const int x0 = area.x + area.width * state.selectedDay / kDays;
    const int x1 = area.x + area.width * (state.selectedDay + 1) / kDays;
    const Box column{x0 - m.line, area.y, std::max(m.selection, x1 - x0 + 2 * m.line),
                     area.height - 1};
    DrawItem dark;
    dark.kind = DrawItem::Kind::Frame;
    dark.box = column;
    dark.penWidth = m.selection;
    items.push_back(dark);
    DrawItem light = dark;
    light.penWidth = m.line;
    light.colour = {255, 255, 255};
    items.push_back(light);
  }

  if (!state.stale.empty()) {
    // Greyed, so that it is not read as the plan of the present settings.
    items.push_back(Filled(area, {128, 128, 128, 200}));
    DrawItem reason;
    reason.kind = DrawItem::Kind::WrappedText;
    reason.box = area;
    reason.inset = area.width / 10;
    reason.colour = {0x8b, 0, 0};
    reason.text = state.stale;
    reason.backing = Colour{255, 255, 255, 235};
    reason.padding = m.gap;
    items.push_back(reason);
  }

  // The holidays' columns ticked under the year, where they hide nothing.
  for (const Box& tick : HolidayTicks(state, area, scale)) {
    items.push_back(Filled(tick, HolidayColour()));
  }

  // Month names under the middle of each month; in a narrow picture they
  // shrink to their first letters.
  const int labelTop = area.Bottom() + TickRoom(state.settings, m) + m.gap / 2;
  int monthStart = 0;
  for (int month = 1; month <= 12; ++month) {
    const int days = planning::DaysInMonth(state.settings.year, month);
    const int x0 = area.x + area.width * monthStart / kDays;
    const int x1 = area.x + area.width * (monthStart + days) / kDays;
    std::string name(MonthShortText(month));
    if (metrics.width(name) + m.nudge > x1 - x0) name = name.substr(0, 2);  // one Cyrillic letter
    items.push_back(
        Written({x0, labelTop, x1 - x0, metrics.height}, name, DrawItem::Align::Centre));
    monthStart += days;
  }

  // The legend, wrapped to the picture's width.
  int x = area.x;
  int y = labelTop + metrics.height + m.gap;
  for (const LegendItem& legend : LegendItems(state)) {
    const int w = ItemWidth(metrics, legend, m);
    if (x > area.x && x + w > area.Right() - 1) {
      x = area.x;
      y += metrics.height + m.spacing;
    }
    const Box swatch{x, y + (metrics.height - m.swatch) / 2, m.swatch, m.swatch};
    if (legend.bare) {
      items.push_back(Written({x, y, w, metrics.height}, legend.text, DrawItem::Align::Left));
    } else if (legend.isTick) {
      items.push_back(Filled({swatch.x, swatch.Bottom() - m.holidayTick, m.swatch, m.holidayTick},
                             legend.colour));
    } else if (legend.isLine) {
      items.push_back(Filled(swatch, OffColour()));
      items.push_back(Filled({swatch.x + m.swatch / 2 - m.line, swatch.y, 2 * m.line, m.swatch},
                             legend.colour));
    } else {
      items.push_back(Filled(swatch, legend.colour));
    }
    if (!legend.bare) {
      items.push_back(
          Written({swatch.Right() + m.spacing, y, w - m.swatch - m.spacing, metrics.height},
                  legend.text, DrawItem::Align::Left));
    }
    x += w;
    if (legend.endsRow) {
      x = area.x;
      y += metrics.height + 4;
    }
  }
  return items;
}

std::vector<Box> HolidayTicks(const PictureState& state, const Box& year, double scale) {
  const Measures m(scale);
  std::vector<Box> ticks;
  const planning::PlanSettings& settings = state.settings;
  if (!state.hasPlan || settings.holidays.Empty()) return ticks;
  for (int d = 0; d < kDays; ++d) {
    if (!planning::IsHoliday(settings.holidays, planning::DateOfIndex(settings.year, d))) continue;
    const int x0 = year.x + year.width * d / kDays;
    const int x1 = year.x + year.width * (d + 1) / kDays;
    // Below the frame's line; at least two pixels wide in a narrow picture.
    const Box tick{x0, year.Bottom() + m.line, std::max(2 * m.line, x1 - x0),
                   m.holidayTick - m.line};
    // Days next to each other make one bar.
    if (!ticks.empty() && ticks.back().Right() >= tick.x) {
      ticks.back().width = std::max(ticks.back().Right(), tick.Right()) - ticks.back().x;
    } else {
      ticks.push_back(tick);
    }
  }
  return ticks;
}

std::optional<int> DayAt(const Box& year, int x, int y) {
  if (!year.Contains(x, y)) return std::nullopt;
  return std::clamp((x - year.x) * kDays / year.width, 0, kDays - 1);
}

std::string DescribePoint(const PictureState& state, const Box& year,
                          const std::vector<planning::ChannelTimes>& days, int x, int y) {
  const std::optional<int> found = DayAt(year, x, y);
  if (!state.hasPlan || !found || days.size() != kDaysInPlan) return {};
  const int day = *found;
  const auto tick = static_cast<std::uint32_t>(std::clamp<long long>(
      static_cast<long long>(y - year.y) * kTicksPerDay / year.height, 0, kTicksPerDay - 1));
  const planning::PlanDate date = planning::DateOfIndex(state.settings.year, day);
  std::string text = "День " + std::to_string(day) + " — " + DateText(date) +
                     (planning::IsHoliday(state.settings.holidays, date) ? ", праздник" : "") +
                     ", " + TimeText(tick);
  for (int c = 0; c < kChannels; ++c) {
    const auto& on = days[static_cast<std::size_t>(day)][c];
    const bool isOn = std::any_of(on.begin(), on.end(), [tick](const auto& stretch) {
      return stretch.first <= tick && tick < stretch.second;
    });
    text += "\nКанал " + std::to_string(c + 1) + ": " + (isOn ? "включён" : "выключен");
  }
  return text;
}

}  // namespace l5::editing
