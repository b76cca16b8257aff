/*
 * Holds a till and its totals per payment kind as Qt properties, so that a binding or observer
 * reacts when a value changes. The till store keeps its total stores as shared pointers in one
 * list property; DTOs come in by fromDto and go out by toDto. The operations are a plain vector
 * beside the properties, and the operation factory groups them on demand.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/dtos/fechamento_caixa_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QList>
#include <QProperty>

#include <memory>

// The observable total of one payment kind.
class FechamentoCaixaFormaPagamentoStore {
public:
    FechamentoCaixaFormaPagamentoStore(BaseStoreFields base, EnumFormaPagamento formaPagamento, double valor,
                                       QString idDispositivo)
        : base(std::move(base)), formaPagamento(formaPagamento), valor(valor), idDispositivo(std::move(idDispositivo)) {}
    // QProperty cannot be copied, so a store is shared by pointer and its holders see the same
    // values.
    FechamentoCaixaFormaPagamentoStore(const FechamentoCaixaFormaPagamentoStore &) = delete;
    FechamentoCaixaFormaPagamentoStore &operator=(const FechamentoCaixaFormaPagamentoStore &) = delete;

    static std::shared_ptr<FechamentoCaixaFormaPagamentoStore> fromDto(const FechamentoCaixaFormaPagamentoDto &dto);
    // Without the till's id: the till's save sets it.
    FechamentoCaixaFormaPagamentoDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    // A plain member: changing it notifies no binding, unlike the two properties below.
    EnumFormaPagamento formaPagamento;
    QProperty<double> valor;
    QProperty<QString> idDispositivo;
};

using FechamentoCaixaFormaPagamentoStorePtr = std::shared_ptr<FechamentoCaixaFormaPagamentoStore>;

// The observable till shown by the till screens.
class FechamentoCaixaStore {
public:
    FechamentoCaixaStore() = default;
    FechamentoCaixaStore(const FechamentoCaixaStore &) = delete;
    FechamentoCaixaStore &operator=(const FechamentoCaixaStore &) = delete;

    // Fails for a till without device.
    static std::shared_ptr<FechamentoCaixaStore> fromDto(const std::optional<FechamentoCaixaDto> &dto);
    FechamentoCaixaDto toDto() const;

    // Reads the list property and the amount of each entry, so a binding that calls it is
    // evaluated again when one of them changes.
    double valorTotal() const;
    // Cash of the till; fails when it has no cash total.
    double valorEmCaixaDinheiro() const;
    std::vector<FechamentoCaixaOperacaoItem> operacoesCartaoCreditoSomadas() const {
        return FechamentoCaixaOperacaoFactory::operacoesCartaoCreditoSomadas(operacoes);
    }
    std::vector<FechamentoCaixaOperacaoItem> operacoesEmDinheiroSomadas() const {
        return FechamentoCaixaOperacaoFactory::operacoesEmDinheiroSomadas(operacoes);
    }
    QString toString() const;

    BaseStoreFields base;
    QProperty<std::optional<QDateTime>> dataAbertura;
    QProperty<std::optional<QDateTime>> dataFechamento;
    QProperty<QList<FechamentoCaixaFormaPagamentoStorePtr>> formasPagamento;
    QProperty<QString> idDispositivo;
    // Not a property: replacing it notifies no observer, so views built from it must be refreshed
    // explicitly.
    std::vector<FechamentoCaixaOperacaoItem> operacoes;
};

using FechamentoCaixaStorePtr = std::shared_ptr<FechamentoCaixaStore>;
// Lets the shared pointer travel inside a QVariant.
Q_DECLARE_METATYPE(FechamentoCaixaStorePtr)
