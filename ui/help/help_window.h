// The help window: the contents on the left, the page on the right, links
// between pages, back and forward, and a search through every page (Ctrl+F).
// Escape closes the search field, then the window.
#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

#include "ui/help/help_pages.h"
#include "ui_help_window.h"

namespace tarvela {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, first placed over `beside`. It has no parent, so
  // that a modal dialog of the program (which blocks only its own window)
  // leaves the help usable, and it does not keep the program running.
  explicit HelpWindow(QWidget* beside = nullptr);

  // Shows the window, in front, at `section`: "NAME" (the page NAME.md of
  // help/) or "NAME#ANCHOR" (a heading of it).
  void ShowSection(const QString& section);
  // The page (and anchor) in sight, as ShowSection takes it.
  QString CurrentSection() const;

  const Ui::HelpWindow& ui() const { return ui_; }

  // Ctrl+F: the search field, with its text selected.
  void ShowFind();
  // The next (or previous) place of the search field's text: in this page
  // first, then in the following pages in the contents' order, going round.
  bool FindNext(bool backward = false);

 private:
  void SourceChanged(const QUrl& url);
  void CloseFindOrWindow();
  // The pages, each once, in the contents' order: the first page first.
  QVector<QUrl> Pages() const;

  Ui::HelpWindow ui_;
  QVector<HelpEntry> contents_;
  QPointer<QWidget> beside_;
  bool placed_ = false;
};

}  // namespace tarvela
