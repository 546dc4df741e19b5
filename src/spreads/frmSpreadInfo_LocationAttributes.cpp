/*
 * Sets up LocationPanel as the viewer's single attributes panel; Close unloads it, then gives the
 * focus to the Attributes button of CurrentLocation if the viewer is still loaded.
 */
#include "spreads/frmSpreadInfo_LocationAttributes.h"

#include "core/mdlVariables.h"
#include "platform/SidePanel.h"
#include "spreads/frmSpreadInfo.h"

frmSpreadInfo_LocationAttributes::frmSpreadInfo_LocationAttributes() : LocationPanel(4185, 5175, true) {
    Attach(UnloadIfCurrent(this, &frmSpreadInfo_LocationAttributes::Close));
}

frmSpreadInfo_LocationAttributes::~frmSpreadInfo_LocationAttributes() = default;

void frmSpreadInfo_LocationAttributes::Close() {
    if (!isLoaded()) return;
    unloadForm();
    if (frmSpreadInfo* v = frmSpreadInfo::loaded()) v->FocusLocation(CurrentLocation);
}
