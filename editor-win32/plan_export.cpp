#include "editor-win32/plan_export.h"

#include "editing/export_path.h"
#include "editor-win32/file_pickers.h"
#include "editor-win32/png_export.h"
#include "editor-win32/printed_plan.h"
#include "editor-win32/texts.h"
#include "editor-win32/year_picture_control.h"
#include "win32/gdi.h"
#include "win32/wide.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace l5::stand_in {

using win32::Narrow;
using win32::Widen;

PlanExport::PlanExport(Host host, std::function<YearPictureControl&()> picture)
    : host_(host), picture_(std::move(picture)) {
  host_.dialog.OnCommand(IDC_EXPORT, [this](int) { ShowMenu(); });
}

std::optional<std::string> PlanExport::AskFlashPath() const {
  return AskSavePath(host_.dialog.Handle(), L"Записать план", L"Файлы планов (*.bin)\0*.bin\0",
                     L"bin", host_.Text(IDC_FLASH_PATH));
}

std::optional<std::string> PlanExport::AskPath(editing::ExportKind kind) const {
  const std::wstring beside =
      Widen(editing::ExportPathBeside(Narrow(host_.Text(IDC_FLASH_PATH)), kind));
  const HWND owner = host_.dialog.Handle();
  switch (kind) {
    case editing::ExportKind::Csv:
      return AskSavePath(owner, L"Сохранить таблицу в CSV", L"Таблицы CSV (*.csv)\0*.csv\0", L"csv",
                         beside);
    case editing::ExportKind::Png:
      return AskSavePath(owner, L"Сохранить рисунок в PNG", L"Рисунки PNG (*.png)\0*.png\0", L"png",
                         beside);
    case editing::ExportKind::Pdf:
      break;  // printing goes through the system's print dialog instead
  }
  return std::nullopt;
}

void PlanExport::ShowMenu() const {
  const HWND owner = host_.dialog.Handle();
  const HMENU menu = LoadMenuW(win32::MessageBase::OwnModule(), MAKEINTRESOURCEW(IDR_EXPORT_MENU));
  if (menu == nullptr) return;
  RECT button{};
  GetWindowRect(host_.Control(IDC_EXPORT), &button);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, button.left,
                     button.bottom, 0, owner, nullptr));
  DestroyMenu(menu);
  editing::PlanEditor& editor = host_.editor;
  editor.Guarded([this, &editor, chosen] {
    if (chosen == IDM_EXPORT_CSV) editor.ExportCsv();
    if (chosen == IDM_EXPORT_PNG) Png();
    if (chosen == IDM_PRINT) Print();
  });
}

bool PlanExport::Png() const {
  if (!host_.editor.ReadyToExport()) return false;
  const std::optional<std::string> path = AskPath(editing::ExportKind::Png);
  if (!path) return false;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = picture_().Pixels(width, height);
  return host_.editor.SaveExport(*path, EncodePng(pixels, width, height), "рисунок");
}

PlanToPrint PlanExport::WhatToPrint() const {
  editing::PlanEditor& editor = host_.editor;
  PlanToPrint plan;
  plan.heading = editor.DocumentHeading();
  plan.picture = picture_().Pixels(plan.pictureWidth, plan.pictureHeight);
  plan.year = editor.Settings().year;
  plan.holidays = editor.Settings().holidays;
  plan.days = planning::PlanOnTimes(editor.BuiltPlan());
  return plan;
}

bool PlanExport::Print() const {
  if (!host_.editor.ReadyToExport()) return false;
  PRINTDLGW print{};
  print.lStructSize = sizeof print;
  print.hwndOwner = host_.dialog.Handle();
  print.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
  if (!PrintDlgW(&print) || print.hDC == nullptr) return false;
  const HDC dc = print.hDC;
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = kEditorTitle;
  bool done = false;
  if (StartDocW(dc, &document) > 0) {
    const PrintedPlan pages(dc, {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)},
                            WhatToPrint());
    done = true;
    for (int page = 0; done && page < pages.PageCount(); ++page) {
      done = StartPage(dc) > 0;
      if (done) pages.DrawPage(dc, page);
      done = done && EndPage(dc) > 0;
    }
    done = done && EndDoc(dc) > 0;
  }
  if (!done) AbortDoc(dc);
  DeleteDC(dc);
  if (print.hDevMode != nullptr) GlobalFree(print.hDevMode);
  if (print.hDevNames != nullptr) GlobalFree(print.hDevNames);
  if (done) host_.editor.SayStatus("План отправлен на печать.");
  return done;
}

}  // namespace l5::stand_in
