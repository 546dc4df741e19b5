/*
 * Wraps forms in fixed-size child windows of the frame's area, shows and focuses them, and sets up
 * modal dialogs. A form may stand alone or inside a wrapper, so showing and focusing go through
 * OuterWindow first. Attaching needs the area, so the shell must be installed by then.
 */
#include "platform/MdiChild.h"

#include "platform/DialogCaption.h"
#include "platform/Shell.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

QMdiSubWindow* AttachToFrame(QWidget* form) {
    QMdiArea* area = FrameArea();
    // Pinned before wrapping, so the child window cannot stretch or shrink the form.
    form->setFixedSize(form->size());
    auto* sub = new QMdiSubWindow(area, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setWidget(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setOption(QMdiSubWindow::RubberBandMove, false);
    area->addSubWindow(sub);
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
    return sub;
}

QWidget* OuterWindow(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

void ShowForm(QWidget* form) {
    QWidget* outer = OuterWindow(form);
    form->show();
    outer->show();
    outer->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
        FrameArea()->setActiveSubWindow(sub);
    else
        outer->activateWindow();
}

void FocusChildWindow(QWidget* form, QWidget* fallback) {
    auto* sub = qobject_cast<QMdiSubWindow*>(OuterWindow(form));
    if (!sub) return;
    FrameArea()->setActiveSubWindow(sub);
    // While a dialog closes the frame is not active yet: Qt then only remembers where the focus
    // goes once it is, and that must be a control of the form, not its child-window frame.
    QWidget* f = form->focusWidget();
    // f is null when no control of the form has had the focus yet.
    if (!f || !f->isVisible() || !f->isEnabled()) f = fallback;
    if (f) f->setFocus();
}

void PrepareDialog(QDialog* dialog) {
    // setParent replaces the window flags and hides the dialog, so this comes first and before the
    // dialog is shown.
    dialog->setParent(FrameWindow(), Qt::Dialog);
    UseOwnCaption(dialog);
    dialog->setModal(true);
    dialog->setFixedSize(dialog->size());
}

void SetDefaultButton(QDialog* dialog, QPushButton* b) {
    for (QPushButton* each : dialog->findChildren<QPushButton*>())
        each->setAutoDefault(true);
    b->setDefault(true);
}
