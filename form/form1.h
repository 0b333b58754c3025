// The configurator's window as behaviour alone: its working state, the
// handlers of its controls and its commands, with no window toolkit. A
// window (Qt on Linux, the Windows API on Windows) shows the controls, runs
// these handlers from their events, and lends its path box, status panel and
// modal boxes through FormScreen and FormDialogs.
//
// The names are the form's own, as its designer gave them: TForm1, Edit1,
// Label1, Button1, ToolButton1 to ToolButton6, ToolButton3Click,
// OpenDialog1FileName. The windows, their tests and the people who support
// the program all speak of the controls by these names, and tools that look
// for the window find it by the class name TForm1; names of our own would
// need a dictionary beside every one of them.
#pragma once

#include "form/screen.h"

#include <string>
#include <vector>

namespace l5 {

class TForm1 {
 public:
  /// `programFile` is the full path of the running program: the plan
  /// editor library is looked for beside it, and error reports are
  /// captioned with its name.
  TForm1(FormScreen& screen, FormDialogs& dialogs, std::string programFile);

  // The working state. The flash file path is the text of Edit1 and is kept
  // nowhere else.
  std::string AppDir;     ///< the program file's folder, ending in a separator
  bool Modified = false;  ///< unsaved changes
  /// The timer plan file last opened or saved: the file name of the open
  /// dialog, which also starts from it.
  std::string OpenDialog1FileName;
  /// The file last confirmed in the Save As dialog, which starts from it.
  std::string SaveDialog1FileName;

  const std::string& CurrentPlanPath() const { return OpenDialog1FileName; }
  const std::string& ProgramFile() const { return programFile_; }

  // Handlers, run by the window's events. None of them throws: a failed
  // command ends in the error report, and the window stays as the command
  // left it.
  void FormCreate();
  /// Opens the timer plan file named by the first argument after the
  /// program's name, if it exists. Returns false when it exists but cannot
  /// be opened: the "Application Error" box has then been shown, and the
  /// program ends with exit code 1 without showing its window.
  bool AfterConstruction(const std::vector<std::string>& arguments);
  void ToolButton1Click();  ///< Open
  void ToolButton3Click();  ///< Save
  void ToolButton5Click();  ///< Save As
  void Edit1Change();
  void Edit1DblClick();
  void Button1Click();
  /// Whether the window may close, after asking about unsaved changes.
  bool FormClose();

  // Commands. They throw the conversion's and the bridge's errors.
  void OpenPlan(const std::string& planPath);
  void SaveTo(const std::string& destPath);
  void ChooseFlashFile();

 private:
  void Open();
  void Save();
  void SaveAs();
  template <typename Command>
  void Guarded(Command command);

  FormScreen& screen_;
  FormDialogs& dialogs_;
  std::string programFile_;
};

}  // namespace l5
