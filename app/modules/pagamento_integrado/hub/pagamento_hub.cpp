#include "app/modules/pagamento_integrado/hub/pagamento_hub.h"

#include "app/shared/exceptions/detalhe_para_log.h"
#include "app/modules/pagamento_integrado/hub/ao_terminar.h"

#include "app/app_controller.h"
#include "app/shared/api/urls.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/os/installation_settings.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QUuid>

using Json = nlohmann::ordered_json;

namespace {

const QString kFalhaConexao = QStringLiteral(
    "Não foi possível criar uma conexão com o sistema do pagamento integrado. Se esta mensagem permanecer, reinicie o sistema.");

QFuture<void> falha(std::exception_ptr e) {
    QPromise<void> p;
    p.start();
    p.setException(std::move(e));
    p.finish();
    return p.future();
}

// The hub's failure as a person reads it, its network words for the log.
class FalhaDoHub : public AppException, public DetalheParaLog {
public:
    using AppException::AppException;
};

// A method that failed on the hub: the hub framework's own words (in
// English) are for the log; a message the hub's code raised follows them after
// "HubException: " and is the one a person reads.
QString mensagemDoHub(const QString &erro) {
    static const QString kLevantada = QStringLiteral("HubException: ");
    const QString generica =
        QString::fromUtf8("O sistema do pagamento integrado não conseguiu atender a solicitação. Tente novamente.");
    if (erro.startsWith(QLatin1String("An unexpected error occurred invoking"))) {
        const qsizetype i = erro.indexOf(kLevantada);
        const QString levantada = i >= 0 ? erro.mid(i + kLevantada.size()).trimmed() : QString();
        return levantada.isEmpty() ? generica : levantada;
    }
    if (erro.startsWith(QLatin1String("Failed to invoke"))) return generica;
    return erro;
}

std::exception_ptr paraApp(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const hub::HubException &h) {
        const QString mensagem = mensagemDoHub(h.message());
        FalhaDoHub e(mensagem);
        e.setDetalhe(mensagem == h.message() ? h.detalhe() : h.message());
        return std::make_exception_ptr(e);
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

// ---- context over the application state ----------------------------------

std::optional<QString> PagamentoHubContextoApp::cpfCnpjEmpresa() const {
    const auto &d = app_->dadosEmpresa.value();
    return d ? d->cpfCnpj : std::nullopt;
}

BaseCentralizadaDto PagamentoHubContextoApp::baseCentralizada() const {
    BaseCentralizadaDto e;
    e.ativada = app_->baseCentralizada.ativada.value();
    e.idDispositivo = app_->baseCentralizada.idDispositivo.value();
    e.codigoDispositivo = app_->baseCentralizada.codigoDispositivo.value();
    return e;
}

std::optional<ClienteHubDto> PagamentoHubContextoApp::clienteHub() const { return app_->clienteHub(); }
void PagamentoHubContextoApp::carregarClienteWebsocket() { app_->carregarClienteWebsocket(); }
void PagamentoHubContextoApp::atualizarConexaoIdCliente(const QString &id) { app_->atualizarConexaoIdCliente(id); }

// ---- settings ---------------------------------------------------------------

PagamentoHubOpcoes PagamentoHubOpcoes::padrao() {
    PagamentoHubOpcoes o;
    QString base = urls::websocketPagamentoUrl();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    o.url = base + QStringLiteral("/pagamento");
    o.chave = os::InstallationSettings::required(QStringLiteral("PAGAMENTO_HUB_CHAVE"));
    o.encrypter = std::make_shared<PagamentoHubEncryterAes>(PagamentoHubEncryterAes::fromSettings());
    o.caBundleFile = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE"), QString());
    return o;
}

// ---- hub object ---------------------------------------------------------------

std::shared_ptr<PagamentoHub> PagamentoHub::novo(std::shared_ptr<IPagamentoHubContexto> contexto,
                                                 std::shared_ptr<IPagamentoIntegradoConfigService> config,
                                                 PagamentoHubOpcoes opcoes) {
    auto settings = config->getFirst();
    if (!settings) {
        PagamentoIntegradoConfigDto novo;
        novo.fields.id = generateUuidV1();
        novo.nomeDispositivo = config->getNomeDispositivo(contexto->baseCentralizada());
        novo.serialDispositivo = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings = config->saveOrUpdate(novo);
    }
    const auto cpfCnpj = contexto->cpfCnpjEmpresa();
    if (!cpfCnpj || cpfCnpj->trimmed().isEmpty())
        throw AppException(QStringLiteral("CPF/CNPJ não preenchido nos dados da empresa."));
    const QString serial = settings->serialDispositivo.value_or(QString());
    if (serial.trimmed().isEmpty())
        throw AppException(QStringLiteral("Serial não preenchido nas configurações do Pagamento Integrado."));
    const QString groupId = QStringLiteral("group_%1_%2_%3")
                                .arg(*cpfCnpj, serial, QUuid::createUuid().toString(QUuid::WithoutBraces));
    return std::shared_ptr<PagamentoHub>(new PagamentoHub(std::move(contexto), std::move(config), std::move(opcoes), groupId));
}

PagamentoHub::PagamentoHub(std::shared_ptr<IPagamentoHubContexto> contexto,
                           std::shared_ptr<IPagamentoIntegradoConfigService> config, PagamentoHubOpcoes opcoes,
                           QString groupId)
    : contexto_(std::move(contexto)), config_(std::move(config)), opcoes_(std::move(opcoes)), groupId_(std::move(groupId)) {
    hub::HubOptions o;
    o.url = QUrl(opcoes_.url);
    o.headers = {{QByteArrayLiteral("chave"), opcoes_.chave.toUtf8()}, {QByteArrayLiteral("userId"), groupId_.toUtf8()}};
    o.httpTimeout = opcoes_.httpTimeout;
    o.skipNegotiation = false;
    o.reconnectDelays = opcoes_.reconnectDelays;
    o.caBundleFile = opcoes_.caBundleFile;
    connection_ = new hub::HubConnection(std::move(o), this);
    registrar<POSHubDto>("POSVinculado", &PagamentoHub::onAplicativoVinculado);
    registrar<TransacaoHubDto>("PagamentoEfetuado", &PagamentoHub::onPagamentoEfetuado);
    registrar<TransacaoHubDto>("PagamentoExcluido", &PagamentoHub::onPagamentoExcluido);
    registrar<PagamentoErroHubDto>("Erro", &PagamentoHub::onError);
    registrar<PagamentoAvisoHubDto>("Aviso", &PagamentoHub::onAviso);
    registrar<StatusPagamentoHubDto>("StatusPagamento", &PagamentoHub::onStatusPagamento);
    connection_->onClose([this] { emit onDesconectado(); });
}

PagamentoHub::~PagamentoHub() { dispose(); }

std::optional<QString> PagamentoHub::serialCliente() const {
    const auto c = contexto_->clienteHub();
    return c ? std::optional<QString>(c->serial) : std::nullopt;
}

template <class R>
void PagamentoHub::registrar(const char *evento, void (PagamentoHub::*sinal)(const R &)) {
    connection_->on(QString::fromLatin1(evento), [this, sinal](const hub::HubConnection::Json &args) {
        if (!args.is_array() || args.empty() || !args[0].is_string()) return;
        const std::string texto = args[0].get<std::string>();
        if (texto.empty()) return;
        try {
            const R registro = R::fromJson(opcoes_.encrypter->decryptJson(QString::fromStdString(texto)));
            emit(this->*sinal)(registro);
        } catch (const std::exception &) {
            // Unreadable: nothing is published; the waiting operation times out.
        }
    });
}

void PagamentoHub::start(std::function<void(std::exception_ptr)> done) {
    try {
        if (!contexto_->clienteHub()) contexto_->carregarClienteWebsocket();
    } catch (...) {
        return done(std::current_exception());
    }
    aoTerminar<void>(this, connection_->start(), [this, done](std::exception_ptr erro) {
        if (erro) return done(paraApp(erro));
        contexto_->atualizarConexaoIdCliente(groupId_);
        done(nullptr);
    });
}

QFuture<void> PagamentoHub::invoke(const QString &metodo, const Json &registro, bool iniciarAntes) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto enviar = [this, promise, metodo, texto = opcoes_.encrypter->encryptJson(registro)] {
        aoTerminar<hub::HubConnection::Json>(
            this, connection_->invoke(metodo, hub::HubConnection::Json::array({texto.toStdString()})),
            [promise](std::exception_ptr erro) {
                if (erro) promise->setException(paraApp(erro));
                promise->finish();
            });
    };
    if (connection_->state() == hub::HubConnection::State::Connected) {
        enviar();
    } else {
        start([promise, enviar, iniciarAntes](std::exception_ptr erro) {
            if (!erro) return enviar();
            if (iniciarAntes) {
                promise->setException(erro);  // the hub client's own error
            } else {
                Logger::saveLogFile(erro, captureStackTrace());
                promise->setException(std::make_exception_ptr(AppException(kFalhaConexao)));
            }
            promise->finish();
        });
    }
    return promise->future();
}

void PagamentoHub::preencher(PagamentoHubDto &p, const QString &serialPos, bool comPdv) const {
    const auto cliente = contexto_->clienteHub();
    p.serialCliente = cliente ? cliente->serial : QString();
    p.serialPOS = serialPos;
    p.origemConexaoId = groupId_;
    if (comPdv) p.pdv = cliente ? std::optional<PDVHubDto>(cliente->pdv) : std::nullopt;
}

QFuture<void> PagamentoHub::solicitarPagamento(const QString &serialPos, PagamentoHubDto &pagamento) {
    if (!contexto_->clienteHub()) {
        try {
            contexto_->carregarClienteWebsocket();
        } catch (...) {
            return falha(std::current_exception());
        }
    }
    preencher(pagamento, serialPos, true);
    return invoke(QStringLiteral("SolicitarPagamento"), pagamento.toJson(), true);
}

QFuture<void> PagamentoHub::abortarPagamento(const QString &serialPos, PagamentoHubDto pagamento) {
    preencher(pagamento, serialPos, false);
    return invoke(QStringLiteral("AbortarPagamento"), pagamento.toJson(), false);
}

QFuture<void> PagamentoHub::solicitarExclusaoPagamento(const QString &serialPos, TransacaoHubDto transacao) {
    if (!contexto_->clienteHub()) {
        try {
            contexto_->carregarClienteWebsocket();
        } catch (...) {
            return falha(std::current_exception());
        }
    }
    const auto cliente = contexto_->clienteHub();
    transacao.serialCliente = cliente ? std::optional<QString>(cliente->serial) : std::nullopt;
    transacao.serialPOS = serialPos;
    transacao.origemConexaoId = groupId_;
    transacao.pdv = cliente ? std::optional<PDVHubDto>(cliente->pdv) : std::nullopt;
    return invoke(QStringLiteral("SolicitarExclusaoPagamento"), transacao.toJson(), true);
}

QFuture<void> PagamentoHub::vincularPOS(const QString &codigo) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    start([this, promise, codigo](std::exception_ptr erro) {
        if (erro) {
            promise->setException(erro);
            promise->finish();
            return;
        }
        auto cliente = contexto_->clienteHub();
        if (!cliente) {
            promise->setException(std::make_exception_ptr(AppException(QStringLiteral("Dados do cliente não carregados."))));
            promise->finish();
            return;
        }
        cliente->nome = config_->getNomeDispositivo(contexto_->baseCentralizada());
        aoTerminar<void>(this, invoke(QStringLiteral("VincularPOS"), VinculacaoHubDto{*cliente, codigo}.toJson(), true),
                         [promise](std::exception_ptr e) {
                             if (e) promise->setException(e);
                             promise->finish();
                         });
    });
    return promise->future();
}

void PagamentoHub::dispose() {
    if (disposed_) return;
    disposed_ = true;
    connection_->stop();
    contexto_->atualizarConexaoIdCliente(QString());
}
