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
// That sale goes up beside the cloud's own of that number, never over it.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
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

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using Repo = ErroInicializacaoAppRepositoryLocal;

QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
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
        Repo::Opcoes opcoes;
        opcoes.databasePath = banco;
        opcoes.ferramenta = sqlite3_teste::instalado();
        opcoes.tempoLimiteMs = 60000;
        opcoes.fecharBanco = [] {};
        Repo repo(opcoes);
        const Repo::Reparo reparo = repo.restaurarBancoDeDadosCorrompido();
        EXPECT_TRUE(reparo.vendasIncertas) << reparo.detalhes().toStdString();
        r.proximaDoReparo = reparo.proximaVenda.section(QLatin1Char('.'), 1).toInt();
        r.reparado = paginas_do_arquivo::conteudo(banco);
        return r;
    }();
    return l;
}

// One start of the program on the repaired file, with the cloud holding the
// shop's sales, Ana logged in; the periodic timer stopped, so that each pass
// is the test's.
class Terminal {
public:
    Terminal() {
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        nuvem = std::make_unique<NuvemFalsa>();
        nuvem->entidade("vendas", "venda");
        for (const Json &v : loja().vendasNaNuvem) nuvem->gravar("vendas", v);
        const QString banco = SQFLiteHelper::getPath();
        QDir().mkpath(QFileInfo(banco).absolutePath());
        paginas_do_arquivo::gravar(banco, loja().reparado);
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
    // F9, cash for the whole amount, Enter. Answers its number.
    int venderNoBalcao() {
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
        pela_janela::tecla(janela(), Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return valor(QStringLiteral("SELECT count(*) FROM venda")).toInt() > antes; }, espera(20000)))
            return -5;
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
    } casos[] = {
        {"a sale before the first pass", false, false},
        {"offline at first", true, false},
        {"a push that keeps failing", true, true},
        {"another program's window active at the pass", true, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Terminal t;
        if (c.offline) ConnectivityUtils::setOnlineForTesting(false);
        if (c.envioFalha) t.nuvem->forcar("POST", "/vendas", 500, 1000);
        ASSERT_TRUE(t.entrar()) << t.nav().currentPath().toStdString();
        const int vendida = t.venderNoBalcao();
        const QString id = valor(QStringLiteral("SELECT id_venda FROM venda WHERE codigo_venda = ? AND codigo_dispositivo = 1"),
                                 {vendida})
                               .toString();
        if (!c.offline) {
            EXPECT_EQ(vendida, l.ultimaNaNuvem + 1) << "asked before the sale was numbered";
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
