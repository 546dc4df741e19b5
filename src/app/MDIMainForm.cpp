/*
 * Builds the program's single main window and runs start-up and shutdown around it. The first call
 * of instance() creates the frame, and its constructor registers callbacks that let other code
 * reach it. Form_Load hands StartUp its two window-dependent steps, then opens the agreement
 * window if start-up succeeds. Closing passes through Form_QueryUnload, which either asks the user
 * or empties the temporary folder.
 */
#include "app/MDIMainForm.h"

#include "app/frmAgreement.h"
#include "app/frmConvert.h"
#include "app/frmMainScreen.h"
#include "app/mdlStartup.h"
#include "core/mdlSubRoutines.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>

namespace {
// Becomes null by itself when the window is destroyed, so exists() turns false and no dangling
// pointer is returned.
QPointer<MDIMainForm> g_frame;
}

MDIMainForm* MDIMainForm::instance() {
    if (!g_frame) g_frame = new MDIMainForm();
    return g_frame;
}

bool MDIMainForm::exists() {
    return !g_frame.isNull();
}

MDIMainForm::MDIMainForm() {
    setWindowTitle(QStringLiteral("Ambrelis - Your cards, your spreads, your diary"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(QBrush(Qt::black));
    setCentralWidget(mdiArea_);
    // The restored size, centred on the screen; start-up shows the frame maximised.
    QRect restored(0, 0, TwipsToPx(9885), TwipsToPx(5595));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        restored.moveCenter(screen->availableGeometry().center());
    setGeometry(restored);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MDIMainForm::Form_Unload);
    // These callbacks must not run before the constructor returns: g_frame is still null until
    // then, so instance() would start building a second frame.
    InstallShell({[] { return static_cast<QWidget*>(MDIMainForm::instance()); },
                  [] { return MDIMainForm::instance()->mdiArea(); },
                  [] { ShowForm(frmMainScreen::instance()); }});
}

bool MDIMainForm::Form_Load(const std::string& programFolder) {
    StartupHooks hooks;
    hooks.writeDefaultPicture = [](const std::string& path) {
        // Referring to the agreement window loads it, and its load shows it.
        return frmAgreement::instance()->SaveDummyPicture(path);
    };
    hooks.showConverter = [] {
        int result = frmConvert::instance()->exec();
        // Every result other than Accepted and Failed, such as the dialog being closed, counts as
        // Cancelled.
        return result == QDialog::Accepted    ? ConverterOutcome::Converted
               : result == frmConvert::Failed ? ConverterOutcome::Failed
                                              : ConverterOutcome::Cancelled;
    };
    if (!StartUp(programFolder, hooks)) return false;
    ShowForm(frmAgreement::instance());
    return true;
}

void MDIMainForm::Form_Unload() {
    CleanUpTempFolder();
}

bool MDIMainForm::Form_QueryUnload(UnloadMode mode) {
    if (mode == UnloadMode::ControlMenu) {
        ConfirmExit();
        return false;
    }
    Form_Unload();
    return true;
}

void MDIMainForm::closeEvent(QCloseEvent* event) {
    // Only the window system's close (the user's close box) arrives as a spontaneous event.
    event->setAccepted(Form_QueryUnload(event->spontaneous() ? UnloadMode::ControlMenu : UnloadMode::Other));
}
