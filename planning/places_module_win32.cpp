// The Windows build's places: the data file beside the file of this code,
// the program (l5s.exe) or the plan editor library (lumsked.dll), whichever
// holds it. Never a search path or the working folder.
#include "planning/places_data.h"
#include "planning/places_module.h"

#include "conversion/system_strings.h"

#include <windows.h>

#include <string>

namespace l5::planning::places_module {
namespace {

Loaded LoadNow() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&LoadNow), &self)) {
    return {nullptr, "places and zones are not available: cannot tell where the program is"};
  }
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) {
    return {nullptr, "places and zones are not available: cannot tell where the program is"};
  }
  path.resize(length);
  path.resize(path.find_last_of(L"\\/") + 1);
  const std::string file = Utf16ToUtf8(path) + kPlacesDataFileName;
  return LoadData(file);
}

}  // namespace

const Loaded& Load() {
  static const Loaded loaded = LoadNow();
  return loaded;
}

}  // namespace l5::planning::places_module
