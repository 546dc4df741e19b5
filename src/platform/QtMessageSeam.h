#pragma once
// The Qt message box behind MsgBox: every box titled "Ambrelis".
#include "core/mdlMessages.h"

class QtMessageSeam : public MessageSeam {
  public:
    MsgAnswer Ask(const std::string& text, MsgIcon icon, MsgButtons buttons,
                  MsgAnswer defaultButton) override;
};
