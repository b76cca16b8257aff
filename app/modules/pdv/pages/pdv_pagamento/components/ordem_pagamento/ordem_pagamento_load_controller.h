#pragma once

#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_dto.h"

#include <QObject>
#include <QProperty>

#include <chrono>
#include <functional>
#include <memory>

// The state of a sale's payment order on the payment page: fetches the first
// pending order and, once the terminal was paid, imports its payments as
// payment forms; also deletes the order. One per counter module, so its
// status and error carry over from one card to the next.
class OrdemPagamentoLoadController : public QObject {
    Q_OBJECT
public:
    struct Dependencias {
        // The payment-order service of sales (blocking, network): fetch and delete by number.
        std::function<OrdemPagamentoDto(int)> buscarOrdemPagamentoApi;
        std::function<void(int)> removerOrdemPagamentoApi;
        std::shared_ptr<IOrdemPagamentoConfigPosService> configPosService;
        // Saves the sale (VendaService.saveOrUpdate) and stores an order row's status.
        std::function<void(const VendaStore &)> salvarVenda;
        std::function<void(const VendaOrdemPagamentoDto &)> atualizarVendaOrdemPagamento;
        std::function<QString()> idDispositivo;
        std::chrono::milliseconds espera{500};
    };
    explicit OrdemPagamentoLoadController(Dependencias d);

    QString status() const { return status_.value(); }
    bool loading() const { return loading_.value(); }
    QString erro() const { return erro_.value(); }
    bool hasError() const { return !erro_.value().isEmpty(); }
    bool importada() const { return status_.value() == QLatin1String("Finalizada"); }
    QBindable<QString> bindableStatus() { return &status_; }

    // Each runs its network call on a worker; `aoTerminar` on the UI thread.
    void load(const VendaPtr &venda, std::function<void()> aoTerminar = {});
    void removerOrdem(const VendaPtr &venda, std::function<void()> aoTerminar = {});

    // Builds every payment form of a paid order before touching the sale:
    // a payment that cannot be imported fails before any form is added.
    QList<FormaPagamentoPtr> montarFormas(const OrdemPagamentoDto &ordem, const VendaOrdemPagamentoStore &registro) const;

private:
    static OrdemPagamentoPtr primeiraPendente(const VendaStore &venda);
    void alterarStatus(const VendaOrdemPagamentoStore &ordem);
    void iniciar();
    void falhar(std::exception_ptr e);
    // Work on a worker, then `aplicar` on the UI thread; errors of either end in the error text.
    template <class Trabalho, class Aplicar>
    void executar(Trabalho trabalho, Aplicar aplicar, std::function<void()> aoTerminar);

    Dependencias d_;
    QProperty<QString> status_{QStringLiteral("Pendente")};
    QProperty<bool> loading_{false};
    QProperty<QString> erro_;
};
