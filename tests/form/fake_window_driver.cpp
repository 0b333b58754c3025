// The behaviour tests against the form alone: a screen that only holds its
// texts, as a window's controls would.
#include "tests/form/window_driver.h"

namespace l5::test {
namespace {

// Runs a TForm1 over a screen made of two strings, turning a test's clicks into direct calls of
// the form's handlers. Typing by the test goes through SetPathBoxText, which calls Edit1Change
// back on the form.
class FakeScreen : public FormScreen {
 public:
  TForm1* form = nullptr;
  std::string pathBox;
  std::string status;

  std::string PathBoxText() const override { return pathBox; }
  void SetPathBoxText(const std::string& text) override {
    // Setting the text already there raises no change, so Edit1Change does not run.
    if (text == pathBox) return;
    pathBox = text;
    form->Edit1Change();
  }
  void SetStatusText(const std::string& text) override { status = text; }
};

#ifdef _WIN32
constexpr const char* kProgramFile = "C:\\Program Files\\L5\\l5config.exe";
#else
constexpr const char* kProgramFile = "/opt/l5/l5config";
#endif

class FakeWindowDriver : public WindowDriver {
 public:
  explicit FakeWindowDriver(FakeFormDialogs& dialogs) : form_(screen_, dialogs, kProgramFile) {
    // Has to come before FormCreate: the pointer is null until now, and a text change calls
    // through it.
    screen_.form = &form_;
    form_.FormCreate();
  }

  TForm1& Form() override { return form_; }
  std::string PathBox() override { return screen_.pathBox; }
  void Type(const std::string& text) override { screen_.SetPathBoxText(text); }
  std::string Status() override { return screen_.status; }
  void ClickOpen() override { form_.ToolButton1Click(); }
  void ClickSave() override { form_.ToolButton3Click(); }
  void ClickSaveAs() override { form_.ToolButton5Click(); }
  void ClickDots() override { form_.Button1Click(); }
  void DoubleClickPathBox() override { form_.Edit1DblClick(); }
  bool Close() override {
    // A refused close leaves shown_ alone, so Close returns false.
    if (form_.FormClose()) shown_ = false;
    return !shown_;
  }
  bool Shown() override { return shown_; }

 private:
  // Declared before form_, whose constructor takes it; the screen is also destroyed after the
  // form.
  FakeScreen screen_;
  TForm1 form_;
  bool shown_ = true;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver(FakeFormDialogs& dialogs) {
  return std::make_unique<FakeWindowDriver>(dialogs);
}

}  // namespace l5::test
