#include "cli/place_choice_text.h"

namespace l5 {

std::string PlaceChoiceText(const planning::PlaceChoice& choice, const std::string& naming,
                            const std::string& orElse) {
  const std::size_t towns = choice.passedOver.size() + 1;
  std::string text = naming + " \"" + choice.text + "\" fits " + std::to_string(towns) +
                     " towns; taking the far largest, " + planning::Describe(choice.taken) +
                     "; for another, add its region or country after a comma";
  if (!choice.passedOver.empty()) {
    const planning::Place& other = choice.passedOver.front();
    text += ", e.g. \"" + other.name + ", " +
            (other.region.empty() ? other.country : other.region) + "\"";
  }
  return text + ", or give " + orElse;
}

}  // namespace l5
