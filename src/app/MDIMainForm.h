#pragma once
// The frame: a maximised multiple-document window without menu bar; every working window is a
// child in it and every dialog is modal over it.
#include <QMainWindow>
#include <string>

class QMdiArea;

class MDIMainForm : public QMainWindow {
    Q_OBJECT
  public:
    static MDIMainForm* instance();
    static bool exists();
    QMdiArea* mdiArea() const { return mdiArea_; }

    // Start-up from the program folder: folders, record files, the default card picture, the
    // older-format test and the agreement window. False when the program ended during it.
    bool Form_Load(const std::string& programFolder);
    // The frame's unload when the system ends the program: empties Temp/.
    void Form_Unload();

    // How the frame is being closed: by the user's close box, or by the system or the program.
    enum class UnloadMode { ControlMenu, Other };
    // Whether the close may go on. The close box asks ConfirmExit (Yes ends the program at once,
    // so a return means No); any other close asks nothing and runs the unload.
    bool Form_QueryUnload(UnloadMode mode);

  protected:
    // The user's close box asks first; a close by the system asks nothing.
    void closeEvent(QCloseEvent* event) override;

  private:
    MDIMainForm();
    QMdiArea* mdiArea_ = nullptr;
};
