#include "editing/hours_text.h"

#include "editing/problem_text.h"

#include <cmath>
#include <cstdio>

namespace l5::editing {
namespace {

std::string Tenths(double value) { return RussianNumber(std::round(value * 10) / 10); }

std::string Hundredths(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
  return text;
}

}  // namespace

YearHours YearHoursOf(const std::vector<planning::ChannelTimes>& days,
                      const planning::PlanSettings& settings) {
  return {planning::HoursOf(days, settings.year), planning::CutOffSavings(settings)};
}

std::vector<std::string> ChannelHoursParts(const YearHours& hours,
                                           const planning::PlanSettings& settings, int channel) {
  const long seconds = hours.hours[channel].YearSeconds();
  const std::optional<double>& load = settings.channels[channel].loadKw;
  const std::optional<planning::ChannelHours>& saved = hours.saved[channel];
  if (seconds == 0 && !saved) return {"— не включается"};
  std::vector<std::string> parts{"— " + Tenths(planning::Hours(seconds)) + " ч в год"};
  if (load) parts[0] += ", " + Tenths(planning::KilowattHours(seconds, *load)) + " кВт·ч";
  if (saved) {
    const long savedSeconds = saved->YearSeconds();
    parts.push_back("перерыв сберегает " + Tenths(planning::Hours(savedSeconds)) + " ч");
    if (load) parts[1] += " и " + Tenths(planning::KilowattHours(savedSeconds, *load)) + " кВт·ч";
  }
  return parts;
}

std::string HoursCsv(const YearHours& hours, const planning::PlanSettings& settings) {
  std::string text = "\nchannel,hours,kwh,saved_hours,saved_kwh\n";
  for (int channel = 0; channel < kChannels; ++channel) {
    const long seconds = hours.hours[channel].YearSeconds();
    const std::optional<double>& load = settings.channels[channel].loadKw;
    const std::optional<planning::ChannelHours>& saved = hours.saved[channel];
    text += std::to_string(channel + 1) + "," + Hundredths(planning::Hours(seconds)) + ",";
    if (load) text += Hundredths(planning::KilowattHours(seconds, *load));
    text += ",";
    if (saved) text += Hundredths(planning::Hours(saved->YearSeconds()));
    text += ",";
    if (saved && load) text += Hundredths(planning::KilowattHours(saved->YearSeconds(), *load));
    text += "\n";
  }
  return text;
}

}  // namespace l5::editing
