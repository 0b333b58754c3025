#include "bridge/library_loader.h"

#ifdef _WIN32
#include "conversion/system_strings.h"

#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace l5 {

#ifdef _WIN32

std::unique_ptr<LoadedLibrary> LoadedLibrary::Load(const char* absolutePath) {
  // The library's folder and the system's, never the current folder.
  HMODULE module =
      LoadLibraryExW(Utf8ToUtf16(absolutePath).c_str(), nullptr,
                     LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (module == nullptr) return nullptr;
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(module));
}

LoadedLibrary::~LoadedLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* LoadedLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

#else

std::unique_ptr<LoadedLibrary> LoadedLibrary::Load(const char* absolutePath) {
  void* handle = dlopen(absolutePath, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(handle));
}

LoadedLibrary::~LoadedLibrary() { dlclose(handle_); }

void* LoadedLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

#endif

}  // namespace l5
