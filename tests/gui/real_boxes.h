// The program's real error and notice boxes as a window test meets them:
// each box that opens is described and closed the way a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace tarvela {

enum class CloseBy { kOkButton, kEnter, kEscape, kWindowClose };

// What a box looked like while it was open.
struct SeenBox {
  QString title, text;
  QWidget* owner = nullptr;
  bool critical_icon = false;
  bool no_icon = false;
  QStringList buttons;
  int width = 0;
  int height = 0;
  int text_lines = 0;
  int text_width = 0;
};

inline SeenBox Describe(QDialog* box) {
  SeenBox seen;
  seen.title = box->windowTitle();
  seen.owner = box->parentWidget();
  seen.width = box->width();
  seen.height = box->height();
  if (auto* message = qobject_cast<QMessageBox*>(box)) {
    seen.text = message->text();
    seen.critical_icon = message->icon() == QMessageBox::Critical;
  } else {
    // The notice: one label, no icon.
    const auto labels = box->findChildren<QLabel*>();
    seen.no_icon = labels.size() == 1 && labels.front()->pixmap().isNull();
    if (!labels.isEmpty()) {
      QLabel* label = labels.front();
      seen.text = label->text();
      seen.text_width = label->width();
      seen.text_lines = label->height() / label->fontMetrics().lineSpacing();
    }
  }
  for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) seen.buttons << button->text().remove('&');
  return seen;
}

inline void CloseBox(QDialog* box, CloseBy how) {
  switch (how) {
    case CloseBy::kOkButton: QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); break;
    case CloseBy::kEnter: QTest::keyClick(box, Qt::Key_Return); break;
    case CloseBy::kEscape: QTest::keyClick(box, Qt::Key_Escape); break;
    case CloseBy::kWindowClose: box->close(); break;
  }
}

// Runs `action`, which opens modal boxes; hands each to `handle` as it
// comes (which must close it) and returns what they showed.
inline QList<SeenBox> HandleBoxesOf(const std::function<void()>& action, const std::function<void(QDialog*)>& handle) {
  QList<SeenBox> seen;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen << Describe(box);
    handle(box);
  });
  watcher.start();
  action();
  watcher.stop();
  return seen;
}

// Runs `action`, which opens modal boxes; closes each as it comes the way
// given and returns what they showed.
inline QList<SeenBox> CloseBoxesOf(const std::function<void()>& action, CloseBy how) {
  return HandleBoxesOf(action, [how](QDialog* box) { CloseBox(box, how); });
}

// Runs `action`, which opens modal boxes; answers each as it comes by
// clicking the button captioned as the next of `answers` (Escape once they
// run out) and returns what they showed.
inline QList<SeenBox> AnswerBoxesOf(const std::function<void()>& action, QStringList answers) {
  return HandleBoxesOf(action, [&answers](QDialog* box) {
    const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
      if (!answer.isEmpty() && button->text().remove('&') == answer) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
    QTest::keyClick(box, Qt::Key_Escape);
  });
}

}  // namespace tarvela
