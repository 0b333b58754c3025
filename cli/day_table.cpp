#include "cli/day_table.h"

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

std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

}  // namespace

void PrintDayTable(const std::vector<planning::ChannelTimes>& days, std::ostream& out,
                   std::optional<int> year) {
  std::vector<std::array<std::string, kChannels>> cells;
  std::array<std::size_t, kChannels> widths{};
  for (int c = 0; c < kChannels; ++c) widths[c] = std::string("Channel 1").size();
  for (const planning::ChannelTimes& day : days) {
    auto& row = cells.emplace_back();
    for (int c = 0; c < kChannels; ++c) {
      row[c] = OnTimes(day[c]);
      widths[c] = std::max(widths[c], row[c].size());
    }
  }
  auto line = [&](const std::string& index, const std::string& date,
                  const std::array<std::string, kChannels>& channels) {
    std::string text = Padded(index, 3) + "  ";
    if (year) text += Padded(date, 10) + "  ";
    for (int c = 0; c < kChannels; ++c) text += Padded(channels[c], widths[c] + 2);
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << "\n";
  };
  line("Day", "Date", {"Channel 1", "Channel 2", "Channel 3"});
  for (std::size_t day = 0; day < cells.size(); ++day) {
    const std::string index = std::to_string(day);
    line(std::string(3 - std::min<std::size_t>(3, index.size()), ' ') + index, DateText(year, day),
         cells[day]);
  }
}

}  // namespace l5
