#pragma once
// The interpretation window of a location of the reading on screen.
#include "platform/SingleForm.h"
#include "readings/frmInterpretLocation.h"

class frmReadingInterpretLocation : public frmInterpretLocation,
                                    public SingleForm<frmReadingInterpretLocation> {
    Q_OBJECT
  public:
    frmReadingInterpretLocation();
};
