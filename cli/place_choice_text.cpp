/*
 * Builds the notice from translated pieces joined in order: how many towns fit and which was
 * taken, an example of another if one was passed over, and the exact alternative.
 */
#include "cli/place_choice_text.h"

#include "cli/messages.h"

namespace l5 {

std::string PlaceChoiceText(const planning::PlaceChoice& choice, const std::string& naming,
                            const std::string& orElse) {
  // The town taken is not in `passedOver`, so it is added: two passed over read "fits 3 towns".
  const std::size_t towns = choice.passedOver.size() + 1;
  std::string text =
      Format(TrN("%s \"%s\" fits %s town; taking the far largest, %s; for another, add its region "
                 "or country after a comma",
                 "%s \"%s\" fits %s towns; taking the far largest, %s; for another, add its region "
                 "or country after a comma",
                 static_cast<long>(towns)),
             {naming, choice.text, std::to_string(towns), planning::Describe(choice.taken)});
  if (!choice.passedOver.empty()) {
    const planning::Place& other = choice.passedOver.front();
    text += Format(Tr(", e.g. \"%s, %s\""),
                   {other.name, other.region.empty() ? other.country : other.region});
  }
  return text + Format(Tr(", or give %s"), {orElse});
}

}  // namespace l5
