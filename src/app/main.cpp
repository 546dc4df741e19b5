#include "app/MDIMainForm.h"
#include "platform/QtMessageSeam.h"
#include "platform/SystemEnd.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtMessageSeam messages;
    SetMessageSeam(&messages);

    MDIMainForm* frame = MDIMainForm::instance();
    // The system ending the program closes it without questions; the frame's unload empties Temp/.
    static bool systemEnded = false;
    CallOnSystemEnd([] {
        systemEnded = true;
        QCoreApplication::exit(0);
    });
    frame->showMaximized();
    // Let the frame take its maximised size before the windows are placed in it.
    QCoreApplication::processEvents();
    // The data lives beside the executable.
    if (!frame->Form_Load(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString())) return 0;
    if (systemEnded) {
        // Ended while start-up's converter was open: the main loop never ran.
        frame->Form_Unload();
        return 0;
    }
    return app.exec();
}
