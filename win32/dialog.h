// A dialog from a template in the resources, as a class: each message goes
// to the handler registered for it, WM_COMMAND to handlers by control
// identifier and WM_NOTIFY to handlers by control and notification code,
// as Window does for a top-level window.
#pragma once

#include "win32/message_map.h"

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace l5::win32 {

class Dialog {
 public:
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  HWND Handle() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

  /// Shows the dialog of template `id` in `module` over `owner` and returns
  /// when it ends, with the code it ended with (End), or -1 when it could
  /// not be made.
  INT_PTR RunModal(HINSTANCE module, int id, HWND owner);
  /// Makes the dialog without a loop of its own (the caller's runs it), as
  /// tests drive it; null when it could not be made.
  HWND CreateModeless(HINSTANCE module, int id, HWND owner);
  /// Ends the dialog with `code`: a modal one returns from RunModal; a
  /// modeless one is hidden and left for its owner to destroy.
  void End(INT_PTR code);
  /// Whether End was called, with what, and how many times (a modeless
  /// dialog may be shown and ended again).
  bool Ended() const { return ended_; }
  int Ends() const { return ends_; }
  INT_PTR EndCode() const { return endCode_; }

  /// The module (program or library) whose code this is: its resources and
  /// window classes are looked for there.
  static HINSTANCE OwnModule();

 protected:
  Dialog() = default;

  /// A handler's answer is the message's result. WM_INITDIALOG's says
  /// whether the system sets the focus.
  void On(UINT message, MessageMap::Handler handler) { messages_.On(message, std::move(handler)); }
  void OnCommand(int id, std::function<void(int code)> handler) {
    commands_[id] = std::move(handler);
  }
  void OnNotify(int id, UINT code, std::function<LRESULT(NMHDR&)> handler) {
    notifications_[{id, code}] = std::move(handler);
  }

  /// Called for an exception that reaches the dialog procedure, which must
  /// not let it cross into the system.
  virtual void ReportUnexpected(const char* what);

 private:
  static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  INT_PTR endCode_ = 0;
  int ends_ = 0;
  MessageMap messages_;
  std::map<int, std::function<void(int)>> commands_;
  std::map<std::pair<int, UINT>, std::function<LRESULT(NMHDR&)>> notifications_;
};

}  // namespace l5::win32
