#pragma once
// Looks the reading and diary windows share: the labels and buttons of their pages and button
// panels and the tall picture of their question page.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <Qt>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// A label of plain text, so a "<b>" in a record's title never turns into markup.
QLabel* NewPlainLabel(QWidget* parent, const QString& text, const QColor& fore);
// A word-wrapped plain label at a place in twips.
QLabel* MakeEntryLabel(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                       const QColor& fore, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
// A button of a window's button panel, 975 x 375 twips.
QPushButton* MakeEntryButton(QWidget* panel, int left, int top, const QString& caption, bool enabled);
// The tall decorative picture beside a spread's description.
QPixmap EntrySidePicture(int w, int h);
