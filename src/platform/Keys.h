#pragma once
// Key tests the windows' event filters share.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QSet>

class QWidget;

// Return, or Enter on the keypad: both confirm.
inline bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
inline bool IsEnterPress(QEvent* e) {
    return e->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(e)->key());
}

// The releases a window acts on. A key's press may close one window and show another, or answer a
// message box over it, and the release then goes to that window: a window acts only on the release
// of a press that went to it or to one of its controls.
class OwnKeyReleases : public QObject {
  public:
    // Watches, while window lives, where every key press of the program goes. Made as a child of
    // window, so window's own filter sees an event before the pointer to this is set: ask through a
    // pointer that may still be null.
    explicit OwnKeyReleases(QWidget* window);
    // The key when e is the release (no auto-repeat) of a press that went to the window, else 0.
    // Once per press: ask where the key first arrives, as the window acts on it there.
    int OwnRelease(QEvent* e);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QWidget* window_;
    QSet<int> pressed_;
};
