// Small plan editor libraries for the bridge's tests. Each is built with one
// EDITOR_* behaviour and logs its loads, calls and unloads, one per line, to
// the file named by L5_TEST_EDITOR_LOG.
#include "bridge/editor_entry.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void Log(const std::string& line) {
  const char* path = std::getenv("L5_TEST_EDITOR_LOG");
  if (path == nullptr) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fputs((line + "\n").c_str(), file);
    std::fclose(file);
  }
}

struct LoadLog {
  LoadLog() { Log("load"); }
  ~LoadLog() { Log("unload"); }
} loadLog;

[[maybe_unused]] std::string returned;

}  // namespace

#if defined(EDITOR_NO_ENTRY)

extern "C" L5_EDITOR_EXPORT int EditSomethingElse() { return 0; }

#else

extern "C" L5_EDITOR_EXPORT const char* L5_EDITOR_CALL EditFlashFile(char* path) {
  Log("call " + std::string(path));
#if defined(EDITOR_ECHO)
  returned = path;
  return returned.c_str();
#elif defined(EDITOR_FIXED)
  return "D:\\\xCF\xEB\xE0\xED\xFB\\new.bin";  // "Планы" in code page 1251
#elif defined(EDITOR_NULL)
  return nullptr;
#elif defined(EDITOR_THROWS) && defined(_WIN32)
  // As Windows libraries signal errors: a Delphi exception, say.
  RaiseException(0x0EEDFADE, 0, 0, nullptr);
  return nullptr;
#elif defined(EDITOR_THROWS)
  throw std::runtime_error("the editor lost its window");
#elif defined(EDITOR_LONG)
  returned.assign(100000, 'x');
  return returned.c_str();
#else
#error "choose an EDITOR_* behaviour"
#endif
}

#endif
