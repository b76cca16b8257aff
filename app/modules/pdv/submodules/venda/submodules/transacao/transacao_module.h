#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"
#include "platform/modular/module.h"

#include <QMetaType>

// The arguments of the payment page: "pagamento", "info_forma_pagamento",
// "tipo_parcelamento", "numero_parcelas".
struct TransacaoArgs {
    std::shared_ptr<VendaFormaPagamentoStore> pagamento;
    QString infoFormaPagamento;
    std::optional<EnumTipoParcelamentoPos> tipoParcelamento;
    int numeroParcelas = 1;
};
Q_DECLARE_METATYPE(TransacaoArgs)

// "transacao" under the counter: a payment on the device's own terminal.
class TransacaoModule : public modular::Module {
public:
    void binds(modular::Binds &b) override;
    void routes(modular::RouteTable &r) override;
};
