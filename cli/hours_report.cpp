#include "cli/hours_report.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace l5 {
namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

double Hundredths(double value) { return std::round(value * 100) / 100; }

std::string Figure(double value, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.2f", width, Hundredths(value));
  return text;
}

std::string Load(double kw) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", kw);
  return text;
}

std::string Column(const char* name) {
  char text[32];
  std::snprintf(text, sizeof text, "%12s", name);
  return text;
}

void PrintRow(std::ostream& out, const std::string& name, long seconds, long savedSeconds,
              const std::optional<double>& load, bool cutOff) {
  char label[32];
  std::snprintf(label, sizeof label, "  %-10s", name.c_str());
  out << label << Figure(planning::Hours(seconds), 10);
  if (load) out << Figure(planning::KilowattHours(seconds, *load), 12);
  if (cutOff) {
    out << Figure(planning::Hours(savedSeconds), 12);
    if (load) out << Figure(planning::KilowattHours(savedSeconds, *load), 12);
  }
  out << "\n";
}

}  // namespace

void PrintHoursReport(const HoursReport& report, std::ostream& out) {
  out << "Year " << report.year;
  if (report.yearFrom == "settings") out << " (from the settings)";
  if (report.yearFrom == "today") out << " (the plan year of today)";
  out << "; hours each channel is on\n";
  for (int channel = 0; channel < kChannels; ++channel) {
    const planning::ChannelHours& hours = report.hours[channel];
    const std::optional<double>& load = report.loadKw[channel];
    const std::optional<planning::ChannelHours>& saved = report.saved[channel];
    out << "\nChannel " << channel + 1;
    if (hours.YearSeconds() == 0 && !saved) {
      out << ": off all year\n";
      continue;
    }
    if (load) out << ", load " << Load(*load) << " kW";
    if (saved) out << ", with a night cut-off";
    char head[128];
    std::snprintf(head, sizeof head, "\n  %-10s%10s", "Month", "Hours");
    out << head;
    if (load) out << Column("kWh");
    if (saved) out << Column("Saved h");
    if (saved && load) out << Column("Saved kWh");
    out << "\n";
    for (int month = 0; month < 12; ++month) {
      PrintRow(out, kMonths[month], hours.seconds[month], saved ? saved->seconds[month] : 0, load,
               saved.has_value());
    }
    PrintRow(out, "Year", hours.YearSeconds(), saved ? saved->YearSeconds() : 0, load,
             saved.has_value());
  }
}

void PrintHoursJson(const HoursReport& report, std::ostream& out) {
  using Json = nlohmann::ordered_json;
  auto hours = [](long seconds) { return Hundredths(planning::Hours(seconds)); };
  auto kwh = [](long seconds, double load) {
    return Hundredths(planning::KilowattHours(seconds, load));
  };
  Json channels = Json::array();
  for (int channel = 0; channel < kChannels; ++channel) {
    const planning::ChannelHours& on = report.hours[channel];
    const std::optional<double>& load = report.loadKw[channel];
    const std::optional<planning::ChannelHours>& saved = report.saved[channel];
    Json months = Json::array();
    for (int month = 0; month < 12; ++month) {
      const long seconds = on.seconds[month];
      Json row = {{"month", month + 1}, {"hours", hours(seconds)}};
      row["kwh"] = load ? Json(kwh(seconds, *load)) : Json(nullptr);
      row["saved_hours"] = saved ? Json(hours(saved->seconds[month])) : Json(nullptr);
      row["saved_kwh"] = saved && load ? Json(kwh(saved->seconds[month], *load)) : Json(nullptr);
      months.push_back(row);
    }
    Json entry = {{"channel", channel + 1}};
    entry["load_kw"] = load ? Json(*load) : Json(nullptr);
    entry["hours"] = hours(on.YearSeconds());
    entry["kwh"] = load ? Json(kwh(on.YearSeconds(), *load)) : Json(nullptr);
    entry["saved_hours"] = saved ? Json(hours(saved->YearSeconds())) : Json(nullptr);
    entry["saved_kwh"] = saved && load ? Json(kwh(saved->YearSeconds(), *load)) : Json(nullptr);
    entry["months"] = months;
    channels.push_back(entry);
  }
  const Json json = {{"year", report.year}, {"year_from", report.yearFrom}, {"channels", channels}};
  out << json.dump(2) << "\n";
}

}  // namespace l5
