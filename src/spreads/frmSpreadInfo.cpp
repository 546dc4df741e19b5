/*
 * Shows the spread held in CurrentSpread, read-only, on two pages: its details, and its location
 * boxes over the background picture. The constructor builds the widgets, FillFields copies the
 * shared record into them, and ShowPage decides which page is seen. The spread's record and
 * SpreadLocations must be loaded before the window is built, because only the picture and the deck
 * names are looked up here. Closing returns to the menu with the entry selected that was selected
 * when the viewer opened.
 */
#include "spreads/frmSpreadInfo.h"

#include "core/mdlFORM.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "spreads/SpreadSurface.h"
#include "spreads/frmSpreadInfo_LocationAttributes.h"
#include "spreads/frmSpreads.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

frmSpreadInfo::frmSpreadInfo() {
    resize(TwipsToPx(11115), TwipsToPx(6105));
    setWindowTitle(QStringLiteral("View Spread"));
    SetSurfaceColor(this, Qt::black);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The menu is still loaded at this point because it is unloaded only after this window is
    // shown. Without a menu the name stays empty, and ShowAgain then selects nothing itself.
    if (frmSpreads* menu = frmSpreads::loaded()) remembered_ = menu->SelectedName();

    Details = BuildSpreadDetails(this, 9615, true);
    // The box shows the record's setting whatever is clicked.
    connect(Details.chkQuestion, &QCheckBox::clicked, this,
            [this] { Details.chkQuestion->setChecked(CurrentSpread.AllowQuestion); });
    picDesignLocations = new SpreadSurface(9615, 5895, true, this);
    picDesignLocations->setObjectName(QStringLiteral("picDesignLocations"));
    picDesignLocations->move(TwipsToPx(120), TwipsToPx(120));
    // CurrentLocation is set before the panel is built. A panel still open for another location is
    // unloaded first, so that instance() does not hand that one back.
    connect(picDesignLocations, &SpreadSurface::AttributesRequested, this, [](int i) {
        CurrentLocation = i;
        frmSpreadInfo_LocationAttributes::unloadForm();
        ShowForm(frmSpreadInfo_LocationAttributes::instance());
    });

    pnlControl = ControlPanel(this, 9855, 120, 1155, 5895);
    SpreadLabel(pnlControl, QStringLiteral("Spread Info:"), 90, 60, 1035, 255, Qt::white);
    cmdDesignInfo =
        PanelButton(pnlControl, QStringLiteral("cmdDesignInfo"), QStringLiteral("&Details"), 90, 330);
    cmdSpread = PanelButton(pnlControl, QStringLiteral("cmdSpread"), QStringLiteral("Sp&read"), 90, 750);
    cmdGrid = PanelButton(pnlControl, QStringLiteral("cmdGrid"), QStringLiteral("Show &Grid"), 90, 1170);
    cmdClose = PanelButton(pnlControl, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 90, 5400);
    connect(cmdDesignInfo, &QPushButton::clicked, this, &frmSpreadInfo::cmdDesignInfo_Click);
    connect(cmdSpread, &QPushButton::clicked, this, &frmSpreadInfo::cmdSpread_Click);
    connect(cmdGrid, &QPushButton::clicked, this, &frmSpreadInfo::cmdGrid_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSpreadInfo::cmdClose_Click);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &frmSpreadInfo::cmdClose_Click);

    AttachToFrame(this);
    CenterForm(this);
    FillFields();
    ShowPage(false);
}

frmSpreadInfo::~frmSpreadInfo() = default;

void frmSpreadInfo::FillFields() {
    std::string name = CurrentSpread.SpreadName.trimmed();
    setWindowTitle(IsBlankText(name) ? QStringLiteral("Spread View")
                                     : QStringLiteral("Spread View - ") + ToQ(name));
    FillSpreadDetails(Details, CurrentSpread);
    AddDeckNames();
    // LayoutBoxes and CurrentLocation take the count as it stands in the record, so it has to be
    // in range before they use it.
    ClampSpreadCounts(CurrentSpread);
    LoadSurfacePositions(picDesignLocations->Model);
    picDesignLocations->LayoutBoxes(CurrentSpread.LocationCount);
    CurrentLocation = CurrentSpread.LocationCount;

    // This comes before the early returns, which rely on it: otherwise a second fill would keep
    // the picture of the first.
    picDesignLocations->ClearBackground();
    if (!HasBackground(CurrentSpread)) return;
    // A picture that is missing or cannot be loaded leaves the surface without one.
    auto path = ResolveStoredName(CardsFolder, CurrentSpread.BackgroundPicture.trimmed());
    QImage picture = path ? LoadPictureFile(ToQ(*path)) : QImage();
    if (picture.isNull()) return;
    picDesignLocations->SetStretch(CurrentSpread.StretchBackground);
    picDesignLocations->SetBackground(picture, ToQ(*path));
}

void frmSpreadInfo::AddDeckNames() {
    decks_ = ResolveLinkedDecks(CurrentSpread);
}

// The button of the page on view is disabled, and the grid can be switched only while the surface
// is visible.
void frmSpreadInfo::ShowPage(bool spread) {
    Details.picDesignInfo->setVisible(!spread);
    picDesignLocations->setVisible(spread);
    cmdDesignInfo->setEnabled(spread);
    cmdSpread->setEnabled(!spread);
    cmdGrid->setEnabled(spread);
}

void frmSpreadInfo::cmdDesignInfo_Click() {
    ShowPage(false);
}

void frmSpreadInfo::cmdSpread_Click() {
    ShowPage(true);
}

// The surface holds the grid's state; the caption names what the next click will do, so both
// change together.
void frmSpreadInfo::cmdGrid_Click() {
    bool show = !picDesignLocations->GridShown();
    picDesignLocations->ShowGrid(show);
    cmdGrid->setText(show ? QStringLiteral("Hide &Grid") : QStringLiteral("Show &Grid"));
}

void frmSpreadInfo::FocusLocation(int i) {
    ShowForm(this);
    FocusAttributesButton(picDesignLocations, i);
}

void frmSpreadInfo::cmdClose_Click() {
    // The panel is unloaded directly, not through its Close, which would send the focus back to
    // this window. This window goes last, since ShowAgain receives remembered_ by reference.
    frmSpreadInfo_LocationAttributes::unloadForm();
    frmSpreads::ShowAgain(remembered_);
    frmSpreadInfo::unloadForm();
}
