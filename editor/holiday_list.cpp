#include "editor/holiday_list.h"

#include "editing/night_rule_texts.h"
#include "qtshared/strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace l5::editor {

HolidayList::HolidayList(editing::PlanEditor& editor, bool& filling, QWidget* parent)
    : QGroupBox(QStringLiteral("Праздники"), parent), editor_(editor), filling_(filling) {
  setObjectName(QStringLiteral("HolidayList"));
  setToolTip(
      QStringLiteral("В праздник ночного перерыва нет; канал может работать только в праздники"));
  auto* grid = new QGridLayout(this);
  russia_ = new QCheckBox(QStringLiteral("Праздники Р&Ф (ТК РФ)"), this);
  russia_->setObjectName(QStringLiteral("RussianHolidays"));
  russia_->setToolTip(
      QStringLiteral("Нерабочие праздники Трудового кодекса: 1–8 января, 23 февраля, 8 марта, "
                     "1 и 9 мая, 12 июня, 4 ноября"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("Holidays"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A few rows: the list is short, and the panel must stay small.
  list_->setFixedHeight(list_->fontMetrics().height() * 4 + 2 * list_->frameWidth() + 4);
  date_ = new QLineEdit(this);
  date_->setObjectName(QStringLiteral("HolidayDate"));
  date_->setPlaceholderText(QStringLiteral("ДД.ММ или ДД.ММ.ГГГГ"));
  date_->setToolTip(QString::fromUtf8(editing::kHolidayDateHint));
  date_->setMaximumWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("ДД.ММ.ГГГГ__")) +
                         16);
  auto* add = new QPushButton(QStringLiteral("До&бавить"), this);
  add->setObjectName(QStringLiteral("AddHoliday"));
  auto* remove = new QPushButton(QStringLiteral("Удалит&ь"), this);
  remove->setObjectName(QStringLiteral("RemoveHoliday"));
  grid->addWidget(russia_, 0, 0, 1, 3);
  grid->addWidget(list_, 1, 0, 3, 1);
  grid->addWidget(date_, 1, 1, 1, 2);
  grid->addWidget(add, 2, 1);
  grid->addWidget(remove, 2, 2);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(3, 1);

  connect(russia_, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) editor_.SetRussianHolidays(on);
  });
  connect(add, &QPushButton::clicked, this, [this] {
    editor_.Guarded([this] {
      if (!editor_.AddHoliday(ToLibrary(date_->text()))) return;
      date_->clear();
      ShowList(editor_.Settings().holidays);
    });
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    editor_.Guarded([this] {
      const int row = list_->currentRow();
      if (row < 0) return;
      editor_.RemoveHoliday(static_cast<std::size_t>(row));
      ShowList(editor_.Settings().holidays);
      list_->setCurrentRow(std::min(row, list_->count() - 1));
    });
  });
}

void HolidayList::Show(const planning::Holidays& holidays) {
  russia_->setChecked(holidays.russia);
  ShowList(holidays);
}

void HolidayList::ShowList(const planning::Holidays& holidays) {
  list_->clear();
  for (const planning::HolidayDate& date : holidays.dates) {
    list_->addItem(FromLibrary(editing::HolidayText(date)));
  }
}

}  // namespace l5::editor
