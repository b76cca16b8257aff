#pragma once

#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "platform/modular/module.h"

// "/configuracoes/pesagem_automatica_config": the automatic-weighing app's settings.
class PesagemAutomaticaModule : public modular::Module {
public:
    explicit PesagemAutomaticaModule(VinculacaoKdsContexto contexto = {}) : contexto_(std::move(contexto)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    VinculacaoKdsContexto contexto_;
};
