// Reads what the test plan editor libraries log: "load", "call PATH",
// "unload", one per line.
#pragma once

#include "tests/support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace l5::test {

class EditorLog {
 public:
  explicit EditorLog(const TempDir& dir) : path_(dir / "editor.log") { Set(path_.c_str()); }
  ~EditorLog() { Set(nullptr); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(path_, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  static void Set(const char* value) {
#ifdef _WIN32
    _putenv_s("L5_TEST_EDITOR_LOG", value ? value : "");
#else
    if (value) {
      setenv("L5_TEST_EDITOR_LOG", value, 1);
    } else {
      unsetenv("L5_TEST_EDITOR_LOG");
    }
#endif
  }

  std::string path_;
};

/// The folder holding the test library that behaves as `behaviour`, with
/// a separator at the end, like the program's own folder.
inline std::string EditorFolder(const std::string& behaviour) {
#ifdef _WIN32
  const char separator = '\\';
#else
  const char separator = '/';
#endif
  std::string folder = std::string(TEST_EDITORS_DIR) + "/" + behaviour + separator;
  for (char& c : folder) c = c == '/' ? separator : c;
  return folder;
}

}  // namespace l5::test
