#include "editor/settings_panel.h"

#include "editor/channel_tab.h"
#include "editor/number_field.h"
#include "editor/place_zone_row.h"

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
  auto addField = [this](NumberField* box, auto get, auto set) {
    AddField(box, std::move(get), std::move(set));
  };
  for (int c = 0; c < kChannels; ++c) {
    ChannelTab::Host host{editor_, filling_, change_, addField};
    channels_[c] = new ChannelTab(c, std::move(host), this);
    tabs->addTab(channels_[c], QStringLiteral("Канал &%1").arg(c + 1));
  }
  layout->addWidget(tabs, 1);
  row_->Connect(addField, change_);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::Show(const PlanSettings& settings) {
  row_->Show(settings);
  for (const Field& field : fields_) field.box->SetValue(field.get(settings));
  for (int c = 0; c < kChannels; ++c) channels_[c]->Show(settings.channels[c]);
}

void SettingsPanel::ShowWhatApplies(const PlanSettings& settings) {
  for (int c = 0; c < kChannels; ++c) channels_[c]->ShowWhatApplies(settings.channels[c].mode);
  for (const Field& field : fields_) {
    const double setting = field.get(settings);
    if (!field.box->isEnabled() && (field.box->Wrong() || field.box->Value() != setting)) {
      field.box->SetValue(setting);
    }
  }
}

void SettingsPanel::AddField(NumberField* box, std::function<double(const PlanSettings&)> get,
                             std::function<void(PlanSettings&, double)> set) {
  fields_.push_back({box, std::move(get), std::move(set)});
  const std::size_t index = fields_.size() - 1;
  box->OnEdited([this, index] {
    const Field& field = fields_[index];
    // A wrong number leaves the settings as they were; the state says why
    // the plan cannot be written.
    if (field.box->Wrong()) {
      editor_.NumberWentWrong();
      return;
    }
    const double value = field.box->Value();
    change_([&field, value](PlanSettings& s) { field.set(s, value); });
  });
}

QString SettingsPanel::NumberProblem() const {
  for (const Field& field : fields_) {
    if (field.box->Wrong()) return field.box->Problem();
  }
  return {};
}

}  // namespace l5::editor
