// The Qt programs with the toolkit's real boxes, not the fakes: the window
// run from start to end as main runs it, and the stand-in editor it opens,
// with every file dialog shown, answered or cancelled as a user would. A
// program that cannot take its own boxes down in order fails here, at its
// end, and nowhere else.
#include "qtshared/dialog_host.h"
#include "tests/support/test_support.h"
#include "window/application.h"
#include "window/main_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace l5 {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One thing the user does, once what it needs is on the screen: `act`
// returns false while it is not there yet. What it does goes through
// Later, since it may open a modal box whose event loop must still play
// the next steps (a timer does not fire again inside its own handler).
struct Step {
  const char* what;
  std::function<bool()> act;
};

// Plays the steps in order, polling the screen, while the program under
// test runs its own event loops. Gives up after `limit` ms and ends every
// event loop, so a lost step fails the case instead of hanging it.
class User {
 public:
  explicit User(std::vector<Step> steps, int limit = 30000) : steps_(std::move(steps)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(10);
    QObject::connect(&limit_, &QTimer::timeout, [this] {
      ADD_FAILURE() << "gave up waiting for: "
                    << (done_ < steps_.size() ? steps_[done_].what : "the end");
      QCoreApplication::exit(99);
      for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
    });
    limit_.setSingleShot(true);
    limit_.start(limit);
  }
  /// The steps that were played.
  std::size_t Done() const { return done_; }

 private:
  void Poll() {
    if (done_ < steps_.size() && steps_[done_].act()) ++done_;
    if (done_ == steps_.size()) poll_.stop();
  }

  std::vector<Step> steps_;
  std::size_t done_ = 0;
  QTimer poll_;
  QTimer limit_;
};

void Later(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// The shown modal box or dialog of kind T, if that is what is in front.
template <class T>
T* InFront() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() ? qobject_cast<T*>(modal) : nullptr;
}

MainWindow* TheWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = dynamic_cast<MainWindow*>(widget); window && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

// Steps of the configurator's window.
using ButtonOf = QAbstractButton* (*)(MainWindow&);
QAbstractButton* OpenButton(MainWindow& window) { return window.ToolButton1; }
QAbstractButton* SaveButton(MainWindow& window) { return window.ToolButton3; }
QAbstractButton* SaveAsButton(MainWindow& window) { return window.ToolButton5; }
QAbstractButton* EditorButton(MainWindow& window) { return window.Button1; }

Step Click(const char* what, ButtonOf button) {
  return {what, [button] {
            MainWindow* window = TheWindow();
            if (!window || QApplication::activeModalWidget()) return false;
            Later([button = button(*window)] { button->click(); });
            return true;
          }};
}
Step TypePath(const std::string& path) {
  return {"type the flash file's path", [path] {
            MainWindow* window = TheWindow();
            if (!window) return false;
            Later([window, path] { window->Edit1->setText(Q(path)); });
            return true;
          }};
}
Step CloseWindow() {
  return {"close the window", [] {
            MainWindow* window = TheWindow();
            if (!window || QApplication::activeModalWidget()) return false;
            Later([window] { window->close(); });
            return true;
          }};
}

// Steps of whatever file dialog is in front.
Step CancelFileDialog() {
  return {"cancel the file dialog", [] {
            QFileDialog* dialog = InFront<QFileDialog>();
            if (!dialog) return false;
            Later([dialog] { dialog->reject(); });
            return true;
          }};
}
// Puts the name into the dialog's own name box and presses Enter, as the
// user would; the dialog then decides whether it accepts.
Step ChooseInFileDialog(const std::string& path) {
  return {"choose a file in the file dialog", [path] {
            QFileDialog* dialog = InFront<QFileDialog>();
            if (!dialog) return false;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
              ADD_FAILURE() << "the file dialog has no name box";
              dialog->reject();
              return true;
            }
            Later([name, path] {
              name->setText(Q(path));
              QTest::keyClick(name, Qt::Key_Return);
            });
            return true;
          }};
}
Step AnswerQuestion(QMessageBox::StandardButton answer) {
  return {"answer the question", [answer] {
            QMessageBox* box = InFront<QMessageBox>();
            if (!box) return false;
            Later([button = box->button(answer)] { button->click(); });
            return true;
          }};
}

class RealDialogs : public testing::Test {
 protected:
  // The window's program from start to end, as main runs it.
  int Run(std::vector<Step> steps, const QStringList& arguments = {"l5config"}) {
    const std::size_t count = steps.size();
    User user(std::move(steps));
    const int code = RunConfigurator(arguments, ScreenDialogs());
    EXPECT_EQ(user.Done(), count) << "the program ended before every step was played";
    return code;
  }

  test::TempDir dir;
  const std::string flash = SAMPLE_FLASH_FILE;
};

TEST_F(RealDialogs, SaveAsCancelledThenClosedEndsCleanly) {
  EXPECT_EQ(Run({Click("Save As", SaveAsButton), CancelFileDialog(), CloseWindow()}), 0);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(RealDialogs, SaveAsThenSaveThenOpenThenCloseEndsCleanly) {
  const std::string plan = dir / "street.l5s";
  const std::string again = dir / "again.l5s";
  EXPECT_EQ(Run({TypePath(flash), Click("Save As", SaveAsButton), ChooseInFileDialog(plan),
                 Click("Save", SaveButton), Click("Open", OpenButton), ChooseInFileDialog(plan),
                 Click("Save As", SaveAsButton), ChooseInFileDialog(again), CloseWindow()}),
            0);
  EXPECT_TRUE(test::Exists(plan));
  EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(plan));
}

TEST_F(RealDialogs, TheCloseGuardsYesWithACancelledSaveAsEndsCleanly) {
  EXPECT_EQ(
      Run({TypePath(flash), CloseWindow(), AnswerQuestion(QMessageBox::Yes), CancelFileDialog()}),
      0);
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(RealDialogs, TheCloseGuardsYesSavesThroughSaveAs) {
  const std::string plan = dir / "street.l5s";
  EXPECT_EQ(Run({TypePath(flash), CloseWindow(), AnswerQuestion(QMessageBox::Yes),
                 ChooseInFileDialog(plan)}),
            0);
  EXPECT_TRUE(test::Exists(plan));
}

// The stand-in editor, opened by "...", with its own file dialogs: the
// picker, then writing a new plan, then OK hands the new path back.
TEST_F(RealDialogs, TheEditorsFileDialogsThenTheWindowEndCleanly) {
  const std::string written = dir / "new.bin";
  auto inEditor = [](const char* name) {
    return [name] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != QStringLiteral("PlanEditorDialog")) return false;
      auto* button = modal->findChild<QPushButton*>(QString::fromLatin1(name));
      if (!button || !button->isEnabled()) return false;
      Later([button] { button->click(); });
      return true;
    };
  };
  auto okInEditor = [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QStringLiteral("PlanEditorDialog")) return false;
    Later([modal] { static_cast<QDialog*>(modal)->accept(); });
    return true;
  };
  EXPECT_EQ(Run({Click("...", EditorButton),
                 {"open the picker", inEditor("PickFlashFile")},
                 CancelFileDialog(),
                 {"start a new plan", inEditor("NewPlan")},
                 {"write the plan", inEditor("WritePlan")},
                 ChooseInFileDialog(written),
                 {"press OK", okInEditor},
                 {"see the new path in the path box",
                  [&] { return TheWindow() && TheWindow()->Edit1->text() == Q(written); }},
                 Click("Save As", SaveAsButton),
                 CancelFileDialog(),
                 CloseWindow(),
                 AnswerQuestion(QMessageBox::No)}),
            0);
  EXPECT_TRUE(test::Exists(written));
}

}  // namespace
}  // namespace l5
