#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <functional>

// A stream of the records the cloud sync has just saved locally. It has one
// listener at a time: listening replaces whoever listened before. The answer
// of listen() tells a screen later whether it is still the listener, so it
// ends only its own subscription.
template <class T>
class StreamRegistrosSalvos {
public:
    using Ouvinte = std::function<void(const T &)>;
    int listen(Ouvinte ouvinte) {
        ouvinte_ = std::move(ouvinte);
        return ++assinatura_;
    }
    bool ouvindo(int assinatura) const { return assinatura == assinatura_ && bool(ouvinte_); }
    // Replaces the stream by a fresh one without listener.
    void disposeListenSaved() {
        ouvinte_ = {};
        ++assinatura_;
    }
    // Screens listen on the UI thread while a pull saves on the sync thread:
    // the record then reaches the listener through the UI thread's queue, if
    // that listener is still there.
    void publicar(const T &registro) const {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread()) {
            if (ouvinte_) ouvinte_(registro);
            return;
        }
        const int assinatura = assinatura_;
        QMetaObject::invokeMethod(app, [this, assinatura, registro] {
            if (ouvindo(assinatura)) ouvinte_(registro);
        }, Qt::QueuedConnection);
    }

private:
    Ouvinte ouvinte_;
    std::atomic<int> assinatura_ = 0;
};

// The three streams the tables board listens to while open; the cloud sync of
// tables, sales and services of sales publishes on them.
struct RegistrosSalvosNuvem {
    static StreamRegistrosSalvos<MesaConfigDto> &mesas() {
        static StreamRegistrosSalvos<MesaConfigDto> s;
        return s;
    }
    static StreamRegistrosSalvos<VendaAtendimentoDto> &atendimentos() {
        static StreamRegistrosSalvos<VendaAtendimentoDto> s;
        return s;
    }
    static StreamRegistrosSalvos<VendaDto> &vendas() {
        static StreamRegistrosSalvos<VendaDto> s;
        return s;
    }
};
