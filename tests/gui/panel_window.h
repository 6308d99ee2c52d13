// The main window as a panel test needs it: shown, with the error and notice
// boxes recorded, a ',' separator, a fixed clock, and one panel opened from
// the start panel.
#pragma once

#include <QtTest>
#include <memory>

#include "app/fonts.h"
#include "app/main_window.h"
#include "calc/month/random_source.h"
#include "calc/number/decimal_separator.h"
#include "tests/gui/recording_presenter.h"

namespace tarvela {

struct PanelWindow {
  enum class Panel { kSimple, kManual };

  static void SetUpProgram() {
    InstallWindowFonts();
    SetDecimalSeparator(",");
    ProgramRandomSource().set_clock([] { return 0u; });
  }

  // Shows a new main window and opens the panel; false when it did not show.
  bool Open(Panel panel) {
    boxes = std::make_unique<RecordingPresenter>();
    form = std::make_unique<MainWindow>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return false;
    QTest::mouseClick(panel == Panel::kSimple ? form->ui().Button4 : form->ui().Button5, Qt::LeftButton);
    return (panel == Panel::kSimple ? form->ui().pnl2 : form->ui().pnl4)->isVisible();
  }

  void Close() {
    form.reset();
    boxes.reset();
  }

  QStringList Log() const {
    const QString text = form->ui().mmo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
  }

  std::unique_ptr<RecordingPresenter> boxes;
  std::unique_ptr<MainWindow> form;
};

}  // namespace tarvela
