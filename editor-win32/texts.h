// The stand-in plan editor's texts, which its tests look for too.
#pragma once

namespace l5::stand_in {

/// The editor dialog's caption.
inline constexpr const wchar_t* kEditorTitle = L"Редактор плана переключений";
/// The caption of its Open dialog and of its refusal.
inline constexpr const wchar_t* kTitle = L"Файл плана (флэш-файл)";
/// How the refusal of a path the configurator cannot take begins.
inline constexpr const wchar_t* kRefusalStart = L"Путь «";

}  // namespace l5::stand_in
