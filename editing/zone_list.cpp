#include "editing/zone_list.h"

#include "planning/time_zone.h"

#include <cstdlib>

namespace l5::editing {

std::string ShortOffset(int minutes) {
  std::string text =
      std::string("UTC") + (minutes < 0 ? "-" : "+") + std::to_string(std::abs(minutes) / 60);
  if (minutes % 60 != 0) {
    const int rest = std::abs(minutes) % 60;
    text += ':';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

std::vector<ZoneChoice> ZoneChoices(int year) {
  std::vector<ZoneChoice> choices{{"Смещение от UTC", ""}};
  for (const std::string& name : planning::ZoneNames()) {
    const int offset = planning::StandardOffset(planning::NamedZone(name), year);
    choices.push_back({name + " — " + ShortOffset(offset), name});
  }
  return choices;
}

}  // namespace l5::editing
