#include "platform/observable/observable.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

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
    // With no application (its end, static objects going) no loop will run:
    // what is left goes at once.
    if (!QCoreApplication::instance()) return;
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

// Exported by QtCore (its public ABI) though declared in its private headers.
namespace QtPrivate {
Q_CORE_EXPORT BindingEvaluationState *suspendCurrentBindingStatus();
Q_CORE_EXPORT void restoreBindingStatus(BindingEvaluationState *status);
}  // namespace QtPrivate

namespace observable::detail {

namespace {

// What Qt 6.4 keeps of the binding it is evaluating (its private headers'
// layout, checked against a binding of known reads before it is trusted: see
// leituraConfere): the evaluation's frame points at the binding, which holds
// a watcher per property read, the first four in place and the rest on the
// heap. A watcher is put first in its property's list when the property is
// read, so its link back names the property (or, for a property read twice,
// this binding's own later watcher of it).
struct Vigia {
    void *proximo;
    void *anterior;
    void *ligacao;
};
struct Ligacao {
    int ref;
    bool marcas[4];
    const void *vtable;
    void *callback;
    Vigia emLinha[4];
    void *primeiroObservador;
    std::vector<Vigia> *noHeap;
    void *dado;
    const char *arquivo, *funcao;
    quint32 linha, coluna;
    void *erro;
    void *tipo;
    size_t vigias;
};
static_assert(offsetof(Ligacao, emLinha) == 24 && offsetof(Ligacao, vigias) == 184 && sizeof(Vigia) == sizeof(QPropertyObserver));

std::vector<const void *> lidasAgora() {
    std::vector<const void *> out;
    QtPrivate::BindingEvaluationState *estado = QtPrivate::suspendCurrentBindingStatus();
    QtPrivate::restoreBindingStatus(estado);
    if (!estado) return out;
    const Ligacao *l = *reinterpret_cast<Ligacao *const *>(estado);
    std::vector<const Vigia *> vigias;
    for (size_t i = 0; i < l->vigias; ++i) vigias.push_back(i < 4 ? &l->emLinha[i] : (l->noHeap ? &(*l->noHeap)[i - 4] : nullptr));
    std::vector<const void *> proprias(vigias.begin(), vigias.end());
    std::sort(proprias.begin(), proprias.end());
    for (const Vigia *v : vigias) {
        if (!v) continue;
        const void *p = v->anterior;
        for (size_t passos = 0; passos <= vigias.size() && std::binary_search(proprias.begin(), proprias.end(), p); ++passos)
            p = static_cast<const Vigia *>(p)->anterior;
        out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// A binding of known reads must be seen reading exactly those: one read
// twice, and more than fit in place.
bool leituraConfere() {
    QProperty<int> p[6];
    QProperty<int> soma;
    std::vector<const void *> vistas;
    soma.setBinding([&] {
        const int v = p[0].value() + p[1].value() + p[0].value() + p[2].value() + p[3].value() + p[4].value() + p[5].value();
        vistas = lidasAgora();
        return v;
    });
    std::vector<const void *> esperadas;
    for (const auto &q : p) esperadas.push_back(&q.bindingData());
    std::sort(esperadas.begin(), esperadas.end());
    return vistas == esperadas;
}

}  // namespace

bool conferindoLigacoes() {
    static const bool ligado = [] {
#ifdef NDEBUG
        if (qEnvironmentVariableIntValue("ZANTREL_TEST") != 1) return false;
#endif
        if (!leituraConfere())
            qFatal("observable::bind: this Qt (%s) does not lay out the frame of a binding's evaluation as expected, so what "
                   "bindings read cannot be checked; update Ligacao in platform/observable/observable.cpp",
                   qVersion());
        return true;
    }();
    return ligado;
}

void conferir(Leituras &leituras) {
    std::vector<const void *> agora = lidasAgora();
    if (leituras.primeira) {
        leituras.primeira = false;
        leituras.lidas = std::move(agora);
        return;
    }
    if (agora == leituras.lidas) return;
    qFatal("%s:%u: a binding read %zu properties on its first evaluation and now reads %zu%s: what it reads must not change "
           "between evaluations (a loop over rows, an early return, a branch or a short-circuit that reads more). Keep the value "
           "with observable::derive, or read a fixed set first and branch afterwards.",
           leituras.onde.file_name(), unsigned(leituras.onde.line()), leituras.lidas.size(), agora.size(),
           agora.size() == leituras.lidas.size() ? " (other ones)" : "");
}

}  // namespace observable::detail
