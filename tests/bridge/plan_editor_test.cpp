// The bridge to the plan editor library, through the system's real loader.
#include "bridge/plan_editor.h"
#include "conversion/errors.h"
#include "tests/bridge/editor_log.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

using Lines = std::vector<std::string>;

// Needed for letters such as "ж", which take two bytes in UTF-8: std::string(n, c) repeats a
// single char and could not hold one. A count of zero gives the empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class PlanEditorBridge : public testing::Test {
 protected:
  static std::string Library(const std::string& behaviour) {
    return test::EditorFolder(behaviour) + kPlanEditorLibrary;
  }
  std::string Failure(const std::string& behaviour, const std::string& flashPath) {
    return test::ErrorText<PlanEditorError>([&] { RunPlanEditor(Library(behaviour), flashPath); });
  }

  test::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  test::EditorLog log{dir};
};

TEST_F(PlanEditorBridge, HandsThePathOverAndBack) {
  EXPECT_EQ(RunPlanEditor(Library("echo"), "C:\\p\\x.bin"), "C:\\p\\x.bin");
  EXPECT_EQ(log.Lines(), (Lines{"load", "call C:\\p\\x.bin", "unload"}));
}

TEST_F(PlanEditorBridge, PathsCrossIn1251) {
  const std::string path = "D:\\Планы\\ёж.bin";
  EXPECT_EQ(RunPlanEditor(Library("echo"), path), path);
  // In code page 1251 each of these Cyrillic letters is one byte: "Планы" is CF EB E0 ED FB, "ё"
  // is B8 and "ж" is E6. Entry 1 of the log is the call, after "load".
  EXPECT_EQ(log.Lines()[1], "call D:\\\xCF\xEB\xE0\xED\xFB\\\xB8\xE6.bin");
  EXPECT_EQ(RunPlanEditor(Library("fixed"), ""), "D:\\Планы\\new.bin");
}

TEST_F(PlanEditorBridge, NoLibraryNoEntryOrNullGiveTheEmptyPath) {
  test::WriteBytes(dir / "lumsked.dll", {'n', 'o', 't', ' ', 'E', 'L', 'F'});
  const std::string cases[] = {dir / "none.dll", dir / "lumsked.dll", Library("no_entry"),
                               Library("null")};
  for (const std::string& library : cases) {
    EXPECT_EQ(RunPlanEditor(library, "C:\\x.bin"), "") << library;
  }
  // The first two cases leave no trace in the log; the third gives "load" and "unload", the fourth
  // "load", the call and "unload".
  EXPECT_EQ(log.Lines(), (Lines{"load", "unload", "load", "call C:\\x.bin", "unload"}))
      << "a library without the entry is unloaded too";
}

TEST_F(PlanEditorBridge, AnErrorInsideTheEntryArrivesAfterTheUnload) {
#ifdef _WIN32  // a structured exception, as the maker's library raises
  EXPECT_EQ(Failure("throws", "C:\\x.bin"), "The plan editor failed: exception 0x0EEDFADE");
#else
  EXPECT_EQ(Failure("throws", "C:\\x.bin"), "The plan editor failed: the editor lost its window");
#endif
  EXPECT_EQ(log.Lines(), (Lines{"load", "call C:\\x.bin", "unload"}));
}

TEST_F(PlanEditorBridge, PathsThatDoNotFitAreRefusedWithoutLoading) {
  EXPECT_EQ(Failure("echo", std::string(256, 'a')),
            "Cannot hand the flash file path to the plan editor: it is 256 bytes long, but the "
            "plan editor takes at most 255");
  // The limit counts bytes after the conversion to 1251: 200 + 56 = 256, though the UTF-8 text is
  // 200 + 2 * 56 = 312 bytes long.
  EXPECT_EQ(Failure("echo", std::string(200, 'a') + Repeat("ж", 56)),
            "Cannot hand the flash file path to the plan editor: it is 256 bytes long, but the "
            "plan editor takes at most 255");
  EXPECT_EQ(Failure("echo", "C:\\✓.bin"),
            "Cannot hand the flash file path \"C:\\✓.bin\" to the plan editor: it holds the "
            "character \"✓\" (U+2713), which code page 1251 cannot store");
  EXPECT_TRUE(log.Lines().empty());

  // 200 + 55 = 255 bytes in 1251, the longest path taken, although it is 310 bytes in UTF-8.
  const std::string longest = std::string(200, 'a') + Repeat("ж", 55);
  EXPECT_EQ(RunPlanEditor(Library("echo"), longest), longest) << "255 bytes and the NUL fit";
}

TEST_F(PlanEditorBridge, AnAnswerTooLongForAFlashPathIsRefused) {
  EXPECT_EQ(Failure("long", "x"),
            "The plan editor returned a path of 100000 bytes, but a flash file path holds at "
            "most 255");
  // The entry has run by the time its answer is refused, and the library is still unloaded.
  EXPECT_EQ(log.Lines(), (Lines{"load", "call x", "unload"}));
}

}  // namespace
}  // namespace l5
