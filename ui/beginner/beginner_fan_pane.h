// The beginner's small fan chart of the deposit: the outlook's fan chart,
// kept in the charts module with it and loaded the first time an answer is
// shown, so that the program starts without Qt Charts.
#pragma once

#include <QImage>
#include <QLocale>
#include <QString>
#include <QWidget>

#include "ui/outlook/outlook_job.h"

namespace tarvela {

class BeginnerFanPane : public QWidget {
 public:
  using QWidget::QWidget;
  // Draws the headline's outlook, or an empty chart for nullptr.
  virtual void Draw(const OutlookOutcome* outcome) = 0;
  // The chart laid out `width` pixels wide, drawn at `scale` times them.
  virtual QImage Picture(int width, int scale) = 0;
};

using CreateBeginnerFanPaneFunction = BeginnerFanPane* (*)(QWidget* parent, const QLocale& locale);
inline constexpr char kCreateBeginnerFanPane[] = "tarvela_create_beginner_fan_pane";

// Loads the module (once) and makes a pane; nullptr, with the reason in
// `error`, when it cannot.
BeginnerFanPane* LoadBeginnerFanPane(QWidget* parent, const QLocale& locale, QString* error);

}  // namespace tarvela
