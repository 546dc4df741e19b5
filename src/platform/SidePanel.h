#pragma once
// What the explaining side panels (interpretation windows, quick help) share: a fixed child
// window on black that closes on Esc and as soon as another window of the frame becomes active.
#include <QPointer>
#include <functional>

class QWidget;

// Attaches form to the frame as a side panel; close runs on Esc and on losing the activation.
void PrepareSidePanel(QWidget* form, std::function<void()> close);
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
