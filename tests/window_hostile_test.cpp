// The window under hostile input: none of these crashes or hangs, and each
// ends in a clear outcome.
#include "conversion/flash_file.h"
#include "tests/editor_log.h"
#include "tests/fake_dialogs.h"
#include "window/main_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace l5 {
namespace {

// Feeds the form extreme data from three sides: a plan file's header, the path box and the plan
// editor library. The tests share the pattern of preparing files and queued answers first,
// triggering one command, and then checking that text, Modified, status and boxes show either a
// normal result or a single report with the old state kept.
class HostileInput : public testing::Test {
 protected:
  HostileInput() { form.show(); }
  test::TempDir dir;
  test::FakeDialogs dialogs;
  TForm1 form{dialogs};
};

TEST_F(HostileInput, AHeaderPathOf255BytesOf0xFF) {
  // The fourth byte is the path's length, 0xFF = 255, so the file is exactly 4 + 255 = 259 bytes
  // long and nothing is cut off.
  test::Bytes file = {0x03, 0x01, 0xFB, 0xFF};
  file.resize(4 + 255, 0xFF);
  test::WriteBytes(dir / "ff.l5s", file);
  form.AfterConstruction({"l5config", QString::fromStdString(dir / "ff.l5s")});
  EXPECT_EQ(form.Edit1->text(), QString(255, QChar(0x044F))) << "0xFF is я in code page 1251";
  EXPECT_FALSE(form.Modified);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(HostileInput, APathBoxOf10000CharactersWhenSaveRuns) {
  test::WriteBytes(dir / "x.bin", test::WorkedFlashFile());
  const QString plan = QString::fromStdString(dir / "p.l5s");
  form.Edit1->setText(QString::fromStdString(dir / "x.bin"));
  // This Save As gives the form a current plan, so the later Save has a file it could damage;
  // `saved` is the copy to compare with.
  dialogs.fileAnswers = {plan};
  QTest::mouseClick(form.ToolButton5, Qt::LeftButton);
  ASSERT_TRUE(test::Exists(dir / "p.l5s"));
  const test::Bytes saved = test::ReadBytes(dir / "p.l5s");

  // No file has such a name, so Save does what it does for any missing
  // flash file: nothing, without a word.
  form.Edit1->setText(QString(10000, QLatin1Char('n')));
  QTest::mouseClick(form.ToolButton3, Qt::LeftButton);
  EXPECT_EQ(test::ReadBytes(dir / "p.l5s"), saved);
  EXPECT_EQ(form.StatusText(), "Файл " + plan + " сохранен");
  // Replacing the text set Modified, and a Save that writes nothing must not clear it.
  EXPECT_TRUE(form.Modified);
  EXPECT_TRUE(dialogs.boxes.empty());
  // The one dialog is the earlier Save As.
  EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
}

TEST_F(HostileInput, APlanEditorThatReturns100KB) {
  test::EditorLog log(dir);
  form.AppDir = QString::fromStdString(test::EditorFolder("long"));
  form.Edit1->setText("C:\\x.bin");
  form.Modified = false;
  dialogs.boxAnswers = {QMessageBox::Ok};
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text,
            "The plan editor returned a path of 100000 bytes, but a flash file path holds at most "
            "255.");
  // The oversized result is dropped whole, not cut to 255 bytes: the old text stays.
  EXPECT_EQ(form.Edit1->text(), "C:\\x.bin");
  EXPECT_FALSE(form.Modified);
}

}  // namespace
}  // namespace l5
