// The repair clicked on the start-up error page of the program, in its window
// under a window manager, with the shop's data folder on a full disk.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/restart_app_utils.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/root_app.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

bool esperar(const std::function<bool()> &feito, int ms = 30000) { return QTest::qWaitFor(feito, espera(ms)); }

QWidget *dialogoAberto(const char *classe) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(classe)) return w;
    return nullptr;
}

// The answer of one click on "restaurarBancoDados": a success or the error's
// text, the dialog's picture in the output folder, closed by its button.
struct Resposta {
    bool sucesso = false;
    QString texto;
};
Resposta repararPelaPagina(ErroInicializacaoAppPage *pagina, const QString &foto) {
    auto r = std::make_shared<Resposta>();
    auto respondeu = std::make_shared<bool>(false);
    pela_janela::quando(
        [] { return dialogoAberto("SuccessDialog") ? dialogoAberto("SuccessDialog") : dialogoAberto("ErrorDialog"); },
        [r, respondeu, foto](Guardado<QWidget> d) {
            r->sucesso = QLatin1String(d->metaObject()->className()) == QLatin1String("SuccessDialog");
            if (auto *l = d->findChild<QLabel *>(QLatin1String(r->sucesso ? "dialog message" : "error message"))) r->texto = l->text();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            QTest::qWait(300);
            d->grab().save(pastaDeSaida() + QStringLiteral("/%1.png").arg(foto));
            pela_janela::clicar(d->findChild<QPushButton *>(r->sucesso ? "btn ok success" : "BtnOkErrorDialog"));
            *respondeu = true;
        },
        espera(90000));
    pela_janela::clicar(pagina->botao(QStringLiteral("restaurarBancoDados")));
    EXPECT_TRUE(esperar([&] { return *respondeu; }, 120000));
    return *r;
}

}  // namespace

// The data folder on a small filesystem of its own, filled by other files but
// for 64 KiB; the month's shop in it with a page of its products lost, met in
// use: the start stops on the error page. The repair clicked there says in
// Portuguese that the disk is full, the room it needs and to free room and
// try again, never to restore a backup or reset; the file stays byte for
// byte. Room freed, the same button clicked again repairs, and the program
// goes on to the login.
TEST(ReparoNaJanela, NumDiscoCheioOReparoPedeEspacoELiberadoReparaNoMesmoBotao) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small filesystem needs root";
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    root_app::Root root;
    RestartAppUtils::setHandler([&root] { root.widget->restart(); });
    root.widget.reset();
    SQFLiteHelper::closeDb();
    const QString banco = SQFLiteHelper::getPath(), pasta = QFileInfo(banco).absolutePath();
    QTemporaryDir fora;
    const QString sao = fora.filePath("loja.db");
    loja_do_mes::criar(sao, 300);
    const QByteArray loja = paginas_do_arquivo::conteudo(sao);
    const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(loja, QStringLiteral("d.name = 'produto' AND d.pagetype = 'leaf'"), {});
    ASSERT_FALSE(folhas.isEmpty());
    const QByteArray dano = paginas_do_arquivo::comPaginasZeradas(loja, {folhas.first()});

    QDir().mkpath(pasta);
    const QByteArray opcoes = QByteArray("size=") + QByteArray::number(4 * dano.size() + (4 << 20));
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, opcoes.constData()), 0) << std::strerror(errno);
    struct Desmontar {
        QString pasta;
        ~Desmontar() {
            SQFLiteHelper::closeDb();
            ::umount(QFile::encodeName(pasta).constData());
        }
    } desmontar{pasta};
    paginas_do_arquivo::gravar(banco, dano);
    banco_danificado::registrar(banco, QStringLiteral("database disk image is malformed"));
    const QString enchimento = pasta + QStringLiteral("/fotos.bin");
    {
        QFile f(enchimento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bloco(1 << 20, 'f');
        for (qint64 n = QStorageInfo(pasta).bytesAvailable() - (64 << 10); n > 0; n -= bloco.size())
            f.write(bloco.left(int(std::min<qint64>(n, bloco.size()))));
    }
    const QStringList antes = QDir(pasta).entryList(QDir::Files, QDir::Name);

    root.widget.reset(new AppWidget([] { return std::make_shared<AppModule>(); }));
    root.widget->resize(1000, 760);
    root.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.widget.get()));
    // The error page the program stands on now (after a refusal it starts again on it).
    Guardado<ErroInicializacaoAppPage> pagina = nullptr;
    const auto naPaginaDeErro = [&] {
        return esperar([&] { return (pagina = dynamic_cast<ErroInicializacaoAppPage *>(root.nav().currentPage())) != nullptr; });
    };
    ASSERT_TRUE(naPaginaDeErro()) << root.nav().currentPath().toStdString();
    SQFLiteHelper::closeDb();

    const Resposta cheio = repararPelaPagina(pagina, QStringLiteral("reparo_disco_cheio"));
    EXPECT_FALSE(cheio.sucesso);
    EXPECT_TRUE(cheio.texto.startsWith(QStringLiteral("Erro ao restaurar o banco de dados: o disco está cheio: o reparo precisa de "
                                                      "cerca de ")))
        << cheio.texto.toStdString();
    EXPECT_TRUE(cheio.texto.contains(QStringLiteral(" livres no disco da pasta %1, e há ").arg(pasta))) << cheio.texto.toStdString();
    EXPECT_TRUE(cheio.texto.contains(QStringLiteral("Libere espaço nesse disco")) && cheio.texto.contains(QStringLiteral("tente de novo")))
        << cheio.texto.toStdString();
    for (const char *nunca : {"backup", "Redefinir Dados", "database or disk is full", "Erro desconhecido"})
        EXPECT_FALSE(cheio.texto.contains(QLatin1String(nunca))) << nunca << ": " << cheio.texto.toStdString();
    SQFLiteHelper::closeDb();
    EXPECT_EQ(paginas_do_arquivo::conteudo(banco), dano) << "the file byte for byte";
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name), antes) << "nothing of the repair left on the disk";
    ASSERT_TRUE(QFile::remove(enchimento));
    ASSERT_TRUE(naPaginaDeErro()) << "still on the error page: " << root.nav().currentPath().toStdString();
    SQFLiteHelper::closeDb();
    const Resposta liberado = repararPelaPagina(pagina, QStringLiteral("reparo_disco_liberado"));
    EXPECT_TRUE(liberado.sucesso) << liberado.texto.toStdString();
    EXPECT_TRUE(esperar([&] { return root.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }))
        << root.nav().currentPath().toStdString();
    root.widget->grab().save(pastaDeSaida() + QStringLiteral("/reparo_disco_login.png"));
    root.widget.reset();
    RestartAppUtils::setHandler({});
}
