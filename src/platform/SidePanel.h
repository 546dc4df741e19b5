#pragma once
// What the explaining side panels (interpretation windows, quick help) share: a fixed child
// window on black that closes on Esc and as soon as another window of the frame becomes active.
#include <QPointer>
#include <functional>

class QPushButton;
class QWidget;

// The window that had the keyboard when a panel opened. A panel that ends by its own Close or Esc
// gives the keyboard back to it, to the control of it that had it: the frame would otherwise be
// left with no active window and no focused control, so no key would work until a click.
class PanelOpener {
  public:
    // Remembers the frame's active child window.
    PanelOpener();
    void GiveFocusBack() const;

  private:
    QPointer<QWidget> form_;
};

// Attaches form to the frame as a side panel; close runs on Esc, on closeButton and on losing the
// activation. After Esc and closeButton the window that opened the panel gets the keyboard back.
void PrepareSidePanel(QWidget* form, QPushButton* closeButton, std::function<void()> close);
// Gives the panel its outer size (border and caption included), in twips.
void SetPanelSizeTwips(QWidget* form, int width, int height);

// A close action that unloads w only while it is still the loaded window of its class, so a
// panel on its way out never takes its successor with it.
template <class W> std::function<void()> UnloadIfCurrent(W* w, void (*unload)() = &W::unloadForm) {
    QPointer<W> p(w);
    return [p, unload] {
        if (p && W::loaded() == p.data()) unload();
    };
}
