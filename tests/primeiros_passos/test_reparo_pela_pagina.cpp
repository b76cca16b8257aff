// The repair of a damaged shop file clicked through the start-up error page of
// the program itself: the rescue goes in only when it holds the shop, the
// program then starts on it; a file past rescue stays as it was.
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/primeiros_passos_controller.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/utils/restart_app_utils.h"
#include "tests/primeiros_passos/loja_grande.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kCorte = 800000;

// The shop, with enough products that the file goes well past the cut.
void criarLoja() { criarLojaGrande(6000); }

QByteArray conteudo(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        ErroInicializacaoAppPage *p = nullptr;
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
    // The tables whose pages all lie before the cut, with their rows.
    QMap<QString, qint64> antesDoCorte;
    {
        SqlConnection db(banco_);
        for (const auto &t : db.query("SELECT s.name AS nome FROM dbstat s JOIN sqlite_master m ON m.name = s.name "
                                      "AND m.type = 'table' GROUP BY s.name HAVING max(s.pageno) * 4096 <= ?",
                                      {kCorte}))
            antesDoCorte.insert(t.value("nome").toString(),
                                contar(db, t.value("nome").toString().toUtf8().constData()));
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
    // A replaced database newer than the repair's copy: the housekeeping keeps
    // only the newest of those, and the repair's copy is not one of them.
    arquivoDatado(pasta_ + "/quelto_db_deletado_2026-01-01T08-00-00.000.db", 3600);

    iniciar();
    ErroInicializacaoAppPage *pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->tituloLabel()->text(), "Banco de dados corrompido.");
    ASSERT_NE(pagina->botao("restaurarBancoDados"), nullptr);
    root_.widget->grab().save(pastaDeSaida() + "/reparo_pagina_de_erro.png");

    auto sucesso = std::make_shared<QString>();
    pela_janela::quando([] { return dialogoAberto("SuccessDialog"); },
                        [sucesso](QWidget *d) {
                            for (auto *l : d->findChildren<QLabel *>()) *sucesso += l->text();
                            d->grab().save(pastaDeSaida() + "/reparo_sucesso.png");
                            pela_janela::clicar(d->findChild<QPushButton *>());
                        });
    pela_janela::clicar(pagina->botao("restaurarBancoDados"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }, 30000))
        << root_.nav().currentPath().toStdString();
    EXPECT_TRUE(sucesso->contains("Banco de dados restaurado com sucesso")) << sucesso->toStdString();
    root_.widget->grab().save(pastaDeSaida() + "/reparo_login.png");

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
    // Where the start would have stopped had it read those pages.
    iniciar();
    root_.nav().replace(QString::fromLatin1(PrimeirosPassosPage::kRotaErro),
                        QVariantMap{{"erro", QVariant::fromValue(PrimeirosPassosController::tratarErro(std::make_exception_ptr(
                                                 DatabaseException(11, "database disk image is malformed"))))},
                                    {"stackTrace", QString()}});
    ErroInicializacaoAppPage *pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    pela_janela::quando([] { return dialogoAberto("SuccessDialog"); },
                        [](QWidget *d) { pela_janela::clicar(d->findChild<QPushButton *>()); });
    pela_janela::clicar(pagina->botao("restaurarBancoDados"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return root_.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }, 30000))
        << root_.nav().currentPath().toStdString();

    SQFLiteHelper::closeDb();
    SqlConnection db(banco_);
    const qint64 produtos = contar(db, "produto");
    EXPECT_LT(produtos, produtosAntes);
    EXPECT_GT(produtos, produtosAntes - 3 * 60) << "only the rows of the three lost pages are missing";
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
    ErroInicializacaoAppPage *pagina = paginaDeErro();
    ASSERT_NE(pagina, nullptr);
    auto texto = std::make_shared<QString>();
    auto expandido = std::make_shared<QString>();
    auto recolhido = std::make_shared<QString>();
    pela_janela::quando([] { return dialogoAberto("ErrorDialog"); },
                        [texto, expandido, recolhido](QWidget *d) {
                            *texto = textoDe(d, "error message");
                            auto *verMais = d->findChild<QPushButton *>("verMais");
                            ASSERT_NE(verMais, nullptr);
                            EXPECT_EQ(verMais->text(), "Ver mais");
                            pela_janela::clicar(verMais);
                            *expandido = textoDe(d, "error message");
                            EXPECT_EQ(verMais->text(), "Ver menos");
                            d->grab().save(pastaDeSaida() + "/reparo_sem_salvacao.png");
                            pela_janela::clicar(verMais);
                            *recolhido = textoDe(d, "error message");
                            pela_janela::clicar(d->findChild<QPushButton *>("BtnOkErrorDialog"));
                        });
    pela_janela::clicar(pagina->botao("restaurarBancoDados"));
    const QString semSalvacao = QStringLiteral(
        "Erro ao restaurar o banco de dados: não foi possível recuperar os dados do arquivo danificado, que foi mantido "
        "como estava.\nPara voltar a usar o sistema, restaure um backup: use \"Redefinir Dados\" e, na tela inicial, "
        "\"Restaurar backup\".");
    EXPECT_EQ(*texto, semSalvacao);
    EXPECT_EQ(*expandido, semSalvacao + "\n\nDetalhes: O banco recuperado não tem os dados da empresa.");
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
