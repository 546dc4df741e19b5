#pragma once
// Geometry is kept in twips (1440 per inch); widgets get device-independent pixels at 15 twips each.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

constexpr int TwipsPerPixel = 15;
int TwipsToPx(int twips);
int PxToTwips(int px);
QRect TwipsRect(int left, int top, int width, int height);
// Sets a widget's geometry (relative to its parent) from twips.
void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height);
// A control named and placed (in twips) as the window's design gives it.
template <class W> W* Placed(W* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    SetTwipsGeometry(control, left, top, width, height);
    return control;
}

// Fonts named by the designs map to the metric-compatible Liberation families.
QFont VbFont(const QString& name, double points, bool bold = false, bool italic = false);

// Palette colour n of the 16-colour palette.
QColor PaletteQColor(int index);
// The box being interpreted.
QColor InterpretedRed();
// Sets a widget's background and text colours; buttons inside it keep their ordinary look.
void SetColors(QWidget* w, const QColor& back, const QColor& fore);
void SetBackColor(QWidget* w, const QColor& back);
void SetForeColor(QWidget* w, const QColor& fore);
// A text box or list black with white text and a grey edge, so it shows on a black window; more
// adds style rules of the box's own.
void SetEdgedBoxLook(QWidget* box, const char* more = "");
// Colours only the surface: buttons and text boxes on it keep their ordinary look.
void SetSurfaceColor(QWidget* w, const QColor& c);
