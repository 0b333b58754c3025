/*
 * Lays a year plan out as text in two passes. The first turns each day's intervals into cell text
 * and finds the widest cell of each channel; the second prints the heading and the days, padded to
 * those widths. Nothing reaches the stream until all days have been measured. Widths are counted
 * through Columns and not in bytes, so that translated headings line up with the figures.
 */
#include "cli/day_table.h"

#include "cli/messages.h"
#include "cli/safe_text.h"
#include "planning/calendar.h"

#include <algorithm>

namespace l5 {
namespace {

using planning::ClockTime;

std::string DateText(std::optional<int> year, std::size_t day) {
  return year ? planning::FormatDate(planning::DateOfIndex(*year, day)) : std::string();
}

std::string OnTimes(const planning::Intervals& on) {
  if (on.empty()) return "-";
  std::string text;
  for (const auto& [from, to] : on) {
    if (!text.empty()) text += ' ';
    text += ClockTime(from) + "-" + ClockTime(to);
  }
  return text;
}

// Text already as wide as `width` or wider comes back whole; nothing is cut.
std::string Padded(std::string text, std::size_t width) {
  const std::size_t columns = Columns(text);
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

}  // namespace

void PrintDayTable(const std::vector<planning::ChannelTimes>& days, std::ostream& out,
                   std::optional<int> year) {
  std::vector<std::array<std::string, kChannels>> cells;
  std::array<std::size_t, kChannels> widths{};
  std::array<std::string, kChannels> headings;
  for (int c = 0; c < kChannels; ++c) {
    headings[c] = Format(Tr("Channel %s"), {std::to_string(c + 1)});
    widths[c] = Columns(headings[c]);
  }
  for (const planning::ChannelTimes& day : days) {
    auto& row = cells.emplace_back();
    for (int c = 0; c < kChannels; ++c) {
      row[c] = OnTimes(day[c]);
      widths[c] = std::max(widths[c], Columns(row[c]));
    }
  }
  const std::string dayHeading = Tr("Day"), dateHeading = Tr("Date");
  const std::size_t dayWidth = std::max<std::size_t>(3, Columns(dayHeading));
  const std::size_t dateWidth = std::max<std::size_t>(10, Columns(dateHeading));
  auto line = [&](const std::string& index, const std::string& date,
                  const std::array<std::string, kChannels>& channels) {
    std::string text = Padded(index, dayWidth) + "  ";
    if (year) text += Padded(date, dateWidth) + "  ";
    for (int c = 0; c < kChannels; ++c) text += Padded(channels[c], widths[c] + 2);
    // Drops the last column's padding.
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << "\n";
  };
  line(dayHeading, dateHeading, headings);
  for (std::size_t day = 0; day < cells.size(); ++day) {
    const std::string index = std::to_string(day);
    // Right-aligns the index: in a column of 3, day 7 gets two spaces before it. The min keeps the
    // unsigned subtraction from wrapping round if an index is ever wider than its column.
    line(std::string(dayWidth - std::min(dayWidth, index.size()), ' ') + index, DateText(year, day),
         cells[day]);
  }
}

}  // namespace l5
