#include "editor/settings_panel.h"

#include "editor/channel_tab.h"
#include "editor/holiday_list.h"
#include "editor/number_field.h"
#include "editor/place_zone_row.h"
#include "qtshared/strings.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace l5::editor {

using planning::PlanSettings;

SettingsPanel::SettingsPanel(editing::PlanEditor& editor, bool& filling,
                             std::function<void(const Edit&)> change, QWidget* parent)
    : QGroupBox(QStringLiteral("Параметры плана"), parent),
      editor_(editor),
      filling_(filling),
      change_(std::move(change)) {
  setObjectName(QStringLiteral("Settings"));
  auto* layout = new QVBoxLayout(this);
  // The row's signals are received by the dialog, which cuts them off
  // before its parts go.
  row_ = std::make_unique<PlaceZoneRow>(this, parent, editor_, filling_);
  layout->addLayout(row_->Grid());

  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("Channels"));
  auto addField = [this](NumberField* box) { AddField(box); };
  for (int c = 0; c < kChannels; ++c) {
    ChannelTab::Host host{editor_, filling_, addField};
    channels_[c] = new ChannelTab(c, std::move(host), this);
    tabs->addTab(channels_[c], QStringLiteral("Канал &%1").arg(c + 1));
  }
  layout->addWidget(tabs, 1);
  holidays_ = new HolidayList(editor_, filling_, this);
  layout->addWidget(holidays_);
  row_->Connect(addField, change_);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::Show(const PlanSettings& settings) {
  row_->Show(settings);
  for (NumberField* box : fields_) box->SetValue(box->SettingIn(settings));
  for (int c = 0; c < kChannels; ++c) channels_[c]->Show(settings.channels[c]);
  holidays_->Show(settings.holidays);
}

void SettingsPanel::ShowWhatApplies(const editing::WhatApplies& applies,
                                    const PlanSettings& settings) {
  for (int c = 0; c < kChannels; ++c) {
    channels_[c]->ShowWhatApplies(applies.channels[c]);
  }
  for (NumberField* box : fields_) {
    const double setting = box->SettingIn(settings);
    if (!box->isEnabled() && (box->Wrong() || box->Value() != setting)) box->SetValue(setting);
  }
}

void SettingsPanel::AddField(NumberField* box) {
  fields_.push_back(box);
  box->OnEdited([this, box] {
    // A wrong number leaves the settings as they were, and stays the box's
    // until it is mended; the state says why the plan cannot be written.
    if (filling_) return;
    editor_.TypeNumber(box->Field(), box->Channel(), ToLibrary(box->text()));
  });
}

}  // namespace l5::editor
