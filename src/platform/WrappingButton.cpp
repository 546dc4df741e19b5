#include "platform/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr double kSmallestPoints = 5.0;

// The font's largest size, down to the smallest readable one, at which the text fits the room.
QFont FittingFont(QFont font, const QRect& room, const QString& text) {
    for (double pt = font.pointSizeF(); pt > kSmallestPoints; pt -= 0.5) {
        font.setPointSizeF(pt);
        const QRect need = QFontMetrics(font).boundingRect(room, kFlags, text);
        if (need.width() <= room.width() && need.height() <= room.height()) return font;
    }
    font.setPointSizeF(kSmallestPoints);
    return font;
}

} // namespace

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // The style draws the button itself; the caption is drawn here, wrapped.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    const QRect room =
        style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).adjusted(1, 0, -1, 0);
    if (font().pointSizeF() > 0) p.setFont(FittingFont(font(), room, caption));
    style()->drawItemText(&p, room, kFlags, opt.palette, isEnabled(), caption, QPalette::ButtonText);
}
