#pragma once
// What the designer's attributes panel and the viewer's read-only one share: a side panel with
// the current location's title, description and three questions.
#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class LocationPanel : public QWidget {
    Q_OBJECT
  public:
    QLineEdit* txtTitle = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    // Questions 1..3 (0 unused).
    std::array<QLineEdit*, 4> txtQuestion{};
    QPushButton* cmdClose = nullptr;

  protected:
    // Builds the panel (outer size in twips) for SpreadLocations(CurrentLocation).
    LocationPanel(int width, int height, bool readOnly);
    // Attaches it to the frame; close runs on Close, Esc and when another window becomes active.
    void Attach(const std::function<void()>& close);

  private:
    int width_, height_;
};

// Gives the focus back to box i's Attributes button of the window that shows the spread.
class SpreadSurface;
void FocusAttributesButton(SpreadSurface* surface, int i);
