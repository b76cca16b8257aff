#include "platform/async/fora_da_ui.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

#include <execinfo.h>
#include <unistd.h>

namespace async {

namespace {
thread_local int t_entregas = 0;
}  // namespace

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
    if (!naThreadDaTela() || !verificacaoForaDaTelaAtiva()) return;
    const QString texto = QStringLiteral("Chamada de rede na thread da tela: %1. Rode-a num worker (async::run, "
                                         "LoadingDialog::inProgress) atrás de um progresso, com tempo limite.")
                              .arg(chamada);
    // Where the call was made from, for whoever moves it.
    void *quadros[64];
    backtrace_symbols_fd(quadros, backtrace(quadros, 64), STDERR_FILENO);
    qFatal("%s", qPrintable(texto));
}

}  // namespace async
