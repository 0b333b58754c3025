#include "editor/problem_text.h"

#include "qtshared/strings.h"

#include <QLocale>

#include <cmath>

namespace l5::editor {
namespace {

using planning::PlanField;

QString Number(double value) { return QLocale(QLocale::Russian).toString(value); }

QString Date(const planning::PlanDate& date) {
  return QStringLiteral("%1.%2.%3")
      .arg(date.day, 2, 10, QLatin1Char('0'))
      .arg(date.month, 2, 10, QLatin1Char('0'))
      .arg(date.year, 4, 10, QLatin1Char('0'));
}

QString Degrees(double value) { return Number(value) + QStringLiteral("°"); }
QString Minutes(double value) { return Number(value) + QStringLiteral(" мин"); }

// A minute of the day as the clock shows it, or the bare number when it is
// not one.
QString Clock(double minute) {
  if (!(minute >= 0 && minute < 100 * 60) || minute != std::floor(minute)) {
    return Minutes(minute);
  }
  const int m = static_cast<int>(minute);
  return QStringLiteral("%1:%2")
      .arg(m / 60, 2, 10, QLatin1Char('0'))
      .arg(m % 60, 2, 10, QLatin1Char('0'));
}

QString UtcOffset(double minutes) {
  if (!(std::abs(minutes) < 100 * 60) || minutes != std::floor(minutes)) {
    return Minutes(minutes);
  }
  const int size = static_cast<int>(std::abs(minutes));
  return QStringLiteral("UTC%1%2:%3")
      .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(size / 60, 2, 10, QLatin1Char('0'))
      .arg(size % 60, 2, 10, QLatin1Char('0'));
}

// "должно быть от A до B (указано V)"
QString Range(const QString& lowest, const QString& highest, const QString& value) {
  return QStringLiteral("должно быть от %1 до %2 (указано %3)").arg(lowest, highest, value);
}

}  // namespace

QString ProblemText(const planning::PlanProblem& p) {
  const QString channel = p.channel ? QStringLiteral("канал %1: ").arg(*p.channel + 1) : QString();
  switch (p.field) {
    case PlanField::Year:
      return QStringLiteral("год ") + Range(Number(p.lowest), Number(p.highest), Number(p.value));
    case PlanField::Latitude:
      return QStringLiteral("значение широты ") +
             Range(Degrees(p.lowest), Degrees(p.highest), Degrees(p.value));
    case PlanField::Longitude:
      return QStringLiteral("значение долготы ") +
             Range(Degrees(p.lowest), Degrees(p.highest), Degrees(p.value));
    case PlanField::UtcOffset:
      return QStringLiteral("смещение от UTC ") +
             Range(UtcOffset(p.lowest), UtcOffset(p.highest), UtcOffset(p.value));
    case PlanField::OnOffset:
    case PlanField::OffOffset:
      return channel +
             (p.field == PlanField::OnOffset ? QStringLiteral("смещение включения от заката ")
                                             : QStringLiteral("смещение выключения от рассвета ")) +
             Range(Minutes(p.lowest), Minutes(p.highest), Minutes(p.value));
    case PlanField::Depression:
      return channel + QStringLiteral("погружение Солнца ") +
             Range(Degrees(p.lowest), Degrees(p.highest), Degrees(p.value));
    case PlanField::FixedOn:
    case PlanField::FixedOff:
      return channel +
             (p.field == PlanField::FixedOn ? QStringLiteral("время включения ")
                                            : QStringLiteral("время выключения ")) +
             Range(Clock(p.lowest), Clock(p.highest), Clock(p.value));
    case PlanField::CutOffFrom:
    case PlanField::CutOffTo:
      return channel +
             (p.field == PlanField::CutOffFrom ? QStringLiteral("начало ночного отключения ")
                                               : QStringLiteral("конец ночного отключения ")) +
             Range(Clock(p.lowest), Clock(p.highest), Clock(p.value));
    case PlanField::ExceptionDates:
      return channel + QStringLiteral("исключение с %1 по %2 кончается раньше, чем начинается")
                           .arg(Date(p.from), Date(p.to));
    case PlanField::ZoneName:
      return planning::NamedZonesAvailable()
                 ? QStringLiteral("часового пояса «%1» нет в базе часовых поясов")
                       .arg(FromLibrary(p.zoneName))
                 : QStringLiteral(
                       "часовые пояса по имени («%1») в этой сборке недоступны; "
                       "укажите смещение от UTC и правило летнего времени")
                       .arg(FromLibrary(p.zoneName));
  }
  return channel + QStringLiteral("значение вне допустимых пределов");
}

QString SettingsErrorText(const planning::SettingsError& error) {
  if (error.Problem()) return ProblemText(*error.Problem());
  return QStringLiteral(
      "файл параметров повреждён или записан не по правилам: в нём нет нужного поля, или значение "
      "не того вида.");
}

}  // namespace l5::editor
