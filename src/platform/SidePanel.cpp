#include "platform/SidePanel.h"

#include "platform/MdiChild.h"
#include "platform/Twips.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace {

// The first control of form's focus chain that can take the focus now, or form itself.
QWidget* FirstControl(QWidget* form) {
    for (QWidget* c = form->nextInFocusChain(); c && c != form; c = c->nextInFocusChain())
        if (form->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled())
            return c;
    return form;
}

// The frame gives an activated child window's focus to the first control of its focus chain even
// when that control is hidden, which leaves the panel without focus and Esc without effect.
void FocusFirstControl(QWidget* form) {
    QWidget* f = QApplication::focusWidget();
    if (f && form->isAncestorOf(f)) return;
    FirstControl(form)->setFocus();
}

} // namespace

PanelOpener::PanelOpener() {
    if (QMdiSubWindow* sub = FrameArea()->activeSubWindow()) form_ = sub->widget();
}

void PanelOpener::GiveFocusBack() const {
    if (!form_ || !form_->isVisible()) return;
    FocusChildWindow(form_, FirstControl(form_));
}

void PrepareSidePanel(QWidget* form, QPushButton* closeButton, std::function<void()> close) {
    // Black behind white text; buttons keep the usual button colours.
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    form->setPalette(p);
    form->setAutoFillBackground(true);
    form->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    PanelOpener opener;
    AttachToFrame(form);
    auto closeByItself = [close, opener] {
        close();
        opener.GiveFocusBack();
    };
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), form);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, form, closeByItself);
    QObject::connect(closeButton, &QPushButton::clicked, form, closeByItself);
    QObject::connect(FrameArea(), &QMdiArea::subWindowActivated, form, [form, close](QMdiSubWindow* w) {
        if (w && w != OuterWindow(form)) close();
        if (w == OuterWindow(form)) FocusFirstControl(form);
    });
}

void SetPanelSizeTwips(QWidget* form, int width, int height) {
    QWidget* outer = OuterWindow(form);
    QSize frame = outer->size() - form->size();
    QSize size(TwipsToPx(width), TwipsToPx(height));
    form->setFixedSize(size - frame);
    outer->setFixedSize(size);
}
