// How long one keystroke in a number box of the stand-in plan editor takes,
// from the key to the box showing it: the key handled by the dialog, then
// the events it posted (the repaint of what changed) handled too. The
// dialog is shown on Qt's offscreen platform, at a desktop size, with a new
// plan open; the keys go to the latitude box, turn about "5" then Backspace
// ("59,9" to "59,95" and back), each a right number that changes the plan.
//
//   rebuild_each_key      the year, its picture and its table built again
//                         for every key, as the dialog did before it waited
//                         for the typing to pause (forced with RebuildNow)
//   rebuild_after_pause   the key alone: the year is built once the typing
//                         pauses (PlanEditorDialog::kRebuildDelayMs)
//
//   ./build/bin/editor_keystroke_bench
#include "editor/number_field.h"
#include "editor/plan_editor_dialog.h"
#include "qtshared/dialog_host.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace l5::bench {
namespace {

// No box is expected while typing a right number; one would stop the run.
class NoBoxes : public DialogHost {
 public:
  std::optional<QString> ChooseFile(QFileDialog&) override { return std::nullopt; }
  QMessageBox::StandardButton Ask(QMessageBox& box) override {
    shown = box.text();
    return QMessageBox::Cancel;
  }
  bool Confirm(QDialog&) override { return false; }
  QString shown;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  long long paints = 0;
};

void Key(QWidget* box, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(box, &press);
  QApplication::sendEvent(box, &release);
}

void BM_Keystroke(benchmark::State& state, bool rebuildEachKey) {
  NoBoxes boxes;
  auto dialog = std::make_unique<editor::PlanEditorDialog>(QString(), boxes);
  dialog->FitScreen(QSize(1920, 1040));
  dialog->show();
  dialog->findChild<QPushButton*>(QStringLiteral("NewPlan"))->click();
  auto* latitude = dialog->findChild<editor::NumberField*>(QStringLiteral("Latitude"));
  latitude->setFocus();
  latitude->setText(QStringLiteral("59,9"));
  latitude->end(false);
  QApplication::processEvents();
  PaintCounter picturePaints;
  dialog->findChild<QWidget*>(QStringLiteral("YearPicture"))->installEventFilter(&picturePaints);

  bool digit = true;
  for (auto _ : state) {
    if (digit) {
      Key(latitude, Qt::Key_5, QStringLiteral("5"));
    } else {
      Key(latitude, Qt::Key_Backspace, QString());
    }
    digit = !digit;
    if (rebuildEachKey) dialog->RebuildNow();
    QApplication::processEvents();
  }
  // Whether the picture was drawn again for the keys, as a check that the
  // run measured what it says.
  state.counters["picture_paints_per_key"] = benchmark::Counter(
      static_cast<double>(picturePaints.paints), benchmark::Counter::kAvgIterations);
  if (!boxes.shown.isEmpty()) state.SkipWithError(qPrintable(boxes.shown));
  if (latitude->Wrong()) state.SkipWithError("the typed latitude was not a right number");
}
BENCHMARK_CAPTURE(BM_Keystroke, rebuild_each_key, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Keystroke, rebuild_after_pause, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace l5::bench

int main(int argc, char** argv) {
  // No screen is needed, and none is used when there is one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
