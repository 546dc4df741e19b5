/*
 * Builds the quick-help panel: a drawn sample of a location box on the left, heading, help text
 * and Close button on the right. Load takes the measurements and text of one variant and creates
 * the children in place. The illustration works out its geometry once in its constructor, where
 * each callout also records the line to its part, and paintEvent draws the stored shapes. Real
 * labels and controls lie on top of that drawing as child widgets.
 */
#include "readings/frmHelpPanel.h"

#include "core/mdlFORM.h"
#include "platform/Twips.h"
#include "readings/frmEntryLook.h"
#include "platform/SidePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

namespace {

const QColor Green(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor DarkRed(128, 0, 0);

// The sample location box with its parts, and the green lines from each callout to its part.
class HelpIllustration : public QWidget {
  public:
    HelpIllustration(QWidget* parent, bool diary, int widthTw, int heightTw) : QWidget(parent) {
        SetTwipsGeometry(this, 120, 120, widthTw, heightTw);
        // The box is centred in the panel: a diary panel 3000 twips wide puts its left edge at
        // (3000 - 1695) / 2 = 652. Everything below is placed relative to this box or to the card
        // in it.
        box_ = TwipsRect((widthTw - 1695) / 2, 720, 1695, 975);
        card_ =
            QRect(box_.left() + TwipsToPx(90), box_.top() + TwipsToPx(300), TwipsToPx(390), TwipsToPx(615));

        title_ = NewPlainLabel(this, QStringLiteral("Future  Outlook"), Yellow);
        title_->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
        title_->setGeometry(box_.left() + TwipsToPx(60), box_.top() + TwipsToPx(45), TwipsToPx(1575),
                            TwipsToPx(225));
        // What stands beside the card picture: its name, or the diary's Reversed tick.
        QRect detail(card_.right() + TwipsToPx(90), card_.top() + TwipsToPx(210), 0, TwipsToPx(240));
        // The rectangle starts with no width; moving its right edge stretches it from beside the
        // card to just inside the box.
        detail.setRight(box_.right() - TwipsToPx(30));

        const int top = TwipsToPx(120);
        // The diary needs the lower row because its card list takes up the 435 twips under the box
        // (120 gap and 315 height), which leaves 465 for the callout lines.
        const int row = diary ? box_.bottom() + TwipsToPx(900) : box_.bottom() + TwipsToPx(480);
        Callout("Location Title", Qt::AlignLeft, top,
                QPoint(title_->x() + TwipsToPx(300), title_->y() + title_->height()));
        Callout("Spread Location", Qt::AlignRight, top, QPoint(box_.right() - TwipsToPx(150), box_.top()));
        Callout("Card Image", Qt::AlignLeft, row, QPoint(card_.center().x(), card_.bottom()));
        if (!diary) {
            auto* name = NewPlainLabel(this, QStringLiteral("Magician"), Qt::white);
            name->setGeometry(detail);
            Callout("Card Title", Qt::AlignRight, row,
                    QPoint(detail.left() + TwipsToPx(300), detail.bottom()));
            // The reading's picture ends here with four callouts; the rest belongs to the diary,
            // which has five.
            return;
        }
        auto* reversed = new QCheckBox(QStringLiteral("Reversed"), this);
        reversed->setChecked(true);
        // The sample controls look live but take neither clicks nor the keyboard, so the tick and
        // the list stay as drawn.
        reversed->setAttribute(Qt::WA_TransparentForMouseEvents);
        reversed->setFocusPolicy(Qt::NoFocus);
        SetColors(reversed, DarkRed, Yellow);
        // A check box fills its background with the button colour, not the window colour.
        QPalette boxColours = reversed->palette();
        boxColours.setColor(QPalette::Button, DarkRed);
        reversed->setPalette(boxColours);
        reversed->setGeometry(detail);
        auto* list = new QComboBox(this);
        list->addItem(QStringLiteral("One Cup"));
        list->setAttribute(Qt::WA_TransparentForMouseEvents);
        list->setFocusPolicy(Qt::NoFocus);
        list->setGeometry(box_.left(), box_.bottom() + TwipsToPx(120), box_.width(), TwipsToPx(315));
        Callout("Card Title", Qt::AlignHCenter, row,
                QPoint(list->x() + TwipsToPx(360), list->geometry().bottom()));
        Callout("Cards List", Qt::AlignRight, row,
                QPoint(list->geometry().right() - TwipsToPx(120), list->geometry().bottom()));
    }

    QStringList callouts;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(QColor(128, 128, 128));
        // drawRect puts its right and bottom lines one pixel beyond the rectangle's size, so
        // without the adjustment they would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.fillRect(box_, DarkRed);
        PaintSampleCard(p, card_);
        // The lines come after the box and the card so that they stay visible over them. Child
        // widgets are painted later still and cover any line that passes beneath them.
        p.setPen(QPen(Green, 1));
        for (const auto& l : lines_)
            p.drawLine(l);
    }

  private:
    // A label at the left, the middle or the right of the panel, with a line to its part.
    void Callout(const char* text, Qt::Alignment side, int y, QPoint target) {
        auto* l = NewPlainLabel(this, QString::fromLatin1(text), Qt::white);
        // The size must be settled first, since the position and the start of the line are
        // computed from the label's width and height.
        l->adjustSize();
        int margin = TwipsToPx(60);
        int x = side == Qt::AlignLeft    ? margin
                : side == Qt::AlignRight ? width() - l->width() - margin
                                         : (width() - l->width()) / 2;
        l->move(x, y);
        callouts << l->text();
        // The line leaves the label from the edge that faces its part.
        QPoint from(x + l->width() / 2, target.y() < y ? y : y + l->height());
        lines_.push_back(QLine(from, target));
    }

    // A card face of our own: a framed sun under the numeral of the first trump.
    static void PaintSampleCard(QPainter& p, const QRect& r) {
        p.fillRect(r, QColor(250, 240, 210));
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(QColor(0, 0, 128));
        QFont f = VbFont(QStringLiteral("Times New Roman"), 7, true);
        p.setFont(f);
        p.drawText(QRect(r.left(), r.top() + 3, r.width(), 12), Qt::AlignHCenter, QStringLiteral("I"));
        // The sun sits 4 pixels below the card's middle to leave room for the numeral.
        QPoint c(r.center().x(), r.center().y() + 4);
        p.setBrush(QColor(240, 190, 0));
        p.setPen(QColor(200, 120, 0));
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            // Translating before rotating turns each ray about the sun's centre. The eight rays
            // are 45 degrees apart and run from 7 to 11 pixels out, just clear of the disc of
            // radius 6.
            t.translate(c.x(), c.y());
            t.rotate(i * 45);
            p.drawLine(t.map(QPoint(0, 7)), t.map(QPoint(0, 11)));
        }
        p.drawEllipse(c, 6, 6);
    }

    QRect box_, card_;
    QLabel* title_ = nullptr;
    std::vector<QLine> lines_;
};

} // namespace

QStringList frmHelpPanel::calloutTexts() const {
    // picHelp is declared as a plain QWidget because the illustration class is private to this
    // source; Load puts a HelpIllustration there, which makes the cast valid. Before Load it is
    // null and the list is empty.
    auto* ill = static_cast<HelpIllustration*>(picHelp);
    return ill ? ill->callouts : QStringList();
}

// Derived panels call this once to fill themselves; a second call would create a second set of
// children.
void frmHelpPanel::Load(const HelpVariant& v) {
    setWindowTitle(QStringLiteral("Quick Help"));
    resize(TwipsToPx(v.width), TwipsToPx(v.height));
    cmdEndHelp = new QPushButton(QStringLiteral("&Close"), this);
    PrepareSidePanel(this, cmdEndHelp, v.close);
    SetPanelSizeTwips(this, v.width, v.height);
    // The layout uses the size the panel really has after the call above, converted back to twips,
    // not the size that was asked for.
    const int w = PxToTwips(width()), h = PxToTwips(height());
    const int column = v.diary ? 3240 : 3120; // left edge of the text column

    // The picture starts at 120 and is 240 narrower than the column's left edge, so 120 twips stay
    // free on both sides of it.
    picHelp = new HelpIllustration(this, v.diary, column - 240, h - 240);

    lblHeading = NewPlainLabel(this, QStringLiteral("Quick Help"), QColor(255, 0, 0));
    lblHeading->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    lblHeading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTwipsGeometry(lblHeading, column, 120, w - column - 120, 255);

    cmdEndHelp->setDefault(true);
    SetTwipsGeometry(cmdEndHelp, w - 120 - 975, h - 120 - 375, 975, 375);
    // Return and the keypad's Enter are separate keys in Qt, and a default button answers them by
    // itself only in a QDialog, which this panel is not. The context limits the shortcuts to times
    // when the focus is in the panel.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, cmdEndHelp, &QPushButton::click);
    }

    lblHelp = NewPlainLabel(this, v.helpText, Qt::white);
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height leaves out the 435 above the text, the button with its bottom margin, and a 60
    // twip gap: the text ends at h - 555 and the button starts at h - 495.
    SetTwipsGeometry(lblHelp, column, 435, w - column - 120, h - 435 - 120 - 375 - 60);

    PlaceFormTopLeft(this);
}
