// Window tests under a real window manager: the xcb platform when DISPLAY names a display with a
// window manager on it, else the offscreen platform with every test skipped.
#include "WmSupport.h"

#include "core/mdlMessages.h"
#include "platform/MdiChild.h"
#include "platform/QtMessageSeam.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef AMBRELIS_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {
// Set once in main before any test runs. It stays false in a build without xcb, so the tests that
// ask for a window manager skip.
bool g_windowManager = false;

#ifdef AMBRELIS_HAVE_XCB
// The 0 lets the server create a name it does not know yet. A failed request has no reply and
// gives XCB_ATOM_NONE. Replies belong to the caller, who must free them.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(r);
    return a;
}

// Cardinal or window values of a property, empty when it is not set.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t w, const char* name) {
    std::vector<uint32_t> values;
    // Reads without deleting the property, from its start, at most 64 units of 32 bits.
    auto cookie = xcb_get_property(c, 0, w, Atom(c, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    if (r && r->format == 32) {
        auto* v = static_cast<uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes: four values come as 16 bytes, so dividing by 4 gives the count.
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return values;
}

// Uses a connection of its own, because the answer decides which platform QApplication is started
// with and so is needed before Qt has one.
bool DisplayHasWindowManager() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display, &screenNumber);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // DISPLAY may name a screen other than the first, and a window manager announces itself on
        // the root window of its own screen. The loop steps to that screen.
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        found = it.rem && !Property(c, it.data->root, "_NET_SUPPORTING_WM_CHECK").empty();
    }
    // xcb_connect gives an object even when it fails, so it is released on both paths.
    xcb_disconnect(c);
    return found;
}
#endif
} // namespace

bool WindowManagerRunning() {
    return g_windowManager;
}

// Empty without a window manager, or when the window has no such property (yet). A child widget
// may be passed: the top-level window around it is asked.
std::vector<uint32_t> FrameExtents(QWidget* window) {
#ifdef AMBRELIS_HAVE_XCB
    if (!g_windowManager) return {};
    xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
    std::vector<uint32_t> v;
    if (!xcb_connection_has_error(c))
        v = Property(c, static_cast<xcb_window_t>(window->window()->winId()), "_NET_FRAME_EXTENTS");
    xcb_disconnect(c);
    return v;
#else
    (void)window;
    return {};
#endif
}

void WaitForWindowManager(int ms) {
    QTest::qWait(ms);
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

// Returns at once and looks every 20 ms by timer, using up ms as it goes: 60 gives looks at about
// 20, 40, 60 and 80 ms. Both functions are captured by value because they outlive this call;
// whatever they refer to must live as long.
void WhenShown(const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& act, int ms) {
    QTimer::singleShot(20, [find, act, ms] {
        QWidget* w = find();
        if (w && w->isVisible())
            act(w);
        else if (ms > 0)
            WhenShown(find, act, ms - 20);
    });
}

void ClickCenter(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

namespace {
QWidget* KeyTarget() {
    QWidget* f = QApplication::focusWidget();
    return f ? f : FrameWindow();
}
} // namespace

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(KeyTarget(), key, modifiers);
}

void KeyDown(Qt::Key key) {
    QTest::keyPress(KeyTarget(), key);
}

void KeyUp(Qt::Key key) {
    QTest::keyRelease(KeyTarget(), key);
}

// The pauses let windows open, close and pass on the focus, so that the release finds its target
// afresh.
void PressAndRelease(Qt::Key key) {
    KeyDown(key);
    WaitForWindowManager(300);
    KeyUp(key);
    WaitForWindowManager(300);
}

// Works in two stages: first the real message box is answered by a key press alone, then that
// key's release is sent to the window while a timer watches for dialogs it sets off.
int AskAndAnswerByKeys(QWidget* window, Qt::Key asks, Qt::Key answer) {
    QtMessageSeam real;
    MessageSeam* scripted = GetMessageSeam();
    SetMessageSeam(&real);
    // Set up before the key is sent, since the box runs its own event loop and the key call may
    // not return until it is answered.
    WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
              [answer](QWidget* box) {
                  UseDialog(box);
                  KeyDown(answer);
              });
    PressAndRelease(asks);
    // The real seam is a local object, so the scripted one must be back before this function ends.
    SetMessageSeam(scripted);
    ExpectChildWindowHasTheFocus(window, "question answered");

    auto count = std::make_shared<int>(0);
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [count] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++*count;
            d->reject();
        }
    });
    // Started before the release: a dialog opened by it could block in its own loop, and only a
    // timer running there can reject it.
    guard.start(50);
    KeyUp(answer);
    WaitForWindowManager();
    return *count;
}

// The click happens when the returned function is called, not here, so the button must still exist
// then.
std::function<QWidget*()> ClickOn(QPushButton* b) {
    return [b] {
        ClickCenter(b);
        return static_cast<QWidget*>(b);
    };
}

void ExpectPanelGivesTheKeyboardBack(QWidget* owner, const PanelUse& use) {
    SCOPED_TRACE(use.name + (use.byEsc ? ", closed by Esc" : ", closed by its Close"));
    QWidget* opener = use.open();
    ASSERT_TRUE(WaitUntil([&] { return use.loaded() != nullptr; }));
    QWidget* panel = use.loaded();
    ExpectChildWindowHasTheFocus(panel, "panel open");
    if (use.byEsc)
        PressKey(Qt::Key_Escape);
    else
        ClickCenter(use.closeButton(panel));
    // From here on the panel may be destroyed, so its pointer is not used again.
    ASSERT_TRUE(WaitUntil([&] { return use.loaded() == nullptr; }));
    ExpectChildWindowHasTheFocus(owner, "panel closed");
    EXPECT_EQ(QApplication::focusWidget(), opener);
}

void ExpectAccessKeyOpens(Qt::Key key, const std::function<QWidget*()>& loaded,
                          const std::function<QPushButton*(QWidget*)>& cancel) {
    // A button's access key clicks it a moment later, so the dialog comes up after the key.
    auto opened = std::make_shared<bool>(false);
    // Set up before the key goes out. The flag is shared, so a timer that fires after this
    // function has given up still has something valid to write to.
    WhenShown(loaded, [opened, cancel](QWidget* dialog) {
        *opened = true;
        UseDialog(dialog);
        ClickCenter(cancel(dialog));
    });
    PressKey(key, Qt::AltModifier);
    // Nothing is loaded before the dialog opens either, so the flag is needed to tell closed from
    // not yet opened.
    EXPECT_TRUE(WaitUntil([&] { return *opened && !loaded(); }))
        << "Alt+" << QKeySequence(key).toString().toStdString();
}

void UseDialog(QWidget* dialog) {
    // Activation is only a request to the window manager, so the wait below has to confirm it.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    WaitForWindowManager(200);
}

void ExpectChildWindowHasTheFocus(QWidget* form, const char* when) {
    // The outcome of the wait is not used: the checks below run either way and show which
    // condition failed.
    WaitUntil([form] {
        QWidget* f = QApplication::focusWidget();
        return QApplication::activeWindow() == FrameWindow() && f && form->isAncestorOf(f);
    });
    EXPECT_EQ(QApplication::activeWindow(), FrameWindow()) << when;
    EXPECT_EQ(static_cast<QWidget*>(FrameArea()->activeSubWindow()), OuterWindow(form)) << when;
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && form->isAncestorOf(f) && f->isVisible()) << when;
}

int main(int argc, char** argv) {
#ifdef AMBRELIS_HAVE_XCB
    g_windowManager = DisplayHasWindowManager();
#endif
    // The test script starts a window manager: then a missing one is a failure, not a skip.
    if (!g_windowManager && std::getenv("AMBRELIS_REQUIRE_WM")) {
        std::fprintf(stderr, "No window manager on DISPLAY.\n");
        return 1;
    }
    // Qt picks its platform when QApplication is constructed, so this must come first. It replaces
    // a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", g_windowManager ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
