/*
 * Shows a spread as up to 32 location boxes over an optional background picture and grid, and lets
 * the user move them by mouse or keyboard. Positions live in Model in twips; input changes the
 * model first, and PlaceBox then carries the result to the widget in pixels. One event filter
 * serves the boxes and their children and finds the box by the "location" property. The box in
 * hand is shared with other windows through CurrentLocation, which a read-only surface never
 * changes. Listeners learn of user actions from the signals Moved, RemoveRequested and
 * AttributesRequested.
 */
#include "spreads/SpreadSurface.h"

#include "core/mdlVariables.h"
#include "platform/Keys.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <optional>

namespace {

const QColor kGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);
// The system's menu colour, as the grid lines were drawn.
const QColor kGridColor(212, 208, 200);

// Plain text keeps a title such as "<b>" from being read as markup.
QLabel* BoxLabel(QWidget* box, int left, int top, int width, int height, const QColor& fore) {
    auto* l = new QLabel(box);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    SetForeColor(l, fore);
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

std::optional<MoveKey> ArrowKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return MoveKey::Left;
    case Qt::Key_Right:
        return MoveKey::Right;
    case Qt::Key_Up:
        return MoveKey::Up;
    case Qt::Key_Down:
        return MoveKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

LocationBox::LocationBox(int number, QWidget* parent) : QWidget(parent), Number(number) {
    setObjectName(QStringLiteral("picLocation%1").arg(number));
    resize(TwipsToPx(DesignSurface::BoxWidth), TwipsToPx(DesignSurface::BoxHeight));
    setFocusPolicy(Qt::StrongFocus);
    lblCardNumber = BoxLabel(this, 240, 360, 255, 255, Qt::white);
    lblCardNumber->setAlignment(Qt::AlignCenter);
    lblCardNumber->setText(QString::number(number));
    lblCardTitle = BoxLabel(this, 720, 45, 975, 435, QColor(255, 255, 0));
    lblCardTitle->setFont(VbFont(QStringLiteral("Arial"), 8.25));
    cmdCardAttributes = new QPushButton(QStringLiteral("Attributes"), this);
    SetTwipsGeometry(cmdCardAttributes, 720, 600, 900, 310);
    setCurrent(false);
    // A box starts out hidden and disabled; LayoutBoxes brings up those the spread uses.
    hide();
    setEnabled(false);
}

void LocationBox::setCurrent(bool current) {
    SetSurfaceColor(this, current ? kNavy : kGrey);
}

SpreadSurface::SpreadSurface(int width, int height, bool readOnly, QWidget* parent)
    : QWidget(parent), Model(width, height), readOnly_(readOnly), boxKeys_(new OwnKeyReleases(this)) {
    resize(TwipsToPx(width), TwipsToPx(height));
    SetSurfaceColor(this, Qt::black);
    for (int i = 1; i <= DesignSurface::MaxLocations; ++i) {
        auto* box = new LocationBox(i, this);
        picLocation[static_cast<std::size_t>(i)] = box;
        // Mouse and key events go to the child under the pointer or with the focus, so the
        // children need the number and the filter as well as the box.
        for (QWidget* w : std::initializer_list<QWidget*>{box, box->lblCardNumber, box->lblCardTitle,
                                                          box->cmdCardAttributes}) {
            w->setProperty("location", i);
            w->installEventFilter(this);
        }
        // The box becomes current before the signal goes out, so a listener that reads
        // CurrentLocation finds this one. On a read-only surface CurrentLocation stays as it was,
        // and only the signal's number tells the box.
        connect(box->cmdCardAttributes, &QPushButton::clicked, this, [this, i] {
            FocusBox(i);
            emit AttributesRequested(i);
        });
        PlaceBox(i);
    }
}

// Handles all 32 boxes on each call, so going from 10 locations to 7 also blanks and hides boxes 8
// to 10. It removes every highlight but leaves CurrentLocation alone.
void SpreadSurface::LayoutBoxes(int count) {
    for (int i = 1; i <= DesignSurface::MaxLocations; ++i) {
        LocationBox* box = picLocation[static_cast<std::size_t>(i)];
        bool shown = i <= count;
        PlaceBox(i);
        box->setCurrent(false);
        SetTitle(i, shown && i < static_cast<int>(SpreadLocations.size())
                        ? ToQ(SpreadLocations[static_cast<std::size_t>(i)].LocationTitle.trimmed())
                        : QString());
        box->setEnabled(shown);
        box->setVisible(shown);
    }
}

// Goes only from model to widget, so rounding to pixels never gets back into the stored twips.
void SpreadSurface::PlaceBox(int i) {
    const BoxPosition& b = Model.Box[static_cast<std::size_t>(i)];
    picLocation[static_cast<std::size_t>(i)]->move(TwipsToPx(b.Left), TwipsToPx(b.Top));
}

void SpreadSurface::SetTitle(int i, const QString& title) {
    picLocation[static_cast<std::size_t>(i)]->lblCardTitle->setText(title);
}

void SpreadSurface::FocusBox(int i) {
    LocationBox* box = picLocation[static_cast<std::size_t>(i)];
    box->cmdCardAttributes->setFocus(Qt::OtherFocusReason);
    // Focus does not arrive while the window is inactive; the box is current all the same.
    BoxFocused(i);
}

void SpreadSurface::SetBackground(const QImage& picture, const QString& file) {
    background_ = picture;
    backgroundFile_ = file;
    update();
}

void SpreadSurface::ClearBackground() {
    background_ = QImage();
    backgroundFile_.clear();
    update();
}

void SpreadSurface::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void SpreadSurface::ShowGrid(bool on) {
    gridShown_ = on;
    update();
}

// The grid is drawn over the picture, and the boxes, being child widgets, appear above both.
// Without stretching, the picture keeps its size from the top left corner.
void SpreadSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull()) {
        if (stretch_)
            p.drawImage(rect(), background_);
        else
            p.drawImage(0, 0, background_);
    }
    if (!gridShown_) return;
    p.setPen(kGridColor);
    for (int i = 0; i <= 33; ++i) {
        int y = TwipsToPx(i * Model.GridRowHeight);
        p.drawLine(0, y, width(), y);
    }
    // The columns run down past the surface's bottom edge, as they were drawn.
    int bottom = TwipsToPx(Model.Height + Model.SurfaceTop);
    for (int j = 0; j <= 47; ++j) {
        int x = TwipsToPx(j * Model.GridColumnWidth);
        p.drawLine(x, 0, x, bottom);
    }
}

// The old highlight goes off before the new one comes on. When the same box is focused again, the
// reverse order would leave it unlit. The range check covers the case that no box is current yet.
void SpreadSurface::BoxFocused(int i) {
    if (readOnly_) return;
    if (CurrentLocation >= 1 && CurrentLocation <= DesignSurface::MaxLocations)
        picLocation[static_cast<std::size_t>(CurrentLocation)]->setCurrent(false);
    picLocation[static_cast<std::size_t>(i)]->setCurrent(true);
    CurrentLocation = i;
}

// True means the key is used up. Shift with an arrow moves the box, Ctrl+Shift with an arrow does
// nothing but is swallowed, and an arrow without Shift is passed on.
bool SpreadSurface::KeyPressed(int i, QKeyEvent* e) {
    std::optional<MoveKey> key = ArrowKey(e->key());
    if (!key) return false;
    // Only Shift alone moves a box; the keypad flag of the arrow keys does not count.
    Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (readOnly_) return false;
    // Shift with another key held is swallowed too, so the arrows never move the focus instead.
    if (mods != Qt::ShiftModifier) return mods.testFlag(Qt::ShiftModifier);
    MoveBoxByKey(Model, i, *key);
    PlaceBox(i);
    emit Moved();
    return true;
}

// Keeps the pointer and the box position at the start of the drag. On a read-only surface
// dragging_ stays false, which also turns off MouseMoved and MouseReleased.
void SpreadSurface::MousePressed(int i, const QPoint& global) {
    if (readOnly_) return;
    dragging_ = true;
    dragBox_ = i;
    dragStart_ = global;
    dragFrom_ = Model.Box[static_cast<std::size_t>(i)];
}

// Each move is worked out from the start of the drag, not from the last event, so rounding does
// not add up and returning the pointer returns the box.
void SpreadSurface::MouseMoved(const QPoint& global) {
    if (!dragging_) return;
    // The point under the pointer stays under it; the box may leave the surface meanwhile.
    QPoint d = global - dragStart_;
    ::PlaceBox(Model, dragBox_, dragFrom_.Left + PxToTwips(d.x()), dragFrom_.Top + PxToTwips(d.y()));
    // The global PlaceBox above changed only the model; this member moves the widget to match.
    PlaceBox(dragBox_);
    emit Moved();
}

void SpreadSurface::MouseReleased() {
    if (!dragging_) return;
    dragging_ = false;
    // The box may have been dropped outside, so it is brought back in before any snapping, and the
    // widget is placed once both are done.
    KeepInsideSurface(Model, dragBox_);
    // A drag that ends back on the grid marks nothing it had not marked while moving.
    if (Model.SnapOn && SnapToGrid(Model, dragBox_)) emit Moved();
    PlaceBox(dragBox_);
}

// Returning true keeps the event from the widget; whatever is not handled goes on to the base
// class.
bool SpreadSurface::eventFilter(QObject* watched, QEvent* event) {
    QVariant v = watched->property("location");
    if (!v.isValid()) return QWidget::eventFilter(watched, event);
    int i = v.toInt();
    LocationBox* box = picLocation[static_cast<std::size_t>(i)];
    bool isLabel = watched == box->lblCardNumber || watched == box->lblCardTitle;
    bool isButton = watched == box->cmdCardAttributes;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == box || isButton) BoxFocused(i);
        break;
    case QEvent::KeyPress:
        if (watched == box || isButton) return KeyPressed(i, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease: {
        // Delete and Enter act on release, for the box or its button, and only with the key that
        // boxKeys_ reports. A read-only surface leaves both to the widget.
        if ((watched != box && !isButton) || readOnly_) break;
        int key = boxKeys_ ? boxKeys_->OwnRelease(event) : 0;
        if (key == Qt::Key_Delete) {
            emit RemoveRequested();
            return true;
        }
        if (IsEnterKey(key)) {
            // Takes the same path as a mouse click: the clicked handler focuses the box and emits
            // AttributesRequested.
            box->cmdCardAttributes->click();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == box || isLabel) {
            if (isLabel) {
                box->setFocus(Qt::MouseFocusReason);
                BoxFocused(i);
            }
            // Global coordinates are needed because the box moves with the pointer, and positions
            // relative to it would shift during the drag.
            MousePressed(i, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // A press on a label is used up here; passed on, it could reach the parent box and be
            // handled a second time.
            return isLabel;
        }
        break;
    case QEvent::MouseMove:
        // Qt sends the moves and the release to the widget that was pressed, so a drag begun on a
        // label goes on arriving there.
        if (watched == box || isLabel)
            MouseMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (watched == box || isLabel) MouseReleased();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
