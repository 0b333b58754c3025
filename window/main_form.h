// The configurator's one window: the path of the flash file, Open, Save and
// Save As for timer plan files, and a status line.
#pragma once

#include "qtshared/dialog_host.h"
#include "window/file_dialog.h"
#include "window/image_list.h"

#include <QString>
#include <QLabel>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace l5 {

/// The toolbar: buttons and fixed-width separators in a row, on a pale
/// background with a line along the top edge.
class TToolBar : public QWidget {
 public:
  explicit TToolBar(QWidget* parent);
  void AddWidget(QWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

/// A label that stays bold where its face has no bold cut (the free
/// "MS Sans Serif" has none): the text is then drawn twice, a pixel apart.
class TLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TForm1 : public QWidget {
 public:
  explicit TForm1(DialogHost& dialogs = ScreenDialogs(), QWidget* parent = nullptr);

  // The working state. The flash file path is the text of Edit1 and is kept
  // nowhere else; the current plan path is the file name of OpenDialog1.
  QString AppDir;         ///< the program file's folder, ending in a separator
  bool Modified = false;  ///< unsaved changes
  const QString& CurrentPlanPath() const { return OpenDialog1.FileName; }
  QString StatusText() const;

  // Controls, under the names the rest of the program knows them by.
  TImageList ImageList1;
  TToolBar* ToolBar1 = nullptr;
  QWidget* ToolButton6 = nullptr;  // separators
  QWidget* ToolButton2 = nullptr;
  QWidget* ToolButton4 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // Open
  QToolButton* ToolButton3 = nullptr;  // Save
  QToolButton* ToolButton5 = nullptr;  // Save As
  TLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  TFileDialog OpenDialog1;
  TFileDialog SaveDialog1;

  // Handlers. They throw on failure; the events that run them catch and
  // report, so no error reaches the event loop.
  void FormCreate();
  void AfterConstruction(const QStringList& arguments);
  void ToolButton1Click();
  void ToolButton3Click();
  void ToolButton5Click();
  void Edit1Change();
  void Edit1DblClick();
  void Button1Click();
  /// Whether the window may close, after asking about unsaved changes.
  bool FormClose();

  // Commands.
  void OpenPlan(const QString& planPath);
  void SaveTo(const QString& destPath);
  void ChooseFlashFile();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetUpForm();
  void CreateToolBar();
  void CreatePathBox();
  void CreateStatusBar();
  void ConnectHandlers();
  QToolButton* AddToolButton(const char* name, int image, const QString& hint);
  QWidget* AddSeparator(const char* name, int width);
  void SetStatus(const QString& text);
  template <typename Command>
  void Guarded(Command command);

  DialogHost& dialogs_;
  QLabel* statusPanel_ = nullptr;
  bool centred_ = false;
};

}  // namespace l5
