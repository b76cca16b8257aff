#pragma once

#include "app/modules/nota_fiscal_inutilizacao/services/nota_fiscal_inutilizacao_service.h"

#include <QProperty>

#include <memory>

// The finder of numbers never used in one model and series.
class NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController {
public:
    explicit NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController(std::shared_ptr<INotaFiscalInutilizacaoService> service)
        : service_(std::move(service)) {}
    NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController(const NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController &) = delete;
    NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController &operator=(const NotaFiscalInutilizacaoNumeracoesNaoUtilizadasController &) = delete;

    QProperty<std::optional<EnumModelo>> modelo;
    QProperty<std::vector<NotaFiscalSerieDto>> seriesUtilizadas;
    QProperty<int> indexSerieUtilizada{0};
    QProperty<bool> considerarPrimeiraNotaEmitida{true};
    QProperty<bool> loading{false};
    QProperty<bool> filtrando{false};
    QProperty<std::vector<int>> numeracoes;
    // Said when the last search reached the cap before the series' last number.
    QProperty<QString> avisoLimite;

    void setModelo(std::optional<EnumModelo> v) { modelo = v; }
    void setIndexSerieUtilizada(int v) { indexSerieUtilizada = v; }
    void setConsiderarNotasEmitidas(bool v) { considerarPrimeiraNotaEmitida = v; }
    void setLoading(bool v) { loading = v; }
    void setFiltrando(bool v) { filtrando = v; }

    void carregarSeries();
    // Fails with NenhumaNotaEmitidaException when no series is listed.
    void filtrar();
    // The entry at indexSerieUtilizada, if any.
    std::optional<NotaFiscalSerieDto> serieSelecionada() const;

    QString toString() const;

private:
    std::shared_ptr<INotaFiscalInutilizacaoService> service_;
};
