#pragma once

#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <QList>
#include <QProperty>
#include <QString>

#include <functional>
#include <memory>

class QPushButton;
class QWidget;
class StepperLoadingDialog;

// The text the terminal step shows under its title while it works.
class StatusCancelamentoTransacaoPos {
public:
    QProperty<QString> statusText;
    void setStatusText(const QString &t) { statusText = t; }
};

// Refunds the card transactions of a deleted sale on the payment terminals.
// A failed run offers retry and "PULAR PASSO" (delete without the refund).
class StepCancelarTransacaoPosStore : public StepStore {
public:
    using Confirmar = std::function<bool(QWidget *ctx, const QString &titulo, const QString &mensagem, const QString &ok,
                                         const QString &cancelar)>;
    StepCancelarTransacaoPosStore(QWidget *ctx, Action cancelamento, std::shared_ptr<StatusCancelamentoTransacaoPos> status,
                                  Confirmar confirmar = {});

    QWidget *loadDetails() override;
    QWidget *errorDetails() override;
    // Skips this step after confirmation; the following steps still run.
    void pularPasso();
    const std::shared_ptr<StatusCancelamentoTransacaoPos> &statusCancelamento() const { return status_; }

private:
    QWidget *ctx_;
    std::shared_ptr<StatusCancelamentoTransacaoPos> status_;
    Confirmar confirmar_;
};

// The deletion's step dialog: its close button ("VOLTAR" or "OK") stays off
// while a step runs and while the terminal step is the current one, so a
// failed refund is left only by retrying or skipping it.
class StepperExcluirNegociacaoDialog {
public:
    static void show(QWidget *ctx, QList<StepPtr> steps);
    // The dialog, not shown yet (tests open it themselves). With fecharSozinho
    // off it stays open after the last step until the operator closes it.
    static StepperLoadingDialog *criar(QWidget *ctx, QList<StepPtr> steps, bool fecharSozinho = true);
    // Its close button.
    static QPushButton *botaoFechar(StepperLoadingDialog *dialogo);
};
