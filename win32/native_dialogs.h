// The window's modal boxes on the Windows API: the file dialogs, the
// "Confirm" box and the message boxes of errors.
#pragma once

#include "form/screen.h"

#include <windows.h>

namespace l5::win32 {

class NativeFormDialogs : public FormDialogs {
 public:
  /// The window that owns the boxes; none before it exists.
  void SetOwner(HWND owner) { owner_ = owner; }

  std::optional<std::string> ChooseFile(FileDialogPurpose purpose,
                                        const std::string& startFile) override;
  SaveAnswer AskToSave() override;
  void ShowErrorReport(const std::string& caption, const std::string& text) override;
  /// Owned by no window: the window is not shown when start-up fails.
  void ShowApplicationError(const std::string& text) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace l5::win32
