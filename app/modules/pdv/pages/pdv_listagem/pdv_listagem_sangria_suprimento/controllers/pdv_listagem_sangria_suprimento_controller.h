#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/services/sangria_service.h"
#include "app/modules/pdv/submodules/suprimento/services/suprimento_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/reports/report.h"
#include "app/shared/utils/consulta_recente.h"

#include <QProperty>

#include <variant>

// A listed movement: a withdrawal or a supply.
using OperacaoSangriaSuprimento = std::variant<SangriaDto, SuprimentoDto>;

inline bool isSangria(const OperacaoSangriaSuprimento &op) { return std::holds_alternative<SangriaDto>(op); }
inline const MovimentacaoCaixaDto &movimento(const OperacaoSangriaSuprimento &op) {
    return std::visit([](const auto &d) -> const MovimentacaoCaixaDto & { return d; }, op);
}
inline MovimentacaoCaixaDto &movimento(OperacaoSangriaSuprimento &op) {
    return std::visit([](auto &d) -> MovimentacaoCaixaDto & { return d; }, op);
}

// State of "Sangrias e suprimentos": the last filtering, its balance, its
// report, and the cancellation of one movement.
class PdvListagemSangriaSuprimentoController {
public:
    struct Dependencias {
        std::shared_ptr<ISangriaService> sangriaService;
        std::shared_ptr<ISuprimentoService> suprimentoService;
        std::shared_ptr<IFechamentoCaixaService> fechamentoCaixaService;
        std::shared_ptr<IComprovanteService> comprovanteService;
        std::shared_ptr<IImpressoraConfigService> impressoraConfigService;
        std::shared_ptr<IConfigComprovantesService> configComprovantesService;
        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService;
        std::shared_ptr<IReportExporter> exportador;
    };
    explicit PdvListagemSangriaSuprimentoController(Dependencias dependencias);
    PdvListagemSangriaSuprimentoController(const PdvListagemSangriaSuprimentoController &) = delete;
    PdvListagemSangriaSuprimentoController &operator=(const PdvListagemSangriaSuprimentoController &) = delete;

    QProperty<bool> filtrando{false};
    QProperty<bool> gerandoRelatorio{false};
    QProperty<std::vector<SangriaDto>> sangrias;
    QProperty<std::vector<SuprimentoDto>> suprimentos;
    QProperty<std::vector<OperacaoSangriaSuprimento>> operacoes;
    QProperty<EnumTipoOperacoesFiltradas> filtroAtual{EnumTipoOperacoesFiltradas::qualquer};

    std::optional<DispositivoClienteDto> dispositivoFiltrado;
    EnumTipoOperacoesFiltradas tipoOperacaoFiltrado = EnumTipoOperacoesFiltradas::qualquer;
    std::optional<QDateTime> dataHoraInicialFiltrada;
    std::optional<QDateTime> dataHoraFinalFiltrada;
    std::optional<OperadorDto> operadorFiltrado;
    QString situacaoFiltrada;

    using Concluido = ConsultaRecente::Concluido;
    // Empties the lists and reads the movements off the UI thread; the lists
    // and `filtrando` change together when the reads answer. A failure leaves
    // them empty and reaches `concluido`. A filtering asked while another runs
    // supersedes it.
    void filtrar(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                 const std::optional<OperadorDto> &operador, EnumStatusOperacoesFiltradas status,
                 EnumTipoOperacoesFiltradas tipo, const std::optional<DispositivoClienteDto> &dispositivo,
                 Concluido concluido = {});

    double valorTotalSangrias() const;
    double valorTotalSuprimentos() const;
    double valorTotalOperacoes() const;

    std::vector<ReportFilter> filtros() const;
    Report gerarReport() const;
    void exportarParaCsv(QWidget *ctx);
    void exportarParaPdf();

    // Fails with the user's message when the movement may not be cancelled.
    void validarExclusao(const OperacaoSangriaSuprimento &op) const;
    void excluir(const OperacaoSangriaSuprimento &op);
    bool verificaImpressoraHabilitada() const;
    ConfigComprovantesDto getConfigComprovantes() const;
    // Opens the cash drawer; a failure is only logged.
    void abrirGavetaSemExibirErro();
    void imprimirCancelamentoSangriaSuprimento(double valor, const std::optional<QString> &motivo,
                                               const ConfigComprovantesDto &config);

    QString toString() const;

private:
    Dependencias d_;
    ConsultaRecente consulta_;
};
