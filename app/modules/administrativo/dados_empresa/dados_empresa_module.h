#pragma once

#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "platform/modular/module.h"

// "/dados_empresa": the company profile form; the route's data is a DadosEmpresaArgsPage.
class DadosEmpresaModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
