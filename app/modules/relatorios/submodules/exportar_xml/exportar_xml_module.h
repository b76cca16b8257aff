#pragma once

#include "platform/modular/module.h"

// "/relatorios/exportar_xml": the fiscal XML export of a period.
class ExportarXmlModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
