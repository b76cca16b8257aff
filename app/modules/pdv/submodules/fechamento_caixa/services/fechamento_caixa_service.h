#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/shared/repositories/base_service.h"

#include <QFileInfo>

#include <functional>
#include <memory>

// Opens, closes and totals the tills of each device. Its operation sources
// are, in this order, the deposits, the withdrawals and the sales.
class FechamentoCaixaService : public BaseService<FechamentoCaixaDto, FechamentoCaixaRepositoryLocal>,
                               public IFechamentoCaixaService {
public:
    using Fontes = std::vector<std::shared_ptr<IFechamentoCaixaOperacao>>;
    // Reports a device found with a second open till: (till found, new till).
    using RelatorioCaixaDuplicado = std::function<void(const FechamentoCaixaDto &, const FechamentoCaixaDto &)>;
    // Builds the closing receipt as a PDF file.
    using GeradorPdfFechamento =
        std::function<QFileInfo(const DadosEmpresaDto &, const FechamentoCaixaDto &, const std::optional<QString> &)>;

    FechamentoCaixaService(std::shared_ptr<FechamentoCaixaRepositoryLocal> repository, Fontes fontes,
                           RelatorioCaixaDuplicado relatorio = {}, GeradorPdfFechamento geradorPdf = {});

    std::optional<FechamentoCaixaDto> getCurrent(const std::optional<QString> &idDispositivo) const override;
    std::optional<FechamentoCaixaDto> getPrevious(const QString &idFechamentoCaixa,
                                                  const std::optional<QString> &idDispositivo) const override;
    std::optional<FechamentoCaixaDto> getNext(const QString &idFechamentoCaixa,
                                              const std::optional<QString> &idDispositivo) const override;
    bool getPostDated(const std::optional<QString> &idDispositivo) const override;
    FechamentoCaixaDto abrirCaixa(const std::optional<QString> &idDispositivo, double valorAbertura,
                                  const QDateTime &dataAbertura) override;
    FechamentoCaixaDto fecharCaixa(const std::optional<QString> &idDispositivo) override;
    bool temCaixaAberto(const std::optional<QString> &idDispositivo) const override;
    void validarCaixaAberto() const override;
    void compartilharFechamento(const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa,
                                const std::optional<QString> &nomeDispositivo) override;

    // The eight payment kinds in their fixed order.
    static const std::vector<EnumFormaPagamento> &formasPagamento();
    static void ordenarTotais(FechamentoCaixaDto &caixa);

protected:
    // Till rows travel by the change queue.
    bool sincronizaNaNuvem() const override { return false; }

private:
    std::optional<FechamentoCaixaDto> vizinho(const QString &idFechamentoCaixa, const std::optional<QString> &idDispositivo,
                                              bool anterior) const;
    void carregarOperacoes(FechamentoCaixaDto &caixa, const QString &idDispositivo) const;
    void calcularTotais(FechamentoCaixaDto &caixa, const QString &idDispositivo) const;

    Fontes fontes_;
    RelatorioCaixaDuplicado relatorio_;
    GeradorPdfFechamento geradorPdf_;
};
