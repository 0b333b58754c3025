#include "editing/wrong_numbers.h"

#include <algorithm>
#include <iterator>

namespace l5::editing {
namespace {

bool OfChannel(NumberField field) {
  return field == NumberField::OnOffset || field == NumberField::OffOffset ||
         field == NumberField::Depression;
}

// UTF-8 to code points, as the rules read them.
std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    char32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) {
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    points += point;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return points;
}

}  // namespace

// The plan's boxes are one whatever the channel.
WrongNumbers::Box WrongNumbers::BoxOf(NumberField field, int channel) {
  return {OfChannel(field) ? channel : -1, field};
}

bool WrongNumbers::Applies(const Box& box, const WhatApplies& applies) {
  if (!applies.editing) return false;
  if (box.first < 0) return true;
  const ChannelApplies& open = applies.channels[static_cast<std::size_t>(box.first)];
  return box.second == NumberField::Depression ? open.depressionValue : open.dusk;
}

TypedNumber WrongNumbers::Type(NumberField field, int channel, std::string_view text) {
  const TypedNumber number = SetupOf(field, channel).read(CodePoints(text));
  if (number.Ok()) {
    texts_.erase(BoxOf(field, channel));
  } else {
    texts_[BoxOf(field, channel)] = std::string(text);
  }
  return number;
}

std::optional<std::string> WrongNumbers::Text(NumberField field, int channel) const {
  const auto found = texts_.find(BoxOf(field, channel));
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

std::string WrongNumbers::Problem(const WhatApplies& applies) const {
  for (const auto& [box, text] : texts_) {
    if (!Applies(box, applies)) continue;
    const NumberFieldSetup setup = SetupOf(box.second, std::max(0, box.first));
    return ProblemWording(setup.read(CodePoints(text)).problem, setup, text);
  }
  return {};
}

void WrongNumbers::KeepOpen(const WhatApplies& applies) {
  for (auto i = texts_.begin(); i != texts_.end();) {
    i = Applies(i->first, applies) ? std::next(i) : texts_.erase(i);
  }
}

void WrongNumbers::Forget(NumberField field, int channel) { texts_.erase(BoxOf(field, channel)); }

}  // namespace l5::editing
