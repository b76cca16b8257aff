#pragma once

#include "app/modules/nota_fiscal_pendente/services/i_nota_fiscal_venda_nfe_builder.h"
#include "platform/modular/module.h"

#include <memory>

// "nota_fiscal_pendente" of the settings: the pending notes ("/") and the
// series holding pending offline notes ("/by_serie").
class NotaFiscalPendenteModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

    // Where the pending notes and the invalid-NCM page live.
    static QString rotaNotasPendentes() { return QStringLiteral("/configuracoes/nota_fiscal_pendente/"); }
    static QString rotaNcmProdutosInvalidos() { return QStringLiteral("/configuracoes/ncm_produtos_invalidos/"); }
};
