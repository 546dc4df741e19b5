/*
 * Builds the dialog that offers to convert older data files and turns each way of leaving it into
 * a result for exec(). Cancel ends with Rejected, and so does a close that comes through reject();
 * Convert runs ConvertOldDataFiles() inside the click and ends with Accepted or Failed. Both paths
 * call done() before unloadForm(), so the result is set before the form goes.
 */
#include "app/frmConvert.h"

#include "core/mdlConvert.h"
#include "core/mdlFORM.h"
#include "platform/MdiChild.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmConvert::frmConvert() {
    setWindowTitle(QStringLiteral("Ambrelis Converter"));
    resize(TwipsToPx(6285), TwipsToPx(1785));
    SetBackColor(this, PaletteQColor(0));
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    Label1 = new QLabel(
        QStringLiteral("Ambrelis detected an older database version.  Would you like to convert the "
                       "old files to a new compatible version?  (Note that a *.bkp copies will be "
                       "created of the old database files.)"),
        this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(Label1, 240, 240, 5775, 855);
    SetForeColor(Label1, PaletteQColor(15));

    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    SetTwipsGeometry(cmdClose, 3480, 1200, 1215, 375);
    cmdConvert = new QPushButton(QStringLiteral("Con&vert"), this);
    SetTwipsGeometry(cmdConvert, 4800, 1200, 1215, 375);
    connect(cmdClose, &QPushButton::clicked, this, &frmConvert::cmdClose_Click);
    connect(cmdConvert, &QPushButton::clicked, this, &frmConvert::cmdConvert_Click);

    PrepareDialog(this);
    CenterForm(this);
}

void frmConvert::cmdClose_Click() {
    done(QDialog::Rejected);
    unloadForm();
}

void frmConvert::cmdConvert_Click() {
    // A failure shows a message box; no second click may start another run meanwhile.
    cmdConvert->setEnabled(false);
    // reject() tests this button, so disabling it also keeps a window close from cancelling during
    // the run.
    cmdClose->setEnabled(false);
    done(ConvertOldDataFiles() ? QDialog::Accepted : Failed);
    unloadForm();
}

// Esc has no action here.
void frmConvert::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handler would turn Esc into reject().
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// QDialog also calls this on a window close; while Cancel is disabled the request is dropped.
void frmConvert::reject() {
    if (cmdClose->isEnabled()) cmdClose_Click();
}
