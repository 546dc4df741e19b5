#include "readings/frmReadingInterpretLocation.h"

#include "core/mdlVariables.h"
#include "readings/frmNewReading.h"
#include "platform/SidePanel.h"

frmReadingInterpretLocation::frmReadingInterpretLocation() {
    frmNewReading* parent = frmNewReading::loaded();
    InterpretSource s = SourceOf(parent, CurrentReading);
    // Locations fill in number order: everything below the next one to deal holds a card.
    s.holdsCard = parent && s.location < parent->ThisLocationNumber;
    s.playerFollowsEnlarge = true;
    s.imgCardTop = 600;
    s.playerLeft = 4080;
    s.close = UnloadIfCurrent(this);
    Load(s);
}
