/*
 * Detects blocking calls made on the GUI thread during event delivery, and either aborts or logs
 * them. EntregaDeEvento counts the deliveries in progress on its thread, naThreadDaTela reads that
 * count, and exigirForaDaTela acts on the answer. The log callback and the set of calls already
 * written are shared between threads under one mutex.
 */
#include "platform/async/fora_da_ui.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <mutex>
#include <set>

#include <execinfo.h>
#include <unistd.h>

namespace async {

namespace {
// A count, not a flag, because deliveries nest: an event sent while another is handled must not
// clear the mark when it ends.
thread_local int t_entregas = 0;

std::mutex g_mutex;
std::function<void(const QString &)> g_registro;
std::set<QString> g_registradas;
// Past this many distinct calls nothing more is written: the log is no flood.
constexpr size_t kMaximoRegistradas = 200;

QString texto(const QString &chamada) {
    return QStringLiteral("Chamada de rede na thread da tela: %1. Rode-a num worker (async::run, "
                          "LoadingDialog::inProgress) atrás de um progresso, com tempo limite.")
        .arg(chamada);
}

void registrarUmaVez(const QString &chamada) {
    std::function<void(const QString &)> registro;
    {
        std::lock_guard lock(g_mutex);
        // The key is the reduced form, but the text logged is the first call's full name. Once the
        // set is full, new forms are dropped too.
        if (g_registradas.size() >= kMaximoRegistradas || !g_registradas.insert(chamadaSemIds(chamada)).second) return;
        // Copied so that the callback runs without the lock held.
        registro = g_registro;
    }
    if (registro) registro(texto(chamada));
    else qWarning("%s", qPrintable(texto(chamada)));
}
}  // namespace

QString chamadaSemIds(const QString &chamada) {
    const qsizetype esquema = chamada.indexOf(QLatin1String("://"));
    if (esquema < 0) return chamada;
    const qsizetype caminho = chamada.indexOf(u'/', esquema + 3);
    if (caminho < 0) return chamada;
    QStringList partes = chamada.mid(caminho).split(u'/');
    for (QString &p : partes)
        if (std::any_of(p.begin(), p.end(), [](QChar c) { return c.isDigit(); })) p = QStringLiteral("*");
    return chamada.left(caminho) + partes.join(u'/');
}

void registrarChamadasNaTela(std::function<void(const QString &)> registro) {
    std::lock_guard lock(g_mutex);
    g_registro = std::move(registro);
}

EntregaDeEvento::EntregaDeEvento() { ++t_entregas; }
EntregaDeEvento::~EntregaDeEvento() { --t_entregas; }

bool naThreadDaTela() {
    if (t_entregas <= 0) return false;
    auto *app = QCoreApplication::instance();
    // A QCoreApplication alone (a command-line tool) has no screen.
    if (!app || !app->inherits("QGuiApplication")) return false;
    return QThread::currentThread() == app->thread();
}

bool verificacaoForaDaTelaAtiva() {
#ifndef NDEBUG
    return true;
#else
    return qEnvironmentVariable("ZANTREL_TEST") == QLatin1String("1");
#endif
}

void exigirForaDaTela(const QString &chamada) {
    if (!naThreadDaTela()) return;
    if (!verificacaoForaDaTelaAtiva()) {
        registrarUmaVez(chamada);
        return;
    }
    // Where the call was made from, for whoever moves it.
    void *quadros[64];
    // Must come before qFatal, which does not return.
    backtrace_symbols_fd(quadros, backtrace(quadros, 64), STDERR_FILENO);
    qFatal("%s", qPrintable(texto(chamada)));
}

}  // namespace async
