// The behaviour tests against the Qt window: its real controls, clicked and
// typed into headless.
#include "tests/form/window_driver.h"
#include "window/main_window.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace l5::test {
namespace {

class QtWindowDriver : public WindowDriver {
 public:
  explicit QtWindowDriver(FakeFormDialogs& dialogs)
      : window_(dialogs, QCoreApplication::applicationFilePath()) {
    window_.show();
  }

  TForm1& Form() override { return window_.Form(); }
  std::string PathBox() override { return window_.Edit1->text().toStdString(); }
  void Type(const std::string& text) override {
    window_.Edit1->setText(QString::fromStdString(text));
  }
  std::string Status() override { return window_.StatusText().toStdString(); }
  void ClickOpen() override { QTest::mouseClick(window_.ToolButton1, Qt::LeftButton); }
  void ClickSave() override { QTest::mouseClick(window_.ToolButton3, Qt::LeftButton); }
  void ClickSaveAs() override { QTest::mouseClick(window_.ToolButton5, Qt::LeftButton); }
  void ClickDots() override { QTest::mouseClick(window_.Button1, Qt::LeftButton); }
  void DoubleClickPathBox() override { QTest::mouseDClick(window_.Edit1, Qt::LeftButton); }
  bool Close() override { return window_.close(); }
  bool Shown() override { return window_.isVisible(); }

 private:
  MainWindow window_;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver(FakeFormDialogs& dialogs) {
  return std::make_unique<QtWindowDriver>(dialogs);
}

}  // namespace l5::test
