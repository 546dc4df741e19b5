#pragma once
// How the deck windows look and the typing limits of their boxes: black windows, yellow labels,
// red frame captions, white text in boxes and lists, dark grey button panels.
#include "platform/Twips.h"
#include "platform/TypingLimit.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// A black window in the designs' font.
void DeckWindowLook(QWidget* window);
QLabel* DeckLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);
QGroupBox* DeckFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                     int width, int height);
// A dark grey panel with its heading in light yellow.
QWidget* DeckPanel(QWidget* parent, const QString& name, const QString& heading, int left, int top, int width,
                   int height);
QPushButton* DeckButton(QWidget* parent, const QString& name, const QString& caption, int left, int top);
QLineEdit* DeckLineBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
QPlainTextEdit* DeckTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
QListWidget* DeckList(QWidget* parent, const QString& name, int left, int top, int width, int height);

// Adds text to a list in the one case-insensitive order; data is kept with the entry.
int AddSorted(QListWidget* list, const QString& text, int data = 0);
