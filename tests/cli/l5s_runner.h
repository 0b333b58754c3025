// Runs a program of ours as a script would: its arguments as a shell passes
// them (UTF-16 on Windows), its output and errors caught as text.
#pragma once

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace l5::test {

struct Result {
  int exit = -1;
  std::string out;
  std::string err;
  bool timedOut = false;  ///< killed for running past its time
};

std::string ReadText(const std::string& path);

/// Variables to set (or, without a value, to remove) in a program's
/// environment, over the test's own.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// The environment of a user who reads English: l5s speaks the user's
/// language, and the Windows tests run under a Russian locale.
inline const Environment kEnglish = {{"LC_ALL", "C"}, {"LANGUAGE", std::nullopt}};

/// Runs `program` in `cwd` (the test's own folder when empty) with its output
/// in two files of `dir`, removed afterwards; `input`, when given, is its
/// standard input, through a file of `dir` too. Given `seconds`, a program
/// still running after them is killed (timedOut).
Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const TempDir& dir, const std::string& cwd = "",
                  const Environment& environment = {},
                  const std::optional<std::string>& input = std::nullopt, int seconds = 0);

/// Tests of l5s with a folder of their own, in English unless a test asks
/// for another environment.
class L5s : public testing::Test {
 protected:
  Result l5s(const std::vector<std::string>& args, const std::string& cwd = "") {
    return RunProgram(L5S_PROGRAM, args, dir, cwd, kEnglish);
  }
  Result l5sIn(const Environment& environment, const std::vector<std::string>& args) {
    return RunProgram(L5S_PROGRAM, args, dir, "", environment);
  }
  /// With `input` on its standard input.
  Result l5sReading(const std::vector<std::string>& args, const std::string& input) {
    return RunProgram(L5S_PROGRAM, args, dir, "", kEnglish, input);
  }
  /// The same, killed after `seconds`: for what must never wait.
  Result l5sWithin(int seconds, const std::vector<std::string>& args) {
    return RunProgram(L5S_PROGRAM, args, dir, "", kEnglish, std::nullopt, seconds);
  }
  TempDir dir;
};

}  // namespace l5::test
