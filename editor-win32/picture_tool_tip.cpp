#include "editor-win32/picture_tool_tip.h"

#include "win32/wide.h"

#include <commctrl.h>

namespace l5::stand_in {
namespace {

TTTOOLINFOW ToolOf(HWND control) {
  TTTOOLINFOW tool{};
  // The version 5 size: the common controls this editor is made with take
  // it, and version 6 takes it too.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

PictureToolTip::~PictureToolTip() {
  if (tip_ != nullptr && IsWindow(tip_)) DestroyWindow(tip_);
}

void PictureToolTip::Make(HWND control) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control,
                         nullptr, nullptr, nullptr);
  if (tip_ == nullptr) return;
  control_ = control;
  // The tip watches the control's mouse for itself (TTF_SUBCLASS).
  TTTOOLINFOW tool = ToolOf(control);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.lpszText = text_.data();
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Its lines as the text breaks them: a width makes the tip take "\n".
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
  // Long enough to read four lines.
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
}

void PictureToolTip::SetText(HWND control, const std::string& text) {
  const std::wstring wide = win32::Widen(text);
  if (tip_ == nullptr) Make(control);
  if (tip_ == nullptr || wide == text_) return;
  text_ = wide;
  TTTOOLINFOW tool = ToolOf(control_);
  tool.lpszText = text_.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  if (text_.empty()) {
    SendMessageW(tip_, TTM_POP, 0, 0);
  } else {
    SendMessageW(tip_, TTM_UPDATE, 0, 0);
  }
}

std::wstring PictureToolTip::Text() const {
  if (tip_ == nullptr) return {};
  std::wstring text(1024, L'\0');
  TTTOOLINFOW tool = ToolOf(control_);
  tool.lpszText = text.data();
  SendMessageW(tip_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(text.find(L'\0'));
  return text;
}

}  // namespace l5::stand_in
