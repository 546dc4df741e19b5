/*
 * Asks what to do about a design whose name is taken and hands the answer on as a number through
 * SetInstallConflictChoice. Two panels of equal size lie over each other, one with the five
 * choices and one with a box for a new name, and one of them is shown at a time. Rename opens the
 * name panel and Cancel there leads back to the choices. The dialog ends through Answer, with 1
 * for an accepted new name and 2 to 5 for the other buttons.
 */
#include "packages/frmDesignExists.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "packages/PackageLists.h"
#include "packages/frmInstallPackage.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmDesignExists::frmDesignExists(int design, const std::string& oldDesignName)
    : OldDesignName(oldDesignName), Design(design) {
    resize(TwipsToPx(4050), TwipsToPx(2115));
    SetColors(this, Qt::black, Qt::white);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    picDoWhat = new QWidget(this);
    SetTwipsGeometry(picDoWhat, 0, 0, 4050, 2115);
    Label1 = new QLabel(QStringLiteral("Design Already Exists. What do you want to do?"), picDoWhat);
    SetTwipsGeometry(Label1, 120, 120, 3810, 255);
    SetForeColor(Label1, Qt::yellow);
    cmdRename = MakePackageButton(picDoWhat, QStringLiteral("&Rename"), 120, 600, 1215);
    cmdOverwrite = MakePackageButton(picDoWhat, QStringLiteral("&Overwrite"), 1418, 600, 1215);
    cmdSkip = MakePackageButton(picDoWhat, QStringLiteral("&Skip"), 2715, 600, 1215);
    cmdOverwriteAll = MakePackageButton(picDoWhat, QStringLiteral("Overwrite &All"), 1418, 1140, 1215);
    cmdSkipAll = MakePackageButton(picDoWhat, QStringLiteral("S&kip All"), 2715, 1140, 1215);

    picRename = new QWidget(this);
    SetTwipsGeometry(picRename, 0, 0, 4050, 2115);
    lblDesignExists = new QLabel(QStringLiteral("Enter the new design name:"), picRename);
    SetTwipsGeometry(lblDesignExists, 120, 120, 3810, 255);
    SetForeColor(lblDesignExists, Qt::yellow);
    txtDesignName = new QLineEdit(picRename);
    SetTwipsGeometry(txtDesignName, 120, 480, 3810, 285);
    // Agrees with the 30 characters to which cmdOK_Click fills the accepted name.
    txtDesignName->setMaxLength(30);
    cmdOK = MakePackageButton(picRename, QStringLiteral("&OK"), 1418, 1140, 1215);
    cmdCancel = MakePackageButton(picRename, QStringLiteral("&Cancel"), 2715, 1140, 1215);
    picRename->hide();

    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    connect(cmdOverwrite, &QPushButton::clicked, this, [this] { Answer(2); });
    connect(cmdSkip, &QPushButton::clicked, this, [this] { Answer(3); });
    connect(cmdOverwriteAll, &QPushButton::clicked, this, [this] { Answer(4); });
    connect(cmdSkipAll, &QPushButton::clicked, this, [this] { Answer(5); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    PrepareDialog(this);
    ShowChoices();
    // Load
    CenterForm(this);
    // Indexed by Design; a value outside 0 to 2 takes the first word instead of reading past the
    // array. Design 1 with the name Moon gives the title "Deck 'Moon' exists."
    static const char* const kinds[] = {"Card", "Deck", "Spread"};
    setWindowTitle(QString::fromLatin1(kinds[Design >= 0 && Design <= 2 ? Design : 0]) +
                   QStringLiteral(" '") + ToQ(OldDesignName) + QStringLiteral("' exists."));
    QApplication::beep();
}

// Ignoring the event keeps the dialog open, so the caller never goes on without an answer.
void frmDesignExists::closeEvent(QCloseEvent* e) {
    e->ignore();
}

// The number is stored before done() ends the modal loop, because the caller reads it as soon as
// exec() returns.
void frmDesignExists::Answer(int16_t choice) {
    SetInstallConflictChoice(choice);
    done(QDialog::Accepted);
}

void frmDesignExists::cmdRename_Click() {
    // 23 characters plus the 7 of " (Copy)" make 30, the most the name box takes.
    std::string base = Trim(OldDesignName.substr(0, 23));
    txtDesignName->setText(ToQ(base + " (Copy)"));
    picRename->show();
    picDoWhat->hide();
    // Enter in the name box is OK.
    SetDefaultButton(this, cmdOK);
    txtDesignName->setFocus();
}

void frmDesignExists::cmdOK_Click() {
    std::string name = Trim(FromQ(txtDesignName->text()));
    if (name.empty()) {
        MsgBox("You must enter a design name.", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // The name lists belong to the install under way, so names of designs added earlier in the
    // same install count as taken too.
    bool taken = false;
    if (Design == 1)
        taken = frmInstallPackage::NameIsInDeckInstalledArray(name);
    else if (Design == 2)
        taken = frmInstallPackage::NameIsInSpreadInstalledArray(name);
    else
        ShowFatalError();
    if (taken) {
        MsgBox(
            "You already have a design with this name. Please enter a change the name or click 'Cancel' to "
            "return to the previous page.",
            MsgButtons::OK, MsgIcon::Information);
        return;
    }
    newDesignName_ = name;
    // Moon, for example, becomes Moon followed by 26 blanks.
    newDesignName_.resize(30, ' ');
    Answer(1);
}

// Returns to the choices without ending the dialog; the typed name is dropped.
void frmDesignExists::cmdCancel_Click() {
    txtDesignName->clear();
    picRename->hide();
    ShowChoices();
}

void frmDesignExists::ShowChoices() {
    picDoWhat->show();
    // Enter keeps the installed design as it is.
    SetDefaultButton(this, cmdSkip);
    cmdSkip->setFocus();
}
