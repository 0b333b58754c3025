#include "win32/message_loop.h"

namespace l5::win32 {

void DispatchMessageOf(HWND window, MSG& message) {
  if (IsWindow(window) && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop(HWND window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageOf(window, message);
  return static_cast<int>(message.wParam);
}

}  // namespace l5::win32
