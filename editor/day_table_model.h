// The year plan as a Qt table model over the texts of editing/day_rows.h.
// The dialog's table, the printed table and the tests read it through here.
#pragma once

#include "planning/day_table.h"
#include "planning/night_rules.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace l5::editor {

/// editing::OnTimesText as Qt's string.
QString OnTimesText(const planning::Intervals& on);

class DayTableModel : public QAbstractTableModel {
 public:
  enum Column { kDate, kFirstChannel };

  using QAbstractTableModel::QAbstractTableModel;

  /// The on-times of every day of a plan of `year` (PlanOnTimes); the
  /// dates of its holidays are marked.
  void SetDays(std::vector<planning::ChannelTimes> days, int year,
               planning::Holidays holidays = {});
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
  planning::Holidays holidays_;
};

}  // namespace l5::editor
