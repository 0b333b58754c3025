#include "cli/day_table.h"

#include "planning/calendar.h"

#include <algorithm>
#include <cstdio>

namespace l5 {
namespace {

constexpr std::uint32_t kTicksPerMinute = 30;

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

std::string ClockTime(std::uint32_t ticks) {
  const std::uint32_t seconds = ticks * 2;
  char text[16];
  if (ticks % kTicksPerMinute == 0) {
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 3600, seconds / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  }
  return text;
}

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

void PrintDayCsv(const std::vector<planning::ChannelTimes>& days, std::ostream& out,
                 std::optional<int> year) {
  out << "day,date,channel,on,off\n";
  for (std::size_t day = 0; day < days.size(); ++day) {
    for (int c = 0; c < kChannels; ++c) {
      for (const auto& [from, to] : days[day][c]) {
        out << day << ',' << DateText(year, day) << ',' << c + 1 << ',' << ClockTime(from) << ','
            << ClockTime(to) << "\n";
      }
    }
  }
}

}  // namespace l5
