#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/polling/i_polling_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

class IBaseCentralizadaService;
class IOrderIFoodService;
class VendaRepositoryLocal;

// Asks iFood's order event feed for the linked merchant's events every 30
// seconds, handles them one by one and acknowledges those it handled. With
// cloud sync on, only the device that claimed the polling in the iFood
// settings polls.
//
// The timer and the busy flag live on the UI thread; the settings reads, the
// claim and each poll run on a worker. An event is acknowledged only once
// what it brought is stored, so a failure leaves it in the feed for the next
// poll; acknowledgments that could not be sent go out with the next poll's.
class PollingIFoodService : public QObject, public IPollingIFoodService {
public:
    struct Dependencias {
        std::shared_ptr<IConfiguracaoIFoodService> configuracao;
        std::shared_ptr<IBaseCentralizadaService> baseCentralizada;
        std::shared_ptr<VendaRepositoryLocal> vendas;
        std::shared_ptr<IOrderIFoodService> pedidos;
        // The new-order sound (any thread): continuous or once.
        std::function<void(bool continuo)> avisoSonoro;
        // After a batch that changed orders (any thread); empty: no board.
        std::function<void()> recarregarQuadro;
        // A sale iFood cancelled, taken off the open board by the board itself
        // (any thread); false when no board lists it. Empty: no board.
        std::function<bool(const VendaDto &)> excluirNoQuadro;
        int intervaloMs = 30000;
        long limiteMs = ApiIFood::kLimiteMs;
    };

    explicit PollingIFoodService(Dependencias d, QObject *parent = nullptr);
    ~PollingIFoodService() override;

    void start() override;
    void stop() override;
    bool isRunning() const override { return rodando_.load(); }
    bool ocupado() const { return ocupado_; }
    bool temTimer() const { return timer_.isActive(); }
    int polls() const { return polls_; }
    // Acknowledgments not yet accepted by iFood.
    std::vector<QString> reconhecimentosPendentes() const;

    // The text that stands for a refusal's reason when iFood sent none.
    static QString motivoAusente() { return QStringLiteral("Não informado"); }

private:
    // What a poll on the worker touches; shared with it, so a poll still
    // running when the service goes away finds it alive.
    struct Motor {
        explicit Motor(Dependencias dep) : d(std::move(dep)), api(d.configuracao, d.limiteMs) {}
        Dependencias d;
        ApiIFood api;
        mutable std::mutex ackMutex;
        std::vector<Acknowledgment> acks;
        // Events that did not read and were logged in this run (their text's
        // hash): iFood offers one without an id at every poll.
        std::unordered_set<size_t> ilegiveisRegistrados;

        // One poll: read the feed and treat the batch.
        void _poll();
        void _treat(const nlohmann::ordered_json &body);
        bool _handle(const Polling &evento);
        // An event that did not read whole (`erro` says why), handled by what did.
        bool _handleParcial(const Polling &evento, const QString &erro);
        // Kept as a failed order with the reason, for the shop to check at iFood.
        bool _eventoIlegivelDePedidoImportado(const Polling &evento, const QString &erro);
        void _registrarIlegivel(const nlohmann::ordered_json &evento, const QString &erro, const QString &destino);
        bool _placedOrder(const Polling &evento);
        bool _updateInternalOrder(const Polling &evento);
        bool _cancelledOrder(const Polling &evento);
        bool _consumerCancellationRequested(const Polling &evento);
        bool _cancellationRequestFailedOrder(const Polling &evento);
        void _addAcknowledgmentReference(const Polling &evento);
        void _sendAcknowledgments();
    };

    void _runner();
    void _sync();

    std::shared_ptr<Motor> motor_;
    std::atomic<bool> rodando_{false};
    bool ocupado_ = false;
    int polls_ = 0;
    QTimer timer_;
};
