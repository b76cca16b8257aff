/*
 * Forks child processes that restore a large backup over a live SQLite database, kills them after
 * random delays and checks that the live file is still one whole database. The parent first builds
 * both databases, keeps a copy of the old one and times a complete restore; that time bounds the
 * random delays. A round then resets the live file, forks, kills, reaps and inspects, in that
 * order. The shared connection is closed before a fork, because SQLite connections must not be
 * carried into a child process.
 */
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process killed at any moment of a restore leaves a live file that opens
// and is the previous database or the backup, whole.
struct RestauracaoInterrompida : ::testing::Test {
    ScopedBaseDir base;

    static void loja(SqlExecutor &db, const QString &nome, int clientes) {
        db.execute(QStringLiteral("DELETE FROM dados_empresa"));
        db.execute(QStringLiteral("DELETE FROM cliente"));
        db.execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e1', '1', ?)"), {nome});
        // The recursive query counts from 1 to clientes, so 50 gives c1 to c50.
        // hex(randomblob(400)) is 800 characters a row, so 40000 rows hold about 32 MB, above the
        // 20 MB the test asserts for the backup.
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO cliente (id_cliente, nome, email) SELECT 'c' || i, ?, hex(randomblob(400)) FROM n"),
                   {clientes, nome});
    }

    // In the child: one restore, then out.
    [[noreturn]] static void restaurar(const QString &backup) {
        try {
            RestaurarBackupService(std::make_shared<DadosEmpresaRepositoryLocal>()).restaurarBackup(QFileInfo(backup));
        } catch (...) {
            _exit(4);
        }
        // _exit skips exit handlers and static destructors, so the child never runs the cleanup of
        // the test runner it was forked from. Code 4 marks a restore that threw; the timed run
        // accepts 0 alone.
        _exit(0);
    }

    // Which database the live file is ("Antiga" or "Nova"), or what is wrong with it.
    static QString qual(const QString &live, int clientesAntiga, int clientesNova) {
        if (!QFile::exists(live)) return QStringLiteral("sem banco de dados");
        SqlConnection c(live, false);
        const QString ok = c.query(QStringLiteral("PRAGMA integrity_check")).value(0).first().toString();
        if (ok != QStringLiteral("ok")) return ok;
        const QString nome = c.query(QStringLiteral("SELECT nome FROM dados_empresa")).value(0).value("nome").toString();
        const int clientes = c.query(QStringLiteral("SELECT COUNT(*) AS n FROM cliente WHERE nome = ?"), {nome}).value(0).value("n").toInt();
        const int total = c.query(QStringLiteral("SELECT COUNT(*) AS n FROM cliente")).value(0).value("n").toInt();
        // Counting both the rows with the store's name and all rows catches a mixture: 50 "Antiga"
        // rows beside leftover "Nova" rows would match the first count but not the total.
        if ((nome == QStringLiteral("Antiga") && clientes == clientesAntiga && total == clientes) ||
            (nome == QStringLiteral("Nova") && clientes == clientesNova && total == clientes))
            return nome;
        return QStringLiteral("banco pela metade: %1 com %2 de %3 clientes").arg(nome).arg(clientes).arg(total);
    }
};

TEST_F(RestauracaoInterrompida, KilledAtAnyPointOfTheRestoreOfALargeFile) {
    const int antigos = 50, novos = 40000;
    const QString live = SQFLiteHelper::getPath();
    const QString backup = getCustomTemporaryDirectory().filePath(QStringLiteral("backup_nova.db"));
    {
        auto db = SQFLiteHelper::getDb();
        loja(*db, QStringLiteral("Nova"), novos);
        BackupController::copiarBanco(backup);
        loja(*db, QStringLiteral("Antiga"), antigos);
    }
    SQFLiteHelper::closeDb();
    const QString antiga = live + QStringLiteral(".antiga");
    ASSERT_TRUE(QFile::copy(live, antiga));
    ASSERT_GT(QFileInfo(backup).size(), 20 << 20);

    // How long one whole restore takes here, so the kills fall across all of it.
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t inteiro = fork();
    ASSERT_GE(inteiro, 0);
    if (inteiro == 0) restaurar(backup);
    int status = 0;
    waitpid(inteiro, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio).count();
    // Proves that the timed run really replaced the database, so duracao measures a full restore.
    ASSERT_EQ(qual(live, antigos, novos), QStringLiteral("Nova"));

    std::mt19937 aleatorio(7);
    std::uniform_int_distribution<long> espera(0, duracao);
    QMap<QString, int> desfechos;
    const QDir pasta(QFileInfo(live).path());
    for (int vez = 0; vez < 24; ++vez) {
        SCOPED_TRACE(vez);
        for (const QString &f : pasta.entryList({QStringLiteral("quelto_db_deletado_*")}, QDir::Files)) QFile::remove(pasta.filePath(f));
        // QFile::copy does not overwrite, so the live file must go before the old database is put
        // back.
        QFile::remove(live);
        ASSERT_TRUE(QFile::copy(antiga, live));
        const pid_t filho = fork();
        // Must hold before the kill below: with a failed fork, kill(-1, SIGKILL) would signal
        // every process the user may signal.
        ASSERT_GE(filho, 0);
        if (filho == 0) restaurar(backup);
        usleep(useconds_t(espera(aleatorio)));
        // The child may have finished already. It stays a zombie until waitpid, so its pid cannot
        // have passed to another process.
        kill(filho, SIGKILL);
        waitpid(filho, &status, 0);

        const QString resultado = qual(live, antigos, novos);
        ASSERT_TRUE(resultado == QStringLiteral("Antiga") || resultado == QStringLiteral("Nova")) << resultado.toStdString();
        ++desfechos[resultado];
        // And the program opens it.
        EXPECT_EQ(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT nome FROM dados_empresa")).value(0).value("nome").toString(),
                  resultado);
        // Closed before the next round deletes the file and forks again.
        SQFLiteHelper::closeDb();
    }
    // The split depends on timing, so it goes into the test report and is not asserted.
    RecordProperty("antiga", desfechos.value(QStringLiteral("Antiga")));
    RecordProperty("nova", desfechos.value(QStringLiteral("Nova")));
}

}  // namespace
