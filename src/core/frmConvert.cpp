/*
 * Ends the dialog as accepted for Convert or rejected for Close; each handler sets the result
 * before it unloads the form.
 */
#include "core/frmConvert.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmConvert::frmConvert() {}

void frmConvert::cmdClose_Click() {
    done(QDialog::Rejected);
    unloadForm();
}

void frmConvert::cmdConvert_Click() {
    done(QDialog::Accepted);
    unloadForm();
}

void frmConvert::showEvent(QShowEvent* event) { QDialog::showEvent(event); }

void frmConvert::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }
