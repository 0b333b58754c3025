#include "editor/number_field.h"

#include "qtshared/strings.h"

#include <QKeyEvent>

#include <string>

namespace l5::editor {

NumberField::NumberField(editing::NumberField field, int channel, const QString& name,
                         QWidget* parent)
    : QLineEdit(parent),
      field_(field),
      channel_(channel),
      setup_(editing::SetupOf(field, channel)) {
  setObjectName(name);
  Show();
  // Each keystroke and each paste is read at once, so that the picture
  // follows and a wrong number shows while it is typed.
  connect(this, &QLineEdit::textEdited, this, [this] {
    Read();
    if (edited_) edited_();
  });
  // Leaving the box writes a right number the usual way ("59.94" becomes
  // "59,94°"); a wrong one stays as typed, for the user to correct.
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (!Wrong()) setText(Written(value_));
  });
}

void NumberField::SetValue(double value) {
  value_ = value;
  problem_.clear();
  setText(Written(value));
  Show();
}

double NumberField::SettingIn(const planning::PlanSettings& settings) const {
  return editing::FieldValue(field_, channel_, settings);
}

void NumberField::Set(planning::PlanSettings& settings, double value) const {
  editing::SetField(field_, channel_, settings, value);
}

QString NumberField::Written(double value) const { return FromLibrary(setup_.write(value)); }

void NumberField::Read() {
  const std::u32string text = this->text().toStdU32String();
  const TypedNumber number = setup_.read(text);
  problem_ = FromLibrary(editing::ProblemWording(number.problem, setup_, ToLibrary(this->text())));
  if (number.Ok()) value_ = number.value;
  Show();
}

void NumberField::Show() {
  if (Wrong()) {
    setStyleSheet(QStringLiteral(
        "QLineEdit { border: 2px solid #c00000; border-radius: 3px; background: #fff2f2; }"));
    setToolTip(problem_ + QStringLiteral("\n\n") + FromLibrary(setup_.hint));
  } else {
    setStyleSheet(QString());
    setToolTip(FromLibrary(setup_.hint));
  }
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !Wrong() && !isReadOnly()) {
    const double next = value_ + (key == Qt::Key_Up ? setup_.step : -setup_.step);
    const QString text = Written(next);
    // A step past the limits is not taken: the number would turn wrong by
    // a key meant to change it a little.
    if (setup_.read(text.toStdU32String()).Ok()) {
      setText(text);
      Read();
      if (edited_) edited_();
    }
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace l5::editor
