// What the window's logic needs of a window: the path box and the status
// panel it shows, and the modal boxes it opens. A window toolkit implements
// both; tests put fakes in their place.
#pragma once

#include <optional>
#include <string>

namespace l5 {

/// The window's controls that hold state. Strings are UTF-8.
class FormScreen {
 public:
  virtual ~FormScreen() = default;
  virtual std::string PathBoxText() const = 0;
  /// Puts `text` into the path box. When the text changes, the window runs
  /// Edit1Change, as it does for typing.
  virtual void SetPathBoxText(const std::string& text) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
};

enum class FileDialogPurpose { Open, Save };
enum class SaveAnswer { Yes, No, Cancel };

/// The window's modal boxes. Each returns when the user has answered.
class FormDialogs {
 public:
  virtual ~FormDialogs() = default;
  /// A file dialog for timer plan files, starting from `startFile` (may be
  /// empty). Returns the file the user confirmed, or nothing.
  virtual std::optional<std::string> ChooseFile(FileDialogPurpose purpose,
                                                const std::string& startFile) = 0;
  /// "Сохранить файл?" in the "Confirm" box: &Yes (default), &No, Cancel;
  /// Escape or closing the box answers Cancel.
  virtual SaveAnswer AskToSave() = 0;
  /// The default error report: a stop icon, OK, `caption` and `text`.
  virtual void ShowErrorReport(const std::string& caption, const std::string& text) = 0;
  /// The box of a start-up that cannot go on, captioned "Application Error".
  virtual void ShowApplicationError(const std::string& text) = 0;
};

}  // namespace l5
