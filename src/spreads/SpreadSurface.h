#pragma once
// The spread design surface: one widget that paints the background picture and the grid, with
// the location boxes on it as focusable widgets. Box positions live in its model, in twips; the
// boxes' pixel geometry is only ever derived from them. The viewer uses it read-only.
#include "spreads/mdlDesignSurface.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>

class OwnKeyReleases;
class QLabel;
class QPushButton;

// One location box: its number, its title and its Attributes button.
class LocationBox : public QWidget {
    Q_OBJECT
  public:
    LocationBox(int number, QWidget* parent);
    const int Number;
    QLabel* lblCardNumber = nullptr;
    QLabel* lblCardTitle = nullptr;
    QPushButton* cmdCardAttributes = nullptr;
    void setCurrent(bool current);
};

class SpreadSurface : public QWidget {
    Q_OBJECT
  public:
    // width and height in twips; the grid spacings follow from them.
    SpreadSurface(int width, int height, bool readOnly, QWidget* parent);

    DesignSurface Model;
    // Boxes 1..32 (0 unused).
    std::array<LocationBox*, 33> picLocation{};

    // Shows boxes 1..count at the model's positions with SpreadLocations' titles; hides the rest.
    void LayoutBoxes(int count);
    // Puts box i where the model has it.
    void PlaceBox(int i);
    void SetTitle(int i, const QString& title);
    // Focuses box i (its Attributes button), which makes it the current location.
    void FocusBox(int i);

    void SetBackground(const QImage& picture, const QString& file);
    void ClearBackground();
    void SetStretch(bool on);
    bool HasBackground() const { return !background_.isNull(); }
    bool Stretch() const { return stretch_; }
    QString BackgroundFile() const { return backgroundFile_; }

    bool GridShown() const { return gridShown_; }
    void ShowGrid(bool on);
    bool Dragging() const { return dragging_; }

  signals:
    // A box was moved by the mouse or the keys.
    void Moved();
    // Enter released on a box, or a click on its Attributes button.
    void AttributesRequested(int i);
    // Delete released on a box.
    void RemoveRequested();

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BoxFocused(int i);
    bool KeyPressed(int i, QKeyEvent* e);
    void MousePressed(int i, const QPoint& global);
    void MouseMoved(const QPoint& global);
    void MouseReleased();

    bool readOnly_;
    // The boxes act on keys released on them.
    OwnKeyReleases* boxKeys_ = nullptr;
    QImage background_;
    QString backgroundFile_;
    bool stretch_ = true;
    bool gridShown_ = false;
    bool dragging_ = false;
    int dragBox_ = 0;
    QPoint dragStart_;
    BoxPosition dragFrom_;
};
