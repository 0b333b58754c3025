// The picture of a whole year plan in Qt: it paints what editing/year_drawing.h
// describes, and answers clicks and tool tips over it.
#pragma once

#include "conversion/year_plan.h"
#include "editing/year_drawing.h"
#include "planning/day_table.h"
#include "planning/plan_settings.h"
#include "planning/year_builder.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace l5::editor {

/// How a day's switch points read as on-times lives with the planning, so
/// that l5s reads a flash file the same way.
using planning::ChannelTimes;
using planning::DayOnTimes;
using planning::StateAtEndOf;

/// The colours of editing/year_drawing.h as Qt's.
QColor ChannelColour(int channel);
QColor OffColour();
QColor ClockChangeColour();
QColor MonthLineColour();

/// "1 января 2027 г."
QString DateText(const planning::PlanDate& date);

/// editing::RenderYearPixels as an image of `size`.
QImage RenderYearPicture(const TYearPlan& plan, const planning::PlanSettings& settings, QSize size);

/// Shows RenderYearPicture with hours, month names and a legend around it.
class YearPicture : public QWidget {
 public:
  explicit YearPicture(QWidget* parent = nullptr);

  void SetPlan(const TYearPlan& plan, const planning::PlanSettings& settings);
  /// Back to no plan: the picture says how to get one.
  void Clear();
  bool HasPlan() const { return hasPlan_; }

  /// Marks the plan shown as out of date, with `reason` written over the
  /// greyed picture; an empty reason shows it as current again.
  void SetStale(const QString& reason);
  const QString& StaleReason() const { return stale_; }

  /// Where the year itself is drawn, in widget coordinates.
  QRect PictureRect() const;
  /// The day whose column is at `position`, if it is over the year.
  std::optional<int> DayAt(const QPoint& position) const;

  /// Marks one day (-1: none) with a frame round its column.
  void SetSelectedDay(int day);
  int SelectedDay() const { return selectedDay_; }
  /// Called with the day the user clicked.
  void OnDayClicked(std::function<void(int)> clicked) { clicked_ = std::move(clicked); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  editing::PictureState State() const;
  QString DescribePoint(const QPoint& position) const;

  bool hasPlan_ = false;
  TYearPlan plan_;
  planning::PlanSettings settings_;
  std::vector<ChannelTimes> days_;           // on-times of every day, for tool tips
  std::optional<editing::YearHours> hours_;  // beside each channel in the legend
  QImage cache_;  // the rendered year, redrawn on a change of size or plan
  QString stale_;
  int selectedDay_ = -1;
  std::function<void(int)> clicked_;
};

}  // namespace l5::editor
