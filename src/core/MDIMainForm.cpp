/*
 * Creates the one frame window on first use, with the MDI area that fills it.
 */
#include "core/MDIMainForm.h"

#include "platform/Twips.h"

#include <QMdiArea>
#include <QPointer>

namespace {
QPointer<MDIMainForm> g_frame;
}

MDIMainForm* MDIMainForm::instance() {
    // The QPointer becomes null when the frame is deleted, so exists() never reports a dead one.
    if (!g_frame) g_frame = new MDIMainForm();
    return g_frame;
}

bool MDIMainForm::exists() { return !g_frame.isNull(); }

MDIMainForm::MDIMainForm() {
    setWindowTitle(QStringLiteral("Ambrelis - Your cards, your spreads, your diary"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(QBrush(Qt::black));
    setCentralWidget(mdiArea_);
    resize(TwipsToPx(9885), TwipsToPx(5595));
}
