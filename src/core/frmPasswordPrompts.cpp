#include "core/frmPasswordPrompts.h"

#include "core/frmGetPassword.h"
#include "core/frmSetPassword.h"
#include "core/mdlMessages.h"
#include "core/mdlPasswords.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>

constexpr int MaxPasswordLength = 25;

bool AskPassword(const std::string& storedPassword) {
    frmGetPassword::instance()->exec();
    bool granted = false;
    switch (CheckPassword(frmGetPassword::Password, storedPassword)) {
    case PasswordCheck::Empty:
        break;
    case PasswordCheck::Match:
        granted = true;
        break;
    case PasswordCheck::Mismatch:
        MsgBox("Incorrect password. Access Denied.", MsgButtons::OK, MsgIcon::Critical);
        break;
    }
    frmGetPassword::unloadForm();
    // Nothing reads the typed password once the prompt is gone; do not keep it about.
    frmGetPassword::Password.clear();
    return granted;
}

std::string AskNewPassword(const std::string& currentPassword) {
    frmSetPassword::instance()->exec();
    std::string result = frmSetPassword::PasswordSet ? frmSetPassword::Password : currentPassword;
    frmSetPassword::unloadForm();
    return result;
}

QLabel* NewPromptLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    SetTwipsGeometry(label, left, top, width, height);
    SetForeColor(label, PaletteQColor(14));
    return label;
}

QLineEdit* NewPasswordBox(QWidget* parent, int left, int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    SetTwipsGeometry(box, left, top, width, height);
    box->setEchoMode(QLineEdit::Password);
    // Black on the black dialog, the box needs an edge of its own to be seen, as other boxes have.
    SetEdgedBoxLook(box, "lineedit-password-character: 42;");
    // Only typing fills the box, so the length limit may cut set text too.
    box->setMaxLength(MaxPasswordLength);
    return box;
}
