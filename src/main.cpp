#include "core/MDIMainForm.h"
#include "platform/QtMessageSeam.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtMessageSeam messages;
    SetMessageSeam(&messages);

    MDIMainForm* frame = MDIMainForm::instance();
    frame->showMaximized();
    // Let the frame take its maximised size before the windows are placed in it.
    QCoreApplication::processEvents();
    // The data lives beside the executable.
    if (!frame->Form_Load(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString())) return 0;
    return app.exec();
}
