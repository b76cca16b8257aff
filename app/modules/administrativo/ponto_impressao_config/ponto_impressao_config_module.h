#pragma once

#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "platform/modular/module.h"

// The printing points: list ("/", "buscar" to pick a point), "adicionar" and
// "atualizar" (a map with "dto", the point, and "podeDeletar", true when absent).
class PontoImpressaoConfigModule : public modular::Module {
public:
    // What linking a kitchen display reads of the application state.
    explicit PontoImpressaoConfigModule(VinculacaoKdsContexto contexto = {}) : contexto_(std::move(contexto)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

    // The print step's view for a failing point: "CONFIG. PONTO DE IMPRESSÃO"
    // opens the point (deletion off) and keeps the record it answers.
    // Installed when the library loads; tests install it again after a reset.
    static void instalarDetalhesPontoImpressao();

private:
    VinculacaoKdsContexto contexto_;
};
