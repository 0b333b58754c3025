#include "planning/plan_writer.h"

#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "planning/settings_file.h"
#include "planning/year_builder.h"

#include <cstdio>
#include <optional>

namespace l5::planning {

void WritePlan(const std::string& flashPath, const PlanSettings& settings) {
  if (const auto problem = ProblemIn(settings)) {
    throw SettingsError("Cannot write the plan: " + *problem);
  }
  const std::string settingsPath = SettingsPathFor(flashPath);
  if (SameFile(flashPath, settingsPath)) {
    throw SaveRefusedError("Cannot write the plan: its settings \"" + FullPath(settingsPath) +
                           "\" are the flash file itself");
  }
  const std::vector<std::uint8_t> flash =
      EncodeFlashFile(FlashFileFromPlan(BuildYearPlan(settings)));
  const std::string json = SettingsToJson(settings);
  std::optional<std::vector<std::uint8_t>> oldJson;
  if (FileExists(settingsPath)) oldJson = ReadWholeFile(settingsPath);

  // Everything that can fail before a file changes: creating and filling the
  // temporary files (which also refuses a folder at either path).
  PreparedFile newSettings(
      settingsPath, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  PreparedFile newFlash(flashPath, flash);
  std::optional<PreparedFile> oldSettings;
  if (oldJson) oldSettings.emplace(settingsPath, *oldJson);

  newSettings.PutInPlace();
  try {
    newFlash.PutInPlace();
  } catch (const Error& error) {
    try {
      if (oldSettings) {
        oldSettings->PutInPlace();
      } else if (std::remove(settingsPath.c_str()) != 0) {
        throw FileCreateError("Cannot remove file \"" + FullPath(settingsPath) + "\"");
      }
    } catch (const Error& undo) {
      throw FileCreateError(std::string(error.what()) +
                            ". The settings beside it are the new ones: " + undo.what());
    }
    throw;
  }
}

}  // namespace l5::planning
