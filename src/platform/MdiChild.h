#pragma once
// Child windows live in the frame's multiple-document area; dialogs are modal top-level windows.
class QDialog;
class QMdiSubWindow;
class QPushButton;
class QWidget;

// Wraps form into a fixed-size child window of the frame with no system buttons.
// The form's own size is its client area.
QMdiSubWindow* AttachToFrame(QWidget* form);
// The window that carries the form's caption and position: its child-window frame, or the form itself.
QWidget* OuterWindow(QWidget* form);
// Shows the form (and its child-window frame) and makes it the active window.
void ShowForm(QWidget* form);
// Makes form's child window the frame's active one and gives the keyboard focus to the control of
// it that last had it, or to fallback when that one is hidden or disabled.
void FocusChildWindow(QWidget* form, QWidget* fallback);
// Prepares a dialog: modal, parented to the frame, with a caption of its own and no system buttons.
void PrepareDialog(QDialog* dialog);
// Makes b the dialog's default button, the safe one that Enter presses where the focus is on no
// other button; a button of the dialog that has the focus takes Enter itself.
void SetDefaultButton(QDialog* dialog, QPushButton* b);
