// Rebuilding a damaged database file with the installed sqlite3.
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Repo = ErroInicializacaoAppRepositoryLocal;

// 2,000 rows in t and in u; the page given is overwritten.
void criarBancoDanificado(const QString &path, int paginaDanificada) {
    {
        SqlConnection db(path);
        db.execute("PRAGMA page_size = 4096");
        db.execute("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)");
        db.execute("CREATE TABLE u(id INTEGER PRIMARY KEY, w TEXT)");
        db.execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<2000) "
                   "INSERT INTO t SELECT x, printf('valor %d', x) FROM c");
        db.execute("INSERT INTO u SELECT id, v FROM t");
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(4096) * (paginaDanificada - 1));
    f.write(QByteArray(4096, '\x5a'));
}

QByteArray conteudo(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList arquivos(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

// A stand-in tool: dumps with the real sqlite3, then fails or hangs on the rebuild.
QString ferramentaFalsa(const QString &dir, const char *rebuild) {
    const QString path = dir + "/sqlite3-falso";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nif [ \"$2\" = \"-init\" ]; then %1; fi\nexec %2 \"$@\"\n")
                .arg(QString::fromLatin1(rebuild), QStandardPaths::findExecutable("sqlite3"))
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

TEST(RecuperacaoBanco, RecriaOBancoComAsLinhasLegiveisNumaPastaDeNomeDificil) {
    ASSERT_FALSE(QStandardPaths::findExecutable("sqlite3").isEmpty());
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + "/Loja $HOME 'ze' \"aspas\" & cia";
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString banco = pasta + "/quelto_db.db";
    criarBancoDanificado(banco, 6);  // a leaf of t

    Repo repo(Repo::Opcoes{banco, {}, 30000, [] {}});
    repo.restaurarBancoDeDadosCorrompido();

    SqlConnection db(banco);
    const auto t = db.query("SELECT COUNT(*) AS n FROM t").first().value("n").toInt();
    EXPECT_GT(t, 1500) << "the readable rows of the damaged table come back";
    EXPECT_LT(t, 2000);
    EXPECT_EQ(db.query("SELECT COUNT(*) AS n FROM u").first().value("n").toInt(), 2000);
    EXPECT_EQ(db.query("PRAGMA integrity_check").first().first().toString(), "ok");
    const QStringList files = arquivos(pasta);
    EXPECT_FALSE(files.contains("quelto_db.sql"));
    EXPECT_FALSE(files.contains("quelto_db_corrompido.db"));
    ASSERT_EQ(files.filter(QRegularExpression("^quelto_db_corrompido_deletado_.*\\.db$")).size(), 1) << files.join(",").toStdString();
    EXPECT_FALSE(files.filter("_deletado_").first().contains(':'));
}

TEST(RecuperacaoBanco, UmaReconstrucaoQueFalhaOuPassaDoTempoDevolveOOriginal) {
    const struct {
        const char *nome;
        const char *rebuild;
        int tempoLimiteMs;
        const char *mensagem;
    } casos[] = {
        {"falha", "echo 'Error: disco cheio' >&2; exit 1", 30000, "Erro ao restaurar o banco de dados: Error: disco cheio"},
        {"tempo esgotado", "sleep 30", 700, "Erro ao restaurar o banco de dados: O sqlite3 não terminou em 0 segundo(s)."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString banco = tmp.path() + "/quelto_db.db";
        criarBancoDanificado(banco, 6);
        const QByteArray original = conteudo(banco);
        Repo repo(Repo::Opcoes{banco, ferramentaFalsa(tmp.path(), c.rebuild), c.tempoLimiteMs, [] {}});
        try {
            repo.restaurarBancoDeDadosCorrompido();
            ADD_FAILURE() << "the repair should fail";
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(conteudo(banco), original) << "the damaged file is back, no partial file is live";
        EXPECT_EQ(arquivos(tmp.path()), QStringList({"quelto_db.db", "sqlite3-falso"}));
    }
}

TEST(RecuperacaoBanco, SemBancoOuSemFerramentaNadaMuda) {
    QTemporaryDir tmp;
    const QString banco = tmp.path() + "/quelto_db.db";
    try {
        Repo(Repo::Opcoes{banco, {}, 1000, [] {}}).restaurarBancoDeDadosCorrompido();
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Erro ao restaurar o banco de dados: Banco de dados não encontrado.");
    }
    criarBancoDanificado(banco, 6);
    const QByteArray original = conteudo(banco);
    try {
        Repo(Repo::Opcoes{banco, tmp.path() + "/nao-existe", 1000, [] {}}).restaurarBancoDeDadosCorrompido();
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(tmp.path() + "/nao-existe"));
    }
    EXPECT_EQ(conteudo(banco), original);
}

TEST(RecuperacaoBanco, ODumpComErrosEhConfirmado) {
    EXPECT_EQ(Repo::confirmarDump("BEGIN;\nINSERT INTO t VALUES(1);\nROLLBACK; -- due to errors\n"),
              "BEGIN;\nINSERT INTO t VALUES(1);\nCOMMIT;\n");
    EXPECT_EQ(Repo::confirmarDump("BEGIN;\nINSERT INTO t VALUES('ROLLBACK; -- due to errors');\nCOMMIT;\n"),
              "BEGIN;\nINSERT INTO t VALUES('ROLLBACK; -- due to errors');\nCOMMIT;\n");
    EXPECT_EQ(Repo::caminhoCorrompido("/a b/quelto_db.db"), "/a b/quelto_db_corrompido.db");
    EXPECT_EQ(Repo::caminhoScript("/a b/quelto_db.db"), "/a b/quelto_db.sql");
}
