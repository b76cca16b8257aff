/*
 * Describes the terminal's settings as held in memory, between the repository that maps the table
 * row and the code that reads the choices. Optional fields keep "not set" apart from false or
 * zero, which the CPF methods need in order to fall back to the state defaults. The initial values
 * apply to an object built without a row.
 */
#pragma once

#include "app/modules/app_config/dtos/customizacao_app.h"
#include "app/modules/app_config/submodule/dtos/app_config_default_uf_dto.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <chrono>
#include <vector>

// Found and not-found lookup counts, stored as two separate integer columns of the settings row.
struct NumeroConsultasCadastroAutomaticoProduto {
    int encontradas = 0;
    int naoEncontradas = 0;
    QString toString() const;
    bool operator==(const NumeroConsultasCadastroAutomaticoProduto &) const = default;
};

// The one row of `app_config`: the terminal's own choices and counters.
struct AppConfigDto : IBaseDto {
    BaseDtoFields fields;
    bool hideConfigNotaFiscal = false;
    std::optional<QString> fonteNcm;
    bool tutorialCadastroAutomaticoProduto = false;
    bool tutorialImportarCliente = false;
    NumeroConsultasCadastroAutomaticoProduto numeroConsultasCadastroAutomaticoProduto;
    std::optional<QString> tokenApi;
    std::optional<QString> versaoMinima;
    bool apenasProdutosComEstoque = false;
    bool exibirEstoque = false;
    bool solicitarCpf = true;
    // Empty means the terminal has made no choice of its own, so the state's row decides. The same
    // holds for valorLimiteCpf.
    std::optional<bool> definirLimiteCpf;
    std::optional<double> valorLimiteCpf;
    bool exibirProdutosPdvEmGrid = true;
    // Not a column of this row: AppConfigService::getFirst fills it from the per-state table. Read
    // straight from the repository it stays empty, and the CPF methods then have no state to fall
    // back on.
    std::optional<std::vector<AppConfigDefaultUfDto>> appConfigDefaultUfs;
    std::optional<QString> ultimoHistoricoVersoesExibido;
    std::optional<QString> idOperador;
    std::optional<QString> senhaOperadorLogado;  // plain in memory, encrypted in the row
    int qtdReenvioEmailRecuperarSenha = 0;
    std::optional<QDateTime> dataHoraUltimoReenvioEmailRecuperarSenha;
    QString serialAplicativo;
    QString serialHardware;
    bool migracaoSerialRealizada = false;
    int qtdReenvioEmailRestaurarBackup = 0;
    std::optional<QDateTime> dataHoraUltimoReenvioEmailRestaurarBackup;
    bool hideSincronizacaoDesabilitada = false;
    bool hideValoresDashboard = false;
    CustomizacaoApp customizacaoApp = CustomizacaoApp::padrao();

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // The own CPF limit, else the state's default, else nothing.
    std::optional<double> valorLimiteCpfOrDefault(const QString &siglaEstado) const;
    std::optional<bool> definirLimiteValorOrDefault(const QString &siglaEstado) const;

    // Password-recovery e-mail resend window (3 e-mails, then 60 minutes).
    std::chrono::milliseconds tempoUltimoReenvioEmailRecuperacaoSenha(const QDateTime &now = QDateTime::currentDateTime()) const;
    std::chrono::milliseconds tempoRestanteLiberacaoReenvioEmailRecuperacaoSenha(
        const QDateTime &now = QDateTime::currentDateTime()) const;
    bool isReenvioEmailRecuperacaoSenhaBloqueado(const QDateTime &now = QDateTime::currentDateTime()) const;
};
