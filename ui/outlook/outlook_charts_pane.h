// The outlook window's charts, kept in a module of their own that is loaded
// the first time an outlook window opens: Qt Charts and Qt Svg come with
// it, so the program itself starts without loading them.
#pragma once

#include <QImage>
#include <QLocale>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/outlook/outlook_job.h"

namespace tarvela {

// The fan chart above the histogram, as one widget.
class OutlookChartsPane : public QWidget {
 public:
  using QWidget::QWidget;

  // Draws an outlook's charts, or empty ones for nullptr; the deposit on a
  // logarithmic scale or a linear one.
  virtual void Draw(const OutlookOutcome* outcome, bool log_scale) = 0;
  // Both charts as the pane shows them under `caption`, as a picture that
  // carries `document` (see embedded_document.h); empty when it cannot be
  // drawn.
  virtual QByteArray Png(const QString& caption, const QString& document) = 0;
  virtual QByteArray Svg(const QString& caption, const QString& document) = 0;
  // Both charts, the fan chart first, each laid out afresh `width` pixels
  // wide in its own proportions and drawn at `scale` times those pixels:
  // the same charts for paper, whatever size the window gives them.
  virtual std::vector<QImage> Pictures(int width, int scale) = 0;
};

// The module's one entry: a new pane, a child of `parent`, with axis
// numbers written in `locale`'s format.
using CreateOutlookChartsPaneFunction = OutlookChartsPane* (*)(QWidget* parent, const QLocale& locale);
inline constexpr char kCreateOutlookChartsPane[] = "tarvela_create_outlook_charts_pane";

// Loads the module (once) and finds one of its entries; nullptr, with the
// reason in `error`, when the module or the entry cannot be found.
QFunctionPointer ChartsModuleEntry(const char* entry, QString* error);

// Loads the module (once) and makes a pane; nullptr, with the reason in
// `error`, when the module cannot be found or loaded.
OutlookChartsPane* LoadOutlookChartsPane(QWidget* parent, const QLocale& locale, QString* error);

}  // namespace tarvela
