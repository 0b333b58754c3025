#include "conversion/errors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace l5 {
namespace {

// What every catch-all in the programs shows: the error's own text when it
// has one, the caller's words otherwise, and never a throw of its own.
TEST(CurrentErrorText, IsTheErrorsOwnTextOrTheWordsForAnUnknownOne) {
  auto textOf = [](auto thrown) {
    try {
      throw thrown;
    } catch (...) {
      return CurrentErrorText("Unknown error");
    }
  };
  EXPECT_EQ(textOf(FileOpenError("Cannot open \"a.bin\".")), "Cannot open \"a.bin\".");
  EXPECT_EQ(textOf(std::invalid_argument("bad zone")), "bad zone");
  EXPECT_EQ(textOf(42), "Unknown error");
  EXPECT_EQ(textOf(std::string("not an exception class")), "Unknown error");
  // Outside a handler there is nothing to describe.
  EXPECT_EQ(CurrentErrorText("Unknown error"), "Unknown error");
}

}  // namespace
}  // namespace l5
