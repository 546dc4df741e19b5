#pragma once
// Each window class has exactly one instance, reached through instance(). Unloading drops the
// widgets; state that must outlive the window lives in static members of the class.
#include "platform/MdiChild.h"

#include <QPointer>
#include <QWidget>

template <class W> class SingleForm {
  public:
    // The loaded window, loading it first when needed.
    static W* instance() {
        if (!s_form) s_form = new W();
        return s_form;
    }
    // The window when loaded, else nullptr; never loads it.
    static W* loaded() { return s_form.data(); }
    static bool isLoaded() { return !s_form.isNull(); }
    // Unloads the window: hides it at once and deletes it once control returns to the event loop.
    static void unloadForm() {
        W* w = s_form.data();
        if (!w) return;
        s_form = nullptr;
        QWidget* outer = OuterWindow(w);
        outer->hide();
        outer->deleteLater();
    }

  private:
    static inline QPointer<W> s_form;
};
