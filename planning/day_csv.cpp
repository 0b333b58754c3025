#include "planning/day_csv.h"

#include "planning/calendar.h"

#include <cstdio>

namespace l5::planning {

namespace {
constexpr std::uint32_t kTicksPerMinute = 30;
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

void PrintDayCsv(const std::vector<ChannelTimes>& days, std::ostream& out,
                 std::optional<int> year) {
  out << "day,date,channel,on,off\n";
  for (std::size_t day = 0; day < days.size(); ++day) {
    const std::string date = year ? FormatDate(DateOfIndex(*year, day)) : std::string();
    for (int c = 0; c < kChannels; ++c) {
      for (const auto& [from, to] : days[day][c]) {
        out << day << ',' << date << ',' << c + 1 << ',' << ClockTime(from) << ',' << ClockTime(to)
            << "\n";
      }
    }
  }
}

}  // namespace l5::planning
