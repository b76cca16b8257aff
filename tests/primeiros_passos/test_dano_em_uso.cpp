// A shop file with damaged product pages, started and used as the program
// does: a start never upgrades a damaged file; a damaged page met while the
// program runs is shown in Portuguese and remembered, so that the next start
// checks the file and offers the repair; a sound current file's start runs no
// check at all.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/components/list/list_error_view.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/primeiros_passos/loja_grande.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The shop at the current version, `produto` over many leaf pages.
void criarLoja() { criarLojaGrande(2000); }

QByteArray conteudo(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Four leaf pages of the products overwritten, the file's length kept.
void danificarProdutos(const QString &path) {
    QList<qint64> folhas;
    qint64 tamanhoPagina = 0;
    {
        SqlConnection db(path, false, true);
        tamanhoPagina = db.query(QStringLiteral("PRAGMA page_size")).value(0).value("page_size").toLongLong();
        for (const auto &r : db.query(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'produto' AND "
                                                     "pagetype = 'leaf' ORDER BY pageno LIMIT 4 OFFSET 5")))
            folhas << r.value("pageno").toLongLong();
    }
    ASSERT_EQ(folhas.size(), 4);
    QFile f(path);
    const qint64 tamanho = f.size();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (qint64 p : folhas) {
        f.seek((p - 1) * tamanhoPagina);
        f.write(QByteArray(int(tamanhoPagina), '\x5a'));
    }
    f.close();
    ASSERT_EQ(QFileInfo(path).size(), tamanho);
}

void marcar() {
    QFile f(banco_danificado::caminhoMarca());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Closes every error dialog the program shows, keeping its text.
class Dialogos {
public:
    Dialogos() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || QLatin1String(w->metaObject()->className()) != QLatin1String("ErrorDialog")) continue;
                if (auto *l = w->findChild<QLabel *>(QStringLiteral("error message"))) textos << l->text();
                if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("BtnOkErrorDialog"))) ok->click();
            }
        });
        timer_.start(10);
    }
    QStringList textos;

private:
    QTimer timer_;
};

int versao(const QString &path) {
    SqlConnection db(path, false, true);
    return db.userVersion();
}

// The program itself, started on the data folder as it is now.
class Programa {
public:
    Programa() {
        widget_->resize(1000, 760);
        widget_->show();
    }
    ~Programa() {
        widget_.reset();
        SQFLiteHelper::closeDb();
    }
    modular::Navigator &nav() { return widget_->navigator(); }
    AppWidget &widget() { return *widget_; }
    // Where the start went once it chose.
    QString primeiraTela() {
        (void)QTest::qWaitFor([&] { return nav().currentPath() != "/"; }, 20000);
        return nav().currentPath();
    }
    ErroInicializacaoAppPage *paginaDeErro() { return dynamic_cast<ErroInicializacaoAppPage *>(nav().currentPage()); }

private:
    std::unique_ptr<AppWidget> widget_{new AppWidget([] { return std::make_shared<AppModule>(); })};
};

}  // namespace

// Starts on older and current files, sound or damaged, with or without a
// damage remembered from the last run: a damaged file goes to the repair
// untouched; only a file about to be upgraded, or one marked, is checked.
TEST(DanoEmUso, UmArquivoDanificadoNuncaEhAtualizadoEOInicioSoVerificaQuandoPrecisa) {
    const QString erro = QString::fromLatin1(PrimeirosPassosPage::kRotaErro);
    const QString login = QString::fromLatin1(PrimeirosPassosPage::kRotaLogin);
    const struct {
        const char *nome;
        int versao;
        bool danificado, marcado;
        QString rota;
        int verificacoes;
    } casos[] = {
        {"anterior danificado", arquivo_anterior::kVersao, true, false, erro, 1},
        {"bem mais antigo danificado", 102, true, false, erro, 1},
        {"anterior são", arquivo_anterior::kVersao, false, false, login, 1},
        {"atual são", SQFLiteHelper::kDatabaseVersion, false, false, login, 0},
        {"atual são com dano lembrado", SQFLiteHelper::kDatabaseVersion, false, true, login, 1},
        {"atual danificado com dano lembrado", SQFLiteHelper::kDatabaseVersion, true, true, erro, 1},
        // Nothing met the damage yet and the start reads no product page.
        {"atual danificado sem dano lembrado", SQFLiteHelper::kDatabaseVersion, true, false, login, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ScopedBaseDir base;
        criarLoja();
        const QString banco = SQFLiteHelper::getPath();
        if (c.versao != SQFLiteHelper::kDatabaseVersion) {
            SqlConnection db(banco, false);
            arquivo_anterior::comoArquivoAnterior(db, c.versao);
        }
        if (c.danificado) danificarProdutos(banco);
        if (c.marcado) marcar();
        const QByteArray antes = conteudo(banco);
        const int verificacoes = banco_danificado::verificacoesFeitas();
        {
            Programa programa;
            ASSERT_EQ(programa.primeiraTela(), c.rota);
            EXPECT_EQ(banco_danificado::verificacoesFeitas() - verificacoes, c.verificacoes);
            if (c.rota == erro) {
                ErroInicializacaoAppPage *pagina = programa.paginaDeErro();
                ASSERT_NE(pagina, nullptr);
                EXPECT_EQ(pagina->tituloLabel()->text(), "Banco de dados corrompido.");
                EXPECT_NE(pagina->botao("restaurarBancoDados"), nullptr);
                EXPECT_EQ(pagina->botao("fazerBackup"), nullptr);
            }
        }
        if (c.rota == erro) {
            EXPECT_TRUE(conteudo(banco) == antes) << "the damaged file is left byte for byte";
            // Kept for a start of the program itself on it.
            QFile::remove(pastaDeSaida() + QStringLiteral("/%1.db").arg(c.versao));
            QFile::copy(banco, pastaDeSaida() + QStringLiteral("/%1.db").arg(c.versao));
            EXPECT_TRUE(banco_danificado::marcado()) << "the next start checks it again";
        } else {
            EXPECT_EQ(versao(banco), SQFLiteHelper::kDatabaseVersion);
            EXPECT_FALSE(banco_danificado::marcado()) << "a file found sound is not checked again";
        }
    }
}

// The damage met while the program runs, through the product list: the list
// says in Portuguese what happened and what to do, and the restart the user
// makes offers the repair. A failure that is not damage is not remembered.
TEST(DanoEmUso, UmDanoEncontradoEmUsoEhExplicadoELevaAoReparoNoProximoInicio) {
    const QString frase = QStringLiteral("O banco de dados deste computador está danificado. Feche e abra o sistema "
                                         "novamente para restaurá-lo.");
    const struct {
        const char *nome;
        std::function<void(const QString &banco)> estragar;
        bool danificado;
        const char *depois;
    } casos[] = {
        {"páginas de produtos", danificarProdutos, true, PrimeirosPassosPage::kRotaErro},
        {"cabeçalho do arquivo",
         [](const QString &banco) {
             QFile f(banco);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(100, '\x5a'));
         },
         true, PrimeirosPassosPage::kRotaErro},
        {"tabela que falta, arquivo são",
         [](const QString &banco) {
             SqlConnection db(banco, false);
             db.execute(QStringLiteral("DROP TABLE produto"));
         },
         false, PrimeirosPassosPage::kRotaLogin},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ScopedBaseDir base;
        criarLoja();
        const QString banco = SQFLiteHelper::getPath();
        Programa programa;
        ASSERT_EQ(programa.primeiraTela(), PrimeirosPassosPage::kRotaLogin);
        c.estragar(banco);
        // Other screens meet the broken header too: each says the same.
        Dialogos dialogos;

        ASSERT_TRUE(programa.nav().push(QStringLiteral("/produto/")));
        Guardado<ListErrorView> falha = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (falha = programa.nav().currentPage()->findChild<ListErrorView *>()) != nullptr; }, 10000));
        if (c.danificado) { EXPECT_EQ(falha->text(), QStringLiteral("Erro: ") + frase); }
        else EXPECT_FALSE(falha->text().contains(frase)) << falha->text().toStdString();
        EXPECT_EQ(banco_danificado::marcado(), c.danificado);
        if (c.danificado) {
            programa.widget().grab().save(pastaDeSaida() + QStringLiteral("/dano_em_uso_lista_%1.png").arg(&c - casos));
            for (const QString &t : dialogos.textos) EXPECT_EQ(t, frase);
        }

        // The restart the message asks for.
        programa.widget().restart();
        EXPECT_TRUE(QTest::qWaitFor([&] { return programa.nav().currentPath() == QLatin1String(c.depois); }, 20000))
            << programa.nav().currentPath().toStdString();
        if (c.danificado) {
            ErroInicializacaoAppPage *pagina = programa.paginaDeErro();
            ASSERT_NE(pagina, nullptr);
            EXPECT_EQ(pagina->tituloLabel()->text(), "Banco de dados corrompido.");
            EXPECT_EQ(pagina->detalheLabel()->text(), "O banco de dados deste computador está danificado.");
            EXPECT_NE(pagina->botao("restaurarBancoDados"), nullptr);
            programa.widget().grab().save(pastaDeSaida() + QStringLiteral("/dano_em_uso_reinicio_%1.png").arg(&c - casos));
        }
    }
}
