#pragma once

#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <exception>
#include <functional>

// "Excluir pedido" of an iFood order: asks iFood to cancel it. When iFood
// refuses for good (deadline passed, order unknown, malformed request) the
// failed step offers "EXCLUIR AQUI", the local deletion.
class StepIFood : public StepStore {
public:
    StepIFood(std::function<void()> excluirLocal, Action cancelar);

    QWidget *errorDetails() override;
    bool podeExcluirLocal() const { return podeExcluirLocal_; }
    // The failure hook: an iFood refusal for good allows the local deletion.
    void avaliarFalha(std::exception_ptr erro);
    void excluirLocal();

private:
    std::function<void()> excluirLocal_;
    bool podeExcluirLocal_ = false;
};
