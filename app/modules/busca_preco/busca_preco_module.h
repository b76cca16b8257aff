/*
 * Keeps the linking context given at construction, so it is at hand when binds and routes run; a
 * module built without one holds an empty context.
 */
#pragma once

#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "platform/modular/module.h"

// "/" shows the price-checker settings page.
class BuscaPrecoModule : public modular::Module {
public:
    explicit BuscaPrecoModule(VinculacaoKdsContexto contexto = {}) : contexto_(std::move(contexto)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    VinculacaoKdsContexto contexto_;
};
