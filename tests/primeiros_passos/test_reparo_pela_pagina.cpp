// The repair of a damaged shop file clicked through the start-up error page of
// the program itself: the rescue goes in only when it holds the shop, the
// program then starts on it; a file past rescue stays as it was.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/primeiros_passos_controller.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/utils/restart_app_utils.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/primeiros_passos/loja_grande.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iostream>

#include <gtest/gtest.h>

namespace {

using paginas_do_arquivo::comCelulasZeradas;
using paginas_do_arquivo::comPaginasZeradas;
using paginas_do_arquivo::conteudo;
using paginas_do_arquivo::folhaDoEsquemaDe;
using paginas_do_arquivo::paginasDe;
using paginas_do_arquivo::paginasOnde;

constexpr qint64 kCorte = 800000;

// The shop, with enough products that the file goes well past the cut.
void criarLoja() { criarLojaGrande(6000); }

qint64 contarOnde(SqlConnection &db, const QString &sql) { return db.query(sql).value(0).value("n").toLongLong(); }

qint64 contar(SqlConnection &db, const char *tabela) {
    return db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabela))).value(0).value("n").toLongLong();
}

// A file written `segundos` from now (negative: before).
void arquivoDatado(const QString &path, qint64 segundos) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(segundos), QFileDevice::FileModificationTime));
}

QWidget *dialogoAberto(const char *classe) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(classe)) return w;
    return nullptr;
}

QString textoDe(QWidget *dialogo, const char *objectName) {
    auto *l = dialogo->findChild<QLabel *>(QString::fromLatin1(objectName));
    return l ? l->text() : QString();
}

// A dialog's picture in the output folder, once it has taken the size its
// text asks for (a window manager answers a resize later).
void retrato(Guardado<QWidget> d, const QString &nome) {
    QElapsedTimer t;
    t.start();
    for (QSize antes; antes != d->size() && t.elapsed() < 3000;) {
        antes = d->size();
        QTest::qWait(150);
    }
    d->grab().save(pastaDeSaida() + "/" + nome + ".png");
}

// What the repair clicked on the page answered: a success or a refusal, its
// text, the text with "Ver mais" open (empty when it offers none), and the
// database file as it was when the answer showed, before the restart.
struct Resposta {
    bool sucesso = false;
    QString texto, comMais;
    QByteArray arquivo;
};

Resposta repararPelaPagina(Guardado<ErroInicializacaoAppPage> pagina, const QString &banco, const QString &imagem = {}) {
    auto r = std::make_shared<Resposta>();
    auto respondeu = std::make_shared<bool>(false);
    pela_janela::quando(
        [] { return dialogoAberto("SuccessDialog") ? dialogoAberto("SuccessDialog") : dialogoAberto("ErrorDialog"); },
        [r, respondeu, banco, imagem](Guardado<QWidget> d) {
            r->arquivo = conteudo(banco);
            r->sucesso = QLatin1String(d->metaObject()->className()) == QLatin1String("SuccessDialog");
            const char *rotulo = r->sucesso ? "dialog message" : "error message";
            r->texto = textoDe(d, rotulo);
            if (const Guardado verMais = d->findChild<QPushButton *>("verMais")) {
                // As a user reads it first: the window manager has placed the dialog.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
                QTest::qWait(200);
                EXPECT_EQ(verMais->text(), "Ver mais");
                pela_janela::clicar(verMais);
                r->comMais = textoDe(d, rotulo);
                EXPECT_EQ(verMais->text(), "Ver menos");
            }
            if (!imagem.isEmpty()) retrato(d, imagem);
            pela_janela::clicar(d->findChild<QPushButton *>(r->sucesso ? "btn ok success" : "BtnOkErrorDialog"));
            *respondeu = true;
        },
        60000);
    pela_janela::clicar(pagina->botao(QStringLiteral("restaurarBancoDados")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return *respondeu; }, 90000));
    return *r;
}

// The program closed, `arquivo` put in place as the installation's file (with
// the mark damage met in use leaves, when asked), and the program started on
// it: its first screen.
void iniciarSobre(root_app::Root &root, const QByteArray &arquivo, bool danoEmUso = false) {
    root.widget.reset();
    SQFLiteHelper::closeDb();
    const QString banco = SQFLiteHelper::getPath();
    {
        QFile f(banco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(arquivo);
    }
    if (danoEmUso) banco_danificado::registrar(banco, QStringLiteral("database disk image is malformed"));
    root.widget.reset(new AppWidget([] { return std::make_shared<AppModule>(); }));
    root.widget->resize(1000, 760);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
}

// The program as the shop runs it: the installed sqlite3 on the PATH, the page
// reader beside the program, and its in-place restart.
class ReparoPelaPagina : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
        RestartAppUtils::setHandler([this] { root_.widget->restart(); });
        criarLoja();
        banco_ = SQFLiteHelper::getPath();
        pasta_ = QFileInfo(banco_).absolutePath();
    }
    void TearDown() override { RestartAppUtils::setHandler({}); }

    ErroInicializacaoAppPage *paginaDeErro() {
        Guardado<ErroInicializacaoAppPage> p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (p = dynamic_cast<ErroInicializacaoAppPage *>(root_.nav().currentPage())) != nullptr; }, 30000))
            << root_.nav().currentPath().toStdString();
        return p;
    }
    // The program started on the file as it is now: its first screen.
    void iniciar() {
        root_.widget->resize(1000, 760);
        root_.widget->show();
        root_app::esperarPrimeiraTela(root_);
    }
    QStringList arquivosDoBanco() const { return QDir(pasta_).entryList(QDir::Files, QDir::Name); }
    QString guardado() const {
        const QStringList l = arquivosDoBanco().filter(QRegularExpression("^quelto_db_corrompido_deletado_.*\\.db$"));
        return l.size() == 1 ? pasta_ + QStringLiteral("/") + l.first() : QString();
    }

    root_app::Root root_;
    QString banco_, pasta_;
};

}  // namespace

// A real shop file cut to 800,000 bytes: the start stops on the error page,
// the repair gives back the shop (every table whose pages were before the
// cut, the company and its operator among them) and the program goes on to
// the login, not to a new installation; the damaged file is kept, also past
// the housekeeping of the next start.
TEST_F(ReparoPelaPagina, UmArquivoCortadoVoltaComALojaEOProgramaSegueParaOLogin) {
    ASSERT_GT(QFileInfo(banco_).size(), kCorte + 200000);
    // The tables whose pages all lie before the cut, with their rows that
    // point at no row past it (a row whose link is cut off goes with it).
    QMap<QString, qint64> antesDoCorte;
    {
        SqlConnection db(banco_);
        QStringList inteiras;
        for (const auto &t : db.query("SELECT s.name AS nome FROM dbstat s JOIN sqlite_master m ON m.name = s.name "
                                      "AND m.type = 'table' GROUP BY s.name HAVING max(s.pageno) * 4096 <= ?",
                                      {kCorte}))
            inteiras << t.value("nome").toString();
        for (const QString &t : inteiras) {
            QStringList ligadas{"1"};
            for (const auto &k : db.query("SELECT \"from\" AS de, \"table\" AS pai FROM pragma_foreign_key_list(?)", {t}))
                if (!inteiras.contains(k.value("pai").toString())) ligadas << "\"" + k.value("de").toString() + "\" IS NULL";
            antesDoCorte.insert(t, contarOnde(db, QStringLiteral("SELECT count(*) AS n FROM \"%1\" WHERE %2").arg(t, ligadas.join(" AND "))));
        }
    }
    {
        QFile f(banco_);
        ASSERT_TRUE(f.resize(kCorte));
    }
    const QByteArray cortado = conteudo(banco_);
    {
        // Of those, the ones the cut file still names (the rest of its schema is past the cut).
        SqlConnection db(banco_, false, true);
        db.execute("PRAGMA writable_schema = ON");
        QStringList nomeadas;
        for (const auto &t : db.query("SELECT name FROM pragma_table_list WHERE schema = 'main'")) nomeadas << t.value("name").toString();
        for (const QString &t : antesDoCorte.keys())
            if (!nomeadas.contains(t)) antesDoCorte.remove(t);
    }
    for (const char *t : {"dados_empresa", "operador", "login", "app_config", "base_centralizada"})
        EXPECT_TRUE(antesDoCorte.contains(t)) << t;
    // A replaced database newer than the repair's copy: the housekeeping of
    // the next start keeps both.
    arquivoDatado(pasta_ + "/quelto_db_deletado_2026-01-01T08-00-00.000.db", 3600);

    iniciar();
    ErroInicializacaoAppPage *pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->tituloLabel()->text(), "Banco de dados corrompido.");
    ASSERT_NE(pagina->botao("restaurarBancoDados"), nullptr);
    root_.widget->grab().save(pastaDeSaida() + "/reparo_pagina_de_erro.png");

    SQFLiteHelper::closeDb();
    const Resposta r = repararPelaPagina(pagina, banco_, QStringLiteral("reparo_sucesso"));
    EXPECT_TRUE(r.sucesso) << r.texto.toStdString() << "\n" << r.comMais.toStdString();
    EXPECT_TRUE(r.texto.startsWith("Banco de dados restaurado com sucesso")) << r.texto.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }, 30000))
        << root_.nav().currentPath().toStdString();
    root_.widget->grab().save(pastaDeSaida() + "/reparo_login.png");
    // The damage the start met was the old file's: the next start checks nothing.
    EXPECT_FALSE(banco_danificado::marcado());

    SQFLiteHelper::closeDb();
    SqlConnection db(banco_);
    EXPECT_EQ(db.query("PRAGMA integrity_check").value(0).first().toString(), "ok");
    EXPECT_EQ(db.query("SELECT nome FROM dados_empresa").value(0).value("nome").toString(), "Mercado Bom Preço");
    EXPECT_EQ(db.userVersion(), SQFLiteHelper::kDatabaseVersion);
    // The city list lay past the cut; it ships with the program and comes back
    // whole, the company's city with it.
    EXPECT_EQ(contar(db, "cidade"), qint64(CidadeDataLoader().openCsvFile().size()));
    EXPECT_EQ(db.query("SELECT c.descricao FROM dados_empresa e JOIN cidade c ON c.id_cidade = e.id_cidade")
                  .value(0)
                  .value("descricao")
                  .toString(),
              "Curitiba");
    for (auto it = antesDoCorte.cbegin(); it != antesDoCorte.cend(); ++it)
        // The start may add the rows a table ships with.
        EXPECT_GE(contar(db, it.key().toUtf8().constData()), it.value()) << it.key().toStdString();

    const QStringList arquivos = arquivosDoBanco();
    EXPECT_FALSE(arquivos.contains("quelto_db.sql"));
    EXPECT_FALSE(arquivos.contains("quelto_db_recuperado.db"));
    ASSERT_FALSE(guardado().isEmpty()) << arquivos.join(", ").toStdString();
    EXPECT_EQ(conteudo(guardado()), cortado) << "the damaged file is kept whole, past the next start's housekeeping";
}

// Pages lost in the middle of the products: the rescue keeps every readable
// row, the shop starts again on it.
TEST_F(ReparoPelaPagina, PaginasPerdidasNoMeioFicamDeForaEORestoVolta) {
    qint64 produtosAntes = 0;
    {
        SqlConnection db(banco_);
        produtosAntes = contar(db, "produto");
        // Three leaves of the products, in the middle of the file.
        const auto paginas = db.query(
            "SELECT pageno FROM dbstat WHERE name = 'produto' AND pagetype = 'leaf' ORDER BY pageno LIMIT 3 OFFSET 40");
        ASSERT_EQ(paginas.size(), 3);
        QFile f(banco_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (const auto &p : paginas) {
            f.seek((p.value("pageno").toLongLong() - 1) * 4096);
            f.write(QByteArray(4096, '\0'));
        }
    }
    // Met in use: the next start checks the file and stops on it.
    banco_danificado::registrar(banco_, QStringLiteral("database disk image is malformed"));
    iniciar();
    ErroInicializacaoAppPage *pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    SQFLiteHelper::closeDb();
    const Resposta r = repararPelaPagina(pagina, banco_);
    EXPECT_TRUE(r.sucesso) << r.texto.toStdString() << "\n" << r.comMais.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }, 30000))
        << root_.nav().currentPath().toStdString();

    SQFLiteHelper::closeDb();
    SqlConnection db(banco_);
    const qint64 produtos = contar(db, "produto");
    EXPECT_LT(produtos, produtosAntes);
    EXPECT_GT(produtos, produtosAntes - 3 * 60) << "only the rows of the three lost pages are missing";
    // And the shop is told how many.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_TRUE(r.comMais.contains(QStringLiteral("\nProduto (produto): %1 de %2 linha(s) não puderam ser recuperadas.\n")
                                       .arg(brasil.toString(produtosAntes - produtos), brasil.toString(produtosAntes))))
        << r.comMais.toStdString();
    EXPECT_EQ(contar(db, "operador"), 1);
    EXPECT_EQ(contar(db, "dados_empresa"), 1);
    EXPECT_EQ(db.query("PRAGMA integrity_check").value(0).first().toString(), "ok");
}

// Nothing after the first page can be read: nothing is installed, the file
// stays byte for byte, the dialog says so in Portuguese with the reason under
// "Ver mais", and the restart lands on the same page.
TEST_F(ReparoPelaPagina, UmArquivoSemSalvacaoFicaComoEstavaEOUsuarioSabePorque) {
    {
        QFile f(banco_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        f.seek(4096);
        f.write(QByteArray(int(size - 4096), '\x5a'));
    }
    const QByteArray original = conteudo(banco_);
    const QStringList antes = arquivosDoBanco();

    iniciar();
    Guardado<ErroInicializacaoAppPage> pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    auto texto = std::make_shared<QString>();
    auto expandido = std::make_shared<QString>();
    auto recolhido = std::make_shared<QString>();
    pela_janela::quando([] { return dialogoAberto("ErrorDialog"); },
                        [texto, expandido, recolhido](Guardado<QWidget> d) {
                            *texto = textoDe(d, "error message");
                            const Guardado verMais = d->findChild<QPushButton *>("verMais");
                            ASSERT_NE(verMais, nullptr);
                            EXPECT_EQ(verMais->text(), "Ver mais");
                            pela_janela::clicar(verMais);
                            *expandido = textoDe(d, "error message");
                            EXPECT_EQ(verMais->text(), "Ver menos");
                            retrato(d, "reparo_sem_salvacao");
                            pela_janela::clicar(verMais);
                            *recolhido = textoDe(d, "error message");
                            pela_janela::clicar(d->findChild<QPushButton *>("BtnOkErrorDialog"));
                        });
    pela_janela::clicar(pagina->botao("restaurarBancoDados"));
    const QString semSalvacao =
        QStringLiteral(
            "Erro ao restaurar o banco de dados: não foi possível recuperar os dados do arquivo danificado, que foi mantido "
            "como estava.\nPara voltar a usar o sistema, restaure um backup: use \"Redefinir Dados\" e, na tela inicial, "
            "\"Restaurar backup\".\nO arquivo danificado fica guardado na pasta %1: hoje como quelto_db.db e, depois de "
            "\"Redefinir Dados\", como quelto_db_deletado_<data e hora>.db. O sistema não o apaga.")
            .arg(QDir::toNativeSeparators(pasta_));
    EXPECT_EQ(*texto, semSalvacao);
    // The schema went with the pages: the tables are named.
    EXPECT_TRUE(expandido->startsWith(semSalvacao + "\n\nDetalhes: O banco recuperado não tem os dados da empresa.\n"
                                                    "Tabelas que não puderam ser recuperadas: "))
        << expandido->toStdString();
    for (const char *t : {"dados_empresa", "operador", "produto", "venda"}) EXPECT_TRUE(expandido->contains(t)) << t;
    EXPECT_EQ(*recolhido, semSalvacao);

    // The restart finds the same damaged file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPage() != pagina; }, 30000));
    pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->tituloLabel()->text(), "Banco de dados corrompido.");
    SQFLiteHelper::closeDb();
    EXPECT_EQ(conteudo(banco_), original);
    // Beside it only the mark by which every start checks it again.
    QStringList esperados = antes;
    esperados << QFileInfo(banco_danificado::caminhoMarca()).fileName();
    esperados.sort();
    EXPECT_EQ(arquivosDoBanco(), esperados);
}

// A file the repair refuses, then "Redefinir Dados" as the refusal advises,
// then a backup restored on the new installation: the restore sets aside the
// reset's empty file after the damaged one, and the starts that follow still
// keep the damaged file, byte for byte, where the refusal said.
TEST_F(ReparoPelaPagina, OArquivoRecusadoFicaGuardadoDepoisDeRedefinirERestaurar) {
    QTemporaryDir copias;
    const QString backup = copias.filePath(QStringLiteral("backup_da_loja.db"));
    ASSERT_TRUE(QFile::copy(banco_, backup));
    {
        QFile f(banco_);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray resto(int(f.size() - 4096), '\0');
        QRandomGenerator gerador(79);
        for (char &c : resto) c = char(gerador.bounded(256));
        f.seek(4096);
        f.write(resto);
    }
    const QByteArray danificado = conteudo(banco_);

    iniciar();
    Guardado<ErroInicializacaoAppPage> pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    pela_janela::quando([] { return dialogoAberto("ErrorDialog"); },
                        [](QWidget *d) { pela_janela::clicar(d->findChild<QPushButton *>("BtnOkErrorDialog")); });
    pela_janela::clicar(pagina->botao("restaurarBancoDados"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPage() != pagina; }, 30000));
    pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    ASSERT_NE(pagina->botao("redefinirDados"), nullptr);
    pela_janela::clicar(pagina->botao("redefinirDados"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPath() == PrimeirosPassosPage::kRotaApresentacao; }, 30000))
        << root_.nav().currentPath().toStdString();

    // "Restaurar backup" on the new installation's first screen.
    RestaurarBackupService(std::make_shared<DadosEmpresaRepositoryLocal>()).restaurarBackup(QFileInfo(backup));
    for (int inicio = 0; inicio < 2; ++inicio) {
        root_.widget->restart();
        EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }, 30000))
            << root_.nav().currentPath().toStdString();
    }
    SQFLiteHelper::closeDb();
    QStringList guardados;
    for (const QString &f : arquivosDoBanco().filter(QRegularExpression("^quelto_db_deletado_.*\\.db$")))
        if (conteudo(pasta_ + QStringLiteral("/") + f) == danificado) guardados << f;
    EXPECT_EQ(guardados.size(), 1) << arquivosDoBanco().join(", ").toStdString();
}

namespace {

// A sale of `linhas` lines of 2 rice bags each, paid in cash.
void inserirVendaDeArroz(Database &db, const QString &id, int codigo, int linhas) {
    const double total = 51.8 * linhas;
    db.execute(QStringLiteral(
                   "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                   "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                   "valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                   "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco) VALUES (?, "
                   "'2026-01-02T10:00:00.000', '2026-01-02T10:01:00.000', ?, 1, 'dispositivo', ?, 0, 0, ?, 0, 0, 0, ?, 0, ?, ?, 0)"),
               {id, codigo, total, total, total, total, total});
    for (int i = 1; i <= linhas; ++i)
        db.execute(QStringLiteral(
                       "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                       "casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, "
                       "informado_desconto_percentual_ou_reais, valor_total_liquido, desconto_reais_operacao, "
                       "taxa_entrega_reais_operacao, valor_total_operacao, cancelado) VALUES (?, '2026-01-02T10:00:00.000', ?, "
                       "'p1', 'Arroz tipo 1 5kg', 'UN', 0, 2, 25.9, 51.8, 0, 0, 0, 51.8, 0, 0, 51.8, 0)"),
                   {QStringLiteral("%1-%2").arg(id).arg(i), id});
    db.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                              "forma_pagamento, valor) VALUES (?, '2026-01-02T10:00:00.000', ?, 0, ?)"),
               {QStringLiteral("%1-f").arg(id), id, total});
}

// The shop, written by the program on a new file: the company, two operators
// who log in and two products, the first with its barcode; `vendas` runs on
// it next, and `depois` on the file once the program closed it. Its bytes.
QByteArray lojaEscrita(const std::function<void(Database &)> &vendas,
                       const std::function<void(SqlConnection &)> &depois = {}) {
    root_app::Root programa;
    auto db = SQFLiteHelper::getDb();
    EXPECT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Mercado Bom Preço")));
    EXPECT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Mercearia"),
                                    {{"p1", "Arroz tipo 1 5kg", "7891000100103", 25.9}, {"p2", "Feijão 1kg", "", 8.5}}));
    OperadorService().saveOrUpdate(OperadorDto(std::nullopt, "Ana", "ana", "1", EnumFuncaoOperador::admin));
    OperadorService().saveOrUpdate(OperadorDto(std::nullopt, "Bruno", "bruno", "2", EnumFuncaoOperador::caixa));
    vendas(*db);
    db.reset();
    SQFLiteHelper::closeDb();
    SqlConnection arquivo(SQFLiteHelper::getPath());
    loja_do_mes::chavesDoPrograma(arquivo);
    if (depois) depois(arquivo);
    return conteudo(SQFLiteHelper::getPath());
}

// A shop file as the previous build wrote it (schema 117, the tables that
// build had): the shop with one sale of one line. Built once.
const QByteArray &lojaDoArquivoAnterior() {
    static const QByteArray bytes =
        lojaEscrita([](Database &db) { inserirVendaDeArroz(db, QStringLiteral("v1"), 1, 1); },
                    [](SqlConnection &arquivo) {
                        arquivo_anterior::comoArquivoAnterior(arquivo);
                        arquivo.execute(QStringLiteral("VACUUM"));
                    });
    return bytes;
}

// The shop at this version after a day: a sale of two lines and one of one,
// all of the first product, and a barcode row the cloud's first load (which
// runs without foreign keys) left pointing at a product this shop never had.
// Built once.
const QByteArray &lojaDeHoje() {
    static const QByteArray bytes = lojaEscrita([](Database &db) {
        inserirVendaDeArroz(db, QStringLiteral("v1"), 1, 2);
        inserirVendaDeArroz(db, QStringLiteral("v2"), 2, 1);
        SQFLiteHelper::desabilitarForeignKeys(db);
        db.execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                                  "VALUES ('cb-nuvem', '2026-01-01T08:00:00.000', '7890000000017', 'p-nuvem')"));
        SQFLiteHelper::habilitarForeignKeys(db);
    });
    return bytes;
}

QByteArray cortado(const QByteArray &arquivo, qint64 tamanho) { return arquivo.left(tamanho); }

struct Dano {
    QString nome;
    QByteArray arquivo;
    bool semOperadores = false;  // the operators' rows are what it lost
};


}  // namespace

// The shop file of the previous build, cut at every 100,000 bytes up to its
// whole length, cut where the operators' rows begin, and with pages lost
// inside its tables, started by the program and repaired by a click on the
// start-up error page: the repair either gives back a file the program opens
// to its login with the company and an operator who logs in, or refuses,
// saying why under "Ver mais", with the damaged file byte for byte as it was.
// The whole file opens to the login without the error page.
TEST(ReparoDoArquivoAnterior, CadaDanoOuVoltaAteOLoginOuFicaComoEstava) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const QByteArray loja = lojaDoArquivoAnterior();
    ASSERT_GT(loja.size(), 1000000);
    const QList<qint64> operadores = paginasDe(loja, QStringLiteral("operador"));
    ASSERT_FALSE(operadores.isEmpty());
    QList<Dano> danos;
    for (qint64 corte = 100000; corte < loja.size(); corte += 100000)
        danos.push_back({QStringLiteral("cortado em %1").arg(corte), cortado(loja, corte)});
    danos.push_back({QStringLiteral("cortado antes dos usuários"), cortado(loja, (operadores.first() - 1) * 4096), true});
    danos.push_back({QStringLiteral("usuários perdidos no meio"), comPaginasZeradas(loja, operadores), true});
    for (const char *t : {"venda", "cidade", "cliente_endereco", "produto"})
        danos.push_back({QStringLiteral("%1 perdida no meio").arg(QLatin1String(t)),
                         comPaginasZeradas(loja, paginasDe(loja, QString::fromLatin1(t)).mid(0, 3))});
    danos.push_back({QStringLiteral("inteiro"), loja});

    int reparados = 0, recusados = 0;
    for (const Dano &dano : danos) {
        SCOPED_TRACE(dano.nome.toStdString());
        root_app::Root root;
        RestartAppUtils::setHandler([&root] { root.widget->restart(); });
        const QString banco = SQFLiteHelper::getPath();
        iniciarSobre(root, dano.arquivo);
        const auto naPagina = [&root](const char *rota) {
            return QTest::qWaitFor([&] { return root.nav().currentPath() == QLatin1String(rota); }, 30000);
        };
        if (dano.nome == QLatin1String("inteiro")) {
            EXPECT_TRUE(naPagina(PrimeirosPassosPage::kRotaLogin)) << root.nav().currentPath().toStdString();
            continue;
        }
        // The start itself meets the damage and offers the repair.
        const Guardado pagina = dynamic_cast<ErroInicializacaoAppPage *>(root.nav().currentPage());
        ASSERT_NE(pagina, nullptr) << "the start went to " << root.nav().currentPath().toStdString();
        ASSERT_EQ(pagina->tituloLabel()->text(), "Banco de dados corrompido.");
        ASSERT_NE(pagina->botao(QStringLiteral("restaurarBancoDados")), nullptr);
        // What the start left in place.
        SQFLiteHelper::closeDb();
        const QByteArray antes = conteudo(banco);

        const Resposta resposta = repararPelaPagina(pagina, banco);
        const QString &recusa = resposta.comMais;
        if (resposta.sucesso) {
            ++reparados;
            EXPECT_FALSE(dano.semOperadores) << "a file without its operators is no shop to log in to";
            EXPECT_TRUE(naPagina(PrimeirosPassosPage::kRotaLogin)) << root.nav().currentPath().toStdString();
            SQFLiteHelper::closeDb();
            SqlConnection db(banco);
            EXPECT_EQ(db.query("SELECT nome FROM dados_empresa WHERE data_hora_deletado IS NULL").value(0).value("nome").toString(),
                      "Mercado Bom Preço");
            EXPECT_GE(db.query("SELECT COUNT(*) AS n FROM operador WHERE data_hora_deletado IS NULL AND login IN ('ana', 'bruno')")
                          .value(0)
                          .value("n")
                          .toInt(),
                      1);
            EXPECT_EQ(db.userVersion(), SQFLiteHelper::kDatabaseVersion);
        } else {
            ++recusados;
            EXPECT_TRUE(recusa.startsWith("Erro ao restaurar o banco de dados: não foi possível recuperar")) << recusa.toStdString();
            EXPECT_TRUE(recusa.contains(QStringLiteral("O arquivo danificado fica guardado na pasta ") +
                                         QDir::toNativeSeparators(QFileInfo(banco).absolutePath())))
                << recusa.toStdString();
            const QString porque = recusa.section(QStringLiteral("\n\nDetalhes: "), 1);
            EXPECT_FALSE(porque.trimmed().isEmpty()) << recusa.toStdString();
            if (dano.semOperadores) { EXPECT_TRUE(porque.contains("usuário")) << porque.toStdString(); }
            EXPECT_TRUE(resposta.arquivo == antes) << "the damaged file is left byte for byte";
            EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPage() != pagina; }, 30000));
            SQFLiteHelper::closeDb();
        }
        std::cout << dano.nome.toStdString() << ": "
                  << (resposta.sucesso ? std::string("reparado") : recusa.section("Detalhes: ", 1).toStdString()) << "\n";
        RestartAppUtils::setHandler({});
    }
    EXPECT_GT(reparados, 0);
    EXPECT_GT(recusados, 0);
}

namespace {

// The pages of a table and of every index on it (or only of its indexes).
QList<qint64> paginasComIndices(const QByteArray &arquivo, const QString &tabela, bool soIndices = false) {
    return paginasOnde(arquivo, QStringLiteral("m.tbl_name = ? AND (m.type = 'index' OR NOT ?)"), {tabela, soIndices});
}


// The settings row as a new file has it, but what is this installation's own.
QVariantMap configuracaoDeUmArquivoNovo(SqlExecutor &db) {
    QVariantMap linha = db.query(QStringLiteral("SELECT * FROM app_config")).value(0);
    for (const char *c : {"id_app_config", "data_hora_criado", "serial_aplicativo", "serial_hardware"}) linha.remove(c);
    return linha;
}

}  // namespace

// What a repair could not give back, said to the shop: a table's rows that did
// not come back, rows others point at put back in part, the tables a lost page
// of the schema took with it; a settings row the program builds on a first
// start is built so. Each damage of a shop's file of today, met in use (the
// mark), is repaired by a click on the error page the next start shows; the
// success says in one line that something was lost and "Ver mais" names the
// tables and counts; a rescue that lost nothing is a plain success.
TEST(ReparoDoArquivoDeHoje, OSucessoDizOQueNaoVoltou) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const QByteArray loja = lojaDeHoje();
    const qint64 folhaDaEmpresa = folhaDoEsquemaDe(loja, "dados_empresa").first;
    const qint64 folhaDasVendas = folhaDoEsquemaDe(loja, "venda").first;
    ASSERT_GT(folhaDaEmpresa, 1);
    ASSERT_GT(folhaDasVendas, 1);
    const QString perdeu = QStringLiteral("Banco de dados restaurado com sucesso\n"
                                          "Alguns dados do arquivo danificado não puderam ser recuperados");
    const QString presumidas = QStringLiteral("Algumas tabelas perderam a sua declaração e as suas linhas voltaram nas colunas em que o "
                                              "programa as cria: confira-as em \"Ver mais\".");
    const QString itensPerdidos = QStringLiteral("Item da venda (venda_item): 3 de 3 linha(s) não puderam ser recuperadas.");
    // The sales whose lines were lost, by number and amount.
    const QStringList vendasSemItens{
        QStringLiteral("Venda 001.1: os itens somam R$\u00a00,00, mas a venda registra R$\u00a0103,60 (diferença de R$\u00a0103,60)."),
        QStringLiteral("Venda 001.2: os itens somam R$\u00a00,00, mas a venda registra R$\u00a051,80 (diferença de R$\u00a051,80).")};
    const QString configuracao = QStringLiteral(
        "app_config: as configurações do aplicativo deste computador não puderam ser recuperadas e foram refeitas como numa "
        "primeira instalação; as preferências voltam ao padrão.");
    const auto config = SchemaRegistry::freshInMemory(false);
    const QVariantMap configNova = configuracaoDeUmArquivoNovo(*config);

    const struct {
        const char *nome;
        QByteArray arquivo;
        bool sucesso;
        QString texto;            // as the answer shows it
        QStringList nosDetalhes;  // lines "Ver mais" shows (none: it offers none)
        std::function<void(SqlConnection &)> depois;
    } casos[] = {
        {"itens das vendas perdidos", comPaginasZeradas(loja, paginasDe(loja, "venda_item")), true,
         perdeu + ", entre eles 3 item(ns) de venda.", QStringList{itensPerdidos} + vendasSemItens,
         [](SqlConnection &db) {
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda"), 2);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_item"), 0);
         }},
        // The page's header survives and still counts its cells; none of them reads.
        {"itens das vendas apagados sob o cabeçalho", comCelulasZeradas(loja, paginasDe(loja, "venda_item").first()), true,
         perdeu + ", entre eles 3 item(ns) de venda.", QStringList{itensPerdidos} + vendasSemItens,
         [](SqlConnection &db) { EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_item"), 0); }},
        // The sales lost whole: their lines and payments stay, and the sales
        // come back in part from them, numbered where the numbers lost tell
        // (none was written since), their number not named as unknown; the
        // next sale is numbered after theirs.
        {"vendas perdidas", comPaginasZeradas(loja, paginasDe(loja, "venda")), true,
         perdeu + ". Foram refeitos em parte, com o que ficou no arquivo, 2 venda(s): confira-os em \"Ver mais\". A próxima venda "
                  "deste computador será a 001.3.",
         {"Venda (venda): 2 de 2 linha(s) não puderam ser recuperadas inteiras; 2 foram refeitas em parte (abaixo).",
          "Venda (venda): 2 linha(s) se perderam com o dano e foram refeitas em parte, com as mesmas chaves, com o que dizem delas "
          "as linhas que as apontam: 2 linha(s) de Forma de pagamento da venda (venda_forma_pagamento) (R$\u00a0155,40) e 3 "
          "linha(s) de Item da venda (venda_item) (R$\u00a0155,40). Não se sabe delas, e deve ser conferido ou informado de novo: "
          "Conclusão da venda (presumido), Situação da venda, Desconto, Totais da venda, Dados do cliente na venda, …",
          "Venda 001.1 (R$\u00a0103,60), de 02/01/2026 10:00: a venda se perdeu e foi refeita em parte com os itens, taxas e "
          "pagamentos que ficaram.",
          "Venda 001.2 (R$\u00a051,80), de 02/01/2026 10:00: a venda se perdeu e foi refeita em parte com os itens, taxas e "
          "pagamentos que ficaram.",
          "A próxima venda deste computador será a 001.3, depois dos números das vendas que se perderam."},
         [](SqlConnection &db) {
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda WHERE codigo_venda IN (1, 2) AND observacao LIKE 'Venda "
                                      "recuperada em parte:%' AND abs(valor_total - valor_pago) < 0.005"),
                       2);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_item"), 3);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_forma_pagamento"), 2);
             // The only link broken is the one the cloud's barcode had before the damage.
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM pragma_foreign_key_check WHERE \"table\" <> 'prod_cod_barras'"), 0);
             EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(&db), 3);
         }},
        // The tables the lost page of the schema declared get their rows back,
        // in the columns a new file has, as the file shows it was: the shop is
        // told to check them.
        {"esquema das vendas perdido", comPaginasZeradas(loja, {folhaDasVendas}), true,
         "Banco de dados restaurado com sucesso\n" + presumidas,
         {"Venda (venda): a declaração da tabela se perdeu; 2 linha(s) encontradas fora das tabelas foram devolvidas nas colunas em "
          "que o programa cria a tabela, como o arquivo mostra nas tabelas que ainda declara. Confira os seus valores: não há como "
          "ter certeza de que valor é de que coluna."},
         [](SqlConnection &db) {
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda"), 2);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_item"), 3);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_forma_pagamento"), 2);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM sqlite_master WHERE name LIKE 'lost%'"), 0);
             EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(&db), 3);
         }},
        // The lines of the products lost stay; the product they point at comes
        // back in part from them, the one no line points at is lost.
        {"produtos perdidos", comPaginasZeradas(loja, paginasDe(loja, "produto")), true, perdeu + ".",
         // The barcode the cloud left pointing at a product this shop never had stays as it was.
         {"Produto (produto): 2 de 2 linha(s) não puderam ser recuperadas inteiras; 1 foram refeitas em parte (abaixo).",
          "Produto (produto): 1 linha(s) se perderam com o dano e foram refeitas em parte, com as mesmas chaves, com o que dizem "
          "delas as linhas que as apontam: 1 linha(s) de Código de barras (prod_cod_barras) e 3 linha(s) de Item da venda "
          "(venda_item) (R$\u00a0155,40). Refeitas: Arroz tipo 1 5kg. Não se sabe delas, e deve ser conferido ou informado de novo: "
          "Subgrupo, Grupo, …"},
         [](SqlConnection &db) {
             EXPECT_EQ(db.query("SELECT descricao, preco_venda FROM produto").value(0),
                       (QVariantMap{{"descricao", "Arroz tipo 1 5kg (recuperado em parte)"}, {"preco_venda", 25.9}}));
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM prod_cod_barras"), 2);
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_item"), 3);
         }},
        {"produtos perdidos com os índices", comPaginasZeradas(loja, paginasComIndices(loja, "produto")), true, perdeu + ".",
         // With the product pages its index went too: whether the shop had the product the cloud's barcode
         // points at cannot be told, both come back in part.
         {"Produto (produto): as linhas do arquivo danificado não puderam ser contadas; ao menos 2 se perderam e 0 foram "
          "recuperadas.",
          "Produto (produto): 2 linha(s) se perderam com o dano e foram refeitas em parte, com as mesmas chaves, com o que dizem "
          "delas as linhas que as apontam: 2 linha(s) de Código de barras (prod_cod_barras) e 3 linha(s) de Item da venda "
          "(venda_item) (R$\u00a0155,40). Refeitas: Arroz tipo 1 5kg e Sem nome. Não se sabe delas, e deve ser conferido ou "
          "informado de novo: Descrição, Unidade, …"},
         [](SqlConnection &db) { EXPECT_TRUE(db.query("PRAGMA foreign_key_check").isEmpty()); }},
        {"esquema da empresa perdido", comPaginasZeradas(loja, {folhaDaEmpresa}), true,
         "Banco de dados restaurado com sucesso\n" + presumidas,
         {"Configurações do aplicativo (app_config): a declaração da tabela se perdeu; 1 linha(s) encontradas fora das tabelas "
          "foram devolvidas nas colunas em que o programa cria a tabela, como o arquivo mostra nas tabelas que ainda declara. "
          "Confira os seus valores: não há como ter certeza de que valor é de que coluna.",
          "Informações da empresa (dados_empresa): a declaração da tabela se perdeu; 1 linha(s) encontradas fora das tabelas foram "
          "devolvidas nas colunas em que o programa cria a tabela, como o arquivo mostra nas tabelas que ainda declara. Confira os "
          "seus valores: não há como ter certeza de que valor é de que coluna."},
         [](SqlConnection &db) {
             EXPECT_EQ(db.query("SELECT nome FROM dados_empresa").value(0).value("nome").toString(), "Mercado Bom Preço");
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM sqlite_master WHERE name LIKE 'lost%'"), 0);
         }},
        {"configuração perdida", comPaginasZeradas(loja, paginasDe(loja, "app_config")), true,
         "Banco de dados restaurado com sucesso\nAs configurações do aplicativo foram refeitas como numa primeira instalação.",
         {configuracao},
         [&configNova](SqlConnection &db) {
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM app_config"), 1);
             EXPECT_EQ(configuracaoDeUmArquivoNovo(db), configNova);
             EXPECT_FALSE(db.query("SELECT serial_aplicativo FROM app_config").value(0).value("serial_aplicativo").toString().isEmpty());
             EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM venda_item"), 3);
         }},
        // The city list ships with the program and comes back whole: nothing lost.
        {"cidades perdidas com os índices", comPaginasZeradas(loja, paginasComIndices(loja, "cidade")), true,
         "Banco de dados restaurado com sucesso", {},
         [](SqlConnection &db) {
             EXPECT_EQ(db.query("SELECT c.descricao FROM dados_empresa e JOIN cidade c ON c.id_cidade = e.id_cidade")
                           .value(0)
                           .value("descricao")
                           .toString(),
                       "Curitiba");
         }},
        // Every row is still in the table's own pages.
        {"índice das cidades perdido", comPaginasZeradas(loja, paginasComIndices(loja, "cidade", true).mid(0, 1)), true,
         "Banco de dados restaurado com sucesso", {}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        root_app::Root root;
        RestartAppUtils::setHandler([&root] { root.widget->restart(); });
        const QString banco = SQFLiteHelper::getPath();
        // Met in use: the next start checks the file.
        iniciarSobre(root, c.arquivo, true);
        const Guardado pagina = dynamic_cast<ErroInicializacaoAppPage *>(root.nav().currentPage());
        ASSERT_NE(pagina, nullptr) << "the start went to " << root.nav().currentPath().toStdString();
        SQFLiteHelper::closeDb();

        const Resposta r = repararPelaPagina(pagina, banco, QStringLiteral("reparo_%1").arg(&c - casos));
        EXPECT_EQ(r.sucesso, c.sucesso);
        if (c.sucesso) {
            EXPECT_EQ(r.texto, c.texto);
            const QString mais = r.comMais.section(QStringLiteral("\n\n"), 1);
            const QStringList linhas = mais.split('\n', Qt::SkipEmptyParts);
            // A line given up to "…": a line that begins so.
            for (const QString &l : c.nosDetalhes)
                EXPECT_TRUE(l.endsWith(u'…') ? !linhas.filter(QRegularExpression("^" + QRegularExpression::escape(l.chopped(1)))).isEmpty()
                                              : linhas.contains(l))
                    << l.toStdString() << "\n in:\n" << mais.toStdString();
            if (c.nosDetalhes.isEmpty()) {
                EXPECT_TRUE(r.comMais.isEmpty()) << r.comMais.toStdString();
            } else {
                EXPECT_TRUE(!linhas.isEmpty() && linhas.last().startsWith("O arquivo danificado fica guardado na pasta " +
                                                     QDir::toNativeSeparators(QFileInfo(banco).absolutePath()) +
                                                     " como quelto_db_corrompido_deletado_"))
                    << mais.toStdString();
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }, 30000))
                << root.nav().currentPath().toStdString();
            SQFLiteHelper::closeDb();
            // The damaged file is kept whole, under the name the details give.
            const QStringList guardados = QDir(QFileInfo(banco).absolutePath())
                                              .entryList({"quelto_db_corrompido_deletado_*.db"}, QDir::Files);
            ASSERT_EQ(guardados.size(), 1);
            EXPECT_EQ(conteudo(QFileInfo(banco).absolutePath() + "/" + guardados.first()), c.arquivo);
            if (!c.nosDetalhes.isEmpty()) { EXPECT_TRUE(mais.endsWith(" como " + guardados.first() + ".")) << mais.toStdString(); }
            SqlConnection db(banco);
            EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM dados_empresa"), 1);
            EXPECT_EQ(contarOnde(db, "SELECT COUNT(*) AS n FROM operador WHERE login IN ('ana', 'bruno')"), 2);
            if (c.depois) c.depois(db);
        } else {
            for (const QString &l : c.nosDetalhes)
                EXPECT_TRUE(r.comMais.endsWith("\n\nDetalhes: " + l)) << r.comMais.toStdString();
            EXPECT_TRUE(r.arquivo == c.arquivo) << "the damaged file is left byte for byte";
            EXPECT_TRUE(QTest::qWaitFor([&] { return root.nav().currentPage() != pagina; }, 30000));
            SQFLiteHelper::closeDb();
        }
        RestartAppUtils::setHandler({});
    }
}

// The repair of a big file takes minutes: its loading dialog names each step
// as it comes, the rows the rescue has passed on while it runs, the rows found
// apart put back group by group, the check of the rows that point at others
// table by table. The rescue waits until the
// test listens to the dialog, and writes half of what it found, then the rest
// a second later.
TEST(ReparoDoArquivoDeHoje, OReparoMostraCadaEtapa) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const QByteArray loja = lojaDeHoje();
    QTemporaryDir ferramentas;
    const QString segue = ferramentas.filePath(QStringLiteral("segue")), saida = ferramentas.filePath(QStringLiteral("saida"));
    ASSERT_FALSE(sqlite3_teste::comAntes(ferramentas.path(),
                                         QStringLiteral("case \"$*\" in *.recover*) while [ ! -e '%1' ]; do sleep 0.05; done; "
                                                        "'%2' \"$@\" > '%3'; n=$(wc -l < '%3'); head -n $((n / 2)) '%3'; sleep 1; "
                                                        "tail -n +$((n / 2 + 1)) '%3'; exit;; esac")
                                             .arg(segue, sqlite3_teste::instalado(), saida))
                     .isEmpty());
    const QByteArray caminhos = qgetenv("PATH");
    qputenv("PATH", ferramentas.path().toUtf8() + ':' + caminhos);
    root_app::Root root;
    RestartAppUtils::setHandler([&root] { root.widget->restart(); });
    iniciarSobre(root, comPaginasZeradas(loja, {folhaDoEsquemaDe(loja, "venda").first}), true);
    const Guardado pagina = dynamic_cast<ErroInicializacaoAppPage *>(root.nav().currentPage());
    ASSERT_NE(pagina, nullptr) << "the start went to " << root.nav().currentPath().toStdString();
    SQFLiteHelper::closeDb();

    auto etapas = std::make_shared<QStringList>();
    pela_janela::quando([] { return pela_janela::aberta("loading dialog"); },
                        [etapas, segue](QWidget *w) {
                            const Guardado d = qobject_cast<LoadingDialog *>(w);
                            ASSERT_NE(d, nullptr);
                            d->controller()->setMessageCallback([etapas, d](const QString &t) {
                                if (etapas->filter("Conferindo as ligações").isEmpty() && t.contains("Conferindo as ligações"))
                                    d->grab().save(pastaDeSaida() + "/reparo_etapa.png");
                                etapas->append(t);
                            });
                            QFile(segue).open(QIODevice::WriteOnly);
                        });
    const Resposta r = repararPelaPagina(pagina, SQFLiteHelper::getPath());
    qputenv("PATH", caminhos);
    RestartAppUtils::setHandler({});
    EXPECT_TRUE(r.sucesso) << r.texto.toStdString() << "\n" << r.comMais.toStdString();
    const QString prefixo = QStringLiteral("Restaurando o banco de dados...\n");
    // The listening starts as the dialog is found, at or before the rescue's
    // read of the file: the steps before the rows' count come in their order.
    const QString contagem = prefixo + QStringLiteral("Recuperando as linhas do arquivo danificado... (");
    const auto conta = [&](const QString &t) { return t.startsWith(contagem); };
    const qsizetype contando = std::find_if(etapas->cbegin(), etapas->cend(), conta) - etapas->cbegin();
    ASSERT_LT(contando, etapas->size()) << etapas->join("\n").toStdString();
    const QStringList antes{prefixo + "Lendo o arquivo danificado...",
                            prefixo + "Recuperando as linhas do arquivo danificado..."};
    const QStringList vistas = etapas->mid(0, contando);
    EXPECT_TRUE(vistas.isEmpty() || vistas == antes || vistas == antes.mid(1)) << vistas.join("\n").toStdString();
    // The count moves while the rows come.
    QList<int> contas;
    for (const QString &t : etapas->filter(contagem)) contas << t.mid(contagem.size()).section(' ', 0, 0).remove('.').toInt();
    ASSERT_GE(contas.size(), 2) << etapas->join("\n").toStdString();
    EXPECT_GT(contas.first(), 0);
    for (int i = 1; i < contas.size(); ++i) EXPECT_GE(contas[i], contas[i - 1]);
    EXPECT_GT(contas.last(), contas.first());
    const qsizetype ultimaConta = etapas->size() - 1 - (std::find_if(etapas->crbegin(), etapas->crend(), conta) - etapas->crbegin());
    EXPECT_EQ(etapas->value(ultimaConta + 1), prefixo + "Conferindo o banco recuperado...");
    // The rows found apart go back group by group, index by index, counted.
    const QStringList devolvendo = etapas->filter("Devolvendo às tabelas as linhas encontradas fora delas (");
    ASSERT_GE(devolvendo.size(), 2) << etapas->join("\n").toStdString();
    EXPECT_EQ(devolvendo.first(),
              prefixo + QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas (1 de %1)...").arg(devolvendo.size()));
    EXPECT_EQ(devolvendo.last(), prefixo + QStringLiteral("Devolvendo às tabelas as linhas encontradas fora delas (%1 de %1)...")
                                               .arg(devolvendo.size()));
    const QStringList ligacoes = etapas->filter("Conferindo as ligações entre as tabelas (");
    ASSERT_GT(ligacoes.size(), 50) << etapas->join("\n").toStdString();
    EXPECT_EQ(ligacoes.first(), prefixo + QStringLiteral("Conferindo as ligações entre as tabelas (1 de %1)...").arg(ligacoes.size()));
    EXPECT_EQ(ligacoes.last(),
              prefixo + QStringLiteral("Conferindo as ligações entre as tabelas (%1 de %1)...").arg(ligacoes.size()));
    EXPECT_EQ(etapas->last(), prefixo + "Abrindo o banco recuperado como o próximo início...");
    for (const QString &t : *etapas) EXPECT_TRUE(t.startsWith(prefixo)) << t.toStdString();
}

// The page of the schema that declares the till's tables lost with a leaf of
// the previous build's shop: the till's tables held no row and leave their
// empty leaves behind, so they are not named lost beside the table whose rows
// went with the leaf (the sale's payments or lines show it held some); where
// a till table's own leaf went too, which of them held rows cannot be told
// and all are named.
TEST(ReparoDoArquivoAnterior, TabelasVaziasSemDeclaracaoNaoSaoDadasPorPerdidas) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const QByteArray loja = lojaDoArquivoAnterior();
    const auto esquema = folhaDoEsquemaDe(loja, "sangria");
    for (const char *t : {"fechamento_caixa", "suprimento", "venda_forma_pagamento", "venda_item"})
        ASSERT_TRUE(esquema.second.contains(t)) << t;
    const QString caixa = QStringLiteral("fechamento_caixa, sangria, suprimento, ");
    const struct {
        const char *nome, *tabela;
        QString perdidas;
    } casos[] = {
        {"com os pagamentos", "venda_forma_pagamento", "venda_forma_pagamento, venda_item"},
        {"com os itens", "venda_item", "venda_forma_pagamento, venda_item"},
        {"com a folha vazia da sangria", "sangria", caixa + "venda_forma_pagamento, venda_item"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<qint64> folhas = paginasDe(loja, QString::fromLatin1(c.tabela));
        ASSERT_EQ(folhas.size(), 1);
        QTemporaryDir tmp;
        const QString banco = tmp.filePath("quelto_db.db");
        paginas_do_arquivo::gravar(banco, comPaginasZeradas(loja, {esquema.first, folhas.first()}));
        ErroInicializacaoAppRepositoryLocal repo(
            ErroInicializacaoAppRepositoryLocal::Opcoes{banco, sqlite3_teste::instalado(), 60000, [] {}, {}});
        const auto reparo = repo.restaurarBancoDeDadosCorrompido();
        EXPECT_EQ(reparo.detalhes().section("Tabelas que não puderam ser recuperadas: ", 1).section(QLatin1Char('\n'), 0, 0).toStdString(), (c.perdidas + ".").toStdString())
            << reparo.detalhes().toStdString();
        SqlConnection db(banco);
        for (const char *t : {"fechamento_caixa", "sangria", "suprimento"})
            EXPECT_EQ(contarOnde(db, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(t))), 0) << t;
    }
}
