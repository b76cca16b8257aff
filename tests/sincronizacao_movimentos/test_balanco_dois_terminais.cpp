// Two terminals on one fake cloud: a stock count finished on the first one
// through the count screens is finished by the cloud, and the adjustments
// the cloud made reach both databases.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/busca/balanco_estoque_busca_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/adicionar_item_balanco_estoque_widget.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/balanco_estoque_cadastro_page.h"
#include "app/modules/estoque/submodules/balanco_estoque/pages/quebra/balanco_estoque_quebra_page.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QLineEdit>
#include <QToolButton>

namespace {

// One row drives the whole test: `antes` is seeded as the opening ledger entry, `contado` is typed
// on the entry screen, and their difference is the adjustment expected from the cloud, such as 8 -
// 10 = -2 for arroz.
struct Contagem {
    const char *id, *barras;
    double antes, contado;
};
// A loss, a gain and a product counted as it stood (no adjustment from the cloud).
const Contagem kContagem[] = {
    {"arroz", "7891000100103", 10, 8},
    {"feijao", "7891000200209", 7, 9},
    {"sal", "7891000300305", 4, 4},
};

// Answers the first column of the first row. With no row it gives an invalid QVariant, whose
// toInt() is 0, so a missing record fails the comparison with 1 and does not read from an empty
// list.
QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// Keyed by std::string: a failure prints the ids readably.
std::map<std::string, double> estoques() {
    // Reads whichever database SQFLiteHelper has open, which is that of the terminal started last.
    std::map<std::string, double> out;
    for (const auto &r : SQFLiteHelper::getDb()->query(QStringLiteral("SELECT id_produto, qtd_estoque FROM produto")))
        out[r.value(QStringLiteral("id_produto")).toString().toStdString()] = r.value(QStringLiteral("qtd_estoque")).toDouble();
    return out;
}

// With true this gives arroz 8, feijao 9 and sal 4; with false 10, 7 and 4. Compared as a whole
// map, it also catches a missing or an extra product.
std::map<std::string, double> estoquesEsperados(bool contados) {
    std::map<std::string, double> out;
    for (const Contagem &c : kContagem) out[c.id] = contados ? c.contado : c.antes;
    return out;
}

// The ledger rows not seeded: id -> product and quantity.
std::map<std::string, std::pair<std::string, double>> ajustesNovos() {
    // The prefix in the filter is the one the test gives its seeded rows; the two must be changed
    // together, or the opening stock would be counted as adjustments.
    std::map<std::string, std::pair<std::string, double>> out;
    for (const auto &r : SQFLiteHelper::getDb()->query(QStringLiteral(
             "SELECT id_prod_ajuste_estoque, id_produto, qtd_ajuste FROM prod_ajuste_estoque "
             "WHERE id_prod_ajuste_estoque NOT LIKE 'inicial-%'")))
        out[r.value(QStringLiteral("id_prod_ajuste_estoque")).toString().toStdString()] = {
            r.value(QStringLiteral("id_produto")).toString().toStdString(), r.value(QStringLiteral("qtd_ajuste")).toDouble()};
    return out;
}

template <class W>
W *esperarPagina(Instalacao &t) {
    // Polls until the page on top is of the wanted type. After 20 s it records a failure and
    // answers null, so callers check the pointer before using it.
    W *p = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (p = qobject_cast<W *>(t.widget->navigator().currentPage())) != nullptr; }, 20000));
    return p;
}

void clicar(QWidget *w) {
    // A failed ASSERT leaves this helper but not its caller, which goes on to its next line.
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QString screenshot(Guardado<QWidget> w, const QString &nome) {
    // Lets the event loop run for a moment, so that pending layout and painting are done before
    // the window is grabbed.
    QTest::qWait(100);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
    QDir().mkpath(dir);
    const QString arquivo = dir + nome + QStringLiteral(".png");
    w->grab().save(arquivo);
    return arquivo;
}

// Counts every product on the entry screen by barcode and quantity, and
// finishes the count from the difference screen.
void contarEFinalizar(Instalacao &a) {
    // The ASSERTs in here need a void function, so the result reaches the test through
    // HasFatalFailure.
    ASSERT_TRUE(a.widget->navigator().push(QStringLiteral("/estoque/balanco_estoque/")));
    auto *lista = esperarPagina<BalancoEstoqueBuscaPage>(a);
    ASSERT_TRUE(lista);
    clicar(lista->botaoAdicionar());
    auto *entrada = esperarPagina<BalancoEstoqueCadastroPage>(a);
    ASSERT_TRUE(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        try {
            // Called to see whether it throws, its result unused: an exception means the screen is
            // not ready yet and becomes another round of polling, up to 20 s.
            entrada->controller().service().produtos();
            return entrada->adicionarItem() && !entrada->controller().loading();
        } catch (const std::exception &) {
            return false;
        }
    }, 20000));
    auto *painel = entrada->adicionarItem();
    auto *campo = painel->produto()->edit();
    auto *qtd = painel->quantidade()->edit();
    for (const Contagem &c : kContagem) {
        // The quantity goes in before the barcode, because Return in the product field is what
        // enters the line. Selecting the old text first makes the typing replace it: after an 8,
        // the 9 would otherwise be added to what is there.
        qtd->selectAll();
        QTest::keyClicks(qtd, QString::number(c.contado));
        QTest::keyClicks(campo, QString::fromLatin1(c.barras));
        QTest::keyClick(campo, Qt::Key_Return);
    }
    ASSERT_EQ(entrada->controller().itensAdicionados().size(), 3);
    clicar(entrada->listagem()->botaoContinuar());
    auto *quebra = esperarPagina<BalancoEstoqueQuebraPage>(a);
    ASSERT_TRUE(quebra && QTest::qWaitFor([&] { return quebra->linhas().size() == 3; }, 10000));

    // The script has to be in place before the click, since a modal dialog may run its own event
    // loop and keep mouseClick from returning until it is answered.
    Roteiro r({QStringLiteral("btn confirmar"), QStringLiteral("btn ok success")});
    clicar(quebra->botaoFinalizar());
    // An error dialog ends the wait too, so a failure is reported by the next line at once,
    // without sitting out the 30 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.feito() || !a.erros.erros().isEmpty(); }, 30000)) << r.texto().toStdString();
    ASSERT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Balanço de estoque finalizado com sucesso!"))) << r.texto().toStdString();

    // Back on the list, the count shows finished; opened again, its difference view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.widget->navigator().currentPage() == lista; }, 10000));
    // The one chip belongs to the one count made so far; its text is polled because the list may
    // reload after the page is back on top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->chips().size() == 1 && lista->chips()[0]->text() == "Finalizado"; }, 10000));
    screenshot(a.widget.get(), QStringLiteral("balanco_nuvem_lista"));
    clicar(lista->linhas()[0]);
    auto *fim = esperarPagina<BalancoEstoqueQuebraPage>(a);
    ASSERT_TRUE(fim && QTest::qWaitFor([&] { return fim->linhas().size() == 3; }, 10000));
    // A finished count can be looked at but not finished a second time.
    EXPECT_FALSE(fim->botaoFinalizar()->isEnabled());
    screenshot(a.widget.get(), QStringLiteral("balanco_nuvem_finalizado"));
}

}  // namespace

// Both installations live to the end of the test, which keeps their folders, but the program runs
// over one at a time: each fechar() comes before the other terminal's constructor or abrir().
TEST(BalancoDoisTerminais, ACountFinishedThroughTheCloudWritesItsAdjustmentsOnBoth) {
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    NuvemFalsa nuvem;
    ConnectivityUtils::setOnlineForTesting(true);
    // Looked up anew at each use: every abrir() builds a new AppModule, so a pointer kept from
    // before would belong to the program already closed.
    auto sincronizacao = [] { return modular::Modular::get<ISincronizacaoService>(); };

    // A's products hold their stock through the ledger, which the initial load carries.
    Instalacao a([](Database &db) {
        EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Mercearia"),
                                        {{"arroz", "Arroz tipo 1 5kg", "7891000100103", 27.9},
                                         {"feijao", "Feijao carioca 1kg", "7891000200209", 8.5},
                                         {"sal", "Sal refinado 1kg", "7891000300305", 3.2}}));
        // Zeroed before the ledger rows go in, so that these alone account for the stock: 0 + 10
        // for arroz, 0 + 7 for feijao, 0 + 4 for sal.
        db.execute(QStringLiteral("UPDATE produto SET qtd_estoque = 0"));
        for (const Contagem &c : kContagem)
            db.execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, data_hora_criado, id_produto, qtd_ajuste) "
                                      "VALUES (?, '2026-01-01T08:00:00.000', ?, ?)"),
                       {QStringLiteral("inicial-") + QLatin1String(c.id), QString::fromLatin1(c.id), c.antes});
    });
    a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
    sincronizacao()->stop_sync();
    // Read while A's database is open; after the switch the same call would answer with B's
    // device.
    const std::string idA = BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo.toStdString();
    a.fechar();

    // B downloads the products with their stock.
    Instalacao b([](Database &) {});
    b.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    sincronizacao()->stop_sync();
    // Fixes B's starting point at 10, 7 and 4, so that the later change can be put down to the
    // pull.
    EXPECT_EQ(estoques(), estoquesEsperados(false));
    b.fechar();

    // A counts and finishes through the cloud.
    a.abrir();
    // Drops the requests of both start-ups, so that the exact count of one finalizar below covers
    // the counting alone.
    nuvem.esquecerPedidos();
    contarEFinalizar(a);
    // Without this the test would carry on after an ASSERT that failed inside the helper.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(nuvem.contar("POST", "/balancoEstoque/finalizar"), 1u);
    ASSERT_EQ(nuvem.registros("balancoEstoque").size(), 1u);
    const auto naNuvem = nuvem.registros("balancoEstoque")[0];
    const QString idBalanco = QString::fromStdString(naNuvem["id"].get<std::string>());
    EXPECT_EQ(naNuvem["status"], 1);
    std::map<std::string, std::pair<std::string, double>> daNuvem;
    for (const auto &j : nuvem.registros("AjusteEstoque")) {
        const std::string id = j["id"].get<std::string>();
        // The opening rows reached the cloud with A's initial load and are not part of the count's
        // result.
        if (id.starts_with("inicial-")) continue;
        EXPECT_EQ(j["idDispositivo"], idA);
        // Kept by the cloud's ids: when a terminal's ledger matches this map, it stored the
        // cloud's own rows and not some it made itself.
        daNuvem[id] = {j["idProduto"].get<std::string>(), j["qtdAjuste"].get<double>()};
    }
    ASSERT_EQ(daNuvem.size(), 2u) << "the product counted as it stood gets none";
    // The ids are not known beforehand, so the amounts are compared by product: 8 - 10 = -2 and 9
    // - 7 = 2. With two rows and two products, each product has exactly one.
    std::map<std::string, double> porProduto;
    for (const auto &[id, ajuste] : daNuvem) porProduto[ajuste.first] = ajuste.second;
    EXPECT_EQ(porProduto, (std::map<std::string, double>{{"arroz", -2}, {"feijao", 2}}));
    // Logged under A: the count first, then its adjustments.
    std::vector<std::string> logados;
    // The vector keeps the order of the log, so the comparison below checks sequence as well as
    // number; changes of other entities are passed over.
    for (const auto &m : nuvem.mudancas())
        if (m["nomeEntidade"] == "balanco_estoque" || m["nomeEntidade"] == "prod_ajuste_estoque") {
            EXPECT_EQ(m["idDispositivo"], idA);
            EXPECT_EQ(m["operacao"], 0);
            logados.push_back(m["nomeEntidade"].get<std::string>());
        }
    EXPECT_EQ(logados, (std::vector<std::string>{"balanco_estoque", "prod_ajuste_estoque", "prod_ajuste_estoque"}));

    // What A stored: the cloud's count and adjustments, none computed here;
    // a pull of its own changes brings nothing back twice.
    auto conferir = [&](const char *terminal) {
        // These checks run three times, and the trace tells which run failed.
        SCOPED_TRACE(terminal);
        // Counts the whole table, so a count stored a second time under another id would show as
        // 2.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM balanco_estoque")).toInt(), 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT status FROM balanco_estoque WHERE id_balanco_estoque = ?"), {idBalanco}).toInt(), 1);
        // Compared as text with the cloud's own value, so a creation time set by the terminal's
        // clock would not pass.
        EXPECT_EQ(valor(QStringLiteral("SELECT data_hora_criado FROM balanco_estoque")).toString().toStdString(),
                  naNuvem["dataHoraCriado"].get<std::string>());
        // Each pair is the counted and the previous stock, such as 8 and 10 for arroz. sal must be
        // there as 4 and 4, although it got no adjustment.
        std::map<std::string, std::pair<double, double>> itens, contados;
        for (const auto &r : SQFLiteHelper::getDb()->query(
                 QStringLiteral("SELECT id_produto, qtd_estoque, estoque_anterior FROM balanco_estoque_item WHERE id_balanco_estoque = ?"),
                 {idBalanco}))
            itens[r.value(QStringLiteral("id_produto")).toString().toStdString()] = {r.value(QStringLiteral("qtd_estoque")).toDouble(),
                                                                      r.value(QStringLiteral("estoque_anterior")).toDouble()};
        for (const Contagem &c : kContagem) contados[c.id] = {c.contado, c.antes};
        EXPECT_EQ(itens, contados);
        EXPECT_EQ(ajustesNovos(), daNuvem);
        // Shows that each adjustment was applied exactly once: twice would leave arroz at 6.
        EXPECT_EQ(estoques(), estoquesEsperados(true));
    };
    conferir("A");
    // A pass asked for while another runs is dropped: asked again until the log is read to its end.
    const qint64 ultimo = nuvem.mudancas().back()["id"].get<qint64>();
    auto puxarTudo = [&] {
        return QTest::qWaitFor([&] {
            sincronizacao()->sync();
            return BaseCentralizadaRepositoryLocal().getFirst()->ultimoIdSincronizado >= ultimo;
        }, 30000);
    };
    // The log holds A's own changes as well, so this pull runs over rows A already has; the checks
    // are then repeated to show that nothing moved.
    ASSERT_TRUE(puxarTudo());
    conferir("A after its own pull");
    EXPECT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
    sincronizacao()->stop_sync();
    a.fechar();

    // B pulls the finished count and the adjustments.
    b.abrir();
    // B was closed during the count and had its initial load before it, so the result can reach it
    // through the change log.
    ASSERT_TRUE(puxarTudo());
    conferir("B");
    EXPECT_TRUE(b.erros.erros().isEmpty()) << b.erros.erros().join('\n').toStdString();
    sincronizacao()->stop_sync();
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}
