// The window's fixed texts, the same in every window that shows it.
#pragma once

namespace l5::texts {

inline constexpr const char* kCaption = "Конфигуратор планов переключений для \"Люмагон-5\"";
inline constexpr const char* kLabel1 = "Файл плана переключений";
inline constexpr const char* kButton1 = "...";
inline constexpr const char* kOpenHint = "Открыть";
inline constexpr const char* kSaveHint = "Сохранить";
inline constexpr const char* kSaveAsHint = "Сохранить как";

/// The file dialogs' one filter: its name and its pattern.
inline constexpr const char* kFilterName = "План переключений Люмагона-5";
inline constexpr const char* kFilterPattern = "*.l5s";
inline constexpr const char* kDefaultExtension = "l5s";

/// The question on closing with unsaved changes, in the "Confirm" box.
inline constexpr const char* kConfirmCaption = "Confirm";
inline constexpr const char* kSaveQuestion = "Сохранить файл?";
inline constexpr const char* kYes = "&Yes";
inline constexpr const char* kNo = "&No";
inline constexpr const char* kCancel = "Cancel";

/// The status panel after an open and after a save.
inline constexpr const char* kOpened = "Открыт файл: ";
inline constexpr const char* kSavedBefore = "Файл ";
inline constexpr const char* kSavedAfter = " сохранен";

inline constexpr const char* kApplicationError = "Application Error";

}  // namespace l5::texts
