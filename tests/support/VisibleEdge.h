#pragma once
// A box on a black window shows its edge, focused or not, so the user sees where it is.
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

inline void ExpectVisibleEdge(QWidget* box) {
    const QImage shot = box->grab().toImage();
    const int w = shot.width(), h = shot.height();
    for (QPoint p : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        EXPECT_GE(qGray(shot.pixel(p)), 96)
            << box->objectName().toStdString() << " edge at " << p.x() << "," << p.y();
}
