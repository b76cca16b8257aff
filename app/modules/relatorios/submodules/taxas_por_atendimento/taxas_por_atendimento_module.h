#pragma once

#include "platform/modular/module.h"

// "/relatorios/taxas_servico": the service fees report.
class TaxasPorAtendimentoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
