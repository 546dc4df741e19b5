#include "core/mdlFORM.h"

#include "core/mdlPlacement.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <cmath>

namespace {

bool IsChild(QWidget* outer) {
    return qobject_cast<QMdiSubWindow*>(outer) != nullptr;
}

// The area a window is placed in: the frame's client area for child windows, the frame itself
// (in screen coordinates) for dialogs.
QRect FrameRect(QWidget* outer) {
    if (IsChild(outer)) return QRect(QPoint(0, 0), FrameArea()->viewport()->size());
    if (QWidget* frame = FrameWindow()) return frame->frameGeometry();
    // No frame yet (a dialog shown on its own): the screen stands in for it.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Place(QWidget* form, Placement how) {
    QWidget* outer = OuterWindow(form);
    QRect f = FrameRect(outer);
    QSize s = outer->frameGeometry().size();
    FormPos p = PlaceForm(how, PxToTwips(f.width()), PxToTwips(f.height()), PxToTwips(s.width()),
                          PxToTwips(s.height()));
    QPoint at(f.left() + TwipsToPx(static_cast<int>(p.left)), f.top() + TwipsToPx(static_cast<int>(p.top)));
    outer->move(at);
}

} // namespace

void CenterForm(QWidget* form) {
    Place(form, Placement::Center);
}
void PlaceFormTopCenter(QWidget* form) {
    Place(form, Placement::TopCenter);
}
void PlaceFormTopRight(QWidget* form) {
    Place(form, Placement::TopRight);
}
void PlaceFormMiddleRight(QWidget* form) {
    Place(form, Placement::MiddleRight);
}
void PlaceFormTopLeft(QWidget* form) {
    Place(form, Placement::TopLeft);
}

void CenterFormOnScreen(QWidget* form) {
    QWidget* outer = OuterWindow(form);
    QSize s = outer->frameGeometry().size();
    if (IsChild(outer)) {
        // A child window is centred in the frame's client area, which fills the screen.
        CenterForm(form);
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect sr = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    FormPos p = CenterOnScreen(PxToTwips(sr.width()), PxToTwips(sr.height()), PxToTwips(s.width()),
                               PxToTwips(s.height()));
    outer->move(sr.left() + TwipsToPx(static_cast<int>(p.left)),
                sr.top() + TwipsToPx(static_cast<int>(p.top)));
}

int FormTop(QWidget* form) {
    return PxToTwips(OuterWindow(form)->y());
}
int FormLeft(QWidget* form) {
    return PxToTwips(OuterWindow(form)->x());
}
int FormWidth(QWidget* form) {
    return PxToTwips(OuterWindow(form)->frameGeometry().width());
}
int FormHeight(QWidget* form) {
    return PxToTwips(OuterWindow(form)->frameGeometry().height());
}

void SetFormPosition(QWidget* form, int top, int left) {
    OuterWindow(form)->move(TwipsToPx(left), TwipsToPx(top));
}
