// The plan editor library's interface: the maker's lumsked.dll, the stand-in
// built here and the test libraries all export this one entry, and the bridge
// calls it. Plain C++ with no dependencies, so that every one of them can
// include it.
//
/// const char* EditFlashFile(char* path)
///   `path` points to a buffer of kPlanEditorBufferSize bytes holding the
///   current flash file path in Windows-1251, NUL-terminated (empty when
///   there is none). The result is the flash file path to use from then on,
///   1251 and NUL-terminated, at most kPlanEditorMaxPath bytes before the
///   NUL; the library owns it and it stays valid until the library is
///   unloaded. Null counts as the empty path.
///   On 32-bit Windows the entry is __stdcall and exported under its plain
///   name, "EditFlashFile", not "EditFlashFile@4".
#pragma once

#include <cstddef>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define L5_EDITOR_CALL __stdcall
#else
#define L5_EDITOR_CALL
#endif

#if defined(_WIN32)
#define L5_EDITOR_EXPORT __declspec(dllexport)
#else
#define L5_EDITOR_EXPORT __attribute__((visibility("default")))
#endif

namespace l5 {

/// The library's file name, beside the program file, on every system.
inline constexpr const char* kPlanEditorLibrary = "lumsked.dll";
inline constexpr const char* kPlanEditorEntry = "EditFlashFile";
inline constexpr std::size_t kPlanEditorBufferSize = 256;
/// The longest path in either direction: the buffer less its NUL, which is
/// also the most a timer plan file's header records.
inline constexpr std::size_t kPlanEditorMaxPath = kPlanEditorBufferSize - 1;

using EditFlashFileEntry = const char*(L5_EDITOR_CALL*)(char*);

}  // namespace l5
