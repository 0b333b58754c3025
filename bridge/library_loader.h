// The system's library loader, behind one small seam: LoadLibraryExW,
// GetProcAddress and FreeLibrary on Windows; dlopen, dlsym and dlclose
// elsewhere.
#pragma once

#include <memory>

namespace l5 {

/// A loaded library, unloaded when the object goes.
class LoadedLibrary {
 public:
  /// Loads the library at `absolutePath`, never through a search path; on
  /// Windows its own dependencies are not looked for in the current folder.
  /// Returns nothing when the library cannot be loaded.
  static std::unique_ptr<LoadedLibrary> Load(const char* absolutePath);

  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  /// The address of the exported symbol `name`, or null.
  void* Symbol(const char* name) const;

 private:
  explicit LoadedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace l5
