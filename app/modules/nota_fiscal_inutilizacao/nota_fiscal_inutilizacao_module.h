#pragma once

#include "platform/modular/module.h"

// "nota_fiscal_inutilizacao" of the settings: the voided ranges ("/"), the
// voiding form ("/adicionar") and the finder of numbers never used.
class NotaFiscalInutilizacaoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
    static QString rotaNumeracaoNaoUtilizada() { return QStringLiteral("nota_fiscal_inutilizacao_numeracao_nao_utilizada"); }
};
