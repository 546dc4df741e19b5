/*
 * Turns a message request into a modal Qt message box and its result back into a MsgAnswer. Ask
 * prepares the text, maps the icon and button set, marks the default button and then blocks in
 * exec until the user answers. No state is kept between calls.
 */
#include "platform/QtMessageSeam.h"

#include "platform/DialogCaption.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::StandardButton ToQt(MsgAnswer a) {
    switch (a) {
    case MsgAnswer::OK:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    }
    // Reached only by a value outside the four enumerators.
    return QMessageBox::Ok;
}
} // namespace

MsgAnswer QtMessageSeam::Ask(const std::string& text, MsgIcon icon, MsgButtons buttons, MsgAnswer def) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("Ambrelis"));
    QString t = FromUtf8(text);
    // The pairs go first: "a\r\nb" becomes "a\nb", whereas replacing single CRs first would leave
    // two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    // Without this Qt guesses the format, and text that looks like HTML would be shown as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(t);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MsgButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // This must follow setStandardButtons, since Qt looks the default up among the buttons already
    // in the box; one that is not there has no effect.
    box.setDefaultButton(ToQt(def));
    UseOwnCaption(&box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Ok:
        return MsgAnswer::OK;
    default:
        // Closed without a button: the escape answer.
        return buttons == MsgButtons::YesNo ? MsgAnswer::No
               : buttons == MsgButtons::OK  ? MsgAnswer::OK
                                            : MsgAnswer::Cancel;
    }
}
