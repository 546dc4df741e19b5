/*
 * Writes each edit in the location panel straight into the SpreadLocations record numbered by
 * CurrentLocation and marks the designer as modified. A title also goes to its box on the design
 * surface as it is typed. Closing the panel returns the focus to that box.
 */
#include "spreads/frmLocationAttributes.h"

#include "core/mdlVariables.h"
#include "platform/QtText.h"
#include "platform/SidePanel.h"
#include "spreads/SpreadLook.h"
#include "spreads/frmDesignSpread.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Locations count from 1, so 0 and numbers past the end give null; the handlers then store
// nothing.
LocationRecord* Current() {
    if (CurrentLocation < 1 || CurrentLocation >= static_cast<int>(SpreadLocations.size())) return nullptr;
    return &SpreadLocations[static_cast<std::size_t>(CurrentLocation)];
}

void Changed() {
    if (frmDesignSpread* d = frmDesignSpread::loaded()) d->DesignModified = true;
}

} // namespace

frmLocationAttributes::frmLocationAttributes() : LocationPanel(4215, 5055, false) {
    LimitTyping(txtTitle, 30);
    LimitTyping(txtDescription, 650);
    // textEdited is sent for typing but not for setText, so filling the box from code is no
    // change.
    connect(txtTitle, &QLineEdit::textEdited, this, [](const QString& t) {
        if (LocationRecord* l = Current()) l->LocationTitle = FromQ(t);
        if (frmDesignSpread* d = frmDesignSpread::loaded()) d->ShowLocationTitle(CurrentLocation);
        Changed();
    });
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (LocationRecord* l = Current()) l->LocationDescription = FromQ(txtDescription->toPlainText());
        Changed();
    });
    for (int q = 1; q <= 3; ++q) {
        QLineEdit* box = txtQuestion[static_cast<std::size_t>(q)];
        LimitTyping(box, 125);
        connect(box, &QLineEdit::textEdited, this, [q](const QString& t) {
            if (LocationRecord* l = Current()) l->Questions[q] = FromQ(t);
            Changed();
        });
    }
    Attach(UnloadIfCurrent(this, &frmLocationAttributes::Close));
}

frmLocationAttributes::~frmLocationAttributes() = default;

void frmLocationAttributes::Close() {
    // Once the panel is gone a further call does nothing, so it cannot move the focus again.
    if (!isLoaded()) return;
    unloadForm();
    if (frmDesignSpread* d = frmDesignSpread::loaded()) d->FocusLocation(CurrentLocation);
}
