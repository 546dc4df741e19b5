/*
 * Builds captions, lists, check boxes and buttons for dialogs, placing each at twips coordinates
 * on its parent and colouring it for a black surface. The parent owns the result through Qt, so
 * callers keep a plain pointer.
 */
#include "readings/frmDiaryLook.h"

#include "platform/Twips.h"
#include "readings/frmEntryLook.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

QLabel* MakeDialogCaption(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    QLabel* l = MakeEntryLabel(parent, left, top, width, height, parent->font(), Qt::yellow);
    l->setText(text);
    return l;
}

QListWidget* MakeDialogList(QWidget* parent, int left, int top, int width, int height) {
    auto* l = new QListWidget(parent);
    SetTwipsGeometry(l, left, top, width, height);
    SetEdgedBoxLook(l);
    return l;
}

QCheckBox* MakeDialogCheck(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* c = new QCheckBox(text, parent);
    SetTwipsGeometry(c, left, top, width, height);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, Qt::yellow);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    // The calls without a group set the colour for the disabled state too, so the disabled greys
    // must come after them.
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::lightGray);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    c->setPalette(p);
    return c;
}

QPushButton* MakeDialogButton(QWidget* parent, const QString& text, int left, int top) {
    QPushButton* b = MakeEntryButton(parent, left, top, text, true);
    // A push button inside a QDialog is auto-default from the start, so without this Enter in a
    // list could press it.
    b->setAutoDefault(false);
    return b;
}
