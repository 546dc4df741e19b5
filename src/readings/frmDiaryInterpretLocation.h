#pragma once
// The interpretation window of a location of the diary entry on screen.
#include "platform/SingleForm.h"
#include "readings/frmInterpretLocation.h"

class frmDiaryInterpretLocation : public frmInterpretLocation, public SingleForm<frmDiaryInterpretLocation> {
    Q_OBJECT
  public:
    frmDiaryInterpretLocation();
};
