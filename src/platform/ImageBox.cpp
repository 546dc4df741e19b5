/*
 * Draws a pixmap in a widget, reports left clicks, and provides helpers that load and measure
 * pictures. The setters only store state and schedule a repaint; paintEvent later draws from what
 * is stored then.
 */
#include "platform/ImageBox.h"

#include "platform/Twips.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setTwipsGeometry(int left, int top, int width, int height) {
    // The getters return these stored twips, not values computed back from the widget's pixels.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    SetTwipsGeometry(this, left, top, width, height);
}

void ImageBox::setStretch(bool on) {
    stretch_ = on;
    update();
}

void ImageBox::setPicture(const QPixmap& p) {
    picture_ = p;
    update();
}

void ImageBox::clearPicture() {
    picture_ = QPixmap();
    file_.clear();
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    if (stretch_)
        p.drawPixmap(rect(), picture_);
    else
        p.drawPixmap(0, 0, picture_);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* e) {
    // A press dragged off the box and released outside it is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(e);
}

QImage LoadPictureFile(const QString& path, bool* invalid) {
    if (invalid) *invalid = false;
    QImageReader reader(path);
    // The file's content picks the decoder, so a wrong extension does not matter.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    // A missing or unreadable file gives a null image with invalid left false.
    if (img.isNull() && invalid) {
        auto e = reader.error();
        *invalid = e == QImageReader::InvalidDataError || e == QImageReader::UnsupportedFormatError;
    }
    return img;
}

QSize PictureSizeHimetric(const QImage& image) {
    // 100 pixels give 2645.83, rounded to 2646.
    auto him = [](int px) { return static_cast<int>(std::lround(px * 2540.0 / 96.0)); };
    return QSize(him(image.width()), him(image.height()));
}
