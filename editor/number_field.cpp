#include "editor/number_field.h"

#include <QKeyEvent>

#include <string>

namespace l5::editor {
namespace {

QString Wording(TypedProblem problem, const NumberField::Setup& setup, const QString& text) {
  const QString quoted = QStringLiteral("«%1»").arg(text.trimmed());
  switch (problem) {
    case TypedProblem::None:
      return {};
    case TypedProblem::Empty:
      return QStringLiteral("%1: пусто, нужно число %2").arg(setup.title, setup.limits);
    case TypedProblem::NotANumber:
      return QStringLiteral("%1: %2 — не число; пишите, например, %3")
          .arg(setup.title, quoted, setup.example);
    case TypedProblem::NotWhole:
      return QStringLiteral("%1: %2 — нужно целое число %3").arg(setup.title, quoted, setup.limits);
    case TypedProblem::MinutesOver59:
      return QStringLiteral("%1: %2 — минут и секунд бывает от 0 до 59").arg(setup.title, quoted);
    case TypedProblem::WrongSideOfWorld:
      return QStringLiteral("%1: %2 — не та сторона света; пишите, например, %3")
          .arg(setup.title, quoted, setup.example);
    case TypedProblem::OutOfRange:
      return QStringLiteral("%1: %2 — вне пределов, можно %3")
          .arg(setup.title, quoted, setup.limits);
  }
  return {};
}

}  // namespace

NumberField::NumberField(Setup setup, QWidget* parent)
    : QLineEdit(parent), setup_(std::move(setup)) {
  setObjectName(setup_.name);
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
    if (!Wrong()) setText(setup_.write(value_));
  });
}

void NumberField::SetValue(double value) {
  value_ = value;
  problem_.clear();
  setText(setup_.write(value));
  Show();
}

void NumberField::Read() {
  const std::u32string text = this->text().toStdU32String();
  const TypedNumber number = setup_.read(text);
  problem_ = Wording(number.problem, setup_, this->text());
  if (number.Ok()) value_ = number.value;
  Show();
}

void NumberField::Show() {
  if (Wrong()) {
    setStyleSheet(QStringLiteral(
        "QLineEdit { border: 2px solid #c00000; border-radius: 3px; background: #fff2f2; }"));
    setToolTip(problem_ + QStringLiteral("\n\n") + setup_.hint);
  } else {
    setStyleSheet(QString());
    setToolTip(setup_.hint);
  }
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !Wrong() && !isReadOnly()) {
    const double next = value_ + (key == Qt::Key_Up ? setup_.step : -setup_.step);
    const QString text = setup_.write(next);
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
