// The bridge to the plan editor library, the maker's library that creates and
// edits flash files. It is handed the current flash file path and gives back
// the path to use from then on.
#pragma once

#include <string>

namespace l5 {

/// The library's file name, beside the program file, on every system.
inline constexpr const char* kPlanEditorLibrary = "lumsked.dll";

/// The one entry the configurator calls:
///   const char* EditFlashFile(char* path)   (__stdcall on 32-bit Windows)
/// `path` points to a 256-byte buffer holding the current flash file path in
/// Windows-1251, NUL-terminated. The result is a 1251 string owned by the
/// library, valid until it is unloaded; null counts as empty.
inline constexpr const char* kPlanEditorEntry = "EditFlashFile";
inline constexpr std::size_t kPlanEditorBufferSize = 256;

/// Loads the library at `libraryPath` (absolute), calls its entry with
/// `flashPath` and returns the path it gives back, decoded from 1251. Returns
/// the empty string when the library does not exist, cannot be loaded or
/// lacks the entry, or when the entry returns null. The library is unloaded
/// before this returns or throws. Throws PlanEditorError, without calling
/// the library, when a path does not fit the buffer or 1251 cannot hold the
/// flash file path; and, once the library is unloaded, when the entry fails
/// or returns a path of more than 255 bytes.
std::string RunPlanEditor(const std::string& libraryPath, const std::string& flashPath);

}  // namespace l5
