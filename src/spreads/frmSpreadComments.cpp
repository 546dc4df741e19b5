/*
 * Edits the spread's notes in a side panel, writing each change of the text into CurrentSpread at
 * once and marking the loaded designer as modified, so closing the panel has nothing left to
 * store.
 */
#include "spreads/frmSpreadComments.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "platform/QtText.h"
#include "platform/SidePanel.h"
#include "spreads/SpreadLook.h"
#include "spreads/frmDesignSpread.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmSpreadComments::frmSpreadComments() {
    resize(TwipsToPx(4590), TwipsToPx(4065));
    setWindowTitle(QStringLiteral("Spread Notes"));
    txtComments = Placed(new QPlainTextEdit(this), QStringLiteral("txtComments"), 120, 120, 4230, 2895);
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetColors(txtComments, QColor(64, 64, 64), Qt::white);
    cmdClose = Placed(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"), 3375, 3120,
                      975, 375);
    // Filling the box is not a change; the record keeps 650 bytes, the user types 500.
    FillText(txtComments, ToQTrim(CurrentSpread.Comments));
    LimitTyping(txtComments, 500);
    // Connected after the fill, so that showing the stored notes cannot set DesignModified. The
    // whole text is stored each time, not just the edited part.
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this] {
        CurrentSpread.Comments = FromQ(txtComments->toPlainText());
        if (frmDesignSpread* d = frmDesignSpread::loaded()) d->DesignModified = true;
    });
    // PrepareSidePanel receives this callable together with the Close button.
    std::function<void()> close = UnloadIfCurrent(this);
    PrepareSidePanel(this, cmdClose, close);
    SetPanelSizeTwips(this, 4590, 4065);
    PlaceFormTopRight(this);
}
