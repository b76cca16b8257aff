// Rebuilding a damaged database file with the installed sqlite3's .recover
// (Debian's, which reads the pages through the reader shipped beside us),
// its output streamed into the rebuild.
#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/cliente/repositories/cliente_repository_local.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/estoque/submodules/balanco_estoque/repositories/balanco_estoque_repository_local.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/achados_e_perdidos.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/etapas_do_reparo.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/linha_inteira.h"
#include "app/modules/relatorios/submodules/contas_receber/services/contas_receber_service.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/encrypt.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/logs_do_dia.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/root_app.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Repo = ErroInicializacaoAppRepositoryLocal;

// A file as the program writes it (its schema, the city list), with the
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
    loja_do_mes::chavesDoPrograma(db);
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

    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}, {}});
    reparar(repo);

    SqlConnection db(banco);
    const auto t = contar(db, "t");
    EXPECT_GT(t, 1700) << "the readable rows of the damaged table come back";
    EXPECT_LT(t, 2000);
    EXPECT_EQ(contar(db, "u"), 2000);
    EXPECT_EQ(contar(db, "dados_empresa"), 1);
    EXPECT_EQ(contar(db, "operador"), 1);
    EXPECT_EQ(db.userVersion(), SQFLiteHelper::kDatabaseVersion);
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
    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}, {}});
    reparar(repo);

    SqlConnection db(banco);
    EXPECT_EQ(contar(db, "dados_empresa"), 1);
    EXPECT_EQ(contar(db, "operador"), 1);
    EXPECT_EQ(contar(db, "t"), 2000);
    EXPECT_GT(contar(db, "u"), 100);
    EXPECT_LT(contar(db, "u"), 2000);
    EXPECT_EQ(db.userVersion(), SQFLiteHelper::kDatabaseVersion);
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
    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}, {}});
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
    Repo repo(Repo::Opcoes{banco, ferramenta, 30000, [] {}, {}});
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
         "Erro durante a recuperação do banco: o sqlite3 informou 1 erro(s): falta de memória (1 vez(es)). LOG"},
        {"sem a tabela de páginas nem o leitor", kSemTabelaDePaginas, 30000, "-",
         "Erro durante a recuperação do banco: o sqlite3 informou 1 erro(s): outro erro (1 vez(es)). LOG\nO sqlite3 em FERRAMENTA "
         "não lê as páginas do arquivo (falta-lhe a tabela sqlite_dbpage, de que o .recover precisa): a recuperação pede um sqlite3 "
         "completo.",
         "/nao/existe/leitor_paginas_sqlite.so"},
        {"reconstrução falha", "if [ \"$#\" = 1 ]; then cat > /dev/null; echo 'Error: attempt to write a readonly database' >&2; exit 1; fi",
         30000, "-",
         "A reconstrução do banco recuperado falhou: o sqlite3 informou 1 erro(s): um arquivo que não pode ser gravado (1 vez(es)). LOG"},
        // The tool goes on past a statement that fails, and ends with 0;
        // thousands of them read as a few lines of Portuguese.
        {"comando da reconstrução falha",
         "if [ \"$#\" = 1 ]; then for i in $(seq 3893); do echo \"Parse error near line $i: no such table: venda\" >&2; done; "
         "echo 'Parse error near line 9: disk I/O error' >&2; fi",
         30000, "-",
         "A reconstrução do banco recuperado falhou: o sqlite3 informou 3.894 erro(s): uma tabela que não existe (3.893 vez(es)) e "
         "um erro de leitura ou gravação no disco (1 vez(es)). LOG"},
        {"tempo esgotado na reconstrução", "if [ \"$#\" = 1 ]; then sleep 30; fi", 700,
         "Erro ao restaurar o banco de dados: O sqlite3 não terminou em 0 segundo(s).", ""},
        // The rebuild ends before the rescue: what the rescue still writes is not waited for.
        {"reconstrução termina antes",
         "if [ \"$#\" = 1 ]; then head -c 100 > /dev/null; exit 0; fi; case \"$*\" in *.recover*) 'REAL' \"$@\"; sleep 5; exit;; "
         "esac",
         30000, "-",
         "A reconstrução do banco recuperado falhou: o sqlite3 que reconstrói o banco terminou antes do fim da recuperação "
         "(código 0)"},
        // A rescue that stops writing, but not ending, is stopped too.
        {"tempo esgotado na recuperação", "case \"$*\" in *.recover*) sleep 30;; esac", 700,
         "Erro ao restaurar o banco de dados: O sqlite3 não terminou em 0 segundo(s).", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString banco = tmp.path() + "/quelto_db.db";
        criarBanco(banco);
        danificar(banco, folhaDeT(banco), 1);
        const QByteArray original = conteudo(banco);
        const QString ferramenta =
            sqlite3_teste::comAntes(tmp.path() + "/ferramenta", QString::fromUtf8(c.antes).replace("REAL", ferramenta_));
        Repo repo(Repo::Opcoes{banco, ferramenta, c.tempoLimiteMs, [] {}, c.leitor ? QString::fromUtf8(c.leitor) : QString()});
        const auto [texto, detalhes] = falhaDoReparo(repo);
        EXPECT_EQ(texto, c.mensagem == QLatin1String("-") ? naoRecuperado(banco) : c.mensagem);
        EXPECT_EQ(detalhes, QString::fromUtf8(c.detalhes)
                                .replace("FERRAMENTA", ferramenta)
                                .replace("LOG", QStringLiteral("O texto do sqlite3 ficou no registro de mensagens do dia, na pasta %1.")
                                                    .arg(QDir::toNativeSeparators(Logger::loadLogsPath()))));
        // The tool's own words, whole, only in the log.
        if (QString(c.detalhes).contains("LOG")) {
            EXPECT_GE(logs_do_dia::entradasCom("Saída do sqlite3 no reparo do banco de dados"), 1);
        }
        EXPECT_EQ(conteudo(banco), original) << "the damaged file stays, no partial file is live";
        EXPECT_EQ(arquivos(tmp.path()), QStringList({"quelto_db.db"}));
    }
}

TEST(RecuperacaoBancoSemFerramenta, SemBancoOuSemFerramentaNadaMuda) {
    QTemporaryDir tmp;
    const QString banco = tmp.path() + "/quelto_db.db";
    try {
        Repo(Repo::Opcoes{banco, {}, 1000, [] {}, {}}).restaurarBancoDeDadosCorrompido();
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Erro ao restaurar o banco de dados: Banco de dados não encontrado.");
    }
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);
    const QByteArray original = conteudo(banco);
    try {
        Repo(Repo::Opcoes{banco, tmp.path() + "/nao-existe", 1000, [] {}, {}}).restaurarBancoDeDadosCorrompido();
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(tmp.path() + "/nao-existe"));
    }
    EXPECT_EQ(conteudo(banco), original);
}

// The rebuilt file, as the rescue left it, must open, pass the integrity
// check and keep the damaged file's schema version.
TEST(RecuperacaoBancoVerificacao, ORecuperadoPrecisaAbrirIntegroNaMesmaVersao) {
    QTemporaryDir tmp;
    const QString recuperado = tmp.path() + "/quelto_db_recuperado.db";
    criarBanco(recuperado);
    EXPECT_EQ(Repo::motivoRecusa(recuperado, SQFLiteHelper::kDatabaseVersion), "");
    EXPECT_EQ(Repo::motivoRecusa(recuperado, std::nullopt), "");
    EXPECT_EQ(Repo::motivoRecusa(recuperado, 117),
              QStringLiteral("O banco recuperado está na versão %1 do esquema; o arquivo danificado, na 117.").arg(SQFLiteHelper::kDatabaseVersion));
    EXPECT_TRUE(Repo::motivoRecusa(tmp.path() + "/nao-existe.db", SQFLiteHelper::kDatabaseVersion).startsWith("O banco recuperado não abre: "));
}

// A rescue that lost rows the damaged file still read whole is refused:
// the stand-in rebuild drops five rows of u after building it.
TEST_F(RecuperacaoBanco, UmResgateQuePerdeLinhasInteirasEhRecusado) {
    const QString banco = tmp_.path() + "/quelto_db.db";
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);
    const QByteArray original = conteudo(banco);
    const QString ferramenta = sqlite3_teste::comAntes(
        tmp_.path() + "/ferramenta",
        QStringLiteral("if [ \"$#\" = 1 ]; then '%1' \"$1\"; '%1' \"$1\" 'DELETE FROM u WHERE id <= 5'; exit; fi").arg(ferramenta_));
    Repo repo(Repo::Opcoes{banco, ferramenta, 30000, [] {}, {}});
    const auto [texto, detalhes] = falhaDoReparo(repo);
    EXPECT_EQ(texto, naoRecuperado(banco));
    EXPECT_EQ(detalhes, "A tabela u tinha 2000 linha(s) inteiras no arquivo danificado; o banco recuperado tem 1995.");
    EXPECT_EQ(conteudo(banco), original);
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
        const auto aberta = Repo::abrirComoInicio(recuperado, {});
        EXPECT_EQ(aberta.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(aberta.tabelasCriadas, c.criadas);
        EXPECT_EQ(aberta.configuracaoRefeita, c.configuracaoRefeita);
        EXPECT_TRUE(aberta.cortadas.isEmpty());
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
    const QString motivo = Repo::abrirComoInicio(outro, {}).motivo;
    EXPECT_TRUE(motivo.startsWith("O banco recuperado não abre nesta versão do programa: ")) << motivo.toStdString();
}

TEST(RecuperacaoBancoVerificacao, LeOQueODanificadoAindaTem) {
    QTemporaryDir tmp;
    const QString banco = tmp.path() + "/quelto_db.db";
    criarBanco(banco);
    danificar(banco, folhaDeT(banco), 1);
    const auto lido = Repo::lerConteudo(banco);
    EXPECT_EQ(lido.versao, SQFLiteHelper::kDatabaseVersion);
    EXPECT_EQ(lido.tabelas.value("dados_empresa").inteiras, 1);
    EXPECT_EQ(lido.tabelas.value("dados_empresa").tinha, 1);
    EXPECT_EQ(lido.tabelas.value("u").tinha, 2000);
    const auto t = lido.tabelas.value("t");
    EXPECT_GT(t.inteiras.value_or(0), 1700) << "the rows of t's other pages read";
    EXPECT_EQ(t.inteiras, t.lidas);
    EXPECT_EQ(t.tinha, 2000) << "the index of t is whole, its own pages are not";
    EXPECT_EQ(lido.origem.colunas.value("t"), QStringList({"id", "v"}));
    EXPECT_TRUE(lido.origem.comoArquivoNovo);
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

namespace {

qint64 umNumero(SqlConnection &db, const QString &sql) { return db.query(sql).value(0).first().toLongLong(); }

// The number the program gives the next sale of this device.
int proximaVenda(const QString &path) {
    const auto db = SQFLiteHelper::abrir(path);
    return VendaRepositoryLocal::criar()->getProximoCodigoVenda(db.get());
}

// The repair, which should succeed: what it reports, or none (and why, as a failure).
std::optional<Repo::Reparo> repararOuFalhar(Repo &repo) {
    try {
        return repo.restaurarBancoDeDadosCorrompido();
    } catch (const ErroBancoDados &e) {
        ADD_FAILURE() << (e.message() + "\n" + e.detalhes()).toStdString();
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
    return std::nullopt;
}

// The tables the program writes whole again itself after a repair (the city
// list, the reference rows it ships), and the repair's own numbering and list
// of the rows it put back in part.
bool reescritaPeloPrograma(const QString &tabela) {
    if (tabela == QLatin1String("cidade") || tabela.startsWith(QLatin1String("venda_numeracao")) ||
        tabela == QLatin1String("linha_refeita_conferencia"))
        return true;
    for (const auto &r : SchemaRegistry::referenceRows())
        if (r.table == tabela) return true;
    return false;
}

// What the details say a table lost: "<name> (<table>): N de M linha(s)",
// or that its rows could not be counted (none).
struct Dita {
    bool nomeada = false;
    std::optional<qint64> perdidas, tinha;
};
Dita ditaDe(const QString &detalhes, const QString &tabela) {
    Dita d;
    const QRegularExpression contada(QStringLiteral("\\(%1\\): ([\\d.]+) de ([\\d.]+) linha\\(s\\) não puderam ser recuperadas")
                                         .arg(QRegularExpression::escape(tabela)));
    const QRegularExpression semConta(
        QStringLiteral("\\(%1\\): as linhas do arquivo danificado não puderam ser contadas").arg(QRegularExpression::escape(tabela)));
    if (const auto m = contada.match(detalhes); m.hasMatch()) {
        d.nomeada = true;
        d.perdidas = m.captured(1).remove('.').toLongLong();
        d.tinha = m.captured(2).remove('.').toLongLong();
    } else if (semConta.match(detalhes).hasMatch()) {
        d.nomeada = true;
    }
    return d;
}

// A repaired shop file against the undamaged one it came from, table by
// table and by the program's own sums: it holds only rows the shop wrote,
// exactly as written; every table with fewer rows is named with the rows it
// lost (or as uncounted); each sale whose lines, fees or payments are fewer
// is named; no sale number of the shop is given again, unless the repair said
// it could not count the sales lost.
// A row put back in part says so where it is named (a sale in its note).
// Or where the file keeps the keys of the rows put back (a unit, whose name is a code, keeps it as it was told).
QString refeita(SqlConnection &db, const QString &tabela) {
    if (tabela == QLatin1String("venda")) return QStringLiteral("COALESCE(observacao, '') LIKE 'Venda recuperada em parte:%'");
    QStringList colunas;
    for (const auto &c : db.query(QStringLiteral("SELECT name FROM main.pragma_table_info(?)"), {tabela})) colunas << c.value("name").toString();
    const QString chave = linha_inteira::chave(db, tabela);
    const QString naLista = chave.isEmpty() ? QStringLiteral("0")
                                            : QStringLiteral("%1 IN (SELECT chave FROM main.linha_refeita_conferencia WHERE tabela = '%2')")
                                                  .arg(SQFliteUtils::quoteIdentifier(chave), tabela);
    for (const char *c : {"descricao", "nome", "razao_social", "nome_fantasia", "logradouro"})
        if (colunas.contains(QLatin1String(c)))
            return naLista + QStringLiteral(" OR COALESCE(%1, '') LIKE '%(recuperado em parte)'").arg(QLatin1String(c));
    return naLista;
}

// What each till of a file holds, by key: its period and device, and what
// its movements add up to in it (an open till: up to now and after).
struct Caixa {
    QString de, ate, dispositivo;
    double soma = 0;
    bool operator==(const Caixa &o) const = default;
};
QMap<QString, Caixa> caixasDe(SqlConnection &db, const char *esquema) {
    QMap<QString, Caixa> out;
    for (const auto &r : db.query(QStringLiteral(
             "SELECT c.id_fechamento_caixa AS id, c.data_abertura AS de, c.data_fechamento AS ate, c.id_dispositivo AS d, "
             "(SELECT total(p.valor) FROM %1.venda_forma_pagamento p JOIN %1.venda v USING (id_venda) WHERE p.id_dispositivo = "
             "c.id_dispositivo AND p.data_hora_deletado IS NULL AND v.data_hora_deletado IS NULL AND p.data_hora_criado BETWEEN "
             "c.data_abertura AND COALESCE(c.data_fechamento, '9999')) - (SELECT total(v.valor_troco) FROM %1.venda v WHERE "
             "v.id_dispositivo = c.id_dispositivo AND v.data_hora_deletado IS NULL AND EXISTS (SELECT 1 FROM %1.venda_forma_pagamento "
             "p WHERE p.id_venda = v.id_venda AND p.data_hora_deletado IS NULL AND p.data_hora_criado BETWEEN c.data_abertura AND "
             "COALESCE(c.data_fechamento, '9999'))) + (SELECT total(m.valor) FROM (SELECT valor, data_hora_criado, id_dispositivo, "
             "data_hora_deletado FROM %1.sangria UNION ALL SELECT valor, data_hora_criado, id_dispositivo, data_hora_deletado FROM "
             "%1.suprimento) m WHERE m.id_dispositivo = c.id_dispositivo AND m.data_hora_deletado IS NULL AND m.data_hora_criado "
             "BETWEEN c.data_abertura AND COALESCE(c.data_fechamento, '9999')) AS soma FROM %1.fechamento_caixa c")
                                      .arg(QLatin1String(esquema))))
        out.insert(r.value("id").toString(), {r.value("de").toString(), r.value("ate").toString(), r.value("d").toString(),
                                              std::round(r.value("soma").toDouble() * 100) / 100});
    return out;
}

void conferir(const QString &banco, const QString &original, const Repo::Reparo &reparo) {
    const QString detalhes = reparo.detalhes();
    // What the damage touched: every other table keeps all its rows.
    const QStringList tocadas =
        paginas_do_arquivo::tabelasTocadas(paginas_do_arquivo::conteudo(original), paginas_do_arquivo::conteudo(reparo.guardado));
    SqlConnection db(banco, false);
    db.execute(QStringLiteral("ATTACH ? AS o"), {original});
    for (const auto &t : db.query("SELECT name FROM o.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
        const QString tabela = t.value("name").toString();
        if (reescritaPeloPrograma(tabela)) continue;
        SCOPED_TRACE(tabela.toStdString());
        QStringList colunas;
        for (const auto &c : db.query(QStringLiteral("SELECT name FROM o.pragma_table_info(?)"), {tabela}))
            colunas << SQFliteUtils::quoteIdentifier(c.value("name").toString());
        const QString lista = colunas.join(", ");
        const QString inteira = QStringLiteral("NOT (%1)").arg(refeita(db, tabela));
        const qint64 antes = umNumero(db, QStringLiteral("SELECT count(*) FROM o.%1").arg(tabela));
        const qint64 agora = umNumero(db, QStringLiteral("SELECT count(*) FROM main.%1 WHERE %2").arg(tabela, inteira));
        // Rows put back in part where nothing names them (a payment from its receivable): as many as said, under keys the shop had.
        const QStringList refeitas = reparo.refeitas.filter(QStringLiteral("(%1): ").arg(tabela));
        const qint64 semNome = refeitas.isEmpty() || refeita(db, tabela) != QLatin1String("0")
                                   ? 0
                                   : refeitas.first().section(QStringLiteral("): "), 1).section(' ', 0, 0).remove('.').toLongLong();
        EXPECT_LE(umNumero(db, QStringLiteral("SELECT count(*) FROM (SELECT %2 FROM main.%1 WHERE %3 EXCEPT SELECT %2 FROM o.%1)")
                                   .arg(tabela, lista, inteira)),
                  semNome)
            << "rows the shop never wrote";
        // Unless the report says the row's own key was not told: then under a new one, listed as put back.
        const QString chaveNova = refeitas.filter(QStringLiteral("foi dada uma chave nova")).isEmpty()
                                      ? QString()
                                      : QStringLiteral(" AND %1 NOT IN (SELECT chave FROM main.linha_refeita_conferencia WHERE tabela = '%2')")
                                            .arg(colunas.value(0), tabela);
        EXPECT_EQ(umNumero(db, QStringLiteral("SELECT count(*) FROM main.%1 WHERE %2 NOT IN (SELECT %2 FROM o.%1)%3").arg(tabela, colunas.value(0), chaveNova)), 0)
            << "rows under keys the shop never had";
        // A row put back in part stands for one the shop had, under its key.
        if (const QString k = colunas.value(0); agora < umNumero(db, QStringLiteral("SELECT count(*) FROM main.%1").arg(tabela))) {
            EXPECT_EQ(umNumero(db, QStringLiteral("SELECT count(*) FROM main.%1 WHERE NOT (%2) AND %3 NOT IN (SELECT %3 FROM o.%1)%4")
                                       .arg(tabela, inteira, k, chaveNova)),
                      0);
            EXPECT_FALSE(reparo.refeitas.filter(QStringLiteral("(%1):").arg(tabela)).isEmpty()) << detalhes.toStdString();
        }
        if (!tocadas.contains(tabela)) { EXPECT_EQ(agora, antes) << "rows the damage never touched, taken out"; }
        const Dita dita = ditaDe(detalhes, tabela);
        if (agora == antes) {
            EXPECT_FALSE(dita.nomeada) << detalhes.toStdString();
            continue;
        }
        EXPECT_TRUE(dita.nomeada) << antes - agora << " rows lost, not named:\n" << detalhes.toStdString();
        if (dita.perdidas) {
            EXPECT_EQ(*dita.perdidas, antes - agora);
            EXPECT_EQ(*dita.tinha, antes);
        }
    }
    // The sales whose children are fewer than the shop wrote, by SQL.
    QStringList faltam;
    for (const char *filha : {"venda_item", "venda_forma_pagamento", "venda_taxa_servico"})
        for (const auto &r : db.query(QStringLiteral("SELECT printf('%03d.%d', v.codigo_dispositivo, v.codigo_venda) AS n FROM main.venda v "
                                                     "WHERE (SELECT count(*) FROM main.%1 f WHERE f.id_venda = v.id_venda) < "
                                                     "(SELECT count(*) FROM o.%1 f WHERE f.id_venda = v.id_venda) AND NOT (%2)")
                                          .arg(QLatin1String(filha), refeita(db, QStringLiteral("venda")))))
            faltam << QStringLiteral("Venda %1:").arg(r.value("n").toString());
    faltam.removeDuplicates();
    for (const QString &v : faltam)
        EXPECT_FALSE(reparo.vendas.filter(v).isEmpty()) << v.toStdString() << " not named";
    EXPECT_LE(reparo.vendas.size(), 3 * faltam.size()) << reparo.vendas.join("\n").toStdString();
    // The closed tills whose payments and movements add up to another amount
    // than in the undamaged file, by SQL: each that still has what its
    // closing stored is named by its opening.
    const QString somaDoCaixa = QStringLiteral(
        "SELECT c.id_fechamento_caixa AS id, c.data_abertura AS de, (SELECT total(p.valor) FROM %1.venda_forma_pagamento p "
        "JOIN %1.venda v ON v.id_venda = p.id_venda AND v.data_hora_deletado IS NULL WHERE p.id_dispositivo = c.id_dispositivo "
        "AND p.data_hora_deletado IS NULL AND p.data_hora_criado BETWEEN c.data_abertura AND c.data_fechamento) + (SELECT "
        "total(m.valor) FROM (SELECT valor, data_hora_criado, id_dispositivo, data_hora_deletado FROM %1.sangria UNION ALL "
        "SELECT valor, data_hora_criado, id_dispositivo, data_hora_deletado FROM %1.suprimento) m WHERE m.id_dispositivo = "
        "c.id_dispositivo AND m.data_hora_deletado IS NULL AND m.data_hora_criado BETWEEN c.data_abertura AND "
        "c.data_fechamento) AS soma, (SELECT count(*) FROM %1.fechamento_caixa_forma_pagamento f WHERE f.id_fechamento_caixa = "
        "c.id_fechamento_caixa AND f.data_hora_deletado IS NULL) AS guardados FROM %1.fechamento_caixa c WHERE c.data_fechamento "
        "IS NOT NULL AND c.data_hora_deletado IS NULL");
    QMap<QString, QVariantMap> antesNoCaixa;
    for (const auto &r : db.query(somaDoCaixa.arg("o"))) antesNoCaixa.insert(r.value("id").toString(), r);
    int caixasMudados = 0;
    for (const auto &r : db.query(somaDoCaixa.arg("main"))) {
        const QVariantMap antes = antesNoCaixa.value(r.value("id").toString());
        if (r.value("guardados") != antes.value("guardados") || std::abs(r.value("soma").toDouble() - antes.value("soma").toDouble()) < 0.005)
            continue;
        ++caixasMudados;
        const QString aberto = QStringLiteral("Caixa aberto em %1 ")
                                   .arg(QDateTime::fromString(r.value("de").toString(), Qt::ISODateWithMs).toString("dd/MM/yyyy HH:mm"));
        EXPECT_FALSE(reparo.caixas.filter(aberto).isEmpty()) << aberto.toStdString() << "not named:\n"
                                                             << reparo.caixas.join("\n").toStdString();
    }
    // An open till that holds less than before is named with what it shows and what it held; one
    // put back over another period is named by it.
    const QMap<QString, Caixa> abertosAntes = caixasDe(db, "o"), abertosAgora = caixasDe(db, "main");
    const QString relatorio = detalhes;
    for (auto c = abertosAgora.cbegin(); c != abertosAgora.cend(); ++c) {
        if (!c->ate.isEmpty()) continue;
        const auto antesDele = abertosAntes.constFind(c.key());
        const QString de = QDateTime::fromString(c->de, Qt::ISODateWithMs).toString("dd/MM/yyyy HH:mm");
        if (antesDele == abertosAntes.cend() || antesDele->de != c->de) {
            ++caixasMudados;
            EXPECT_TRUE(relatorio.contains(QStringLiteral("aberto em %1").arg(de), Qt::CaseInsensitive)) << de.toStdString() << ":\n"
                                                                                                        << relatorio.toStdString();
            continue;
        }
        if (std::abs(antesDele->soma - c->soma) < 0.005) continue;
        ++caixasMudados;
        const QString aberto = QStringLiteral("Caixa aberto em %1, que continua aberto: mostra %2").arg(de, ext::money(c->soma));
        const QStringList linhas = reparo.caixas.filter(aberto);
        EXPECT_EQ(linhas.size(), 1) << aberto.toStdString() << " not named:\n" << reparo.caixas.join("\n").toStdString();
        // What it held, where every sale of it still tells what it paid.
        if (!linhas.isEmpty() && !linhas.first().contains("o que pagaram não se sabe")) {
            EXPECT_TRUE(linhas.first().endsWith(QStringLiteral("teria %1.").arg(ext::money(antesDele->soma)))) << linhas.first().toStdString();
        }
    }
    if (caixasMudados == 0) { EXPECT_TRUE(reparo.caixas.isEmpty()) << reparo.caixas.join("\n").toStdString(); }
    // Only whole rows: every link points at a row that is there, as in the
    // undamaged file; the rows taken out for it are named with what they lost.
    const auto ligacoesQuebradas = [&db](const char *esquema) {
        QStringList out;
        for (const auto &r : db.query(QStringLiteral("PRAGMA %1.foreign_key_check").arg(QLatin1String(esquema))))
            out << r.value("table").toString() + " -> " + r.value("parent").toString();
        out.sort();
        out.removeDuplicates();
        return out.join("\n").toStdString();
    };
    EXPECT_EQ(ligacoesQuebradas("main"), ligacoesQuebradas("o")) << detalhes.toStdString();
    const qint64 ultima = umNumero(db, "SELECT max(codigo_venda) FROM o.venda");
    // Sales lost, counted or not: the numbering is kept apart, which the
    // cloud's copy then raises where the shop syncs.
    if (reparo.vendasIncertas || reparo.perda("venda")) {
        EXPECT_EQ(umNumero(db, "SELECT count(*) FROM main.venda_numeracao WHERE codigo_dispositivo = 1"), 1);
    }
    db.execute("DETACH o");
    EXPECT_EQ(umNumero(db, "PRAGMA freelist_count"), 0) << "the repaired file keeps pages it does not use";
    const int proxima = proximaVenda(banco);
    SQFLiteHelper::closeDb();
    if (reparo.vendasIncertas) {
        EXPECT_TRUE(reparo.resumo().contains(QStringLiteral("As vendas mais recentes podem ter se perdido"))) << reparo.resumo().toStdString();
    } else {
        EXPECT_GT(proxima, ultima) << "a sale number given again";
    }
    if (!reparo.proximaVenda.isEmpty()) {
        EXPECT_EQ(reparo.proximaVenda, QStringLiteral("001.%1").arg(proxima));
    }
}

// The line under the success of a repair that lost nothing but put rows of
// tables whose declaration was lost back in the order presumed for them.
const QString kPresumidas = QStringLiteral("Algumas tabelas perderam a sua declaração e as suas linhas voltaram nas colunas em que o "
                                           "programa as cria: confira-as em \"Ver mais\".");

QByteArray zeradaDesde(QByteArray arquivo, qint64 pagina, int desde) {
    arquivo.replace((pagina - 1) * 4096 + desde, 4096 - desde, QByteArray(4096 - desde, '\0'));
    return arquivo;
}

// A shop file, repaired: its bytes kept once for the suite.
// The leaves of `tabela` in the file `arquivo` that hold `chave`.
QList<qint64> folhasCom(const QByteArray &arquivo, const QString &tabela, const QString &chave) {
    QList<qint64> out;
    for (qint64 p : paginas_do_arquivo::paginasOnde(arquivo, "d.name = ? AND d.pagetype = 'leaf'", {tabela}))
        if (arquivo.mid((p - 1) * 4096, 4096).contains(chave.toUtf8())) out << p;
    return out;
}

class ReparoDaLoja : public ::testing::Test {
protected:
    static void criarUmaVez(QTemporaryDir *&dir, QByteArray &bytes, bool antigo, bool pesado = false) {
        if (dir) return;
        dir = new QTemporaryDir;
        loja_do_mes::criar(dir->filePath("loja.db"), 2018, antigo);
        if (pesado) loja_do_mes::comPesadoEMesas(dir->filePath("loja.db"));
        bytes = paginas_do_arquivo::conteudo(dir->filePath("loja.db"));
    }
    static void TearDownTestSuite() {
        delete loja_;
        delete antiga_;
        delete pesada_;
        loja_ = antiga_ = pesada_ = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(ferramenta_.isEmpty()) << "sqlite3 is not installed"; }

    // The shop with `dano` done to it, repaired: what the repair reported.
    std::optional<Repo::Reparo> reparar(const QByteArray &dano) {
        paginas_do_arquivo::gravar(banco(), dano);
        Repo repo(Repo::Opcoes{banco(), ferramenta_, 60000, [] {}, {}});
        return repararOuFalhar(repo);
    }
    QString banco() const { return tmp_.filePath("quelto_db.db"); }
    // `b` (the bytes of the file `sao`) with the one leaf holding `tabela`'s
    // row `chave` lost, repaired and checked against `sao`.
    std::optional<Repo::Reparo> semAFolhaDe(const QByteArray &b, const QString &sao, const char *tabela, const QString &chave) {
        const QList<qint64> folhas = folhasCom(b, QString::fromLatin1(tabela), chave);
        if (folhas.size() != 1) {
            ADD_FAILURE() << tabela << ": " << folhas.size() << " leaves hold " << chave.toStdString();
            return std::nullopt;
        }
        auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
        if (reparo) conferir(banco(), sao, *reparo);
        return reparo;
    }
    // The shop with the first page of `tabela`'s rows lost, repaired: the repaired file.
    QByteArray semAPrimeiraFolhaDe(const char *tabela) {
        const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(
            loja(), QStringLiteral("d.name = '%1' AND d.pagetype = 'leaf'").arg(QLatin1String(tabela)), {});
        if (folhas.isEmpty() || !reparar(paginas_do_arquivo::comPaginasZeradas(loja(), {folhas.first()}))) return {};
        return paginas_do_arquivo::conteudo(banco());
    }
    static const QByteArray &loja() {
        criarUmaVez(loja_, bytes_, false);
        return bytes_;
    }
    // The shop is made by the first test that asks for it, whichever runs first.
    static QString original() { return loja(), loja_->filePath("loja.db"); }
    // The shop as the oldest file the program upgrades grew into it.
    static const QByteArray &lojaAntiga() {
        criarUmaVez(antiga_, bytesAntiga_, true);
        return bytesAntiga_;
    }
    static QString originalAntiga() { return lojaAntiga(), antiga_->filePath("loja.db"); }
    // The shop with a cheese sold by weight, a table's and a delivery's sale open on today's till.
    static const QByteArray &lojaPesada() {
        criarUmaVez(pesada_, bytesPesada_, false, true);
        return bytesPesada_;
    }
    static QString originalPesada() { return lojaPesada(), pesada_->filePath("loja.db"); }

    static QTemporaryDir *loja_, *antiga_, *pesada_;
    static QByteArray bytes_, bytesAntiga_, bytesPesada_;
    QTemporaryDir tmp_;
    QString ferramenta_ = sqlite3_teste::instalado();
};
QTemporaryDir *ReparoDaLoja::loja_ = nullptr;
QTemporaryDir *ReparoDaLoja::antiga_ = nullptr;
QTemporaryDir *ReparoDaLoja::pesada_ = nullptr;
QByteArray ReparoDaLoja::bytes_;
QByteArray ReparoDaLoja::bytesAntiga_;
QByteArray ReparoDaLoja::bytesPesada_;

}  // namespace

// Damage of every kind met on shops' files, each repaired and its file
// compared with the undamaged one: data pages cut at a byte with their
// header kept, a page of the schema lost with a data page, the schema page
// of the till's movements (whose two tables have the same columns), the
// newest page of the sales, the file cut short, the first page lost.
TEST_F(ReparoDaLoja, CadaDanoGuardaSoLinhasInteirasEDizOQuePerdeu) {
    const QByteArray &b = loja();
    using paginas_do_arquivo::comPaginasZeradas;
    using paginas_do_arquivo::folhaDoEsquemaDe;
    using paginas_do_arquivo::paginasOnde;
    const auto folhas = [&](const char *tabela) {
        return paginasOnde(b, QStringLiteral("d.name = '%1' AND d.pagetype = 'leaf'").arg(QLatin1String(tabela)), {});
    };
    const QList<qint64> itens = folhas("venda_item"), vendas = folhas("venda"), pagamentos = folhas("venda_forma_pagamento");
    ASSERT_GT(itens.size(), 20);
    ASSERT_GT(vendas.size(), 20);
    const qint64 esquemaDasVendas = folhaDoEsquemaDe(b, "venda").first;
    const auto esquemaDoCaixa = folhaDoEsquemaDe(b, "sangria");
    ASSERT_TRUE(esquemaDoCaixa.second.contains("suprimento"));
    struct Dano {
        QString nome;
        QByteArray arquivo;
    };
    QList<Dano> danos;
    for (const auto &[tabela, paginas] : {std::pair{"venda_item", itens}, std::pair{"venda", vendas}})
        for (const qint64 pagina : {paginas[paginas.size() / 3], paginas[paginas.size() * 2 / 3]})
            for (const int desde : {100, 313, 1000})
                danos.push_back({QStringLiteral("%1, página %2 zerada desde o byte %3").arg(tabela).arg(pagina).arg(desde),
                                 zeradaDesde(b, pagina, desde)});
    // A payment's amounts and times come last: zeroed, the rest of it still reads.
    for (const int desde : {150, 400, 700, 1300, 2100, 2900, 3700})
        danos.push_back({QStringLiteral("venda_forma_pagamento, página %1 zerada desde o byte %2").arg(pagamentos[pagamentos.size() / 4]).arg(desde),
                         zeradaDesde(b, pagamentos[pagamentos.size() / 4], desde)});
    danos.push_back({"esquema das vendas e uma folha de itens", comPaginasZeradas(b, {esquemaDasVendas, itens[5]})});
    danos.push_back({"esquema das vendas e uma folha de vendas", comPaginasZeradas(b, {esquemaDasVendas, vendas[5]})});
    danos.push_back({"esquema de sangria e suprimento", comPaginasZeradas(b, {esquemaDoCaixa.first})});
    danos.push_back({"a folha mais nova das vendas", comPaginasZeradas(b, {vendas.last()})});
    danos.push_back({"uma folha de itens e uma de pagamentos", comPaginasZeradas(b, {itens[itens.size() / 2], pagamentos[3]})});
    danos.push_back({"cortado", b.left(b.size() * 2 / 3 + 1000)});
    // Cut through a leaf: the cells past the end come back with zeros for the values they lost.
    for (const auto &[tabela, paginas] : {std::pair{"venda_forma_pagamento", pagamentos}, std::pair{"venda", vendas}})
        for (const int desde : {1200, 2600, 3900})
            danos.push_back({QStringLiteral("cortado na página %1 de %2, no byte %3").arg(paginas[paginas.size() / 2]).arg(tabela).arg(desde),
                             b.left((paginas[paginas.size() / 2] - 1) * 4096 + desde)});
    danos.push_back({"primeira página", comPaginasZeradas(b, {1})});
    // What the sales point at: their whole rows stay, what they point at comes back in part.
    for (const char *t : {"produto", "cliente", "cliente_endereco"})
        danos.push_back({QStringLiteral("uma folha de %1").arg(QLatin1String(t)), comPaginasZeradas(b, {folhas(t).first()})});
    for (const Dano &d : danos) {
        SCOPED_TRACE(d.nome.toStdString());
        const auto reparo = reparar(d.arquivo);
        if (!reparo) continue;
        conferir(banco(), original(), *reparo);
        EXPECT_TRUE(QFileInfo::exists(reparo->guardado));
    }
}

// What the damage met of the till's movements: the rows of both tables lost
// with their page of the schema go back, each to the table its sign says
// (a withdrawal is stored below zero), so the till adds up as before.
TEST_F(ReparoDaLoja, SangriasESuprimentosVoltamCadaUmASuaTabela) {
    const auto esquema = paginas_do_arquivo::folhaDoEsquemaDe(loja(), "sangria");
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(loja(), {esquema.first}));
    ASSERT_TRUE(reparo);
    EXPECT_EQ(reparo->resumo(), kPresumidas) << reparo->detalhes().toStdString();
    SqlConnection db(banco(), false, true);
    EXPECT_EQ(umNumero(db, "SELECT count(*) FROM sangria WHERE valor < 0"), 30);
    EXPECT_EQ(umNumero(db, "SELECT count(*) FROM suprimento WHERE valor > 0"), 40);
    EXPECT_DOUBLE_EQ(db.query("SELECT total(valor) AS v FROM suprimento WHERE data_hora_criado >= '2026-01-30'").value(0).value("v").toDouble(),
                     150);
}

// The page of the schema that declares the sales lost: the tables it declared
// come back empty from the rescue and their rows land apart; they go back
// into their tables, so every sale is there, the next one is numbered after
// the last, and nothing stays apart in the file.
TEST_F(ReparoDaLoja, UmaPaginaDoEsquemaPerdidaDevolveAsLinhasAsSuasTabelas) {
    for (const char *tabela : {"venda", "produto"}) {
        SCOPED_TRACE(tabela);
        const auto [pagina, declaradas] = paginas_do_arquivo::folhaDoEsquemaDe(loja(), QString::fromLatin1(tabela));
        ASSERT_GT(pagina, 1);
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(loja(), {pagina}));
        ASSERT_TRUE(reparo);
        EXPECT_EQ(reparo->resumo(), kPresumidas) << reparo->detalhes().toStdString();
        conferir(banco(), original(), *reparo);
        SqlConnection db(banco(), false, true);
        EXPECT_EQ(db.query("PRAGMA integrity_check").value(0).first().toString(), "ok");
        EXPECT_EQ(umNumero(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'lost%'"), 0);
        EXPECT_EQ(umNumero(db, "SELECT count(*) FROM venda"), 2018);
    }
}

// Every other page of the schema lost in turn (none declares what the start
// needs): the tables it declared are named as not recovered only when they
// had rows that did not come back; those that were empty are not.
TEST_F(ReparoDaLoja, UmaTabelaVaziaNaoENomeadaComoPerdida) {
    int comVazias = 0;
    SqlConnection original(ReparoDaLoja::original(), false, true);
    for (const auto &[pagina, declaradas] : paginas_do_arquivo::folhasDoEsquema(loja())) {
        if (declaradas.isEmpty()) continue;
        SCOPED_TRACE(QStringLiteral("página %1: %2").arg(pagina).arg(declaradas.join(", ")).toStdString());
        int vazias = 0;
        for (const QString &t : declaradas)
            vazias += !t.startsWith("sqlite_") && umNumero(original, QStringLiteral("SELECT count(*) FROM %1").arg(t)) == 0;
        comVazias += vazias > 0 && vazias < declaradas.size();
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(loja(), {pagina}));
        ASSERT_TRUE(reparo);
        EXPECT_TRUE(reparo->resumo().isEmpty() || reparo->resumo() == kPresumidas) << reparo->detalhes().toStdString();
        conferir(banco(), ReparoDaLoja::original(), *reparo);
    }
    EXPECT_GT(comVazias, 0) << "some page declares empty tables beside ones with rows";
}

// A leaf of the sale lines whose cells were wiped under a header that
// survived reads as many rows as it had, but none of them reads: the repair
// goes in as for a page zeroed whole, and says how many lines were lost.
TEST_F(ReparoDaLoja, UmaPaginaComOCabecalhoMantidoPerdeAsSuasLinhasComoUmaPaginaZerada) {
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(loja(), "d.name = 'venda_item' AND d.pagetype = 'leaf'", {});
    const qint64 folha = folhas[folhas.size() / 2];
    const int celulas = paginas_do_arquivo::celulasDaPagina(loja(), folha);
    ASSERT_GT(celulas, 5);
    for (const auto &[nome, arquivo] : {std::pair{"células zeradas", paginas_do_arquivo::comCelulasZeradas(loja(), folha)},
                                        std::pair{"página zerada", paginas_do_arquivo::comPaginasZeradas(loja(), {folha})}}) {
        SCOPED_TRACE(nome);
        const auto reparo = reparar(arquivo);
        ASSERT_TRUE(reparo);
        EXPECT_EQ(reparo->resumo(), QStringLiteral("Alguns dados do arquivo danificado não puderam ser recuperados, entre eles "
                                                   "%1 item(ns) de venda.")
                                        .arg(celulas));
        conferir(banco(), original(), *reparo);
    }
}

// A shop whose file the oldest version the program upgrades began: its
// tables hold their columns in the order the upgrades added them, not the
// program's order today. Rows found apart go back into the columns their
// names say, from the file's own declaration of the table (the first page
// lost; the root of the sales lost); where the sales' declaration itself was
// lost, which field is which cannot be told and they are not put back, but
// named.
TEST_F(ReparoDaLoja, UmArquivoDaVersaoMaisAntigaDevolveCadaValorASuaColuna) {
    const QByteArray &b = lojaAntiga();
    const QList<qint64> raiz = paginas_do_arquivo::paginasOnde(b, "d.name = 'venda' AND d.pagetype = 'internal'", {});
    ASSERT_FALSE(raiz.isEmpty());
    {
        SqlConnection db(originalAntiga(), false, true);
        ASSERT_EQ(db.query("SELECT cid FROM pragma_table_info('venda') WHERE name = 'valor_total_taxas_servico'").value(0).first().toInt(),
                  65)
            << "the columns in the order of the upgrades";
    }
    for (const auto &[nome, arquivo] : {std::pair{"primeira página", paginas_do_arquivo::comPaginasZeradas(b, {1})},
                                        std::pair{"raiz das vendas", paginas_do_arquivo::comPaginasZeradas(b, {raiz.first()})}}) {
        SCOPED_TRACE(nome);
        const auto reparo = reparar(arquivo);
        ASSERT_TRUE(reparo);
        conferir(banco(), originalAntiga(), *reparo);
        SqlConnection db(banco(), false, true);
        EXPECT_EQ(umNumero(db, "SELECT count(*) FROM venda"), 2018);
    }
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, {paginas_do_arquivo::folhaDoEsquemaDe(b, "venda").first}));
    ASSERT_TRUE(reparo);
    conferir(banco(), originalAntiga(), *reparo);
    EXPECT_FALSE(reparo->incertas.filter("Venda (venda): 2.018 linha(s) encontradas fora das tabelas não foram devolvidas").isEmpty())
        << reparo->detalhes().toStdString();
    EXPECT_EQ(reparo->proximaVenda, "001.2019");
    // The company's own row: its fields would land in other columns (the
    // legal name where the trade name goes), so the repair is refused, saying why.
    paginas_do_arquivo::gravar(banco(), paginas_do_arquivo::comPaginasZeradas(b, {paginas_do_arquivo::folhaDoEsquemaDe(b, "dados_empresa").first}));
    Repo repo(Repo::Opcoes{banco(), ferramenta_, 60000, [] {}, {}});
    const auto [texto, detalhes] = falhaDoReparo(repo);
    EXPECT_TRUE(detalhes.startsWith("O banco recuperado não tem os dados da empresa. As linhas que podem ser dela foram "
                                    "encontradas fora das tabelas, mas a declaração da tabela se perdeu e, neste arquivo, gravado "
                                    "por uma versão antiga do programa, as colunas não seguem a ordem que o programa usa hoje"))
        << detalhes.toStdString();
}

// What reads of a table is what a program can read of its rows: a wiped cell
// is counted by the page's header, but it is no whole row.
TEST_F(ReparoDaLoja, LinhasInteirasSaoAsQueSeLeem) {
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(loja(), "d.name = 'venda_item' AND d.pagetype = 'leaf'", {});
    const int celulas = paginas_do_arquivo::celulasDaPagina(loja(), folhas[1]);
    paginas_do_arquivo::gravar(banco(), paginas_do_arquivo::comCelulasZeradas(loja(), folhas[1]));
    const auto lido = Repo::lerConteudo(banco());
    EXPECT_EQ(lido.tabelas.value("venda_item").inteiras, 3881 - celulas);
    EXPECT_EQ(lido.tabelas.value("venda_item").lidas, 3881);
    EXPECT_EQ(lido.tabelas.value("venda_item").tinha, 3881);
    EXPECT_EQ(lido.tabelas.value("venda").inteiras, 2018);
    EXPECT_EQ(lido.ultimasVendas.value(1), 2018);
}

// The rebuilt file, opened again as the next start opens it, goes in only
// when the program numbers this computer's next sale after the last one the
// damaged file showed, and nothing stays apart from the tables; a number
// kept apart for the sales lost is what the program continues from.
TEST(RecuperacaoBancoVerificacao, AProximaVendaVemDepoisDaUltimaDoArquivoDanificado) {
    QTemporaryDir tmp;
    const QString recuperado = tmp.filePath("quelto_db_recuperado.db");
    loja_do_mes::criar(recuperado, 5);
    EXPECT_EQ(Repo::conferirProximoInicio(recuperado, 0), "");
    EXPECT_EQ(Repo::conferirProximoInicio(recuperado, 5), "");
    EXPECT_EQ(Repo::conferirProximoInicio(recuperado, 2018),
              "A próxima venda deste computador teria o número 001.6, mas o arquivo danificado já tinha a venda 001.2018.");
    {
        SqlConnection db(recuperado);
        VendaRepositoryLocal::numerarDepoisDe(db, 1, 2018);
        VendaRepositoryLocal::numerarDepoisDe(db, 1, 300);
    }
    EXPECT_EQ(Repo::conferirProximoInicio(recuperado, 2018), "");
    EXPECT_EQ(proximaVenda(recuperado), 2019);
    SQFLiteHelper::closeDb();
    SqlConnection(recuperado).execute("CREATE TABLE lost_and_found (rootpgno INTEGER, pgno INTEGER, nfield INTEGER, id INTEGER, c0)");
    EXPECT_EQ(Repo::conferirProximoInicio(recuperado, 0),
              "O banco recuperado ainda guarda linhas fora das suas tabelas (lost_and_found).");
}

// A shop that syncs, its file cut short: the repair cannot count the sales it
// lost and numbers on from the last it read, saying so; the cloud's copy holds
// every sale of the shop, and the question asked of it before the next sale
// numbers that sale after them.
TEST_F(ReparoDaLoja, DepoisDoReparoAPrimeiraSincronizacaoNumeraDepoisDasVendasDaNuvem) {
    const QByteArray &b = loja();
    const auto reparo = reparar(b.left(b.size() * 2 / 3 + 1000));
    ASSERT_TRUE(reparo);
    ASSERT_TRUE(reparo->vendasIncertas) << reparo->detalhes().toStdString();
    NuvemFalsa nuvem;
    {
        SqlConnection o(original(), false, true);
        for (const auto &r : o.query("SELECT id_venda, codigo_venda FROM venda ORDER BY codigo_venda")) {
            VendaDto v = vendas_exemplo::balcao(r.value("id_venda").toString());
            v.codigoVenda = r.value("codigo_venda").toInt();
            v.codigoDispositivo = 1;
            nuvem.gravar("vendas", VendaContract(v, vendas_exemplo::kOutro).toJson());
        }
    }
    SQFLiteHelper::closeDb();
    const QString instalado = SQFLiteHelper::getPath();
    QDir().mkpath(QFileInfo(instalado).absolutePath());
    QFile::remove(instalado);
    ASSERT_TRUE(QFile::copy(banco(), instalado));
    EXPECT_LE(proximaVenda(instalado), 2018);
    SQFLiteHelper::closeDb();
    VendaSincService().conferirNumeracao([] { return false; });
    EXPECT_EQ(proximaVenda(instalado), 2019);
    SQFLiteHelper::closeDb();
    QFile::remove(instalado);
}

// A sale whose service fee was lost is named by its number, in the shop's
// own words as the dialog shows them.
TEST_F(ReparoDaLoja, UmaTaxaPerdidaNomeiaAVendaComAsPalavrasDaLoja) {
    const QList<qint64> taxas = paginas_do_arquivo::paginasOnde(loja(), "d.name = 'venda_taxa_servico' AND d.pagetype = 'leaf'", {});
    ASSERT_FALSE(taxas.isEmpty());
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(loja(), {taxas.first()}));
    ASSERT_TRUE(reparo);
    conferir(banco(), original(), *reparo);
    const QStringList taxa = reparo->vendas.filter(QStringLiteral("as taxas de serviço somam R$"));
    ASSERT_FALSE(taxa.isEmpty()) << reparo->vendas.join("\n").toStdString();
    EXPECT_TRUE(taxa.first().startsWith("Venda 001.50: as taxas de serviço somam R$\u00a00,00, mas a venda registra R$"))
        << taxa.first().toStdString();
}

// A copy that fails part-way (the disk full, here the process's limit on the
// size of a file) leaves nothing beside the original: neither the name nor
// the part written.
TEST(RecuperacaoBancoVerificacao, UmaCopiaQueFalhaNaoDeixaOPedacoEscrito) {
    QTemporaryDir tmp;
    const QString de = tmp.filePath("quelto_db.db"), para = tmp.filePath("quelto_db_deletado.db");
    {
        QFile f(de);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3 << 20, 'x'));
    }
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString falha;
    try {
        arquivo_banco::copiarInteiro(de, para);
    } catch (const std::exception &e) {
        falha = QString::fromUtf8(e.what());
    }
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    EXPECT_TRUE(falha.startsWith("Não foi possível copiar o arquivo ")) << falha.toStdString();
    EXPECT_EQ(arquivos(tmp.path()), QStringList({"quelto_db.db"}));
}

namespace {

// The month's sales by product and the total receivable, as the reports and
// the dashboard's card read them from the installation's file `arquivo`.
struct Relatorios {
    QMap<QString, std::pair<double, double>> porProduto;  // description: quantity, amount
    double aReceber = 0;
    int parcelas = 0;
};
// Of the file the program has open.
Relatorios relatorios() {
    Relatorios r;
    VendaRepositoryLocal::FiltroPorProduto f;
    f.inicio = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    f.fim = QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59));
    f.custoNaVenda = true;
    for (const auto &l : VendaRepositoryLocal::criar()->getVendasPorProduto(f)) r.porProduto.insert(l.descricao, {l.qtdVendida, l.totalVendido});
    ContasReceberFiltro c;
    c.tipoPeriodo = EnumTipoPeriodo::emissao;
    c.situacao = ContasReceberSituacao::Ativo;
    for (const auto &conta : ContasReceberService(std::make_shared<ContasReceberRepositoryLocal>()).getContasReceber(c))
        r.aReceber += conta.contaPagarReceber.valor, ++r.parcelas;
    return r;
}

// `arquivo` opened as the installation's file.
template <class F>
auto comoInstalado(const QString &arquivo, F ler) {
    SQFLiteHelper::closeDb();
    const QString instalado = SQFLiteHelper::getPath();
    QDir().mkpath(QFileInfo(instalado).absolutePath());
    QFile::remove(instalado);
    EXPECT_TRUE(QFile::copy(arquivo, instalado));
    auto r = ler();
    SQFLiteHelper::closeDb();
    QFile::remove(instalado);
    return r;
}

Relatorios relatoriosDe(const QString &arquivo) { return comoInstalado(arquivo, [] { return relatorios(); }); }

}  // namespace

// A page of the products, of the customers or of their addresses lost: the
// sales, lines, payments and receivables, all whole, stay; what they point at
// comes back under its key with what they tell of it, named as put back in
// part with what hangs on it; the month's sales by product and the total
// receivable read as on the undamaged file.
TEST_F(ReparoDaLoja, UmaFolhaDoQueAsVendasApontamNaoLevaAsVendas) {
    loja();
    const Relatorios antes = relatoriosDe(original());
    ASSERT_EQ(antes.porProduto.size(), 40);
    ASSERT_EQ(antes.parcelas, 1);
    const struct {
        const char *tabela, *pendentes;  // what hangs on the rows put back
    } casos[] = {
        {"produto", "linha(s) de Item da venda (venda_item) (R$"},
        {"cliente", "1 linha(s) de Crediário (conta_pagar_receber) e 2 linha(s) de Venda (venda) (R$"},
        {"cliente_endereco", "2 linha(s) de Venda (venda) (R$"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QList<qint64> folhas =
            paginas_do_arquivo::paginasOnde(loja(), QStringLiteral("d.name = '%1' AND d.pagetype = 'leaf'").arg(QLatin1String(c.tabela)), {});
        ASSERT_FALSE(folhas.isEmpty());
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(loja(), {folhas.first()}));
        ASSERT_TRUE(reparo);
        conferir(banco(), original(), *reparo);
        const QStringList refeitas = reparo->refeitas.filter(QStringLiteral("(%1): ").arg(QLatin1String(c.tabela)));
        ASSERT_EQ(refeitas.size(), 1) << reparo->detalhes().toStdString();
        EXPECT_TRUE(refeitas.first().contains(" se perderam com o dano e foram refeitas em parte, com as mesmas chaves, com o que "
                                              "dizem delas as linhas que as apontam: "))
            << refeitas.first().toStdString();
        EXPECT_TRUE(refeitas.first().contains(QString::fromUtf8(c.pendentes))) << refeitas.first().toStdString();
        {
            SqlConnection db(banco(), false, true);
            db.execute(QStringLiteral("ATTACH ? AS o"), {original()});
            for (const char *t : {"venda", "venda_item", "venda_forma_pagamento", "venda_taxa_servico", "conta_pagar_receber"})
                EXPECT_EQ(umNumero(db, QStringLiteral("SELECT count(*) FROM o.%1 WHERE %2 NOT IN (SELECT %2 FROM main.%1)")
                                           .arg(QLatin1String(t), QStringLiteral("id_") + QLatin1String(t))),
                          0)
                    << t;
            EXPECT_TRUE(db.query("PRAGMA main.foreign_key_check").isEmpty());
        }
        const Relatorios depois = relatoriosDe(banco());
        EXPECT_EQ(depois.porProduto, antes.porProduto);
        EXPECT_DOUBLE_EQ(depois.aReceber, antes.aReceber);
        EXPECT_EQ(depois.parcelas, antes.parcelas);
    }
}

namespace {

// The facts the report names as unknown in its line of `tabela`'s rows put
// back: "Não se sabe delas, ...: a (col_a), b e c (col_c) (presumido)."
QStringList desconhecidosDe(const Repo::Reparo &reparo, const QString &tabela) {
    const QStringList linhas = reparo.refeitas.filter(QStringLiteral("(%1): ").arg(tabela));
    if (linhas.isEmpty()) return {};
    const QString marca = QStringLiteral("Não se sabe delas, e deve ser conferido ou informado de novo: ");
    const qsizetype i = linhas.first().indexOf(marca);
    if (i < 0) return {};
    QString lista = linhas.first().mid(i + marca.size());
    lista.chop(1);
    QStringList itens = lista.split(QStringLiteral(", "));
    if (const QString ultimo = itens.takeLast(); ultimo.contains(QStringLiteral(" e ")))
        itens << ultimo.section(QStringLiteral(" e "), 0, -2) << ultimo.section(QStringLiteral(" e "), -1);
    else
        itens << ultimo;
    return itens;
}

// Whether the report names `tabela`'s column, as the shop reads it (its field on the screens), unknown or presumed.
bool nomeado(const QStringList &desconhecidos, const QString &tabela, const QString &coluna) {
    const QString campo = etapas_do_reparo::nomeDoFato(tabela, coluna);
    for (const QString &d : desconhecidos)
        if (d == campo || d == campo + " (presumido)" || d.startsWith(campo + " (foi dada")) return true;
    return false;
}

// The columns a row keeps for the program's bookkeeping, and the row's key.
bool deControle(const QString &coluna) {
    return coluna.startsWith(QLatin1String("data_hora_criado")) || coluna == QLatin1String("data_hora_deletado") ||
           coluna == QLatin1String("data_hora_ultima_alteracao") || coluna == QLatin1String("versao");
}

// Every row the repair put back (as the file lists them), column by column
// against the undamaged file attached as `o`: equal, or named in its line of
// the report as unknown or presumed. The tables with rows put back.
QStringList colunasDasRefeitas(SqlConnection &db, const Repo::Reparo &reparo) {
    QMap<QString, QStringList> refeitas;
    for (const auto &r : db.query("SELECT tabela, chave FROM linha_refeita_conferencia")) refeitas[r.value("tabela").toString()] << r.value("chave").toString();
    for (auto r = refeitas.cbegin(); r != refeitas.cend(); ++r) {
        const QStringList desconhecidos = desconhecidosDe(reparo, r.key());
        const QString chave = linha_inteira::chave(db, r.key());
        for (const QString &k : r.value()) {
            const QVariantMap agora = db.query(QStringLiteral("SELECT * FROM main.%1 WHERE %2 = ?").arg(r.key(), chave), {k}).value(0);
            const QVariantMap antes = db.query(QStringLiteral("SELECT * FROM o.%1 WHERE %2 = ?").arg(r.key(), chave), {k}).value(0);
            if (antes.isEmpty()) continue;
            for (auto c = antes.cbegin(); c != antes.cend(); ++c) {
                if (deControle(c.key())) continue;
                QVariant valor = agora.value(c.key());
                // The marks of a row put back in part: its name's, a sale's note.
                if (valor.typeId() == QMetaType::QString) valor = valor.toString().remove(QStringLiteral(" (recuperado em parte)"));
                if (c.key() == "observacao" && valor.toString().startsWith("Venda recuperada em parte:")) valor = c.value();
                const bool igual = valor == c.value() || (valor.isNull() && c.value().isNull()) ||
                                   (valor.canConvert<double>() && !valor.isNull() && !c.value().isNull() &&
                                    c.value().typeId() != QMetaType::QString && std::abs(valor.toDouble() - c.value().toDouble()) < 1e-9);
                EXPECT_TRUE(igual || nomeado(desconhecidos, r.key(), c.key()))
                    << r.key().toStdString() << "." << c.key().toStdString() << ": " << valor.toString().toStdString() << " for "
                    << c.value().toString().toStdString() << ", not named in:\n"
                    << reparo.refeitas.filter("(" + r.key() + "): ").join("\n").toStdString();
            }
        }
    }
    return refeitas.keys();
}

}  // namespace

// For every table whose rows the shop's sales, stock, tills and registers
// point at (as the file's foreign keys tell, with a row pointed at), the leaf
// that holds a row pointed at lost, repaired: each row put back holds, column
// by column, what the undamaged file held, or its line in the report names
// the column as unknown (or presumed). The cheese sold by weight keeps its
// KG of 3 decimals weighed at the counter; the tills keep their periods and
// sums, today's open with what it held; the open table's and delivery's
// sales come back open, the one paid closed, none counted as sold by guess.
TEST_F(ReparoDaLoja, CadaLinhaRefeitaTrazOQueAsQueAApontamAindaDizem) {
    const QByteArray &b = lojaPesada();
    // By table pointed at: a key of it that a row points at, the one of the case where it matters.
    QMap<QString, QString> apontadas;
    {
        SqlConnection db(originalPesada(), false, true);
        for (const auto &t : db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            const QString filha = t.value("name").toString();
            for (const auto &k : db.query("SELECT \"from\" AS de, \"table\" AS pai, \"to\" AS para FROM pragma_foreign_key_list(?)", {filha})) {
                const QString pai = k.value("pai").toString(), para = k.value("para").toString();
                if (apontadas.contains(pai) || reescritaPeloPrograma(pai) || pai == filha || para.isEmpty()) continue;
                const auto r = db.query(QStringLiteral("SELECT c.%1 AS k FROM %2 c JOIN %3 p ON p.%4 = c.%1 LIMIT 1")
                                            .arg(k.value("de").toString(), filha, pai, para));
                if (!r.isEmpty()) apontadas.insert(pai, r.first().value("k").toString());
            }
        }
        apontadas["produto"] = loja_do_mes::chave(0x1, 41);
        apontadas["venda"] = loja_do_mes::chave(0x6, 2020);
    }
    for (const char *t : {"produto", "prod_unidade", "prod_grupo", "prod_subgrupo", "cliente", "cliente_endereco", "fechamento_caixa",
                          "venda", "taxa_servico", "operador"})
        EXPECT_TRUE(apontadas.contains(t)) << t;
    // Every operator who can log in lost: no way in, the repair refuses (below).
    apontadas.remove("operador");
    for (auto it = apontadas.cbegin(); it != apontadas.cend(); ++it) {
        const QString &tabela = it.key();
        SCOPED_TRACE(tabela.toStdString());
        // The leaf that holds the row pointed at; of the tills, every leaf (today's open one among them).
        QList<qint64> folhas;
        for (qint64 p : paginas_do_arquivo::paginasOnde(b, QStringLiteral("d.name = ? AND d.pagetype = 'leaf'"), {tabela}))
            if (tabela == "fechamento_caixa" || b.mid((p - 1) * 4096, 4096).contains(it.value().toUtf8())) folhas << p;
        ASSERT_FALSE(folhas.isEmpty()) << it.value().toStdString();
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
        ASSERT_TRUE(reparo);
        conferir(banco(), originalPesada(), *reparo);
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {originalPesada()});
        EXPECT_TRUE(colunasDasRefeitas(db, *reparo).contains(tabela)) << reparo->detalhes().toStdString();
        const auto um = [&db](const QString &sql, const QVariantList &args = {}) { return db.query(sql, args).value(0); };
        if (tabela == "prod_unidade") {
            EXPECT_EQ(um("SELECT u.descricao, u.numero_casas_decimais, u.pesada_no_caixa FROM main.produto p JOIN main.prod_unidade u "
                         "USING (id_prod_unidade) WHERE p.descricao = ?",
                         {QString::fromUtf8(loja_do_mes::kQueijo)}),
                      (QVariantMap{{"descricao", "KG"}, {"numero_casas_decimais", 3}, {"pesada_no_caixa", 1}}));
            EXPECT_TRUE(nomeado(desconhecidosDe(*reparo, tabela), tabela, "pesada_no_caixa")) << "a presumption, named";
        }
        if (tabela == "produto") {
            EXPECT_EQ(um("SELECT p.descricao, u.descricao AS unidade, p.preco_venda FROM main.produto p JOIN main.prod_unidade u "
                         "USING (id_prod_unidade) WHERE p.id_produto = ?",
                         {it.value()}),
                      (QVariantMap{{"descricao", QString::fromUtf8(loja_do_mes::kQueijo) + " (recuperado em parte)"}, {"unidade", "KG"},
                                   {"preco_venda", 59.9}}));
            EXPECT_TRUE(nomeado(desconhecidosDe(*reparo, tabela), tabela, "qtd_estoque"));
            // What its sale's note printed of it: its code and fiscal fields, as they were (the report
            // names them for the products of the leaf that no note tells).
            const QString fiscais = "SELECT codigo_produto, ncm, origem_mercadoria, cst_icms, cst_pis_cofins FROM %1.produto WHERE id_produto = ?";
            EXPECT_EQ(um(fiscais.arg("main"), {it.value()}), um(fiscais.arg("o"), {it.value()}));
            // A new code is a code no product had.
            EXPECT_EQ(um("SELECT count(*) AS n FROM main.produto p WHERE p.id_produto = ? AND p.codigo_produto IN (SELECT codigo_produto "
                         "FROM o.produto WHERE id_produto <> p.id_produto)",
                         {it.value()})
                          .value("n")
                          .toInt(),
                      0);
        }
        if (tabela == "fechamento_caixa") {
            const QMap<QString, Caixa> antes = caixasDe(db, "o"), depois = caixasDe(db, "main");
            ASSERT_EQ(antes.size(), 30);
            for (auto c = antes.cbegin(); c != antes.cend(); ++c) {
                SCOPED_TRACE(c->de.toStdString());
                ASSERT_TRUE(depois.contains(c.key())) << "a till gone";
                const Caixa &d = depois.value(c.key());
                EXPECT_EQ(d.ate, c->ate);
                EXPECT_EQ(d.dispositivo, c->dispositivo);
                EXPECT_DOUBLE_EQ(d.soma, c->soma);
                EXPECT_LE(c->de, d.de) << "opened before it was";
            }
            const auto aberto = std::find_if(antes.cbegin(), antes.cend(), [](const Caixa &c) { return c.ate.isEmpty(); });
            ASSERT_NE(aberto, antes.cend());
            EXPECT_TRUE(reparo->refeitas.filter(QStringLiteral("que continua aberto (%1 em caixa)").arg(ext::money(aberto->soma))).size() == 1)
                << reparo->refeitas.join("\n").toStdString();
        }
        if (tabela == "venda") {
            const struct {
                int numero;
                QVariant tipo;
                bool concluida;
                const char *diz;
            } vendas[] = {{2019, 1, true, ""},
                          {2020, 3, false, "Era de mesa ou comanda e volta em aberto: os pagamentos que ficaram não somam o seu total; não se sabe"},
                          {2021, 2, false, "Era de delivery e volta em aberto"}};
            for (const auto &v : vendas) {
                SCOPED_TRACE(v.numero);
                const QVariantMap r = um("SELECT tipo_venda, data_hora_finalizada IS NOT NULL AS concluida, observacao, codigo_venda FROM "
                                         "main.venda WHERE id_venda = ?",
                                         {loja_do_mes::chave(0x6, v.numero)});
                ASSERT_TRUE(r.value("observacao").toString().startsWith("Venda recuperada em parte:")) << "its page not lost";
                EXPECT_EQ(r.value("tipo_venda"), v.tipo);
                EXPECT_EQ(r.value("concluida").toBool(), v.concluida);
                if (*v.diz) {
                    EXPECT_EQ(reparo->vendasPerdidas.filter(QStringLiteral("Venda 001.%1 ").arg(r.value("codigo_venda").toLongLong()))
                                  .filter(QString::fromUtf8(v.diz))
                                  .size(),
                              1)
                        << reparo->vendasPerdidas.join("\n").toStdString();
                }
            }
        }
    }
    // The operators lost: refused, the file as it was.
    const QList<qint64> operadores = paginas_do_arquivo::paginasOnde(b, "d.name = 'operador' AND d.pagetype = 'leaf'", {});
    ASSERT_EQ(operadores.size(), 1);
    const QByteArray semOperadores = paginas_do_arquivo::comPaginasZeradas(b, operadores);
    paginas_do_arquivo::gravar(banco(), semOperadores);
    Repo repo(Repo::Opcoes{banco(), ferramenta_, 60000, [] {}, {}});
    EXPECT_THROW(repo.restaurarBancoDeDadosCorrompido(), ErroBancoDados);
    EXPECT_EQ(paginas_do_arquivo::conteudo(banco()), semOperadores);
}

// Two tables a sale points at, every leaf of both lost together: the rows
// put back point at rows put back, and still carry what the lines tell (the
// cheese's KG of 3 decimals weighed at the counter, with its products lost
// too); every column equal to the undamaged file's or named.
TEST_F(ReparoDaLoja, DoisPaisPerdidosJuntosTrazemOQueAsLinhasDizem) {
    const QByteArray &b = lojaPesada();
    const QList<QStringList> casos{{"prod_unidade", "produto"}, {"produto", "prod_grupo", "prod_subgrupo"}, {"cliente", "cliente_endereco"},
                                   {"fechamento_caixa", "venda"}};
    for (const QStringList &tabelas : casos) {
        SCOPED_TRACE(tabelas.join('+').toStdString());
        QList<qint64> folhas;
        // Of the sales, today's leaves (the open till's: the cheese's, the table's, the delivery's).
        for (const QString &t : tabelas)
            for (qint64 p : paginas_do_arquivo::paginasOnde(b, "d.name = ? AND d.pagetype = 'leaf'", {t}))
                if (t != "venda" || b.mid((p - 1) * 4096, 4096).contains(loja_do_mes::chave(0x6, 2019).toUtf8()) ||
                    b.mid((p - 1) * 4096, 4096).contains(loja_do_mes::chave(0x6, 2021).toUtf8()))
                    folhas << p;
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
        ASSERT_TRUE(reparo);
        conferir(banco(), originalPesada(), *reparo);
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {originalPesada()});
        const QStringList refeitas = colunasDasRefeitas(db, *reparo);
        for (const QString &t : tabelas) EXPECT_TRUE(refeitas.contains(t) || t == "prod_grupo" || t == "prod_subgrupo") << t.toStdString();
        // A row put back under a new key is not said to keep its key (the units: the products that held theirs were lost).
        if (tabelas.contains("prod_unidade")) {
            EXPECT_FALSE(reparo->refeitas.filter("(prod_unidade): ").filter("foi dada uma chave nova").isEmpty());
        }
        for (const QString &l : reparo->refeitas.filter("foi dada uma chave nova"))
            EXPECT_FALSE(l.contains("com as mesmas chaves,")) << l.toStdString();
        // Every till as it was: its period, device and what lay in it.
        const QMap<QString, Caixa> antes = caixasDe(db, "o"), depois = caixasDe(db, "main");
        for (auto c = antes.cbegin(); c != antes.cend(); ++c) {
            EXPECT_EQ(depois.value(c.key()).ate, c->ate) << c->de.toStdString();
            EXPECT_DOUBLE_EQ(depois.value(c.key()).soma, c->soma) << c->de.toStdString();
        }
        // Each line's product sold in the unit the line says.
        EXPECT_EQ(db.query("SELECT count(*) AS n FROM main.venda_item f JOIN main.produto p USING (id_produto) JOIN main.prod_unidade u "
                           "USING (id_prod_unidade) WHERE u.descricao <> f.unidade OR u.numero_casas_decimais <> f.casas_decimais_unidade")
                      .value(0)
                      .value("n")
                      .toInt(),
                  0);
        EXPECT_EQ(db.query("SELECT u.descricao, u.numero_casas_decimais, u.pesada_no_caixa FROM main.produto p JOIN main.prod_unidade u "
                           "USING (id_prod_unidade) WHERE p.id_produto = ?",
                           {loja_do_mes::chave(0x1, 41)})
                      .value(0),
                  (QVariantMap{{"descricao", "KG"}, {"numero_casas_decimais", 3}, {"pesada_no_caixa", 1}}));
    }
}

// A product that no sale ever sold, only its stock adjusted, lost with its
// leaf: the adjustments stay, on the product put back, whose every fact is
// named (nothing tells them).
TEST_F(ReparoDaLoja, UmProdutoSoComAjustesDeEstoqueVoltaComOsAjustes) {
    const QString sao = tmp_.filePath("sao.db");
    paginas_do_arquivo::gravar(sao, lojaPesada());
    const QString farinha = loja_do_mes::chave(0x1, 42);
    {
        auto db = SQFLiteHelper::abrir(sao);
        db->execute("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                    "origem_mercadoria, codigo_produto, preco_venda, ncm) SELECT ?, '2026-01-03T08:00:00.000', 'Farinha de trigo', "
                    "id_prod_unidade, id_prod_subgrupo, id_prod_grupo, 0, 42, 6.5, '11010010' FROM produto LIMIT 1",
                    {farinha});
        for (int i = 1; i <= 2; ++i)
            db->execute("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, qtd_ajuste) VALUES (?, ?, ?, ?)",
                        {loja_do_mes::chave(0x13, i), QStringLiteral("2026-01-0%1T09:00:00.000").arg(i + 3), farinha, i * 10});
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    const QList<qint64> folhas = folhasCom(b, "produto", farinha);
    ASSERT_EQ(folhas.size(), 1);
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
    ASSERT_TRUE(reparo);
    conferir(banco(), sao, *reparo);
    SqlConnection db(banco(), false, true);
    db.execute("ATTACH ? AS o", {sao});
    EXPECT_TRUE(colunasDasRefeitas(db, *reparo).contains("produto"));
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM main.prod_ajuste_estoque a JOIN main.produto p USING (id_produto) WHERE p.id_produto = ?",
                       {farinha})
                  .value(0)
                  .value("n")
                  .toInt(),
              2);
}

// Sales lost with their page, rebuilt from their children: a delivery with
// its fee and a part paid stays an open delivery; a tab whose service fee
// and lines are paid comes back finished as a tab; a table paid but for its
// fee stays open. The open till keeps what it held.
TEST_F(ReparoDaLoja, UmaVendaPerdidaGuardaOTipoEOEstadoQueOsFilhosDizem) {
    const QString sao = tmp_.filePath("sao.db");
    paginas_do_arquivo::gravar(sao, lojaPesada());
    {
        auto db = SQFLiteHelper::abrir(sao);
        const QString disp = loja_do_mes::dispositivo();
        // The delivery (R$ 3,00 + R$ 5,00 of fee): R$ 2,00 paid.
        db->execute("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, id_dispositivo, "
                    "forma_pagamento, valor, valor_venda) VALUES (?, '2026-01-30T15:25:00.000', ?, ?, 0, 2, 8)",
                    {loja_do_mes::chave(0x8, 2021), loja_do_mes::chave(0x6, 2021), disp});
        db->execute("UPDATE venda SET valor_pago = 2 WHERE id_venda = ?", {loja_do_mes::chave(0x6, 2021)});
        // A tab of R$ 10,00 and its 10 % fee, paid in full; a table of R$ 10,00 with its fee, R$ 10,00 paid.
        for (int n : {2022, 2023}) {
            const QString quando = QStringLiteral("2026-01-30T16:%1:00.000").arg(n - 2000);
            const double pago = n == 2022 ? 11 : 10;
            db->execute("INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, id_dispositivo, "
                        "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, valor_total_taxas_servico, "
                        "valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                        "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco, tipo_venda, id_operador) "
                        "VALUES (?, ?, ?, ?, 1, ?, 10, 0, 0, 1, 10, 0, 0, 0, 11, 0, 11, ?, 0, 3, ?)",
                        {loja_do_mes::chave(0x6, n), quando, n == 2022 ? QVariant(quando) : QVariant(), n, disp, pago, loja_do_mes::chave(0x0, 1)});
            db->execute("INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, casas_decimais_unidade, "
                        "qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                        "valor_total_liquido, desconto_reais_operacao, taxa_entrega_reais_operacao, valor_total_operacao, cancelado, id_operador, "
                        "preco_custo_unitario) VALUES (?, ?, ?, ?, 'Produto 16 da mercearia', 'UN', 0, 1, 10, 10, 0, 0, 0, 10, 0, 0, 10, 0, ?, 0)",
                        {loja_do_mes::chave(0x7, n * 2 + 1), quando, loja_do_mes::chave(0x6, n), loja_do_mes::chave(0x1, 16), loja_do_mes::chave(0x0, 1)});
            db->execute("INSERT INTO venda_taxa_servico (id_venda_taxa_servico, data_hora_criado, id_venda, id_taxa_servico, nome, tipo, valor, "
                        "valor_total, selecionada) VALUES (?, ?, ?, ?, 'Taxa de serviço', 0, 10, 1, 1)",
                        {loja_do_mes::chave(0x9, n), quando, loja_do_mes::chave(0x6, n), loja_do_mes::chave(0x2, 1)});
            db->execute("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, id_dispositivo, forma_pagamento, "
                        "valor, valor_venda) VALUES (?, ?, ?, ?, 1, ?, 11)",
                        {loja_do_mes::chave(0x8, n), quando, loja_do_mes::chave(0x6, n), disp, pago});
            db->execute("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, identificador) VALUES (?, ?, ?, ?)",
                        {loja_do_mes::chave(0x11, n), quando, loja_do_mes::chave(0x6, n), n == 2022 ? "Comanda 12" : "Mesa 7"});
        }
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    QList<qint64> folhas;
    for (qint64 p : paginas_do_arquivo::paginasOnde(b, "d.name = 'venda' AND d.pagetype = 'leaf'", {}))
        for (int n : {2021, 2022, 2023})
            if (b.mid((p - 1) * 4096, 4096).contains(loja_do_mes::chave(0x6, n).toUtf8()) && !folhas.contains(p)) folhas << p;
    ASSERT_FALSE(folhas.isEmpty());
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
    ASSERT_TRUE(reparo);
    conferir(banco(), sao, *reparo);
    SqlConnection db(banco(), false, true);
    db.execute("ATTACH ? AS o", {sao});
    colunasDasRefeitas(db, *reparo);
    const struct {
        int numero, tipo;
        bool concluida;
    } vendas[] = {{2021, 2, false}, {2022, 3, true}, {2023, 3, false}};
    for (const auto &v : vendas) {
        SCOPED_TRACE(v.numero);
        const QVariantMap r = db.query("SELECT tipo_venda, data_hora_finalizada IS NOT NULL AS concluida, observacao, valor_total, valor_pago "
                                       "FROM main.venda WHERE id_venda = ?",
                                       {loja_do_mes::chave(0x6, v.numero)})
                                  .value(0);
        ASSERT_TRUE(r.value("observacao").toString().startsWith("Venda recuperada em parte:")) << "its page not lost";
        EXPECT_EQ(r.value("tipo_venda").toInt(), v.tipo);
        EXPECT_EQ(r.value("concluida").toBool(), v.concluida);
    }
    const QMap<QString, Caixa> antes = caixasDe(db, "o"), depois = caixasDe(db, "main");
    EXPECT_EQ(depois, antes);
}

// A shop of 200 sales whose numbering a check with the cloud's copy moved
// past 001.2018 on the last day at 14:00, three sales numbered after it that
// afternoon (the cheese at 15:00, Mesa 5, a delivery); sale 2019 was on store
// credit, its receivable printed "001.2019-1/1". The page of the sales that
// holds the last ones before the move and those after it lost, repaired:
// where the moment of the move is kept, each sale put back takes the number
// its receipt carries; where it is not, only the sale whose receivable
// prints its number keeps it, every other takes a new number past any this
// computer may have given, and the report says so. No number twice.
TEST_F(ReparoDaLoja, UmaPaginaDeVendasSobreOSaltoDaNumeracaoDevolveOsNumerosDosComprovantes) {
    const struct {
        const char *caso;
        const char *movida;  // when the numbering was moved (NULL: not kept)
    } casos[] = {{"the moment of the move kept", "'2026-01-30T14:00:00.000'"}, {"the moment of the move not kept", "NULL"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        const QString sao = dir.filePath("loja.db");
        loja_do_mes::criar(sao, 200);
        {
            auto db = SQFLiteHelper::abrir(sao);
            VendaRepositoryLocal::numerarDepoisDe(*db, 1, 2018);
            db->execute(QStringLiteral("UPDATE venda_numeracao SET data_hora_criado = %1, data_hora_ultima_alteracao = %1").arg(QLatin1String(c.movida)));
            db.reset();
            SQFLiteHelper::closeDb();
        }
        loja_do_mes::comPesadoEMesas(sao);
        {
            auto db = SQFLiteHelper::abrir(sao);
            db->execute("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, tipo_conta, id_venda, "
                        "id_venda_forma_pagamento, positiva_negativa, valor, vencimento, documento) SELECT ?, data_hora_criado, 0, id_venda, "
                        "id_venda_forma_pagamento, 1, valor, '2026-02-28T00:00:00.000', '001.2019-1/1' FROM venda_forma_pagamento WHERE "
                        "id_venda = ?",
                        {loja_do_mes::chave(0x10, 2), loja_do_mes::chave(0x6, 2019)});
            db.reset();
            SQFLiteHelper::closeDb();
        }
        const QByteArray b = paginas_do_arquivo::conteudo(sao);
        QList<qint64> folhas;
        for (qint64 p : paginas_do_arquivo::paginasOnde(b, "d.name = 'venda' AND d.pagetype = 'leaf'", {}))
            for (int n : {200, 2019, 2020, 2021})
                if (b.mid((p - 1) * 4096, 4096).contains(loja_do_mes::chave(0x6, n).toUtf8()) && !folhas.contains(p)) folhas << p;
        ASSERT_FALSE(folhas.isEmpty());
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
        ASSERT_TRUE(reparo);
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {sao});
        const auto refeitas = db.query("SELECT v.id_venda, v.codigo_venda AS agora, o.codigo_venda AS antes FROM main.venda v JOIN o.venda o "
                                       "USING (id_venda) WHERE v.observacao LIKE 'Venda recuperada em parte:%' ORDER BY o.codigo_venda");
        ASSERT_GE(refeitas.size(), 4);
        ASSERT_LT(refeitas.first().value("antes").toLongLong(), 2019) << "the page lost holds sales from before the move";
        EXPECT_TRUE(db.query("SELECT codigo_venda FROM main.venda WHERE codigo_dispositivo = 1 GROUP BY 1 HAVING count(*) > 1").isEmpty());
        const QString detalhes = reparo->vendasPerdidas.join('\n');
        const bool movidaConhecida = std::strcmp(c.movida, "NULL") != 0;
        for (const auto &r : refeitas) {
            const qint64 antes = r.value("antes").toLongLong(), agora = r.value("agora").toLongLong();
            SCOPED_TRACE(antes);
            // Told by the move's moment, by the receivable, or following the sale it tells.
            if (movidaConhecida || antes >= 2019) {
                EXPECT_EQ(agora, antes) << detalhes.toStdString();
                EXPECT_EQ(reparo->vendasPerdidas.filter(QStringLiteral("Venda 001.%1 (").arg(antes)).filter("recebeu um número novo").size(), 0);
            } else {
                // Past every number the sales of the file held or may have held.
                EXPECT_GT(agora, 2018 + refeitas.size()) << detalhes.toStdString();
                EXPECT_EQ(reparo->vendasPerdidas.filter(QStringLiteral("Venda 001.%1 (").arg(agora)).filter("recebeu um número novo").size(), 1)
                    << detalhes.toStdString();
            }
        }
        const qint64 maior = umNumero(db, "SELECT max(codigo_venda) FROM main.venda WHERE codigo_dispositivo = 1");
        EXPECT_EQ(reparo->proximaVenda, QStringLiteral("001.%1").arg(movidaConhecida ? 2022 : maior + 1));
        if (movidaConhecida) {
            EXPECT_TRUE(reparo->vendasPerdidas.filter("perdida com os seus itens").isEmpty()) << detalhes.toStdString();
        }
        // The sales put back after every other row, in the order their parts
        // were made: their numbers are presumed, and named so.
        EXPECT_TRUE(nomeado(desconhecidosDe(*reparo, "venda"), "venda", "codigo_venda")) << reparo->refeitas.join("\n").toStdString();
        EXPECT_FALSE(reparo->vendasPerdidas.filter("pela ordem em que as vendas foram feitas").isEmpty()) << detalhes.toStdString();
        db.execute("DETACH o");
    }
}

// A page of sales from the middle of the day lost, their lines and payments
// left: each comes back under the number it had, between the whole sales
// around it, and the report does not name the number among what is unknown.
TEST_F(ReparoDaLoja, VendasDoMeioDoDiaVoltamComOSeuNumeroSemONomearComoDesconhecido) {
    QTemporaryDir dir;
    const QString sao = dir.filePath("loja.db");
    loja_do_mes::criar(sao, 200);
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    const QList<qint64> folhas = folhasCom(b, "venda", loja_do_mes::chave(0x6, 100));
    ASSERT_EQ(folhas.size(), 1);
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
    ASSERT_TRUE(reparo);
    SqlConnection db(banco(), false, true);
    db.execute("ATTACH ? AS o", {sao});
    const auto refeitas = db.query("SELECT v.codigo_venda AS agora, o.codigo_venda AS antes FROM main.venda v JOIN o.venda o USING (id_venda) "
                                   "WHERE v.observacao LIKE 'Venda recuperada em parte:%'");
    ASSERT_FALSE(refeitas.isEmpty());
    for (const auto &r : refeitas) EXPECT_EQ(r.value("agora").toLongLong(), r.value("antes").toLongLong());
    EXPECT_FALSE(nomeado(desconhecidosDe(*reparo, "venda"), "venda", "codigo_venda")) << reparo->refeitas.join("\n").toStdString();
    EXPECT_FALSE(desconhecidosDe(*reparo, "venda").isEmpty()) << "what is unknown of them is named all the same";
    db.execute("DETACH o");
}

// A small filesystem of its own holding the shop's file `dano` and a file
// that takes all its room but `livre` bytes, written, not sparse.
struct DiscoCheio {
    QTemporaryDir base;
    QString pasta = base.filePath("disco"), arquivo = pasta + "/quelto_db.db", enchimento = pasta + "/fotos.bin";
    bool montado = false;
    DiscoCheio(const QByteArray &dano, qint64 livre) {
        QDir().mkpath(pasta);
        const QByteArray opcoes = QByteArray("size=") + QByteArray::number(4 * dano.size() + (4 << 20));
        montado = ::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, opcoes.constData()) == 0;
        if (!montado) return;
        paginas_do_arquivo::gravar(arquivo, dano);
        QFile f(enchimento);
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray bloco(1 << 20, 'f');
        for (qint64 n = QStorageInfo(pasta).bytesAvailable() - livre; n > 0; n -= bloco.size())
            f.write(bloco.left(int(std::min<qint64>(n, bloco.size()))));
    }
    ~DiscoCheio() {
        if (montado) ::umount(QFile::encodeName(pasta).constData());
    }
};

// The repair's answer on a full disk: in Portuguese, the room it needs, to
// free room and try again, never to restore a backup.
void pedeEspaco(const QString &mensagem, const QString &detalhes, const QString &disco) {
    EXPECT_TRUE(mensagem.startsWith("Erro ao restaurar o banco de dados: o disco está cheio: o reparo precisa de cerca de "))
        << mensagem.toStdString() << "\n" << detalhes.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral(" livres no disco da pasta %1, e há ").arg(disco))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("Libere espaço nesse disco") && mensagem.contains("tente de novo")) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains("backup") || mensagem.contains("Redefinir Dados")) << mensagem.toStdString();
}

// The shop's data folder on a full disk (a small filesystem of its own,
// filled but for the room each write of the repair runs out of: the rescue's
// rebuilt file, the copy of the damaged file set aside): the repair says in
// Portuguese that the disk is full, the room it needs and to free room and
// try again, never to restore a backup; the file stays byte for byte, and
// nothing of the repair is left on the disk. With room freed, it repairs.
TEST_F(ReparoDaLoja, UmDiscoCheioPedeEspacoEDeixaOArquivoComoEstava) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small filesystem needs root";
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(loja(), "d.name = 'produto' AND d.pagetype = 'leaf'", {});
    ASSERT_FALSE(folhas.isEmpty());
    const QByteArray dano = paginas_do_arquivo::comPaginasZeradas(loja(), {folhas.first()});
    ASSERT_TRUE(reparar(dano));
    const qint64 refeito = QFileInfo(banco()).size();
    const struct {
        const char *escrita;
        qint64 livre;
        const char *causa;  // under "Ver mais"
    } casos[] = {
        {"the rescue", 64 << 10, "o disco está cheio ("},
        {"the copy set aside", refeito + dano.size() / 2, "Não foi possível copiar o arquivo "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escrita);
        DiscoCheio cheio(dano, c.livre);
        ASSERT_TRUE(cheio.montado) << std::strerror(errno);
        const QString &disco = cheio.pasta, &arquivo = cheio.arquivo, &enchimento = cheio.enchimento;
        QString mensagem, detalhes;
        try {
            Repo(Repo::Opcoes{arquivo, ferramenta_, 60000, [] {}, {}}).restaurarBancoDeDadosCorrompido();
            ADD_FAILURE() << "repaired on a full disk";
        } catch (const ErroBancoDados &e) {
            mensagem = e.message();
            detalhes = e.detalhes();
        }
        pedeEspaco(mensagem, detalhes, disco);
        EXPECT_TRUE(detalhes.contains(QString::fromUtf8(c.causa))) << detalhes.toStdString();
        EXPECT_EQ(paginas_do_arquivo::conteudo(arquivo), dano);
        EXPECT_EQ(arquivos(disco), QStringList({"fotos.bin", "quelto_db.db"}));
        QFile::remove(enchimento);
        EXPECT_NO_THROW(Repo(Repo::Opcoes{arquivo, ferramenta_, 60000, [] {}, {}}).restaurarBancoDeDadosCorrompido());
    }
}

// The disk filled but for a little less than the least room the repair
// takes, page by page below it: whichever write runs out (the last ones:
// the rows put back, the compacting, the copy set aside), the same answer,
// and the file byte for byte as it was.
TEST_F(ReparoDaLoja, UmDiscoCheioNaUltimaEscritaDoReparoPedeEspacoDoMesmoJeito) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small filesystem needs root";
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(lojaPesada(), "d.name = 'produto' AND d.pagetype = 'leaf'", {});
    ASSERT_FALSE(folhas.isEmpty());
    const QByteArray dano = paginas_do_arquivo::comPaginasZeradas(lojaPesada(), {folhas.last()});
    // Repaired with `livre` bytes free; else what it said, checked.
    const auto repara = [&](qint64 livre) {
        DiscoCheio cheio(dano, livre);
        EXPECT_TRUE(cheio.montado) << std::strerror(errno);
        try {
            Repo(Repo::Opcoes{cheio.arquivo, ferramenta_, 60000, [] {}, {}}).restaurarBancoDeDadosCorrompido();
            return true;
        } catch (const ErroBancoDados &e) {
            SCOPED_TRACE(livre);
            pedeEspaco(e.message(), e.detalhes(), cheio.pasta);
            EXPECT_EQ(paginas_do_arquivo::conteudo(cheio.arquivo), dano);
            EXPECT_EQ(arquivos(cheio.pasta), QStringList({"fotos.bin", "quelto_db.db"}));
        }
        return false;
    };
    // The least room that repairs, to a page.
    qint64 falta = 0, basta = 3 * dano.size() + (1 << 20);
    ASSERT_TRUE(repara(basta));
    while (basta - falta > 4096) {
        const qint64 meio = (falta + basta) / 2;
        (repara(meio) ? basta : falta) = meio;
    }
    // Below it the repair stops (the same room may repair once and not the next time, by a page).
    int paradas = 0;
    for (int paginas = 1; paginas <= 6; ++paginas) paradas += repara(basta - paginas * 4096) ? 0 : 1;
    EXPECT_GE(paradas, 5);
}

namespace {

using Json = nlohmann::ordered_json;

// The shop's products, customer and first sales as the cloud's copy holds
// them whole, by id: as in the undamaged file, each product with a barcode
// and the customer with an e-mail that were given them at another terminal.
struct NaNuvem {
    std::map<QString, Json> produtos, clientes, vendas;
};
NaNuvem cadastrosDe(const QString &arquivo) {
    return comoInstalado(arquivo, [] {
        NaNuvem n;
        for (ProdutoDto p : ProdutoRepositoryLocal().getAll()) {
            ProdCodBarrasDto b;
            b.fields.generateInitialFields();
            b.codigoBarra = QStringLiteral("789100%1").arg(qlonglong(p.codigoProduto.value_or(0)), 7, 10, QLatin1Char('0'));
            b.idProduto = p.fields.id;
            p.codigosBarras.push_back(b);
            n.produtos[*p.fields.id] = ProdutoContract(p, loja_do_mes::dispositivo()).toJson();
        }
        for (ClienteDto c : ClienteRepositoryLocal().getAll()) {
            c.email = QStringLiteral("maria.souza@exemplo.com.br");
            n.clientes[*c.fields.id] = ClienteContract(c, loja_do_mes::dispositivo()).toJson();
        }
        // The first sales, whose page the damage takes.
        const auto vendas = VendaRepositoryLocal::criar();
        for (const auto &r : SQFLiteHelper::getDb()->query("SELECT id_venda FROM venda WHERE codigo_venda <= 40"))
            if (const auto v = vendas->getById(r.first().toString()))
                n.vendas[*v->base.id] = VendaContract(*v, loja_do_mes::dispositivo()).toJson();
        return n;
    });
}

// The program's root started on `arquivo`, with cloud sync on where
// `sincroniza` and the cloud holding `naNuvem`; its engine's passes are the test's.
class ProgramaReparado {
public:
    ProgramaReparado(const QByteArray &arquivo, const NaNuvem &naNuvem, bool sincroniza = true) {
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, chave_.antes);
        const QString banco = SQFLiteHelper::getPath();
        QDir().mkpath(QFileInfo(banco).absolutePath());
        paginas_do_arquivo::gravar(banco, arquivo);
        if (sincroniza) {
            SqlConnection db(banco, false);
            db.execute("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_empresa = 'empresa-1', id_usuario = 'usuario-1'");
            // Its device was looked up in the cloud long ago.
            db.execute("UPDATE app_config SET migracao_serial_realizada = 1");
        }
        nuvem.entidade("produtos", "produto");
        nuvem.entidade("clientes", "cliente");
        nuvem.entidade("vendas", "venda");
        for (const auto &[id, p] : naNuvem.produtos) nuvem.gravar("produtos", p);
        for (const auto &[id, c] : naNuvem.clientes) nuvem.gravar("clientes", c);
        for (const auto &[id, v] : naNuvem.vendas) nuvem.gravar("vendas", v);
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        root_app::settle();
        modular::Modular::get<AppController>()->setBaseCentralizada(*BaseCentralizadaRepositoryLocal().getFirst());
    }
    ~ProgramaReparado() {
        widget_.reset();
        SQFLiteHelper::closeDb();
    }
    // One pass of the sync, as the timer's tick runs it.
    void passar() {
        std::dynamic_pointer_cast<SincronizacaoService>(modular::Modular::get<ISincronizacaoService>())->sincronizarAgora();
        root_app::settle();
    }

private:
    // The installation's key the shop was written under (its operators'
    // passwords read under it), kept over the environment's.
    struct Chave {
        std::optional<QString> antes = os::InstallationSettings::value(Encrypt::kKeySetting);
        ~Chave() { os::InstallationSettings::setForTesting(Encrypt::kKeySetting, antes); }
    } chave_;

public:
    AmbienteDoPrograma ambiente;
    NuvemFalsa nuvem;

private:
    std::unique_ptr<AppWidget> widget_;
};

qint64 contarNoPrograma(const QString &sql) { return SQFLiteHelper::getDb()->query(sql).value(0).first().toLongLong(); }
QStringList idsNoPrograma(const QString &sql) {
    QStringList ids;
    for (const auto &r : SQFLiteHelper::getDb()->query(sql)) ids << r.first().toString();
    return ids;
}

// The shop's edit of a product (its price) or of a customer (her phone)
// through the register's service, as its screen saves it, `enquanto` running
// while the screen is open: the refusal, or nothing when it was stored.
QString editar(const QString &tabela, const QString &id, const std::function<void()> &enquanto = {}) {
    try {
        if (tabela == QLatin1String("produto")) {
            ProdutoDto p = *ProdutoRepositoryLocal().getById(id);
            p.precoVenda += 1;
            if (enquanto) enquanto();
            modular::Modular::get<IProdutoService>()->saveOrUpdateProduto(p);
        } else {
            ClienteDto cliente = *ClienteRepositoryLocal().getById(id);
            cliente.fone = QStringLiteral("(41) 90000-1234");
            if (enquanto) enquanto();
            modular::Modular::get<IClienteService>()->saveOrUpdate(cliente);
        }
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

// A shop that syncs, a page of its products or of its customers lost: what
// the repair put back in part is, at the first pass of the sync, the cloud's
// whole record (its tax data, barcodes and e-mail, its name without
// "recuperado em parte"), stored as a pull stores it with nothing sent back;
// offline at first, at the first pass online. A placeholder the shop edits
// before the first pass never goes over the cloud's record: the cloud's is
// brought in its place and the shop told to make the change again.
TEST_F(ReparoDaLoja, OQueOReparoRefezEmParteVemInteiroDaNuvem) {
    loja();
    const Relatorios antes = relatoriosDe(original());
    const NaNuvem naNuvem = cadastrosDe(original());
    ASSERT_EQ(naNuvem.produtos.size(), 40u);
    ASSERT_EQ(naNuvem.clientes.size(), 1u);
    // The page lost, the cloud's resource asked, and the records that hold
    // what was put back in part (an address travels in its customer).
    const struct {
        const char *pagina, *recurso, *refeitos;
    } perdas[] = {
        {"venda", "vendas", "SELECT id_venda FROM venda WHERE observacao LIKE 'Venda recuperada em parte:%' ORDER BY 1"},
        {"produto", "produtos", "SELECT id_produto FROM produto WHERE descricao LIKE '%(recuperado em parte)' ORDER BY 1"},
        {"cliente", "clientes", "SELECT id_cliente FROM cliente WHERE nome LIKE '%(recuperado em parte)' ORDER BY 1"},
        {"cliente_endereco", "clientes",
         "SELECT DISTINCT id_cliente FROM cliente_endereco WHERE nome LIKE '%(recuperado em parte)' ORDER BY 1"},
    };
    const struct {
        const char *caso;
        bool offline, editar, gravarDepois;
    } casos[] = {
        {"online at the first pass", false, false, false},
        {"offline at first", true, false, false},
        {"edited before the first pass", false, true, false},
        {"opened before the first pass, saved after it", false, true, true},
    };
    for (const auto &perda : perdas) {
        SCOPED_TRACE(perda.pagina);
        const QByteArray reparado = semAPrimeiraFolhaDe(perda.pagina);
        ASSERT_FALSE(reparado.isEmpty());
        const QString recurso = QString::fromLatin1(perda.recurso);
        const std::map<QString, Json> &inteiros = recurso == QLatin1String("produtos")   ? naNuvem.produtos
                                                  : recurso == QLatin1String("clientes") ? naNuvem.clientes
                                                                                         : naNuvem.vendas;
        const QString tabela = recurso.chopped(1);
        const QString refeitas = QString::fromLatin1(perda.refeitos);
        // The record here as this terminal writes it to the cloud.
        const auto comoAqui = [&](const QString &id) {
            if (tabela == QLatin1String("produto")) {
                const auto p = ProdutoRepositoryLocal().getById(id);
                return p ? ProdutoContract(*p, loja_do_mes::dispositivo()).toJson() : Json();
            }
            if (tabela == QLatin1String("venda")) {
                const auto v = VendaRepositoryLocal::criar()->getById(id);
                return v ? VendaContract(*v, loja_do_mes::dispositivo()).toJson() : Json();
            }
            const auto c = ClienteRepositoryLocal().getById(id);
            return c ? ClienteContract(*c, loja_do_mes::dispositivo()).toJson() : Json();
        };
        for (const auto &c : casos) {
            // A sale is not edited through a register's screen.
            if (c.editar && tabela == QLatin1String("venda")) continue;
            SCOPED_TRACE(c.caso);
            ProgramaReparado t(reparado, naNuvem);
            const QStringList perdidas = idsNoPrograma(refeitas);
            ASSERT_FALSE(perdidas.isEmpty());
            for (const QString &id : perdidas) ASSERT_TRUE(inteiros.count(id)) << id.toStdString();
            if (c.editar) {
                const QString id = perdidas.first();
                EXPECT_EQ(editar(tabela, id, c.gravarDepois ? std::function<void()>([&] { t.passar(); }) : nullptr).toStdString(),
                          "Este registro se perdeu num reparo do banco de dados e tinha sido refeito em parte: ele acaba de ser "
                                "trazido inteiro da nuvem. Abra-o de novo e refaça a alteração.");
                EXPECT_EQ(t.nuvem.registro(perda.recurso, id.toStdString()), inteiros.at(id)) << "the cloud's record overwritten";
                EXPECT_EQ(comoAqui(id), inteiros.at(id));
            }
            if (c.offline) {
                ConnectivityUtils::setOnlineForTesting(false);
                t.passar();
                EXPECT_EQ(idsNoPrograma(refeitas).join(' ').toStdString(), perdidas.join(' ').toStdString());
                ConnectivityUtils::setOnlineForTesting(true);
            }
            t.passar();
            EXPECT_EQ(idsNoPrograma(refeitas).join(' ').toStdString(), "");
            EXPECT_EQ(contarNoPrograma("SELECT count(*) FROM linha_refeita_conferencia WHERE data_hora_deletado IS NULL"), 0);
            for (const QString &id : perdidas) {
                EXPECT_EQ(comoAqui(id), inteiros.at(id)) << id.toStdString();
                EXPECT_EQ(t.nuvem.registro(perda.recurso, id.toStdString()), inteiros.at(id)) << id.toStdString();
            }
            EXPECT_EQ(t.nuvem.contar("PUT", QStringLiteral("/%1").arg(QLatin1String(perda.recurso)).toStdString()), 0u);
            EXPECT_EQ(contarNoPrograma("SELECT count(*) FROM sincronizacao"), 0) << "sent back";
            EXPECT_TRUE(SQFLiteHelper::getDb()->query("PRAGMA foreign_key_check").isEmpty());
            const Relatorios depois = relatorios();
            EXPECT_EQ(depois.porProduto, antes.porProduto);
            EXPECT_DOUBLE_EQ(depois.aReceber, antes.aReceber);
            EXPECT_EQ(depois.parcelas, antes.parcelas);
        }
    }
}

// A shop that does not sync edits what the repair put back in part: the
// change is stored over it, as over any row of the shop.
TEST_F(ReparoDaLoja, OQueOReparoRefezEmParteSeAltera) {
    const struct {
        const char *tabela, *nome, *campo, *valor;
    } casos[] = {{"produto", "descricao", "preco_venda", "3.5"}, {"cliente", "nome", "fone", "(41) 90000-1234"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QByteArray reparado = semAPrimeiraFolhaDe(c.tabela);
        ASSERT_FALSE(reparado.isEmpty());
        ProgramaReparado t(reparado, {}, false);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QStringList perdidas = idsNoPrograma(
            QStringLiteral("SELECT id_%1 FROM %1 WHERE %2 LIKE '%(recuperado em parte)' ORDER BY 1").arg(tabela, QLatin1String(c.nome)));
        ASSERT_FALSE(perdidas.isEmpty());
        EXPECT_EQ(editar(tabela, perdidas.first()).toStdString(), "");
        EXPECT_EQ(idsNoPrograma(QStringLiteral("SELECT %1 FROM %2 WHERE id_%2 = '%3'").arg(QLatin1String(c.campo), tabela, perdidas.first()))
                      .join(' ')
                      .toStdString(),
                  c.valor);
    }
}

// The order the repair takes for the fields of a table whose declaration was
// lost, against the order files the program wrote hold them in: a new file
// and the shop whose file the oldest version the program upgrades began.
// Wherever the repair takes an order, it is the file's; a table the upgrades
// leave in another order is named as such.
TEST_F(ReparoDaLoja, AOrdemDasColunasQueOReparoTomaEhADoArquivo) {
    const auto programa = SchemaRegistry::freshInMemory(false);
    const auto colunasDe = [](SqlExecutor &db, const QString &t) {
        QStringList out;
        for (const auto &r : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {t})) out << r.value("name").toString();
        return out;
    };
    QStringList reordenadas;
    for (const bool antigo : {false, true}) {
        SCOPED_TRACE(antigo ? "arquivo da versão mais antiga" : "arquivo novo");
        const QString arquivo = antigo ? (lojaAntiga(), originalAntiga()) : (loja(), original());
        const auto lido = Repo::lerConteudo(arquivo);
        EXPECT_EQ(lido.origem.comoArquivoNovo, !antigo);
        SqlConnection db(arquivo, false, true);
        for (const QString &t : SchemaRegistry::tableNames()) {
            const QStringList noArquivo = colunasDe(db, t);
            if (noArquivo.isEmpty()) continue;
            if (antigo && noArquivo != colunasDe(*programa, t)) reordenadas << t;
            // As if its declaration were lost.
            achados_e_perdidos::Origem semDeclaracao = lido.origem;
            semDeclaracao.colunas.remove(t);
            const auto ordem = achados_e_perdidos::ordemDe(t, semDeclaracao);
            if (ordem == achados_e_perdidos::Ordem::desconhecida) continue;
            EXPECT_EQ(colunasDe(*programa, t), noArquivo) << t.toStdString();
        }
    }
    reordenadas.sort();
    QStringList conhecidas = achados_e_perdidos::reordenadasPelasAtualizacoes();
    conhecidas.sort();
    EXPECT_EQ(conhecidas, reordenadas) << reordenadas.join("\", \"").toStdString();
}

// The shop's sale lines in another order than the program creates them (two
// amounts exchanged; the amount of the add-ons last, where ALTER TABLE puts
// a column), the page of the schema that declared them lost: which field is
// which column cannot be known. Put back in the order presumed, the shop is
// told to check them; where in that order they are no whole rows, they stay
// apart, counted, and the shop is told so.
TEST_F(ReparoDaLoja, LinhasDeUmaTabelaEmOutraOrdemNaoVoltamNumaOrdemAdivinhadaSemAviso) {
    loja();
    const struct {
        const char *nome, *de, *para;
        bool devolvidas;
    } casos[] = {
        {"dois valores trocados", "  valor_unitario REAL NOT NULL,\n  qtd REAL NOT NULL,", "  qtd REAL NOT NULL,\n  valor_unitario REAL NOT NULL,", true},
        {"o valor dos complementos por último", "  valor_total_complementos REAL NOT NULL DEFAULT 0.0,\n", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString outra = dir.filePath("outra_ordem.db");
        ASSERT_TRUE(QFile::copy(original(), outra));
        {
            SqlConnection db(outra, false);
            QString sql = db.query("SELECT sql FROM sqlite_master WHERE name = 'venda_item'").value(0).value("sql").toString();
            ASSERT_TRUE(sql.contains(QString::fromUtf8(c.de)));
            sql.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para));
            if (!c.devolvidas) sql.insert(sql.lastIndexOf(')'), ",\n  valor_total_complementos REAL NOT NULL DEFAULT 0.0");
            QStringList colunas;
            for (const auto &r : db.query("SELECT name FROM pragma_table_info('venda_item')")) colunas << r.value("name").toString();
            db.execute("PRAGMA foreign_keys = OFF");
            db.execute("PRAGMA legacy_alter_table = ON");
            db.executeScript(sql.replace("CREATE TABLE venda_item", "CREATE TABLE venda_item_nova") + ";");
            db.execute(QStringLiteral("INSERT INTO venda_item_nova (%1) SELECT %1 FROM venda_item").arg(colunas.join(", ")));
            db.execute("DROP TABLE venda_item");
            db.execute("ALTER TABLE venda_item_nova RENAME TO venda_item");
            db.execute("CREATE INDEX idx_venda_item_id_venda ON venda_item (id_venda)");
        }
        const QByteArray bytes = paginas_do_arquivo::conteudo(outra);
        const qint64 pagina = paginas_do_arquivo::folhaDoEsquemaDe(bytes, "venda_item").first;
        ASSERT_GT(pagina, 1);
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(bytes, {pagina}));
        ASSERT_TRUE(reparo);
        SqlConnection db(banco(), false, true);
        EXPECT_TRUE(db.query("PRAGMA foreign_key_check").isEmpty());
        if (c.devolvidas) {
            EXPECT_EQ(umNumero(db, "SELECT count(*) FROM venda_item"), 3881);
            EXPECT_FALSE(reparo->presumidas.filter("Item da venda (venda_item): a declaração da tabela se perdeu; 3.881 linha(s)").isEmpty())
                << reparo->detalhes().toStdString();
            EXPECT_TRUE(reparo->resumo().contains("confira-as em \"Ver mais\"")) << reparo->resumo().toStdString();
        } else {
            EXPECT_EQ(umNumero(db, "SELECT count(*) FROM venda_item"), 0);
            EXPECT_TRUE(reparo->detalhes().contains("(venda_item): 3.881 linha(s) encontradas fora das tabelas não foram devolvidas"))
                << reparo->detalhes().toStdString();
            EXPECT_TRUE(reparo->resumo().contains("3.881 item(ns) de venda")) << reparo->resumo().toStdString();
        }
    }
}

// A refused repair names the tables whose rows are lost, not those the lost
// page of the schema declared that held none (their empty leaves are left).
TEST_F(RecuperacaoBanco, UmaRecusaNaoNomeiaAsTabelasQueEstavamVazias) {
    const QString banco = tmp_.path() + "/quelto_db.db";
    criarBanco(banco);
    const QByteArray b = conteudo(banco);
    const auto [esquema, declaradas] = paginas_do_arquivo::folhaDoEsquemaDe(b, "dados_empresa");
    ASSERT_GT(esquema, 1);
    QStringList vazias;
    {
        SqlConnection db(banco, false, true);
        for (const QString &t : declaradas)
            if (t != "dados_empresa" && db.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t)).isEmpty()) vazias << t;
    }
    ASSERT_FALSE(vazias.isEmpty()) << declaradas.join(", ").toStdString();
    paginas_do_arquivo::gravar(banco, paginas_do_arquivo::comPaginasZeradas(b, QList<qint64>{esquema} + paginas_do_arquivo::paginasDe(b, "dados_empresa")));
    Repo repo(Repo::Opcoes{banco, ferramenta_, 30000, [] {}, {}});
    const auto [texto, detalhes] = falhaDoReparo(repo);
    EXPECT_EQ(texto, naoRecuperado(banco));
    const QString lista = detalhes.section("Tabelas que não puderam ser recuperadas: ", 1);
    EXPECT_TRUE(lista.contains("dados_empresa")) << detalhes.toStdString();
    for (const QString &t : vazias) EXPECT_FALSE(QRegularExpression("\\b" + t + "\\b").match(lista).hasMatch()) << t.toStdString() << ": " << detalhes.toStdString();
}

namespace {

// The heavy shop with what a shop's purchases, tables and receivables add:
// a supplier's invoice entered into stock (product 3, with the supplier's
// box code), tables 1 to 8 and tabs 21 to 23 (the open table's sale served
// at table 5, sale 1950 at tab 22), the store-credit receivable received,
// product 5 in a subgroup of its own with a complement group sold with it
// (Adicionais, 0 to 3) and another never sold (Molhos, one at least), and a
// card transaction on the cheese's payment; sale 1500's lines as the
// flavours of a multi-flavour item; a stock count of product 7 under way;
// sale 1955 deleted.
void comComprasMesasEContas(const QString &path) {
    auto db = SQFLiteHelper::abrir(path);
    using loja_do_mes::chave;
    const QString disp = loja_do_mes::dispositivo();
    const QVariant curitiba = db->query("SELECT id_cidade FROM cidade WHERE codigo_cidade = 4106902").value(0).value("id_cidade");
    db->execute("INSERT INTO fornecedor (id_fornecedor, data_hora_criado, razao_social, nome_fantasia, cpf_cnpj, inscricao_estadual, fone, "
                "logradouro, numero, cep, bairro, id_cidade) VALUES (?, '2026-01-02T08:00:00.000', 'Distribuidora Sul Ltda', 'Sul Bebidas', "
                "'11222333000181', '9087654321', '(41) 3333-4444', 'Avenida Brasil', '500', '80000-000', 'Rebouças', ?)",
                {chave(0x14, 1), curitiba});
    db->execute("INSERT INTO nota_fiscal_compra (id_nota_fiscal_compra, data_hora_criado, nome_fornecedor, cpf_cnpj_fornecedor, chave_acesso, serie, "
                "numero, data_hora_emissao, situacao, valor_total, manifestacao_realizada) VALUES (?, '2026-01-10T10:30:00.000', "
                "'Distribuidora Sul Ltda', '11222333000181', '41260111222333000181550010000055011000055010', 1, 5501, "
                "'2026-01-10T10:00:00.000', 0, 60, 1)",
                {chave(0x15, 1)});
    db->execute("INSERT INTO entrada (id_entrada, data_hora_criado, id_fornecedor, id_nota_fiscal_compra, tipo_entrada, data_hora) VALUES (?, "
                "'2026-01-10T11:00:00.000', ?, ?, 1, '2026-01-10T11:00:00.000')",
                {chave(0x16, 1), chave(0x14, 1), chave(0x15, 1)});
    db->execute("INSERT INTO entrada_item (id_entrada_item, data_hora_criado, quantidade, preco_custo, preco_custo_total, numero_item_nota_fiscal, "
                "id_produto, id_entrada) VALUES (?, '2026-01-10T11:00:00.000', 24, 2.5, 60, '1', ?, ?)",
                {chave(0x17, 1), chave(0x1, 3), chave(0x16, 1)});
    db->execute("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, id_dispositivo, qtd_ajuste, id_entrada) "
                "VALUES (?, '2026-01-10T11:00:00.000', ?, ?, 24, ?)",
                {chave(0x13, 11), chave(0x1, 3), disp, chave(0x16, 1)});
    db->execute("INSERT INTO produto_fornecedor (id_produto_fornecedor, data_hora_criado, cpf_cnpj_fornecedor, id_produto, unidade_nota, "
                "quantidade_produto, codigo_produto_fornecedor) VALUES (?, '2026-01-10T11:00:00.000', '11222333000181', ?, 'CX', 12, 'A77')",
                {chave(0x18, 1), chave(0x1, 3)});
    for (int n = 1; n <= 8; ++n)
        db->execute("INSERT INTO mesa_config (id_mesa_config, data_hora_criado, numero) VALUES (?, '2026-01-02T08:00:00.000', ?)", {chave(0x19, n), n});
    for (int n = 1; n <= 3; ++n)
        db->execute("INSERT INTO comanda_config (id_comanda_config, data_hora_criado, numero) VALUES (?, '2026-01-02T08:00:00.000', ?)",
                    {chave(0x1a, n), n + 20});
    db->execute("UPDATE venda_atendimento SET id_mesa_config = ?, identificador = '5' WHERE id_venda = ?", {chave(0x19, 5), chave(0x6, 2020)});
    db->execute("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, id_comanda_config, identificador) SELECT ?, "
                "data_hora_criado, id_venda, ?, '22' FROM venda WHERE codigo_venda = 1950",
                {chave(0x11, 1950), chave(0x1a, 2)});
    db->execute("INSERT INTO recebimento_pagamento (id_recebimento_pagamento, data_hora_criado, id_venda, id_conta_pagar_receber, valor, carencia, "
                "tipo_juros, juros_percentual, juros_reais, multa_percentual, multa_reais, valor_liquido, data_liquidacao, valor_liquidado) "
                "SELECT ?, '2026-01-25T10:00:00.000', id_venda, id_conta_pagar_receber, valor, 0, 0, 0, 0, 0, 0, valor, "
                "'2026-01-25T10:00:00.000', valor FROM conta_pagar_receber",
                {chave(0x1d, 1)});
    loja_do_mes::comComplementos(*db);
    db->execute("INSERT INTO venda_item_composicao (id_venda_item_composicao, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                "casas_decimais_unidade, tipo_produto_composicao, qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, "
                "valor_total_liquido, cancelado) SELECT ?, data_hora_criado, id_venda, id_produto, 'Pizza meio a meio', 'UN', 0, 2, 1, 0, 0, "
                "0, 0, 0, 0 FROM venda_item WHERE id_venda = ? ORDER BY rowid LIMIT 1",
                {chave(0x22, 1), chave(0x6, 1500)});
    db->execute("UPDATE venda_item SET id_venda_item_composicao = ? WHERE id_venda = ?", {chave(0x22, 1), chave(0x6, 1500)});
    db->execute("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) VALUES (?, '2026-01-20T08:00:00.000', 0, '[]')",
                {chave(0x23, 1)});
    db->execute("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, estoque_anterior, id_produto, "
                "id_balanco_estoque) VALUES (?, '2026-01-20T08:10:00.000', 90, 100, ?, ?)",
                {chave(0x24, 1), chave(0x1, 7), chave(0x23, 1)});
    // A count of products 8 and 9 finished at 09:00, its adjustments written then.
    db->execute("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, data_hora_ultima_alteracao, status, grupos) VALUES (?, "
                "'2026-01-22T08:00:00.000', '2026-01-22T09:00:00.004', 1, '[]')",
                {chave(0x23, 2)});
    for (int p : {8, 9}) {
        db->execute("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, estoque_anterior, id_produto, "
                    "id_balanco_estoque) VALUES (?, ?, 50, 60, ?, ?)",
                    {chave(0x24, p), QStringLiteral("2026-01-22T08:%1:00.000").arg(p + 2), chave(0x1, p), chave(0x23, 2)});
        db->execute("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, id_dispositivo, qtd_ajuste) VALUES "
                    "(?, ?, ?, ?, -10)",
                    {chave(0x13, 20 + p), QStringLiteral("2026-01-22T09:00:00.00%1").arg(p - 5), chave(0x1, p), disp});
    }
    for (const char *t : {"venda", "venda_item", "venda_forma_pagamento"})
        db->execute(QStringLiteral("UPDATE %1 SET data_hora_deletado = '2026-01-21T10:00:00.000' WHERE id_venda = ?").arg(QLatin1String(t)),
                    {chave(0x6, 1955)});
    db->execute("INSERT INTO venda_forma_pagamento_transacao (id_venda_forma_pagamento_transacao, data_hora_criado, id_transacao, codigo_autorizacao, "
                "nsu_transacao, parcela, id_venda_forma_pagamento) VALUES (?, '2026-01-30T15:00:00.000', 'T1', 'A1', 'N1', 1, ?)",
                {chave(0x20, 1), chave(0x8, 2019)});
    // The card of the cheese's payment, as its NFC-e prints it in its payment group.
    db->execute("INSERT INTO instituicao_financeira (id_instituicao_financeira, data_hora_criado, nome, cnpj) VALUES (?, "
                "'2026-01-02T08:00:00.000', 'Adquirente Sul', '01425787000104')",
                {chave(0x25, 1)});
    db->execute("UPDATE venda_forma_pagamento SET bandeira_cartao = 2, cnpj_instituicao = '01425787000104', nome_instituicao = "
                "'Adquirente Sul' WHERE id_venda_forma_pagamento = ?",
                {chave(0x8, 2019)});
    db->execute("UPDATE nota_fiscal SET xml_enviado_autorizacao = CAST(replace(CAST(xml_enviado_autorizacao AS TEXT), '</det>', "
                "'</det><pag><detPag><tPag>03</tPag><vPag>20.97</vPag><card><tpIntegra>1</tpIntegra><CNPJ>01425787000104</CNPJ>"
                "<tBand>02</tBand><cAut>A1</cAut></card></detPag></pag>') AS BLOB) WHERE id_nota_fiscal = ?",
                {chave(0x12, 1)});
    db.reset();
    SQFLiteHelper::closeDb();
}

}  // namespace

// The parents of a shop's purchases, tables, tabs, complements,
// receivables and fiscal notes, each lost with its leaf and repaired: the
// row put back holds what the rows pointing at it still tell (a supplier's
// name and CNPJ from the invoice entered from it, and the invoice's from
// the supplier; an entry's date and kind from its items; a table's and a
// tab's number from the services opened on them; a complement group's name,
// limits and subgroup from the option sold; a receivable's amount and
// customer from its receipt; a sale's note's model, amount, device and
// issue from the sale; a service fee's name, kind and value from the sales
// charged with it; a multi-flavour item's sale and kind from its flavours;
// a card payment's and a line's sale from the damaged file's index of their
// sales; a deleted sale's deletion from the index of deletions), every other
// column equal or named. A complement group nothing tells of asks for no
// choice. The program reads every row put back as its own (the notes of the
// month, the service fees, the stock counts, the sales that hold the parts
// put back), and the first sale of the file keeps only its own parts.
TEST_F(ReparoDaLoja, AsOutrasTabelasRefeitasTrazemOQueAsFilhasDizem) {
    const QString sao = tmp_.filePath("sao.db");
    paginas_do_arquivo::gravar(sao, lojaPesada());
    comComprasMesasEContas(sao);
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    using loja_do_mes::chave;
    // The line a complement option was sold on.
    const QString linhaComComplemento = SqlConnection(sao, false, true)
                                            .query("SELECT id_venda_item FROM venda_item_complemento_item")
                                            .value(0)
                                            .value("id_venda_item")
                                            .toString();
    const struct {
        const char *tabela;
        QString chave;
        QStringList iguais;
    } casos[] = {
        {"fornecedor", chave(0x14, 1), {"razao_social", "cpf_cnpj"}},
        {"nota_fiscal_compra", chave(0x15, 1), {"nome_fornecedor", "cpf_cnpj_fornecedor"}},
        {"entrada", chave(0x16, 1), {"data_hora", "tipo_entrada"}},
        {"mesa_config", chave(0x19, 5), {"numero"}},
        {"comanda_config", chave(0x1a, 2), {"numero"}},
        {"prod_complemento", chave(0x1c, 1), {"nome", "limite_minimo", "limite_maximo", "id_prod_subgrupo"}},
        {"conta_pagar_receber", chave(0x10, 1), {"valor", "id_cliente", "tipo_conta", "positiva_negativa"}},
        {"nota_fiscal", chave(0x12, 1), {"modelo", "valor_total", "id_dispositivo", "data_hora_emissao"}},
        {"taxa_servico", chave(0x2, 1), {"nome", "tipo", "valor"}},
        {"venda_item_composicao", chave(0x22, 1), {"id_venda", "tipo_produto_composicao"}},
        // A stock count under way, and one finished: its adjustments at 09:00 tell it.
        {"balanco_estoque", chave(0x23, 1), {"grupos", "status"}},
        {"balanco_estoque", chave(0x23, 2), {"grupos", "status", "data_hora_ultima_alteracao"}},
        // Parts of a sale that the rows pointing at them say nothing of the
        // sale: the damaged file's index of their sales still reads it.
        // A card payment: its kind, amount, device and card from its
        // transaction, its sale and its sale's note's payment group.
        {"venda_forma_pagamento", chave(0x8, 2019),
         {"id_venda", "forma_pagamento", "valor", "valor_venda", "id_dispositivo", "valor_recebimento", "bandeira_cartao",
          "cnpj_instituicao", "nome_instituicao"}},
        {"venda_item", linhaComComplemento, {"id_venda"}},
        // A sale deleted before the damage stays deleted: its index of deletions still reads it.
        {"venda", chave(0x6, 1955), {"data_hora_deletado", "data_hora_criado"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const auto reparo = semAFolhaDe(b, sao, c.tabela, c.chave);
        ASSERT_TRUE(reparo);
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {sao});
        ASSERT_TRUE(colunasDasRefeitas(db, *reparo).contains(c.tabela)) << reparo->detalhes().toStdString();
        const QString chaveDaTabela = linha_inteira::chave(db, c.tabela);
        for (const QString &coluna : c.iguais) {
            const QString sql = QStringLiteral("SELECT replace(%1, ' (recuperado em parte)', '') AS v FROM %2.%3 WHERE %4 = ?");
            EXPECT_EQ(db.query(sql.arg(coluna, "main", c.tabela, chaveDaTabela), {c.chave}).value(0).value("v"),
                      db.query(sql.arg(coluna, "o", c.tabela, chaveDaTabela), {c.chave}).value(0).value("v"))
                << coluna.toStdString() << "\n" << reparo->refeitas.join("\n").toStdString();
        }
        if (QLatin1String(c.tabela) == QLatin1String("balanco_estoque")) {
            EXPECT_FALSE(nomeado(desconhecidosDe(*reparo, c.tabela), c.tabela, "status")) << reparo->refeitas.join("\n").toStdString();
        }
        if (QLatin1String(c.tabela) == QLatin1String("venda_forma_pagamento")) {
            // Told, so not named; and its sale adds up again.
            for (const char *coluna : {"forma_pagamento", "valor", "bandeira_cartao", "cnpj_instituicao", "nome_instituicao"})
                EXPECT_FALSE(nomeado(desconhecidosDe(*reparo, c.tabela), c.tabela, coluna))
                    << coluna << "\n" << reparo->refeitas.join("\n").toStdString();
            EXPECT_TRUE(reparo->vendas.filter("Venda 001.2019:").isEmpty()) << reparo->vendas.join("\n").toStdString();
        }
        if (QLatin1String(c.tabela) == QLatin1String("prod_complemento")) {
            const QVariantMap molhos =
                db.query("SELECT limite_minimo FROM main.prod_complemento WHERE id_prod_complemento = ?", {chave(0x1c, 2)}).value(0);
            ASSERT_FALSE(molhos.isEmpty()) << "its option points at it";
            EXPECT_EQ(molhos.value("limite_minimo").toDouble(), 0.0);
            EXPECT_TRUE(nomeado(desconhecidosDe(*reparo, c.tabela), c.tabela, "limite_minimo"));
        }
        EXPECT_TRUE(db.query("PRAGMA main.foreign_key_check").isEmpty());
        // The program reads what was put back as it reads its own rows.
        const QString tabela = QString::fromLatin1(c.tabela);
        const auto idDe = [](const auto &base) {
            if constexpr (requires { base->id; }) return base ? base->id.value_or(QString()) : QString();
            else return base.id.value_or(QString());
        };
        // A sale's lines, payments and multi-flavour items, by key.
        const auto partes = [&](const std::optional<VendaDto> &v) {
            QStringList ids;
            if (!v) return ids;
            for (const auto &i : v->itens) ids << idDe(i.base);
            for (const auto &f : v->pagamento.formasPagamento) ids << idDe(f.base);
            for (const auto &k : v->composicoes) ids << idDe(k.base);
            ids.sort();
            return ids;
        };
        const auto lidas = [&] {
            QStringList falhas;
            const auto ler = [&](const char *o, const std::function<void()> &f) {
                try {
                    f();
                } catch (const std::exception &e) {
                    falhas << QString::fromUtf8(o) + ": " + QString::fromUtf8(e.what());
                }
            };
            if (tabela == "nota_fiscal")
                ler("notas", [&] {
                    const auto notas = NotaFiscalRepositoryLocal().getByFilters(QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                                                                 QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)), {});
                    EXPECT_EQ(notas.size(), 1u);
                    for (const auto &n : notas) {
                        EXPECT_EQ(n.modelo, EnumModelo::NFCe);
                        EXPECT_DOUBLE_EQ(n.valorTotal, 20.97);
                    }
                });
            if (tabela == "taxa_servico") ler("taxas", [] { TaxaServicoRepositoryLocal().getAll(); });
            if (tabela == "balanco_estoque")
                ler("balanços", [&] {
                    BalancoEstoqueRepositoryLocal balancos;
                    balancos.getAll();
                    // Finished, it stays so: finishing it again is refused.
                    auto b = balancos.getById(c.chave);
                    ASSERT_TRUE(b);
                    if (b->status != EnumStatusBalancoEstoque::finalizado) return;
                    EXPECT_THROW(balancos.update(*b), std::exception);
                });
            QList<QStringList> vendas;
            if (tabela == "venda_item_composicao" || tabela == "venda_forma_pagamento" || tabela == "venda_item") {
                // Its own sale holds it; the first sale of the file holds what it held.
                const QString dela = SqlConnection(sao, false, true)
                                         .query(QStringLiteral("SELECT id_venda FROM %1 WHERE %2 = ?").arg(tabela, chaveDaTabela), {c.chave})
                                         .value(0)
                                         .value("id_venda")
                                         .toString();
                for (const QString &v : {dela, chave(0x6, 1)})
                    ler("vendas", [&] { vendas << partes(VendaRepositoryLocal::criar()->getById(v)); });
            }
            return std::make_pair(falhas, vendas);
        };
        const auto [falhas, vendas] = comoInstalado(banco(), lidas);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
        if (vendas.size() == 2) {
            EXPECT_TRUE(vendas[0].contains(c.chave)) << "its own sale holds it";
            EXPECT_EQ(vendas[1], comoInstalado(sao, [&] { return partes(VendaRepositoryLocal::criar()->getById(chave(0x6, 1))); }))
                << "the first sale of the file keeps its own parts";
        }
    }
}
// A shop that syncs, its page of stock counts lost: the count it finished
// comes back finished, and at the first pass the cloud's whole record takes
// its place all the same (a finished count refuses every other change).
TEST_F(ReparoDaLoja, UmBalancoRefeitoFinalizadoVemInteiroDaNuvem) {
    const QString sao = tmp_.filePath("sao.db");
    paginas_do_arquivo::gravar(sao, lojaPesada());
    comComprasMesasEContas(sao);
    const QString id = loja_do_mes::chave(0x23, 2);
    const auto registro = comoInstalado(sao, [&] {
        return BalancoEstoqueContract(BalancoEstoqueRepositoryLocal().getById(id), loja_do_mes::dispositivo()).toJson();
    });
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    ASSERT_TRUE(reparar(paginas_do_arquivo::comPaginasZeradas(b, folhasCom(b, "balanco_estoque", id))));
    ProgramaReparado t(paginas_do_arquivo::conteudo(banco()), {});
    t.nuvem.entidade("balancoEstoque", "balanco_estoque");
    t.nuvem.gravar("balancoEstoque", registro);
    const QString linha =
        QStringLiteral("SELECT status || ' ' || COALESCE(data_hora_ultima_alteracao, '-') || ' ' || data_hora_criado FROM balanco_estoque WHERE "
                       "id_balanco_estoque = '%1'")
            .arg(id);
    // Finished when its adjustments were written; made, as far as the file tells, with its first line.
    EXPECT_EQ(idsNoPrograma(linha).join(' ').toStdString(), "1 2026-01-22T09:00:00.004 2026-01-22T08:10:00.000");
    t.passar();
    EXPECT_EQ(idsNoPrograma(linha).join(' ').toStdString(), "1 - 2026-01-22T08:00:00.000") << "the cloud's record";
    EXPECT_EQ(contarNoPrograma(QStringLiteral("SELECT count(*) FROM linha_refeita_conferencia WHERE tabela = 'balanco_estoque' AND "
                                              "data_hora_deletado IS NULL")),
              0);
    EXPECT_EQ(contarNoPrograma(QStringLiteral("SELECT count(*) FROM balanco_estoque_item WHERE id_balanco_estoque = '%1'").arg(id)), 2);
    EXPECT_TRUE(SQFLiteHelper::getDb()->query("PRAGMA foreign_key_check").isEmpty());
    EXPECT_EQ(t.nuvem.contar("PUT", "/balancoEstoque"), 0u) << "sent back";
    EXPECT_EQ(contarNoPrograma("SELECT count(*) FROM sincronizacao"), 0) << "sent back";
}

// The settings rows the shop's products, lines and hours point at (its
// kitchen print point, its online catalogue, its self-service scale), each
// lost with its leaf and repaired: put back under its key with every column
// equal or named as unknown, every row pointing at it still pointing at it,
// and the program reads it as its own (the scale's settings need this
// installation's key to be read: by SQL only).
TEST_F(ReparoDaLoja, AsConfiguracoesApontadasVoltamComAsLinhasQueAsApontam) {
    using loja_do_mes::chave;
    const QString sao = tmp_.filePath("sao.db");
    paginas_do_arquivo::gravar(sao, lojaPesada());
    {
        auto db = SQFLiteHelper::abrir(sao);
        db->execute("INSERT INTO config_ponto_impressao (id_config_ponto_impressao, data_hora_criado, descricao, servidor, porta, "
                    "tamanho_bobina_impressora, aumentar_fonte_impressao, numero_colunas, impressao_habilitada) VALUES (?, "
                    "'2026-01-02T08:00:00.000', 'Cozinha', '192.168.0.50', '9100', 80, 0, 48, 1)",
                    {chave(0x26, 1)});
        db->execute("UPDATE produto SET id_config_ponto_impressao = ? WHERE id_produto IN (?, ?)", {chave(0x26, 1), chave(0x1, 1), chave(0x1, 2)});
        db->execute("UPDATE venda_item SET id_config_ponto_impressao = ? WHERE id_produto = ?", {chave(0x26, 1), chave(0x1, 1)});
        db->execute("INSERT INTO venda_item_composicao (id_venda_item_composicao, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                    "casas_decimais_unidade, tipo_produto_composicao, qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, "
                    "valor_total_liquido, cancelado, id_config_ponto_impressao) SELECT ?, data_hora_criado, id_venda, id_produto, 'Pizza meio a "
                    "meio', 'UN', 0, 2, 1, 0, 0, 0, 0, 0, 0, ? FROM venda_item WHERE id_venda = ? ORDER BY rowid LIMIT 1",
                    {chave(0x22, 2), chave(0x26, 1), chave(0x6, 1500)});
        db->execute("UPDATE venda_item SET id_venda_item_composicao = ? WHERE id_venda = ?", {chave(0x22, 2), chave(0x6, 1500)});
        db->execute("DELETE FROM config_catalogo");
        db->execute("INSERT INTO config_catalogo (id_config_catalogo, data_hora_criado, catalogo_habilitado, cor_primaria, cor_secundaria, "
                    "subdominio) VALUES (?, '2026-01-02T08:00:00.000', 1, '#aa0000', '#00aa00', 'mercearia')",
                    {chave(0x27, 1)});
        for (int dia = 0; dia < 6; ++dia)
            db->execute("INSERT INTO config_catalogo_horario_atendimento (id_config_catalogo_horario_atendimento, data_hora_criado, "
                        "id_config_catalogo, dia_da_semana, inicio, fim) VALUES (?, '2026-01-02T08:00:00.000', ?, ?, '08:00:00-03:00', "
                        "'18:00:00-03:00')",
                        {chave(0x28, dia + 1), chave(0x27, 1), dia});
        db->execute("DELETE FROM config_pesagem_automatica");
        db->execute("INSERT INTO config_pesagem_automatica (id_config_pesagem_automatica, data_hora_criado, senha, produto_buffet_livre_habilitado) "
                    "VALUES (?, '2026-01-02T08:00:00.000', '', 1)",
                    {chave(0x29, 1)});
        for (int p : {3, 4})
            db->execute("INSERT INTO pesagem_automatica_produto (id_pesagem_automatica_produto, data_hora_criado, id_produto_vendido, "
                        "id_config_pesagem_automatica, produto_principal) VALUES (?, '2026-01-02T08:00:00.000', ?, ?, ?)",
                        {chave(0x2a, p), chave(0x1, p), chave(0x29, 1), p == 3 ? 1 : 0});
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    const struct {
        const char *tabela, *filha, *coluna;  // and a table pointing at it, by that column
        QString chave;
        int apontam;  // rows of it pointing at it
    } casos[] = {
        {"config_ponto_impressao", "produto", "id_config_ponto_impressao", chave(0x26, 1), 2},
        {"config_catalogo", "config_catalogo_horario_atendimento", "id_config_catalogo", chave(0x27, 1), 6},
        {"config_pesagem_automatica", "pesagem_automatica_produto", "id_config_pesagem_automatica", chave(0x29, 1), 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const auto reparo = semAFolhaDe(b, sao, c.tabela, c.chave);
        ASSERT_TRUE(reparo);
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {sao});
        ASSERT_TRUE(colunasDasRefeitas(db, *reparo).contains(c.tabela)) << reparo->detalhes().toStdString();
        EXPECT_EQ(umNumero(db, QStringLiteral("SELECT count(*) FROM main.%1 WHERE %2 = '%3'").arg(c.filha, c.coluna, c.chave)), c.apontam);
        EXPECT_TRUE(db.query("PRAGMA main.foreign_key_check").isEmpty());
        if (QLatin1String(c.tabela) == QLatin1String("config_ponto_impressao")) {
            EXPECT_EQ(umNumero(db, QStringLiteral("SELECT count(*) FROM main.venda_item WHERE id_config_ponto_impressao = '%1'").arg(c.chave)),
                      umNumero(db, QStringLiteral("SELECT count(*) FROM o.venda_item WHERE id_config_ponto_impressao = '%1'").arg(c.chave)));
            EXPECT_EQ(umNumero(db, QStringLiteral("SELECT count(*) FROM main.venda_item_composicao WHERE id_config_ponto_impressao = '%1'")
                                       .arg(c.chave)),
                      1);
        }
        db.execute("DETACH o");
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString falha = comoInstalado(banco(), [&]() -> QString {
            try {
                if (tabela == "config_ponto_impressao") {
                    const auto pontos = PontoImpressaoConfigRepositoryLocal().getAll();
                    EXPECT_EQ(pontos.size(), 1u);
                } else if (tabela == "config_catalogo") {
                    const auto catalogos = ConfiguracaoCatalogoRepositoryLocal().getFull();
                    EXPECT_EQ(catalogos.size(), 1u);
                    if (!catalogos.empty()) {
                        EXPECT_EQ(catalogos.front().horarios.value_or(std::vector<CatalogoHorarioAtendimentoDto>{}).size(), 6u);
                    }
                }
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
            return {};
        });
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    }
}

// A stock count of one product, its page lost: finished when its product's
// adjustment is what finishing writes (the count less the stock when
// counted); left pending and its product adjusted by hand the next day, the
// ledger cannot tell it from a finished one: read as finished (finishing it
// again would adjust the stock twice), its state named as presumed.
TEST_F(ReparoDaLoja, UmBalancoDeUmProdutoAjustadoAMaoENomeadoComoPresumido) {
    using loja_do_mes::chave;
    const struct {
        const char *caso;
        int status;          // as it was
        const char *ajuste;  // the product's adjustment after it was counted
        double qtd;
        bool nomeado;
    } casos[] = {
        {"finished, its adjustment the count's", 1, "2026-01-23T09:00:00.000", -10, false},
        {"pending, adjusted by hand", 0, "2026-01-24T10:00:00.000", 5, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString sao = tmp_.filePath("sao.db");
        QFile::remove(sao);
        paginas_do_arquivo::gravar(sao, lojaPesada());
        comComprasMesasEContas(sao);
        {
            auto db = SQFLiteHelper::abrir(sao);
            db->execute("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) VALUES (?, '2026-01-23T08:00:00.000', ?, "
                        "'[]')",
                        {chave(0x23, 11), c.status});
            db->execute("INSERT INTO balanco_estoque_item (id_balanco_estoque_item, data_hora_criado, qtd_estoque, estoque_anterior, id_produto, "
                        "id_balanco_estoque) VALUES (?, '2026-01-23T08:10:00.000', 30, 40, ?, ?)",
                        {chave(0x24, 11), chave(0x1, 11), chave(0x23, 11)});
            db->execute("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, id_dispositivo, qtd_ajuste) VALUES "
                        "(?, ?, ?, ?, ?)",
                        {chave(0x13, 31), c.ajuste, chave(0x1, 11), loja_do_mes::dispositivo(), c.qtd});
            db.reset();
            SQFLiteHelper::closeDb();
        }
        const QByteArray b = paginas_do_arquivo::conteudo(sao);
        const QList<qint64> folhas = folhasCom(b, "balanco_estoque", chave(0x23, 11));
        ASSERT_EQ(folhas.size(), 1);
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
        ASSERT_TRUE(reparo);
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {sao});
        ASSERT_TRUE(colunasDasRefeitas(db, *reparo).contains("balanco_estoque")) << reparo->detalhes().toStdString();
        EXPECT_EQ(umNumero(db, QStringLiteral("SELECT status FROM main.balanco_estoque WHERE id_balanco_estoque = '%1'").arg(chave(0x23, 11))), 1);
        EXPECT_EQ(nomeado(desconhecidosDe(*reparo, "balanco_estoque"), "balanco_estoque", "status"), c.nomeado) << reparo->refeitas.join("\n").toStdString();
        db.execute("DETACH o");
    }
}

// A sale deleted before the damage whose payment's page was lost: named
// with its number, as deleted then, its payments short of what it recorded.
TEST_F(ReparoDaLoja, UmaVendaExcluidaQuePerdeuOPagamentoENomeada) {
    const QString sao = tmp_.filePath("sao.db");
    paginas_do_arquivo::gravar(sao, lojaPesada());
    comComprasMesasEContas(sao);
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    const QList<qint64> folhas = folhasCom(b, "venda_forma_pagamento", loja_do_mes::chave(0x8, 1955));
    ASSERT_EQ(folhas.size(), 1);
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, folhas));
    ASSERT_TRUE(reparo);
    conferir(banco(), sao, *reparo);
    const double total = SqlConnection(sao, false, true)
                             .query("SELECT valor_total FROM venda WHERE codigo_venda = 1955")
                             .value(0)
                             .value("valor_total")
                             .toDouble();
    EXPECT_EQ(reparo->vendas.filter("Venda 001.1955:").join("\n").toStdString(),
              QStringLiteral("Venda 001.1955: excluída em 21/01/2026 10:00, antes do dano, não conta nos totais; os pagamentos somam "
                             "%1, mas a venda registra %2 (diferença de %2).")
                  .arg(ext::money(0), ext::money(total))
                  .toStdString());
    // The sales not deleted stay named as before.
    EXPECT_EQ(reparo->vendas.filter("excluída").size(), 1) << reparo->vendas.join("\n").toStdString();
}

namespace {

// The keys of the program's form a page holds.
QSet<QString> chavesDaPagina(const QByteArray &arquivo, qint64 pagina) {
    static const QRegularExpression forma(QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    QSet<QString> out;
    for (const auto &m : forma.globalMatch(QString::fromLatin1(arquivo.mid((pagina - 1) * 4096, 4096)))) out.insert(m.captured());
    return out;
}

QString dataDoRelatorio(const QVariant &iso) {
    return QDateTime::fromString(iso.toString(), Qt::ISODateWithMs).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

}  // namespace

// A month of 150 sales over 30 tills (29 closed, today's open), sale 9 a
// table's paid and closed after one of its lines moved to another table,
// sale 7 on store credit with its receivable. Every leaf of the sales, their
// payments, the receivables, the tills and their closing lines lost, alone,
// and with the leaf of a related table that shares most of its keys;
// repaired through the service and read back as the program reads it. Each
// row equal to the undamaged file's, column by column, or named by the
// field the shop knows it by; a line that left a sale counts in none of its
// sums; a rebuilt sale is finished as it was where its payments are all
// there, and keeps the customer its receivable names; a receivable comes
// back from the store-credit payment that made it ("Total a receber" as
// before); no number is named as a lost sale's that no lost sale had, no
// "Venda 001.0", nothing "como estava"; every till that holds another
// period or another sum than before is named with it.
TEST_F(ReparoDaLoja, CadaFolhaDasVendasPagamentosContasECaixasVoltaComOQueOArquivoDiz) {
    static QTemporaryDir *dir = nullptr;
    static QByteArray bytes;
    if (!dir) {
        dir = new QTemporaryDir;
        loja_do_mes::criar(dir->filePath("loja.db"), 150);
        loja_do_mes::comMesaMovidaEContaDoCliente(dir->filePath("loja.db"));
        bytes = paginas_do_arquivo::conteudo(dir->filePath("loja.db"));
    }
    const std::unique_ptr<QTemporaryDir> fim(dir);  // the file is kept for this test only
    dir = nullptr;
    const QByteArray &b = bytes;
    const QString sao = fim->filePath("loja.db");
    const Relatorios antes = relatoriosDe(sao);
    ASSERT_GT(antes.aReceber, 0);
    const QStringList tabelas{"venda", "venda_forma_pagamento", "conta_pagar_receber", "fechamento_caixa", "fechamento_caixa_forma_pagamento"};
    QMap<QString, QList<qint64>> folhas;
    for (const QString &t : tabelas) {
        folhas[t] = paginas_do_arquivo::paginasOnde(b, "d.name = ? AND d.pagetype = 'leaf'", {t});
        ASSERT_FALSE(folhas[t].isEmpty()) << t.toStdString();
    }
    struct Dano {
        QString nome;
        QList<qint64> paginas;
    };
    QList<Dano> danos;
    for (const QString &t : tabelas)
        for (qint64 p : folhas[t]) danos.push_back({QStringLiteral("%1 %2").arg(t).arg(p), {p}});
    const QList<std::pair<QString, QString>> pares{{"venda", "venda_forma_pagamento"},
                                                   {"venda", "conta_pagar_receber"},
                                                   {"venda_forma_pagamento", "conta_pagar_receber"},
                                                   {"fechamento_caixa", "fechamento_caixa_forma_pagamento"},
                                                   {"venda_forma_pagamento", "fechamento_caixa"}};
    // The tills with all their closing lines: where the open one began is no longer told.
    danos.push_back({"fechamento_caixa e todas as linhas de fechamento", folhas["fechamento_caixa"] + folhas["fechamento_caixa_forma_pagamento"]});
    for (const auto &[a, c] : pares)
        for (qint64 p : folhas[a]) {
            // The leaf of the other table that shares most of its keys.
            const QSet<QString> chaves = chavesDaPagina(b, p);
            qint64 par = folhas[c].first();
            qsizetype melhor = -1;
            for (qint64 q : folhas[c])
                if (const qsizetype n = QSet<QString>(chaves).intersect(chavesDaPagina(b, q)).size(); n > melhor) melhor = n, par = q;
            danos.push_back({QStringLiteral("%1 %2 + %3 %4").arg(a).arg(p).arg(c).arg(par), {p, par}});
        }
    for (const Dano &d : danos) {
        SCOPED_TRACE(d.nome.toStdString());
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, d.paginas));
        ASSERT_TRUE(reparo);
        conferir(banco(), sao, *reparo);
        const QString relatorio = reparo->resumo() + "\n" + reparo->detalhes();
        EXPECT_FALSE(relatorio.contains("como estava")) << relatorio.toStdString();
        EXPECT_FALSE(relatorio.contains("Venda 001.0")) << relatorio.toStdString();
        SqlConnection db(banco(), false, true);
        db.execute("ATTACH ? AS o", {sao});
        colunasDasRefeitas(db, *reparo);
        const auto um = [&db](const QString &sql, const QVariantList &args = {}) { return db.query(sql, args).value(0); };
        // Whatever the rebuild took out on the way, every trigger of the file is back.
        const QString gatilhos = "SELECT group_concat(name, ' ') AS g FROM (SELECT name FROM %1.sqlite_master WHERE type = 'trigger' ORDER BY 1)";
        EXPECT_EQ(um(gatilhos.arg("main")).value("g"), um(gatilhos.arg("o")).value("g"));
        // A number named as a lost sale's was a sale's the repaired file no longer has.
        static const QRegularExpression numero(QStringLiteral("001\\.(\\d+)"));
        for (const QString &l : reparo->vendasPerdidas.filter(QRegularExpression("perdida com os seus|Números de venda que nenhuma")))
            for (const auto &m : numero.globalMatch(l)) {
                const qint64 n = m.captured(1).toLongLong();
                EXPECT_EQ(um("SELECT (SELECT count(*) FROM o.venda WHERE codigo_venda = ?1) - (SELECT count(*) FROM main.venda WHERE "
                             "codigo_venda = ?1) AS n",
                             {n})
                              .value("n")
                              .toInt(),
                          1)
                    << "001." << n << " named as lost: " << l.toStdString();
            }
        // The sales put back: as the program reads them (a line that left counts in no sum), finished as they were where
        // every payment of theirs is there, with the customer a receivable of theirs names.
        bool estadosComoEram = true, pagamentosACredito = true;
        for (const auto &r : db.query("SELECT chave FROM main.linha_refeita_conferencia WHERE tabela = 'venda'")) {
            const QString id = r.value("chave").toString();
            SCOPED_TRACE(id.toStdString());
            const QVariantMap o = um("SELECT data_hora_finalizada IS NOT NULL AS f, id_cliente FROM o.venda WHERE id_venda = ?", {id});
            const QVariantMap agora =
                um("SELECT data_hora_finalizada IS NOT NULL AS f, id_cliente, (SELECT count(*) FROM o.venda_forma_pagamento p WHERE "
                   "p.id_venda = v.id_venda AND p.id_venda_forma_pagamento NOT IN (SELECT id_venda_forma_pagamento FROM "
                   "main.venda_forma_pagamento)) AS perdidos, EXISTS (SELECT 1 FROM main.conta_pagar_receber c WHERE c.id_venda = "
                   "v.id_venda AND c.id_conta_pagar_receber NOT IN (SELECT chave FROM main.linha_refeita_conferencia)) AS conta FROM "
                   "main.venda v WHERE id_venda = ?",
                   {id});
            if (agora.value("perdidos").toInt() == 0) { EXPECT_EQ(agora.value("f").toBool(), o.value("f").toBool()); }
            estadosComoEram = estadosComoEram && agora.value("f").toBool() == o.value("f").toBool();
            if (agora.value("conta").toBool()) { EXPECT_EQ(agora.value("id_cliente"), o.value("id_cliente")); }
        }
        {
            const auto lida = comoInstalado(banco(), [&] {
                QStringList erradas;
                for (const auto &r : SQFLiteHelper::getDb()->query(
                         "SELECT chave FROM linha_refeita_conferencia WHERE tabela = 'venda'"))
                    if (const auto v = VendaRepositoryLocal::criar()->getById(r.value("chave").toString())) {
                        double itens = 0;
                        for (const VendaItemDto &i : v->itens)
                            if (!i.cancelado) itens += i.valorTotalLiquido;
                        if (std::abs(itens - v->valorTotalLiquidoItens) >= 0.005) erradas << r.value("chave").toString();
                    }
                return std::make_pair(erradas, relatorios());
            });
            EXPECT_TRUE(lida.first.isEmpty()) << "sales whose lines do not add up to their stored total: " << lida.first.join(", ").toStdString();
            // Every store-credit payment there: what is to be received is as it was.
            pagamentosACredito = um("SELECT count(*) AS n FROM o.venda_forma_pagamento WHERE forma_pagamento = 2 AND "
                                    "id_venda_forma_pagamento NOT IN (SELECT id_venda_forma_pagamento FROM main.venda_forma_pagamento)")
                                     .value("n")
                                     .toInt() == 0;
            if (pagamentosACredito && estadosComoEram) { EXPECT_NEAR(lida.second.aReceber, antes.aReceber, 0.005) << relatorio.toStdString(); }
        }
        // A till with another period or sum than before: named with it.
        const QMap<QString, Caixa> caixasAntes = caixasDe(db, "o"), caixasAgora = caixasDe(db, "main");
        for (auto c = caixasAgora.cbegin(); c != caixasAgora.cend(); ++c) {
            const auto antesDele = caixasAntes.constFind(c.key());
            if (antesDele != caixasAntes.cend() && antesDele->de == c->de && antesDele->ate == c->ate &&
                std::abs(antesDele->soma - c->soma) < 0.005)
                continue;
            const QString aberto = QStringLiteral("aberto em %1").arg(dataDoRelatorio(c->de));
            EXPECT_TRUE(relatorio.contains(aberto, Qt::CaseInsensitive)) << aberto.toStdString() << " not named:\n" << relatorio.toStdString();
            if (c->ate.isEmpty() && (antesDele == caixasAntes.cend() || antesDele->de != c->de)) {
                EXPECT_TRUE(relatorio.contains("não se sabe mais quando este foi aberto") ||
                            std::abs(c->soma - caixasAntes.value(c.key()).soma) < 0.005)
                    << relatorio.toStdString();
            }
        }
        db.execute("DETACH o");
    }
}

// Two tills on the 10th: the morning's (08:00 to 11:59, its closing lines
// the first rows of their table) and the afternoon's from 12:00. The tills'
// page lost with the first leaf of the closing lines (the morning's and the
// first days'): the afternoon's till comes back opened where its movements
// add up to its own closing lines (its first movement, the withdrawal at
// 17:00), not at the first movement after the last close the file still
// tells, and the report says the movements before it lay in tills lost with
// their closing lines, with their money; its sums are the undamaged file's.
TEST_F(ReparoDaLoja, UmCaixaRefeitoAbreOndeAsSuasLinhasDeFechamentoFecham) {
    QTemporaryDir dir;
    const QString sao = dir.filePath("loja.db");
    loja_do_mes::criar(sao, 150);
    const QString tarde = loja_do_mes::chave(0x3, 10), manha = loja_do_mes::chave(0x3, 100);
    {
        SqlConnection db(sao);
        db.execute("UPDATE fechamento_caixa SET data_abertura = '2026-01-10T12:00:00.000', data_hora_criado = '2026-01-10T12:00:00.000' "
                   "WHERE id_fechamento_caixa = ?",
                   {tarde});
        db.execute("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, data_fechamento, id_dispositivo) "
                   "VALUES (?, '2026-01-10T08:00:00.000', '2026-01-10T08:00:00.000', '2026-01-10T11:59:00.000', ?)",
                   {manha, loja_do_mes::dispositivo()});
        db.execute("DELETE FROM fechamento_caixa_forma_pagamento WHERE id_fechamento_caixa = ?", {tarde});
        // Each till's totals by kind, as closing stores them; the morning's first in their table.
        for (const auto &[caixa, primeira] : {std::pair{manha, -100}, std::pair{tarde, 10000}})
            db.execute(QStringLiteral(
                           "WITH RECURSIVE f(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM f WHERE k < 7), c AS (SELECT id_fechamento_caixa AS id, "
                           "data_abertura AS de, data_fechamento AS ate, id_dispositivo AS d FROM fechamento_caixa WHERE id_fechamento_caixa = ?1) "
                           "INSERT INTO fechamento_caixa_forma_pagamento (rowid, id_fechamento_caixa_forma_pagamento, data_hora_criado, "
                           "id_fechamento_caixa, forma_pagamento, valor, id_dispositivo) SELECT ?2 + k, printf('%08x-000b-1000-8000-%012x', "
                           "?2 + 200 + k, ?2 + 200 + k), c.ate, c.id, k, COALESCE((SELECT total(p.valor) FROM venda_forma_pagamento p WHERE "
                           "p.forma_pagamento = k AND p.data_hora_criado BETWEEN c.de AND c.ate), 0) - CASE WHEN k = 0 THEN COALESCE((SELECT "
                           "total(v.valor_troco) FROM venda v WHERE v.data_hora_finalizada BETWEEN c.de AND c.ate), 0) - COALESCE((SELECT "
                           "total(m.valor) FROM (SELECT valor, data_hora_criado FROM sangria UNION ALL SELECT valor, data_hora_criado FROM "
                           "suprimento) m WHERE m.data_hora_criado BETWEEN c.de AND c.ate), 0) ELSE 0 END, c.d FROM c, f"),
                       {caixa, primeira});
    }
    const QByteArray b = paginas_do_arquivo::conteudo(sao);
    const QList<qint64> caixas = paginas_do_arquivo::paginasOnde(b, "d.name = 'fechamento_caixa' AND d.pagetype = 'leaf'", {});
    const QList<qint64> linhas = folhasCom(b, "fechamento_caixa_forma_pagamento", manha);
    ASSERT_EQ(linhas.size(), 1);
    ASSERT_TRUE(folhasCom(b, "fechamento_caixa_forma_pagamento", tarde) != linhas) << "the afternoon's lines stay";
    const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(b, caixas + linhas));
    ASSERT_TRUE(reparo);
    SqlConnection db(banco(), false, true);
    db.execute("ATTACH ? AS o", {sao});
    EXPECT_EQ(db.query("SELECT data_abertura FROM main.fechamento_caixa WHERE id_fechamento_caixa = ?", {tarde}).value(0).value("data_abertura"),
              "2026-01-10T17:00:00.000");
    EXPECT_DOUBLE_EQ(caixasDe(db, "main").value(tarde).soma, caixasDe(db, "o").value(tarde).soma);
    const QStringList linha = reparo->refeitas.filter("o caixa aberto em 10/01/2026 17:00 e fechado em 10/01/2026 20:00");
    ASSERT_EQ(linha.size(), 1) << reparo->refeitas.join("\n").toStdString();
    EXPECT_TRUE(linha.first().contains("os movimentos antes da abertura (")) << linha.first().toStdString();
    EXPECT_TRUE(reparo->caixas.filter("Caixa aberto em 10/01/2026").isEmpty()) << reparo->caixas.join("\n").toStdString();
}
