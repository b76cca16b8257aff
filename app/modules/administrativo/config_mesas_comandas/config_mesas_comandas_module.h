#pragma once

#include "platform/modular/module.h"

#include <functional>

// "Mesas e comandas" settings ("/" and "/primeiros_passos") with the table
// and tab numbering and the service-fee register below it.
class ConfigMesasComandasModule : public modular::Module {
public:
    explicit ConfigMesasComandasModule(std::function<bool()> operadorAdmin = {}) : operadorAdmin_(std::move(operadorAdmin)) {}
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

private:
    std::function<bool()> operadorAdmin_;
};

// "/": the table page (route argument map {"abrirCadastro": true} opens the add dialog at once).
class MesaConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};

class ComandaConfigModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
