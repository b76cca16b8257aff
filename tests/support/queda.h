#pragma once

// kill -9 at random points: a helper program (its own process, started with
// fork and exec so that it shares no lock or thread with the test) is killed
// after a random wait; after each kill the test checks what it left.
//
// The helper finds the test's data folder in $ZANTREL_DATA_DIR and the
// installation values the test set (the fakes' addresses, keys, CA) in that
// folder's installation.json, which instalacao() writes.
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "app/shared/database/sqlite_connection.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace queda {

// The values of these keys as the test set them, for the helper.
inline void instalacao(std::initializer_list<const char *> chaves) {
    QJsonObject o;
    for (const char *k : chaves)
        if (const auto v = os::InstallationSettings::value(QString::fromLatin1(k))) o.insert(QString::fromLatin1(k), *v);
    QFile f(os::Paths::baseDir() + QStringLiteral("/installation.json"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QJsonDocument(o).toJson());
    setenv("ZANTREL_DATA_DIR", os::Paths::baseDir().toLocal8Bit().constData(), 1);
}

inline pid_t iniciar(const std::vector<std::string> &argv) {
    std::vector<char *> a;
    for (const auto &s : argv) a.push_back(const_cast<char *>(s.c_str()));
    a.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(a[0], a.data());
        _exit(127);
    }
    return pid;
}

// `vezes` kills, each 5 to 300 ms after the helper starts; `verificar`
// answers what is wrong ("" when all is well). False at the first fault.
inline bool matar(int vezes, unsigned semente, const std::vector<std::string> &argv, const std::function<QString()> &verificar) {
    std::mt19937 aleatorio(semente);
    std::uniform_int_distribution<int> espera(5000, 300000);
    for (int vez = 0; vez < vezes; ++vez) {
        const pid_t pid = iniciar(argv);
        if (pid < 0) {
            ADD_FAILURE() << "fork";
            return false;
        }
        usleep(espera(aleatorio));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            ADD_FAILURE() << "o processo terminou sozinho na vez " << vez << " (" << WEXITSTATUS(status) << ")";
            return false;
        }
        if (const QString erro = verificar(); !erro.isEmpty()) {
            ADD_FAILURE() << "vez " << vez << ": " << erro.toStdString();
            return false;
        }
    }
    return true;
}

// The helper left to its end (at most 60 s); its exit code, or -1 when it had to be killed.
inline int ateOFim(const std::vector<std::string> &argv) {
    const pid_t pid = iniciar(argv);
    if (pid < 0) return -1;
    int status = 0;
    for (int i = 0; i < 600; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// What a killed import left in the file at `caminho`: sound, and each sale of
// an order (the order's id in column `coluna`) there once, under the id
// derived from the order's (`origem`), and whole by `inteira` (given the row
// with the counts of `contagens`, "" when whole).
inline QString vendasDosPedidos(const QString &caminho, const QString &coluna, const char *origem, const QString &contagens,
                                const std::function<QString(const QVariantMap &)> &inteira) {
    SqlConnection c(caminho, false);
    const auto ok = c.query(QStringLiteral("PRAGMA integrity_check")).first().first().toString();
    if (ok != QStringLiteral("ok")) return ok;
    for (const auto &r : c.query(QStringLiteral("SELECT id_venda, %1 AS pedido, (SELECT COUNT(*) FROM venda o WHERE o.%1 = v.%1) "
                                                "AS vezes, %2 FROM venda v WHERE %1 IS NOT NULL")
                                     .arg(coluna, contagens))) {
        const QString pedido = r.value(QStringLiteral("pedido")).toString();
        if (r.value(QStringLiteral("vezes")).toInt() != 1) return QStringLiteral("pedido repetido: ") + pedido;
        if (const QString falta = inteira(r); !falta.isEmpty()) return falta + QStringLiteral(": ") + pedido;
        if (r.value(QStringLiteral("id_venda")).toString() != idVendaDoPedido(origem, pedido))
            return QStringLiteral("id de venda novo para o pedido ") + pedido;
    }
    return {};
}

}  // namespace queda
