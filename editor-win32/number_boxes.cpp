#include "editor-win32/number_boxes.h"

#include "win32/wide.h"

namespace l5::stand_in {
namespace {

using editing::NumberField;

struct NumberBox {
  int id;
  NumberField field;
  bool ofChannel;
};
// In the order their problems are named.
constexpr NumberBox kNumberBoxes[] = {
    {IDC_LATITUDE, NumberField::Latitude, false},
    {IDC_LONGITUDE, NumberField::Longitude, false},
    {IDC_UTC_OFFSET, NumberField::UtcOffset, false},
    {IDC_ON_OFFSET, NumberField::OnOffset, true},
    {IDC_OFF_OFFSET, NumberField::OffOffset, true},
    {IDC_DEPRESSION_VALUE, NumberField::Depression, true},
};

const NumberBox* BoxOf(int id) {
  for (const NumberBox& box : kNumberBoxes) {
    if (box.id == id) return &box;
  }
  return nullptr;
}

}  // namespace

NumberBoxes::NumberBoxes(Host host, std::function<int()> channel)
    : host_(host), channel_(std::move(channel)) {
  for (const NumberBox& box : kNumberBoxes) {
    host_.dialog.OnCommand(box.id, [this, id = box.id](int code) {
      if (code == EN_CHANGE && !host_.filling.Active()) Edited(id);
    });
  }
}

void NumberBoxes::Show(const planning::PlanSettings& settings, bool ofChannel) const {
  const auto filling = host_.filling.Hold();
  for (const NumberBox& box : kNumberBoxes) {
    if (box.ofChannel != ofChannel) continue;
    const int c = ofChannel ? channel_() : 0;
    // A channel's wrong text is its own: it comes back with its tab.
    const editing::NumberFieldSetup setup = editing::SetupOf(box.field, c);
    host_.SetText(box.id, host_.editor.WrongNumber(box.field, c)
                              .value_or(setup.write(editing::FieldValue(box.field, c, settings))));
  }
}

void NumberBoxes::ShowGreyed(const planning::PlanSettings& settings) const {
  const auto filling = host_.filling.Hold();
  for (const NumberBox& box : kNumberBoxes) {
    if (host_.Get(box.id).Enabled()) continue;
    const int c = box.ofChannel ? channel_() : 0;
    const editing::NumberFieldSetup setup = editing::SetupOf(box.field, c);
    host_.SetText(box.id, setup.write(editing::FieldValue(box.field, c, settings)));
  }
}

void NumberBoxes::Edited(int id) const {
  const NumberBox* box = BoxOf(id);
  if (box == nullptr) return;
  host_.editor.TypeNumber(box->field, box->ofChannel ? channel_() : 0,
                          win32::Narrow(host_.Text(id)));
}

}  // namespace l5::stand_in
