#pragma once
// The side panels of an entry window (reading or diary) under a window manager: each way the user
// opens and closes them, and the window's keys afterwards.
#include "WmSupport.h"

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <vector>

// The interpretation window opened by clickCard and by Interpret, the notes and the quick help, each
// closed by Esc and by its own Close: every time the entry window w and the control that opened the
// panel have the keyboard again, and Alt+S opens the save dialog.
template <class Interpret, class Notes, class Help, class Save, class Window>
void ExpectPanelsGiveTheKeyboardBack(Window* w, const std::function<QWidget*()>& clickCard) {
    auto interpretation = [] { return static_cast<QWidget*>(Interpret::loaded()); };
    auto interpretClose = [](QWidget* p) { return static_cast<Interpret*>(p)->cmdClose; };
    auto notes = [] { return static_cast<QWidget*>(Notes::loaded()); };
    auto notesClose = [](QWidget* p) { return static_cast<Notes*>(p)->cmdClose; };
    auto help = [] { return static_cast<QWidget*>(Help::loaded()); };
    auto helpClose = [](QWidget* p) { return static_cast<Help*>(p)->cmdEndHelp; };
    const std::vector<PanelUse> uses{
        {"interpretation opened by a click on a card", clickCard, interpretation, interpretClose, true},
        {"interpretation opened by a click on a card", clickCard, interpretation, interpretClose, false},
        {"interpretation opened by Interpret", ClickOn(w->cmdInterpret), interpretation, interpretClose,
         true},
        {"notes", ClickOn(w->cmdNotes), notes, notesClose, true},
        {"notes", ClickOn(w->cmdNotes), notes, notesClose, false},
        {"quick help", ClickOn(w->cmdQuickHelp), help, helpClose, true},
        {"quick help", ClickOn(w->cmdQuickHelp), help, helpClose, false},
    };
    for (const PanelUse& use : uses) {
        ExpectPanelGivesTheKeyboardBack(w, use);
        ExpectAccessKeyOpens(
            Qt::Key_S, [] { return static_cast<QWidget*>(Save::loaded()); },
            [](QWidget* s) { return static_cast<Save*>(s)->cmdCancel; });
        ExpectChildWindowHasTheFocus(w, (use.name + ", after Save").c_str());
    }
}
