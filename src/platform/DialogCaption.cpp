#include "platform/DialogCaption.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace {

constexpr int Border = 2;
const char* ClientName = "dialogClient";

// The caption: the window title in white on the title colour; pressing it moves the dialog.
class CaptionBar : public QLabel {
  public:
    explicit CaptionBar(QDialog* dialog) : QLabel(dialog), dialog_(dialog) {
        setObjectName(QStringLiteral("dialogCaption"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        QFont f = dialog->font();
        f.setBold(true);
        setFont(f);
        setAutoFillBackground(true);
        setText(dialog->windowTitle());
        dialog->installEventFilter(this);
        Paint(true);
    }
    int barHeight() const { return fontMetrics().height() + 6; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == dialog_) {
            if (e->type() == QEvent::WindowTitleChange) setText(dialog_->windowTitle());
            if (e->type() == QEvent::ActivationChange) Paint(dialog_->isActiveWindow());
            if (e->type() == QEvent::Resize)
                setGeometry(Border, Border, dialog_->width() - 2 * Border, barHeight());
        }
        return QLabel::eventFilter(watched, e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // The window manager moves it where it can; otherwise it follows the pointer.
        QWindow* w = dialog_->windowHandle();
        dragging_ = !(w && w->startSystemMove());
        grabOffset_ = e->globalPosition().toPoint() - dialog_->pos();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_) dialog_->move(e->globalPosition().toPoint() - grabOffset_);
    }
    void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

  private:
    void Paint(bool active) {
        QPalette p = palette();
        p.setColor(QPalette::Window, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
        p.setColor(QPalette::WindowText, active ? Qt::white : QColor(192, 192, 192));
        setPalette(p);
    }
    QDialog* dialog_;
    bool dragging_ = false;
    QPoint grabOffset_;
};

// The border, drawn over the dialog's edges and passing every mouse event through.
class BorderOverlay : public QWidget {
  public:
    explicit BorderOverlay(QDialog* dialog) : QWidget(dialog) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(dialog->rect());
        dialog->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            setGeometry(static_cast<QWidget*>(watched)->rect());
            raise();
        }
        return QWidget::eventFilter(watched, e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setPen(QPen(QColor(192, 192, 192), Border));
        g.drawRect(QRectF(rect()).adjusted(Border / 2.0, Border / 2.0, -Border / 2.0, -Border / 2.0));
    }
};

} // namespace

void UseOwnCaption(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    auto* caption = new CaptionBar(dialog);
    int top = Border + caption->barHeight();
    if (dialog->layout()) {
        // A dialog laid out by Qt (a message box) keeps its layout below the caption.
        dialog->setContentsMargins(Border, top, Border, Border);
    } else {
        // Controls placed by position keep their places in a client area under the caption.
        QSize client = dialog->size();
        auto* area = new QWidget(dialog);
        area->setObjectName(QString::fromLatin1(ClientName));
        for (QObject* child : dialog->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Controls hidden by design stay hidden; the others show with the area.
            if (!w || w == area || w == caption || w->isWindow()) continue;
            w->setParent(area);
        }
        area->setGeometry(Border, top, client.width(), client.height());
        dialog->resize(client.width() + 2 * Border, client.height() + top + Border);
    }
    caption->setGeometry(Border, Border, dialog->width() - 2 * Border, caption->barHeight());
    new BorderOverlay(dialog);
}

QWidget* DialogClient(QWidget* dialog) {
    if (auto* area = dialog->findChild<QWidget*>(QString::fromLatin1(ClientName), Qt::FindDirectChildrenOnly))
        return area;
    return dialog;
}
