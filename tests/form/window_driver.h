// One set of behaviour tests runs against every window: each test program
// links one driver, which builds its window around the shared TForm1 and
// works its controls as a user would, while FakeFormDialogs answers the
// modal boxes.
#pragma once

#include "form/form1.h"
#include "tests/form/fake_form_dialogs.h"

#include <memory>
#include <string>

namespace l5::test {

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;

  /// The window's behaviour, as the window holds it.
  virtual TForm1& Form() = 0;

  /// The text the path box shows.
  virtual std::string PathBox() = 0;
  /// Replaces the path box's text as typing or pasting would.
  virtual void Type(const std::string& text) = 0;
  /// The text the status panel shows.
  virtual std::string Status() = 0;

  // The controls, clicked as a user clicks them.
  virtual void ClickOpen() = 0;
  virtual void ClickSave() = 0;
  virtual void ClickSaveAs() = 0;
  virtual void ClickDots() = 0;
  virtual void DoubleClickPathBox() = 0;
  /// Asks the window to close, as the title bar's close button does.
  /// Returns whether it closed (a closed window is not shown again).
  virtual bool Close() = 0;
  /// Whether the window is on the screen.
  virtual bool Shown() = 0;
};

/// Makes the window of this test program, shown, with `dialogs` answering
/// its boxes. Defined once in each program that runs the behaviour tests.
std::unique_ptr<WindowDriver> MakeWindowDriver(FakeFormDialogs& dialogs);

}  // namespace l5::test
