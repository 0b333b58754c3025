// A top-level window as a class: it registers its window class once,
// creates the window, and dispatches each message to the handler
// registered for it; WM_COMMAND and WM_NOTIFY go on to handlers by
// control identifier and notification code.
#pragma once

#include "win32/message_map.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace l5::win32 {

struct WindowClass {
  const wchar_t* name;
  HBRUSH background = nullptr;  ///< not owned; must outlive every window of the class
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  /// Destroys the window if it is still there.
  virtual ~Window();

  HWND Handle() const { return hwnd_; }

 protected:
  Window() = default;

  /// Creates the window (registering its class on first use). The handlers
  /// must be registered before, as creation already sends messages.
  void Create(const WindowClass& windowClass, DWORD exStyle, DWORD style, const std::wstring& title,
              const RECT& place, HWND parent);

  void On(UINT message, MessageMap::Handler handler) { messages_.On(message, std::move(handler)); }
  /// A WM_COMMAND from control `id`, whatever its notification code.
  void OnCommand(int id, std::function<void(int code)> handler) {
    commands_[id] = std::move(handler);
  }
  /// A WM_NOTIFY with notification `code`, from any control.
  void OnNotify(UINT code, std::function<LRESULT(NMHDR&)> handler) {
    notifications_[code] = std::move(handler);
  }

  /// Called for an exception that reaches the window procedure, which must
  /// not let it cross into the system.
  virtual void ReportUnexpected(const char* what);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  MessageMap messages_;
  std::map<int, std::function<void(int)>> commands_;
  std::map<UINT, std::function<LRESULT(NMHDR&)>> notifications_;
};

/// Replaces a control's window procedure so that the messages of `map` go
/// to its handlers first; the rest, and whatever a handler passes on with
/// CallOriginal, reach the control's own procedure.
class Subclass {
 public:
  Subclass() = default;
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;
  ~Subclass();

  void Attach(HWND control);
  void On(UINT message, MessageMap::Handler handler) { map_.On(message, std::move(handler)); }
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND control_ = nullptr;
  WNDPROC original_ = nullptr;
  MessageMap map_;
};

}  // namespace l5::win32
