#include "platform/observable/observable.h"

#include <QCoreApplication>
#include <QThread>

namespace observable::detail {

namespace {

struct Adiado {
    std::weak_ptr<void> vivo;
    void (*rodar)(void *);
    void *alvo;
};

thread_local std::vector<Adiado> adiados;
thread_local int lotes = 0;
thread_local bool passagemAgendada = false;

void rodarAdiados() {
    // What runs may touch more reactions: they join in the next round.
    while (!adiados.empty()) {
        std::vector<Adiado> agora;
        agora.swap(adiados);
        for (const Adiado &a : agora)
            if (!a.vivo.expired()) a.rodar(a.alvo);
    }
}

}  // namespace

void abrirLote() {
    ++lotes;
    Qt::beginPropertyUpdateGroup();
}

void fecharLote() {
    Qt::endPropertyUpdateGroup();
    if (--lotes == 0) rodarAdiados();
}

void adiar(std::weak_ptr<void> vivo, void (*rodar)(void *), void *alvo) {
    adiados.push_back({std::move(vivo), rodar, alvo});
    // A batch opened without Action ends unseen: the event loop runs it.
    auto *app = QCoreApplication::instance();
    if (passagemAgendada || !app || app->thread() != QThread::currentThread()) return;
    passagemAgendada = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            passagemAgendada = false;
            if (lotes == 0) rodarAdiados();
        },
        Qt::QueuedConnection);
}

}  // namespace observable::detail
