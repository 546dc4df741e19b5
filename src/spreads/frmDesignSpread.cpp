/*
 * Edits CurrentSpread in place over two pages, the details and the drawing surface, of which
 * ShowPage shows one at a time. Typed details go straight into CurrentSpread, while box positions
 * stay in the surface's Model and the deck links in links_ until cmdSave_Click stores them and
 * opens the save dialog. CurrentLocation, shared with the attributes window, names the box that
 * removal and the attributes work on. Changes set DesignModified through Modified, and
 * cmdBack_Click asks about it before it unloads the helper windows, shows the menu again and
 * unloads the form.
 */
#include "spreads/frmDesignSpread.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "spreads/SpreadLook.h"
#include "spreads/SpreadSurface.h"
#include "spreads/frmGetSpreadBackground.h"
#include "spreads/frmLocationAttributes.h"
#include "spreads/frmSaveSpread.h"
#include "spreads/frmSpreadComments.h"
#include "spreads/frmSpreads.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

template <class Field> void StoreText(Field& field, const QString& text) {
    field = FromQ(text);
}

} // namespace

frmDesignSpread::frmDesignSpread() {
    resize(TwipsToPx(11130), TwipsToPx(6135));
    setWindowTitle(QStringLiteral("Spread Design"));
    SetSurfaceColor(this, Qt::black);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    BuildControls();
    AttachToFrame(this);

    ResetTempFolder();
    // Remembered so that cmdBack_Click can hand the menu the name that was selected when the
    // design was opened.
    if (frmSpreads* menu = frmSpreads::loaded()) LastListSelection = menu->SelectedName();
    CenterForm(this);
    if (NewDesign) CurrentSpread.SpreadID = NewSpreadID();
    Loading = true;
    FillFields();
    // Filling the fields can fire their textChanged handlers, which call Modified, so the flag is
    // cleared after FillFields and not before.
    DesignModified = false;
    Loading = false;
    ShowPage(false);
}

frmDesignSpread::~frmDesignSpread() = default;

void frmDesignSpread::BuildControls() {
    BuildDetailsPage();
    picDesignLocations = new SpreadSurface(9495, 5895, false, this);
    picDesignLocations->setObjectName(QStringLiteral("picDesignLocations"));
    picDesignLocations->move(TwipsToPx(120), TwipsToPx(120));
    connect(picDesignLocations, &SpreadSurface::Moved, this, [this] { Modified(); });
    connect(picDesignLocations, &SpreadSurface::AttributesRequested, this,
            [this](int i) { OpenAttributes(i); });
    // The signal carries no box number; the removal works on CurrentLocation, which focusing a box
    // has set.
    connect(picDesignLocations, &SpreadSurface::RemoveRequested, this, [this] { cmdRemoveCard_Click(); });

    // Left edge in twips: the surface starts at 120 and is 9495 wide, so it ends at 9615 and
    // leaves a gap of 120 before the panel.
    pnlControl = ControlPanel(this, 9735, 120, 1275, 5895);
    SpreadLabel(pnlControl, QStringLiteral("Spread Info:"), 120, 60, 1095, 255, Qt::white);
    cmdDesignInfo =
        PanelButton(pnlControl, QStringLiteral("cmdDesignInfo"), QStringLiteral("&Details"), 150, 330);
    cmdSpread = PanelButton(pnlControl, QStringLiteral("cmdSpread"), QStringLiteral("Sp&read"), 150, 750);
    cmdPicture = PanelButton(pnlControl, QStringLiteral("cmdPicture"), QStringLiteral("&Picture"), 150, 1170);
    cmdSave = PanelButton(pnlControl, QStringLiteral("cmdSave"), QStringLiteral("&Save"), 150, 1590);
    cmdComments = PanelButton(pnlControl, QStringLiteral("cmdComments"), QStringLiteral("No&tes"), 150, 2010);
    SpreadLabel(pnlControl, QStringLiteral("Location Tools:"), 120, 2520, 1095, 255, Qt::white);
    cmdAddCard = PanelButton(pnlControl, QStringLiteral("cmdAddCard"), QStringLiteral("&Add"), 150, 2790);
    cmdRemoveCard =
        PanelButton(pnlControl, QStringLiteral("cmdRemoveCard"), QStringLiteral("&Remove"), 150, 3210);
    cmdGrid = PanelButton(pnlControl, QStringLiteral("cmdGrid"), QStringLiteral("Show &Grid"), 150, 3630);
    cmdSnap = PanelButton(pnlControl, QStringLiteral("cmdSnap"), QStringLiteral("S&nap"), 150, 4050);
    cmdBack = PanelButton(pnlControl, QStringLiteral("cmdBack"), QStringLiteral("&Close"), 150, 5400);

    connect(cmdDesignInfo, &QPushButton::clicked, this, &frmDesignSpread::cmdDesignInfo_Click);
    connect(cmdSpread, &QPushButton::clicked, this, &frmDesignSpread::cmdSpread_Click);
    connect(cmdPicture, &QPushButton::clicked, this, &frmDesignSpread::cmdPicture_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDesignSpread::cmdSave_Click);
    connect(cmdComments, &QPushButton::clicked, this, &frmDesignSpread::cmdComments_Click);
    connect(cmdAddCard, &QPushButton::clicked, this, &frmDesignSpread::cmdAddCard_Click);
    connect(cmdRemoveCard, &QPushButton::clicked, this, &frmDesignSpread::cmdRemoveCard_Click);
    connect(cmdGrid, &QPushButton::clicked, this, &frmDesignSpread::cmdGrid_Click);
    connect(cmdSnap, &QPushButton::clicked, this, &frmDesignSpread::cmdSnap_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmDesignSpread::cmdBack_Click);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Answers Escape while the focus is in this form or its children, so other windows in the
    // frame keep the key for themselves.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        cmdBack->setFocus();
        cmdBack_Click();
    });
}

void frmDesignSpread::BuildDetailsPage() {
    details_ = BuildSpreadDetails(this, 9495, false);
    const SpreadDetails& d = details_;
    picDesignInfo = d.picDesignInfo;
    txtSpreadTitle = d.txtSpreadTitle;
    lblModifiedOnDate = d.lblModifiedOnDate;
    txtSpreadDesigner = d.txtSpreadDesigner;
    txtDesignerEmail = d.txtDesignerEmail;
    txtDesignerWebPage = d.txtDesignerWebPage;
    chkQuestion = d.chkQuestion;
    txtSpreadDescription = d.txtSpreadDescription;
    LimitTyping(txtSpreadTitle, 50);
    LimitTyping(txtSpreadDesigner, 40);
    LimitTyping(txtDesignerEmail, 40);
    LimitTyping(txtDesignerWebPage, 50);
    LimitTyping(txtSpreadDescription, 1500);

    connect(txtSpreadTitle, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The stored text is compared, not the typed one, so a change the field does not keep
        // leaves the design unmodified. The handlers below mark every change.
        std::string before = CurrentSpread.SpreadTitle.raw();
        StoreText(CurrentSpread.SpreadTitle, t);
        if (CurrentSpread.SpreadTitle.raw() != before) Modified();
    });
    connect(txtSpreadDesigner, &QLineEdit::textChanged, this, [this](const QString& t) {
        StoreText(CurrentSpread.Designer.DesignerName, t);
        Modified();
    });
    connect(txtDesignerEmail, &QLineEdit::textChanged, this, [this](const QString& t) {
        StoreText(CurrentSpread.Designer.DesignerEmail, t);
        Modified();
    });
    connect(txtDesignerWebPage, &QLineEdit::textChanged, this, [this](const QString& t) {
        StoreText(CurrentSpread.Designer.DesignerWebPage, t);
        Modified();
    });
    connect(txtSpreadDescription, &QPlainTextEdit::textChanged, this, [this] {
        StoreText(CurrentSpread.SpreadDescription, txtSpreadDescription->toPlainText());
        Modified();
    });
    connect(chkQuestion, &QCheckBox::clicked, this, [this](bool on) {
        CurrentSpread.AllowQuestion = on;
        Modified();
    });
}

void frmDesignSpread::Modified() {
    DesignModified = true;
}

void frmDesignSpread::FillFields() {
    std::string name = CurrentSpread.SpreadName.trimmed();
    setWindowTitle(IsBlankText(name) ? QStringLiteral("Spread Design")
                                     : QStringLiteral("Spread Design - ") + ToQ(name));
    FillSpreadDetails(details_, CurrentSpread);
    AddDeckNames();

    // Must precede the layout: LocationCount is used as a box number, and the surface has boxes 1
    // to 32.
    ClampSpreadCounts(CurrentSpread);
    LoadSurfacePositions(picDesignLocations->Model);
    picDesignLocations->LayoutBoxes(CurrentSpread.LocationCount);
    // Starts on the last location; a spread without any gives 0, which FocusLocation ignores.
    CurrentLocation = CurrentSpread.LocationCount;

    picDesignLocations->SetStretch(CurrentSpread.StretchBackground);
    // Noted before loading: a spread that names a picture but ends up with no background means the
    // load failed. The name is then blanked and the user told, whereas a spread without a picture
    // stays silent.
    bool named = HasBackground(CurrentSpread);
    std::string working = PrepareWorkingBackground();
    ShowBackground(working);
    if (named && !picDesignLocations->HasBackground()) {
        CurrentSpread.BackgroundPicture.clearBlank();
        MsgBox("The background picture of this spread could not be loaded.", MsgButtons::OK,
               MsgIcon::Exclamation);
    }
}

void frmDesignSpread::ShowBackground(const std::string& path) {
    // An empty path and an unreadable file both end as a null image, which clears the old
    // background.
    QImage picture = path.empty() ? QImage() : LoadPictureFile(ToQ(path));
    if (picture.isNull())
        picDesignLocations->ClearBackground();
    else
        picDesignLocations->SetBackground(picture, ToQ(path));
}

void frmDesignSpread::AddDeckNames() {
    // The two are kept apart because a negative count means every deck and is not a list length;
    // cmdSave_Click passes both to SetDeckLinks.
    allDecks_ = CurrentSpread.LinkedDeckCount < 0;
    links_ = ResolveLinkedDecks(CurrentSpread);
}

void frmDesignSpread::ShowPage(bool spread) {
    picDesignInfo->setVisible(!spread);
    picDesignLocations->setVisible(spread);
    cmdDesignInfo->setEnabled(spread);
    cmdSpread->setEnabled(!spread);
    for (QPushButton* b : {cmdAddCard, cmdRemoveCard, cmdGrid, cmdSnap})
        b->setEnabled(spread);
}

void frmDesignSpread::cmdDesignInfo_Click() {
    ShowPage(false);
}

void frmDesignSpread::cmdSpread_Click() {
    ShowPage(true);
}

void frmDesignSpread::cmdPicture_Click() {
    frmGetSpreadBackground::instance()->exec();
}

void frmDesignSpread::cmdSave_Click() {
    // Positions and links are not in CurrentSpread until these two calls, so they must run before
    // the dialog opens.
    StoreSurfacePositions(picDesignLocations->Model);
    SetDeckLinks(CurrentSpread, allDecks_, links_);
    frmSaveSpread::instance()->exec();
}

void frmDesignSpread::cmdComments_Click() {
    ShowForm(frmSpreadComments::instance());
}

void frmDesignSpread::cmdAddCard_Click() {
    if (!AddSurfaceLocation(picDesignLocations->Model)) {
        MsgBox("The number of locations in a spread cannot exceed 32.", MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The count already includes the new location, so it is the new box's number: adding to 5
    // gives 6.
    int n = CurrentSpread.LocationCount;
    picDesignLocations->PlaceBox(n);
    picDesignLocations->SetTitle(n, QString());
    LocationBox* box = picDesignLocations->picLocation[static_cast<std::size_t>(n)];
    // A box removed earlier was hidden and disabled, and in that state it could not take the focus
    // given at the end.
    box->setEnabled(true);
    box->show();
    Modified();
    FocusLocation(n);
}

void frmDesignSpread::cmdRemoveCard_Click() {
    if (CurrentSpread.LocationCount < 1) {
        MsgBox("There are no locations to be removed.", MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (MsgBox("Are you sure you want to completely remove location number " +
                   std::to_string(CurrentLocation) + " ?",
               MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    // Taken before the removal lowers the count, as the box to hide is the old last one.
    int last = CurrentSpread.LocationCount;
    if (!RemoveSurfaceLocation(picDesignLocations->Model, CurrentLocation)) return;
    // Later locations move down one number, and the boxes stay while positions and titles shift:
    // removing 2 of 4 gives boxes 2 and 3 what 3 and 4 had, and box 4 is hidden below.
    for (int i = CurrentLocation; i <= last; ++i) {
        picDesignLocations->PlaceBox(i);
        ShowLocationTitle(i);
    }
    LocationBox* box = picDesignLocations->picLocation[static_cast<std::size_t>(last)];
    box->hide();
    box->setEnabled(false);
    box->setCurrent(false);
    picDesignLocations->SetTitle(last, QString());
    // The old last number no longer exists; FocusLocation then makes the new last box current, or
    // 0 stays when none is left.
    if (CurrentLocation == last) CurrentLocation = 0;
    if (CurrentSpread.LocationCount >= 1) FocusLocation(CurrentSpread.LocationCount);
    Modified();
}

void frmDesignSpread::cmdGrid_Click() {
    bool show = !picDesignLocations->GridShown();
    picDesignLocations->ShowGrid(show);
    cmdGrid->setText(show ? QStringLiteral("Hide &Grid") : QStringLiteral("Show &Grid"));
}

void frmDesignSpread::cmdSnap_Click() {
    bool on = !picDesignLocations->Model.SnapOn;
    // True marks the design as changed; the boxes are placed again either way, since snapping
    // works on the model and not on the widgets.
    if (SetSnap(picDesignLocations->Model, on, CurrentSpread.LocationCount)) Modified();
    for (int i = 1; i <= CurrentSpread.LocationCount; ++i)
        picDesignLocations->PlaceBox(i);
    cmdSnap->setText(on ? QStringLiteral("Don't S&nap") : QStringLiteral("S&nap"));
}

void frmDesignSpread::cmdBack_Click() {
    // The save dialog runs its own event loop, in which this form may be destroyed. The pointer
    // then turns null, and the members must not be touched.
    QPointer<frmDesignSpread> self(this);
    if (DesignModified) {
        MsgAnswer a = MsgBox("Save changes to the spread?", MsgButtons::YesNoCancel, MsgIcon::Question);
        if (a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) cmdSave_Click();
        if (!self) return;
    }
    frmLocationAttributes::unloadForm();
    frmSpreadComments::unloadForm();
    frmSpreads::ShowAgain(LastListSelection);
    frmDesignSpread::unloadForm();
}

void frmDesignSpread::ShowLocationTitle(int i) {
    // Location numbers index SpreadLocations directly; with five entries the valid ones are 0 to
    // 4, and number 5 gets an empty title.
    std::string title = i < static_cast<int>(SpreadLocations.size())
                            ? SpreadLocations[static_cast<std::size_t>(i)].LocationTitle.trimmed()
                            : std::string();
    picDesignLocations->SetTitle(i, ToQ(title));
}

void frmDesignSpread::FocusLocation(int i) {
    if (i < 1 || i > CurrentSpread.LocationCount) return;
    // Activated first: the frame gives an activated window the focus it had before.
    ShowForm(this);
    picDesignLocations->FocusBox(i);
}

void frmDesignSpread::OpenAttributes(int i) {
    // Set before the window is made. An attributes window still open for another box is unloaded
    // first, so instance gives a new one for this location.
    CurrentLocation = i;
    frmLocationAttributes::unloadForm();
    ShowForm(frmLocationAttributes::instance());
}
