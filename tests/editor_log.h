// Reads what the test plan editor libraries log: "load", "call PATH",
// "unload", one per line.
#pragma once

#include "tests/test_support.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace l5::test {

class EditorLog {
 public:
  explicit EditorLog(const TempDir& dir) : path_(dir / "editor.log") {
    setenv("L5_TEST_EDITOR_LOG", path_.c_str(), 1);
  }
  ~EditorLog() { unsetenv("L5_TEST_EDITOR_LOG"); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(path_, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string path_;
};

/// The folder holding the test library that behaves as `behaviour`, with
/// a separator at the end, like the program's own folder.
inline std::string EditorFolder(const std::string& behaviour) {
  return std::string(TEST_EDITORS_DIR) + "/" + behaviour + "/";
}

}  // namespace l5::test
