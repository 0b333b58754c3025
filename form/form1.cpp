#include "form/form1.h"

#include "bridge/plan_editor.h"
#include "conversion/errors.h"
#include "conversion/file_io.h"
#include "conversion/plan_file.h"
#include "conversion/save_plan.h"
#include "form/error_report.h"
#include "form/texts.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace l5 {

TForm1::TForm1(FormScreen& screen, FormDialogs& dialogs, std::string programFile)
    : screen_(screen), dialogs_(dialogs), programFile_(std::move(programFile)) {}

template <typename Command>
void TForm1::Guarded(Command command) {
  std::string failure;
  try {
    command();
    return;
  } catch (...) {
    failure = CurrentErrorText("Unknown error");
  }
  dialogs_.ShowErrorReport(ReportCaption(programFile_), ReportText(failure));
}

void TForm1::FormCreate() {
  const std::size_t slash = programFile_.find_last_of("/\\");
  AppDir = slash == std::string::npos ? std::string() : programFile_.substr(0, slash + 1);
}

bool TForm1::AfterConstruction(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2 || !FileExists(arguments[1])) return true;
  try {
    OpenPlan(arguments[1]);
  } catch (const std::exception& error) {
    dialogs_.ShowApplicationError(ApplicationErrorText(error, programFile_));
    return false;
  }
  return true;
}

void TForm1::OpenPlan(const std::string& planPath) {
  screen_.SetPathBoxText(ReadPlanHeader(planPath));
  screen_.SetStatusText(texts::kOpened + planPath);
  OpenDialog1FileName = planPath;
  Modified = false;  // last: putting a new text into Edit1 has just set it
}

void TForm1::SaveTo(const std::string& destPath) {
  if (!SavePlan(destPath, screen_.PathBoxText())) return;
  screen_.SetStatusText(texts::kSavedBefore + destPath + texts::kSavedAfter);
  OpenDialog1FileName = destPath;
  Modified = false;
}

void TForm1::ChooseFlashFile() {
  const std::string chosen = RunPlanEditor(AppDir + kPlanEditorLibrary, screen_.PathBoxText());
  screen_.SetPathBoxText(chosen);  // replaced even when empty
  Modified = true;                 // set even when nothing changed
}

void TForm1::Open() {
  const std::optional<std::string> chosen =
      dialogs_.ChooseFile(FileDialogPurpose::Open, OpenDialog1FileName);
  if (!chosen) return;
  // The dialog keeps what the user confirmed in it, whatever comes of it.
  OpenDialog1FileName = *chosen;
  if (FileExists(*chosen)) OpenPlan(*chosen);
}

void TForm1::Save() {
  if (FileExists(CurrentPlanPath())) {
    SaveTo(CurrentPlanPath());
  } else {
    SaveAs();
  }
}

void TForm1::SaveAs() {
  const std::optional<std::string> chosen =
      dialogs_.ChooseFile(FileDialogPurpose::Save, SaveDialog1FileName);
  if (!chosen) return;
  SaveDialog1FileName = *chosen;
  SaveTo(*chosen);
}

void TForm1::ToolButton1Click() {
  Guarded([this] { Open(); });
}
void TForm1::ToolButton3Click() {
  Guarded([this] { Save(); });
}
void TForm1::ToolButton5Click() {
  Guarded([this] { SaveAs(); });
}
void TForm1::Edit1Change() { Modified = true; }
void TForm1::Edit1DblClick() {
  Guarded([this] { ChooseFlashFile(); });
}
void TForm1::Button1Click() {
  Guarded([this] { ChooseFlashFile(); });
}

bool TForm1::FormClose() {
  if (!Modified) return true;
  switch (dialogs_.AskToSave()) {
    case SaveAnswer::Yes: {
      // Closes afterwards whether or not anything was saved; a failed save
      // is reported and keeps the window open with its changes.
      bool saved = true;
      Guarded([&] {
        saved = false;
        Save();
        saved = true;
      });
      return saved;
    }
    case SaveAnswer::No:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

}  // namespace l5
