/*
 * Holds the screen state of the fiscal settings: the settings store, the institution and
 * authorised lists with their deleted counterparts, and the flags that mark the lists as changed.
 * Both pages take this controller, load it once they are opened, and write through gravacao after
 * verificarNumerosSerieNFCe has agreed. The argument of gravacao and salvar tells the two uses
 * apart: false for the settings form, true for the first-steps page. Services come in through the
 * constructor, while navigation and the account service's factory can be set afterwards.
 */
#pragma once

#include "app/modules/administrativo/autorizacao_obter_xml/services/i_autorizacao_obter_xml_service.h"
#include "app/modules/administrativo/autorizacao_obter_xml/stores/autorizacao_obter_xml_store.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/administrativo/nfe_config/stand_ins/dispositivo_serie_nfce.h"
#include "app/modules/administrativo/nfe_config/stand_ins/instituicao_financeira_pos.h"
#include "app/modules/administrativo/nfe_config/stores/nfe_config_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QList>
#include <QProperty>

#include <functional>
#include <memory>

class AppController;
class INotaFiscalService;
class QWidget;
namespace ostrel {
class Certificate;
}

// Behind the fiscal settings screen and the first-steps fiscal page: loads the
// settings with the financial institutions and the authorised CPF/CNPJ list,
// keeps the edits and writes them back together.
class NfeConfigController : public IScaffoldFormController {
public:
    using ListaInstituicoes = QList<std::shared_ptr<InstituicaoFinanceiraPosStore>>;
    using ListaAutorizadas = QList<std::shared_ptr<AutorizacaoObterXmlStore>>;

    // How the controller leaves the page; replaced in tests.
    struct Navegacao {
        std::function<void()> fechar;
        std::function<void()> abrirDadosEmpresaPrimeirosPassos;
    };

    NfeConfigController(std::shared_ptr<INfeConfigService> nfeConfigService,
                        std::shared_ptr<INotaFiscalService> notaFiscalService,
                        std::shared_ptr<IDispositivoSerieNfceService> dispositivoService, AppController &app,
                        std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                        std::shared_ptr<IInstituicaoFinanceiraPosService> instituicaoFinanceiraService,
                        std::shared_ptr<IAutorizacaoObterXmlService> autorizacaoObterXmlService);
    // Copying is barred because isLoading hands out a binding to this object's own isLoadingProp;
    // a copy would carry a second property that the form does not watch.
    NfeConfigController(const NfeConfigController &) = delete;
    NfeConfigController &operator=(const NfeConfigController &) = delete;

    static constexpr int kMaximoAutorizadas = 10;
    static QString mensagemMaximoAutorizadas();

    // Starts true, so a form bound to isLoading sees the loading state even before load has run.
    QProperty<bool> isLoadingProp{true};
    std::shared_ptr<NfeConfigStore> nfeConfigStore;
    QProperty<ListaInstituicoes> instituicoesFinanceiras;
    QProperty<ListaInstituicoes> instituicoesFinanceirasDeletada;
    QProperty<ListaAutorizadas> instituicoesAutorizadas;
    QProperty<ListaAutorizadas> instituicoesAutorizadasDeletada;
    bool isPOS() const { return false; }

    std::optional<DispositivoSerieNfceDto> dispositivoAtual;
    QList<int> seriesNfceEmUso;
    bool instituicoesAlteradas = false;
    bool autorizadasAlteradas = false;
    std::function<void(NfeConfigStore &)> onConfigCarregada;

    bool podeEmitirEmContingenciaNoEstado() const;
    // Returned by reference, so it follows later changes to dadosEmpresa_ and is valid only as
    // long as the controller. BuscaCertificado takes its own copy instead.
    const std::optional<DadosEmpresaDto> &dadosEmpresa() const { return dadosEmpresa_; }

    // IScaffoldFormController
    void load() override;
    // The scaffold's plain save stays on the settings screen; only the first-steps page asks for
    // the next step, by passing true to gravacao.
    void save() override { salvar(false); }
    // Deleting is switched off twice: canDelete answers false, and this body is empty should a
    // caller invoke it anyway.
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoadingProp); }

    void validate() const;
    void salvar(bool proximaEtapa = false);
    // salvar in steps: the cloud and the file from a worker, the stores after.
    GravacaoEmEtapas gravacao(bool proximaEtapa);
    GravacaoEmEtapas gravacaoEmEtapas() override { return gravacao(false); }
    // Also called directly when the user skips the step, in which case no gravacao has run before
    // it.
    void proximaEtapa();
    // A false answer makes both pages return before gravacao, so nothing is written. The widget is
    // the page that asks.
    bool verificarNumerosSerieNFCe(QWidget *context);
    int getUltimoNumeroNfe(int serie) const;
    int getUltimoNumeroNfce(int serie) const;
    // The first-steps page passes an explicit value, true when a certificate file is present; the
    // default leaves the value unset.
    void setNfceHabilitada(std::optional<bool> value = std::nullopt);
    void setCertificado(const ostrel::Certificate &certificado);
    // The account service's certificate, asked on a worker (no store touched
    // there) and applied back on the screen's thread.
    struct BuscaCertificado {
        // The service is shared and the company's data is held by value, so a worker can run the
        // search without reading the controller's members.
        std::shared_ptr<ICertificadoDigitalApiService> api;
        DadosEmpresaDto empresa;
        std::optional<QString> uuidUltimo() const;
        std::optional<CertificadoDigitalApiContract> ultimo() const;
    };
    // None without the company's data or an account service.
    std::optional<BuscaCertificado> buscaCertificado() const;
    void aplicarCertificadoDigital(const CertificadoDigitalApiContract &c);
    bool certificadoNovo(const std::optional<QString> &uuidUltimo) const;
    void marcarAlterado();

    void adicionarInstituicaoFinanceira(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i);
    void alterarInstituicaoFinanceira(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i);
    void definirInstituicaoFinanceiraPadrao(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i);
    void removerInstituicaoFinanceira(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i);
    void adicionarCpfCnpjAutorizadoObterXml(const std::shared_ptr<AutorizacaoObterXmlStore> &a);
    void alterarCpfCnpjAutorizadoObterXml(const std::shared_ptr<AutorizacaoObterXmlStore> &a);
    void removerCpfCnpjAutorizadoObterXml(const std::shared_ptr<AutorizacaoObterXmlStore> &a);

    AppController &app() const { return app_; }
    // Replaces both callbacks at once: one left empty in the argument ends up empty here too.
    void setNavegacao(Navegacao n) { navegacao_ = std::move(n); }
    void servirPagina(QWidget *pagina) { fecharPaginaServida(navegacao_.fechar, pagina); }
    // A factory is kept rather than a service, because the service is built from a given company's
    // data.
    void setCertificadoApiFactory(std::function<std::shared_ptr<ICertificadoDigitalApiService>(const DadosEmpresaDto &)> f) {
        certificadoApi_ = std::move(f);
    }
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService() const { return dadosEmpresaService_; }

    // Never lists the CSC, the password or the file bytes.
    QString toString() const;

private:
    bool syncOn() const;
    QString ufEmpresa() const;
    std::shared_ptr<ICertificadoDigitalApiService> certificadoApi() const;

    std::shared_ptr<INfeConfigService> nfeConfigService_;
    // The module resolves this with tryGet, so it can be absent and needs a check before use; the
    // same goes for dadosEmpresaService_.
    std::shared_ptr<INotaFiscalService> notaFiscalService_;
    std::shared_ptr<IDispositivoSerieNfceService> dispositivoService_;
    // Held by reference and not owned: the AppController has to outlive every controller built on
    // it.
    AppController &app_;
    std::shared_ptr<IDadosEmpresaService> dadosEmpresaService_;
    std::shared_ptr<IInstituicaoFinanceiraPosService> instituicaoFinanceiraService_;
    std::shared_ptr<IAutorizacaoObterXmlService> autorizacaoObterXmlService_;
    std::optional<DadosEmpresaDto> dadosEmpresa_;
    Navegacao navegacao_;
    std::function<std::shared_ptr<ICertificadoDigitalApiService>(const DadosEmpresaDto &)> certificadoApi_;
};
