#pragma once
// Window placement inside the frame (child windows) or over it (dialogs), and window geometry in twips.
class QWidget;

void CenterForm(QWidget* form);
void PlaceFormTopCenter(QWidget* form);
void PlaceFormTopRight(QWidget* form);
void PlaceFormMiddleRight(QWidget* form);
void PlaceFormTopLeft(QWidget* form);
void CenterFormOnScreen(QWidget* form);

// The outer window's Top, Left, Width and Height in twips (frame-relative for child windows).
int FormTop(QWidget* form);
int FormLeft(QWidget* form);
int FormWidth(QWidget* form);
int FormHeight(QWidget* form);
void SetFormPosition(QWidget* form, int top, int left);
