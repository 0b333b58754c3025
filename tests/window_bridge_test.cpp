// The "..." button and a double-click in the path box, through the real
// loader, against the test libraries and the stand-in plan editor.
#include "tests/editor_log.h"
#include "tests/fake_dialogs.h"
#include "window/main_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace l5 {
namespace {

using Lines = std::vector<std::string>;

// Drives the form's handoff of the path in Edit1 to a plan editor library and checks what comes
// back. A test points AppDir at the folder to load from, fills Edit1, queues the answers for
// message boxes it expects, and then clicks. The whole exchange is over when the click returns, so
// the text, Modified, the recorded boxes and the library's log can be read straight away. Setting
// the text marks the form as modified, which is why tests that check Modified clear it between
// setText and the click.
class WindowBridge : public testing::Test {
 protected:
  WindowBridge() { form.show(); }

  void UseEditor(const std::string& behaviour) {
    form.AppDir = QString::fromStdString(test::EditorFolder(behaviour));
  }

  // Members are destroyed in reverse order, so the form goes before the dialogs it was given, and
  // the log before the folder it was built on.
  test::TempDir dir;
  test::EditorLog log{dir};
  test::FakeDialogs dialogs;
  TForm1 form{dialogs};
};

TEST_F(WindowBridge, WithoutALibraryThePathBoxIsEmptiedAndCloseAsks) {
  // The temporary folder holds no library, so there is nothing to load from it.
  form.AppDir = QString::fromStdString(dir.path() + "/");
  form.Edit1->setText("C:\\old.bin");
  form.Modified = false;
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.Edit1->text(), "");
  EXPECT_TRUE(form.Modified);
  EXPECT_TRUE(dialogs.boxes.empty()) << "no message";

  // The emptied path counts as an unsaved change, so closing now asks, and Cancel makes close()
  // return false.
  dialogs.boxAnswers = {QMessageBox::Cancel};
  EXPECT_FALSE(form.close());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Сохранить файл?");
}

TEST_F(WindowBridge, DoubleClickRunsTheEditorToo) {
  UseEditor("echo");
  form.Edit1->setText("C:\\p\\x.bin");
  form.Modified = false;
  QTest::mouseDClick(form.Edit1, Qt::LeftButton);
  EXPECT_EQ(form.Edit1->text(), "C:\\p\\x.bin") << "the very path it received";
  EXPECT_TRUE(form.Modified) << "set even when nothing changed";
  EXPECT_EQ(log.Lines(), (Lines{"load", "call C:\\p\\x.bin", "unload"}));
}

TEST_F(WindowBridge, TheReturnedPathReplacesTheText) {
  // The last two cases end alike: a null result and a library without the entry point both empty
  // the box.
  const std::pair<const char*, const char*> cases[] = {{"fixed", "D:\\Планы\\new.bin"},
                                                        {"null", ""},
                                                        {"no_entry", ""}};
  // One form serves all three rounds, so a changed AppDir has to take effect at the next click.
  // Text and Modified are reset in each round, so a result left from the round before cannot
  // satisfy the checks.
  for (const auto& [behaviour, shown] : cases) {
    UseEditor(behaviour);
    form.Edit1->setText("C:\\old.bin");
    form.Modified = false;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.Edit1->text(), shown) << behaviour;
    EXPECT_TRUE(form.Modified) << behaviour;
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

// Shows what the log held when the error report appeared.
class LogWhenReported : public test::FakeDialogs {
 public:
  // Keeps a reference, so the log must outlive this object.
  explicit LogWhenReported(const test::EditorLog& log) : log_(log) {}
  QMessageBox::StandardButton Ask(QMessageBox& box) override {
    // The copy is taken before the base class handles the box. If the library were unloaded only
    // after the report, "unload" would be absent here.
    logAtReport = log_.Lines();
    return FakeDialogs::Ask(box);
  }
  Lines logAtReport;

 private:
  const test::EditorLog& log_;
};

TEST_F(WindowBridge, AnErrorInTheEditorIsReportedAfterTheUnload) {
  // The fixture's form is tied to the plain FakeDialogs, so this test builds a second form on the
  // recording one, declared first so that it outlives the form.
  LogWhenReported reports(log);
  TForm1 reporting(reports);
  reporting.AppDir = QString::fromStdString(test::EditorFolder("throws"));
  reporting.Edit1->setText("C:\\x.bin");
  reporting.Modified = false;
  reports.boxAnswers = {QMessageBox::Ok};
  QTest::mouseClick(reporting.Button1, Qt::LeftButton);
  ASSERT_EQ(reports.boxes.size(), 1u);
  EXPECT_EQ(reports.boxes[0].text, "The plan editor failed: the editor lost its window.");
  EXPECT_EQ(reports.logAtReport, (Lines{"load", "call C:\\x.bin", "unload"}));
  // A failed call leaves both the text and Modified as they were before the click.
  EXPECT_EQ(reporting.Edit1->text(), "C:\\x.bin");
  EXPECT_FALSE(reporting.Modified);
}

TEST_F(WindowBridge, APathThatDoesNotFitIsReportedAndTheEditorNotCalled) {
  UseEditor("echo");
  // One character too many: a path holds at most 255 bytes, and each 'a' takes one.
  const QString tooLong(256, QLatin1Char('a'));
  form.Edit1->setText(tooLong);
  form.Modified = false;
  dialogs.boxAnswers = {QMessageBox::Ok};
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_TRUE(dialogs.boxes[0].text.startsWith("Cannot hand the flash file path to the plan editor"));
  EXPECT_EQ(form.Edit1->text(), tooLong);
  EXPECT_FALSE(form.Modified);
  // Not even "load" was logged, so the length is checked before the library is loaded.
  EXPECT_TRUE(log.Lines().empty());
}

// Runs `answer` on the first modal window that opens while `action` runs.
void AnswerModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer) {
  bool answered = false;
  // A click that opens a modal dialog does not return until the dialog closes, so the answer has
  // to come from a timer running in the dialog's own event loop. The function queues itself again
  // every 10 ms until a modal window is active.
  std::function<void()> poll = [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answered = true;
      answer(modal);
    } else {
      QTimer::singleShot(10, poll);
    }
  };
  // Queued before the action starts, because nothing after action() runs while the dialog is open.
  QTimer::singleShot(0, poll);
  action();
  EXPECT_TRUE(answered) << "no modal window opened";
}

TEST_F(WindowBridge, TheStandInEditorOpensItsDialog) {
  form.AppDir = QCoreApplication::applicationDirPath() + "/";  // lumsked.dll is built beside it
  form.Edit1->setText("C:\\p\\x.bin");
  QString shownPath;
  AnswerModal([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); },
              [&](QWidget* modal) {
                EXPECT_EQ(modal->objectName(), "PlanEditorDialog");
                auto* path = modal->findChild<QLineEdit*>("FlashPath");
                ASSERT_NE(path, nullptr);
                // The received path is copied out before it is overwritten; accept() then ends the
                // dialog and lets the click return.
                shownPath = path->text();
                path->setText("D:\\Планы\\город.bin");
                static_cast<QDialog*>(modal)->accept();
              });
  EXPECT_EQ(shownPath, "C:\\p\\x.bin");
  EXPECT_EQ(form.Edit1->text(), "D:\\Планы\\город.bin");

  // The second run starts from the path accepted in the first, so the final check tells an
  // unchanged path from an emptied one.
  AnswerModal([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); },
              [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(form.Edit1->text(), "D:\\Планы\\город.bin") << "cancelling returns the path unchanged";
}

}  // namespace
}  // namespace l5
