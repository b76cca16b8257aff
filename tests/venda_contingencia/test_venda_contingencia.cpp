// Thirty days of NFC-e offline contingency stop every sale this terminal
// writes: the counter's, a table's from the tables board, the catalogue's and
// iFood's imports on a worker. The days are those of the stored settings at
// the moment of each write, by the program's own clock: the program is left
// running across the days, and contingency is switched off on the dashboard
// and on again at the counter, all by clicks and keys on its window.
#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/ifood/pedidos_ifood.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/erro_de.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Json = nlohmann::ordered_json;

QString mensagem(int dias) {
    return QStringLiteral("A emissão da NFC-e está em contingência offline a ") + QString::number(dias) +
           QStringLiteral(" dias.\nPara realizar a venda desabilite a contingência offline.");
}

constexpr qint64 kDia = 24LL * 3600 * 1000;

// One installation of the program over a folder of its own, started and
// started again as a shop does: the company, a product with a barcode and the
// burger iFood sells, an open till of this device, six free tables, the
// catalogue's shop, and the NFC-e settings with their certificate stored and
// issuing switched off (the counter saves without a note). The program's
// clock is the test's.
class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        AppController::setRelogio([this] {
            const qint64 ms = agora_.load();
            return ms ? QDateTime::fromMSecsSinceEpoch(ms) : QDateTime::currentDateTime();
        });
        catalogo_.Get(R"(/v1/integracoes/novosPedidos/lojadaana/ultimoPedidoImportado/(\d+))",
                      [](const httplib::Request &req, httplib::Response &res) {
                          const long long ultimo = std::stoll(req.matches[1]);
                          res.set_content(pedidos_catalogo::envelope({pedidos_catalogo::delivery(ultimo + 1)}).dump(),
                                          "application/json");
                      });
        catalogo_.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", catalogo_.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
        semear(*SQFLiteHelper::getDb());
    }
    void TearDown() override {
        fechaErros_.reset();
        fechar();
        for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"})
            os::InstallationSettings::setForTesting(k, std::nullopt);
        catalogo_.stop();
        AppController::setRelogio({});
        ambiente_.reset();
    }

    void semear(Database &db) {
        db.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0, id_dispositivo = 'dispositivo-teste', "
                                  "codigo_dispositivo = 1"));
        ASSERT_TRUE(inserirEmpresaLoja(db, QStringLiteral("Mercado Teste")));
        ASSERT_TRUE(inserirProdutosLoja(db, QStringLiteral("Bebidas"),
                                        {{"p1", "Suco", "7891000100103", 7.5}, {"lanche", "X-Burguer", "", 20}}));
        db.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                  "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', "
                                  "'dispositivo-teste')"));
        inserirMesasLoja({1, 2, 3, 4, 5, 6});
        // The catalogue's shop, its switch off: the program's own poller
        // stays still, and each import below is the test's.
        ConfiguracaoCatalogoDto c = importacao_catalogo::configuracaoDaLoja();
        c.catalogoHabilitado = false;
        c.enviarPedidoPeloWhatsapp = false;
        ConfiguracaoCatalogoRepositoryLocal().save(c);

        NfeConfigDto config;
        config.isNfcHabilitada = true;
        config.certificadoDigital = CertificadoDigitalDto{};
        config.certificadoDigital->certificadoDigitalArquivo = QByteArray("pfx");
        config.certificadoDigital->senha = QStringLiteral("segredo");
        config.idCsc = 1;
        config.csc = QStringLiteral("0123456789ABCDEF");
        config.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
        config.justificativaContingenciaNfce = QString();
        config.serieNfce = config.serieNfe = 1;
        config.ultimoNumeroNfce = config.ultimoNumeroNfe = 0;
        config.ambiente = EnumAmbiente::homologacao;
        config.informacoesPosHabilitado = false;
        config.obrigatorioInformarBandeiraCartao = false;
        config.obrigatorioInformarInstituicaoFinanceira = false;
        config.obrigatorioInformarNumeroAutorizacao = false;
        config.imprimirComprovanteNaoFiscal = false;
        config.codigoRegimeTributario = EnumTipoCrtNotaFiscal::simplesNacional;
        NfeConfigRepositoryLocal().save(config);
        db.execute(QStringLiteral("UPDATE config_nfe SET nfc_habilitada = 0"));
    }
    // The contingency row as a technician leaves it by SQL.
    static void contingenciaPorSql(const QDateTime &desde) {
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE config_nfe SET tipo_emissao_nfce = 9, data_hora_entrada_em_contingencia = ?, "
                           "justificativa_contingencia_nfce = 'Internet indisponível'"),
            {dateTimeToIso(desde)});
    }

    void abrir() {
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        widget_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget_.get(), 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() != QLatin1String("/"); }, 60000));
        inicio_ = nav().currentPath();
        app_ = modular::Modular::get<AppController>();
        if (!fechaErros_) fechaErros_ = std::make_unique<FechaDialogosDeErro>();
    }
    void fechar() {
        app_.reset();
        widget_.reset();
        SQFLiteHelper::closeDb();
    }
    // The dashboard's contingency warning, once it shows: answered with a
    // click on `botao`, its box cleared first when asked.
    bool responderAviso(const char *botao, bool desmarcar = false) {
        Guardado<QWidget> aviso = nullptr;
        if (!QTest::qWaitFor([&] { return (aviso = pela_janela::aberta("AvisoDiasEmContingenciaDialog")) != nullptr; }, 10000))
            return false;
        if (desmarcar) {
            const Guardado box = aviso->findChild<QCheckBox *>(QStringLiteral("checkbox contingencia"));
            if (!box || !box->isChecked()) return false;
            pela_janela::clicar(box);
            if (box->isChecked()) return false;
        }
        auto *b = aviso->findChild<QAbstractButton *>(QString::fromLatin1(botao));
        if (!b) return false;
        pela_janela::clicar(b);
        return QTest::qWaitFor([] { return !pela_janela::aberta("AvisoDiasEmContingenciaDialog"); }, 5000);
    }
    void relogio(const QDateTime &t) { agora_ = t.toMSecsSinceEpoch(); }
    void relogioDoSistema() { agora_ = 0; }

    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *janela() { return widget_->window(); }
    int vendas() { return SQFLiteHelper::getDb()->query(QStringLiteral("SELECT id_venda FROM venda")).size(); }
    QVariant valor(const QString &sql) {
        const auto r = SQFLiteHelper::getDb()->query(sql);
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    template <class T>
    T *pagina(int ms = 20000) {
        T *p = nullptr;
        (void)QTest::qWaitFor([&] { return (p = qobject_cast<T *>(nav().currentPage())) != nullptr && p->isVisible(); }, ms);
        return p;
    }
    // Back to the dashboard beneath.
    void voltarAoInicio() {
        nav().popUntil([this](const modular::Route &r) { return r.name == inicio_; });
        (void)QTest::qWaitFor([&] { return nav().currentPath() == inicio_ && !QApplication::activeModalWidget(); }, 10000);
        QApplication::processEvents();
    }

    // The counter page once loaded (for a table or tab when asked), or null.
    PdvPage *balcaoCarregado(bool atendimento) {
        Guardado<PdvPage> pdv = nullptr;
        (void)QTest::qWaitFor([&] {
            pdv = qobject_cast<PdvPage *>(nav().currentPage());
            return pdv && pdv->isVisible() && !pdv->controller().isLoading.value() &&
                   pdv->controller().isAtendimento() == atendimento;
        }, 20000);
        return pdv;
    }
    // Waits for the sale row or the error the write ends in, goes back to
    // the dashboard and answers the errors shown.
    QString desfechoNaTela(int antes) {
        (void)QTest::qWaitFor([&] { return vendas() > antes || !fechaErros_->erros().isEmpty(); }, 20000);
        const QStringList erros = fechaErros_->tomar();
        voltarAoInicio();
        return erros.join(QStringLiteral(" / "));
    }

    // ---- the counter, opened by its route as one left open from the day
    // before (its tile holds it back at 30 days): the barcode read, F9, cash
    // for the whole amount, Enter
    QString venderNoBalcao() {
        fechaErros_->tomar();
        const int antes = vendas();
        if (!nav().push(QStringLiteral("/pdv/"))) return QStringLiteral("sem balcão");
        const Guardado<PdvPage> pdv = balcaoCarregado(false);
        if (!pdv) return QStringLiteral("sem balcão");
        pela_janela::digitar(janela(), QStringLiteral("7891000100103\n"));
        if (pdv->controller().venda.value()->itens.value().size() != 1) return QStringLiteral("sem item");
        QTest::qWait(450);  // a second key within 400 ms counts as a double press
        pela_janela::tecla(janela(), Qt::Key_F9);
        auto *pagamento = pagina<PdvPagamentoPage>();
        if (!pagamento || !QTest::qWaitFor([&] { return pagamento->pronto(); }, 10000)) return QStringLiteral("sem pagamento");
        pela_janela::quando([] { return pela_janela::aberta("informar valor forma pagamento dialog"); },
                            [](QWidget *d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); });
        pela_janela::tecla(janela(), Qt::Key_D);
        (void)QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000);
        pela_janela::tecla(janela(), Qt::Key_Return);
        return desfechoNaTela(antes);
    }

    // ---- a table: a free card on the board clicked, the barcode read, Ctrl+S
    QString venderNaMesa() {
        fechaErros_->tomar();
        const int antes = vendas();
        if (!nav().push(QStringLiteral("/mesas_comandas/"))) return QStringLiteral("sem quadro");
        auto *quadro = pagina<MesasComandasPage>();
        if (!quadro || !QTest::qWaitFor([&] { return !quadro->controller()->loading.value(); }, 20000))
            return QStringLiteral("sem quadro");
        CardMesaComanda *card = nullptr;
        (void)QTest::qWaitFor([&] {
            for (const auto &m : quadro->controller()->mesasComandas.value())
                if (m->status.value() == EnumStatusMesaComanda::livre) {
                    card = quadro->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda") + m->identificador.value());
                    if (card && card->isVisible()) return true;
                }
            return false;
        }, 20000);
        if (!card) return QStringLiteral("sem mesa livre");
        pela_janela::clicar(card);
        const Guardado<PdvPage> pdv = balcaoCarregado(true);
        if (!pdv) return QStringLiteral("sem balcão da mesa");
        pela_janela::digitar(janela(), QStringLiteral("7891000100103\n"));
        if (pdv->controller().venda.value()->itens.value().size() != 1) return QStringLiteral("sem item");
        pela_janela::tecla(janela(), Qt::Key_S, Qt::ControlModifier);
        return desfechoNaTela(antes);
    }

    // ---- the catalogue's next order, imported on a worker as the poller does
    QString importarDoCatalogo() {
        auto importacao = modular::Modular::get<IPedidoCatalogoOnlineMenuDigitalService>();
        const QVariant antes = valor(QStringLiteral("SELECT COUNT(*) FROM integracoes_pedido_error"));
        QString falha;
        std::unique_ptr<QThread> t(QThread::create([&] { falha = erroDe([&] { importacao->obterNovosPedidos(); }); }));
        t->start();
        if (!QTest::qWaitFor([&] { return t->isFinished(); }, 20000)) return QStringLiteral("importação parada");
        if (!falha.isEmpty()) return falha;
        // A refused order is kept as a failed import with its message.
        if (valor(QStringLiteral("SELECT COUNT(*) FROM integracoes_pedido_error")) == antes) return {};
        return valor(QStringLiteral("SELECT error FROM integracoes_pedido_error ORDER BY rowid DESC LIMIT 1")).toString();
    }

    // ---- a new iFood order placed, on a worker as the poller places it
    QString importarDoIFood() {
        auto pedidos = modular::Modular::get<IOrderIFoodService>();
        const std::string id = "ifood-" + std::to_string(++pedidoIFood_);
        const Json pedido = pedidos_ifood::delivery(id);
        QString falha;
        std::unique_ptr<QThread> t(
            QThread::create([&] { falha = erroDe([&] { pedidos->placed(Order::fromJson(pedido)); }); }));
        t->start();
        if (!QTest::qWaitFor([&] { return t->isFinished(); }, 20000)) return QStringLiteral("importação parada");
        return falha;
    }

    // One sale through every path, each noted as "<path>: gravou" when its
    // row was stored, else with the message it was refused with.
    QStringList venderPorTodos() {
        struct Caminho {
            const char *nome;
            std::function<QString()> escrever;
        };
        // The counter last: it opens its payment, where a count read once
        // could be refreshed for the others.
        const std::vector<Caminho> caminhos = {
            {"catálogo", [this] { return importarDoCatalogo(); }},
            {"iFood", [this] { return importarDoIFood(); }},
            {"mesa", [this] { return venderNaMesa(); }},
            {"balcão", [this] { return venderNoBalcao(); }},
        };
        QStringList r;
        for (const auto &c : caminhos) {
            const int antes = vendas();
            const QString falha = c.escrever();
            const bool gravou = vendas() == antes + 1;
            QString desfecho = gravou ? QStringLiteral("gravou") : falha.isEmpty() ? QStringLiteral("nada") : falha;
            if (gravou && !falha.isEmpty()) desfecho += QStringLiteral(" e falhou: ") + falha;
            r << QString::fromUtf8(c.nome) + QStringLiteral(": ") + desfecho;
        }
        return r;
    }
    static QStringList todos(const QString &o) {
        QStringList r;
        for (const char *c : {"catálogo", "iFood", "mesa", "balcão"}) r << QString::fromUtf8(c) + QStringLiteral(": ") + o;
        return r;
    }

    std::unique_ptr<AmbienteDoPrograma> ambiente_;
    // The cloud base the catalogue import writes its orders to first.
    NuvemFalsa nuvem_;
    FakeHttpServer catalogo_;
    std::atomic<qint64> agora_{0};
    std::unique_ptr<AppWidget> widget_;
    std::shared_ptr<AppController> app_;
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
    QString inicio_;
    int pedidoIFood_ = 0;
};

// A terminal started on day 29 of contingency and left running: the count of
// each write is the one of its moment, across midnight into day 30 and 31,
// right after the dashboard switches contingency off and right after the
// counter switches it on again.
TEST_F(Terminal, EveryWriteCountsTheDaysAtItsMoment) {
    const QDateTime desde = QDateTime(QDate::currentDate(), QTime(0, 0)).addDays(-31);
    contingenciaPorSql(desde);
    relogio(desde.addMSecs(30 * kDia - 1000));  // 23:59:59 of day 29
    abrir();
    ASSERT_TRUE(responderAviso("btn ignorar contingencia"));  // the start's warning, above 1 day
    EXPECT_EQ(venderPorTodos(), todos(QStringLiteral("gravou"))) << "day 29";

    relogio(desde.addMSecs(30 * kDia + 1000));  // past midnight: day 30
    EXPECT_EQ(venderPorTodos(), todos(mensagem(30)));
    relogio(desde.addMSecs(31 * kDia + 1000));
    EXPECT_EQ(venderPorTodos(), todos(mensagem(31)));

    // "Caixa" on the dashboard: the warning instead of the counter; its box
    // cleared and confirmed switches contingency off.
    const QString dashboard = nav().currentPath();
    pela_janela::clicar(widget_->findChild<QWidget *>(QStringLiteral("BtnCaixaCard")));
    ASSERT_TRUE(responderAviso("btn confirmar contingencia", true));
    EXPECT_EQ(nav().currentPath(), dashboard);
    EXPECT_EQ(valor(QStringLiteral("SELECT tipo_emissao_nfce FROM config_nfe")).toInt(), 1);
    EXPECT_EQ(venderPorTodos(), todos(QStringLiteral("gravou"))) << "switched off";

    // On again from the counter's side menu, with the reason kept: from now.
    relogioDoSistema();
    ASSERT_TRUE(nav().push(QStringLiteral("/pdv/")));
    auto *pdv = pagina<PdvPage>();
    ASSERT_TRUE(pdv);
    pela_janela::clicar(pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvLandScape")));
    Guardado<QWidget> entrada = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *menu = pdv->menuLateral();
        return menu && (entrada = menu->findChild<QWidget *>(QStringLiteral("Contingência offline"))) && entrada->isVisible();
    }, 5000));
    bool habilitou = false;
    pela_janela::quando([] { return pela_janela::aberta("InformarJustificativaNfceOfflineDialog"); }, [&](QWidget *d) {
        habilitou = true;
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn Habilitar")));
    });
    pela_janela::clicar(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return habilitou && app_->modoOffline.value(); }, 10000));
    const auto inicio = dateTimeFromIso(valor(QStringLiteral("SELECT data_hora_entrada_em_contingencia FROM config_nfe")).toString());
    ASSERT_TRUE(inicio);
    EXPECT_EQ(valor(QStringLiteral("SELECT justificativa_contingencia_nfce FROM config_nfe")).toString(),
              QStringLiteral("Internet indisponível"));
    voltarAoInicio();
    EXPECT_EQ(venderPorTodos(), todos(QStringLiteral("gravou"))) << "switched on";

    relogio(inicio->addMSecs(30 * kDia + 1000));
    EXPECT_EQ(venderPorTodos(), todos(mensagem(30)));
}

// Settings whose contingency row was set by SQL, with NFC-e issuing on and
// off: switched off from the dashboard's start-up warning, they stay off
// after the program starts again over the same file.
TEST_F(Terminal, SwitchedOffOnTheDashboardItStaysOffAfterARestart) {
    for (const bool nfcHabilitada : {true, false}) {
        SCOPED_TRACE(nfcHabilitada ? "NFC-e on" : "NFC-e off");
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE config_nfe SET nfc_habilitada = ?"), {nfcHabilitada ? 1 : 0});
        const QDateTime desde = QDateTime::currentDateTime().addDays(-35);
        contingenciaPorSql(desde);
        relogioDoSistema();
        abrir();
        EXPECT_TRUE(widget_->banner()->bottomLeft()->isVisible());  // "OFFLINE"
        ASSERT_TRUE(responderAviso("btn confirmar contingencia", true));
        EXPECT_FALSE(app_->modoOffline.value());

        fechar();
        abrir();
        const auto linha = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT tipo_emissao_nfce, data_hora_entrada_em_contingencia, justificativa_contingencia_nfce, "
                           "nfc_habilitada FROM config_nfe"));
        ASSERT_EQ(linha.size(), 1);
        EXPECT_EQ(linha[0].value(QStringLiteral("tipo_emissao_nfce")).toInt(), 1);
        EXPECT_TRUE(linha[0].value(QStringLiteral("data_hora_entrada_em_contingencia")).isNull());
        EXPECT_EQ(linha[0].value(QStringLiteral("justificativa_contingencia_nfce")).toString(), QStringLiteral("Internet indisponível"));
        EXPECT_EQ(linha[0].value(QStringLiteral("nfc_habilitada")).toInt(), nfcHabilitada ? 1 : 0);
        EXPECT_FALSE(app_->modoOffline.value());
        EXPECT_FALSE(widget_->banner()->bottomLeft()->isVisible());
        // Thirty-five days would hold the counter behind the warning.
        pela_janela::clicar(widget_->findChild<QWidget *>(QStringLiteral("BtnCaixaCard")));
        EXPECT_TRUE(pagina<PdvPage>(10000)) << nav().currentPath().toStdString();
        EXPECT_FALSE(pela_janela::aberta("AvisoDiasEmContingenciaDialog"));
        fechar();
    }
}

}  // namespace
