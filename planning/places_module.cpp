/*
 * Finds the shared library on disk, loads it and asks its entry function for the table; a step
 * that fails ends the sequence with a reason in place of the table. Load runs the sequence once
 * and hands every caller the same result. A failure is kept too, so a library put in place later
 * is found only by a new process.
 */
#include "planning/places_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace l5::planning::places_module {
namespace {

namespace fs = std::filesystem;

Loaded Failed(const std::string& reason) {
  return {nullptr, "places and zones are not available: " + reason};
}

Loaded LoadNow() {
  // The program's real file, whatever link or relative path started it.
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return Failed("cannot tell where the program is: " + failed.message());
  const fs::path folder = program.parent_path();
  const fs::path candidates[] = {
      folder / kFileName,
      (folder / L5_PLACES_MODULE_FROM_PROGRAM / kFileName).lexically_normal(),
  };
  const fs::path* found = nullptr;
  for (const fs::path& candidate : candidates) {
    // With the error_code overload a missing candidate does not throw: it counts as not found, and
    // the next one is tried.
    if (fs::is_regular_file(candidate, failed)) {
      found = &candidate;
      break;
    }
  }
  if (found == nullptr) {
    return Failed(std::string(kFileName) + " is neither beside the program (" + folder.string() +
                  ") nor in " + candidates[1].parent_path().string());
  }
  // Kept for the rest of the process: the table points into it.
  void* module = ::dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // Reading dlerror clears its message, so it is called once and the pointer kept.
    const char* error = ::dlerror();
    return Failed(error != nullptr ? std::string(error) : "cannot load " + found->string());
  }
  const auto entry = reinterpret_cast<Entry>(::dlsym(module, kEntry));
  if (entry == nullptr) return Failed(found->string() + " has no entry " + kEntry);
  const Table* table = entry(kVersion, sizeof(Table));
  if (table == nullptr) return Failed(found->string() + " is of another build of the program");
  return {table, {}};
}

}  // namespace

const Loaded& Load() {
  static const Loaded loaded = LoadNow();
  return loaded;
}

}  // namespace l5::planning::places_module
