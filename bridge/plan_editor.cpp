#include "bridge/plan_editor.h"

#include "bridge/guarded_call.h"
#include "bridge/library_loader.h"
#include "conversion/cp1251.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/plan_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

namespace l5 {
namespace {

using Buffer = std::array<char, kPlanEditorBufferSize>;

// The library's buffer holds exactly the longest path a timer plan file
// records, so that whatever the user may pick can be saved.
static_assert(kPlanEditorMaxPath == kMaxFlashPathBytes);

void Format(Buffer& buffer, const std::string& text) {
  std::memcpy(buffer.data(), text.data(), text.size());
  buffer[text.size()] = '\0';
}

void CheckFits(const std::string& what, const std::string& bytes) {
  if (bytes.size() > kPlanEditorMaxPath) {
    throw PlanEditorError(
        "Cannot hand " + what + " to the plan editor: it is " + std::to_string(bytes.size()) +
        " bytes long, but the plan editor takes at most " + std::to_string(kPlanEditorMaxPath));
  }
}

std::string DeviceBytes(const std::string& flashPath) {
  FlashPathProblem problem;
  std::optional<std::string> bytes = FlashPathBytes(flashPath, &problem);
  if (bytes) return std::move(*bytes);
  if (problem.unmappable != 0) {
    throw PlanEditorError("Cannot hand the flash file path \"" + flashPath +
                          "\" to the plan editor: it holds the character " +
                          DescribeCharacter(problem.unmappable) +
                          ", which code page 1251 cannot store");
  }
  throw PlanEditorError(
      "Cannot hand the flash file path to the plan editor: it is " + std::to_string(problem.bytes) +
      " bytes long, but the plan editor takes at most " + std::to_string(kPlanEditorMaxPath));
}

}  // namespace

std::string RunPlanEditor(const std::string& libraryPath, const std::string& flashPath) {
  if (!FileExists(libraryPath)) return {};
  // Both paths are checked before anything is loaded, so that a refusal
  // leaves the library untouched.
  CheckFits("the library path \"" + libraryPath + "\"", libraryPath);
  const std::string flashBytes = DeviceBytes(flashPath);

  Buffer buffer{};
  Format(buffer, libraryPath);
  std::string result;
  std::optional<std::string> failure;
  {
    const std::unique_ptr<LoadedLibrary> library = LoadedLibrary::Load(buffer.data());
    if (!library) return {};
    const auto entry = reinterpret_cast<EditFlashFileEntry>(library->Symbol(kPlanEditorEntry));
    if (entry == nullptr) return {};
    Format(buffer, flashBytes);
    // An exception from inside the library must not outlive it: its text is
    // taken here, and a new error is raised once the library is unloaded.
    try {
      const EntryOutcome outcome = CallEditFlashFile(entry, buffer.data());
      if (outcome.windowsException) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X",
                      static_cast<unsigned>(*outcome.windowsException));
        failure = std::string("exception ") + code;
      } else if (outcome.result) {
        result = outcome.result;
      }
    } catch (...) {
      failure = CurrentErrorText("an unknown error");
    }
  }
  if (failure) throw PlanEditorError("The plan editor failed: " + *failure);
  // A path longer than this can be neither saved in a timer plan file nor
  // handed back; taking it would only replace a good path with a useless one.
  if (result.size() > kPlanEditorMaxPath) {
    throw PlanEditorError("The plan editor returned a path of " + std::to_string(result.size()) +
                          " bytes, but a flash file path holds at most " +
                          std::to_string(kPlanEditorMaxPath));
  }
  return Cp1251ToUtf8(result);
}

}  // namespace l5
