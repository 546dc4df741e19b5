/*
 * Builds the modal password prompt and leaves its answer in the static Password, converted by
 * FromQ on OK and emptied on Cancel. AskPassword runs it with exec(), compares Password with the
 * stored one, then unloads the window and clears the text, so OK closes the dialog without
 * unloading it.
 */
#include "core/frmGetPassword.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmGetPassword::frmGetPassword() {
    setWindowTitle(QStringLiteral("Confirm Password"));
    resize(TwipsToPx(3150), TwipsToPx(1335));
    SetBackColor(this, PaletteQColor(0));
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    lblPassword = NewPromptLabel(this, QStringLiteral("Password:"), 120, 180, 855, 255);
    txtPassword = NewPasswordBox(this, 1000, 120, 2010, 315);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    SetTwipsGeometry(cmdCancel, 1035, 780, 975, 375);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    SetTwipsGeometry(cmdOK, 2055, 780, 975, 375);

    connect(cmdOK, &QPushButton::clicked, this, &frmGetPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGetPassword::cmdCancel_Click);
    // Key presses reach the focused control first, so each control that can take the focus needs
    // the filter.
    installEventFilter(this);
    txtPassword->installEventFilter(this);
    cmdCancel->installEventFilter(this);
    cmdOK->installEventFilter(this);

    PrepareDialog(this);
    // Enter in the box is OK too.
    SetDefaultButton(this, cmdOK);
    CenterForm(this);
    txtPassword->setFocus();
}

void frmGetPassword::cmdOK_Click() {
    Password = FromQ(txtPassword->text());
    done(QDialog::Accepted);
}

void frmGetPassword::cmdCancel_Click() {
    // An empty Password makes AskPassword refuse without a message; being static, it survives the
    // unload below.
    Password.clear();
    done(QDialog::Rejected);
    unloadForm();
}

bool frmGetPassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc has no action here: without it the dialog would close with an old answer.
        if (key->key() == Qt::Key_Escape) return true;
        // Swallowing Enter here keeps the default button from running cmdOK_Click a second time.
        if (watched == txtPassword && IsEnterKey(key->key())) {
            cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// done() does not call reject(), so this cannot loop.
void frmGetPassword::reject() {
    cmdCancel_Click();
}
