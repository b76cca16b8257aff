/*
 * Keeps the list of purchase invoices, the waiting time before the next DFe query, the import of
 * an invoice from an XML file and the digital certificate used for them. load() reads the rows for
 * a filter, remembers that filter for later reloads and applies the DFe cursor, which starts a
 * one-second countdown. The steps ending in NaRede just call a service and change no member of the
 * controller, while the others update the observable state. Certificates reach the settings from
 * the cloud or from a given file, through the same helpers.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/controllers/nota_fiscal_compra_controller.h"

#include "app/shared/services/wait_off_ui.h"

#include "app/modules/administrativo/nfe_config/certificado_digital_api/certificado_digital_nuvem.h"
#include "app/modules/administrativo/nfe_config/stores/nfe_config_store.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/services/coleta_dados_util.h"
#include "app/shared/utils/logger.h"
#include "libs/tessaly/src/shared/xml.h"

#include <QFile>

#include <cmath>

namespace {

// Stands in for the filter when nothing was loaded yet. A new situation has to be added here too,
// or the default reload would leave its invoices out.
const std::vector<EnumSituacaoNotaFiscalCompra> &todas() {
    static const std::vector<EnumSituacaoNotaFiscalCompra> s{EnumSituacaoNotaFiscalCompra::aguardandoXml,
                                                             EnumSituacaoNotaFiscalCompra::entradaPendente,
                                                             EnumSituacaoNotaFiscalCompra::entradaRealizada};
    return s;
}

std::shared_ptr<NotaFiscalCompraSimpleStore> linhaDe(const NotaFiscalCompraSimpleDto &dto) {
    return NotaFiscalCompraSimpleStoreFactory::fromDto(dto);
}

// A new settings object is just made here, not stored; gravarComCertificado() later decides
// between inserting and updating.
NfeConfigDto configOuNova(INfeConfigService &service) {
    if (auto c = service.getFirst()) return *c;
    return NfeConfigStoreFactory::novo()->toDto();
}

// A first settings row is inserted holding the certificate (NFC-e left off
// until configured); an existing one takes the certificate, its NFC-e flag
// untouched (a plain save of a row with NFC-e off would keep the old one).
void gravarComCertificado(INfeConfigService &service, NfeConfigDto config) {
    // Both tests must hold for an update: the row has a creation time and its id is still found. A
    // row that fails either one is inserted.
    if (config.fields.dataHoraCriado && service.getById(config.fields.id)) service.atualizarCertificado(std::move(config));
    else service.adicionarCertificado(std::move(config));
}

}  // namespace

NotaFiscalCompraController::NotaFiscalCompraController(std::shared_ptr<INotaFiscalCompraService> service,
                                                       std::shared_ptr<IDfeConfigService> dfe,
                                                       std::shared_ptr<INfeConfigService> nfeConfig, Aplicacao app)
    : service_(std::move(service)), dfe_(std::move(dfe)), nfeConfig_(std::move(nfeConfig)), app_(std::move(app)) {}

NotaFiscalCompraController::~NotaFiscalCompraController() { dispose(); }

// May be called more than once, since a missing timer is skipped. The timer's callback captures
// the controller, so the destructor comes through here as well.
void NotaFiscalCompraController::dispose() {
    if (timer_) timer_->stop();
    timer_.reset();
}

void NotaFiscalCompraController::load(const std::optional<QDateTime> &dataHoraInicial, const std::optional<QDateTime> &dataHoraFinal,
                                      const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes) {
    // The flag goes back to false in aplicarCursor() on success and in the catch on failure, so an
    // exception does not leave the screen loading.
    loading = true;
    try {
        filtrar(dataHoraInicial, dataHoraFinal, situacoes);
        aplicarCursor(cursorNaRede());
    } catch (...) {
        loading = false;
        throw;
    }
}

void NotaFiscalCompraController::filtrar(const std::optional<QDateTime> &dataHoraInicial,
                                         const std::optional<QDateTime> &dataHoraFinal,
                                         const std::vector<EnumSituacaoNotaFiscalCompra> &situacoes) {
    // The rows are collected in a local list first. If the service throws, the shown list and the
    // remembered filter both stay as they were, still matching each other.
    Linhas linhas;
    for (const auto &dto : service_->filtrar(dataHoraInicial, dataHoraFinal, situacoes)) linhas.push_back(linhaDe(dto));
    inicial_ = dataHoraInicial;
    final_ = dataHoraFinal;
    situacoes_ = situacoes;
    notasFiscais = std::move(linhas);
    documentosNaoLidos = service_->documentosNaoLidos();
}

// Reads the rows again with the last filter and leaves the cursor, the countdown and the loading
// flag alone; recarregar() renews those as well.
void NotaFiscalCompraController::lerLinhas() { filtrar(inicial_, final_, situacoes_ ? *situacoes_ : todas()); }

DfeConfigDto NotaFiscalCompraController::cursorNaRede() const { return dfe_->getConfig(); }

// With a cursor the countdown decides when a query is allowed; without one there is no waiting
// time, so it is allowed at once.
void NotaFiscalCompraController::aplicarCursor(const std::optional<DfeConfigDto> &cursor) {
    cursor_ = cursor;
    if (cursor_) {
        startTimer();
    } else {
        if (timer_) timer_->stop();
        podeConsultar = true;
    }
    loading = false;
}

// Replaces any running timer, so repeated loads do not leave several ticking. The first tick comes
// after one second, and podeConsultar keeps its earlier value until then.
void NotaFiscalCompraController::startTimer() {
    if (timer_) timer_->stop();
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(1000);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { tick(); });
    timer_->start();
}

void NotaFiscalCompraController::tick() {
    if (!cursor_) return;
    const QDateTime agora = DfeConfigDto::agora();
    const QDateTime proxima = cursor_->dataHoraProximaConsulta;
    // The comparison is strict: at the exact moment of the next query zero seconds remain and the
    // query is still held, and a later tick releases it. Once released, the timer stops, and the
    // next load with a cursor starts it again.
    if (agora > proxima) {
        podeConsultar = true;
        if (timer_) timer_->stop();
        timeRemaining = QStringLiteral("00:00");
        return;
    }
    podeConsultar = false;
    const qint64 segundos = agora.secsTo(proxima);
    timeRemaining = QStringLiteral("%1:%2")
                        .arg((segundos / 60) % 99, 2, 10, QLatin1Char('0'))
                        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

// Reloads the list and the cursor whether the query worked or not, then passes on the failure that
// was kept. Rethrowing before the reload would leave the screen with the old rows and the old
// waiting time.
ResultadoConsultaDFe NotaFiscalCompraController::consultarDFe() {
    std::exception_ptr falha;
    ResultadoConsultaDFe resultado;
    try {
        resultado = consultarDFeNaRede();
    } catch (...) {
        falha = std::current_exception();
    }
    recarregar();
    if (falha) std::rethrow_exception(falha);
    return resultado;
}

ResultadoConsultaDFe NotaFiscalCompraController::consultarDFeNaRede() const { return service_->consultarDFe(); }

void NotaFiscalCompraController::recarregar() { load(inicial_, final_, situacoes_ ? *situacoes_ : todas()); }

void NotaFiscalCompraController::descartarDocumentosNaoLidos() {
    service_->descartarDocumentosNaoLidos();
    // Read back from the service instead of being emptied here, so the list shows what is really
    // still stored.
    documentosNaoLidos = service_->documentosNaoLidos();
}

// Gives nothing when no file was chosen, and throws when the file is not a readable outgoing
// invoice. Otherwise it saves the invoice, brings the shown list up to date and returns its short
// form.
std::optional<NotaFiscalCompraSimpleDto> NotaFiscalCompraController::importarXML(LoadingDialogController *progresso) {
    const auto caminho = app_.escolherArquivoXml ? app_.escolherArquivoXml() : std::nullopt;
    if (!caminho) return std::nullopt;
    if (!caminho->toLower().endsWith(QStringLiteral(".xml"))) throw AppException(QStringLiteral("O arquivo selecionado é inválido."));
    if (progresso) progresso->setMessage(QStringLiteral("Lendo dados do arquivo..."));
    QFile arquivo(*caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) throw AppException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(*caminho));
    // The supplier's signed document is stored byte for byte; a copy is read.
    const QByteArray bytes = arquivo.readAll();
    const tessaly::xml::Document doc = tessaly::xml::parse(bytes);
    const xmlNode *raiz = tessaly::xml::root(doc);
    const tessaly::NFeProc proc = tessaly::NFeProc::parse(raiz);
    tessaly::xml::requireNFeElement(raiz, "nfeProc");
    const auto &inf = proc.nfe.infNFe;
    // In the NF-e layout tpNF 1 marks an outgoing invoice: the supplier's sale is the purchase
    // here. The optional parts are tested first, because an incomplete document may lack them.
    if (!inf || !inf->ide || inf->ide->tpNF != u"1")
        throw AppException(QStringLiteral("O arquivo selecionado não é uma nota fiscal de compra."));
    NotaFiscalCompraDto nota = NotaFiscalCompraDto::fromNfeProc(proc, bytes);
    if (progresso) progresso->setMessage(QStringLiteral("Salvando dados..."));
    // An invoice already known by its access key but still waiting for its XML keeps its stored
    // record and receives the file, moving on to pending entry. In any other case the note read
    // from the file is the one sent to be saved.
    if (auto salva = service_->getByChaveAcesso(nota.chaveAcesso); salva && salva->situacao == EnumSituacaoNotaFiscalCompra::aguardandoXml) {
        salva->xmlCompactado = nota.xmlCompactado;
        salva->situacao = EnumSituacaoNotaFiscalCompra::entradaPendente;
        salva->manifestacaoRealizada = true;
        nota = std::move(*salva);
    }
    // Comes after the merge, so it works on whichever note is about to be saved.
    service_->compactarXML(nota);
    // To the cloud from a worker, behind the progress.
    nota = waitOffUi(QStringLiteral("Salvando dados..."),
                     [s = service_, n = std::move(nota)]() mutable { return s->saveOrUpdate(std::move(n)); });

    // Filled from the note that saveOrUpdate() returned, so the id searched for below is the saved
    // one.
    NotaFiscalCompraSimpleDto dto;
    dto.base = nota.fields;
    dto.nomeFornecedor = nota.nomeFornecedor;
    dto.valorTotal = nota.valorTotal;
    dto.situacao = nota.situacao;
    dto.serie = nota.serie;
    dto.numero = nota.numero;
    dto.dataHoraEmissao = nota.dataHoraEmissao;
    auto linha = linhaDe(dto);
    Linhas linhas = notasFiscais.value();
    const auto na = std::find_if(linhas.begin(), linhas.end(), [&](const auto &l) { return l->base.value().id == dto.base.id; });
    // A row already listed is updated in place and stays the same object for those who hold it. A
    // new one needs the list assigned again, because pushing into the local copy does not change
    // the observable.
    if (na != linhas.end()) {
        (*na)->atualizarInstancia(*linha);
    } else {
        linhas.push_back(linha);
        notasFiscais = std::move(linhas);
    }
    // The value is rounded to cents: 10.126 becomes 1012.6, then 1013, and is sent as 10.13.
    ColetaDadosUtil::notaFiscalCompraImportada(nota.chaveAcesso, std::round(nota.valorTotal * 100) / 100, nota.dataHoraEmissao);
    return dto;
}

// Refreshes a single row from the service without reading the whole list again.
void NotaFiscalCompraController::atualizarNotaFiscal(const NotaFiscalCompraSimpleDto &linha) {
    Linhas linhas = notasFiscais.value();
    const auto na = std::find_if(linhas.begin(), linhas.end(), [&](const auto &l) { return l->base.value().id == linha.base.id; });
    // The id is tested as well as the search, since two missing ids compare equal and the id is
    // dereferenced next.
    if (na == linhas.end() || !linha.base.id) return;
    const auto fresca = service_->getSimpleById(*linha.base.id);
    if (!fresca) return;
    // A deletion is recorded as a time on the invoice, so it can still be read by id and has to be
    // taken off the list here.
    if (fresca->base.dataHoraDeletado) {
        linhas.erase(na);
    } else {
        *na = linhaDe(*fresca);
    }
    notasFiscais = std::move(linhas);
}

// Tells a missing certificate, which returns false, from an expired one, which throws. A
// certificate without an expiry date counts as configured.
bool NotaFiscalCompraController::verificarCertificadoConfigurado() {
    const auto config = nfeConfig_->getFirst();
    const bool configurado = config && config->certificadoDigital.has_value();
    if (configurado && config->certificadoDigital->vencimento && QDateTime::currentDateTime() > *config->certificadoDigital->vencimento)
        throw ExpiredCertificateException(QStringLiteral("Certificado digital está vencido."));
    return configurado;
}

// The certificate in use is reopened just when a new one was stored; a false result leaves it
// alone.
void NotaFiscalCompraController::atualizarCertificadoFromApi() {
    if (gravarCertificadoDaApi()) reabrirCertificado();
}

// Compares the newest cloud certificate by uuid and fetches the full one when it differs from the
// configured one. Having nothing to do and failing both return false; a failure is also logged and
// does not reach the caller.
bool NotaFiscalCompraController::gravarCertificadoDaApi() {
    try {
        const auto empresa = app_.empresa ? app_.empresa() : std::nullopt;
        if (!empresa || !app_.certificadoApi) return false;
        NfeConfigDto config = configOuNova(*nfeConfig_);
        const auto latest = app_.certificadoApi->latest(*empresa);
        if (!latest || latest->uuid == config.uuidCertificadoDigital.value_or(QString())) return false;
        const auto novo = app_.certificadoApi->get(*empresa, latest->id);
        if (!novo) return false;
        // Opened first: one that does not open keeps the configured certificate.
        const CertificadoDigitalDto certificado = CertificadoDigitalNuvem::abrir(*novo, app_.abrirCertificado);
        // The CSC and its id replace the configured ones when the cloud brings them; a missing id
        // or a blank CSC keeps what the settings already hold.
        if (novo->idCsc) config.idCsc = novo->idCsc;
        if (novo->csc && !novo->csc->trimmed().isEmpty()) config.csc = novo->csc;
        // Stored along with the certificate, so the next check finds the same uuid and stops
        // before fetching it again.
        config.uuidCertificadoDigital = novo->uuid;
        config.certificadoDigital = certificado;
        gravarComCertificado(*nfeConfig_, std::move(config));
        return true;
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
        return false;
    }
}

void NotaFiscalCompraController::reabrirCertificado() {
    if (app_.reabrirCertificado) app_.reabrirCertificado();
}

void NotaFiscalCompraController::atualizarCertificado(const ostrel::Certificate &certificado) {
    gravarCertificado(certificado);
    reabrirCertificado();
}

void NotaFiscalCompraController::gravarCertificado(const ostrel::Certificate &certificado) {
    NfeConfigDto config = configOuNova(*nfeConfig_);
    CertificadoDigitalDto c;
    c.senha = certificado.password();
    if (certificado.expirationTime()) {
        // An expiry text that cannot be read leaves the date unset instead of storing an invalid
        // one, and verificarCertificadoConfigurado() then has no date to compare.
        const QDateTime v = QDateTime::fromString(*certificado.expirationTime(), Qt::ISODateWithMs);
        if (v.isValid()) c.vencimento = v;
    }
    c.sujeito = certificado.subject();
    c.certificadoDigitalArquivo = certificado.certificadoDigitalArquivo();
    config.certificadoDigital = c;
    gravarComCertificado(*nfeConfig_, std::move(config));
}

// False as well when no company is available.
bool NotaFiscalCompraController::isPessoaJuridica() const {
    const auto empresa = app_.empresa ? app_.empresa() : std::nullopt;
    return empresa && empresa->isPessoaJuridica();
}

// podeConsultar has three states and is written as null while it holds no decision.
QString NotaFiscalCompraController::toString() const {
    return QStringLiteral("NotaFiscalCompraController{loading: %1, notasFiscais: %2, timeRemaining: %3, podeConsultar: %4, "
                          "documentosNaoLidos: %5}")
        .arg(loading.value() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(notasFiscais.value().size())
        .arg(timeRemaining.value(),
             podeConsultar.value() ? (*podeConsultar.value() ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"))
        .arg(documentosNaoLidos.value().size());
}
