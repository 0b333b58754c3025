#include "win32/file_dialog.h"

#include "form/texts.h"
#include "win32/wide.h"

#include <algorithm>

namespace l5::win32 {
namespace {

// Room for the longest path Windows takes.
constexpr std::size_t kFileBufferSize = 32768;

}  // namespace

FileDialogRequest::FileDialogRequest(FileDialogPurpose purpose, const std::string& startFile,
                                     HWND owner)
    : purpose_(purpose), defaultExtension_(Widen(texts::kDefaultExtension)) {
  // Pairs of name and pattern, each ending in a NUL, and one more at the end.
  filter_ = Widen(texts::kFilterName);
  filter_.push_back(L'\0');
  filter_ += Widen(texts::kFilterPattern);
  filter_.push_back(L'\0');
  filter_.push_back(L'\0');

  const std::wstring start = Widen(startFile);
  file_.assign(std::max(kFileBufferSize, start.size() + 1), L'\0');
  std::copy(start.begin(), start.end(), file_.begin());

  settings_.lStructSize = sizeof settings_;
  settings_.hwndOwner = owner;
  settings_.lpstrFilter = filter_.c_str();
  settings_.nFilterIndex = 1;
  settings_.lpstrFile = file_.data();
  settings_.nMaxFile = static_cast<DWORD>(file_.size());
  settings_.lpstrDefExt = defaultExtension_.c_str();
  // No overwrite prompt and no must-exist checks: the commands look at the
  // file themselves. No read-only box; the dialog may be resized.
  settings_.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
}

std::string FileDialogRequest::File() const { return Narrow(file_.data()); }

std::optional<std::string> ShowFileDialog(FileDialogRequest& request) {
  const BOOL confirmed = request.Purpose() == FileDialogPurpose::Open
                             ? GetOpenFileNameW(&request.Settings())
                             : GetSaveFileNameW(&request.Settings());
  if (!confirmed) return std::nullopt;
  return request.File();
}

}  // namespace l5::win32
