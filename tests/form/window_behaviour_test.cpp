// The window's behaviour, through its controls: the same tests run against
// every window (see window_driver.h), and against the toolkit-free form with
// a fake screen.
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file.h"
#include "form/error_report.h"
#include "tests/bridge/editor_log.h"
#include "tests/form/window_driver.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <memory>

namespace l5 {
namespace {

using test::FakeFormDialogs;
using Lines = std::vector<std::string>;

// Drives the window through WindowDriver and checks what a user would see: path box, status line,
// boxes shown and files written. A test queues its answers in `dialogs` before the click that
// needs them, because the boxes are answered inside that click. Typing sets Modified, so tests
// that watch whether a later step sets it clear it by hand first. The WindowEditor tests add the
// plan editor library, chosen through AppDir, and read from its log whether it was loaded, called
// and unloaded.
class WindowBehaviour : public testing::Test {
 protected:
  // Puts a flash file at `flash`, since Save writes nothing unless the path box names an existing
  // file. It is also why a folder where nothing was saved lists just "x.bin".
  void SetUp() override {
    window = test::MakeWindowDriver(dialogs);
    test::WriteBytes(flash, test::WorkedFlashFile());
  }

  // A timer plan file whose header names `flashPath`.
  std::string WritePlan(const std::string& name, const std::string& flashPath) {
    // The plan itself stays at its defaults; these tests look at the path in the header.
    TYearPlan empty;
    test::WriteBytes(dir / name, EncodePlanFile(empty, flashPath));
    return dir / name;
  }

  TForm1& form() { return window->Form(); }
  // Asked of the form because each window may run under its own program file: "/opt/l5/l5config"
  // gives "L5config".
  std::string Caption() { return ReportCaption(form().ProgramFile()); }
  void UseEditor(const std::string& behaviour) { form().AppDir = test::EditorFolder(behaviour); }

  // The order of these members matters. `flash` is built from `dir`, and `window` comes after
  // `dialogs` so that it is destroyed before the boxes it calls.
  test::TempDir dir;
  FakeFormDialogs dialogs;
  std::unique_ptr<test::WindowDriver> window;
  std::string flash = dir / "x.bin";
};

// Filling the path box raises a change like typing does, so Modified must be cleared after the
// path is shown, or closing would ask.
TEST_F(WindowBehaviour, StartsWithThePlanNamedOnTheCommandLine) {
  const std::string plan = WritePlan("p.l5s", "D:\\планы\\x.bin");
  EXPECT_TRUE(form().AfterConstruction({"l5config", plan}));
  EXPECT_EQ(window->PathBox(), "D:\\планы\\x.bin");
  EXPECT_EQ(window->Status(), "Открыт файл: " + plan);
  EXPECT_EQ(form().CurrentPlanPath(), plan);
  EXPECT_FALSE(form().Modified);
  EXPECT_TRUE(window->Close()) << "nothing to save, nothing asked";
  EXPECT_EQ(dialogs.saveQuestions, 0);
}

// The folder case shows that a name which merely exists is not enough: it has to be a file, or
// start-up goes on with an empty window.
TEST_F(WindowBehaviour, StartIgnoresAMissingArgumentOrFile) {
  std::filesystem::create_directory(dir / "folder.l5s");
  for (const Lines& arguments : {Lines{"l5config"}, Lines{"l5config", dir / "none.l5s"},
                                 Lines{"l5config", dir / "folder.l5s"}}) {
    EXPECT_TRUE(form().AfterConstruction(arguments));
  }
  EXPECT_EQ(window->PathBox(), "");
  EXPECT_EQ(window->Status(), "");
  EXPECT_FALSE(form().Modified);
  EXPECT_TRUE(dialogs.reports.empty());
}

// Two bytes cannot hold the 4-byte header. At start-up the failure goes to the "Application Error"
// box, and AfterConstruction returns false.
TEST_F(WindowBehaviour, StartUpThatCannotOpenItsArgumentFails) {
  test::WriteBytes(dir / "short.l5s", {1, 2});
  EXPECT_FALSE(form().AfterConstruction({"l5config", dir / "short.l5s"}));
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0].caption, "Application Error");
  EXPECT_EQ(dialogs.reports[0].text,
            "Exception PlanFileError in module " + FileNameOf(form().ProgramFile()) +
                ".\nInvalid timer plan file \"" + (dir / "short.l5s") +
                "\": it is 2 bytes long, too short for its header (4 bytes)");
  EXPECT_EQ(window->PathBox(), "");
}

TEST_F(WindowBehaviour, TypingThenClosingAsksAndCancelKeepsTheWindow) {
  window->Type("abc");
  EXPECT_TRUE(form().Modified);
  dialogs.saveAnswers = {SaveAnswer::Cancel};
  EXPECT_FALSE(window->Close());
  EXPECT_TRUE(window->Shown());
  EXPECT_EQ(window->PathBox(), "abc");
  EXPECT_EQ(dialogs.saveQuestions, 1);

  // The first close used up the queued Cancel, so the second question needs an answer of its own.
  dialogs.saveAnswers = {SaveAnswer::No};
  EXPECT_TRUE(window->Close()) << "No closes without saving";
  EXPECT_EQ(dir.Entries(), Lines{"x.bin"});
}

TEST_F(WindowBehaviour, SaveWithoutAPlanPathFallsThroughToSaveAs) {
  // The flash file exists, so Save gets as far as needing a plan path; with none set, it opens the
  // Save dialog with no starting name.
  window->Type(flash);
  dialogs.fileAnswers = {std::nullopt};
  window->ClickSave();
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].purpose, FileDialogPurpose::Save);
  EXPECT_EQ(dialogs.fileDialogs[0].startFile, "");
  EXPECT_EQ(window->Status(), "") << "a cancelled dialog changes nothing";
  EXPECT_TRUE(form().Modified);
  EXPECT_EQ(dir.Entries(), Lines{"x.bin"});
}

TEST_F(WindowBehaviour, SaveWithoutAnExistingFlashFileWritesNothing) {
  window->Type(dir / "none.bin");
  // Typing has just set Modified; clearing it lets the check below show that the refused save does
  // not set it again.
  form().Modified = false;
  // Queued so that a file dialog, if one appears, has an answer; even with a name chosen, no plan
  // is written.
  dialogs.fileAnswers = {dir / "p.l5s"};
  window->ClickSave();
  EXPECT_EQ(dir.Entries(), Lines{"x.bin"});
  EXPECT_EQ(window->Status(), "");
  EXPECT_FALSE(form().Modified);
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(WindowBehaviour, SaveAsMakesTheFileCurrentForSaveAndOpen) {
  window->Type(flash);
  const std::string plan = dir / "p.l5s";
  dialogs.fileAnswers = {plan};
  window->ClickSaveAs();
  EXPECT_EQ(ReadPlanHeader(plan), flash);
  EXPECT_EQ(window->Status(), "Файл " + plan + " сохранен");
  EXPECT_EQ(form().CurrentPlanPath(), plan);
  EXPECT_FALSE(form().Modified);

  // The next Save writes there without a dialog.
  test::WriteBytes(dir / "y.bin", test::WorkedFlashFile());
  window->Type(dir / "y.bin");
  window->ClickSave();
  // Still the one dialog from Save As.
  EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(ReadPlanHeader(plan), dir / "y.bin");

  // The Open dialog starts from it, and Save As from the name last
  // confirmed in it.
  dialogs.fileAnswers = {std::nullopt, std::nullopt};
  window->ClickOpen();
  window->ClickSaveAs();
  ASSERT_EQ(dialogs.fileDialogs.size(), 3u);
  EXPECT_EQ(dialogs.fileDialogs[1].purpose, FileDialogPurpose::Open);
  EXPECT_EQ(dialogs.fileDialogs[1].startFile, plan);
  EXPECT_EQ(dialogs.fileDialogs[2].startFile, plan);
}

TEST_F(WindowBehaviour, OpenPutsTheFlashPathInThePathBox) {
  const std::string plan = WritePlan("p.l5s", "C:\\p\\x.bin");
  // Leaves an unsaved change behind, which Open then drops without a question, unlike Close.
  window->Type("typed");
  dialogs.fileAnswers = {plan};
  window->ClickOpen();
  EXPECT_EQ(window->PathBox(), "C:\\p\\x.bin");
  EXPECT_EQ(window->Status(), "Открыт файл: " + plan);
  EXPECT_FALSE(form().Modified) << "Open clears Modified without asking";
  EXPECT_EQ(dialogs.saveQuestions, 0);

  dialogs.fileAnswers = {dir / "none.l5s"};
  window->ClickOpen();
  EXPECT_EQ(window->Status(), "Открыт файл: " + plan) << "a missing file does nothing";
  EXPECT_TRUE(dialogs.reports.empty());
}

// Yes leads to Save, and with no plan path on to Save As. Cancelling that dialog does not count as
// a failed save, so the window closes and the typed path is not kept.
TEST_F(WindowBehaviour, ClosingWithYesAndACancelledSaveAsEndsWithoutSaving) {
  window->Type(flash);
  dialogs.saveAnswers = {SaveAnswer::Yes};
  dialogs.fileAnswers = {std::nullopt};
  EXPECT_TRUE(window->Close());
  EXPECT_EQ(dir.Entries(), Lines{"x.bin"});
}

// The plan from the command line is already current, so Yes writes there directly. No file answer
// is queued, so a dialog would fail the test.
TEST_F(WindowBehaviour, ClosingWithYesSavesToTheCurrentPlan) {
  const std::string plan = WritePlan("p.l5s", "old.bin");
  form().AfterConstruction({"l5config", plan});
  window->Type(flash);
  dialogs.saveAnswers = {SaveAnswer::Yes};
  EXPECT_TRUE(window->Close());
  EXPECT_EQ(ReadPlanHeader(plan), flash);
}

TEST_F(WindowBehaviour, AFailedSaveOnClosingReportsAndKeepsTheWindowOpen) {
  window->Type(flash);
  // Neither folder exists, so the file cannot be created. Unlike a cancelled dialog, this error
  // stops the close and leaves Modified set.
  const std::string dest = dir / "no/such/p.l5s";
  dialogs.saveAnswers = {SaveAnswer::Yes};
  dialogs.fileAnswers = {dest};
  EXPECT_FALSE(window->Close());
  EXPECT_TRUE(window->Shown());
  EXPECT_TRUE(form().Modified);
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0].caption, Caption());
  EXPECT_EQ(dialogs.reports[0].text,
            "Cannot create file \"" + dest + "\". " + test::kNoSuchFolder + ".");

  dialogs.saveAnswers = {SaveAnswer::No};
  EXPECT_TRUE(window->Close()) << "the next close asks again";
  EXPECT_EQ(dialogs.saveQuestions, 2);
}

TEST_F(WindowBehaviour, AnOpenThatFailsChangesNothingButThePlanPath) {
  window->Type("kept");
  // The fourth byte is the path length: 200 bytes after a 4-byte header would need 204, and the
  // file has 5. The plan path is already taken when this is found, but the path box and status are
  // not yet touched.
  test::WriteBytes(dir / "short.l5s", {9, 9, 9, 200, 1});
  dialogs.fileAnswers = {dir / "short.l5s"};
  window->ClickOpen();
  EXPECT_EQ(window->PathBox(), "kept");
  EXPECT_EQ(window->Status(), "");
  EXPECT_TRUE(form().Modified);
  EXPECT_EQ(form().CurrentPlanPath(), dir / "short.l5s");
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0].text, "Invalid timer plan file \"" + (dir / "short.l5s") +
                                         "\": its header holds a path of 200 bytes, but the file "
                                         "ends after 5.");
}

TEST_F(WindowBehaviour, AnOpenThatCannotOpenTheFileReportsTheSystemsError) {
  // The file exists when Open looks, and is gone when it is read.
  static std::string vanishing;
  // Assigned apart from the declaration because a static is initialised once, while `dir` belongs
  // to a single run of the test. Being static, it can be used by the lambda without a capture.
  vanishing = dir / "gone.l5s";
  WritePlan("gone.l5s", "x.bin");
  test_hooks::BeforeReading = [](const std::string& path) {
    if (path == vanishing) std::filesystem::remove(std::filesystem::u8path(path));
  };
  window->Type("kept");
  dialogs.fileAnswers = {vanishing};
  window->ClickOpen();
  // Reset before the first ASSERT, which leaves the test on failure and would otherwise keep the
  // hook in place for later tests.
  test_hooks::BeforeReading = nullptr;
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0].text,
            "Cannot open file \"" + vanishing + "\". " + test::kNoSuchFile + ".");
  EXPECT_EQ(dialogs.reports[0].caption, Caption());
  EXPECT_EQ(window->PathBox(), "kept");
  EXPECT_EQ(window->Status(), "");
  EXPECT_TRUE(form().Modified);
}

TEST_F(WindowBehaviour, ConversionRefusalsReachTheErrorReport) {
  window->Type(flash);
  dialogs.fileAnswers = {flash};  // saving over the flash file itself
  window->ClickSaveAs();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  // rfind with position 0 finds a match only at the start, so this checks the beginning of the
  // message and leaves the rest open.
  EXPECT_EQ(dialogs.reports[0].text.rfind("Cannot save \"" + flash + "\": it is the flash file", 0),
            0u)
      << dialogs.reports[0].text;
  EXPECT_EQ(test::ReadBytes(flash), test::WorkedFlashFile());
  EXPECT_EQ(window->Status(), "");
}

TEST_F(WindowBehaviour, AHeaderPathOf255BytesOf0xFF) {
  // The last header byte is the path length, and 0xFF is the most one byte can hold. The file ends
  // right after the path, at 259 bytes, which is enough for start-up to show it.
  test::Bytes file = {0x03, 0x01, 0xFB, 0xFF};
  file.resize(4 + 255, 0xFF);
  test::WriteBytes(dir / "ff.l5s", file);
  form().AfterConstruction({"l5config", dir / "ff.l5s"});
  std::string ya;
  for (int i = 0; i < 255; ++i) ya += "я";  // 0xFF is я in code page 1251
  EXPECT_EQ(window->PathBox(), ya);
  EXPECT_FALSE(form().Modified);
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(WindowBehaviour, APathBoxOf10000CharactersWhenSaveRuns) {
  const std::string plan = dir / "p.l5s";
  window->Type(flash);
  dialogs.fileAnswers = {plan};
  window->ClickSaveAs();
  ASSERT_TRUE(test::Exists(plan));
  // Kept to prove that the later Save leaves the plan byte for byte as it was.
  const test::Bytes saved = test::ReadBytes(plan);

  // No file has such a name, so Save does what it does for any missing
  // flash file: nothing, without a word.
  window->Type(std::string(10000, 'n'));
  window->ClickSave();
  EXPECT_EQ(test::ReadBytes(plan), saved);
  // This text is left over from Save As; the second Save does not touch it.
  EXPECT_EQ(window->Status(), "Файл " + plan + " сохранен");
  EXPECT_TRUE(form().Modified);
  EXPECT_TRUE(dialogs.reports.empty());
  EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
}

// The "..." button and a double-click in the path box, through the real
// loader, against the test libraries.
class WindowEditor : public WindowBehaviour {
 protected:
  // Sets the log variable before a test can load a library. The base class's `dir` already exists
  // by then, and outlives the log.
  test::EditorLog log{dir};
};

TEST_F(WindowEditor, WithoutALibraryThePathBoxIsEmptiedAndCloseAsks) {
  // The temporary folder holds no library. The slash is needed because AppDir ends with a
  // separator.
  form().AppDir = dir.path() + "/";
  window->Type("C:\\old.bin");
  form().Modified = false;
  window->ClickDots();
  EXPECT_EQ(window->PathBox(), "");
  EXPECT_TRUE(form().Modified);
  EXPECT_TRUE(dialogs.reports.empty()) << "no message";

  dialogs.saveAnswers = {SaveAnswer::Cancel};
  EXPECT_FALSE(window->Close());
  EXPECT_EQ(dialogs.saveQuestions, 1);
}

// The editor hands back the same path, so the text does not change and raises no change event;
// Modified has to be set by the form itself. One click makes one load, one call and one unload.
TEST_F(WindowEditor, DoubleClickRunsTheEditorToo) {
  UseEditor("echo");
  window->Type("C:\\p\\x.bin");
  form().Modified = false;
  window->DoubleClickPathBox();
  EXPECT_EQ(window->PathBox(), "C:\\p\\x.bin") << "the very path it received";
  EXPECT_TRUE(form().Modified) << "set even when nothing changed";
  EXPECT_EQ(log.Lines(), (Lines{"load", "call C:\\p\\x.bin", "unload"}));
}

TEST_F(WindowEditor, TheReturnedPathReplacesTheText) {
  // "null" and "no_entry" both empty the box without a report, just as a missing library does.
  const std::pair<const char*, const char*> cases[] = {
      {"fixed", "D:\\Планы\\new.bin"}, {"null", ""}, {"no_entry", ""}};
  for (const auto& [behaviour, shown] : cases) {
    UseEditor(behaviour);
    // Typed again in each round, because the round before has replaced the text.
    window->Type("C:\\old.bin");
    form().Modified = false;
    window->ClickDots();
    EXPECT_EQ(window->PathBox(), shown) << behaviour;
    EXPECT_TRUE(form().Modified) << behaviour;
  }
  EXPECT_TRUE(dialogs.reports.empty());
}

// Remembers what the log held when the error report appeared.
class LogWhenReported : public FakeFormDialogs {
 public:
  explicit LogWhenReported(const test::EditorLog& log) : log_(log) {}
  void ShowErrorReport(const std::string& caption, const std::string& text) override {
    // Read at the moment of the report: a log read after the click would hold "unload" whichever
    // of the two came first.
    logAtReport = log_.Lines();
    FakeFormDialogs::ShowErrorReport(caption, text);
  }
  Lines logAtReport;

 private:
  const test::EditorLog& log_;
};

TEST_F(WindowEditor, AnErrorInTheEditorIsReportedAfterTheUnload) {
  LogWhenReported reports(log);
  window.reset();  // one window at a time
  std::unique_ptr<test::WindowDriver> reporting = test::MakeWindowDriver(reports);
  // Set directly, since UseEditor goes through `window`, which is empty now.
  reporting->Form().AppDir = test::EditorFolder("throws");
  reporting->Type("C:\\x.bin");
  reporting->Form().Modified = false;
  reporting->ClickDots();
  ASSERT_EQ(reports.reports.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(reports.reports[0].text, "The plan editor failed: exception 0x0EEDFADE.");
#else
  EXPECT_EQ(reports.reports[0].text, "The plan editor failed: the editor lost its window.");
#endif
  EXPECT_EQ(reports.logAtReport, (Lines{"load", "call C:\\x.bin", "unload"}));
  // A failed call leaves the path box and Modified as they were, whereas an editor that returns
  // nothing empties the box.
  EXPECT_EQ(reporting->PathBox(), "C:\\x.bin");
  EXPECT_FALSE(reporting->Form().Modified);
}

TEST_F(WindowEditor, APathThatDoesNotFitIsReportedAndTheEditorNotCalled) {
  UseEditor("echo");
  // One byte over the 255 a flash file path can hold. The length is checked before the library is
  // loaded, so the log lacks even "load".
  const std::string tooLong(256, 'a');
  window->Type(tooLong);
  form().Modified = false;
  window->ClickDots();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0].text.rfind("Cannot hand the flash file path to the plan editor", 0),
            0u);
  EXPECT_EQ(window->PathBox(), tooLong);
  EXPECT_FALSE(form().Modified);
  EXPECT_TRUE(log.Lines().empty());
}

// A path that is too long on the way back is refused whole, not cut to 255 bytes, and the old text
// stays.
TEST_F(WindowEditor, APlanEditorThatReturns100KB) {
  UseEditor("long");
  window->Type("C:\\x.bin");
  form().Modified = false;
  window->ClickDots();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0].text,
            "The plan editor returned a path of 100000 bytes, but a flash file path holds at most "
            "255.");
  EXPECT_EQ(window->PathBox(), "C:\\x.bin");
  EXPECT_FALSE(form().Modified);
}

}  // namespace
}  // namespace l5
