// Rebuilding a damaged database file with the installed sqlite3's .recover
// (Debian's, which reads the pages through the reader shipped beside us).
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/utils/encrypt.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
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

namespace {

// A shop file written by the program: the company, an operator who logs in,
// six products (the first with its barcode) and `vendas` sales of this
// device numbered from 1, each of two lines and one payment.
void criarLojaComVendas(const QString &path, int vendas) {
    auto programa = SQFLiteHelper::abrir(path);
    ASSERT_TRUE(inserirEmpresaLoja(*programa, QStringLiteral("Mercado Bom Preço")));
    ASSERT_TRUE(inserirProdutosLoja(*programa, QStringLiteral("Mercearia"),
                                    {{"p1", "Arroz tipo 1 5kg", "7891000100103", 25.9},
                                     {"p2", "Feijão 1kg", "", 8.5},
                                     {"p3", "Açúcar 1kg", "", 4.9},
                                     {"p4", "Café 500g", "", 17.9},
                                     {"p5", "Óleo de soja 900ml", "", 7.5},
                                     {"p6", "Sal 1kg", "", 2.9}}));
    programa->execute("INSERT INTO operador (id_operador, nome, login, senha, funcao) VALUES ('o1', 'Ana', 'ana', ?, 0)",
                      {Encrypt::encrypt(QStringLiteral("1"))});
    const QString cte = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) ").arg(vendas);
    programa->execute(cte + QStringLiteral(
                                "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                                "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                                "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                                "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                                "valor_total, valor_pago, valor_troco) SELECT printf('venda-%05d', x), '2026-01-02T10:00:00.000', "
                                "'2026-01-02T10:01:00.000', x, 1, 'dispositivo', 34.4, 0, 0, 34.4, 0, 0, 0, 34.4, 0, 34.4, 34.4, 0 "
                                "FROM c"));
    programa->execute(cte + QStringLiteral(
                                ", l(n, produto, descricao, preco) AS (VALUES (1, 'p1', 'Arroz tipo 1 5kg', 25.9), "
                                "(2, 'p2', 'Feijão 1kg', 8.5)) "
                                "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                                "casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, "
                                "informado_desconto_percentual_ou_reais, valor_total_liquido, desconto_reais_operacao, "
                                "taxa_entrega_reais_operacao, valor_total_operacao, cancelado) SELECT printf('item-%05d-%d', x, n), "
                                "'2026-01-02T10:00:00.000', printf('venda-%05d', x), produto, descricao, 'UN', 0, 1, preco, preco, 0, "
                                "0, 0, preco, 0, 0, preco, 0 FROM c, l"));
    programa->execute(cte + QStringLiteral(
                                "INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                "forma_pagamento, valor) SELECT printf('pagamento-%05d', x), '2026-01-02T10:00:00.000', "
                                "printf('venda-%05d', x), 0, 34.4 FROM c"));
}

// The rows of each table of the file, the table's name to its count.
QMap<QString, qint64> linhasPorTabela(const QString &path) {
    SqlConnection db(path, false, true);
    QMap<QString, qint64> out;
    for (const auto &t : db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        const QString nome = t.value("name").toString();
        out.insert(nome, db.query(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(nome)).value(0).value("n").toLongLong());
    }
    return out;
}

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

class RecuperacaoDaLoja : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loja_ = new QTemporaryDir;
        const QString path = loja_->filePath("loja.db");
        criarLojaComVendas(path, 2018);
        SQFLiteHelper::closeDb();
        bytes_ = paginas_do_arquivo::conteudo(path);
        linhas_ = linhasPorTabela(path);
    }
    static void TearDownTestSuite() {
        delete loja_;
        loja_ = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(ferramenta_.isEmpty()) << "sqlite3 is not installed"; }

    // The shop with `dano` done to it, repaired: what the repair reported.
    std::optional<Repo::Reparo> reparar(const QByteArray &dano) {
        paginas_do_arquivo::gravar(banco(), dano);
        Repo repo(Repo::Opcoes{banco(), ferramenta_, 60000, [] {}});
        return repararOuFalhar(repo);
    }
    QString banco() const { return tmp_.filePath("quelto_db.db"); }

    static QTemporaryDir *loja_;
    static QByteArray bytes_;
    static QMap<QString, qint64> linhas_;
    QTemporaryDir tmp_;
    QString ferramenta_ = sqlite3_teste::instalado();
};
QTemporaryDir *RecuperacaoDaLoja::loja_ = nullptr;
QByteArray RecuperacaoDaLoja::bytes_;
QMap<QString, qint64> RecuperacaoDaLoja::linhas_;

}  // namespace

// The page of the schema that declares the sales lost: the tables it declared
// come back empty from the rescue and their rows land apart; they go back
// into their tables, so every sale is there, the next one is numbered after
// the last, and nothing stays apart in the file.
TEST_F(RecuperacaoDaLoja, UmaPaginaDoEsquemaPerdidaDevolveAsLinhasAsSuasTabelas) {
    ASSERT_EQ(linhas_.value("venda"), 2018);
    for (const char *tabela : {"venda", "produto"}) {
        SCOPED_TRACE(tabela);
        const auto [pagina, declaradas] = paginas_do_arquivo::folhaDoEsquemaDe(bytes_, QString::fromLatin1(tabela));
        ASSERT_GT(pagina, 1);
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(bytes_, {pagina}));
        ASSERT_TRUE(reparo);
        EXPECT_TRUE(reparo->perdas.isEmpty()) << reparo->perdas.join("\n").toStdString();
        const QMap<QString, qint64> agora = linhasPorTabela(banco());
        for (const QString &t : declaradas) EXPECT_EQ(agora.value(t, -1), linhas_.value(t)) << t.toStdString();
        EXPECT_FALSE(agora.contains("lost_and_found"));
        SqlConnection db(banco(), false, true);
        EXPECT_EQ(db.query("PRAGMA integrity_check").value(0).first().toString(), "ok");
        // The products point at their own units, with the ids they had.
        EXPECT_EQ(db.query("SELECT COUNT(*) AS n FROM produto p JOIN prod_unidade u ON u.id_prod_unidade = p.id_prod_unidade "
                           "WHERE u.descricao = 'UN'")
                      .value(0)
                      .value("n")
                      .toLongLong(),
                  6);
        EXPECT_EQ(db.query("SELECT COUNT(*) AS n FROM prod_cod_barras b JOIN produto p ON p.id_produto = b.id_produto")
                      .value(0)
                      .value("n")
                      .toLongLong(),
                  1);
        EXPECT_EQ(proximaVenda(banco()), 2019);
        SQFLiteHelper::closeDb();
    }
}

// Every other page of the schema lost in turn (none declares what the start
// needs): the tables it declared are named as not recovered only when they
// had rows that did not come back; those that were empty are not.
TEST_F(RecuperacaoDaLoja, UmaTabelaVaziaNaoENomeadaComoPerdida) {
    int comVazias = 0;
    for (const auto &[pagina, declaradas] : paginas_do_arquivo::folhasDoEsquema(bytes_)) {
        if (declaradas.isEmpty()) continue;
        SCOPED_TRACE(QStringLiteral("página %1: %2").arg(pagina).arg(declaradas.join(", ")).toStdString());
        int vazias = 0;
        for (const QString &t : declaradas) vazias += linhas_.value(t) == 0;
        comVazias += vazias > 0 && vazias < declaradas.size();
        const auto reparo = reparar(paginas_do_arquivo::comPaginasZeradas(bytes_, {pagina}));
        ASSERT_TRUE(reparo);
        EXPECT_TRUE(reparo->perdas.isEmpty()) << reparo->perdas.join("\n").toStdString();
        const QMap<QString, qint64> agora = linhasPorTabela(banco());
        for (const QString &t : declaradas) {
            if (!t.startsWith("sqlite_")) EXPECT_EQ(agora.value(t, -1), linhas_.value(t)) << t.toStdString();
        }
        EXPECT_FALSE(agora.contains("lost_and_found"));
        SQFLiteHelper::closeDb();
    }
    EXPECT_GT(comVazias, 0) << "some page declares empty tables beside ones with rows";
}

// A leaf of the sale lines whose cells were wiped under a header that
// survived reads as many rows as it had, but none of them reads: the repair
// goes in as for a page zeroed whole, and says how many lines were lost.
TEST_F(RecuperacaoDaLoja, UmaPaginaComOCabecalhoMantidoPerdeAsSuasLinhasComoUmaPaginaZerada) {
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(bytes_, "d.name = 'venda_item' AND d.pagetype = 'leaf'", {});
    ASSERT_GT(folhas.size(), 10);
    const qint64 folha = folhas[folhas.size() / 2];
    const int celulas = paginas_do_arquivo::celulasDaPagina(bytes_, folha);
    ASSERT_GT(celulas, 5);
    const qint64 itens = linhas_.value("venda_item");
    const QString perda = QStringLiteral("venda_item: %1 de %2 linha(s) não puderam ser recuperadas.").arg(celulas).arg(itens);
    const struct {
        const char *nome;
        QByteArray arquivo;
    } danos[] = {
        {"células zeradas", paginas_do_arquivo::comCelulasZeradas(bytes_, folha)},
        {"página zerada", paginas_do_arquivo::comPaginasZeradas(bytes_, {folha})},
    };
    for (const auto &d : danos) {
        SCOPED_TRACE(d.nome);
        const auto reparo = reparar(d.arquivo);
        ASSERT_TRUE(reparo);
        EXPECT_TRUE(reparo->perdas.contains(perda)) << reparo->perdas.join("\n").toStdString();
        EXPECT_EQ(reparo->resumo(), QStringLiteral("Alguns dados do arquivo danificado não puderam ser recuperados, entre eles "
                                                   "%1 item(ns) de venda.")
                                        .arg(celulas));
        EXPECT_EQ(linhasPorTabela(banco()).value("venda_item"), itens - celulas);
    }
}

// What reads of a table is what a program can read of its rows: a wiped cell
// is counted by the page's header, not by a read.
TEST(RecuperacaoBancoVerificacao, LinhasLegiveisSaoAsQueSeLeem) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("loja.db");
    criarLojaComVendas(path, 600);
    SQFLiteHelper::closeDb();
    const QByteArray bytes = paginas_do_arquivo::conteudo(path);
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(bytes, "d.name = 'venda_item' AND d.pagetype = 'leaf'", {});
    ASSERT_GT(folhas.size(), 3);
    const int celulas = paginas_do_arquivo::celulasDaPagina(bytes, folhas[1]);
    paginas_do_arquivo::gravar(path, paginas_do_arquivo::comCelulasZeradas(bytes, folhas[1]));
    const auto lido = Repo::lerConteudo(path);
    EXPECT_EQ(lido.linhas.value("venda_item"), 1200 - celulas);
    EXPECT_EQ(lido.nosIndices.value("venda_item"), 1200);
    EXPECT_EQ(lido.linhas.value("venda"), 600);
    EXPECT_FALSE(lido.nosIndices.contains("venda"));
}

// The rebuilt file, opened again as the next start opens it, goes in only
// when the program numbers each device's next sale after the last one the
// damaged file held, and nothing stays apart from the tables.
TEST(RecuperacaoBancoVerificacao, AProximaVendaVemDepoisDaUltimaDoArquivoDanificado) {
    QTemporaryDir tmp;
    const QString recuperado = tmp.filePath("quelto_db_recuperado.db");
    criarLojaComVendas(recuperado, 5);
    SQFLiteHelper::closeDb();
    const struct {
        const char *nome;
        QMap<qint64, qint64> ultimas;
        const char *motivo;
    } casos[] = {
        {"nenhuma venda", {}, ""},
        {"a última está lá", {{1, 5}}, ""},
        {"de outro dispositivo", {{1, 4}, {2, 0}}, ""},
        {"as últimas se perderam", {{1, 2018}},
         "A próxima venda do dispositivo 1 teria o número 6, mas o arquivo danificado já tinha a venda 2018."},
        {"outro dispositivo perdeu as suas", {{1, 5}, {3, 12}},
         "A próxima venda do dispositivo 3 teria o número 1, mas o arquivo danificado já tinha a venda 12."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Repo::conferirProximoInicio(recuperado, c.ultimas), QString::fromUtf8(c.motivo));
    }
    SqlConnection(recuperado).execute("CREATE TABLE lost_and_found (rootpgno INTEGER, pgno INTEGER, nfield INTEGER, id INTEGER, c0)");
    EXPECT_EQ(Repo::conferirProximoInicio(recuperado, {}),
              "O banco recuperado ainda guarda linhas fora das suas tabelas (lost_and_found).");
}
