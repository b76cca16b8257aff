// The repair clicked on the start-up error page of the program, in its window
// under a window manager, with the shop's data folder on a full disk.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/primeiros_passos/primeiros_passos_page.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/number_extensions.h"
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
    QString texto, comMais;  // comMais: with "Ver mais" open, where it offers it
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
            if (const Guardado verMais = d->findChild<QPushButton *>("verMais")) {
                pela_janela::clicar(verMais);
                if (auto *l = d->findChild<QLabel *>(QLatin1String(r->sucesso ? "dialog message" : "error message"))) r->comMais = l->text();
            }
            d->grab().save(pastaDeSaida() + QStringLiteral("/%1.png").arg(foto));
            pela_janela::clicar(d->findChild<QPushButton *>(r->sucesso ? "btn ok success" : "BtnOkErrorDialog"));
            *respondeu = true;
        },
        espera(90000));
    pela_janela::clicar(pagina->botao(QStringLiteral("restaurarBancoDados")));
    EXPECT_TRUE(esperar([&] { return *respondeu; }, 120000));
    return *r;
}

// The program started on the installation's file as it is now: its first screen.
void iniciar(root_app::Root &root) {
    root.widget.reset(new AppWidget([] { return std::make_shared<AppModule>(); }));
    root.widget->resize(1100, 760);
    root.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.widget.get()));
    ASSERT_TRUE(esperar([&] { return root.nav().currentPath() != QLatin1String("/"); }));
}

// What the tables board and the delivery board show once loaded: the
// tables' and tabs' cards by name and status, the delivery list's texts.
struct Quadros {
    QStringList mesas, delivery;
};
Quadros quadros(root_app::Root &root, const QString &foto) {
    Quadros q;
    EXPECT_TRUE(root.nav().push(QStringLiteral("/mesas_comandas/")));
    EXPECT_TRUE(esperar([&] {
        auto *p = qobject_cast<MesasComandasPage *>(root.nav().currentPage());
        if (!p || !p->isVisible() || p->controller()->loading.value()) return false;
        q.mesas.clear();
        for (CardMesaComanda *c : p->findChildren<CardMesaComanda *>()) {
            if (!c->isVisible()) continue;
            // Its name and the status its colour and ribbon show.
            q.mesas << c->objectName() + QStringLiteral("|") + QString::number(int(c->card()->status.value()));
        }
        return !q.mesas.isEmpty();
    })) << "the tables board";
    q.mesas.sort();
    root.widget->grab().save(pastaDeSaida() + QStringLiteral("/%1_mesas.png").arg(foto));
    root.nav().popPage(root.nav().currentPage());
    EXPECT_TRUE(root.nav().push(QStringLiteral("/delivery/")));
    EXPECT_TRUE(esperar([&] {
        auto *p = qobject_cast<DeliveryPage *>(root.nav().currentPage());
        QWidget *itens = p ? p->findChild<QWidget *>(QStringLiteral("itens pedidos")) : nullptr;
        if (!itens || !itens->isVisible()) return false;
        q.delivery.clear();
        for (QLabel *l : itens->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty()) q.delivery << l->text();
        return !q.delivery.isEmpty();
    })) << "the delivery board";
    root.widget->grab().save(pastaDeSaida() + QStringLiteral("/%1_delivery.png").arg(foto));
    root.nav().popPage(root.nav().currentPage());
    return q;
}

}  // namespace

// A shop with a table's sale (Mesa 5) and a delivery still open on today's
// till, and a table's sale of the first day (Mesa 1) paid and closed after
// one of its lines moved to another table, their sale rows lost with the
// pages that held them (met in use), the repair clicked on the error page:
// the tables board and the delivery board show the open ones open again and
// Mesa 1 free, as on the undamaged file; the report shown names each as put
// back open or finished, as presumed, never "como estava", and names no
// number of a sale that was not lost; the file keeps the open ones
// unfinished, so no total counts them as sold, and Mesa 1's sale at its
// total without the line that left it.
TEST(ReparoNaJanela, AsVendasAbertasDeMesaEDeliveryVoltamAbertasAosQuadros) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    root_app::Root root;
    RestartAppUtils::setHandler([&root] { root.widget->restart(); });
    root.widget.reset();
    SQFLiteHelper::closeDb();
    const QString banco = SQFLiteHelper::getPath();
    QDir().mkpath(QFileInfo(banco).absolutePath());
    loja_do_mes::criar(banco, 200);
    loja_do_mes::comPesadoEMesas(banco);
    loja_do_mes::comMesaMovidaEContaDoCliente(banco);
    {
        auto db = SQFLiteHelper::abrir(banco);
        // Tables on, the table sale at table 5 of the board.
        db->execute(QStringLiteral("INSERT INTO config_mesas_comandas (id_config_mesas_comandas, data_hora_criado, habilitado, "
                                   "tipo_atendimento) VALUES (?, '2026-01-01T08:00:00.000', 1, 0)"),
                    {loja_do_mes::chave(0x14, 1)});
        for (int n = 1; n <= 6; ++n)
            db->execute(QStringLiteral("INSERT INTO mesa_config (id_mesa_config, data_hora_criado, numero) VALUES (?, "
                                       "'2026-01-01T08:00:00.000', ?)"),
                        {loja_do_mes::chave(0x15, n), n});
        for (int n : {1, 5})
            db->execute(QStringLiteral("UPDATE venda_atendimento SET id_mesa_config = ? WHERE identificador = ?"),
                        {loja_do_mes::chave(0x15, n), QStringLiteral("Mesa %1").arg(n)});
        // This device's numbering went on after 001.2018 (a check with the
        // cloud's copy that afternoon, before the sales numbered past it), as
        // the program keeps it.
        VendaRepositoryLocal::numerarDepoisDe(*db, 1, 2018);
        db->execute(QStringLiteral("UPDATE venda_numeracao SET data_hora_ultima_alteracao = '2026-01-30T14:00:00.000'"));
        db.reset();
        SQFLiteHelper::closeDb();
    }
    const QByteArray sao = paginas_do_arquivo::conteudo(banco);
    QTemporaryDir fora;
    paginas_do_arquivo::gravar(fora.filePath(QStringLiteral("sao.db")), sao);
    iniciar(root);
    const Quadros antes = quadros(root, QStringLiteral("antes_do_dano"));
    ASSERT_EQ(antes.mesas.size(), 6) << antes.mesas.join(' ').toStdString();
    EXPECT_TRUE(antes.mesas.contains(QStringLiteral("MesaComandaMesa 5|%1").arg(int(EnumStatusMesaComanda::ocupada))))
        << antes.mesas.join(' ').toStdString();
    root.widget.reset();
    SQFLiteHelper::closeDb();

    const QString mesa = loja_do_mes::chave(0x6, 2020), entrega = loja_do_mes::chave(0x6, 2021), paga = loja_do_mes::chave(0x6, 9);
    QList<qint64> folhas;
    for (qint64 p : paginas_do_arquivo::paginasOnde(sao, QStringLiteral("d.name = 'venda' AND d.pagetype = 'leaf'"), {}))
        for (const QString &k : {mesa, entrega, paga})
            if (sao.mid((p - 1) * 4096, 4096).contains(k.toUtf8()) && !folhas.contains(p)) folhas << p;
    ASSERT_FALSE(folhas.isEmpty());
    paginas_do_arquivo::gravar(banco, paginas_do_arquivo::comPaginasZeradas(sao, folhas));
    banco_danificado::registrar(banco, QStringLiteral("database disk image is malformed"));
    iniciar(root);
    Guardado<ErroInicializacaoAppPage> pagina = nullptr;
    ASSERT_TRUE(esperar([&] { return (pagina = dynamic_cast<ErroInicializacaoAppPage *>(root.nav().currentPage())) != nullptr; }))
        << root.nav().currentPath().toStdString();
    SQFLiteHelper::closeDb();
    const Resposta r = repararPelaPagina(pagina, QStringLiteral("reparo_vendas_abertas"));
    ASSERT_TRUE(r.sucesso) << r.texto.toStdString();
    const auto linhaDe = [&](const QString &quando) {
        for (const QString &l : r.comMais.split(QLatin1Char('\n')))
            if (l.contains(QStringLiteral(", de 30/01/2026 ") + quando + QStringLiteral(": a venda"))) return l;
        return QString();
    };
    EXPECT_TRUE(linhaDe(QStringLiteral("15:10")).endsWith(QStringLiteral("Era de mesa ou comanda e volta em aberto: os pagamentos que "
                                                                         "ficaram não somam o seu total; não se sabe se a conta já tinha "
                                                                         "sido fechada: confira-a.")))
        << r.comMais.toStdString();
    for (const char *nunca : {"como estava", "Venda 001.0", "Números de venda que nenhuma", "perdida com os seus itens"})
        EXPECT_FALSE(r.comMais.contains(QLatin1String(nunca))) << nunca << ":\n" << r.comMais.toStdString();
    EXPECT_TRUE(r.comMais.contains(QStringLiteral("Venda 001.9 (%1), de ").arg(ext::money(82))) &&
                r.comMais.contains(QStringLiteral("Era de mesa ou comanda e volta concluída, como se presume")))
        << r.comMais.toStdString();
    EXPECT_TRUE(linhaDe(QStringLiteral("15:20")).contains(QStringLiteral("Era de delivery e volta em aberto"))) << r.comMais.toStdString();
    ASSERT_TRUE(esperar([&] { return root.nav().currentPath() == PrimeirosPassosPage::kRotaLogin; }))
        << root.nav().currentPath().toStdString();

    const Quadros depois = quadros(root, QStringLiteral("depois_do_reparo"));
    EXPECT_EQ(depois.mesas, antes.mesas);
    // The order by its time, open; its delivery status was lost with it (the report says to check it).
    ASSERT_FALSE(antes.delivery.isEmpty());
    EXPECT_EQ(depois.delivery.value(0), antes.delivery.first()) << depois.delivery.join('|').toStdString();
    root.widget.reset();
    SQFLiteHelper::closeDb();
    SqlConnection db(banco, false, true);
    // The numbers their receipts carry, past where this device's numbering
    // was moved, each once: never a number this device gave another sale.
    EXPECT_TRUE(db.query(QStringLiteral("SELECT codigo_venda FROM venda WHERE codigo_dispositivo = 1 GROUP BY 1 HAVING count(*) > 1")).isEmpty());
    for (const QString &k : {mesa, entrega}) {
        SCOPED_TRACE(k.toStdString());
        const qint64 n = db.query(QStringLiteral("SELECT codigo_venda FROM venda WHERE id_venda = ?"), {k}).value(0).first().toLongLong();
        EXPECT_EQ(n, k == mesa ? 2020 : 2021);
        EXPECT_TRUE(linhaDe(k == mesa ? QStringLiteral("15:10") : QStringLiteral("15:20"))
                        .startsWith(QStringLiteral("Venda 001.%1 (").arg(n)))
            << r.comMais.toStdString();
    }
    const qint64 maior = db.query(QStringLiteral("SELECT max(codigo_venda) FROM venda WHERE codigo_dispositivo = 1")).value(0).first().toLongLong();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("A próxima venda deste computador será a 001.%1.").arg(maior + 1))) << r.texto.toStdString();
    for (const QString &k : {mesa, entrega}) {
        const auto v = db.query(QStringLiteral("SELECT codigo_venda, tipo_venda, data_hora_finalizada FROM venda WHERE id_venda = ?"), {k});
        ASSERT_EQ(v.size(), 1);
        EXPECT_TRUE(v.first().value(QStringLiteral("data_hora_finalizada")).isNull()) << "not counted as sold";
        EXPECT_EQ(v.first().value(QStringLiteral("tipo_venda")).toInt(), k == mesa ? 3 : 2);
    }
    // Mesa 1's sale: finished, at its total without the line that left it, as before.
    db.execute(QStringLiteral("ATTACH ? AS o"), {fora.filePath(QStringLiteral("sao.db"))});
    const QString deMesa1 = QStringLiteral("SELECT codigo_venda, valor_total, valor_total_liquido_itens, valor_pago, data_hora_finalizada IS NOT "
                                           "NULL AS f FROM %1.venda WHERE id_venda = ?");
    EXPECT_EQ(db.query(deMesa1.arg(QStringLiteral("main")), {paga}).value(0), db.query(deMesa1.arg(QStringLiteral("o")), {paga}).value(0));
    RestartAppUtils::setHandler({});
}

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
    // "Ver mais": the tool's errors summed up in Portuguese, in a few lines; its own text is in the log.
    for (const char *nunca : {"Parse error", "no such table", "Runtime error", "disk is full"})
        EXPECT_FALSE(cheio.comMais.contains(QLatin1String(nunca))) << nunca << ": " << cheio.comMais.left(2000).toStdString();
    EXPECT_LE(cheio.comMais.count(QLatin1Char('\n')), 12) << cheio.comMais.left(2000).toStdString();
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
