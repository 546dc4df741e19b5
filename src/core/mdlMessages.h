#pragma once
// Every message box and question goes through this seam: the windows install a Qt box,
// tests install scripted answers.
#include <string>

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

class MessageSeam {
  public:
    virtual ~MessageSeam() = default;
    // text is UTF-8; lines are separated by "\r".
    virtual MsgAnswer Ask(const std::string& text, MsgIcon icon, MsgButtons buttons,
                          MsgAnswer defaultButton) = 0;
};

void SetMessageSeam(MessageSeam* seam);
MessageSeam* GetMessageSeam();

// Shows a message or asks a question; the default button is the first one unless given.
MsgAnswer MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None);
MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, MsgAnswer defaultButton);
