// Makes the starter designs at build time.
//   ambrelis_starter --folder <program folder>   record files and Cards/ of a program folder
//   ambrelis_starter --package <package file> <work folder>   the starter package
//   ambrelis_starter --icon <png file>           the program's icon
#include "StarterArt.h"
#include "StarterPackage.h"

#include <QGuiApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // Drawing text needs the font system, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "--package")) {
        std::fprintf(stderr,
                     "usage: %s --folder <program folder> | --package <package file> <work folder> | --icon "
                     "<png file>\n",
                     argv[0]);
        return 2;
    }
    std::string what = argv[1], where = argv[2];
    if (what == "--package") return WriteStarterPackage(argv[3], where) ? 0 : 1;
    if (what == "--folder") return WriteStarterDesigns(ProgramFolderFiles(where)) ? 0 : 1;
    if (what == "--icon") return StarterIcon().save(QString::fromLocal8Bit(where.c_str()), "PNG") ? 0 : 1;
    std::fprintf(stderr, "unknown choice %s\n", what.c_str());
    return 2;
}
