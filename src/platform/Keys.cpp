#include "platform/Keys.h"

#include <QApplication>
#include <QWidget>

OwnKeyReleases::OwnKeyReleases(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

int OwnKeyReleases::OwnRelease(QEvent* e) {
    if (e->type() != QEvent::KeyRelease) return 0;
    auto* k = static_cast<QKeyEvent*>(e);
    return !k->isAutoRepeat() && pressed_.remove(k->key()) ? k->key() : 0;
}

bool OwnKeyReleases::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || k->isAutoRepeat()) return false;
    // A key event goes to its control first and then up through the control's parents to the frame.
    if (w == window_ || window_->isAncestorOf(w)) {
        if (type != QEvent::KeyRelease) pressed_.insert(k->key());
    } else if (!w->isAncestorOf(window_)) {
        // Pressed or released in another window.
        pressed_.remove(k->key());
    }
    return false;
}
