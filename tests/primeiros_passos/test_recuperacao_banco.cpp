// Rebuilding a damaged database file with the installed sqlite3's .recover
// (Debian's, which reads the pages through the reader shipped beside us).
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/utils/encrypt.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/loja_linhas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Repo = ErroInicializacaoAppRepositoryLocal;

// A file as the program writes it (schema 118, the city list), with the
// company and an operator who logs in, then 2,000 rows in t and in u, which
// lie last in the file.
void criarBanco(const QString &path) {
    {
        auto programa = SQFLiteHelper::abrir(path);
        ASSERT_TRUE(inserirEmpresaLoja(*programa, QStringLiteral("Mercado Bom Preço")));
        programa->execute("INSERT INTO operador (id_operador, nome, login, senha, funcao) VALUES ('o1', 'Ana', 'ana', ?, 0)",
                          {Encrypt::encrypt(QStringLiteral("1"))});
    }
    SqlConnection db(path);
    db.execute("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)");
    db.execute("CREATE TABLE u(id INTEGER PRIMARY KEY, w TEXT)");
    db.execute("CREATE INDEX t_v ON t(v)");
    db.execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<2000) "
               "INSERT INTO t SELECT x, printf('valor %d', x) FROM c");
    db.execute("INSERT INTO u SELECT id, v FROM t");
}

// The pages of a table (or index), in order.
QList<int> paginas(const QString &path, const char *nome) {
    SqlConnection db(path, false, true);
    QList<int> out;
    for (const auto &r : db.query("SELECT pageno FROM dbstat WHERE name = ? ORDER BY pageno", {QString::fromLatin1(nome)}))
        out << r.value("pageno").toInt();
    return out;
}

// A leaf of t, in the middle of its pages.
int folhaDeT(const QString &path) {
    SqlConnection db(path, false, true);
    return db.query("SELECT pageno FROM dbstat WHERE name = 't' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 3")
        .value(0)
        .value("pageno")
        .toInt();
}

// Overwrites `paginas` pages from page `primeira` (1-based), or all after it when 0.
void danificar(const QString &path, int primeira, int paginas) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 inicio = qint64(4096) * (primeira - 1);
    f.seek(inicio);
    f.write(QByteArray(int(paginas ? qint64(4096) * paginas : f.size() - inicio), '\x5a'));
}

QByteArray conteudo(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList arquivos(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

qint64 contar(SqlConnection &db, const char *tabela) {
    return db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabela))).value(0).value("n").toLongLong();
}

// The repair's failure: its text and the details shown under "Ver mais".
std::pair<QString, QString> falhaDoReparo(Repo &repo) {
    try {
        repo.restaurarBancoDeDadosCorrompido();
    } catch (const ErroBancoDados &e) {
        return {e.message(), e.detalhes()};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what()), QString()};
    }
    ADD_FAILURE() << "the repair should fail";
    return {};
}

// The repair, which should succeed: its refusal's reason otherwise.
void reparar(Repo &repo) {
    try {
        repo.restaurarBancoDeDadosCorrompido();
    } catch (const ErroBancoDados &e) {
        ADD_FAILURE() << e.detalhes().toStdString();
    }
}

// The refusal of a repair of `banco`: its file stays where it is.
QString naoRecuperado(const QString &banco) {
    return QStringLiteral(
               "Erro ao restaurar o banco de dados: não foi possível recuperar os dados do arquivo danificado, que foi mantido "
               "como estava.\nPara voltar a usar o sistema, restaure um backup: use \"Redefinir Dados\" e, na tela inicial, "
               "\"Restaurar backup\".\nO arquivo danificado fica guardado na pasta %1: hoje como quelto_db.db e, depois de "
               "\"Redefinir Dados\", como quelto_db_deletado_<data e hora>.db. O sistema não o apaga.")
        .arg(QDir::toNativeSeparators(QFileInfo(banco).absolutePath()));
}

class RecuperacaoBanco : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(ferramenta_.isEmpty()) << "sqlite3 is not installed"; }
    QTemporaryDir tmp_;
    QString ferramenta_ = sqlite3_teste::instalado();
};

}  // namespace

TEST_F(RecuperacaoBanco, RecriaOBancoComAsLinhasLegiveisNumaPastaDeNomeDificil) {
    const QString pasta = tmp_.path() + "/Loja $HOME 'ze' \"aspas\" & cia";
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString banco = pasta + "/quelto_db.db";
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);  // a leaf of t
    const QByteArray danificado = conteudo(banco);

    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}});
    reparar(repo);

    SqlConnection db(banco);
    const auto t = contar(db, "t");
    EXPECT_GT(t, 1700) << "the readable rows of the damaged table come back";
    EXPECT_LT(t, 2000);
    EXPECT_EQ(contar(db, "u"), 2000);
    EXPECT_EQ(contar(db, "dados_empresa"), 1);
    EXPECT_EQ(contar(db, "operador"), 1);
    EXPECT_EQ(db.userVersion(), 118);
    EXPECT_EQ(db.query("PRAGMA integrity_check").first().first().toString(), "ok");
    const QStringList files = arquivos(pasta);
    ASSERT_EQ(files.size(), 2) << files.join(",").toStdString();
    EXPECT_EQ(files.filter(QRegularExpression("^quelto_db_corrompido_deletado_[^:]*\\.db$")).size(), 1)
        << files.join(",").toStdString();
    EXPECT_EQ(conteudo(pasta + "/" + files.filter("_deletado_").first()), danificado) << "the damaged file is kept whole";
}

// A file cut short, as a full disk or a copy stopped part-way leaves it: the
// pages before the cut come back, the company and the operator with them.
TEST_F(RecuperacaoBanco, UmArquivoCortadoVoltaComAsPaginasQueFicaram) {
    const QString banco = tmp_.path() + "/quelto_db.db";
    criarBanco(banco);
    {
        QFile f(banco);
        const QList<int> u = paginas(banco, "u");
        ASSERT_GT(u.size(), 4);
        ASSERT_TRUE(f.resize(qint64(u.value(u.size() / 2)) * 4096 + 1000));
    }
    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}});
    reparar(repo);

    SqlConnection db(banco);
    EXPECT_EQ(contar(db, "dados_empresa"), 1);
    EXPECT_EQ(contar(db, "operador"), 1);
    EXPECT_EQ(contar(db, "t"), 2000);
    EXPECT_GT(contar(db, "u"), 100);
    EXPECT_LT(contar(db, "u"), 2000);
    EXPECT_EQ(db.userVersion(), 118);
    EXPECT_EQ(db.query("PRAGMA integrity_check").first().first().toString(), "ok");
}

// Nothing of the shop can be read: nothing is installed, the file stays as it
// was and the user reads why, with the reason in the details.
TEST_F(RecuperacaoBanco, UmArquivoSemSalvacaoFicaComoEstava) {
    const QString banco = tmp_.path() + "/banco/quelto_db.db";
    QDir().mkpath(tmp_.path() + "/banco");
    criarBanco(banco);
    danificar(banco, 2, 0);
    const QByteArray original = conteudo(banco);
    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}});
    const auto [texto, detalhes] = falhaDoReparo(repo);
    EXPECT_EQ(texto, naoRecuperado(banco));
    // The schema went with the pages: every table of the shop is named.
    EXPECT_TRUE(detalhes.startsWith("O banco recuperado não tem os dados da empresa.\nTabelas que não puderam ser recuperadas: "))
        << detalhes.toStdString();
    for (const char *t : {"dados_empresa", "operador", "venda", "venda_item"}) EXPECT_TRUE(detalhes.contains(t)) << t;
    EXPECT_EQ(conteudo(banco), original);
    EXPECT_EQ(arquivos(tmp_.path() + "/banco"), QStringList({"quelto_db.db"}));
}

// As Debian's sqlite3 answers: no page table, so a bare .recover fails.
const char *const kSemTabelaDePaginas =
    "case \"$*\" in *sqlite_dbpage*) echo 'Parse error: no such table: sqlite_dbpage' >&2; exit 1;; esac; "
    "if [ \"$1\" != \"-cmd\" ]; then case \"$*\" in *.recover*) echo 'sql error: SQL logic error (1)' >&2; exit 1;; "
    "esac; fi";

// Whatever the installed build, a tool without the page table reads the file
// through the reader shipped beside the program.
TEST_F(RecuperacaoBanco, UmSqlite3SemATabelaDePaginasLeOArquivoPeloLeitorDoPrograma) {
    const QString banco = tmp_.path() + "/quelto_db.db";
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);
    const QString ferramenta = sqlite3_teste::comAntes(tmp_.path() + "/ferramenta", QString::fromUtf8(kSemTabelaDePaginas));
    Repo repo(Repo::Opcoes{banco, ferramenta, 30000, [] {}});
    reparar(repo);
    SqlConnection db(banco);
    EXPECT_EQ(contar(db, "dados_empresa"), 1);
    EXPECT_EQ(contar(db, "u"), 2000);
}

TEST_F(RecuperacaoBanco, UmaFerramentaQueFalhaOuPassaDoTempoDeixaOOriginal) {
    const struct {
        const char *nome;
        const char *antes;  // the stand-in's step before the real tool
        int tempoLimiteMs;
        QString mensagem;
        const char *detalhes;
        const char *leitor = nullptr;  // the page reader, when not the program's
    } casos[] = {
        {"recuperação falha",
         "case \"$*\" in *.recover*) echo 'sql error: out of memory (7)' >&2; exit 1;; esac", 30000, "-",
         "Erro durante a recuperação do banco: sql error: out of memory (7)"},
        {"sem a tabela de páginas nem o leitor", kSemTabelaDePaginas, 30000, "-",
         "Erro durante a recuperação do banco: sql error: SQL logic error (1)\nO sqlite3 em FERRAMENTA não lê as páginas "
         "do arquivo (falta-lhe a tabela sqlite_dbpage, de que o .recover precisa): a recuperação pede um sqlite3 completo.",
         "/nao/existe/leitor_paginas_sqlite.so"},
        {"reconstrução falha", "if [ \"$2\" = \"-init\" ]; then echo 'Error: disco cheio' >&2; exit 1; fi", 30000, "-",
         "A reconstrução do banco recuperado falhou: Error: disco cheio"},
        // The tool goes on past a statement that fails, and ends with 0.
        {"comando da reconstrução falha", "if [ \"$2\" = \"-init\" ]; then echo 'Parse error near line 9: disk I/O error' >&2; fi",
         30000, "-", "A reconstrução do banco recuperado falhou: Parse error near line 9: disk I/O error"},
        {"tempo esgotado", "if [ \"$2\" = \"-init\" ]; then sleep 30; fi", 700,
         "Erro ao restaurar o banco de dados: O sqlite3 não terminou em 0 segundo(s).", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString banco = tmp.path() + "/quelto_db.db";
        criarBanco(banco);
        danificar(banco, folhaDeT(banco), 1);
        const QByteArray original = conteudo(banco);
        const QString ferramenta = sqlite3_teste::comAntes(tmp.path() + "/ferramenta", QString::fromUtf8(c.antes));
        Repo repo(Repo::Opcoes{banco, ferramenta, c.tempoLimiteMs, [] {}, c.leitor ? QString::fromUtf8(c.leitor) : QString()});
        const auto [texto, detalhes] = falhaDoReparo(repo);
        EXPECT_EQ(texto, c.mensagem == QLatin1String("-") ? naoRecuperado(banco) : c.mensagem);
        EXPECT_EQ(detalhes, QString::fromUtf8(c.detalhes).replace("FERRAMENTA", ferramenta));
        EXPECT_EQ(conteudo(banco), original) << "the damaged file stays, no partial file is live";
        EXPECT_EQ(arquivos(tmp.path()), QStringList({"quelto_db.db"}));
    }
}

TEST(RecuperacaoBancoSemFerramenta, SemBancoOuSemFerramentaNadaMuda) {
    QTemporaryDir tmp;
    const QString banco = tmp.path() + "/quelto_db.db";
    try {
        Repo(Repo::Opcoes{banco, {}, 1000, [] {}}).restaurarBancoDeDadosCorrompido();
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Erro ao restaurar o banco de dados: Banco de dados não encontrado.");
    }
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);
    const QByteArray original = conteudo(banco);
    try {
        Repo(Repo::Opcoes{banco, tmp.path() + "/nao-existe", 1000, [] {}}).restaurarBancoDeDadosCorrompido();
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(tmp.path() + "/nao-existe"));
    }
    EXPECT_EQ(conteudo(banco), original);
}

// The rebuilt file takes the damaged one's place only when it keeps all that
// could be read of it.
TEST(RecuperacaoBancoVerificacao, ORecuperadoPrecisaTerOQueSeLiaDoDanificado) {
    QTemporaryDir tmp;
    const QString recuperado = tmp.path() + "/quelto_db_recuperado.db";
    criarBanco(recuperado);
    using Linhas = QMap<QString, std::optional<qint64>>;
    const struct {
        const char *nome;
        Repo::Conteudo danificado;
        QString motivo;
    } casos[] = {
        {"tudo de volta", {118, Linhas{{"dados_empresa", 1}, {"t", 2000}, {"u", std::nullopt}}}, {}},
        {"tabela ilegível não conta", {118, Linhas{{"dados_empresa", 1}, {"t", std::nullopt}}}, {}},
        {"faltam linhas", {118, Linhas{{"dados_empresa", 1}, {"t", 2001}}},
         "A tabela t tinha 2001 linha(s) legível(is) no arquivo danificado; o banco recuperado tem 2000."},
        {"falta uma tabela", {118, Linhas{{"dados_empresa", 1}, {"tabela_antiga", 3}}},
         "O banco recuperado não tem a tabela tabela_antiga."},
        {"outra versão", {117, Linhas{{"dados_empresa", 1}}},
         "O banco recuperado está na versão 118 do esquema; o arquivo danificado, na 117."},
        {"loja ainda sem empresa", {118, Linhas{{"dados_empresa", 0}}}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Repo::motivoRecusa(recuperado, c.danificado), c.motivo);
    }
    // Without its company the program would start over as a new installation.
    SqlConnection(recuperado).execute("DELETE FROM dados_empresa");
    EXPECT_EQ(Repo::motivoRecusa(recuperado, {118, Linhas{{"dados_empresa", std::nullopt}}}),
              "O banco recuperado não tem os dados da empresa.");
    EXPECT_EQ(Repo::motivoRecusa(recuperado, {std::nullopt, {}}), "O banco recuperado não tem os dados da empresa.");
    EXPECT_TRUE(Repo::motivoRecusa(tmp.path() + "/nao-existe.db", {}).startsWith("O banco recuperado não abre: "));
}

// The rebuilt file goes in only when the program, opening it as a start does,
// finds what the start and the login need; what it lacked of its own version
// is created and named; a settings row a first start builds is built so.
TEST(RecuperacaoBancoVerificacao, OProgramaPrecisaAbrirORecuperadoAteOLogin) {
    const struct {
        const char *nome;
        const char *sql;  // what the rescue lost
        const char *motivo;
        QStringList criadas = {};
        bool configuracaoRefeita = false;
    } casos[] = {
        {"inteiro", "", ""},
        {"sem uma tabela da sua versão", "DROP TABLE cliente_endereco; PRAGMA user_version = 117", "", {"cliente_endereco"}},
        {"sem a empresa", "DELETE FROM dados_empresa", "O banco recuperado não tem os dados da empresa."},
        {"sem usuários", "DROP TABLE operador", "O banco recuperado não tem nenhum usuário que possa entrar no sistema.",
         {"operador"}},
        {"usuário excluído", "UPDATE operador SET data_hora_deletado = '2026-01-01T00:00:00.000'",
         "O banco recuperado não tem nenhum usuário que possa entrar no sistema."},
        {"usuário sem senha", "UPDATE operador SET senha = ''",
         "O banco recuperado não tem nenhum usuário que possa entrar no sistema."},
        {"senha que não se lê", "UPDATE operador SET senha = 'x'",
         "O banco recuperado não tem nenhum usuário que possa entrar no sistema."},
        {"sem a linha de configuração", "DELETE FROM app_config", "", {}, true},
        {"sem a tabela de configuração", "DROP TABLE app_config", "", {"app_config"}, true},
        {"só a configuração excluída", "UPDATE app_config SET data_hora_deletado = '2026-01-01T00:00:00.000'",
         "O banco recuperado não tem as configurações do aplicativo."},
        {"sem a sincronização", "DELETE FROM base_centralizada", "O banco recuperado não tem as configurações do aplicativo."},
    };
    const auto novo = SchemaRegistry::freshInMemory(false);
    const QVariantMap configuracaoNova = novo->query("SELECT * FROM app_config").value(0);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString recuperado = tmp.path() + "/quelto_db_recuperado.db";
        criarBanco(recuperado);
        {
            SqlConnection db(recuperado);
            db.execute("PRAGMA foreign_keys = OFF");
            for (const QString &sql : QString::fromUtf8(c.sql).split(';', Qt::SkipEmptyParts)) db.execute(sql);
        }
        const auto aberta = Repo::abrirComoInicio(recuperado);
        EXPECT_EQ(aberta.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(aberta.tabelasCriadas, c.criadas);
        EXPECT_EQ(aberta.configuracaoRefeita, c.configuracaoRefeita);
        EXPECT_TRUE(aberta.orfas.isEmpty()) << aberta.orfas.join("\n").toStdString();
        SqlConnection db(recuperado);
        EXPECT_EQ(db.userVersion(), SQFLiteHelper::kDatabaseVersion);
        EXPECT_EQ(db.query("SELECT name FROM sqlite_master WHERE name IN ('cliente_endereco', 'operador')").size(), 2);
        if (c.configuracaoRefeita) {
            // The row of a new file, with ids and serial of its own.
            const auto linhas = db.query("SELECT * FROM app_config");
            ASSERT_EQ(linhas.size(), 1);
            for (auto it = configuracaoNova.cbegin(); it != configuracaoNova.cend(); ++it) {
                if (!QStringList{"id_app_config", "data_hora_criado", "serial_aplicativo", "serial_hardware"}.contains(it.key())) {
                    EXPECT_EQ(linhas.first().value(it.key()), it.value()) << it.key().toStdString();
                }
            }
            EXPECT_FALSE(linhas.first().value("serial_aplicativo").toString().isEmpty());
        }
    }
    // A file the program does not open at all.
    QTemporaryDir tmp;
    const QString outro = tmp.path() + "/outro.db";
    SqlConnection(outro).execute("PRAGMA user_version = 999");
    const QString motivo = Repo::abrirComoInicio(outro).motivo;
    EXPECT_TRUE(motivo.startsWith("O banco recuperado não abre nesta versão do programa: ")) << motivo.toStdString();
}

TEST(RecuperacaoBancoVerificacao, LeOQueODanificadoAindaTem) {
    QTemporaryDir tmp;
    const QString banco = tmp.path() + "/quelto_db.db";
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);
    const auto lido = Repo::lerConteudo(banco);
    EXPECT_EQ(lido.versao, 118);
    EXPECT_EQ(lido.linhas.value("dados_empresa"), 1);
    EXPECT_EQ(lido.linhas.value("u"), 2000);
    EXPECT_TRUE(lido.linhas.contains("t"));
    EXPECT_EQ(lido.linhas.value("t"), std::nullopt) << "the index of t is whole, its own pages are not";
    EXPECT_EQ(lido.nosIndices.value("t"), 2000) << "what its whole index still names";
    EXPECT_FALSE(lido.nosIndices.contains("u"));
}

TEST(RecuperacaoBancoVerificacao, NomesDosArquivosDoReparo) {
    EXPECT_EQ(Repo::caminhoCorrompido("/a b/quelto_db.db"), "/a b/quelto_db_corrompido.db");
    EXPECT_EQ(Repo::caminhoScript("/a b/quelto_db.db"), "/a b/quelto_db.sql");
    EXPECT_EQ(Repo::caminhoRecuperado("/a b/quelto_db.db"), "/a b/quelto_db_recuperado.db");
    EXPECT_TRUE(QRegularExpression("^/a b/quelto_db_corrompido_deletado_\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.\\d{3}\\.db$")
                    .match(Repo::caminhoDeletado("/a b/quelto_db.db"))
                    .hasMatch())
        << Repo::caminhoDeletado("/a b/quelto_db.db").toStdString();
}
