/*
 * Runs charges, refunds and links on a POS app as futures over the signals of a PagamentoHub. An
 * operation subscribes first, sends its request next, and lets the first outcome complete a shared
 * Resultado. Subscriptions are then dropped and the hub disposed before the caller's future
 * finishes, so a hub serves one operation. Charges and refunds wait through aguardar, whose window
 * status messages prolong, while a link has one fixed timer. The counter's entry point at the end
 * gathers the user's choices, runs a charge and checks whose answer came back.
 */
#include "app/modules/pagamento_integrado/hub/pagamento_hub_services.h"

#include "app/modules/pagamento_integrado/hub/ao_terminar.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/helpers/pos_utils.h"
#include "app/shared/utils/shared_utils.h"
#include "platform/modular/modular.h"

#include <QPromise>
#include <QTimer>

namespace {

const QString kConexaoPerdida = QStringLiteral("A conexão com o serviço foi perdida.");

// Completed once: whichever of answer, error, disconnection or time-out comes first.
template <class T>
struct Resultado {
    // Signal handlers hold this object through a shared_ptr, so a late signal still finds it
    // alive, even after the outcome is settled.
    QPromise<T> promise;
    bool done = false;
    Resultado() { promise.start(); }
    bool completo() const { return done; }
    void ok(const T &v) {
        // exchange sets the flag and returns its former value: the first caller gets false and
        // goes on, a second gets true and leaves. An error arriving after a success is therefore
        // dropped instead of touching a finished promise.
        if (std::exchange(done, true)) return;
        promise.addResult(v);
        promise.finish();
    }
    void falha(std::exception_ptr e) {
        if (std::exchange(done, true)) return;
        promise.setException(std::move(e));
        promise.finish();
    }
    void falha(const QString &m) { falha(std::make_exception_ptr(AppException(m))); }
};

// Sends the request, then waits for the result in re-armable windows; at the
// end (any outcome) drops the subscriptions and disposes the hub.
template <class T>
QFuture<T> aguardar(QObject *ctx, std::shared_ptr<PagamentoHub> hub, QFuture<void> envio, std::shared_ptr<Resultado<T>> r,
                    std::shared_ptr<TimeoutActivity> atividade, std::chrono::milliseconds janela,
                    std::shared_ptr<std::vector<QMetaObject::Connection>> inscricoes, std::function<void()> fim = {}) {
    // The caller gets this second promise, not the one in r, so that it sees the outcome after the
    // cleanup and not before.
    auto answer = std::make_shared<QPromise<T>>();
    answer->start();
    // The order matters: subscriptions go first, so signals raised while disposing reach nobody,
    // and the caller's continuation runs once the hub is disposed. conclui is called before this
    // returns, which keeps the by-reference captures of the lambdas passed in valid.
    auto encerrar = [hub, inscricoes, answer, fim](std::function<void()> conclui) {
        for (const auto &c : *inscricoes) QObject::disconnect(c);
        if (fim) fim();
        hub->dispose();
        conclui();
        answer->finish();
    };
    aoTerminar<void>(ctx, envio, [=](std::exception_ptr erro) {
        // A failed send ends the operation without waiting, and its error takes precedence over
        // anything r may have received meanwhile.
        if (erro) return encerrar([&] { answer->setException(erro); });
        // The window starts once the send has finished. An answer that arrived during the send is
        // already held by r's promise and is found here.
        QFuture<T> espera = withTimeout(r->promise.future(), janela, atividade);
        auto watcher = new QFutureWatcher<T>(ctx);
        QObject::connect(watcher, &QFutureWatcherBase::finished, ctx, [watcher, encerrar, answer] {
            modular::Modular::discard(watcher);
            encerrar([&] {
                try {
                    // result() rethrows the exception stored in the future, so a time-out, a hub
                    // error or a lost connection takes the catch branch to the caller.
                    answer->addResult(watcher->future().result());
                } catch (...) {
                    answer->setException(std::current_exception());
                }
            });
        });
        // Set after connecting, so that a future already finished still triggers the handler.
        watcher->setFuture(espera);
    });
    return answer->future();
}

}  // namespace

// ---- charge ------------------------------------------------------------------

PagamentoHubCobrancaService::PagamentoHubCobrancaService(PagamentoHubDto pagamento, PagamentoIntegradoPOSDto pos,
                                                         std::shared_ptr<PagamentoHub> hub, TemposOperacaoHub tempos)
    : pagamento_(std::move(pagamento)), pos_(std::move(pos)), hub_(std::move(hub)), tempos_(tempos) {}

// The result comes from the hub's signals, not from the request's own future, which tells just
// that the send ended. Cancelling asks the POS app to abort and keeps waiting: a payment confirmed
// in the meantime still counts as a success.
QFuture<TransacaoHubDto> PagamentoHubCobrancaService::cobrar(std::shared_ptr<LoadingDialogController> loading,
                                                              AvisoCallback aviso) {
    auto r = std::make_shared<Resultado<TransacaoHubDto>>();
    auto atividade = std::make_shared<TimeoutActivity>();
    // Remembers the latest status text so that it can be shown again if a cancellation is called
    // off.
    auto ultimoStatus = std::make_shared<QString>();
    auto abortTimer = std::make_shared<QTimer>();
    abortTimer->setSingleShot(true);
    auto inscricoes = std::make_shared<std::vector<QMetaObject::Connection>>();
    PagamentoHub *hub = hub_.get();

    inscricoes->push_back(connect(hub, &PagamentoHub::onDesconectado, this, [r] {
        if (!r->completo()) r->falha(kConexaoPerdida);
    }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onStatusPagamento, this,
                                  [atividade, loading, ultimoStatus](const StatusPagamentoHubDto &s) {
                                      // Set before the cancel check, so status messages prolong
                                      // the wait even while a cancellation is pending; just the
                                      // dialog's text is left alone then.
                                      atividade->active = true;
                                      if (loading->isCancelled()) return;
                                      *ultimoStatus = s.mensagem.trimmed().isEmpty() ? QStringLiteral("PROCESSANDO") : s.mensagem;
                                      loading->setMessage(*ultimoStatus);
                                  }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onError, this, [r](const PagamentoErroHubDto &e) { r->falha(e.mensagem); }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onAviso, this,
                                  [abortTimer, loading, ultimoStatus, aviso](const PagamentoAvisoHubDto &a) {
                                      // This code calls a pending cancellation off: the abort
                                      // timer stops, the dialog leaves its cancelled state and
                                      // shows the last status again, and the charge keeps waiting.
                                      // Notices with other codes are merely passed on to aviso.
                                      if (a.codigo == QLatin1String("deeplink_error")) {
                                          abortTimer->stop();
                                          loading->setCancel(false);
                                          loading->setMessage(*ultimoStatus);
                                      }
                                      if (aviso) aviso(a.mensagem, a.titulo);
                                  }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onPagamentoEfetuado, this, [r](const TransacaoHubDto &t) { r->ok(t); }));

    // Runs out when a requested abort brings no outcome within tempos.abortar, 18000 ms by
    // default, even if status messages keep re-arming the ordinary window.
    connect(abortTimer.get(), &QTimer::timeout, this, [r] {
        if (!r->completo()) r->falha(QStringLiteral("Tempo excedido durante a solicitação de cancelamento."));
    });
    // The abort sends the very record of the charge, as the request filled it.
    auto pagamento = std::make_shared<PagamentoHubDto>(pagamento_);
    // The dialog stores the cancel callback and may outlive the charge; a weak pointer keeps it
    // from prolonging the hub's life.
    std::weak_ptr<PagamentoHub> fraco = hub_;
    loading->setCancelCallback([abortTimer, fraco, serial = pos_.serial, pagamento, tempos = tempos_] {
        // The timer starts before the abort is sent, so the limit also covers an abort request
        // that gets no reply.
        abortTimer->start(tempos.abortar);
        if (auto h = fraco.lock()) h->abortarPagamento(serial, *pagamento);
    });

    // The request is sent while this call's arguments are evaluated, after the connections above,
    // so a quick answer finds its handler.
    return aguardar<TransacaoHubDto>(this, hub_, hub_->solicitarPagamento(pos_.serial, *pagamento), r, atividade,
                                     tempos_.janela, inscricoes, [abortTimer, loading] {
                                         // Runs on any outcome. Clearing the callback stops a late
                                         // cancel from restarting the timer and releases the timer
                                         // and the record it holds.
                                         abortTimer->stop();
                                         loading->setCancelCallback({});
                                     });
}

// ---- refund ------------------------------------------------------------------

PagamentoHubCancelamentoTransacaoService::PagamentoHubCancelamentoTransacaoService(std::shared_ptr<PagamentoHub> hub,
                                                                                   TemposOperacaoHub tempos)
    : hub_(std::move(hub)), tempos_(tempos) {}

// Rebuilds, from what the sale stored, the record that the refund request carries. Texts missing
// from storage become empty strings, because the matching fields are not optional.
TransacaoHubDto PagamentoHubCancelamentoTransacaoService::transacaoParaExclusao(const VendaFormaPagamentoDto &forma) {
    if (!forma.transacao || !forma.transacao->modeloPos || !forma.bandeiraCartao)
        throw AppException(QStringLiteral("Forma de pagamento sem a transação do POS para estornar."));
    const auto &t = *forma.transacao;
    TransacaoHubDto d;
    d.id = t.idTransacao.value_or(QString());
    d.codigoAutorizacao = t.codigoAutorizacao.value_or(QString());
    d.codigoTransacao = t.codigoTransacao;
    // The amount is taken from the payment form; the other POS data comes mostly from its stored
    // transaction.
    d.valor = forma.valor;
    d.nsu = t.nsuTransacao.value_or(QString());
    d.tipoParcelamento = t.tipoParcelamento;
    d.parcelas = t.parcelas;
    // Mirrors toDto, which finds the model by this same description.
    d.nomeAdquirente = enumDescricao(*t.modeloPos);
    d.bandeiraCartao = enumValor(*forma.bandeiraCartao);
    // Here the code is the id of the stored transaction record, whereas a charge sends the id of
    // the payment form.
    d.codigoExterno = t.base && t.base->id ? *t.base->id : QString();
    d.dataHoraCancelada = t.base ? t.base->dataHoraDeletado : std::nullopt;
    d.dataHoraCriado = forma.base.dataHoraCriado.value_or(QDateTime::currentDateTime());
    d.cnpjInstituicaoFinanceira = forma.cnpjInstituicaoFinanceira.value_or(QString());
    d.tipo = POSUtils::getFormaPagamento(forma.formaPagamento);
    d.serialDispositivo = t.serialDispositivo;
    return d;
}

QFuture<TransacaoHubDto> PagamentoHubCancelamentoTransacaoService::cancelarTransacao(const PagamentoIntegradoPOSDto &pos,
                                                                                     const VendaFormaPagamentoDto &forma) {
    // Built before anything is subscribed or sent, so a form that cannot be refunded throws
    // straight to the caller rather than through the future.
    const TransacaoHubDto enviada = transacaoParaExclusao(forma);
    auto r = std::make_shared<Resultado<TransacaoHubDto>>();
    auto atividade = std::make_shared<TimeoutActivity>();
    auto inscricoes = std::make_shared<std::vector<QMetaObject::Connection>>();
    PagamentoHub *hub = hub_.get();
    // A refund has no dialog to update; the status just re-arms the waiting window.
    inscricoes->push_back(connect(hub, &PagamentoHub::onStatusPagamento, this, [atividade](const StatusPagamentoHubDto &) {
        atividade->active = true;
    }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onDesconectado, this, [r] {
        if (!r->completo()) r->falha(kConexaoPerdida);
    }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onError, this, [r](const PagamentoErroHubDto &e) { r->falha(e.mensagem); }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onPagamentoExcluido, this,
                                  [r, codigo = enviada.codigoAutorizacao](const TransacaoHubDto &t) {
                                      // An answer about another transaction is ignored and the
                                      // wait goes on: after sending code A1, a reply with B2
                                      // changes nothing.
                                      if (t.codigoAutorizacao == codigo) r->ok(t);
                                  }));
    return aguardar<TransacaoHubDto>(this, hub_, hub_->solicitarExclusaoPagamento(pos.serial, enviada), r, atividade,
                                     tempos_.janela, inscricoes);
}

// ---- link --------------------------------------------------------------------

PagamentoHubConexaoPOSService::PagamentoHubConexaoPOSService(std::shared_ptr<PagamentoHub> hub, TemposOperacaoHub tempos)
    : hub_(std::move(hub)), tempos_(tempos) {}

// Does its own waiting instead of using aguardar, because the limit must also cover the connection
// phase, and aguardar starts its window after the send.
QFuture<POSHubDto> PagamentoHubConexaoPOSService::vincularPOS(const QString &codigo) {
    auto r = std::make_shared<Resultado<POSHubDto>>();
    auto inscricoes = std::make_shared<std::vector<QMetaObject::Connection>>();
    PagamentoHub *hub = hub_.get();
    inscricoes->push_back(connect(hub, &PagamentoHub::onAplicativoVinculado, this, [r](const POSHubDto &p) { r->ok(p); }));
    inscricoes->push_back(connect(hub, &PagamentoHub::onError, this, [r](const PagamentoErroHubDto &e) { r->falha(e.mensagem); }));
    // Counted from before the connection starts, never prolonged.
    auto timer = std::make_shared<QTimer>();
    timer->setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, [r] {
        if (!r->completo()) r->falha(QStringLiteral("Tempo excedido durante a conexão com o aplicativo."));
    });
    timer->start(tempos_.vinculacao);
    auto envio = hub_->vincularPOS(codigo);
    // Only a failure matters here; a successful send proves no link yet, as that is reported by
    // onAplicativoVinculado.
    aoTerminar<void>(this, envio, [r](std::exception_ptr e) {
        if (e) r->falha(e);
    });
    auto answer = std::make_shared<QPromise<POSHubDto>>();
    answer->start();
    auto watcher = new QFutureWatcher<POSHubDto>(this);
    // Runs once, whichever outcome settled r, and holds the timer and the hub until then. It
    // follows the same order as aguardar: subscriptions, hub, then the caller's answer.
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, answer, inscricoes, timer, h = hub_] {
        modular::Modular::discard(watcher);
        timer->stop();
        for (const auto &c : *inscricoes) QObject::disconnect(c);
        h->dispose();
        try {
            answer->addResult(watcher->future().result());
        } catch (...) {
            answer->setException(std::current_exception());
        }
        answer->finish();
    });
    watcher->setFuture(r->promise.future());
    return answer->future();
}

// ---- counter entry point --------------------------------------------------------

QFuture<std::pair<PagamentoIntegradoPOSDto, TransacaoHubDto>>
PdvPagamentoIntegradoTransacao::cobrar(AvisoCallback aviso, const VendaFormaPagamentoDto &forma,
                                       std::shared_ptr<LoadingDialogController> loading,
                                       const std::vector<PagamentoIntegradoPOSDto> &aplicativos, const Escolhas &escolhas,
                                       TemposOperacaoHub tempos) {
    using Par = std::pair<PagamentoIntegradoPOSDto, TransacaoHubDto>;
    std::optional<PagamentoIntegradoPOSDto> pos;
    // A single app is taken without asking. With none or several the chooser decides, and a
    // missing chooser counts as a cancellation.
    if (aplicativos.size() == 1) pos = aplicativos.front();
    else if (escolhas.pos) pos = escolhas.pos(aplicativos);
    if (!pos) throw OperationCanceledException();

    PagamentoHubDto pagamento;
    // Only credit asks for instalments: a choice of 3 sets numeroParcelas to 3 along with its
    // kind. Other forms keep the default of 1 and no kind.
    if (forma.formaPagamento == EnumFormaPagamento::cartaoCredito) {
        auto parcelas = escolhas.parcelamento ? escolhas.parcelamento() : std::nullopt;
        if (!parcelas) throw OperationCanceledException();
        pagamento.numeroParcelas = parcelas->first;
        pagamento.tipoParcelamento = parcelas->second;
    }
    pagamento.valor = forma.valor;
    pagamento.tipo = enumValor(forma.formaPagamento);
    // This id comes back in the answer and is compared below, so it ties the transaction to the
    // form.
    pagamento.codigoExterno = forma.base.id.value_or(QString());

    auto hub = escolhas.novoHub();
    auto service = std::make_shared<PagamentoHubCobrancaService>(pagamento, *pos, hub, tempos);
    auto answer = std::make_shared<QPromise<Par>>();
    answer->start();
    // Not a child of the service: the watcher keeps the service alive until the end.
    auto watcher = new QFutureWatcher<TransacaoHubDto>();
    // The lambda owns the service and the hub, and lives as long as the watcher's connection.
    // Without that capture the service would be destroyed when this function returns, and its
    // handlers with it.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, answer, service, hub, pos = *pos, codigo = pagamento.codigoExterno]() mutable {
                         try {
                             // Both serials are optional: a hub without one, or an answer without
                             // one, is rejected just like a differing serial.
                             const auto serialCliente = hub->serialCliente();
                             // A failed charge rethrows here, so its own error reaches the caller
                             // and the comparison is not made.
                             const TransacaoHubDto t = watcher->future().result();
                             // Another counter's or another form's answer must not be filed here.
                             if (!serialCliente || t.serialCliente != *serialCliente || t.codigoExterno != codigo)
                                 throw AppException(QStringLiteral("Transação recebida diferente da transação esperada."));
                             answer->addResult(Par{pos, t});
                         } catch (...) {
                             answer->setException(std::current_exception());
                         }
                         answer->finish();
                         // Comes last because letting go of the watcher also lets go of the
                         // captured service, hub and answer.
                         modular::Modular::discard(watcher);
                     });
    watcher->setFuture(service->cobrar(loading, aviso));
    return answer->future();
}
