/*
 * Makes the plain-text labels, uniform buttons and painted side column of the entry windows.
 * MakeEntryLabel adds place, font and wrapping to NewPlainLabel, while EntrySidePicture works in
 * pixels and keeps nothing between calls.
 */
#include "readings/frmEntryLook.h"

#include "platform/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QWidget>
#include <cmath>

QLabel* NewPlainLabel(QWidget* parent, const QString& text, const QColor& fore) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    SetForeColor(l, fore);
    return l;
}

QLabel* MakeEntryLabel(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                       const QColor& fore, Qt::Alignment align) {
    QLabel* l = NewPlainLabel(parent, QString(), fore);
    SetTwipsGeometry(l, left, top, width, height);
    l->setFont(font);
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

QPushButton* MakeEntryButton(QWidget* panel, int left, int top, const QString& caption, bool enabled) {
    auto* b = new QPushButton(caption, panel);
    SetTwipsGeometry(b, left, top, 975, 375);
    b->setEnabled(enabled);
    return b;
}

// A dark column with a card's gold border and a star.
QPixmap EntrySidePicture(int w, int h) {
    QPixmap p(w, h);
    QPainter g(&p);
    QLinearGradient grad(0, 0, 0, h);
    grad.setColorAt(0, QColor(90, 0, 0));
    grad.setColorAt(1, QColor(10, 0, 20));
    // A new pixmap holds undefined pixels, so the gradient covers all of it first.
    g.fillRect(p.rect(), grad);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(220, 180, 60), 2));
    g.drawRoundedRect(QRectF(6, 6, w - 12, h - 12), 8, 8);
    QPolygonF star;
    // For 90 x 300 the centre is (45, 100), with tips at radius 30 and notches at 12.
    double cx = w / 2.0, cy = h / 3.0, outer = w / 3.0, inner = outer / 2.5;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, the first straight up since y grows downwards; even ones
        // are tips, odd ones notches, giving five points.
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 ? inner : outer;
        star << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    g.setBrush(QColor(220, 180, 60));
    g.drawPolygon(star);
    return p;
}
