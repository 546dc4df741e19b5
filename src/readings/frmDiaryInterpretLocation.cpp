/*
 * Shows a CurrentDiary location through the inherited Load, after overriding the fields from
 * SourceOf that differ for diaries.
 */
#include "readings/frmDiaryInterpretLocation.h"

#include "core/mdlVariables.h"
#include "readings/frmNewDiary.h"
#include "platform/SidePanel.h"

frmDiaryInterpretLocation::frmDiaryInterpretLocation() {
    frmNewDiary* parent = frmNewDiary::loaded();
    InterpretSource s = SourceOf(parent, CurrentDiary);
    // Without a loaded diary window this is false.
    s.holdsCard = parent && parent->LocationHasCard(s.location);
    s.playerFollowsEnlarge = false;
    s.imgCardTop = 480;
    s.playerLeft = 3960;
    s.close = UnloadIfCurrent(this);
    Load(s);
}
