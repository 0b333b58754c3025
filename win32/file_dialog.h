// The settings of the window's Open and Save As dialogs, built apart from
// showing them so that they can be checked without a user.
#pragma once

#include "form/screen.h"

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>
#include <vector>

namespace l5::win32 {

/// An OPENFILENAMEW for timer plan files and the buffers it points into.
class FileDialogRequest {
 public:
  /// The dialog starts from `startFile` (UTF-8; its folder and its name),
  /// owned by `owner`.
  FileDialogRequest(FileDialogPurpose purpose, const std::string& startFile, HWND owner);
  FileDialogRequest(const FileDialogRequest&) = delete;
  FileDialogRequest& operator=(const FileDialogRequest&) = delete;

  FileDialogPurpose Purpose() const { return purpose_; }
  OPENFILENAMEW& Settings() { return settings_; }
  /// The file in the dialog's buffer, UTF-8.
  std::string File() const;

 private:
  FileDialogPurpose purpose_;
  std::wstring filter_;
  std::wstring defaultExtension_;
  std::vector<wchar_t> file_;
  OPENFILENAMEW settings_{};
};

/// Shows the dialog; the file the user confirmed, or nothing.
std::optional<std::string> ShowFileDialog(FileDialogRequest& request);

}  // namespace l5::win32
