// The year plan as a table: a row for each day of the plan (0 to 365), its
// date and, for each channel, when it is on that day. The window's table,
// the printed table and the tests read it through here.
#pragma once

#include "planning/day_table.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace l5::editor {

/// How a channel's on-times of one day read in the table: "17:00–24:00",
/// several stretches "00:00–09:04, 17:00–24:00", "весь день" when it is on
/// from midnight to midnight, "выключен" when it is off all day. An on-time
/// over midnight shows as it is cut in each day, as in `l5s plan --table`.
QString OnTimesText(const planning::Intervals& on);

class DayTableModel : public QAbstractTableModel {
 public:
  enum Column { kDate, kFirstChannel };

  using QAbstractTableModel::QAbstractTableModel;

  /// The on-times of every day of a plan of `year` (PlanOnTimes).
  void SetDays(std::vector<planning::ChannelTimes> days, int year);
  void Clear();
  int Year() const { return year_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<planning::ChannelTimes> days_;
  int year_ = 0;
};

}  // namespace l5::editor
