#pragma once

#include "app/modules/nota_fiscal/repositories/nota_fiscal_numero_usado_repository_local.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"

#include <QDateTime>

#include <memory>

// The counts and sums of the dashboard's cards and alerts.
class IDashboardService {
public:
    virtual ~IDashboardService() = default;
    // Finished, not deleted sales with an item total above 0 created within [inicio, fim].
    virtual int getQtdVendas(const QDateTime &inicio, const QDateTime &fim) const = 0;
    // Net total of the finished, not deleted sales created within [inicio, fim].
    virtual double getValorTotalVenda(const QDateTime &inicio, const QDateTime &fim) const = 0;
    virtual int getQtdProdutosComEstoqueMenorMinimo() const = 0;
    virtual int getQtdNotasContingenciaOffline(const QString &idDispositivo) const = 0;
    virtual int getQtdProdutosNcmInvalido() const = 0;
    // Numbers the authority already held that the shop has not marked dealt with.
    virtual int getQtdNumerosUsadosSefaz() const = 0;
};

// Keeps no state; the repositories' failures pass on unchanged.
class DashboardService : public IDashboardService {
public:
    DashboardService(std::shared_ptr<VendaRepositoryLocal> vendas, std::shared_ptr<IProdutoRepositoryLocal> produtos,
                     std::shared_ptr<INotaFiscalRepositoryLocal> notas,
                     std::shared_ptr<INotaFiscalNumeroUsadoRepository> numerosUsados = std::make_shared<NotaFiscalNumeroUsadoRepositoryLocal>())
        : vendas_(std::move(vendas)), produtos_(std::move(produtos)), notas_(std::move(notas)), numerosUsados_(std::move(numerosUsados)) {}

    int getQtdVendas(const QDateTime &inicio, const QDateTime &fim) const override {
        return vendas_->getQtdVendas(inicio, fim);
    }
    double getValorTotalVenda(const QDateTime &inicio, const QDateTime &fim) const override {
        return vendas_->getValorTotalVenda(inicio, fim);
    }
    // The same rule as the minimum-stock report, so the alert counts its rows.
    int getQtdProdutosComEstoqueMenorMinimo() const override {
        return static_cast<int>(produtos_->getByFilters(std::nullopt, true).size());
    }
    int getQtdNotasContingenciaOffline(const QString &idDispositivo) const override {
        return notas_->getQuantidadeNotasOfflines(idDispositivo);
    }
    int getQtdProdutosNcmInvalido() const override {
        return static_cast<int>(produtos_->getProdutosComNcmInvalido().size());
    }
    int getQtdNumerosUsadosSefaz() const override { return numerosUsados_->quantidadePendentes(); }

private:
    std::shared_ptr<VendaRepositoryLocal> vendas_;
    std::shared_ptr<IProdutoRepositoryLocal> produtos_;
    std::shared_ptr<INotaFiscalRepositoryLocal> notas_;
    std::shared_ptr<INotaFiscalNumeroUsadoRepository> numerosUsados_;
};
