#include "editor/day_table_model.h"

#include "planning/calendar.h"
#include "planning/day_csv.h"
#include "qtshared/strings.h"

#include <QStringList>

namespace l5::editor {

QString OnTimesText(const planning::Intervals& on) {
  if (on.empty()) return QStringLiteral("выключен");
  if (on.size() == 1 && on.front().first == 0 && on.front().second >= kTicksPerDay) {
    return QStringLiteral("весь день");
  }
  QStringList stretches;
  for (const auto& [from, to] : on) {
    stretches << QStringLiteral("%1–%2").arg(FromLibrary(planning::ClockTime(from)),
                                             FromLibrary(planning::ClockTime(to)));
  }
  return stretches.join(QStringLiteral(", "));
}

void DayTableModel::SetDays(std::vector<planning::ChannelTimes> days, int year) {
  // A plan of as many days keeps the rows, so that the selection and the
  // scrolling stay where the user left them.
  if (days.size() == days_.size() && !days_.empty()) {
    days_ = std::move(days);
    year_ = year;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    return;
  }
  beginResetModel();
  days_ = std::move(days);
  year_ = year;
  endResetModel();
}

void DayTableModel::Clear() {
  beginResetModel();
  days_.clear();
  endResetModel();
}

int DayTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(days_.size());
}

int DayTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFirstChannel + kChannels;
}

QVariant DayTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto day = static_cast<std::size_t>(index.row());
  if (role == Qt::DisplayRole) {
    if (index.column() == kDate) {
      const planning::PlanDate date = planning::DateOfIndex(year_, day);
      return QStringLiteral("%1.%2.%3")
          .arg(date.day, 2, 10, QLatin1Char('0'))
          .arg(date.month, 2, 10, QLatin1Char('0'))
          .arg(date.year);
    }
    return OnTimesText(days_[day][index.column() - kFirstChannel]);
  }
  if (role == Qt::ToolTipRole && index.column() == kDate && day + 1 == days_.size() &&
      !planning::IsLeapYear(year_)) {
    return QStringLiteral("В невисокосном году 31 декабря записано дважды, днями 364 и 365");
  }
  return {};
}

QVariant DayTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section;  // the day's index in the plan
  if (section == kDate) return QStringLiteral("Дата");
  return QStringLiteral("Канал %1").arg(section - kFirstChannel + 1);
}

}  // namespace l5::editor
