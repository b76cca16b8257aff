// A shop of a month that syncs with the cloud, its file cut short and
// repaired: the repair cannot count the sales it lost and says which number
// the next sale takes; the cloud's copy holds every sale of the shop. The
// program started on the repaired file, Ana logged in by keys, a sale made at
// the counter by clicks and keys through the program's window, then the sync's
// passes: no number the cloud holds is given to a new sale where the cloud can
// be asked before the sale is numbered; a sale numbered while it could not be
// asked keeps the number the repair said, the next ones go on after the
// cloud's highest once it answers (a push that keeps failing holds none of
// that back), and the shop is told which sale carries a number given twice
// (while another program's window is active, once the program's is again).
// That sale goes up beside the cloud's own of that number, never over it;
// whatever order the cloud lists its sales in, every page is read once.
// Products the repair put back in part, edited by their form or uploaded
// when the shop starts its company's cloud, never go over the cloud's.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "tests/navegacao/balcao_na_janela.h"
#include "tests/navegacao/roteiro.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/tela_durante_espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using Repo = ErroInicializacaoAppRepositoryLocal;

QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// The repair of the file at `banco`, as the error page runs it.
Repo::Reparo reparar(const QString &banco) {
    Repo::Opcoes opcoes;
    opcoes.databasePath = banco;
    opcoes.ferramenta = sqlite3_teste::instalado();
    opcoes.tempoLimiteMs = 60000;
    opcoes.fecharBanco = [] {};
    return Repo(opcoes).restaurarBancoDeDadosCorrompido();
}

// The shop, its file cut and repaired, and the cloud's copy of its sales:
// made once for the suite.
struct Loja {
    QByteArray reparado;
    int proximaDoReparo = 0;  // the number the repair said the next sale takes
    int ultimaNaNuvem = 0;
    std::vector<Json> vendasNaNuvem;
};

const Loja &loja() {
    static const Loja l = [] {
        Loja r;
        // The operators' passwords under the installation's key.
        const AmbienteDoPrograma ambiente;
        QTemporaryDir pasta;
        const QString original = pasta.filePath(QStringLiteral("loja.db"));
        loja_do_mes::criar(original);
        {
            SqlConnection db(original);
            db.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_empresa = 'empresa-1', "
                                      "id_usuario = 'usuario-1'"));
            // Its device was looked up in the cloud long ago.
            db.execute(QStringLiteral("UPDATE app_config SET migracao_serial_realizada = 1"));
            for (const auto &v : db.query(QStringLiteral("SELECT id_venda, codigo_venda FROM venda ORDER BY codigo_venda"))) {
                VendaDto d = vendas_exemplo::balcao(v.value(QStringLiteral("id_venda")).toString());
                d.codigoVenda = v.value(QStringLiteral("codigo_venda")).toInt();
                d.codigoDispositivo = 1;
                r.vendasNaNuvem.push_back(VendaContract(d, loja_do_mes::dispositivo()).toJson());
                r.ultimaNaNuvem = std::max(r.ultimaNaNuvem, *d.codigoVenda);
            }
        }
        const QByteArray inteiro = paginas_do_arquivo::conteudo(original);
        const QString banco = pasta.filePath(QStringLiteral("quelto_db.db"));
        paginas_do_arquivo::gravar(banco, inteiro.left(inteiro.size() * 2 / 3 + 1000));
        const Repo::Reparo reparo = reparar(banco);
        EXPECT_TRUE(reparo.vendasIncertas) << reparo.detalhes().toStdString();
        r.proximaDoReparo = reparo.proximaVenda.section(QLatin1Char('.'), 1).toInt();
        r.reparado = paginas_do_arquivo::conteudo(banco);
        return r;
    }();
    return l;
}

// The cloud lists sales in the order it received them: by number, newest
// first (another device sent them late), or by creation time, which is not
// number order (a first upload sends them so): every 7th number came last.
std::vector<Json> vendasNaOrdem(const char *ordem) {
    std::vector<Json> v = loja().vendasNaNuvem;
    if (!std::strcmp(ordem, "newest first")) std::reverse(v.begin(), v.end());
    else if (!std::strcmp(ordem, "by creation"))
        std::stable_partition(v.begin(), v.end(), [](const Json &j) { return j.value("codigo", 0) % 7 != 0; });
    return v;
}

// The requests for the cloud's sales since the cloud forgot its requests:
// their count and their pages.
std::vector<std::string> pedidosDeVendas(NuvemFalsa &nuvem) {
    std::vector<std::string> out;
    for (const std::string &p : nuvem.pedidos())
        if (p == "GET /vendas/count" || (p.rfind("GET /vendas/", 0) == 0 && p.ends_with("/limit"))) out.push_back(p);
    return out;
}
// Those of one whole reading: the count, then one page per 200 sales.
std::vector<std::string> umaLeitura() {
    std::vector<std::string> out{"GET /vendas/count"};
    for (size_t i = 0; i < loja().vendasNaNuvem.size(); i += 200) out.push_back("GET /vendas/" + std::to_string(i) + "/offset/200/limit");
    return out;
}

// One start of the program on the repaired file, with the cloud holding the
// shop's sales, Ana logged in; the periodic timer stopped, so that each pass
// is the test's.
class Terminal {
public:
    // The repaired shop, the cloud's copy of its sales in the order it lists
    // them (none: by number).
    explicit Terminal(const std::vector<Json> &vendas = {})
        : Terminal(loja().reparado, [&](NuvemFalsa &n) {
              for (const Json &v : vendas.empty() ? loja().vendasNaNuvem : vendas) n.gravar("vendas", v);
          }) {}
    // The program on `arquivo` (`sql` run on it first), the cloud holding what `naNuvem` puts there.
    Terminal(const QByteArray &arquivo, const std::function<void(NuvemFalsa &)> &naNuvem, const QStringList &sql = {}) {
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        nuvem = std::make_unique<NuvemFalsa>();
        nuvem->entidade("vendas", "venda");
        nuvem->entidade("produtos", "produto");
        naNuvem(*nuvem);
        const QString banco = SQFLiteHelper::getPath();
        QDir().mkpath(QFileInfo(banco).absolutePath());
        paginas_do_arquivo::gravar(banco, arquivo);
        for (const QString &q : sql) SQFLiteHelper::getDb()->execute(q);
        // The till of today, open (the cut may have taken it).
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = NULL WHERE "
                                                       "data_abertura = (SELECT max(data_abertura) FROM fechamento_caixa)"));
        if (valor(QStringLiteral("SELECT count(*) FROM fechamento_caixa WHERE data_fechamento IS NULL")).toInt() == 0)
            SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, "
                                                           "data_abertura, id_dispositivo) VALUES (?, ?, ?, ?)"),
                                            {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime().addSecs(-60)),
                                             dateTimeToIso(QDateTime::currentDateTime().addSecs(-60)), loja_do_mes::dispositivo()});
        fechaErros = std::make_unique<FechaDialogosDeErro>();
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        widget_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget_.get(), espera(5000)));
    }
    ~Terminal() {
        if (widget_) motor()->stop_sync();
        fechaErros.reset();
        widget_.reset();
        nuvem.reset();
        ambiente_.reset();
    }

    // Ana's password typed on the login page, then the dashboard.
    bool entrar() {
        Guardado<QWidget> senha = nullptr;
        if (!QTest::qWaitFor([&] { return (senha = visivel(pagina(), QStringLiteral("senha"))) != nullptr; }, espera(60000))) return false;
        if (auto *campo = senha->findChild<QLineEdit *>()) senha = campo;
        pela_janela::clicar(senha);
        pela_janela::digitar(janela(), QStringLiteral("1\n"));
        if (!QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, espera(60000))) return false;
        motor()->stop_sync();
        return true;
    }

    // A sale at the counter, opened by its route: a product's tile clicked,
    // F9, cash for the whole amount, Enter (`aoFinalizar` just before it,
    // `aoGravar` once the sale is stored). Answers its number.
    int venderNoBalcao(const std::function<void()> &aoFinalizar = {}, const std::function<void()> &aoGravar = {}) {
        const int antes = valor(QStringLiteral("SELECT count(*) FROM venda")).toInt();
        if (!nav().push(QStringLiteral("/pdv/"))) return -1;
        Guardado<PdvPage> pdv = nullptr;
        if (!QTest::qWaitFor([&] {
                pdv = qobject_cast<PdvPage *>(pagina());
                return pdv && pdv->isVisible() && !pdv->controller().isLoading.value() &&
                       telhaDoProduto(pdv, QStringLiteral("Produto 01 da mercearia"));
            }, espera(20000)))
            return -2;
        clicarTelha(pdv, QStringLiteral("Produto 01 da mercearia"));
        if (!QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1; }, espera(10000)))
            return -3;
        QTest::qWait(450);  // a second key within 400 ms counts as a double press
        pela_janela::tecla(janela(), Qt::Key_F9);
        Guardado<PdvPagamentoPage> pagamento = nullptr;
        if (!QTest::qWaitFor([&] {
                pagamento = qobject_cast<PdvPagamentoPage *>(pagina());
                return pagamento && pagamento->pronto() && !QApplication::activeModalWidget();
            }, espera(20000)))
            return -4;
        pela_janela::quando([] { return pela_janela::aberta("informar valor forma pagamento dialog"); },
                            [](QWidget *d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); });
        pela_janela::tecla(janela(), Qt::Key_D);
        (void)QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, espera(5000));
        if (aoFinalizar) aoFinalizar();
        pela_janela::tecla(janela(), Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return valor(QStringLiteral("SELECT count(*) FROM venda")).toInt() > antes; }, espera(60000)))
            return -5;
        if (aoGravar) aoGravar();
        (void)QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/pdv/") && !QApplication::activeModalWidget(); }, espera(10000));
        nav().popUntil([](const modular::Route &r) { return r.name == QLatin1String("/dashboard/"); });
        (void)QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, espera(10000));
        return valor(QStringLiteral("SELECT codigo_venda FROM venda ORDER BY rowid DESC LIMIT 1")).toInt();
    }

    // One pass of the sync, as the timer's tick runs it, waited for.
    void passar() {
        motor()->start_sync();
        motor()->sync();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !motor()->ocupado(); }, espera(60000)));
        motor()->stop_sync();
        QApplication::processEvents();
    }

    std::shared_ptr<SincronizacaoService> motor() {
        return std::dynamic_pointer_cast<SincronizacaoService>(modular::Modular::get<ISincronizacaoService>());
    }
    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *pagina() { return nav().currentPage(); }
    QWidget *janela() { return widget_->window(); }

    std::unique_ptr<NuvemFalsa> nuvem;
    std::unique_ptr<FechaDialogosDeErro> fechaErros;

private:
    std::unique_ptr<AmbienteDoPrograma> ambiente_;
    std::unique_ptr<AppWidget> widget_;
};

// The notice of sales numbered twice, once it shows: its text, and a click on OK.
QString lerAviso(int ms = 20000) {
    auto texto = std::make_shared<QString>();
    auto fechado = std::make_shared<bool>(false);
    pela_janela::quando([] { return pela_janela::aberta("VendasComNumeroRepetidoDialog"); },
                        [texto, fechado](QWidget *d) {
                            if (auto *l = d->findChild<QLabel *>(QStringLiteral("dialog message"))) *texto = l->text();
                            d->grab().save(pastaDeSaida() + QStringLiteral("/vendas_com_numero_repetido.png"));
                            pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn ok vendas com numero repetido")));
                            *fechado = true;
                        },
                        ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *fechado; }, espera(ms + 5000)));
    EXPECT_TRUE(QTest::qWaitFor([] { return !pela_janela::aberta("VendasComNumeroRepetidoDialog"); }, espera(5000)));
    return *texto;
}

}  // namespace

TEST(NumeracaoAposReparo, NoNumberTheCloudHoldsIsGivenAgainAndOneGivenOfflineIsToldToTheShop) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const Loja &l = loja();
    ASSERT_GT(l.proximaDoReparo, 0);
    ASSERT_LT(l.proximaDoReparo, l.ultimaNaNuvem) << "the repair lost sales the cloud holds";
    const struct {
        const char *caso;
        bool offline;      // at login and at the sale
        bool envioFalha;   // every sale sent up is refused
        bool outroPrograma = false;  // the shop in another program's window at the pass that tells
        const char *ordem = "by number";  // as the cloud lists the shop's sales
    } casos[] = {
        {"a sale before the first pass", false, false},
        {"offline at first", true, false},
        {"a push that keeps failing", true, true},
        {"another program's window active at the pass", true, false, true},
        {"a sale before the first pass, the cloud's newest first", false, false, false, "newest first"},
        {"a sale before the first pass, the cloud's by creation", false, false, false, "by creation"},
        {"offline at first, the cloud's newest first", true, false, false, "newest first"},
        {"offline at first, the cloud's by creation", true, false, false, "by creation"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SCOPED_TRACE(c.ordem);
        Terminal t(vendasNaOrdem(c.ordem));
        if (c.offline) ConnectivityUtils::setOnlineForTesting(false);
        if (c.envioFalha) t.nuvem->forcar("POST", "/vendas", 500, 1000);
        ASSERT_TRUE(t.entrar()) << t.nav().currentPath().toStdString();
        t.nuvem->esquecerPedidos();
        const int vendida = t.venderNoBalcao();
        const QString id = valor(QStringLiteral("SELECT id_venda FROM venda WHERE codigo_venda = ? AND codigo_dispositivo = 1"),
                                 {vendida})
                               .toString();
        if (!c.offline) {
            EXPECT_EQ(vendida, l.ultimaNaNuvem + 1) << "asked before the sale was numbered";
            EXPECT_EQ(pedidosDeVendas(*t.nuvem), umaLeitura()) << "every page read once";
            t.passar();
            EXPECT_FALSE(pela_janela::aberta("VendasComNumeroRepetidoDialog"));
            EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), l.ultimaNaNuvem + 2);
        } else {
            EXPECT_EQ(vendida, l.proximaDoReparo) << "offline: numbered as the repair said";
            t.passar();
            EXPECT_FALSE(pela_janela::aberta("VendasComNumeroRepetidoDialog"));
            EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), l.proximaDoReparo + 1);
            // Online again: the first pass asks, whatever the push does.
            ConnectivityUtils::setOnlineForTesting(true);
            t.nuvem->esquecerPedidos();
            QProcess outro;
            if (c.outroPrograma) {
                outro.start(QStringLiteral("xmessage"), {QStringLiteral("-center"), QStringLiteral("Outro programa")});
                ASSERT_TRUE(outro.waitForStarted(espera(5000)));
                ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeWindow(); }, espera(10000)))
                    << "the other program's window took the focus";
            }
            t.passar();
            if (c.outroPrograma) {
                QTest::qWait(1500);
                EXPECT_FALSE(pela_janela::aberta("VendasComNumeroRepetidoDialog")) << "not over another program";
                outro.kill();
                outro.waitForFinished(espera(5000));
                t.janela()->activateWindow();
            }
            const QString aviso = lerAviso();
            EXPECT_TRUE(aviso.contains(QStringLiteral("\n001.%1 de ").arg(l.proximaDoReparo))) << aviso.toStdString();
            EXPECT_TRUE(aviso.contains(QStringLiteral("As próximas vendas seguem a partir da 001.%1.").arg(l.ultimaNaNuvem + 1)))
                << aviso.toStdString();
            EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), l.ultimaNaNuvem + 1);
            EXPECT_EQ(pedidosDeVendas(*t.nuvem), umaLeitura()) << "every page read once";
            // Told once.
            t.passar();
            EXPECT_FALSE(pela_janela::aberta("VendasComNumeroRepetidoDialog"));
        }
        // The cloud's own sale of that number is as it was; this one went up
        // beside it, or waits in the queue while its push fails.
        for (const Json &v : l.vendasNaNuvem) {
            if (v.value("codigo", 0) == vendida) {
                EXPECT_EQ(t.nuvem->registro("vendas", v["id"].get<std::string>()), v);
            }
        }
        const auto enviada = t.nuvem->registro("vendas", id.toStdString());
        EXPECT_EQ(enviada.has_value(), !c.envioFalha);
        if (enviada) {
            EXPECT_EQ(enviada->value("codigo", 0), vendida);
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM sincronizacao WHERE id_entidade = ?"), {id}).toInt() > 0, c.envioFalha);
        EXPECT_TRUE(t.fechaErros->erros().isEmpty()) << t.fechaErros->erros().join('\n').toStdString();
    }
}

// The counter's own check before it numbers a sale, against a slow cloud:
// every answer of the sales' count and pages held 2 s (the whole reading
// well inside the check's limit), or the first held past the limit of a
// call. The sale is finished by Enter on the payment page: the window never
// stands still over half a second and a progress is painted within 0.2 s; in
// time the sale takes the cloud's highest + 1, past the limit the number the
// repair said, and the next pass tells the shop it is repeated.
TEST(NumeracaoAposReparo, TheCountersCheckAgainstASlowCloudKeepsTheWindowAliveAndNumbersRight) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const Loja &l = loja();
    const int leitura = int(umaLeitura().size());
    const struct {
        const char *caso;
        int ms, vezes;  // each of the first `vezes` answers of the sales held `ms` (0: every one, until the sale is stored)
        bool aTempo;
    } casos[] = {{"the first answer held past the call's limit", 11000, 1, false}, {"every answer held 2 s", 2000, 0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Terminal t;
        ASSERT_TRUE(t.entrar()) << t.nav().currentPath().toStdString();
        t.nuvem->esquecerPedidos();
        t.nuvem->demorar(c.ms, "GET", "/vendas/", c.vezes);
        TelaDuranteEspera tela;
        QElapsedTimer relogio;
        qint64 pausa = -1, progresso = -1, gravadaEm = -1;
        const int vendida = t.venderNoBalcao(
            [&] {
                tela.marcar();
                relogio.start();
            },
            [&] {
                pausa = tela.maiorPausaMs();
                progresso = tela.msAteProgresso();
                gravadaEm = relogio.elapsed();
                t.nuvem->demorar(0);
            });
        ASSERT_GT(vendida, 0);
        std::printf("%s: longest stop %lld ms, progress painted after %lld ms, sale stored after %lld ms\n", c.caso, pausa, progresso,
                    gravadaEm);
        EXPECT_LE(pausa, espera(500)) << "the window stood still";
        EXPECT_GE(progresso, 0) << "no progress painted";
        EXPECT_LE(progresso, espera(200)) << "the progress came late";
        if (c.aTempo) {
            EXPECT_GE(gravadaEm, 2000 * leitura - 500) << "numbered before the cloud answered";
            EXPECT_EQ(vendida, l.ultimaNaNuvem + 1);
            EXPECT_EQ(pedidosDeVendas(*t.nuvem), umaLeitura()) << "every page read once";
            t.passar();
            EXPECT_FALSE(pela_janela::aberta("VendasComNumeroRepetidoDialog"));
        } else {
            EXPECT_EQ(vendida, l.proximaDoReparo) << "past the limit: numbered as the repair said";
            t.nuvem->esquecerPedidos();
            t.passar();
            const QString aviso = lerAviso();
            EXPECT_TRUE(aviso.contains(QStringLiteral("\n001.%1 de ").arg(l.proximaDoReparo))) << aviso.toStdString();
            EXPECT_TRUE(aviso.contains(QStringLiteral("As próximas vendas seguem a partir da 001.%1.").arg(l.ultimaNaNuvem + 1)))
                << aviso.toStdString();
        }
        EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), l.ultimaNaNuvem + (c.aTempo ? 2 : 1));
        EXPECT_TRUE(t.fechaErros->erros().isEmpty()) << t.fechaErros->erros().join('\n').toStdString();
    }
}

namespace {

// A shop of a hundred sales that syncs (its company's e-mail given), a page
// of its products lost and repaired: the products on it come back in part
// ("(recuperado em parte)"); the cloud's copy holds every one whole.
struct LojaSemProdutos {
    QByteArray reparado;
    std::map<std::string, Json> produtos;  // the cloud's whole records, by id
    QStringList refeitos;                  // the products put back in part
};

const LojaSemProdutos &lojaSemProdutos() {
    static const LojaSemProdutos l = [] {
        LojaSemProdutos r;
        const AmbienteDoPrograma ambiente;
        QTemporaryDir pasta;
        const QString original = pasta.filePath(QStringLiteral("loja.db"));
        loja_do_mes::criar(original, 100);
        {
            SqlConnection db(original);
            db.execute(QStringLiteral("UPDATE dados_empresa SET email = 'mercado@teste.com.br'"));
            db.execute(QStringLiteral("UPDATE app_config SET migracao_serial_realizada = 1"));
        }
        const QByteArray inteiro = paginas_do_arquivo::conteudo(original);
        // The products as the program reads them, which the cloud holds.
        paginas_do_arquivo::gravar(SQFLiteHelper::getPath(), inteiro);
        for (const ProdutoDto &p : ProdutoRepositoryLocal().getAll())
            r.produtos[p.fields.id->toStdString()] = ProdutoContract(p, loja_do_mes::dispositivo()).toJson();
        SQFLiteHelper::closeDb();
        const QList<qint64> folhas = paginas_do_arquivo::paginasOnde(inteiro, QStringLiteral("d.name = 'produto' AND d.pagetype = 'leaf'"), {});
        EXPECT_FALSE(folhas.isEmpty());
        const QString banco = pasta.filePath(QStringLiteral("quelto_db.db"));
        paginas_do_arquivo::gravar(banco, paginas_do_arquivo::comPaginasZeradas(inteiro, {folhas.value(0)}));
        reparar(banco);
        r.reparado = paginas_do_arquivo::conteudo(banco);
        SqlConnection db(banco);
        for (const auto &p : db.query(QStringLiteral("SELECT id_produto FROM produto WHERE descricao LIKE '%(recuperado em parte)' "
                                                     "ORDER BY 1")))
            r.refeitos << p.first().toString();
        return r;
    }();
    return l;
}

const QString kSincronizando = QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_empresa = 'empresa-1', "
                                              "id_usuario = 'usuario-1'");

// The shop's service fee and its sales' fees written with a kind the program
// does not know (0): percent, as the program stores it.
const QStringList kTaxaPercentual = {QStringLiteral("UPDATE taxa_servico SET tipo = 1"), QStringLiteral("UPDATE venda_taxa_servico SET tipo = 1")};

// A product's columns in the program's file.
QVariantMap produtoNoArquivo(const QString &id) {
    const auto r = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT descricao, preco_venda, codigo_produto FROM produto WHERE "
                                                                "id_produto = ?"),
                                                 {id});
    QVariantMap m;
    if (!r.isEmpty())
        for (const char *c : {"descricao", "preco_venda", "codigo_produto"}) m.insert(QLatin1String(c), r.first().value(QLatin1String(c)));
    return m;
}

}  // namespace

// The shop offline after the repair: a product put back in part opened in
// its form, its price typed and Salvar clicked: a register is written to the
// cloud first, so offline the form says so and keeps nothing, queues nothing.
// Online, before any pass, the same edit is refused with the words that say
// the record was just brought whole from the cloud: the cloud's record is as
// it was, nothing was sent over it, and the file holds the cloud's. Opened
// again, the whole record takes the edit, and the cloud gets it.
TEST(CadastrosAposReparo, AnEditOfAProductPutBackInPartNeverGoesOverTheCloudsRecord) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const LojaSemProdutos &l = lojaSemProdutos();
    ASSERT_FALSE(l.refeitos.isEmpty());
    const QString id = l.refeitos.first();
    const Json &inteiro = l.produtos.at(id.toStdString());
    // The shop has seen the product form's guided tour already.
    Terminal t(l.reparado, [&](NuvemFalsa &n) { for (const auto &[k, p] : l.produtos) n.gravar("produtos", p); },
               kTaxaPercentual + QStringList{kSincronizando, QStringLiteral("UPDATE app_config SET tutorial_cadastro_automatico_produto = 1")});
    ConnectivityUtils::setOnlineForTesting(false);
    ASSERT_TRUE(t.entrar()) << t.nav().currentPath().toStdString();
    const QVariantMap refeito = produtoNoArquivo(id);
    ASSERT_TRUE(refeito.value(QStringLiteral("descricao")).toString().endsWith(QStringLiteral("(recuperado em parte)")));
    // The product's form, its price typed, Salvar clicked: the error the form
    // shows, or nothing once it closed.
    const auto editarPreco = [&](const QString &teclas, const QString &foto) {
        const auto produto = ProdutoRepositoryLocal().getById(id);
        if (!produto) return QStringLiteral("(sem produto)");
        if (!t.nav().push(QStringLiteral("/produto/atualizar"), QVariantMap{{"produto", QVariant::fromValue(*produto)}}))
            return QStringLiteral("(sem formulário)");
        Guardado<ProdutoCadastroPage> form = nullptr;
        if (!QTest::qWaitFor([&] {
                form = qobject_cast<ProdutoCadastroPage *>(t.pagina());
                return form && form->isVisible() && !form->controller().loading.value() && form->campo(QStringLiteral("Preço de venda"));
            }, espera(20000)))
            return QStringLiteral("(formulário não abriu)");
        pela_janela::clicar(form->campo(QStringLiteral("Preço de venda"))->edit());
        pela_janela::tecla(t.janela(), Qt::Key_A, Qt::ControlModifier);
        pela_janela::tecla(t.janela(), Qt::Key_Backspace);
        pela_janela::digitar(t.janela(), teclas);
        t.janela()->grab().save(pastaDeSaida() + QStringLiteral("/%1.png").arg(foto));
        pela_janela::clicar(form->findChild<QWidget *>(QStringLiteral("Btn salvar")));
        (void)QTest::qWaitFor([&] { return !t.fechaErros->erros().isEmpty() || !form || !form->isVisible(); }, espera(20000));
        const QString erro = t.fechaErros->tomar().join(QLatin1Char('\n'));
        if (form && form->isVisible()) t.nav().popPage(form);
        (void)QTest::qWaitFor([&] { return t.nav().currentPath() == QLatin1String("/dashboard/"); }, espera(10000));
        return erro;
    };
    const auto naFila = [&] { return valor(QStringLiteral("SELECT count(*) FROM sincronizacao WHERE id_entidade = ?"), {id}).toInt(); };

    EXPECT_EQ(editarPreco(QStringLiteral("4321"), QStringLiteral("produto_refeito_offline")).toStdString(),
              "Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta operação não pode ser realizada no "
              "momento.");
    EXPECT_EQ(produtoNoArquivo(id), refeito);
    EXPECT_EQ(naFila(), 0);

    ConnectivityUtils::setOnlineForTesting(true);
    EXPECT_EQ(editarPreco(QStringLiteral("4321"), QStringLiteral("produto_refeito_online")).toStdString(),
              "Este registro se perdeu num reparo do banco de dados e tinha sido refeito em parte: ele acaba de ser trazido inteiro da "
              "nuvem. Abra-o de novo e refaça a alteração.");
    EXPECT_EQ(t.nuvem->registro("produtos", id.toStdString()), inteiro) << "the cloud's record overwritten";
    EXPECT_EQ(t.nuvem->contar("PUT", "/produtos") + t.nuvem->contar("POST", "/produtos"), 0u);
    const QVariantMap daNuvem = produtoNoArquivo(id);
    EXPECT_EQ(daNuvem.value(QStringLiteral("descricao")).toString().toStdString(), inteiro["descricao"].get<std::string>());
    EXPECT_EQ(ProdutoContract(*ProdutoRepositoryLocal().getById(id), loja_do_mes::dispositivo()).toJson(), inteiro);
    EXPECT_EQ(naFila(), 0) << "nothing to send back";
    t.passar();
    EXPECT_EQ(produtoNoArquivo(id), daNuvem);
    EXPECT_TRUE(t.fechaErros->erros().isEmpty()) << t.fechaErros->erros().join('\n').toStdString();

    EXPECT_EQ(editarPreco(QStringLiteral("4321"), QStringLiteral("produto_inteiro_online")).toStdString(), "");
    EXPECT_NEAR(produtoNoArquivo(id).value(QStringLiteral("preco_venda")).toDouble(), 43.21, 0.001);
    const auto enviado = t.nuvem->registro("produtos", id.toStdString());
    ASSERT_TRUE(enviado);
    EXPECT_EQ((*enviado)["descricao"], inteiro["descricao"]);
    EXPECT_EQ((*enviado)["codigo"], inteiro["codigo"]);
}

// The shop, its file repaired, turns cloud sync on from its screen as the
// company's first device: the whole upload leaves out every product put back
// in part, and so does the pass after it; the whole products go up.
TEST(CadastrosAposReparo, TheFirstUploadOfTheCompanyLeavesOutWhatTheRepairPutBackInPart) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const LojaSemProdutos &l = lojaSemProdutos();
    ASSERT_FALSE(l.refeitos.isEmpty());
    Terminal t(l.reparado, [](NuvemFalsa &) {}, kTaxaPercentual);
    ASSERT_TRUE(t.entrar()) << t.nav().currentPath().toStdString();
    ASSERT_TRUE(t.nav().push(QStringLiteral("/configuracoes/base_centralizada/")));
    Guardado<BaseCentralizadaPage> tela = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        tela = qobject_cast<BaseCentralizadaPage *>(t.pagina());
        return tela && tela->carregada() && tela->switchSincronizacao()->isVisible();
    }, espera(20000)));
    // Its dialogs answered by clicks, their texts kept.
    QStringList textos;
    Roteiro r([] {
        if (QWidget *m = QApplication::activeModalWidget()) return m->close(), false;
        return true;
    });
    for (const QString &botao : {QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")})
        r.passo(botao, [botao, &textos]() -> QWidget * {
            QWidget *m = QApplication::activeModalWidget();
            if (!m) return nullptr;
            for (auto *l : m->findChildren<QLabel *>())
                if (l->isVisible() && !l->text().isEmpty() && !textos.contains(l->text())) textos << l->text();
            return visivel(m, botao);
        }, [](QWidget *b) { pela_janela::clicar(b); });
    r.iniciar();
    pela_janela::clicar(tela->switchSincronizacao());
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.terminou(); }, espera(180000))) << r.falha().toStdString();
    EXPECT_TRUE(r.falha().isEmpty()) << r.falha().toStdString() << "\n" << textos.join('\n').toStdString();
    EXPECT_TRUE(t.fechaErros->erros().isEmpty()) << t.fechaErros->erros().join('\n').toStdString();
    EXPECT_TRUE(textos.join('\n').contains(QStringLiteral("A sincronização com a nuvem foi habilitada com sucesso.")))
        << textos.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto e = BaseCentralizadaRepositoryLocal().getFirst();
        return e && e->ativada && e->cargaInicial && !e->sincronizando;
    }, espera(60000)));
    t.motor()->stop_sync();
    const auto naNuvem = [&] {
        QStringList ids, refeitos;
        for (const Json &p : t.nuvem->registros("produtos")) {
            ids << QString::fromStdString(p["id"].get<std::string>());
            if (p["descricao"].get<std::string>().find("recuperado em parte") != std::string::npos) refeitos << ids.back();
        }
        ids.sort();
        return std::make_pair(ids, refeitos);
    };
    QStringList inteiros;
    for (const auto &r : SQFLiteHelper::getDb()->query(QStringLiteral("SELECT id_produto FROM produto WHERE descricao NOT LIKE "
                                                                      "'%(recuperado em parte)' ORDER BY 1")))
        inteiros << r.first().toString();
    ASSERT_FALSE(inteiros.isEmpty());
    EXPECT_EQ(naNuvem().first, inteiros) << "the whole products, and no product put back in part";
    EXPECT_TRUE(naNuvem().second.isEmpty()) << naNuvem().second.join(' ').toStdString();
    t.passar();
    EXPECT_EQ(naNuvem().first, inteiros) << "nor at the pass after it";
    EXPECT_TRUE(t.fechaErros->erros().isEmpty()) << t.fechaErros->erros().join('\n').toStdString();
}
