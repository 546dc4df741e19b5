#pragma once
// Looks shared by the set-up dialogs and the diary's card chooser: yellow captions, white lists
// and check boxes on black, and buttons that answer only their own click.
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// A yellow caption in the parent's font.
QLabel* MakeDialogCaption(QWidget* parent, const QString& text, int left, int top, int width,
                          int height = 255);
// A list of white text on black.
QListWidget* MakeDialogList(QWidget* parent, int left, int top, int width, int height);
// A yellow check box beside a white tick box; greyed while disabled.
QCheckBox* MakeDialogCheck(QWidget* parent, const QString& text, int left, int top, int width, int height);
// A 975 x 375 button; Enter on the dialog is no click of it.
QPushButton* MakeDialogButton(QWidget* parent, const QString& text, int left, int top);
