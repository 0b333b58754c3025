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
  bool timedOut = false;  ///< killed for running past its time
};

std::string ReadText(const std::string& path);

/// Runs `program` in `cwd` (the test's own folder when empty) with its output
/// in two files of `dir`, removed afterwards; `input`, when given, is its
/// standard input, through a file of `dir` too. Given `seconds`, a program
/// still running after them is killed (timedOut).
Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const TempDir& dir, const std::string& cwd = "",
                  const std::optional<std::string>& input = std::nullopt, int seconds = 0);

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
  /// The same, killed after `seconds`: for what must never wait.
  Result l5sWithin(int seconds, const std::vector<std::string>& args) {
    return RunProgram(L5S_PROGRAM, args, dir, "", std::nullopt, seconds);
  }
  TempDir dir;
};

}  // namespace l5::test
