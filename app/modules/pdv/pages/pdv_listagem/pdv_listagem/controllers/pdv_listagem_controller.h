#pragma once

#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/pdv/pages/pdv_listagem/services/pdv_listagem_venda_service.h"
#include "app/shared/reports/report.h"
#include "app/shared/utils/consulta_recente.h"

#include <QProperty>

#include <functional>
#include <memory>

// State of the sales list "Negociações": the last query, its total and its
// report.
class PdvListagemController {
public:
    struct Dependencias {
        std::shared_ptr<IPdvListagemVendaService> vendaService;
        std::shared_ptr<AppController> app;
        std::shared_ptr<IConfigComprovantesService> configComprovantesService;
        std::shared_ptr<IReportExporter> exportador = std::make_shared<ReportExporter>();
        // The company record; empty means the application's own.
        std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa;
    };
    explicit PdvListagemController(Dependencias dependencias);
    PdvListagemController(const PdvListagemController &) = delete;
    PdvListagemController &operator=(const PdvListagemController &) = delete;

    QProperty<bool> filtrando{false};
    QProperty<bool> gerandoRelatorio{false};
    QProperty<std::vector<VendaSimpleDto>> vendas;
    QProperty<double> valorTotalNegociacoes;

    // Kept for the report's filter lines.
    std::optional<QDateTime> dataHoraInicialFiltrada;
    std::optional<QDateTime> dataHoraFinalFiltrada;
    std::optional<ClienteDto> clienteFiltrado;
    std::optional<OperadorDto> operadorFiltrado;
    std::optional<DispositivoClienteDto> dispositivoFiltrado;
    QString situacaoFiltrada;

    using Concluido = ConsultaRecente::Concluido;
    // Replaces the list with the answer of a query run off the UI thread, so
    // the window stays drawn (and its overlay painted) while it runs; the list
    // and `filtrando` change together when it answers. A failure keeps the
    // previous list and reaches `concluido`. A query asked while another runs
    // supersedes it: only the newest one answers.
    void filtrar(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                 const std::optional<ClienteDto> &cliente, const std::optional<OperadorDto> &operador,
                 EnumVendaSituacao situacao, const std::optional<DispositivoClienteDto> &dispositivo,
                 const std::optional<QString> &identificador, Concluido concluido = {});

    std::vector<ReportFilter> filtros() const;
    Report gerarReport() const;
    void exportarParaPdf();
    void exportarParaCsv(QWidget *ctx);
    void setFiltrando(bool v) { filtrando = v; }
    void setGerandoRelatorio(bool v) { gerandoRelatorio = v; }

    // The situation chips' texts, by the index of EnumVendaSituacao.
    static QString descricaoSituacao(EnumVendaSituacao situacao);
    // "Nº" text of a sale in the report: code, kind and " Canc.".
    static QString codigoRelatorio(const VendaSimpleDto &venda);

    QString toString() const;

private:
    // gerandoRelatorio holds while the report is built and exported.
    Dependencias d_;
    ConsultaRecente consulta_;
};
