/*
 * Builds the prompt that takes a new password twice and reports through the statics PasswordSet
 * and Password. AskNewPassword reads them once exec() returns and only then unloads the window, so
 * neither button unloads it here. Keys and label clicks pass through eventFilter, which calls the
 * same handlers as the buttons or moves the focus.
 */
#include "core/frmSetPassword.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

frmSetPassword::frmSetPassword() {
    setWindowTitle(QStringLiteral("Set Password"));
    resize(TwipsToPx(4080), TwipsToPx(1545));
    SetBackColor(this, PaletteQColor(0));
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    lblPassword = NewPromptLabel(this, QStringLiteral("Enter Password:"), 120, 180, 1500, 255);
    txtPassword1 = NewPasswordBox(this, 1680, 120, 2250, 315);
    lblLabels = NewPromptLabel(this, QStringLiteral("Confirm Password:"), 120, 600, 1500, 255);
    txtPassword2 = NewPasswordBox(this, 1680, 540, 2250, 315);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    SetTwipsGeometry(cmdOK, 1920, 1020, 975, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    SetTwipsGeometry(cmdCancel, 2955, 1020, 975, 375);

    connect(cmdOK, &QPushButton::clicked, this, &frmSetPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetPassword::cmdCancel_Click);
    // Esc works whichever control has the focus, so the dialog sees every key first.
    installEventFilter(this);
    // Runs after the controls are made, since findChildren returns only those that already exist.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    keys_ = new OwnKeyReleases(this);

    PrepareDialog(this);
    CenterForm(this);
    txtPassword1->setFocus();
}

void frmSetPassword::cmdOK_Click() {
    // Two empty boxes match as well: OK then sets PasswordSet with an empty Password, and
    // AskNewPassword returns that empty text instead of the current password.
    if (txtPassword1->text() != txtPassword2->text()) {
        MsgBox("The two passwords do not match.", MsgButtons::OK, MsgIcon::Information);
        txtPassword1->clear();
        txtPassword2->clear();
        txtPassword1->setFocus();
        return;
    }
    Password = FromQ(txtPassword1->text());
    PasswordSet = true;
    done(QDialog::Accepted);
}

void frmSetPassword::cmdCancel_Click() {
    // Password keeps whatever it held; the false flag alone makes AskNewPassword return
    // currentPassword.
    PasswordSet = false;
    done(QDialog::Rejected);
}

void frmSetPassword::lblLabels_Click() {
    CenterForm(this);
}

bool frmSetPassword::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // The release cancels; the press must not reach the dialog's own Esc handling.
            if (keys_ && keys_->OwnRelease(event) == Qt::Key_Escape) cmdCancel_Click();
            return true;
        }
        const bool enter = IsEnterKey(key->key());
        // Enter steps from the first box to the second and confirms from there; returning true
        // keeps the press from also triggering a dialog button.
        if (type == QEvent::KeyPress && enter && watched == txtPassword1) {
            txtPassword2->setFocus();
            return true;
        }
        if (type == QEvent::KeyPress && enter && watched == txtPassword2) {
            cmdOK_Click();
            return true;
        }
    }
    // QLabel has no clicked signal, so the left button's release sent to the label stands in for
    // one.
    if (watched == lblLabels && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblLabels_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Closing the window arrives here through QDialog, so PasswordSet is false afterwards too; done()
// does not call reject() again.
void frmSetPassword::reject() {
    cmdCancel_Click();
}
