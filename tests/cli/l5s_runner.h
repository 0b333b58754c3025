// Runs a program of ours as a script would: its arguments as a shell passes
// them (UTF-16 on Windows), its output and errors caught as text.
#pragma once

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace l5::test {

struct Result {
  int exit = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::string& path);

/// Runs `program` in `cwd` (the test's own folder when empty) with its output
/// in two files of `dir`, removed afterwards; `input`, when given, is its
/// standard input, through a file of `dir` too.
Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const TempDir& dir, const std::string& cwd = "",
                  const std::optional<std::string>& input = std::nullopt);

/// Tests of l5s with a folder of their own.
class L5s : public testing::Test {
 protected:
  Result l5s(const std::vector<std::string>& args, const std::string& cwd = "") {
    return RunProgram(L5S_PROGRAM, args, dir, cwd);
  }
  /// With `input` on its standard input.
  Result l5sReading(const std::vector<std::string>& args, const std::string& input) {
    return RunProgram(L5S_PROGRAM, args, dir, "", input);
  }
  TempDir dir;
};

}  // namespace l5::test
