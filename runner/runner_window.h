#pragma once

#include <QMainWindow>

namespace runner {

// The program's one window: "Zantrel <version>" at (10, 10), 1280 by 720
// logical pixels (Qt scales them by the screen's DPI), at least 400 by 480.
// Closing asks first; only Yes ends the program.
class RunnerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RunnerWindow(QWidget *parent = nullptr);

    // Brings the window forward (also from minimised) for a second start.
    void bringToFront();

signals:
    // The user confirmed leaving; the entry ends the event loop with this code.
    void exitRequested(int code);

protected:
    void closeEvent(QCloseEvent *event) override;
};

}  // namespace runner
