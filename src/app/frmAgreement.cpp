/*
 * Shows the licence window and leads from it to the main menu. The constructor builds the
 * controls, attaches the window to the frame and calls Form_Load, which fills in the remaining
 * texts and shows it. Agreeing opens the menu and, when the program holds no designs, offers to
 * install some with the starter package preselected. The window also carries the default card
 * picture, which SaveDummyPicture writes to disk on request.
 */
#include "app/frmAgreement.h"

#include "app/frmMainScreen.h"
#include "core/mdlArtwork.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "app/mdlStartup.h"
#include "core/mdlTypes.h"
#include "core/mdlVariables.h"
#include "packages/frmInstallPackage.h"
#include "platform/FileLists.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QLabel>
#include <QPushButton>

// Two steps are needed because # does not expand its argument. AMBRELIS_STR expands the version
// macro first; using AMBRELIS_STR2 directly would show the macro's name instead of its number.
#define AMBRELIS_STR2(x) #x
#define AMBRELIS_STR(x) AMBRELIS_STR2(x)

namespace {
const QColor kOrange(255, 128, 0);

QLabel* MakeLabel(QWidget* parent, const QString& text, const QColor& fore, int left, int top, int width,
                  int height) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    SetForeColor(l, fore);
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

// The first start's road: the install window opens with the starter package already selected.
void SelectStarterPackage() {
    frmInstallPackage* install = frmInstallPackage::loaded();
    if (!install) return;
    FileListBox* files = install->filSelection;
    // The text must match the whole name, case included. If the package isn't listed, the
    // selection stays as it was.
    for (int row = 0; row < files->count(); ++row)
        if (files->item(row)->text() == QString::fromLatin1(StarterPackageName)) {
            files->setListIndex(row);
            return;
        }
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int left, int top) {
    auto* b = new QPushButton(text, parent);
    b->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    SetTwipsGeometry(b, left, top, 1215, 375);
    // Enter presses the button that has the focus.
    b->setAutoDefault(true);
    return b;
}
} // namespace

frmAgreement::frmAgreement() {
    resize(TwipsToPx(6975), TwipsToPx(3150));
    setWindowTitle(QStringLiteral("Licensing Agreement"));
    // Only the window itself is black: its buttons keep the standard look.
    SetSurfaceColor(this, Qt::black);

    imgAgreement = new ImageBox(this);
    imgAgreement->setTwipsGeometry(120, 120, 3600, 2415);
    imgAgreement->setStretch(true);
    // The picture is requested at the box's own pixel size, so change these figures together with
    // the geometry above.
    imgAgreement->setPicture(QPixmap::fromImage(AgreementImage(TwipsToPx(3600), TwipsToPx(2415))));

    lblSupportAddress = MakeLabel(this, QString::fromLatin1(SupportAddress), kOrange, 3840, 240, 3015, 255);
    lblLiscence1 = MakeLabel(this, QString(), kOrange, 3840, 720, 3015, 735);
    lblLiscence2 = MakeLabel(this, QString(), kOrange, 3840, 1560, 3015, 735);
    lblVersion = MakeLabel(this, QString(), Qt::white, 120, 2600, 3600, 255);
    lblNotice = MakeLabel(this, QString(), Qt::yellow, 120, 2860, 3600, 255);

    cmdExitQX = MakeButton(this, QStringLiteral("&Exit Ambrelis"), 3960, 2640);
    cmdIAgree = MakeButton(this, QStringLiteral("I &Agree"), 5400, 2640);
    connect(cmdExitQX, &QPushButton::clicked, this, [this] { cmdExitQX_Click(); });
    connect(cmdIAgree, &QPushButton::clicked, this, [this] { cmdIAgree_Click(); });

    // Below the visible area: it only carries the default card picture.
    imgDummy = new ImageBox(this);
    // The top of 4440 twips lies past the window's height of 3150, which keeps the box out of
    // sight. Its size is 121 by 153 pixels, converted because the call takes twips.
    imgDummy->setTwipsGeometry(480, 4440, 121 * TwipsPerPixel, 153 * TwipsPerPixel);
    imgDummy->setPicture(QPixmap::fromImage(DefaultCardImage()));

    AttachToFrame(this);
    // The window manager may give the frame its maximised size only after this window is placed:
    // it is centred again whenever the frame's area changes size while it is shown.
    FrameArea()->viewport()->installEventFilter(this);
    Form_Load();
}

bool frmAgreement::eventFilter(QObject* watched, QEvent* e) {
    // The event is only observed: the base class returns false, so the viewport still handles its
    // own resize.
    if (e->type() == QEvent::Resize && watched == FrameArea()->viewport()) CenterFormOnScreen(this);
    return QWidget::eventFilter(watched, e);
}

void frmAgreement::Form_Load() {
    CenterFormOnScreen(this);
    // Neighbouring literals join into one, so macro values 1, 2 and 3 give "Version 1.2.3".
    lblVersion->setText(QStringLiteral("Version " AMBRELIS_STR(AMBRELIS_VERSION_MAJOR) "." AMBRELIS_STR(
        AMBRELIS_VERSION_MINOR) "." AMBRELIS_STR(AMBRELIS_VERSION_PATCH)));
    lblNotice->setText(QStringLiteral("For reflection and entertainment only."));
    ShowForm(this);
    cmdIAgree->setFocus();
}

void frmAgreement::cmdExitQX_Click() {
    ConfirmExit();
}

void frmAgreement::cmdIAgree_Click() {
    OuterWindow(this)->hide();
    // Both counts must be zero: one deck without any spread is enough to suppress the question.
    bool noDesigns = CountSpreadRecords(SpreadsFile) == 0 && CountDeckRecords(DecksFile) == 0;
    frmMainScreen* menu = frmMainScreen::instance();
    ShowForm(menu);
    if (noDesigns && MsgBox("You don't have any designs installed. Do you want install any now?",
                            MsgButtons::YesNo, MsgIcon::Information) == MsgAnswer::Yes) {
        OuterWindow(menu)->hide();
        // Must come before SelectStarterPackage, which looks for an install window already loaded
        // and does nothing without one.
        menu->lblButton_Click(7);
        SelectStarterPackage();
    }
    // Kept last, so that nothing in this handler uses the window after it is unloaded.
    unloadForm();
}

// The format is BMP whatever extension the path has. The result is false when the file can't be
// written.
bool frmAgreement::SaveDummyPicture(const std::string& path) const {
    return imgDummy->picture().toImage().save(QFile::decodeName(path.c_str()), "BMP");
}
