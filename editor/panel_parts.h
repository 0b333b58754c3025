// Small pieces the editor's panels share.
#pragma once

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

namespace l5::editor {

/// A list that may be narrower than its longest item, so that the panel fits
/// a small screen; its items show whole when it is opened.
inline void MayShrink(QComboBox* box) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(12);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

/// A box with its unit after it, as the field of a form's row. A layout, not
/// a widget holding them: a holder passing its focus on to the box puts a
/// loop into Qt 5's Tab chain.
inline QHBoxLayout* WithUnit(QWidget* box, const QString& unit, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(box);
  row->addWidget(new QLabel(unit, parent));
  row->addStretch(1);
  return row;
}

}  // namespace l5::editor
