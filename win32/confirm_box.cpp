#include "win32/confirm_box.h"

#include "form/texts.h"
#include "win32/control_ids.h"
#include "win32/wide.h"

namespace l5::win32 {
namespace {

INT_PTR CALLBACK ConfirmProcedure(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(box, IDC_CONFIRM_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)), 0);
      // The texts come from the form's texts; the template holds the layout.
      SetWindowTextW(box, Widen(texts::kConfirmCaption).c_str());
      SetDlgItemTextW(box, IDC_CONFIRM_TEXT, Widen(texts::kSaveQuestion).c_str());
      SetDlgItemTextW(box, IDYES, Widen(texts::kYes).c_str());
      SetDlgItemTextW(box, IDNO, Widen(texts::kNo).c_str());
      SetDlgItemTextW(box, IDCANCEL, Widen(texts::kCancel).c_str());
      return TRUE;  // the focus goes to Yes, the first button
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDYES:
        case IDNO:
        case IDCANCEL:  // also Escape and the close box
          EndDialog(box, LOWORD(wParam));
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

SaveAnswer AskToSaveBox(HWND owner) {
  const INT_PTR answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CONFIRM),
                                         owner, &ConfirmProcedure, 0);
  switch (answer) {
    case IDYES:
      return SaveAnswer::Yes;
    case IDNO:
      return SaveAnswer::No;
    default:
      return SaveAnswer::Cancel;  // a box that could not be shown keeps the window too
  }
}

}  // namespace l5::win32
