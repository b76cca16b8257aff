/*
 * Sets up the main window and turns a request to close it into a question. A confirmed answer only
 * emits exitRequested; whoever is connected to that signal ends the event loop, and the window
 * itself stays open.
 */
#include "runner/runner_window.h"

#include "platform/modular/modular.h"
#include "platform/os/paths.h"

#include <QCloseEvent>
#include <QMessageBox>

namespace runner {

RunnerWindow::RunnerWindow(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zantrel ") + os::appVersion());
    move(10, 10);
    resize(1280, 720);
    setMinimumSize(400, 480);
}

void RunnerWindow::bringToFront() {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void RunnerWindow::closeEvent(QCloseEvent *event) {
    // The window stays whatever the answer: the entry tears it down on the way out.
    event->ignore();
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Sair"), QStringLiteral("Tem certeza que deseja sair do sistema?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    if (modular::Modular::execDialog(&pergunta, QStringLiteral("sair")) == QMessageBox::Yes) emit exitRequested(0);
}

}  // namespace runner
