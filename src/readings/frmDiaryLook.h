#pragma once
// Looks shared by the set-up dialogs, the diary window and its chooser.
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

// Buttons and text boxes keep the usual colours on a black or grey panel.
inline void UseStandardColors(QWidget* w) {
    QPalette standard = QApplication::style()->standardPalette();
    QPalette p = w->palette();
    for (auto role : {QPalette::Button, QPalette::ButtonText, QPalette::Window, QPalette::WindowText,
                      QPalette::Base, QPalette::Text})
        p.setColor(role, standard.color(role));
    w->setPalette(p);
}

// A check box on black: yellow caption beside a white tick box.
inline void UseCheckBoxColors(QWidget* c) {
    QPalette p = c->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::WindowText, Qt::yellow);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    c->setPalette(p);
    c->setBackgroundRole(QPalette::Window);
    c->setAutoFillBackground(true);
}
