#pragma once

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"

#include <QPointer>
#include <QPropertyNotifier>

#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

// The modal dialog of a multi-step operation: one row per step with its status
// icon and text, the failed step's message, "TENTAR NOVAMENTE" and a close
// button. The user cannot dismiss it while it works; after a complete run with
// autoClose it closes itself (this dialog, never what lies beneath) 300 ms later.
// Esc and closing the window do what the close button does, while it is offered
// and enabled; once every step succeeded Enter does it too. The error a run
// stops at takes only the keys typed once it is on screen.
//
// A page a step opens (a customer to edit, the settings) goes on the page
// stack beneath this dialog: while it is open the dialog steps aside, so that
// the page takes the pointer and the keys, and comes back when the stack is
// down to where it was.
class StepperLoadingDialog : public DefaultDialog {
    Q_OBJECT
public:
    StepperLoadingDialog(QList<StepPtr> steps, std::optional<QList<DialogAction>> actions = std::nullopt,
                         StepperLoadingController *controller = nullptr, std::optional<bool> autoClose = std::nullopt,
                         QWidget *parent = nullptr);
    ~StepperLoadingDialog() override;

    using DefaultDialog::show;
    // Opens the dialog, runs the steps and returns when it is closed.
    static void show(QWidget *ctx, QList<StepPtr> steps, std::optional<QList<DialogAction>> actions = std::nullopt,
                     bool autoClose = true);

    StepperLoadingController *controller() const { return controller_; }
    QPushButton *retryButton() const { return retry_; }
    QPushButton *closeButton() const { return close_; }
    // The caller's action that closes the dialog (when it passes actions of its
    // own): Esc, the window's close and Enter after success act as it does.
    void setCloseButton(QPushButton *b) { callerClose_ = b; }
    void reject() override;
    // Modal until closed; stepping aside hides it without ending the wait.
    int exec() override;
    void done(int r) override;
    // The text under a step as it reads on screen ("" when none), for tests and screenshots.
    QString messageShown(int step) const;

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The close button while it is offered and enabled.
    QPushButton *closeOffered() const;
    void refresh();
    void watch();
    void seguirPaginas();
    void afastar();
    void retornar();
    class Paginas;
    std::unique_ptr<Paginas> paginas_;
    bool afastado_ = false;
    QList<StepPtr> steps_;
    StepperLoadingController *controller_;
    QWidget *rows_;
    QVBoxLayout *rowsLayout_;
    QPushButton *retry_;
    QPushButton *close_;
    QPointer<QPushButton> callerClose_;
    bool started_ = false;
    // The steps were started (after the first frame).
    bool iniciado_ = false;
    static constexpr int kEsperaPrimeiroQuadroMs = 250;
    void iniciar();
    bool refreshing_ = false;
    // The run stands at a failed step.
    bool falhou_ = false;
    std::vector<QPropertyNotifier> notifiers_;
};
