#pragma once

#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_api_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/stores/nota_fiscal_compra_store.h"

#include <QProperty>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class LoadingDialogController;

// The purchase-invoice list: its rows, the wait before the next query of the
// tax authority and the actions of the page (query, XML import, certificate).
class NotaFiscalCompraController {
public:
    using Linhas = std::vector<std::shared_ptr<NotaFiscalCompraSimpleStore>>;

    // What the controller asks of the application: the company, the cloud's
    // newest certificate, the certificate held open by the application.
    struct Aplicacao {
        std::function<std::optional<DadosEmpresaDto>()> empresa;
        // The company record a chosen certificate is checked against.
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        // The account service's certificates of the company.
        std::shared_ptr<ICertificadoDigitalApiService> certificadoApi;
        // Opens a PKCS#12 file with its password; throws when it does not open.
        std::function<ostrel::Certificate(const QByteArray &, const QString &)> abrirCertificado;
        // Reopens the certificate the application holds after the settings changed.
        std::function<void()> reabrirCertificado;
        // The XML file to import, or none when the user picked nothing.
        std::function<std::optional<QString>()> escolherArquivoXml;
    };

    NotaFiscalCompraController(std::shared_ptr<INotaFiscalCompraService> service, std::shared_ptr<IDfeConfigService> dfe,
                               std::shared_ptr<INfeConfigService> nfeConfig, Aplicacao app);
    ~NotaFiscalCompraController();
    NotaFiscalCompraController(const NotaFiscalCompraController &) = delete;
    NotaFiscalCompraController &operator=(const NotaFiscalCompraController &) = delete;

    // Reads the rows and the cursor (restarting the countdown), both here: a
    // caller off the screen's thread, a test. A failure is raised.
    void load(const std::optional<QDateTime> &dataHoraInicial, const std::optional<QDateTime> &dataHoraFinal,
              const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes);
    // The rows of the period and the unread documents, from the shop's
    // database (the screen's thread); the period is kept for lerLinhas().
    void filtrar(const std::optional<QDateTime> &dataHoraInicial, const std::optional<QDateTime> &dataHoraFinal,
                 const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes);
    void lerLinhas();
    // The query's cursor; the first one is made in the cloud while sync is on
    // (a worker; nothing of the page touched).
    DfeConfigDto cursorNaRede() const;
    // The cursor read restarts the countdown and ends the loading. None: it
    // could not be read, and the query is offered, which asks for it again.
    void aplicarCursor(const std::optional<DfeConfigDto> &cursor);
    // One distribution query; the list is reloaded whatever its outcome.
    ResultadoConsultaDFe consultarDFe();
    // consultarDFe() in two steps: the query (a worker; no store touched), then
    // the list read again (the screen's thread).
    ResultadoConsultaDFe consultarDFeNaRede() const;
    void recarregar();
    // Clears the documents earlier queries could not read.
    void descartarDocumentosNaoLidos();
    // The stored invoice's row, or none when no file was picked.
    std::optional<NotaFiscalCompraSimpleDto> importarXML(LoadingDialogController *progresso);
    // The row again after the entry page closed: removed when deleted.
    void atualizarNotaFiscal(const NotaFiscalCompraSimpleDto &linha);
    // True with a certificate configured; ExpiredCertificateException when it expired.
    bool verificarCertificadoConfigurado();
    // Takes the cloud's newest certificate when it opens with its password; never fails.
    void atualizarCertificadoFromApi();
    void atualizarCertificado(const ostrel::Certificate &certificado);
    // The two above without reopening the program's certificate (a worker may
    // run them); reabrirCertificado() then runs on the screen's thread.
    bool gravarCertificadoDaApi();
    void gravarCertificado(const ostrel::Certificate &certificado);
    void reabrirCertificado();
    bool isPessoaJuridica() const;
    const IDadosEmpresaService *dadosEmpresaService() const { return app_.dadosEmpresa.get(); }
    void dispose();
    QString toString() const;

    QProperty<bool> loading{true};
    QProperty<Linhas> notasFiscais;
    QProperty<QString> timeRemaining;
    QProperty<std::optional<bool>> podeConsultar;
    // The documents earlier queries could not read (read at each load).
    QProperty<std::vector<DocumentoDfeNaoLidoDto>> documentosNaoLidos;

    // One tick of the countdown (the one-second timer calls it).
    void tick();
    bool countdownAtivo() const { return timer_ && timer_->isActive(); }

private:
    void startTimer();

    std::shared_ptr<INotaFiscalCompraService> service_;
    std::shared_ptr<IDfeConfigService> dfe_;
    std::shared_ptr<INfeConfigService> nfeConfig_;
    Aplicacao app_;
    std::optional<DfeConfigDto> cursor_;
    std::optional<QDateTime> inicial_, final_;
    std::optional<std::vector<EnumSituacaoNotaFiscalCompra>> situacoes_;
    std::unique_ptr<QTimer> timer_;
};
