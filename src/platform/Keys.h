#pragma once
// Key tests the windows' event filters share.
#include <QEvent>
#include <QKeyEvent>

// Return, or Enter on the keypad: both confirm.
inline bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
inline bool IsEnterPress(QEvent* e) {
    return e->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(e)->key());
}
