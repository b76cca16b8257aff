#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/base_centralizada_dto.h"
#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/i_operador_service.h"
#include "app/modules/app_config/services/app_config_service.h"

#include <QMetaType>
#include <QProperty>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class LoadingDialogController;

// Where a start goes once the local state is loaded.
enum class PrimeiraTela { apresentacaoAplicativo, login, dashboard };

// What the start-up error page receives as "erro": the failure (a damaged
// database already wrapped) and its text.
struct ErroInicializacao {
    std::exception_ptr erro;
    QString mensagem;
    std::exception_ptr interno;  // the database failure behind a damaged-file error
};
Q_DECLARE_METATYPE(ErroInicializacao)

// Loads the local state at every start and keeps the installation identity.
class PrimeirosPassosController {
public:
    struct Servicos {
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        std::shared_ptr<IAppConfigService> appConfig;
        std::shared_ptr<IBaseCentralizadaService> baseCentralizada;
        std::shared_ptr<IOperadorService> operador;
        // Each has a default (see the .cpp); tests give their own.
        std::function<void(const std::function<void(const QString &)> &progress)> limparTemporarios;
        std::function<QString()> serialHardware;
        std::function<QString()> novoSerialAplicativo;
        // Told the new identity once it is stored (none: nobody is told).
        std::function<void(const QString &serialAplicativo)> serialAplicativoNovo;
        // Whether a first cloud load was left running by the last start.
        std::function<bool()> sincronizando;
        // Fills the tax-burden table of the state when it is empty; runs on its own.
        std::function<void(const QString &siglaEstado)> iniciarNcm;
        // The cloud sync's first load, resumed with the loading dialog's controller.
        std::function<void(LoadingDialogController &, const BaseCentralizadaDto &)> sincronizacaoInicial;
        std::function<void(int ms)> esperar;
    };

    explicit PrimeirosPassosController(Servicos servicos);

    QProperty<QString> status{QStringLiteral("Iniciando...")};
    const std::optional<DadosEmpresaDto> &dadosEmpresa() const { return dadosEmpresa_; }
    const std::optional<AppConfigDto> &appConfig() const { return appConfig_; }
    const std::optional<BaseCentralizadaDto> &baseCentralizada() const { return baseCentralizada_; }
    bool sincronizacaoInterrompida() const { return sincronizando_; }

    // Blocking: tidies temporary files and reads the records the choice needs.
    // `progress` gets each status text (the page posts them to the screen).
    bool load(const std::function<void(const QString &)> &progress = {});
    // Blocking: waits 2 s and then resumes the interrupted first cloud load.
    void retornarSincronizacaoInicial(LoadingDialogController &dialog);
    bool possuiOperadorCadastrado() const;
    // Reads the company record again (after a resumed first cloud load).
    void recarregarDadosEmpresa();
    // The first screen after a load (the interrupted cloud load is handled apart).
    PrimeiraTela primeiraTela() const;

    // A database failure on a damaged file (SQLite's primary code 11 or 26)
    // becomes ErroDbCorrompidoException.
    static ErroInicializacao tratarErro(std::exception_ptr erro);

    QString toString() const;

private:
    void setStatus(const std::function<void(const QString &)> &progress, const QString &text);
    Servicos s_;
    std::optional<DadosEmpresaDto> dadosEmpresa_;
    std::optional<AppConfigDto> appConfig_;
    std::optional<BaseCentralizadaDto> baseCentralizada_;
    bool sincronizando_ = false;
};
