/*
 * Three guards hand their check as a lambda to one template, which applies it to the shared
 * application controller.
 */
#include "app/shared/controller/verifica_permissoes.h"

#include "app/app_controller.h"
#include "platform/modular/modular.h"

namespace {

template <class Check>
void guarded(Check check) {
    auto app = modular::Modular::get<AppController>();
    // Must come before the check, which would otherwise judge by older restrictions; an exception
    // here skips the check.
    app->loadPermissoes();
    check(*app);
}

}  // namespace

void verificaOperadorPodeCancelar() {
    guarded([](AppController &app) { app.verificaOperadorPodeCancelar(); });
}

void verificaOperadorPodeCadastrarItemComplemento() {
    guarded([](AppController &app) { app.verificaOperadorPodeCadastrarItemComplemento(); });
}

void verificaOperadorPodeTransferirItensNoAtendimento() {
    guarded([](AppController &app) { app.verificaOperadorPodeTransferirItensNoAtendimento(); });
}
