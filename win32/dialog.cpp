#include "win32/dialog.h"

#include "conversion/errors.h"

namespace l5::win32 {

Dialog::~Dialog() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HINSTANCE Dialog::OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&Dialog::Procedure), &module);
  return module;
}

INT_PTR Dialog::RunModal(HINSTANCE module, int id, HWND owner) {
  modal_ = true;
  ended_ = false;
  return DialogBoxParamW(module, MAKEINTRESOURCEW(id), owner, &Dialog::Procedure,
                         reinterpret_cast<LPARAM>(this));
}

HWND Dialog::CreateModeless(HINSTANCE module, int id, HWND owner) {
  modal_ = false;
  ended_ = false;
  return CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, &Dialog::Procedure,
                            reinterpret_cast<LPARAM>(this));
}

void Dialog::End(INT_PTR code) {
  ended_ = true;
  ++ends_;
  endCode_ = code;
  if (modal_) {
    EndDialog(hwnd_, code);
  } else {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

void Dialog::ReportUnexpected(const char* what) {
  MessageBoxA(hwnd_, what, nullptr, MB_OK | MB_ICONSTOP);
}

INT_PTR CALLBACK Dialog::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<Dialog*>(lParam);
    dialog->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, DWLP_USER, 0);
    dialog->hwnd_ = nullptr;
    return FALSE;
  }
  try {
    const std::optional<LRESULT> answer = dialog->Dispatch(message, wParam, lParam);
    if (!answer) return FALSE;
    switch (message) {
      // These answer through the procedure's own result.
      case WM_INITDIALOG:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORDLG:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORSCROLLBAR:
      case WM_CTLCOLORSTATIC:
        return static_cast<INT_PTR>(*answer);
      default:
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, static_cast<LONG_PTR>(*answer));
        return TRUE;
    }
  } catch (...) {
    dialog->ReportUnexpected(CurrentErrorText("Unknown error").c_str());
  }
  return TRUE;
}

std::optional<LRESULT> Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const auto found = commands_.find(LOWORD(wParam));
    if (found != commands_.end()) {
      found->second(HIWORD(wParam));
      return 0;
    }
  } else if (message == WM_NOTIFY) {
    auto& header = *reinterpret_cast<NMHDR*>(lParam);
    const auto found = notifications_.find({static_cast<int>(header.idFrom), header.code});
    if (found != notifications_.end()) return found->second(header);
  }
  return messages_.Run(message, wParam, lParam);
}

}  // namespace l5::win32
