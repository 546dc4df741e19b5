/*
 * Paints the starter set's pictures with QPainter and saves the card faces and spread backgrounds
 * as JPG files. A StarterFace drives each card: its suit picks the colours and the sign, its
 * number the mark, and the reversed picture is the finished upright one turned half round. Shapes
 * are painted back to front, so the order of the draw calls decides what stays visible.
 * WriteStarterDesigns makes the designs once and hands the same set to the picture and the record
 * writer, so file names and records agree. The icon is only returned, for the caller to save.
 */
#include "StarterArt.h"

#include "core/mdlArtwork.h"
#include "core/mdlMessages.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
const QColor kParchment(248, 241, 222);
const QColor kInk(34, 26, 46);
const QColor kGold(214, 172, 60);

// main colours the border, the mark and the ribbon; light is only the middle of the glow behind
// the sign.
struct SuitLook {
    QColor main, light;
};
SuitLook LookOf(int suit) {
    switch (suit) {
    case 0:
        return {QColor(176, 62, 22), QColor(246, 196, 150)}; // wands: fire
    case 1:
        return {QColor(34, 84, 164), QColor(176, 204, 240)}; // cups: water
    case 2:
        return {QColor(78, 88, 110), QColor(200, 206, 220)}; // swords: air
    case 3:
        return {QColor(36, 116, 58), QColor(184, 222, 170)}; // pentacles: earth
    // The major arcana arrive here with suit -1, as does any other value outside 0 to 3.
    default:
        return {QColor(86, 40, 128), QColor(214, 190, 236)}; // major arcana
    }
}

// The suit signs, centred on c, about 2 r high.
void Wand(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(70, 40, 20), r * 0.04));
    p.setBrush(QColor(150, 96, 50));
    p.drawRoundedRect(QRectF(c.x() - r * 0.12, c.y() - r, r * 0.24, r * 2), r * 0.1, r * 0.1);
    p.setBrush(QColor(60, 140, 50));
    // Leaves sit at 0.7 r above, 0.1 r above and 0.5 r below the centre, on the right, left and
    // right: side is 1 for even i and -1 for odd i, and it mirrors every x offset.
    for (int i = 0; i < 3; ++i) {
        double y = c.y() - r * 0.7 + i * r * 0.6;
        double side = i % 2 == 0 ? 1 : -1;
        QPainterPath leaf;
        leaf.moveTo(c.x() + side * r * 0.1, y);
        leaf.quadTo(c.x() + side * r * 0.6, y - r * 0.3, c.x() + side * r * 0.55, y + r * 0.1);
        leaf.quadTo(c.x() + side * r * 0.35, y + r * 0.1, c.x() + side * r * 0.1, y);
        p.drawPath(leaf);
    }
    p.setBrush(QColor(240, 160, 40));
    p.setPen(Qt::NoPen);
    p.drawPath(StarPath(QPointF(c.x(), c.y() - r * 1.02), r * 0.2, 6, 0.5));
}

void Cup(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(120, 84, 20), r * 0.05));
    p.setBrush(kGold);
    QPainterPath bowl;
    bowl.moveTo(c.x() - r * 0.75, c.y() - r * 0.85);
    bowl.lineTo(c.x() + r * 0.75, c.y() - r * 0.85);
    bowl.cubicTo(c.x() + r * 0.75, c.y() + r * 0.1, c.x() + r * 0.3, c.y() + r * 0.25, c.x(),
                 c.y() + r * 0.25);
    bowl.cubicTo(c.x() - r * 0.3, c.y() + r * 0.25, c.x() - r * 0.75, c.y() + r * 0.1, c.x() - r * 0.75,
                 c.y() - r * 0.85);
    p.drawPath(bowl);
    // The stem ends at 0.75 r and the foot starts at 0.7 r, so the foot, painted later, hides the
    // joint.
    p.drawRect(QRectF(c.x() - r * 0.1, c.y() + r * 0.25, r * 0.2, r * 0.5));
    p.drawEllipse(QRectF(c.x() - r * 0.5, c.y() + r * 0.7, r * 1.0, r * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 180));
    // Painted last, because it lies across the rim: it spans 0.97 r to 0.71 r above the centre and
    // the rim is at 0.85 r.
    p.drawEllipse(QRectF(c.x() - r * 0.68, c.y() - r * 0.97, r * 1.36, r * 0.26));
}

// The parts stack downwards without gaps: blade to 0.45 r, guard to 0.61 r, grip to 0.91 r. The
// pommel starts at 0.87 r and covers the grip's end.
void Sword(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(50, 56, 70), r * 0.04));
    p.setBrush(QColor(214, 222, 234));
    QPainterPath blade;
    blade.moveTo(c.x(), c.y() - r * 1.05);
    blade.lineTo(c.x() + r * 0.13, c.y() - r * 0.8);
    blade.lineTo(c.x() + r * 0.13, c.y() + r * 0.45);
    blade.lineTo(c.x() - r * 0.13, c.y() + r * 0.45);
    blade.lineTo(c.x() - r * 0.13, c.y() - r * 0.8);
    blade.closeSubpath();
    p.drawPath(blade);
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(c.x() - r * 0.55, c.y() + r * 0.45, r * 1.1, r * 0.16), r * 0.06, r * 0.06);
    p.setBrush(QColor(90, 50, 30));
    p.drawRect(QRectF(c.x() - r * 0.08, c.y() + r * 0.61, r * 0.16, r * 0.3));
    p.setBrush(kGold);
    p.drawEllipse(QPointF(c.x(), c.y() + r * 0.97), r * 0.1, r * 0.1);
}

void Pentacle(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(120, 84, 20), r * 0.06));
    p.setBrush(kGold);
    p.drawEllipse(c, r * 0.9, r * 0.9);
    p.setBrush(QColor(250, 226, 140));
    p.drawEllipse(c, r * 0.72, r * 0.72);
    // A five-pointed star drawn as one line through every second point.
    QPainterPath star;
    // Six points for five corners: each step turns 144 degrees, so i = 5 has gone round twice (720
    // degrees) and lands on the first point again, which closes the line.
    for (int i = 0; i <= 5; ++i) {
        // y grows downwards, so -90 degrees puts the first point at the top.
        double a = -M_PI / 2 + i * 4 * M_PI / 5;
        QPointF pt(c.x() + r * 0.66 * std::cos(a), c.y() + r * 0.66 * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    // Without this the brush left from the inner disc would fill the star.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(36, 116, 58), r * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(star);
}

// The major arcana's sign: a star in a ring, with rays for the numbers of light.
void Arcanum(QPainter& p, QPointF c, double r, int number) {
    p.setPen(QPen(kGold, r * 0.06));
    p.setBrush(QColor(40, 24, 80));
    p.drawEllipse(c, r * 0.92, r * 0.92);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // Gives 5 to 8 points so that neighbouring cards differ: number 0 has 5, 7 has 8 and 21 has 6.
    int points = 5 + number % 4;
    p.drawPath(StarPath(c, r * 0.7, points, 0.45));
    p.setBrush(QColor(250, 236, 180));
    p.drawEllipse(c, r * 0.16, r * 0.16);
}

void SuitSign(QPainter& p, const StarterFace& face, QPointF c, double r) {
    switch (face.suit) {
    case 0:
        Wand(p, c, r);
        break;
    case 1:
        Cup(p, c, r);
        break;
    case 2:
        Sword(p, c, r);
        break;
    case 3:
        Pentacle(p, c, r);
        break;
    default:
        Arcanum(p, c, r, face.number);
        break;
    }
}

// The largest bold font up to maxPixels at which text fits into width.
QFont FittingFont(const QString& family, const QString& text, double width, int maxPixels) {
    QFont f(family);
    f.setBold(true);
    // Tries sizes from the largest down and stops at the first that fits. If none does, the font
    // stays at 9 pixels and the text may run wider than width. A maxPixels of 8 or less would skip
    // the loop and set no size.
    for (int px = maxPixels; px > 8; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) break;
    }
    return f;
}

// Reports its own failure with the full path, so callers only pass the false on.
bool Save(const QImage& image, const std::string& folder, const std::string& name) {
    QString path = QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(name));
    if (image.save(path, "JPG", 90)) return true;
    MsgBox("Unable to write the picture '" + path.toStdString() + "'.", MsgButtons::OK, MsgIcon::Critical);
    return false;
}
} // namespace

QImage StarterCardPicture(const StarterFace& face) {
    const double w = StarterCardWidth, h = StarterCardHeight;
    SuitLook look = LookOf(face.suit);
    QImage img(StarterCardWidth, StarterCardHeight, QImage::Format_RGB32);
    // The fill gives the new image defined pixels, and it stays visible as the 8 pixel border
    // round the parchment.
    img.fill(look.main);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QRectF face_(8, 8, w - 16, h - 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kParchment);
    p.drawRoundedRect(face_, 10, 10);
    // Lies 14 pixels inside the picture: 172 wide, 272 high, with its foot at y = 286. The mark
    // and the ribbon are placed from it.
    QRectF band = face_.adjusted(6, 6, -6, -6);
    p.setPen(QPen(look.main, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(band, 7, 7);

    // Which way is up: a solid mark at the top edge.
    QPainterPath up;
    // Reaches from y = 2 to y = 17, across the parchment's edge at y = 8, so it has to be painted
    // after the parchment.
    up.moveTo(w / 2, 2);
    up.lineTo(w / 2 + 14, 17);
    up.lineTo(w / 2 - 14, 17);
    up.closeSubpath();
    p.fillPath(up, kGold);
    p.setPen(QPen(kInk, 1.5));
    p.drawPath(up);

    // The suit's sign in a soft disc.
    QPointF centre(w / 2, h * 0.52);
    // The glow fades to the parchment colour at radius 70, the radius of the disc filled with it,
    // so the disc shows no edge.
    QRadialGradient glow(centre, 70);
    glow.setColorAt(0, look.light);
    glow.setColorAt(1, kParchment);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The disc covers y = 86 to 226 and so runs under the mark's box, which ends at 98, and the
    // ribbon, which starts at 224. Both must be drawn after it.
    p.drawEllipse(centre, 70, 70);
    SuitSign(p, face, centre, 50);

    // Number or rank, large enough to read in the reading window's small card boxes.
    QString mark = QString::fromStdString(FaceMark(face));
    // A long numeral such as XVIII shrinks until it fits 152 pixels; short marks keep 72.
    QFont markFont = FittingFont(QStringLiteral("Liberation Serif"), mark, band.width() - 20, 72);
    p.setFont(markFont);
    p.setPen(look.main);
    QRectF markBox(band.left(), band.top() + 4, band.width(), 80);
    p.drawText(markBox, Qt::AlignCenter, mark);
    // A 6 turned over reads as a 9: both carry a bar under them.
    if (mark == QLatin1String("6") || mark == QLatin1String("9")) {
        // The text is centred by its ascent and descent, so its baseline lies half their
        // difference below the box's middle. The bar starts 4 pixels under that baseline. A
        // numeral such as VI has a different mark and gets no bar.
        QFontMetricsF m(markFont);
        double half = m.horizontalAdvance(mark) / 2,
               base = markBox.center().y() + m.ascent() / 2 - m.descent() / 2;
        p.fillRect(QRectF(markBox.center().x() - half, base + 4, half * 2, 5), look.main);
    }

    // The name, in a ribbon at the foot.
    QRectF ribbon(band.left() + 4, band.bottom() - 62, band.width() - 8, 56);
    p.setBrush(look.main);
    p.drawRoundedRect(ribbon, 6, 6);
    QFont name(QStringLiteral("Liberation Sans"));
    name.setBold(true);
    name.setPixelSize(18);
    p.setFont(name);
    p.setPen(Qt::white);
    // A title too long for one line wraps at a space inside the ribbon.
    p.drawText(ribbon.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromStdString(face.title));
    return img;
}

QImage StarterReversedPicture(const StarterFace& face) {
    // Mirroring both ways equals a half turn, so the text is upside down but not in mirror
    // writing.
    return StarterCardPicture(face).mirrored(true, true);
}

QImage StarterSpreadBackground(int n) {
    // The reading window's spread page is 9615 x 5895 twips.
    const int w = 641, h = 393;
    static const QColor cloths[] = {QColor(70, 14, 34), QColor(18, 40, 70), QColor(20, 56, 40),
                                    QColor(56, 30, 78)};
    // Spread 1 takes cloth 0 and spread 5 starts over at 0. Adding 4 keeps the index from going
    // negative for n = 0, which takes cloth 3.
    QColor cloth = cloths[(n - 1 + 4) % 4];
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is about 417 pixels while a corner is about 376 from the middle, so the corners
    // stay a little lighter than the darkest shade.
    QRadialGradient light(w / 2.0, h / 2.0, w * 0.65);
    light.setColorAt(0, cloth.lighter(170));
    light.setColorAt(1, cloth.darker(160));
    p.fillRect(img.rect(), light);
    // A woven look: faint diagonal threads.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // Each thread runs h pixels sideways on its way down, so d starts at -h; from 0 the lower left
    // corner would stay bare in one direction.
    for (int d = -h; d < w; d += 9) {
        p.drawLine(QPointF(d, 0), QPointF(d + h, h));
        p.drawLine(QPointF(d + h, 0), QPointF(d, h));
    }
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, w - 12, h - 12));
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 120), 1));
    p.drawRect(QRectF(11, 11, w - 22, h - 22));
    for (QPointF c : {QPointF(22, 22), QPointF(w - 22, 22), QPointF(22, h - 22), QPointF(w - 22, h - 22)})
        p.fillPath(StarPath(c, 9, 8, 0.4), kGold);
    // A faint sun in the middle, under the cards.
    QColor faint(kGold.red(), kGold.green(), kGold.blue(), 40);
    p.setPen(QPen(faint, 2));
    QPointF mid(w / 2.0, h / 2.0);
    p.drawEllipse(mid, h * 0.3, h * 0.3);
    p.fillPath(StarPath(mid, h * 0.42, 12, 0.6), QColor(kGold.red(), kGold.green(), kGold.blue(), 22));
    return img;
}

QImage StarterIcon() {
    const int s = 128;
    QImage img(s, s, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; clearing them also keeps the area outside the rounded
    // card transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card(22, 6, 84, 116);
    p.setPen(QPen(kInk, 2));
    p.setBrush(kParchment);
    p.drawRoundedRect(card, 10, 10);
    QRectF inner = card.adjusted(8, 8, -8, -8);
    QLinearGradient sky(inner.topLeft(), inner.bottomLeft());
    sky.setColorAt(0, QColor(20, 16, 60));
    sky.setColorAt(1, QColor(70, 34, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(inner, 5, 5);
    p.setBrush(QColor(244, 232, 190));
    p.drawEllipse(QPointF(58, 56), 22, 22);
    p.setBrush(QColor(28, 20, 70));
    // The crescent is what this smaller disc, in a night-sky colour and shifted right and up,
    // leaves of the moon below it.
    p.drawEllipse(QPointF(68, 50), 19, 19);
    p.fillPath(StarPath(QPointF(80, 86), 13, 5, 0.45), kGold);
    return img;
}

// Cards and faces are paired by position, so faces must be at least as long as cards. The first
// failed save ends the work, and pictures saved before it stay on disk.
bool WriteStarterMedia(const StarterDesigns& designs, const StarterFiles& files) {
    QDir().mkpath(QString::fromStdString(files.media));
    for (std::size_t i = 0; i < designs.cards.size(); ++i) {
        const CardRecord& c = designs.cards[i];
        if (!Save(StarterCardPicture(designs.faces[i]), files.media, c.Picture[SideUpright].trimmed()) ||
            !Save(StarterReversedPicture(designs.faces[i]), files.media, c.Picture[SideReversed].trimmed()))
            return false;
    }
    // The background number is the position plus one, the same count AddSpread uses for SpreadID.
    for (std::size_t i = 0; i < designs.spreads.size(); ++i)
        if (!Save(StarterSpreadBackground(static_cast<int>(i + 1)), files.media,
                  designs.spreads[i].BackgroundPicture.trimmed()))
            return false;
    return true;
}

bool WriteStarterDesigns(const StarterFiles& files) {
    StarterDesigns designs = MakeStarterDesigns();
    // The records are written only after every picture was saved, so a failed picture leaves the
    // record files as they were.
    return WriteStarterMedia(designs, files) && WriteStarterRecords(designs, files);
}
