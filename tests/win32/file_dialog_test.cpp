// The settings the native window's Open and Save As dialogs are shown with.
#include "win32/file_dialog.h"

#include "form/screen.h"
#include "form/texts.h"
#include "win32/wide.h"

#include <windows.h>

#include <commdlg.h>

#include <gtest/gtest.h>

#include <string>

namespace l5 {
namespace {

using win32::Narrow;
using win32::Widen;

TEST(Win32FileDialog, SettingsOfOpenAndSaveAs) {
  const std::string start = "C:\\планы\\улица.l5s";
  // Both purposes must give the same settings, so nothing below depends on which one is asked for.
  for (const FileDialogPurpose purpose : {FileDialogPurpose::Open, FileDialogPurpose::Save}) {
    win32::FileDialogRequest request(purpose, start, HWND_DESKTOP);
    const OPENFILENAMEW& settings = request.Settings();
    EXPECT_EQ(settings.lStructSize, sizeof(OPENFILENAMEW));
    // The flags are compared as a whole, so one flag too many fails just as a missing one does.
    EXPECT_EQ(settings.Flags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER))
        << "no overwrite prompt, no must-exist checks, no read-only box";
    // The filter holds zeros inside, so its length is given; read as an ordinary string it would
    // end after the name. The 36 must equal both texts plus three zeros, and changes with them.
    EXPECT_EQ(std::wstring(settings.lpstrFilter, 36),
              Widen(std::string(texts::kFilterName) + '\0' + texts::kFilterPattern + '\0' + '\0'));
    EXPECT_EQ(settings.nFilterIndex, 1u);
    EXPECT_EQ(Narrow(settings.lpstrDefExt), "l5s");
    // The Cyrillic path also shows that the name survives the way to UTF-16 and back.
    EXPECT_EQ(Narrow(settings.lpstrFile), start) << "starts from the form's file name";
    EXPECT_GE(settings.nMaxFile, 32768u);
    EXPECT_EQ(settings.lpstrInitialDir, nullptr);
    EXPECT_EQ(settings.lpstrTitle, nullptr) << "the system's own title";
    EXPECT_EQ(request.File(), start);
  }
  // A name longer than the usual buffer still fits.
  const std::string longName(40000, 'a');
  // At 40000 characters the name is past the 32768 checked above, so a buffer fixed at that size
  // would not hold it.
  win32::FileDialogRequest request(FileDialogPurpose::Save, longName, nullptr);
  EXPECT_EQ(request.File(), longName);
}

}  // namespace
}  // namespace l5
