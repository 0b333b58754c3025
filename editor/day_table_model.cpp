#include "editor/day_table_model.h"

#include "editing/day_rows.h"
#include "qtshared/strings.h"

#include <QColor>

#include <utility>

namespace l5::editor {

QString OnTimesText(const planning::Intervals& on) { return FromLibrary(editing::OnTimesText(on)); }

void DayTableModel::SetDays(std::vector<planning::ChannelTimes> days, int year,
                            planning::Holidays holidays) {
  holidays_ = std::move(holidays);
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
    if (index.column() == kDate) return FromLibrary(editing::DayDateText(year_, day, holidays_));
    return OnTimesText(days_[day][index.column() - kFirstChannel]);
  }
  // Holidays in red, as calendars print them.
  if (role == Qt::ForegroundRole && index.column() == kDate &&
      editing::IsHolidayRow(year_, day, holidays_)) {
    return QColor(0xb0, 0x00, 0x20);
  }
  if (role == Qt::ToolTipRole && index.column() == kDate) {
    const std::string tip = editing::DayDateTip(year_, day, days_.size());
    if (!tip.empty()) return FromLibrary(tip);
  }
  return {};
}

QVariant DayTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section;  // the day's index in the plan
  return FromLibrary(editing::DayColumnTitle(section));
}

}  // namespace l5::editor
