/*
 * Builds the side panel that shows the title, description and questions of one spread location.
 * The constructor lays out the controls and fills them from SpreadLocations at CurrentLocation, so
 * that number must be set beforehand; Attach then hooks the finished panel up with its close
 * action. FocusAttributesButton leads the focus back to the spread.
 */
#include "spreads/LocationPanel.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "platform/QtText.h"
#include "platform/SidePanel.h"
#include "spreads/SpreadLook.h"
#include "spreads/SpreadSurface.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

LocationPanel::LocationPanel(int width, int height, bool readOnly) : width_(width), height_(height) {
    resize(TwipsToPx(width), TwipsToPx(height));
    setWindowTitle(QStringLiteral("Location Attriubtes - Location number ") +
                   QString::number(CurrentLocation));
    // Leaves 120 twips on the left and 240 on the right: a panel 5000 wide gets boxes of 4640.
    const int boxWidth = width - 360;
    SpreadLabel(this, QStringLiteral("Title:"), 120, 120, 1215, 255);
    txtTitle = Placed(new QLineEdit(this), QStringLiteral("txtTitle"), 120, 360, boxWidth, 285);
    SpreadLabel(this, QStringLiteral("Description:"), 120, 720, 1215, 255);
    txtDescription =
        Placed(new QPlainTextEdit(this), QStringLiteral("txtDescription"), 120, 960, boxWidth, 1455);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int q = 1; q <= 3; ++q) {
        // Gives tops of 2520, 3060 and 3600; the last box ends at 4125, just above the Close
        // button at 4200.
        int top = 2520 + (q - 1) * 540;
        SpreadLabel(this, QStringLiteral("Question %1:").arg(q), 120, top, 1215, 255);
        txtQuestion[static_cast<std::size_t>(q)] = Placed(
            new QLineEdit(this), QStringLiteral("txtQuestion%1").arg(q), 120, top + 240, boxWidth, 285);
    }
    cmdClose = Placed(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"),
                      width - 1335, 4200, 975, 375);

    // Filling the boxes is not a change.
    const LocationRecord* l =
        CurrentLocation >= 1 && CurrentLocation < static_cast<int>(SpreadLocations.size())
            ? &SpreadLocations[static_cast<std::size_t>(CurrentLocation)]
            : nullptr;
    // With CurrentLocation out of range the boxes stay empty. A derived class can connect its
    // change handlers only after this constructor, so they miss these calls.
    if (l) {
        txtTitle->setText(ToQTrim(l->LocationTitle));
        FillText(txtDescription, ToQTrim(l->LocationDescription));
        for (int q = 1; q <= 3; ++q)
            txtQuestion[static_cast<std::size_t>(q)]->setText(ToQTrim(l->Questions[q]));
    }
    txtTitle->setReadOnly(readOnly);
    txtDescription->setReadOnly(readOnly);
    for (int q = 1; q <= 3; ++q)
        txtQuestion[static_cast<std::size_t>(q)]->setReadOnly(readOnly);
}

void LocationPanel::Attach(const std::function<void()>& close) {
    PrepareSidePanel(this, cmdClose, close);
    SetPanelSizeTwips(this, width_, height_);
    PlaceFormMiddleRight(this);
}

// Ignores a null surface and numbers outside 1 to 32. On an editable surface the arriving focus
// also makes the box current, through the surface's event filter.
void FocusAttributesButton(SpreadSurface* surface, int i) {
    if (!surface || i < 1 || i > 32) return;
    surface->picLocation[static_cast<std::size_t>(i)]->cmdCardAttributes->setFocus();
}
