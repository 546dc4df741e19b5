/*
 * Shows the properties of a deck for viewing only, using the same base dialog as the designer but
 * with its inputs closed to changes.
 */
#include "decks/frmDeckCardPropertiesInfo.h"

#include "decks/frmDeckInfo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

frmDeckCardPropertiesInfo::frmDeckCardPropertiesInfo() : frmDeckPropertiesBase(3975, 3135, 2520) {
    if (frmDeckInfo* v = frmDeckInfo::loaded()) v->lstCards->update();
    ShowProperties();
    for (QLineEdit* t : txtCardTypeName)
        t->setReadOnly(true);
    // Check boxes have no read-only mode, so they are disabled instead.
    for (QCheckBox* c : {chkType[0], chkType[1], chkType[2], chkType[3], chkUseReversed, chkDisplay})
        c->setEnabled(false);
}

void frmDeckCardPropertiesInfo::cmdClose_Click() {
    done(Accepted);
    unloadForm();
}
