/*
 * Turns design measures, font names and palette numbers into Qt values, and colours widgets by
 * copying their palette, changing a few roles and setting it back, so a background call and a text
 * call keep each other's roles.
 */
#include "platform/Twips.h"

#include "core/mdlVariables.h"

#include <QAbstractButton>
#include <QPalette>
#include <QWidget>
#include <cmath>

int TwipsToPx(int twips) {
    // Dividing as double keeps the fraction for lround: 100 twips are 6.67 and give 7 pixels,
    // which PxToTwips turns into 105, so a round trip need not be exact.
    return static_cast<int>(std::lround(twips / static_cast<double>(TwipsPerPixel)));
}
int PxToTwips(int px) {
    return px * TwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height) {
    // Position and size round separately: left 8 and width 8 give 1 + 1 = 2 pixels, though 16
    // twips alone give 1.
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsRect(left, top, width, height));
}

QFont VbFont(const QString& name, double points, bool bold, bool italic) {
    // Any name but Times New Roman, in whatever case, ends up as the sans family.
    QString family = QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Serif");
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor PaletteQColor(int index) {
    Rgb c = PaletteColor(index);
    return QColor(c.r, c.g, c.b);
}

QColor InterpretedRed() {
    return QColor(192, 0, 0);
}

void SetBackColor(QWidget* w, const QColor& back) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetSurfaceColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetForeColor(QWidget* w, const QColor& fore) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, fore);
    // A check box or option button draws its mark in the text colour on the base colour:
    // colouring that too would hide the mark.
    if (!qobject_cast<QAbstractButton*>(w)) p.setColor(QPalette::Text, fore);
    w->setPalette(p);
}

void SetEdgedBoxLook(QWidget* box, const char* more) {
    SetColors(box, Qt::black, Qt::white);
    // The class name as selector keeps the border off children of other classes; more comes last,
    // so its rules override the ones before it.
    box->setStyleSheet(
        QString::fromLatin1(box->metaObject()->className()) +
        QStringLiteral(" { background: black; color: white; border: 1px solid rgb(128,128,128); ") +
        QString::fromLatin1(more) + QStringLiteral(" }"));
}

void SetColors(QWidget* w, const QColor& back, const QColor& fore) {
    SetBackColor(w, back);
    SetForeColor(w, fore);
}
