// The picture of a whole year plan, without a toolkit: the days of the year
// across, the hours of the day down, each channel's on-time in its own
// colour, and around it the hours, the month names and a legend. The year
// itself comes as pixels (RenderYearPixels); the rest as a list of what to
// draw where (DescribeYearPicture), which each toolkit paints with its own
// pen and font, having measured the texts for it.
#pragma once

#include "conversion/year_plan.h"
#include "editing/date_text.h"
#include "editing/hours_text.h"
#include "planning/calendar.h"
#include "planning/day_table.h"
#include "planning/plan_settings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace l5::editing {

/// A colour as red, green, blue and opacity (255: opaque).
struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

/// The channels add up as light does: red, green and blue, so that channels
/// on together show as their mix (1 and 2 yellow, all three white) and off
/// stays black.
Colour ChannelColour(int channel);
Colour OffColour();
/// Channels 1 and 2 on together, as the legend shows the mix.
Colour MixedColour();
/// Thin vertical lines: days on which the clocks change, and month starts.
Colour ClockChangeColour();
Colour MonthLineColour();
/// The ticks under the year that mark the plan's holidays.
Colour HolidayColour();

/// The year's pixels, row by row from 00:00 down to 24:00, day index 0 to
/// 365 across. A pixel that covers part of a channel's on-time gets that
/// part of the channel's colour. The days on which the clocks change under
/// `settings`' time zone and the first days of months are marked with lines
/// at their left edge.
struct YearPixels {
  int width = 0, height = 0;
  std::vector<Colour> pixels;
  const Colour& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
YearPixels RenderYearPixels(const TYearPlan& plan, const planning::PlanSettings& settings,
                            int width, int height);

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  friend bool operator==(const Box&, const Box&) = default;
};

/// How a toolkit's font measures text.
struct TextMetrics {
  std::function<int(std::string_view)> width;  ///< of a UTF-8 text, in pixels
  int height = 0;
  int ascent = 0;
};

/// A colour of the toolkit's palette, or a colour of its own.
enum class Ink {
  Fixed,       ///< `colour`
  Text,        ///< the window's text
  Frame,       ///< the frame round the year (mid grey)
  Background,  ///< the picture's ground where there is no plan yet
};

struct DrawItem {
  enum class Kind {
    Year,         ///< the year's pixels, scaled into `box`
    Fill,         ///< `box` filled
    Frame,        ///< an outline through the columns box.x and box.Right()
                  ///< and the rows box.y and box.Bottom(), `penWidth`
                  ///< wide, centred on them
    Line,         ///< from (box.x, box.y) to (box.Right(), box.Bottom()),
                  ///< across or down, `penWidth` thick
    Text,         ///< `text` on one line in `box`, vertically centred,
                  ///< aligned across as `align` says
    WrappedText,  ///< `text` wrapped and centred in `box` less `inset` at
                  ///< either side; with `backing` set, on a box of that
                  ///< colour fitted round the text with `padding`, kept
                  ///< inside `box`
  };
  enum class Align { Left, Centre, Right };
  Kind kind = Kind::Fill;
  Box box;
  Ink ink = Ink::Fixed;
  Colour colour;
  int penWidth = 1;
  std::string text;
  Align align = Align::Left;
  int inset = 0;
  std::optional<Colour> backing;
  int padding = 0;
};

/// What the picture shows beside the plan.
struct PictureState {
  bool hasPlan = false;
  planning::PlanSettings settings;
  int selectedDay = -1;  ///< framed, or none
  std::string stale;     ///< written over the greyed year, or nothing
  /// The plan's hours, beside each channel in the legend; or none.
  std::optional<YearHours> hours;
};

/// The picture's margins, gaps, swatches, ticks and line widths are designed
/// in pixels of a 96-DPI screen; `scale` is how many of the toolkit's
/// pixels one of them takes. A toolkit that scales its drawing itself (Qt)
/// leaves it at 1; one that draws in the screen's own pixels (the Windows
/// API) passes DPI / 96, so that the picture grows with its texts.

/// Where the year itself is drawn in a picture of `width` by `height`.
Box YearBox(const PictureState& state, int width, int height, const TextMetrics& metrics,
            double scale = 1.0);

/// Everything to draw, in order, over the toolkit's own background.
std::vector<DrawItem> DescribeYearPicture(const PictureState& state, int width, int height,
                                          const TextMetrics& metrics, double scale = 1.0);

/// The ticks under the year's columns of the plan's holidays, as drawn.
std::vector<Box> HolidayTicks(const PictureState& state, const Box& year, double scale = 1.0);

/// The day whose column is at (x, y), if it is over the year.
std::optional<int> DayAt(const Box& year, int x, int y);

/// The tool tip at (x, y) over the year: the day, its date (and whether it
/// is a holiday), the time there and whether each channel is on; nothing off the year or without a
/// plan. `days` are the plan's on-times (planning::PlanOnTimes).
std::string DescribePoint(const PictureState& state, const Box& year,
                          const std::vector<planning::ChannelTimes>& days, int x, int y);

}  // namespace l5::editing
