#pragma once

#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class IConfiguracaoCatalogoService;
class IPedidoCatalogoOnlineMenuDigitalService;
class IBaseCentralizadaService;

// Asks the catalogue service for new online-catalogue and digital-menu orders
// every 30 seconds and imports them; with cloud sync on, only the device that
// claimed the task in the catalogue settings polls. One instance for the run,
// held by the application state.
//
// The timer and the busy flag live on the UI thread; the settings reads, the
// claim and each cycle's import run on a worker, so a slow catalogue service or
// cloud never holds the screen. A tick while a cycle runs does nothing.
class PollingCatalogoOnlineService : public QObject, public IPollingCatalogoOnlineService {
public:
    struct Dependencias {
        std::shared_ptr<IConfiguracaoCatalogoService> configuracaoCatalogo;
        std::shared_ptr<IPedidoCatalogoOnlineMenuDigitalService> importacao;
        std::shared_ptr<IBaseCentralizadaService> baseCentralizada;
        // After a cycle that did not fail: the open boards reload (UI thread).
        std::function<void()> atualizarQuadros;
        int intervaloMs = 30000;
    };

    explicit PollingCatalogoOnlineService(Dependencias d, QObject *parent = nullptr);
    ~PollingCatalogoOnlineService() override;

    void start() override;
    void stop() override;
    bool isRunning() const override { return rodando_.load(); }
    bool ocupado() const { return ocupado_; }
    bool temTimer() const { return timer_.isActive(); }
    // Cycles started since creation (ticks that found a cycle running not counted).
    int ciclos() const { return ciclos_; }

private:
    void _runner();
    void _sync();
    template <class F>
    void naThread(F f);

    Dependencias d_;
    std::atomic<bool> rodando_{false};
    bool ocupado_ = false;
    int ciclos_ = 0;
    QTimer timer_;
};
