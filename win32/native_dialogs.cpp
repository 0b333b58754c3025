#include "win32/native_dialogs.h"

#include "form/texts.h"
#include "win32/confirm_box.h"
#include "win32/file_dialog.h"
#include "win32/wide.h"

namespace l5::win32 {

std::optional<std::string> NativeFormDialogs::ChooseFile(FileDialogPurpose purpose,
                                                         const std::string& startFile) {
  FileDialogRequest request(purpose, startFile, owner_);
  return ShowFileDialog(request);
}

SaveAnswer NativeFormDialogs::AskToSave() { return AskToSaveBox(owner_); }

void NativeFormDialogs::ShowErrorReport(const std::string& caption, const std::string& text) {
  MessageBoxW(owner_, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONSTOP);
}

void NativeFormDialogs::ShowApplicationError(const std::string& text) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(texts::kApplicationError).c_str(),
              MB_OK | MB_ICONSTOP);
}

}  // namespace l5::win32
