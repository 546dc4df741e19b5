/*
 * Routes message boxes to the installed seam and returns its answer; with none installed, the text
 * goes to stderr and the default answer is returned at once.
 */
#include "core/mdlMessages.h"

#include <cstdio>

namespace {
// Not owned: whoever installs a seam keeps it alive until another one, or null, is set.
MessageSeam* g_seam = nullptr;

MsgAnswer FirstButton(MsgButtons b) {
    switch (b) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel:
        return MsgAnswer::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    }
    return MsgAnswer::OK;
}
} // namespace

void SetMessageSeam(MessageSeam* seam) {
    g_seam = seam;
}
MessageSeam* GetMessageSeam() {
    return g_seam;
}

MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    return MsgBox(text, buttons, icon, FirstButton(buttons));
}

MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, MsgAnswer defaultButton) {
    if (g_seam) return g_seam->Ask(text, icon, buttons, defaultButton);
    // No seam installed: nothing can be shown, so take the default answer.
    std::fprintf(stderr, "Ambrelis: %s\n", text.c_str());
    return defaultButton;
}
