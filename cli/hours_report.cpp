/*
 * Prints the hours each channel is on, as one text table a channel or as a single JSON object.
 * Both printers walk the same HoursReport by channel and month and turn its seconds into hours and
 * kilowatt-hours only as a figure is written, so the year's figure is not a sum of rounded months.
 * A channel's optional load and saving decide which columns its table has; the JSON keeps every
 * key and writes null instead.
 */
#include "cli/hours_report.h"

#include "cli/messages.h"
#include "cli/safe_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace l5 {
namespace {

// N_ only marks the names for the catalogue; Tr translates them as each row is printed.
constexpr const char* kMonths[] = {N_("January"),   N_("February"), N_("March"),    N_("April"),
                                   N_("May"),       N_("June"),     N_("July"),     N_("August"),
                                   N_("September"), N_("October"),  N_("November"), N_("December")};

// `text` padded with spaces to `width` columns, on the left or the right;
// a column of Cyrillic letters counts as one.
std::string Left(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return columns >= width ? text : text + std::string(width - columns, ' ');
}
std::string Right(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return columns >= width ? text : std::string(width - columns, ' ') + text;
}

// Halves go away from zero: 2.375 becomes 2.38.
double Hundredths(double value) { return std::round(value * 100) / 100; }

// Rounds through Hundredths first, so that the table and the JSON agree: 0.125 gives 0.13 in both,
// where "%.2f" alone may round the tie to 0.12. The width is a minimum, so a longer number pushes
// its row out and loses no digits.
std::string Figure(double value, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.2f", width, Hundredths(value));
  return text;
}

// "%g" drops trailing zeros and keeps six significant digits: 0.150 prints as 0.15.
std::string Load(double kw) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", kw);
  return text;
}

// Takes the msgid, marked with N_ by the caller, and translates it here. The 12 columns match
// those PrintRow gives its figures.
std::string Column(const char* name) { return Right(Tr(name), 12); }

// The figures follow the order of the heading line in PrintHoursReport, with the same widths, 10
// and then 12; change both together. Without `cutOff` the saved seconds are not looked at, so
// callers pass 0 for them.
void PrintRow(std::ostream& out, const std::string& name, long seconds, long savedSeconds,
              const std::optional<double>& load, bool cutOff) {
  out << "  " << Left(name, 10) << Figure(planning::Hours(seconds), 10);
  if (load) out << Figure(planning::KilowattHours(seconds, *load), 12);
  if (cutOff) {
    out << Figure(planning::Hours(savedSeconds), 12);
    if (load) out << Figure(planning::KilowattHours(savedSeconds, *load), 12);
  }
  out << "\n";
}

}  // namespace

void PrintHoursReport(const HoursReport& report, std::ostream& out) {
  const std::string year = std::to_string(report.year);
  if (report.yearFrom == "settings") {
    out << Format(Tr("Year %s (from the settings); hours each channel is on"), {year}) << "\n";
  } else if (report.yearFrom == "today") {
    out << Format(Tr("Year %s (the plan year of today); hours each channel is on"), {year}) << "\n";
  } else {
    out << Format(Tr("Year %s; hours each channel is on"), {year}) << "\n";
  }
  for (int channel = 0; channel < kChannels; ++channel) {
    const planning::ChannelHours& hours = report.hours[channel];
    const std::optional<double>& load = report.loadKw[channel];
    const std::optional<planning::ChannelHours>& saved = report.saved[channel];
    const std::string number = std::to_string(channel + 1);
    // A channel that is off all year but has a saving still gets its table, as the short line
    // would hide the saved hours.
    if (hours.YearSeconds() == 0 && !saved) {
      out << "\n" << Format(Tr("Channel %s: off all year"), {number}) << "\n";
      continue;
    }
    out << "\n" << Format(Tr("Channel %s"), {number});
    if (load) out << Format(Tr(", load %s kW"), {Load(*load)});
    if (saved) out << Tr(", with a night cut-off");
    out << "\n  " << Left(Tr("Month"), 10) << Right(Tr("Hours"), 10);
    if (load) out << Column(N_("kWh"));
    if (saved) out << Column(N_("Saved h"));
    if (saved && load) out << Column(N_("Saved kWh"));
    out << "\n";
    for (int month = 0; month < 12; ++month) {
      PrintRow(out, Tr(kMonths[month]), hours.seconds[month], saved ? saved->seconds[month] : 0,
               load, saved.has_value());
    }
    PrintRow(out, TrC("hours", "Year"), hours.YearSeconds(), saved ? saved->YearSeconds() : 0, load,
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
      // Saved energy needs both the saving and the load. Wrapping both arms in Json gives the
      // conditional one type.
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
