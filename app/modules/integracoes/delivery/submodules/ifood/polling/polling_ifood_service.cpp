#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_ifood_service.h"

#include "app/modules/administrativo/base_centralizada/services/i_base_centralizada_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_event_type.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/async/async.h"
#include "platform/json/json_depth.h"

#include <QDateTime>
#include <QThread>

#include <iostream>

using Json = nlohmann::ordered_json;

namespace {

const QString kEventos = QStringLiteral("/order/v1.0/events:polling?types=PLC,CARF,CAN,CCR,CCA,CCD");

void console(const QString &text) {
    std::cout << "[" << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString()
              << "] " << text.toStdString() << std::endl;
}

// The event's name; an event whose name did not come or did not read is
// named by its short code, when that reads.
std::optional<QString> nomeDo(const Polling &e) {
    if (e.fullCode) return e.fullCode;
    if (!e.code) return std::nullopt;
    const auto tipo = PollingEventType::doCodigo(*e.code);
    return tipo ? std::optional<QString>(tipo->name) : std::nullopt;
}

bool um(const std::optional<QString> &nome, std::initializer_list<const char *> nomes) {
    if (!nome) return false;
    for (const char *n : nomes)
        if (*nome == QLatin1String(n)) return true;
    return false;
}

}  // namespace

PollingIFoodService::PollingIFoodService(Dependencias d, QObject *parent)
    : QObject(parent), motor_(std::make_shared<Motor>(std::move(d))) {
    timer_.setInterval(motor_->d.intervaloMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!isRunning()) {
            timer_.stop();
            return;
        }
        _sync();
    });
}

PollingIFoodService::~PollingIFoodService() = default;

void PollingIFoodService::start() {
    if (rodando_.exchange(true)) return;
    if (QThread::currentThread() == thread()) {
        _runner();
        return;
    }
    QMetaObject::invokeMethod(this, [this] { _runner(); }, Qt::QueuedConnection);
}

void PollingIFoodService::stop() { rodando_ = false; }

std::vector<QString> PollingIFoodService::reconhecimentosPendentes() const {
    std::lock_guard lock(motor_->ackMutex);
    std::vector<QString> ids;
    for (const auto &a : motor_->acks) ids.push_back(a.id);
    return ids;
}

void PollingIFoodService::_runner() {
    auto config = motor_->d.configuracao;
    auto base = motor_->d.baseCentralizada;
    enum Passo { encerrar, pollar, outroDispositivo };
    async::run(
        this,
        [config, base]() -> Passo {
            auto c = config->getFirst();
            if (!c || !c->iFoodHabilitado) return encerrar;
            // The claim, once per start: only while cloud sync is on.
            const auto nuvem = base ? base->getFirst() : std::nullopt;
            if (!nuvem || !nuvem->ativada) return pollar;
            if (c->idDispositivoPolling == kIdDispositivoPollingIFoodNenhum) {
                c->idDispositivoPolling = nuvem->idDispositivo;
                config->saveOrUpdate(std::move(*c));
                return pollar;
            }
            return c->idDispositivoPolling == nuvem->idDispositivo ? pollar : outroDispositivo;
        },
        [this](Passo passo) {
            if (passo == encerrar) {
                stop();
                return;
            }
            // Another device polls: the timer ends at its first tick.
            if (passo == outroDispositivo) stop();
            if (!timer_.isActive()) timer_.start();
        },
        async::Options().onError([this](std::exception_ptr e) {
            // A failed start must not leave the flag set: the next start tries again.
            Logger::saveLogFile(e, captureStackTrace(), false);
            stop();
        }));
}

void PollingIFoodService::_sync() {
    if (ocupado_) return;
    ocupado_ = true;
    ++polls_;
    async::run(
        this, [motor = motor_] { motor->_poll(); }, [this] { ocupado_ = false; },
        async::Options().onError([this](std::exception_ptr e) {
            ocupado_ = false;
            // The feed or the acknowledgment failed: the daily log; the timer goes on.
            Logger::saveLogFile(e, captureStackTrace(), false);
        }));
}

void PollingIFoodService::Motor::_poll() {
    console(QStringLiteral("Polling..."));
    Json body;
    try {
        const auto config = d.configuracao->getFirst();
        ApiIFoodOptions o;
        o.adicionalHeaders = {{QStringLiteral("x-polling-merchants"), config ? config->merchantId.value_or(QString()) : QString()}};
        body = api.execute(ApiIFoodMethod::GET, kEventos, o);
    } catch (const ApiIFoodException &e) {
        if (e.status() == 204) {
            console(QStringLiteral("Nenhum item encontrado no polling."));
            return;
        }
        console(QStringLiteral("ERROR: ") + e.message());
        throw;
    }
    try {
        if (body.is_string()) body = parseOutsideJson(body.get<std::string>());
        console(QStringLiteral("Resposta do polling: ") + QString::fromStdString(body.dump()));
        _treat(body);
    } catch (const ApiIFoodException &e) {
        // The acknowledgments could not be sent: kept for the next poll.
        console(QStringLiteral("ERROR: ") + e.message());
        throw;
    } catch (const std::exception &e) {
        const QString pilha = captureStackTrace();
        console(exceptionText(e) + QLatin1Char('\n') + pilha);
        Logger::saveLogFile(e, pilha, true);
    }
}

void PollingIFoodService::Motor::_treat(const Json &body) {
    std::exception_ptr falha;
    bool alterou = false;
    try {
        const auto config = d.configuracao->getFirst();
        if (!config) throw AppException(QStringLiteral("Configuração do iFood não encontrada"));
        if (!body.is_array()) throw AppException(QStringLiteral("A resposta do polling do iFood não é uma lista."));
        // An event that does not read whole is handled by what does: with its
        // id and order id it is handled by its order and acknowledged; without
        // them it is logged (once) and the rest of the batch goes on.
        struct Lido {
            Polling evento;
            bool parcial = false;
            QString erro;
        };
        std::vector<Lido> eventos;
        for (const Json &e : body) {
            try {
                eventos.push_back({Polling::fromJson(e), false, {}});
            } catch (const std::exception &ex) {
                Polling parcial = Polling::fromJsonParcial(e);
                const bool temId = parcial.id && !parcial.id->isEmpty();
                const bool temPedido = parcial.orderId && !parcial.orderId->isEmpty();
                if (temId && temPedido) {
                    _registrarIlegivel(e, exceptionText(ex), QStringLiteral("tratado pelo seu pedido"));
                    eventos.push_back({std::move(parcial), true, exceptionText(ex)});
                } else if (temId) {
                    // About no order: nothing to handle, acknowledged so that it is not met again.
                    _registrarIlegivel(e, exceptionText(ex), QStringLiteral("sem pedido, reconhecido"));
                    _addAcknowledgmentReference(parcial);
                } else {
                    _registrarIlegivel(e, exceptionText(ex), QStringLiteral("sem identificação, ignorado"));
                }
            }
        }

        if (config->avisoSonoro && d.avisoSonoro) {
            for (const auto &[e, parcial, erro] : eventos) {
                if (e.code == QStringLiteral("PLC") && (e.merchantId == config->merchantId || (parcial && !e.merchantId))) {
                    d.avisoSonoro(!config->aceitarPedidoAutomaticamente && config->avisoSonoroContinuo);
                    break;
                }
            }
        }
        for (const auto &[e, parcial, erro] : eventos) {
            // Another merchant's event: this one and the rest wait for the next poll. The
            // feed is asked for this merchant's events: one whose merchant did not read is this one's.
            if (e.merchantId != config->merchantId && !(parcial && !e.merchantId)) break;
            try {
                alterou = (parcial ? _handleParcial(e, erro) : _handle(e)) || alterou;
            } catch (const std::exception &ex) {
                Logger::saveLogFile(ex, captureStackTrace(), true);
                alterou = true;
            }
        }
    } catch (...) {
        falha = std::current_exception();
    }
    if (alterou && d.recarregarQuadro) d.recarregarQuadro();
    _sendAcknowledgments();
    if (falha) std::rethrow_exception(falha);
}

bool PollingIFoodService::Motor::_handle(const Polling &e) {
    const auto nome = nomeDo(e);
    if (um(nome, {"PLACED"})) return _placedOrder(e);
    if (um(nome, {"CONFIRMED", "READY_TO_PICKUP", "READY_TO_DELIVER", "DISPATCHED"})) return _updateInternalOrder(e);
    if (um(nome, {"CANCELLED", "CONSUMER_CANCELLATION_ACCEPTED"})) return _cancelledOrder(e);
    if (um(nome, {"CANCELLATION_REQUEST_FAILED", "CONSUMER_CANCELLATION_DENIED"})) return _cancellationRequestFailedOrder(e);
    if (um(nome, {"CONSUMER_CANCELLATION_REQUESTED"})) return _consumerCancellationRequested(e);
    // Not handled here: not acknowledged, iFood offers it again.
    return false;
}

bool PollingIFoodService::Motor::_handleParcial(const Polling &e, const QString &erro) {
    // A name or a code that reads is handled as any event of that name.
    if (nomeDo(e)) return _handle(e);
    // Neither: an order never imported is imported, or kept as a failed
    // order, instead of being lost; one imported before (its sale live or
    // deleted) is no new order, and what the event said of it is unknown.
    const bool importado = !SQFLiteHelper::getDb()
                                ->query(QStringLiteral("SELECT 1 FROM venda WHERE delivery_ifood_id = ? LIMIT 1"),
                                        {e.orderId.value_or(QString())})
                                .isEmpty();
    return importado ? _eventoIlegivelDePedidoImportado(e, erro) : _placedOrder(e);
}

bool PollingIFoodService::Motor::_eventoIlegivelDePedidoImportado(const Polling &e, const QString &erro) {
    const QString id = e.orderId.value_or(QString());
    const QString motivo = QStringLiteral("Um evento do iFood sobre este pedido, já importado, não pôde ser lido.\n%1\n"
                                          "Confira a situação do pedido no iFood.")
                               .arg(erro);
    if (auto registro = d.pedidos->getOrderErrorByOrderId(id)) {
        // Offered again after a lost acknowledgment: already said.
        if (!registro->error.startsWith(motivo)) {
            registro->error = motivo + QStringLiteral("\n\nErro anterior: \"%1\"").arg(registro->error);
            d.pedidos->updateOrderError(*registro);
        }
    } else {
        try {
            d.pedidos->saveOrderError(d.pedidos->get(id), motivo);
        } catch (const PedidoIFoodIlegivelException &ex) {
            d.pedidos->saveOrderErrorIlegivel(id, ex.texto, motivo);
        }
    }
    _addAcknowledgmentReference(e);
    return true;
}

void PollingIFoodService::Motor::_registrarIlegivel(const Json &evento, const QString &erro, const QString &destino) {
    const std::string texto = evento.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Bounded: a feed of ever new bad events must not grow it for the whole run.
    if (ilegiveisRegistrados.size() >= 10000) ilegiveisRegistrados.clear();
    if (!ilegiveisRegistrados.insert(std::hash<std::string>{}(texto)).second) return;
    Logger::saveLogFile(QStringLiteral("Evento do iFood ilegível (") + destino + QStringLiteral("): ") + erro +
                            QStringLiteral("\n") + Logger::excerpt(QString::fromStdString(texto), {}, 2000),
                        captureStackTrace(), true);
}

bool PollingIFoodService::Motor::_placedOrder(const Polling &e) {
    // Acknowledged only once the order is kept: a failed request leaves it in
    // the feed; details that arrived but do not read are kept as a failed
    // order with the text received, as any order that cannot be imported.
    Order order;
    try {
        order = d.pedidos->get(e.orderId.value_or(QString()));
    } catch (const PedidoIFoodIlegivelException &ex) {
        const QString id = e.orderId.value_or(QString());
        if (d.vendas->getByIdIFood(id)) {
            _addAcknowledgmentReference(e);
            return false;
        }
        if (!d.pedidos->getOrderErrorByOrderId(id)) d.pedidos->saveOrderErrorIlegivel(id, ex.texto, ex.message());
        _addAcknowledgmentReference(e);
        throw;
    }
    const QString id = order.id.value_or(e.orderId.value_or(QString()));
    if (order.deliveryBoyOrder()) {
        _addAcknowledgmentReference(e);
        return false;
    }
    // Offered again after a lost acknowledgment: its sale exists already.
    if (d.vendas->getByIdIFood(id)) {
        _addAcknowledgmentReference(e);
        return false;
    }
    std::optional<VendaDto> venda;
    try {
        venda = d.pedidos->placed(order);
    } catch (const PedidoIFoodJaImportadoException &) {
        _addAcknowledgmentReference(e);
        return false;
    } catch (const std::exception &ex) {
        // One failed-order record per order: an order offered again keeps its first one.
        if (!d.pedidos->getOrderErrorByOrderId(id)) d.pedidos->saveOrderError(order, exceptionText(ex));
        _addAcknowledgmentReference(e);
        throw;
    }
    _addAcknowledgmentReference(e);
    try {
        d.pedidos->autoAccept(*venda);
    } catch (const std::exception &ex) {
        ColetaErrosUtil::aceitacaoAutomaticaIfood(exceptionText(ex), id, order.displayId.value_or(QString()),
                                                  captureStackTrace());
        throw;
    }
    return true;
}

bool PollingIFoodService::Motor::_updateInternalOrder(const Polling &e) {
    const Order order = d.pedidos->get(e.orderId.value_or(QString()));
    try {
        d.pedidos->updateOrderStatus(order, PollingEventType::get(nomeDo(e).value_or(QString())));
    } catch (const MetodoNaoImplementadoException &ex) {
        Logger::saveLogFile(ex.message(), std::nullopt, false);
    }
    _addAcknowledgmentReference(e);
    return true;
}

bool PollingIFoodService::Motor::_cancelledOrder(const Polling &e) {
    const QString id = e.orderId.value_or(QString());
    const auto venda = d.vendas->getByIdIFood(id);
    if (!venda) {
        d.pedidos->deleteOrderErrorByOrderId(id);
    } else if (!(d.excluirNoQuadro && d.excluirNoQuadro(*venda))) {
        // No board lists it: the sale is marked deleted, cancelled by iFood.
        d.vendas->deletePedidoIFood(*venda, true, std::nullopt);
    }
    _addAcknowledgmentReference(e);
    return true;
}

bool PollingIFoodService::Motor::_consumerCancellationRequested(const Polling &e) {
    const auto venda = d.vendas->getByIdIFood(e.orderId.value_or(QString()));
    if (venda) {
        // One column, as the other iFood marks: a whole-sale update is refused while cloud sync is off.
        const QString agora = dateTimeToIso(QDateTime::currentDateTime());
        try {
            SQFLiteHelper::getDb()->execute(
                QStringLiteral("UPDATE venda SET delivery_ifood_consumidor_solicitou_cancelamento = 1, "
                               "data_hora_ultima_alteracao = ? WHERE id_venda = ?"),
                {agora, venda->base.id.value_or(QString())});
        } catch (const DatabaseException &ex) {
            SQFLiteHelper::throwable(ex, captureStackTrace(), QStringLiteral("venda"), venda->base.id, Operacao::Update);
        }
    }
    _addAcknowledgmentReference(e);
    return venda.has_value();
}

bool PollingIFoodService::Motor::_cancellationRequestFailedOrder(const Polling &e) {
    const QString id = e.orderId.value_or(QString());
    auto venda = d.vendas->getByIdIFood(id);
    if (!venda) {
        // A sale iFood cancelled was marked deleted, carrying the flag.
        VendaConsulta o;
        o.deleted = true;
        o.orderByDesc = true;
        o.where = QStringLiteral("venda.delivery_ifood_id = ? AND venda.delivery_ifood_cancelado_pelo_ifood = 1 AND "
                                 "venda.data_hora_deletado IS NOT NULL");
        o.whereArgs = {id};
        auto canceladas = d.vendas->getFull(o);
        if (!canceladas.empty()) venda = std::move(canceladas.front());
    }
    auto motivo = [&] {
        if (!e.metadata) throw AppException(QStringLiteral("Evento do iFood sem os dados da recusa do cancelamento."));
        return e.metadata->value(QStringLiteral("CANCEL_REASON"), motivoAusente());
    };
    const bool canceladoPeloIFood =
        venda && venda->delivery && venda->delivery->iFood && venda->delivery->iFood->canceladoPeloIFood.value_or(false);
    if (canceladoPeloIFood) {
        d.pedidos->restoreOrder(*venda, motivo());
        _addAcknowledgmentReference(e);
        return true;
    }
    if (auto registro = d.pedidos->getOrderErrorByOrderId(id)) {
        registro->error = QStringLiteral("O iFood recusou o cancelamento do pedido. Motivo:\n\"%1\"\n\nErro anterior: \"%2\"")
                              .arg(motivo(), registro->error);
        d.pedidos->updateOrderError(*registro);
    }
    _addAcknowledgmentReference(e);
    return true;
}

void PollingIFoodService::Motor::_addAcknowledgmentReference(const Polling &e) {
    if (!e.id) return;
    std::lock_guard lock(ackMutex);
    for (const auto &a : acks)
        if (a.id == *e.id) return;
    acks.push_back(Acknowledgment{*e.id});
}

void PollingIFoodService::Motor::_sendAcknowledgments() {
    std::vector<Acknowledgment> enviados;
    {
        std::lock_guard lock(ackMutex);
        enviados = acks;
    }
    if (enviados.empty()) return;
    Json lista = Json::array();
    for (const auto &a : enviados) lista.push_back(a.toJson());
    ApiIFoodOptions o;
    o.data = lista;
    api.execute(ApiIFoodMethod::POST, QStringLiteral("/order/v1.0/events/acknowledgment"), o);
    std::lock_guard lock(ackMutex);
    std::erase_if(acks, [&](const Acknowledgment &a) {
        for (const auto &s : enviados)
            if (s.id == a.id) return true;
        return false;
    });
}
