#include "editing/problem_text.h"

#include "planning/time_zone.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace l5::editing {
namespace {

using planning::PlanField;

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string Date(const planning::PlanDate& date) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month, date.year);
  return buffer;
}

std::string Degrees(double value) { return RussianNumber(value) + "°"; }
std::string Minutes(double value) { return RussianNumber(value) + " мин"; }

// A minute of the day as the clock shows it, or the bare number when it is
// not one.
std::string Clock(double minute) {
  if (!(minute >= 0 && minute < 100 * 60) || minute != std::floor(minute)) return Minutes(minute);
  const int m = static_cast<int>(minute);
  return TwoDigits(m / 60) + ":" + TwoDigits(m % 60);
}

std::string UtcOffset(double minutes) {
  if (!(std::abs(minutes) < 100 * 60) || minutes != std::floor(minutes)) return Minutes(minutes);
  const int size = static_cast<int>(std::abs(minutes));
  return std::string("UTC") + (minutes < 0 ? "-" : "+") + TwoDigits(size / 60) + ":" +
         TwoDigits(size % 60);
}

// "должно быть от A до B (указано V)"
std::string Range(const std::string& lowest, const std::string& highest, const std::string& value) {
  return "должно быть от " + lowest + " до " + highest + " (указано " + value + ")";
}

std::string Channel(const planning::PlanProblem& p) {
  return p.channel ? "канал " + std::to_string(*p.channel + 1) + ": " : std::string();
}

}  // namespace

std::string RussianNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  std::string text(buffer, error == std::errc() ? end : buffer);
  const bool exponent = text.find('e') != std::string::npos;
  for (char& ch : text) {
    if (ch == '.') ch = ',';
    if (ch == 'e') ch = 'E';
  }
  if (exponent) return text;
  // Thousands apart by a no-break space, as in Russian print.
  const std::size_t first = text[0] == '-' ? 1 : 0;
  std::size_t digitsEnd = text.find(',');
  if (digitsEnd == std::string::npos) digitsEnd = text.size();
  for (std::size_t at = digitsEnd; at > first + 3; at -= 3) text.insert(at - 3, "\u00A0");
  return text;
}

std::string ProblemText(const planning::PlanProblem& p) {
  const std::string channel = Channel(p);
  switch (p.field) {
    case PlanField::Year:
      return "год " +
             Range(RussianNumber(p.lowest), RussianNumber(p.highest), RussianNumber(p.value));
    case PlanField::Latitude:
      return "значение широты " + Range(Degrees(p.lowest), Degrees(p.highest), Degrees(p.value));
    case PlanField::Longitude:
      return "значение долготы " + Range(Degrees(p.lowest), Degrees(p.highest), Degrees(p.value));
    case PlanField::UtcOffset:
      return "смещение от UTC " +
             Range(UtcOffset(p.lowest), UtcOffset(p.highest), UtcOffset(p.value));
    case PlanField::OnOffset:
    case PlanField::OffOffset:
      return channel +
             (p.field == PlanField::OnOffset ? "смещение включения от заката "
                                             : "смещение выключения от рассвета ") +
             Range(Minutes(p.lowest), Minutes(p.highest), Minutes(p.value));
    case PlanField::Depression:
      return channel + "погружение Солнца " +
             Range(Degrees(p.lowest), Degrees(p.highest), Degrees(p.value));
    case PlanField::FixedOn:
    case PlanField::FixedOff:
      return channel + (p.field == PlanField::FixedOn ? "время включения " : "время выключения ") +
             Range(Clock(p.lowest), Clock(p.highest), Clock(p.value));
    case PlanField::CutOffFrom:
    case PlanField::CutOffTo:
      return channel +
             (p.field == PlanField::CutOffFrom ? "начало ночного отключения "
                                               : "конец ночного отключения ") +
             Range(Clock(p.lowest), Clock(p.highest), Clock(p.value));
    case PlanField::Load:
      return channel + "нагрузка " +
             Range(RussianNumber(p.lowest) + " кВт", RussianNumber(p.highest) + " кВт",
                   RussianNumber(p.value) + " кВт");
    case PlanField::ExceptionDates:
      return channel + "исключение с " + Date(p.from) + " по " + Date(p.to) +
             " кончается раньше, чем начинается";
    case PlanField::ZoneName:
      return planning::NamedZonesAvailable()
                 ? "часового пояса «" + p.zoneName + "» нет в базе часовых поясов"
                 : "часовые пояса по имени («" + p.zoneName +
                       "») в этой сборке недоступны; укажите смещение от UTC и правило летнего "
                       "времени";
  }
  return channel + "значение вне допустимых пределов";
}

std::string SettingsErrorText(const planning::SettingsError& error) {
  if (error.Problem()) return ProblemText(*error.Problem());
  return "файл параметров повреждён или записан не по правилам: в нём нет нужного поля, или "
         "значение не того вида.";
}

}  // namespace l5::editing
