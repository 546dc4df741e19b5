#pragma once
// The program's own pictures, drawn in code: the default card picture and the pictures of the
// agreement window and the main menu.
#include <QImage>
#include <QPainterPath>

// 121 x 153 pixels, the shape of a card.
QImage DefaultCardImage();
QImage AgreementImage(int width, int height);
QImage MainScreenImage(int width, int height);
// A star of the given points around centre; the inner corners lie at innerRatio of the radius.
QPainterPath StarPath(QPointF centre, double radius, int points, double innerRatio);
