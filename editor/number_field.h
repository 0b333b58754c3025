// A text box for one number of the plan: it takes the number as it is typed
// or pasted (typed_number.h), keeps the text as the user left it, and when
// the text is no number or is out of range it says so at once, with a red
// frame and the limits, instead of cutting, rounding or pulling it into
// range. Up and Down step the number.
#pragma once

#include "editing/number_fields.h"
#include "editing/typed_number.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <string_view>

namespace l5::editor {

// How numbers are read and written is the editor's behaviour, the same in
// every front end.
using editing::NumberKind;
using editing::NumberRule;
using editing::NumberText;
using editing::ReadNumber;
using editing::ReadUtcOffset;
using editing::TypedNumber;
using editing::TypedProblem;
using editing::UtcOffsetText;

class NumberField : public QLineEdit {
 public:
  /// The box of `field` (of `channel`, for a channel's boxes) as every
  /// editor reads, writes and words it (editing/number_fields.h), with
  /// `name` for its object name.
  NumberField(editing::NumberField field, int channel, const QString& name, QWidget* parent);

  /// Shows `value` (from the settings) and forgets any problem.
  void SetValue(double value);
  /// The setting the box stands for, in `settings`; and a right number put
  /// into it.
  double SettingIn(const planning::PlanSettings& settings) const;
  void Set(planning::PlanSettings& settings, double value) const;

  /// Which box of which channel it is.
  editing::NumberField Field() const { return field_; }
  int Channel() const { return channel_; }
  /// The number the text holds; while the text is wrong, the last right one.
  double Value() const { return value_; }
  bool Wrong() const { return !problem_.isEmpty(); }
  /// What is wrong, with the field's title and limits; empty while right.
  QString Problem() const { return problem_; }

  /// Called after each change the user makes, right or wrong.
  void OnEdited(std::function<void()> edited) { edited_ = std::move(edited); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Read();
  void Show();

  QString Written(double value) const;

  editing::NumberField field_;
  int channel_;
  editing::NumberFieldSetup setup_;
  double value_ = 0;
  QString problem_;
  std::function<void()> edited_;
};

}  // namespace l5::editor
