#pragma once

#include "platform/modular/module.h"

// The counter's back-office lists, mounted by the counter at "/buscar": the
// sales list ("/", "Negociações"), a customer's earlier orders
// ("pedidos_cliente", route data: the customer's id as text) and the cash
// withdrawals and supplies ("buscar_sangrias_suprimentos"). It binds the
// three controllers; the services they use come from the counter's and the
// root's modules.
class PdvListagemModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;

    static QString segmentoPedidosCliente() { return QStringLiteral("pedidos_cliente"); }
    static QString segmentoSangriasSuprimentos() { return QStringLiteral("buscar_sangrias_suprimentos"); }
};
