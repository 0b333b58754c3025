// Saves one file over and over until it is killed: the child process of the
// tests that kill a save at a random moment.
//
//   save_loop DEST [fallback]
//
// It writes test::SaveLoopContent(1), then (0), then (1) and so on, so that
// DEST, which the test fills with (0) first, holds one of the two whole at
// every moment. After the first save it says "saving" on its output, so
// the test knows it is in its loop without reading DEST meanwhile.
// "fallback" saves as on a file system without unnamed temporary files
// (Linux) or hard links (Windows).
#include "conversion/file_io.h"
#include "conversion/system_strings.h"
#include "tests/support/test_support.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  const std::vector<std::string> args = l5::ProgramArguments(argc, argv);
  if (args.empty()) return 2;
  if (args.size() > 1 && args[1] == "fallback") l5::test_hooks::FallbackSaving = true;
  const l5::test::Bytes contents[2] = {l5::test::SaveLoopContent(0), l5::test::SaveLoopContent(1)};
  try {
    l5::WriteFileAtomically(args[0], contents[1]);
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (unsigned i = 0;; ++i) l5::WriteFileAtomically(args[0], contents[i % 2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "save_loop: %s\n", error.what());
    return 1;
  }
}
