#pragma once
// Fixed dialogs without a control box carry a caption bar of their own: window managers put
// minimise and maximise buttons on the title bar they draw for a dialog, and cut its caption short
// to make room for them.
class QDialog;
class QWidget;

// Replaces the window manager's title bar and border of a dialog with the program's own: a caption
// showing the window title, by which the dialog is moved, and a thin border. The dialog grows by
// them; its controls keep their places inside it.
void UseOwnCaption(QDialog* dialog);
// The part of such a dialog below its caption, where its controls lie (the dialog itself when it
// has no caption of its own).
QWidget* DialogClient(QWidget* dialog);
