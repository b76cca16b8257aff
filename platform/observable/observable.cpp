#include "platform/observable/observable.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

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

thread_local std::vector<std::shared_ptr<void>> soltos;
thread_local bool limpezaAgendada = false;

void agendarLimpeza() {
    auto *app = QCoreApplication::instance();
    if (limpezaAgendada || !app || app->thread() != QThread::currentThread()) return;
    limpezaAgendada = true;
    // From a loop nested in a notification (a dialog an effect opened) the
    // notification is still under way: wait for the outer loop.
    QTimer::singleShot(0, app, [] {
        limpezaAgendada = false;
        if (QThread::currentThread()->loopLevel() > 1) {
            QTimer::singleShot(50, QCoreApplication::instance(), [] { agendarLimpeza(); });
            return;
        }
        std::vector<std::shared_ptr<void>> agora;
        agora.swap(soltos);
    });
}

}  // namespace

void soltar(std::shared_ptr<void> resto) {
    soltos.push_back(std::move(resto));
    agendarLimpeza();
}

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
