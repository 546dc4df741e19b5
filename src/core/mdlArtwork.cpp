/*
 * Paints the pictures with QPainter from gradients, stars, crescents and card backs, without
 * loading an image. Each image function fills the background first and adds the parts from back to
 * front, because later painting covers earlier. The two screen pictures take their proportions
 * from width and height, while the card picture has fixed coordinates. Crescent and NightSky leave
 * their pen or brush set, so the callers choose both again before drawing outlines.
 */
#include "core/mdlArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
const QColor kNight(22, 18, 64);
const QColor kGold(214, 172, 60);
const QColor kCloth(92, 14, 38);

// fillPath uses neither the painter's pen nor its brush, so the star is plain gold whatever was
// set before.
void Star(QPainter& p, QPointF c, double r) {
    p.fillPath(StarPath(c, r, 5, 0.42), kGold);
}

// The crescent is a pale disc partly covered by a smaller one in the sky colour. The second disc
// reaches past the first, so sky must match the background there or it shows as a blot.
void Crescent(QPainter& p, QPointF c, double r, const QColor& sky) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 232, 190));
    p.drawEllipse(c, r, r);
    p.setBrush(sky);
    p.drawEllipse(QPointF(c.x() + r * 0.45, c.y() - r * 0.2), r * 0.85, r * 0.85);
}

// A card seen from its back, centred on c and turned by angle degrees.
void CardBack(QPainter& p, QPointF c, double w, double h, double angle) {
    p.save();
    // Moving the origin to c before rotating makes the card turn about its own centre; restore()
    // undoes both.
    p.translate(c);
    p.rotate(angle);
    QRectF outer(-w / 2, -h / 2, w, h);
    p.setPen(QPen(QColor(40, 30, 20), 1));
    p.setBrush(QColor(246, 238, 214));
    p.drawRoundedRect(outer, w * 0.08, w * 0.08);
    // All margins are fractions of the width, so the border is equally wide on each side: w = 100
    // gives 10.
    QRectF inner = outer.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(kNight);
    p.drawRect(inner);
    p.setPen(QPen(kGold, std::max(1.0, w * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05));
    Star(p, QPointF(0, 0), w * 0.22);
    p.restore();
}

// width and height must be above 0 when stars are asked for, as both serve as divisors below.
void NightSky(QPainter& p, int width, int height, int stars) {
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(8, 6, 30));
    sky.setColorAt(1, QColor(60, 30, 90));
    p.fillRect(0, 0, width, height, sky);
    // Fixed star positions, so the picture is the same at every start.
    unsigned seed = 12345;
    for (int i = 0; i < stars; ++i) {
        // Unsigned arithmetic wraps on overflow, which this generator relies on. The low 8 bits
        // are dropped for the positions because they repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        double x = (seed >> 8) % static_cast<unsigned>(width);
        seed = seed * 1103515245u + 12345u;
        double y = (seed >> 8) % static_cast<unsigned>(height);
        // The opacity runs from 120 to 239, so the stars differ in brightness.
        p.setPen(QColor(255, 250, 220, 120 + static_cast<int>(seed % 120)));
        p.drawPoint(QPointF(x, y));
    }
}
} // namespace

QPainterPath StarPath(QPointF centre, double radius, int points, double innerRatio) {
    QPainterPath path;
    // Outer and inner corners alternate, starting straight up since y grows downwards. Five points
    // give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double d = (i % 2 == 0) ? radius : radius * innerRatio;
        QPointF pt(centre.x() + d * std::cos(a), centre.y() + d * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QImage DefaultCardImage() {
    QImage img(121, 153, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(246, 238, 214));
    QRectF inner(7, 7, 107, 139);
    p.fillRect(inner, kNight);
    p.setPen(QPen(kGold, 2));
    p.drawRect(inner.adjusted(4, 4, -4, -4));
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 90), 1));
    // Each line runs 139 across and 139 down, so it slopes at 45 degrees, and its mirror image
    // completes the lattice. Negative values of d supply the lines that start left of the field
    // and cross it lower down.
    for (int d = -150; d < 150; d += 12) {
        p.drawLine(QPointF(inner.left() + d, inner.top()), QPointF(inner.left() + d + 139, inner.bottom()));
        p.drawLine(QPointF(inner.right() - d, inner.top()), QPointF(inner.right() - d - 139, inner.bottom()));
    }
    p.setPen(Qt::NoPen);
    // This disc wipes the lattice from the middle, so that the crescent, cut with the same colour,
    // leaves no trace.
    p.setBrush(kNight);
    p.drawEllipse(QPointF(60.5, 76.5), 30, 30);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(60.5, 76.5), 30, 30);
    Crescent(p, QPointF(56, 76.5), 18, kNight);
    Star(p, QPointF(70, 70), 6);
    for (QPointF c : {QPointF(22, 22), QPointF(99, 22), QPointF(22, 131), QPointF(99, 131)})
        Star(p, c, 5);
    return img;
}

QImage AgreementImage(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    NightSky(p, width, height, width * height / 90);
    Crescent(p, QPointF(width * 0.8, height * 0.25), height * 0.13, QColor(14, 10, 40));
    // ch comes first to keep the sum in floating point; 121 / 153 alone would be 0.
    double ch = height * 0.55, cw = ch * 121 / 153;
    QPointF base(width * 0.42, height * 0.6);
    // The fan turns from -24 to 24 degrees in steps of 12, the outer cards sit lower, and each
    // card overlaps the one to its left.
    for (int i = -2; i <= 2; ++i)
        CardBack(p, base + QPointF(i * cw * 0.35, std::abs(i) * ch * 0.04), cw, ch, i * 12);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    return img;
}

QImage MainScreenImage(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sky ends at a whole pixel and the cloth starts at the exact third; the gold line hides
    // the seam. Height 400 gives 133 and 133.33.
    NightSky(p, width, height / 3, width * height / 300);
    // The cloth the cards are laid on, lit from the middle.
    QRadialGradient light(width / 2.0, height * 0.65, width * 0.7);
    light.setColorAt(0, kCloth.lighter(150));
    light.setColorAt(1, kCloth.darker(180));
    p.fillRect(QRectF(0, height / 3.0, width, height - height / 3.0), light);
    p.setPen(QPen(kGold, 1.5));
    p.drawLine(QPointF(0, height / 3.0), QPointF(width, height / 3.0));
    // A cross of five cards with a staff of four beside it.
    double ch = height * 0.2, cw = ch * 121 / 153;
    QPointF mid(width * 0.38, height * 0.64);
    CardBack(p, mid, cw, ch, 0);
    CardBack(p, mid, cw, ch, 90);
    for (QPointF d :
         {QPointF(-cw * 1.5, 0), QPointF(cw * 1.5, 0), QPointF(0, -ch * 1.12), QPointF(0, ch * 1.12)})
        CardBack(p, mid + d, cw, ch, 0);
    // The step of 0.52 is less than the card height of 0.6, so each card overlaps the one above.
    for (int i = 0; i < 4; ++i)
        CardBack(p, QPointF(width * 0.8, height * 0.44 + i * ch * 0.52), cw * 0.6, ch * 0.6, 0);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    return img;
}
