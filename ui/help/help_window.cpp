/*
 * Ties a text browser, a list of contents and a search field together into one help window. Moves
 * from the list, the buttons, the shortcuts and the search go through the browser, whose
 * sourceChanged signal brings SourceChanged to update the title and the list's row. That update
 * runs with the list's signals blocked, since the list's own handler would send the browser
 * elsewhere. FindNext looks in the shown page first, then reads the other pages into documents of
 * its own, and turns the browser only to a page that has the word.
 */
#include "ui/help/help_window.h"

#include <QApplication>
#include <QShortcut>
#include <QTextCursor>

#include "ui/common/window_placement.h"

namespace tarvela {

namespace {

// A null string removes the fragment with its "#", so "a.md#x" becomes "a.md" and compares equal
// to the page's plain address.
QUrl WithoutAnchor(QUrl url) {
  url.setFragment(QString());
  return url;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* beside) : QWidget(nullptr, Qt::Window), contents_(HelpContents()), beside_(beside) {
  ui_.setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  ui_.splitter->setStretchFactor(1, 1);
  ui_.splitter->setSizes({220, width() - 220});
  // Row i of the list stands for contents_[i]; the handler below and SourceChanged both rely on
  // it.
  for (const HelpEntry& entry : contents_) ui_.contents_list->addItem(entry.title);

  HelpBrowser* browser = ui_.browser;
  // Connected before the first setSource below, so that the first page also gets its title and its
  // row.
  connect(browser, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
  connect(browser, &QTextBrowser::backwardAvailable, ui_.back_button, &QWidget::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, ui_.forward_button, &QWidget::setEnabled);
  connect(ui_.back_button, &QPushButton::clicked, browser, &QTextBrowser::backward);
  connect(ui_.forward_button, &QPushButton::clicked, browser, &QTextBrowser::forward);
  connect(ui_.home_button, &QPushButton::clicked, browser, &QTextBrowser::home);
  connect(ui_.contents_list, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when the list has no current item; the page then stays.
    if (row >= 0 && row < contents_.size()) ui_.browser->setSource(contents_.at(row).url);
  });
  new QShortcut(QKeySequence::Back, this, browser, &QTextBrowser::backward);
  new QShortcut(QKeySequence::Forward, this, browser, &QTextBrowser::forward);

  connect(ui_.find_button, &QPushButton::clicked, this, &HelpWindow::ShowFind);
  new QShortcut(QKeySequence::Find, this, this, &HelpWindow::ShowFind);
  new QShortcut(QKeySequence::FindNext, this, this, [this] { FindNext(false); });
  new QShortcut(QKeySequence::FindPrevious, this, this, [this] { FindNext(true); });
  connect(ui_.find_next_button, &QPushButton::clicked, this, [this] { FindNext(false); });
  connect(ui_.find_previous_button, &QPushButton::clicked, this, [this] { FindNext(true); });
  connect(ui_.find_edit, &QLineEdit::returnPressed, this,
          [this] { FindNext(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
  // Typing searches from where the last find began, so the place grows
  // with the word.
  connect(ui_.find_edit, &QLineEdit::textEdited, this, [this] {
    QTextCursor cursor = ui_.browser->textCursor();
    // Moving the position without keeping the anchor drops the selection. With "a" found at 10,
    // typing "ab" searches from 10 again and not from 11, so "ab" at 10 is still found.
    cursor.setPosition(cursor.selectionStart());
    ui_.browser->setTextCursor(cursor);
    if (ui_.find_edit->text().isEmpty()) {
      ui_.find_status->clear();
    } else {
      FindNext(false);
    }
  });
  new QShortcut(Qt::Key_Escape, this, this, &HelpWindow::CloseFindOrWindow);

  browser->setSource(HelpHomeUrl());
  // Also signals that there is no way back or forward, which disables both buttons through the
  // connections above.
  browser->clearHistory();
}

void HelpWindow::ShowSection(const QString& section) {
  ui_.browser->setSource(HelpUrl(section));
  // Takes away only the minimized state, so a maximized window stays maximized.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  // Only the first call places the window; later ones leave it where the user has put it.
  if (!placed_) {
    placed_ = true;
    // beside_ turns null when its widget is destroyed; the window then serves as its own
    // reference.
    PlaceInsideScreen(*this, beside_ != nullptr ? *beside_ : *this);
  }
  show();
  raise();
  activateWindow();
  ui_.browser->setFocus();
}

QString HelpWindow::CurrentSection() const { return HelpSectionOf(ui_.browser->source()); }

void HelpWindow::SourceChanged(const QUrl& url) {
  const QString title = HelpPageTitle(*ui_.browser->document());
  setWindowTitle(title.isEmpty() ? QStringLiteral("Помощь") : QStringLiteral("Помощь — ") + title);
  // The contents follow the page: the entry of this very place, else the
  // first entry of its page.
  int row = -1;
  // With "a.md" and "a.md#x" in the contents, "a.md#x" picks the second entry here; "a.md#y" finds
  // nothing and falls to "a.md" in the next loop. If both loops fail, row stays -1 and no entry is
  // current.
  for (int i = 0; i < contents_.size() && row < 0; ++i) {
    if (contents_.at(i).url == url) row = i;
  }
  for (int i = 0; i < contents_.size() && row < 0; ++i) {
    if (WithoutAnchor(contents_.at(i).url) == WithoutAnchor(url)) row = i;
  }
  // Otherwise choosing the row "a.md" for a reader at "a.md#y" would load "a.md" and lose the
  // place.
  const QSignalBlocker quiet(ui_.contents_list);
  ui_.contents_list->setCurrentRow(row);
}

void HelpWindow::ShowFind() {
  ui_.find_bar->show();
  ui_.find_edit->setFocus(Qt::ShortcutFocusReason);
  ui_.find_edit->selectAll();
}

void HelpWindow::CloseFindOrWindow() {
  if (ui_.find_bar->isVisible()) {
    ui_.find_bar->hide();
    ui_.find_status->clear();
    ui_.browser->setFocus();
  } else {
    close();
  }
}

QVector<QUrl> HelpWindow::Pages() const {
  // The first page is put in by hand, so the result is never empty and FindNext can divide by its
  // size.
  QVector<QUrl> pages = {HelpHomeUrl()};
  for (const HelpEntry& entry : contents_) {
    const QUrl page = WithoutAnchor(entry.url);
    if (!pages.contains(page)) pages.push_back(page);
  }
  return pages;
}

bool HelpWindow::FindNext(bool backward) {
  const QString word = ui_.find_edit->text();
  if (word.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  ui_.find_status->clear();
  // The browser's own find starts at its cursor and selects the hit, so a repeated call goes on
  // from there.
  if (ui_.browser->find(word, flags)) return true;
  const QVector<QUrl> pages = Pages();
  const auto count = static_cast<int>(pages.size());
  // A page outside the contents gives -1 and is counted as the first page.
  const int here = std::max(0, static_cast<int>(pages.indexOf(WithoutAnchor(ui_.browser->source()))));
  // The following pages, and last this page again from its other end.
  for (int step = 1; step <= count; ++step) {
    // In C++ the remainder of a negative number is negative, hence the second addition: with 4
    // pages, from page 0 one step back is (-1 % 4 + 4) % 4 = 3. The step equal to count comes back
    // to this page.
    const int index = ((backward ? here - step : here + step) % count + count) % count;
    QTextDocument page;
    page.setMarkdown(HelpPageText(pages.at(index)));
    // The browser must hold the same text as this document, since the hit's positions are used
    // there; preparing changes the text, so it has to come before the search.
    PrepareHelpPage(page);
    const QTextCursor hit = page.find(word, backward ? page.characterCount() - 1 : 0, flags);
    if (hit.isNull()) continue;
    // The page must be loaded before its cursor is taken; a cursor taken earlier would belong to
    // the former text.
    ui_.browser->setSource(pages.at(index));
    QTextCursor cursor = ui_.browser->textCursor();
    cursor.setPosition(hit.selectionStart());
    cursor.setPosition(hit.selectionEnd(), QTextCursor::KeepAnchor);
    ui_.browser->setTextCursor(cursor);
    ui_.browser->ensureCursorVisible();
    return true;
  }
  ui_.find_status->setText(QStringLiteral("Не найдено"));
  return false;
}

}  // namespace tarvela
