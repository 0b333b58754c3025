// A window's handlers, one for each message it handles: the window
// procedure looks the message up and falls back to the default one.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <unordered_map>

namespace l5::win32 {

class MessageMap {
 public:
  using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

  void On(UINT message, Handler handler) { handlers_[message] = std::move(handler); }

  /// The handler's answer, or nothing when no handler is registered.
  std::optional<LRESULT> Run(UINT message, WPARAM wParam, LPARAM lParam) const {
    const auto found = handlers_.find(message);
    if (found == handlers_.end()) return std::nullopt;
    return found->second(wParam, lParam);
  }

 private:
  std::unordered_map<UINT, Handler> handlers_;
};

}  // namespace l5::win32
