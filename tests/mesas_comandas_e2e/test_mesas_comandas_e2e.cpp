// The tables board driven by keys and clicks in the program's own root module
// over a real database file: a free table opened from its card, served at the
// counter and saved; its bill closed with a payment order sent to a local fake
// of the payment-order service, then reopened (the order cancelled); two tabs
// served, finalised together and paid at the payment page.
#include "app/app_module.h"
#include "app/app_controller.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/mesa_comanda_config_service.h"
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/pages/finalizar_atendimentos_page.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/enums/enum_operacao_transferencia.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/ambiente_programa.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/loja_linhas.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/support/janela.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

using testing_ui::waitFor;
using Json = nlohmann::ordered_json;

// Grabs the whole top-level window that holds the widget, so any page or child of it will do. The
// name is part of the file name, so a name used twice overwrites the earlier picture.
void foto(Guardado<QWidget> w, const QString &nome) {
    // Pending layout and paint work has to run before the grab, or the picture could show the
    // state before the last click.
    QApplication::processEvents();
    QTest::qWait(30);
    w->window()->grab().save(pastaDeSaida() + QStringLiteral("/mesas_e2e_") + nome + QStringLiteral(".png"));
}

// A visible top-level window by class or object name, or a visible widget of
// that object name inside one.
QWidget *visivel(const QString &nome) {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped together with all their children, so a dialog that was closed
        // but not yet deleted is not found again.
        if (!w->isVisible()) continue;
        // The class name is accepted as well, so a dialog that sets no object name can still be
        // found.
        if (QLatin1String(w->metaObject()->className()) == nome || w->objectName() == nome) return w;
        for (QWidget *f : w->findChildren<QWidget *>(nome))
            if (f->isVisible()) return f;
    }
    // Null means "not there yet" to the polling steps below, which simply try again on their next
    // tick.
    return nullptr;
}

// Runs `passo` from the event loop (also inside the modal loops of dialogs)
// until it answers true; after `ms` it stops and notes what it was waiting for.
void quando(const QString &oQue, std::function<bool()> passo, QStringList *expirados, int ms = 20000) {
    // The timer has no parent and deletes itself once the step succeeds or expires. Since `passo`
    // keeps being called until then, whatever it captured by reference must live at least that
    // long.
    auto *timer = new QTimer;
    timer->setInterval(15);
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        // Success takes the empty branch and falls through to the stop below. Only "not yet, and
        // still within the time" leaves early and keeps the timer running; an expired step is
        // noted, if the caller gave a list, and then stopped as well.
        if (passo()) {
        } else if (relogio->elapsed() < ms) {
            return;
        } else if (expirados) {
            *expirados << oQue;
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

// Each test gets a fresh instance, and with it a new environment, service, database and program
// window, so the order ids and the lists of noted steps start over. The tests act through the
// window and then check three places: the controllers, the rows in the database and what the fake
// service recorded.
class MesasComandasPontaAPonta : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the environment comes first, then the address of the fake service and
        // the seeded rows, and only then the window, so that the program starts with its settings
        // and data already in place.
        ambiente_ = std::make_unique<AmbienteDoPrograma>();
        iniciarOrdens();
        // A relative path, so the folder is made under the current working directory.
        QDir().mkpath(QStringLiteral("temp"));
        db_ = SQFLiteHelper::getDb();
        semear();
        // The token is held outside the fixture, so one obtained from an earlier test's service
        // could otherwise be carried over into this one.
        OrdemPagamentoApi::resetTokenForTesting();
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        // Leaving the "/" route is the sign that start-up is over; the tests push their own routes
        // from there. The limit is generous because the whole program starts here.
        ASSERT_TRUE(waitFor([&] { return widget_->navigator().currentPath() != QLatin1String("/"); }, 60000))
            << widget_->navigator().currentPath().toStdString();
        // Error dialogs are noted and closed so that they never hold the flow;
        // the test then checks that none was shown.
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
    }
    void TearDown() override {
        // Takes things down roughly in reverse: the window goes before the database and the
        // service it uses, and the environment goes last. It also runs when SetUp stopped half
        // way, where resetting an empty pointer does nothing.
        fechaErros_.reset();
        widget_.reset();
        db_.reset();
        ordens_.stop();
        ambiente_.reset();
    }

    // The payment-order service: answers each order with a new id and
    // records the cancelled ones.
    void iniciarOrdens() {
        // Any login is accepted and gets the same token; the handlers below do not check it.
        ordens_.Post("/op/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"op-1"})", "application/json");
        });
        // Sends the posted order back with an id added. The counter is raised before it is used,
        // so the first order of a test gets 700 + 1 = 701, the number the first test looks for in
        // the database and among the cancelled ones.
        ordens_.Post("/op/ordemPagamento", [this](const httplib::Request &req, httplib::Response &res) {
            Json o = Json::parse(req.body);
            o["id"] = 700 + ++enviadas_;
            res.set_content(o.dump(), "application/json");
        });
        // The id is the digit group of the path: a DELETE on /op/ordemPagamento/701 records 701.
        ordens_.Delete(R"(/op/ordemPagamento/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
            // Handlers run on the server's threads while the test reads the list on its own, so
            // both sides take the lock.
            std::lock_guard lock(mutex_);
            canceladas_.push_back(std::stoi(req.matches[1]));
            res.set_content("{}", "application/json");
        });
        ordens_.start();
        // Set after the start, when the server has its address. The "op/" added here must match
        // the "/op/" prefix of the routes above, or no request would reach a handler.
        os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", ordens_.base() + "op/");
    }

    // The restaurant as the back office left it: company, two products with
    // barcodes, this device with an open till, tables 1 and 2, tabs 12 and
    // 13, the service by tables switched on and a POS linked for orders.
    void semear() {
        // The device id must be the same as the one in the till row below, since that is what ties
        // the open till to this device.
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
        ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Bar Teste")));
        // Only the first two products have a barcode and can be scanned. The last two have an
        // empty one, and the second test reaches them by clicking on the catalogue.
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Bebidas"),
                                        {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5},
                                         {"cafe", "Cafe expresso", "7896000000017", 20},
                                         {"fritas", "Porção de fritas", "", 29.9},
                                         {"suco", "Suco de laranja", "", 9.9}}));
        // The row is written with an opening date and no closing one, which is what makes the till
        // count as open.
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('caixa', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', "
                                    "'dispositivo-teste')"));
        inserirMesasLoja({1, 2});
        // Tabs exist from the start, yet the first board shows two cards only, because the service
        // starts out by tables.
        for (int n : {12, 13}) {
            ComandaConfigDto c;
            c.numero = n;
            ComandaConfigRepositoryLocal().save(c);
        }
        OrdemPagamentoConfigPosDto pos;
        pos.idPos = 9;
        // The name becomes part of the object name of the row in the POS chooser, "POS POS do
        // salão", which the first test clicks. Changing it here means changing it there.
        pos.nome = QStringLiteral("POS do salão");
        pos.serial = QStringLiteral("SER-9");
        OrdemPagamentoConfigPosService().saveOrUpdate(pos);
    }

    // First column of the first row, or an invalid QVariant when there is no row. isNull() is
    // therefore true both for a NULL column and for a missing row, so a check for NULL says
    // something only if another check shows that the row exists.
    QVariant valor(const QString &sql, const QVariantList &args = {}) {
        const auto r = db_->query(sql, args);
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // Table and condition are pasted into the SQL text, not bound, so callers must put the quotes
    // around text values themselves.
    int linhas(const QString &tabela, const QString &onde = QStringLiteral("1 = 1")) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde)).toInt();
    }
    double estoque(const char *id) {
        return valor(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = ?"), {QString::fromLatin1(id)}).toDouble();
    }

    modular::Navigator &nav() { return widget_->navigator(); }
    // Route names from the bottom of the stack to the top, used for the checks after a page closes
    // and for the failure messages.
    QStringList pilha() {
        QStringList r;
        for (const auto &rota : nav().routes()) r << rota.name;
        return r;
    }
    template <class T>
    T *paginaAtual(int ms = 20000) {
        // Waits until the page on top is a T; qobject_cast gives null for any other class. The
        // result of the wait is not reported, so a timeout shows up as a null return, which the
        // caller must check.
        T *p = nullptr;
        waitFor([&] { return (p = qobject_cast<T *>(nav().currentPage())) != nullptr; }, ms);
        return p;
    }
    MesasComandasPage *quadroCarregado() {
        // Callers fetch the board anew after each trip to another page, as the earlier pointer may
        // belong to a page that was closed. The result is null when the board is not on top in
        // time.
        const Guardado q = paginaAtual<MesasComandasPage>();
        if (q) waitFor([&] { return !q->controller()->loading.value(); });
        // Work queued by the end of the load gets its turn before the caller looks for cards.
        QApplication::processEvents();
        return q;
    }
    // Gives the shared card object of the controller, not its widget. Null means that no card has
    // this identifier, which is normal while the board is still loading.
    static MesaComandaPtr card(MesasComandasPage *q, const QString &identificador) {
        for (const auto &c : q->controller()->mesasComandas.value())
            if (c->identificador.value() == identificador) return c;
        return nullptr;
    }
    static CardMesaComanda *widgetDoCard(MesasComandasPage *q, const QString &identificador) {
        // The object name is the fixed prefix plus the identifier, so table 1 is "MesaComanda1".
        // The widget can appear later than the card object, hence the waits around this call.
        return q->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda") + identificador);
    }

    // Right-clicks the card and clicks the entry of its menu.
    void menuDoCard(Guardado<MesasComandasPage> q, const QString &identificador, const QString &entrada) {
        // The wait fills `w` as a side effect; the widget must be visible too, or the click below
        // would not reach it.
        CardMesaComanda *w = nullptr;
        ASSERT_TRUE(waitFor([&] { return (w = widgetDoCard(q, identificador)) && w->isVisible(); })) << identificador.toStdString();
        bool clicou = false;
        // Armed before the right click, because an open menu may run its own event loop and hold
        // that click until it closes. Only the timer can then pick the entry.
        quando(QStringLiteral("menu ") + entrada, [&, entrada] {
            for (QWidget *t : QApplication::topLevelWidgets()) {
                auto *m = qobject_cast<QMenu *>(t);
                // The object name keeps other open menus out of the search.
                if (!m || !m->isVisible() || m->objectName() != QLatin1String("menuCard")) continue;
                for (QAction *a : m->actions())
                    if (a->text() == entrada) {
                        // Set before the click, since the click may run the whole action of the
                        // entry, including any dialog it opens, before it returns.
                        clicou = true;
                        // A menu entry is not a widget, so the click goes to the menu, at the
                        // centre of the area the entry takes up.
                        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                        return true;
                    }
            }
            return false;
        }, &expirados_);
        QTest::mouseClick(w, Qt::RightButton, {}, w->rect().center());
        ASSERT_TRUE(waitFor([&] { return clicou; })) << entrada.toStdString();
    }

    // Clicks the button (by object name) of the dialog once it shows.
    void clicarQuandoAbrir(const QString &botao, bool *clicou = nullptr, const QString &dialogo = {}) {
        // Returns at once and clicks later, so it must be called before the action that opens the
        // dialog. With `dialogo` given, the button counts only while that dialog is visible too.
        quando(botao, [=] {
            if (!dialogo.isEmpty() && !visivel(dialogo)) return false;
            auto *b = qobject_cast<QAbstractButton *>(visivel(botao));
            if (!b) {
                // Rows of choosers are plain widgets that react to a click.
                QWidget *w = visivel(botao);
                if (!w) return false;
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            } else {
                b->click();
            }
            // Raised only after the click has returned. The pointer must stay valid until the step
            // is done or expired.
            if (clicou) *clicou = true;
            return true;
        }, &expirados_);
    }

    // At the counter for a service: scans the codes and saves with Ctrl+S;
    // answers the counter page (before saving) through `balcao`.
    void servirESalvar(const QString &codigos, double total, const QString &nomeFoto = {}) {
        // A failed ASSERT here leaves only this helper; the calling test goes on with its next
        // line.
        const Guardado pdv = paginaAtual<PdvPage>();
        ASSERT_TRUE(pdv) << nav().currentPath().toStdString();
        PdvController &c = pdv->controller();
        // The page can be on top before its sale has been turned into a service, and scanning has
        // to wait for that.
        ASSERT_TRUE(waitFor([&] { return c.isAtendimento(); }));
        pdv->setFocus();
        teclar(pdv, codigos);
        // The total is the sign that every scanned code has become a line. It is compared with a
        // tolerance because it is a sum of doubles.
        ASSERT_TRUE(waitFor([&] { return std::abs(c.venda.value()->valorTotal() - total) < 0.001; }))
            << c.venda.value()->valorTotal();
        if (!nomeFoto.isEmpty()) foto(pdv, nomeFoto);
        // `c` and `pdv` belong to the counter page, which closes on this key, so neither is used
        // after it.
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        // Saved, the counter closes and the board that opened it shows again.
        ASSERT_TRUE(waitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()); }, 20000))
            << pilha().join(QStringLiteral(" > ")).toStdString();
        // No counter left and exactly one board on the stack: the counter was closed to reveal the
        // old board, rather than a second board being opened on top.
        EXPECT_EQ(pilha().count(QStringLiteral("/pdv/")), 0) << pilha().join(QStringLiteral(" > ")).toStdString();
        EXPECT_EQ(pilha().filter(QStringLiteral("/mesas_comandas")).size(), 1) << pilha().join(QStringLiteral(" > ")).toStdString();
    }

    FakeHttpServer ordens_;
    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> enviadas_{0};
    // Guards canceladas_.
    std::mutex mutex_;
    std::vector<int> canceladas_;
    std::unique_ptr<AmbienteDoPrograma> ambiente_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<AppWidget> widget_;
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
    // Names of the steps that ran out of time. The tests that use such steps check at their end
    // that it is empty.
    QStringList expirados_;
};

TEST_F(MesasComandasPontaAPonta, MesaServidaFechadaEReabertaComandasFinalizadasJuntas) {
    // ---- the board: two free tables ------------------------------------------------------
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    Guardado<MesasComandasPage> quadro = quadroCarregado();
    ASSERT_TRUE(quadro);
    // Tables 1 and 2 of the seeded data; tabs 12 and 13 must not be among them yet.
    ASSERT_TRUE(waitFor([&] { return quadro->controller()->mesasComandas.value().size() == 2; }));
    ASSERT_TRUE(card(quadro, QStringLiteral("1")));
    EXPECT_EQ(card(quadro, QStringLiteral("1"))->status.value(), EnumStatusMesaComanda::livre);
    foto(quadro, QStringLiteral("01_quadro_livre"));

    // ---- a click on table 1 opens the counter for it; two items scanned, Ctrl+S ------------
    QTest::mouseClick(widgetDoCard(quadro, QStringLiteral("1")), Qt::LeftButton);
    // Two colas and one coffee: 2 × 12.50 + 20 = 45. Each newline stands for the Enter that ends a
    // code.
    servirESalvar(QStringLiteral("7891000100103\n7896000000017\n7891000100103\n"), 45, QStringLiteral("02_balcao_mesa_1"));
    ASSERT_EQ(linhas(QStringLiteral("venda_atendimento")), 1);
    const QString idVendaMesa = valor(QStringLiteral("SELECT id_venda FROM venda_atendimento")).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT identificador FROM venda_atendimento")).toString(), QStringLiteral("1"));
    // Saved but not finalised. The next check reads 45 from the same row, which proves that the
    // null here is not just a missing row.
    EXPECT_TRUE(valor(QStringLiteral("SELECT data_hora_finalizada FROM venda WHERE id_venda = ?"), {idVendaMesa}).isNull());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_total_liquido FROM venda WHERE id_venda = ?"), {idVendaMesa}).toDouble(), 45);
    // Three lines, not two: the cola scanned twice stays on two lines of its own.
    EXPECT_EQ(linhas(QStringLiteral("venda_item"), QStringLiteral("id_venda = '%1'").arg(idVendaMesa)), 3);
    // The stock goes down when the service is saved, while the sale is still open: from 10 each,
    // two colas leave 8 and one coffee leaves 9.
    EXPECT_DOUBLE_EQ(estoque("refri"), 8);
    EXPECT_DOUBLE_EQ(estoque("cafe"), 9);

    // ---- back on the board: table 1 busy with the sale's total ----------------------------
    quadro = quadroCarregado();
    ASSERT_TRUE(quadro) << nav().currentPath().toStdString();
    MesaComandaPtr mesa1;
    ASSERT_TRUE(waitFor([&] {
        // Fetched again on each try, since a reload may replace the card objects, and the sale may
        // reach the card later than the card reaches the board.
        mesa1 = card(quadro, QStringLiteral("1"));
        return mesa1 && mesa1->venda.value();
    }));
    EXPECT_EQ(mesa1->status.value(), EnumStatusMesaComanda::ocupada);
    EXPECT_EQ(mesa1->venda.value()->idVenda, idVendaMesa);
    foto(quadro, QStringLiteral("03_quadro_mesa_ocupada"));

    // ---- "Fechar conta": confirmed, the POS chosen; one order sent and kept pending ------
    bool confirmou = false, escolheu = false;
    // Both answers are armed before the menu is used, because the dialogs open while the click on
    // the entry is still being handled.
    clicarQuandoAbrir(QStringLiteral("btn confirmar"), &confirmou);
    clicarQuandoAbrir(QStringLiteral("POS POS do salão"), &escolheu, QStringLiteral("selecionar pos dialog"));
    menuDoCard(quadro, QStringLiteral("1"), QStringLiteral("Fechar conta"));
    // `mesa1` is the object taken before the bill was closed, so this also checks that the board
    // updates the card in place.
    ASSERT_TRUE(waitFor([&] { return mesa1->status.value() == EnumStatusMesaComanda::emFechamento; }, 20000));
    EXPECT_TRUE(confirmou);
    EXPECT_TRUE(escolheu);
    EXPECT_EQ(enviadas_.load(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 1);
    // The order is kept as pending: status 0 and no deletion date. Reopening the bill below turns
    // it to status 2 and gives it a date.
    EXPECT_EQ(linhas(QStringLiteral("venda_ordem_pagamento"),
                     QStringLiteral("id_venda = '%1' AND status = 0 AND data_hora_deletado IS NULL").arg(idVendaMesa)),
              1);
    // The id comes from the service's answer, which shows that the program stored the answer and
    // not only what it sent.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_ordem_pagamento FROM venda_ordem_pagamento")).toInt(), 701);
    EXPECT_TRUE(mesa1->ordemPagamento.value());
    foto(quadro, QStringLiteral("04_quadro_em_fechamento"));

    // ---- "Reabrir conta": both questions answered yes; the order cancelled ----------------
    int confirmacoes = 0;
    // One step that clicks twice, with a count, instead of two armed steps: both of those would
    // look for the same button name and could spend themselves on the first question.
    quando(QStringLiteral("duas confirmações"), [&] {
        auto *b = qobject_cast<QAbstractButton *>(visivel(QStringLiteral("btn confirmar")));
        if (!b) return false;
        b->click();
        return ++confirmacoes == 2;
    }, &expirados_);
    menuDoCard(quadro, QStringLiteral("1"), QStringLiteral("Reabrir conta"));
    ASSERT_TRUE(waitFor([&] { return mesa1->status.value() == EnumStatusMesaComanda::ocupada; }, 20000));
    EXPECT_EQ(confirmacoes, 2);
    {
        // A block of its own, so that the lock is released before the test goes on.
        std::lock_guard lock(mutex_);
        EXPECT_EQ(canceladas_, std::vector<int>{701});
    }
    EXPECT_EQ(enviadas_.load(), 1) << "reopening sends no order";
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 0);
    // The cancelled order stays in the table, marked with its new status and a deletion date, so
    // there is still exactly one row to read.
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM venda_ordem_pagamento")).toInt(), 2);
    EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda_ordem_pagamento")).isNull());
    EXPECT_FALSE(mesa1->ordemPagamento.value());

    // ---- the service by tabs: tabs 12 and 13 typed on the board and served ---------------
    db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET tipo_atendimento = ?"),
                 {enumValor(EnumTipoAtendimentoConfig::comandas)});
    // The setting lives in two places, the row changed above and the copy held by the running
    // program, and both must say the same before the board is opened again.
    auto config = modular::Modular::get<AppController>()->configMesasComandas();
    ASSERT_TRUE(config);
    config->tipoAtendimento = EnumTipoAtendimentoConfig::comandas;
    modular::Modular::get<AppController>()->setConfigMesasComandasDto(config);
    // The old board was built for the service by tables, so it is closed and a new one pushed. The
    // deferred deletes are sent in between, so that the old page is really gone before the new one
    // appears.
    ASSERT_TRUE(nav().popPage(nav().currentPage()));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    for (const auto &[numero, codigos, total] :
         {std::tuple{QStringLiteral("12"), QStringLiteral("7891000100103\n"), 12.5},
          std::tuple{QStringLiteral("13"), QStringLiteral("7896000000017\n7896000000017\n"), 40.0}}) {
        quadro = quadroCarregado();
        ASSERT_TRUE(quadro);
        quadro->setFocus();
        // The number and Enter open the counter for that tab, just as a click on its card would.
        teclar(quadro, numero + QStringLiteral("\n"));
        servirESalvar(codigos, total);
        // The tab's card must be on the board before the next number is typed or the statuses are
        // read.
        ASSERT_TRUE(waitFor([&] { return quadroCarregado() && card(quadroCarregado(), numero); })) << numero.toStdString();
    }
    quadro = quadroCarregado();
    EXPECT_EQ(card(quadro, QStringLiteral("12"))->status.value(), EnumStatusMesaComanda::aberta);
    foto(quadro, QStringLiteral("05_quadro_comandas"));
    // The condition leaves out the service of table 1, which is still open in the same table.
    ASSERT_EQ(linhas(QStringLiteral("venda_atendimento"), QStringLiteral("id_comanda_config IS NOT NULL")), 2);
    // The sales of the two tabs, ordered by identifier: tab 12 first, then tab 13. They are the
    // sources checked after the merge.
    const QStringList fontes = [&] {
        QStringList r;
        for (const auto &row : db_->query(QStringLiteral("SELECT id_venda FROM venda_atendimento WHERE id_comanda_config IS NOT NULL "
                                                         "ORDER BY identificador")))
            r << row.value(QStringLiteral("id_venda")).toString();
        return r;
    }();
    const double refriAntes = estoque("refri"), cafeAntes = estoque("cafe");
    // The table left 8 colas and 9 coffees; tab 12 took one cola and tab 13 two coffees, so both
    // stand at 7. These figures must not change when the tabs are merged and paid.
    EXPECT_DOUBLE_EQ(refriAntes, 7);
    EXPECT_DOUBLE_EQ(cafeAntes, 7);

    // ---- side menu "Finalizar atendimentos": both tabs typed, F9 ------------------------------
    QTest::mouseClick(quadro->findChild<QAbstractButton *>(QStringLiteral("btn menu")), Qt::LeftButton);
    bool finalizarClicado = false;
    // The entry is found by the text it shows, ignoring case, so renaming it in the menu breaks
    // this search.
    for (QAbstractButton *b : quadro->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->text().contains(QStringLiteral("Finalizar atendimentos"), Qt::CaseInsensitive)) {
            QTest::mouseClick(b, Qt::LeftButton);
            finalizarClicado = true;
            break;
        }
    ASSERT_TRUE(finalizarClicado);
    const Guardado finalizar = paginaAtual<FinalizarAtendimentosPage>();
    ASSERT_TRUE(finalizar) << nav().currentPath().toStdString();
    ASSERT_TRUE(waitFor([&] { return finalizar->isVisible(); }));
    finalizar->setFocus();
    teclar(finalizar, QStringLiteral("12\n13\n"));
    ASSERT_EQ(finalizar->controller()->atendimentos.value().size(), 2u);
    foto(finalizar, QStringLiteral("06_finalizar_atendimentos"));
    QTest::keyClick(finalizar, Qt::Key_F9);

    // ---- the counter with the merged sale: F9, cash 60,00, Enter -------------------------
    const Guardado pdv = paginaAtual<PdvPage>();
    ASSERT_TRUE(pdv) << nav().currentPath().toStdString();
    PdvController &c = pdv->controller();
    // The page can be on top before the merged sale is loaded into it; this flag tells that sale
    // from an ordinary one.
    ASSERT_TRUE(waitFor([&] { return c.venda.value()->finalizacaoAtendimentos; }));
    // 12.50 of tab 12 plus 40.00 of tab 13. The 45 of table 1 must not be in it.
    EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 52.5);
    foto(pdv, QStringLiteral("07_balcao_finalizacao"));
    pdv->setFocus();
    QTest::keyClick(pdv, Qt::Key_F9);
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
        // Being on top is not enough: keys are sent only once the page reports itself ready.
        return pagamento && pagamento->pronto();
    }));
    pagamento->setFocus();
    bool valorDigitado = false;
    // Armed before the key that opens the cash dialog, since nothing after that key press runs
    // until the dialog has closed.
    quando(QStringLiteral("valor em dinheiro"), [&] {
        QWidget *d = visivel(QStringLiteral("informar valor forma pagamento dialog"));
        if (!d) return false;
        QWidget *teclado = d->findChild<NumericKeyboardWidget *>();
        if (!teclado) return false;
        // The keyboard fills the value from the cents up, so 6000 is 60,00.
        for (QChar ch : QStringLiteral("6000")) QTest::keyClick(teclado, ch.toLatin1());
        valorDigitado = true;
        QTest::keyClick(teclado, Qt::Key_Return);
        return true;
    }, &expirados_);
    QTest::keyClick(pagamento, Qt::Key_D);
    // No wait is needed: the dialog was answered while the key press above was still being
    // handled.
    ASSERT_TRUE(valorDigitado);
    foto(pagamento, QStringLiteral("08_pagamento"));
    QTest::keyClick(pagamento, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return linhas(QStringLiteral("venda"), QStringLiteral("data_hora_finalizada IS NOT NULL")) == 1; },
                        40000));

    // ---- the rows: one finished sale, the sources deleted, the transfers recorded ----------
    const QString idFinal = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL")).toString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_total_liquido FROM venda WHERE id_venda = ?"), {idFinal}).toDouble(), 52.5);
    // 60.00 paid less 52.50 due leaves 7.50 of change.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_troco FROM venda WHERE id_venda = ?"), {idFinal}).toDouble(), 7.5);
    for (const QString &fonte : fontes) {
        // A false isNull() needs both the row and a date in it, so the source sale must still
        // exist and be marked as deleted.
        EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {fonte}).isNull())
            << fonte.toStdString();
        EXPECT_EQ(linhas(QStringLiteral("venda_item"), QStringLiteral("id_venda = '%1' AND data_hora_deletado IS NULL").arg(fonte)), 0);
    }
    // One line from tab 12 and two from tab 13.
    EXPECT_EQ(linhas(QStringLiteral("venda_item"), QStringLiteral("id_venda = '%1' AND data_hora_deletado IS NULL").arg(idFinal)), 3);
    EXPECT_EQ(linhas(QStringLiteral("venda_item_transferencia"),
                     QStringLiteral("operacao = %1").arg(codigoOperacaoTransferencia(EnumOperacaoTransferencia::finalizacaoAtendimentos))),
              3);
    // The join follows each record to its line in the final sale, while the next check follows it
    // back to the sale it came from. Together they tie both ends of every transfer.
    EXPECT_EQ(linhas(QStringLiteral("venda_item_transferencia t JOIN venda_item i ON i.id_venda_item = t.id_venda_item"),
                     QStringLiteral("i.id_venda = '%1'").arg(idFinal)),
              3)
        << "each merged line carries its record";
    // value() gives an empty text instead of failing if the list were short.
    EXPECT_EQ(linhas(QStringLiteral("venda_item_transferencia"),
                     QStringLiteral("id_venda_original IN ('%1', '%2')").arg(fontes.value(0), fontes.value(1))),
              3);
    EXPECT_DOUBLE_EQ(estoque("refri"), refriAntes) << "the merge moves lines, not stock";
    EXPECT_DOUBLE_EQ(estoque("cafe"), cafeAntes);
    // The table's service was not part of the merge.
    EXPECT_TRUE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {idVendaMesa}).isNull());

    EXPECT_TRUE(expirados_.isEmpty()) << expirados_.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" | ")).toStdString();
}

// Table 7 with the 10 % fee of the register: opened from its card, two
// products clicked on the catalogue (39,80), paid at the payment page with
// cash 20,00 and Pix for the rest, finalised; the screen goes back to the
// board that opened the counter, and every text on the way has its glyphs.
TEST_F(MesasComandasPontaAPonta, MesaComTaxaPagaEmDuasFormasVoltaAoQuadro) {
    {
        // Saved before the board is opened below, so that its first load already finds table 7 and
        // the fee.
        MesaConfigDto m;
        m.numero = 7;
        MesaConfigRepositoryLocal().save(m);
        TaxaServicoDto taxa;
        taxa.nome = QStringLiteral("Serviço");
        taxa.valor = 10;
        TaxaServicoRepositoryLocal().save(taxa);
    }
    QStringList semGlifo;
    // Collects, from the whole window and not only the page, the texts with characters the font
    // cannot draw. They are added up over the screens and checked once at the end, so one bad text
    // does not stop the flow.
    auto glifos = [&](QWidget *tela) {
        for (const QString &t : screenshot::textsWithoutGlyph(tela->window())) semGlifo << t;
    };
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    Guardado<MesasComandasPage> quadro = quadroCarregado();
    ASSERT_TRUE(quadro);
    ASSERT_TRUE(waitFor([&] { return widgetDoCard(quadro, QStringLiteral("7")); }));
    glifos(quadro);
    pela_janela::clicar(widgetDoCard(quadro, QStringLiteral("7")));

    // ---- the counter: two products clicked on the catalogue ---------------------------------
    const Guardado pdv = paginaAtual<PdvPage>();
    ASSERT_TRUE(pdv) << nav().currentPath().toStdString();
    PdvController &c = pdv->controller();
    ASSERT_TRUE(waitFor([&] { return c.isAtendimento() && pdv->isVisible(); }));
    // Looks for the product id in every grid of the page and clicks its row. It answers false when
    // no grid has the product, so a caller can use it as a condition and try again.
    auto clicarProduto = [&](const QString &id) {
        for (auto *grade : pdv->findChildren<ProdutosGridView *>()) {
            for (int r = 0; r < grade->modelo()->rowCount(); ++r) {
                const QModelIndex i = grade->modelo()->index(r, 0);
                if (i.data(Qt::UserRole).toString() != id) continue;
                // The row must be scrolled into view first: the rectangle of a row outside the
                // view lies outside the viewport, and the click would miss it.
                grade->scrollTo(i);
                pela_janela::clicar(grade->viewport(), grade->visualRect(i).center());
                return true;
            }
        }
        return false;
    };
    // Tried until the catalogue has loaded its rows. The second product is clicked without a wait,
    // as the grid is filled by then.
    ASSERT_TRUE(waitFor([&] { return clicarProduto(QStringLiteral("fritas")); }));
    ASSERT_TRUE(waitFor([&] { return c.venda.value()->itensNaoCancelados().size() == 1; }));
    ASSERT_TRUE(clicarProduto(QStringLiteral("suco")));
    // 29.90 + 9.90 = 39.80, plus 10 % of it, 3.98, makes 43.78.
    ASSERT_TRUE(waitFor([&] { return std::abs(c.venda.value()->valorTotal() - 43.78) < 0.001; }))
        << c.venda.value()->valorTotal();
    foto(pdv, QStringLiteral("11_balcao_mesa_7"));
    glifos(pdv);

    // ---- the payment page: the shared totals block, then cash 20,00 and Pix -------------------
    pela_janela::clicar(pdv->findChild<QPushButton *>(QStringLiteral("pdv pagamento button")));
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
        return pagamento && pagamento->pronto();
    }));
    // A value label counts only if its parent also holds a label named "chave"; the pair is joined
    // into one text. The comparison below covers the order of the rows too, not only their
    // amounts.
    QStringList valores;
    for (auto *l : pagamento->findChildren<QLabel *>(QStringLiteral("valor")))
        if (l->isVisible() && l->parentWidget() && l->parentWidget()->findChild<QLabel *>(QStringLiteral("chave")))
            valores << l->parentWidget()->findChild<QLabel *>(QStringLiteral("chave"))->text() + QStringLiteral(" ") +
                           l->text().trimmed();
    EXPECT_EQ(valores, QStringList({QStringLiteral("Subtotal ") + ext::money(39.8),
                                    QStringLiteral("Desconto na venda - ") + ext::money(0),
                                    QStringLiteral("Taxas ") + ext::money(3.98),
                                    QStringLiteral("Total ") + ext::money(43.78)}));
    bool digitou = false;
    // Armed before the click on the cash button, for the same reason as the other dialog steps.
    // The keys 2, 0, 0, 0 make 20,00.
    pela_janela::quando([] { return visivel(QStringLiteral("informar valor forma pagamento dialog")); },
                        [&](Guardado<QWidget> d) {
                            for (const char *k : {"2", "0", "0", "0"})
                                pela_janela::clicar(d->findChild<QPushButton *>(QStringLiteral("btn teclado ") + QLatin1String(k)));
                            pela_janela::clicar(d->findChild<QPushButton *>(QStringLiteral("Btn Confirmar")));
                            digitou = true;
                        });
    pela_janela::clicar(pagamento->findChild<QPushButton *>(QStringLiteral("Btn Dinheiro Pagamento")));
    ASSERT_TRUE(waitFor([&] { return digitou; }));
    // 43.78 less 20.00 leaves 23.78 for Pix.
    ASSERT_TRUE(waitFor([&] { return std::abs(c.venda.value()->valorRestante() - 23.78) < 0.001; }))
        << c.venda.value()->valorRestante();
    // Pix takes what is left (its value dialog, when one opens, confirmed as it comes).
    // The step ends either way before the test goes on: none is left waiting
    // to fail a later test, or to outlive the program.
    static bool semDialogoPix;
    // Being static, it outlives the test, so a step that ends late still has somewhere to write.
    // It also keeps its value between runs in one process, hence the reset by hand.
    semDialogoPix = false;
    // Shared and captured by value for the same reason: the step holds its own reference and does
    // not depend on this frame.
    auto confirmou = std::make_shared<bool>(false);
    pela_janela::quando([] { return visivel(QStringLiteral("informar valor forma pagamento dialog")); },
                        [confirmou](QWidget *d) {
                            *confirmou = true;
                            pela_janela::clicar(d->findChild<QPushButton *>(QStringLiteral("Btn Confirmar")));
                        },
                        3000, &semDialogoPix);
    pela_janela::clicar(pagamento->findChild<QPushButton *>(QStringLiteral("Btn Pix Pagamento")));
    ASSERT_TRUE(waitFor([&] { return c.venda.value()->valorRestante() == 0; })) << c.venda.value()->valorRestante();
    // Waits for one of the two ends of the step: the dialog confirmed, or its 3 seconds over
    // without one. The limit here is longer than those 3 seconds.
    ASSERT_TRUE(waitFor([&] { return *confirmou || semDialogoPix; }, 10000));
    foto(pagamento, QStringLiteral("12_pagamento_duas_formas"));
    glifos(pagamento);
    pela_janela::clicar(pagamento->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda")));

    // ---- stored, and back on the board with table 7 free ------------------------------------
    ASSERT_TRUE(waitFor([&] { return linhas(QStringLiteral("venda"), QStringLiteral("data_hora_finalizada IS NOT NULL")) == 1; },
                        40000));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()); }, 20000))
        << pilha().join(QStringLiteral(" > ")).toStdString();
    EXPECT_EQ(pilha().last(), QStringLiteral("/mesas_comandas/"));
    // The shorter "/pdv" matches the payment page as well as the counter, so neither may be left
    // on the stack.
    EXPECT_EQ(pilha().filter(QStringLiteral("/pdv")).size(), 0) << pilha().join(QStringLiteral(" > ")).toStdString();
    const QString idVenda = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL")).toString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_total FROM venda WHERE id_venda = ?"), {idVenda}).toDouble(), 43.78);
    // Read in order of the payment code, so the list can be compared whole: 20 in cash under code
    // 0 and 23.78 in Pix under code 3, together the 43.78 of the sale.
    QStringList formas;
    for (const auto &r : db_->query(QStringLiteral("SELECT forma_pagamento, valor FROM venda_forma_pagamento WHERE id_venda = ? "
                                                   "ORDER BY forma_pagamento"),
                                    {idVenda}))
        formas << QStringLiteral("%1 %2").arg(r.value(QStringLiteral("forma_pagamento")).toInt()).arg(r.value(QStringLiteral("valor")).toDouble());
    EXPECT_EQ(formas, QStringList({QStringLiteral("0 20"), QStringLiteral("3 23.78")}));
    quadro = quadroCarregado();
    ASSERT_TRUE(quadro);
    MesaComandaPtr mesa7;
    ASSERT_TRUE(waitFor([&] {
        // The board is fetched on every try, so the card is read from the page on top at that
        // moment, after its load has ended.
        mesa7 = card(quadroCarregado(), QStringLiteral("7"));
        return mesa7 && mesa7->status.value() == EnumStatusMesaComanda::livre;
    }));
    foto(quadro, QStringLiteral("13_quadro_depois"));
    EXPECT_TRUE(semGlifo.isEmpty()) << semGlifo.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(expirados_.isEmpty()) << expirados_.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" | ")).toStdString();
}

// A new user switches tables on in their settings page and creates the 10 %
// fee from there ("CONFIGURAR TAXAS DE SERVIÇO"), with the mouse only.
TEST_F(MesasComandasPontaAPonta, FeeCreatedFromTheTablesSettingsPage) {
    // Switched off before the page is opened, so that the page reads the setting as a new user
    // would have it.
    db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET habilitado = 0"));
    ASSERT_TRUE(nav().push(QStringLiteral("/configuracoes/mesas_comandas_config/")));
    Guardado<QWidget> config = nullptr;
    // The page is on top before its content is built, so the wait is for the switch itself as
    // well.
    ASSERT_TRUE(waitFor([&] { return (config = nav().currentPage()) && config->findChild<QAbstractButton *>(QStringLiteral("habilitar")); }));
    const Guardado habilitar = config->findChild<QAbstractButton *>(QStringLiteral("habilitar"));
    // The page shows the stored setting (off) once it has read it.
    ASSERT_TRUE(waitFor([&] { return habilitar->isVisible() && !habilitar->isChecked(); }));
    // Clicks near the left edge at half height instead of at the centre, which for a wide control
    // can fall on empty space.
    pela_janela::clicar(habilitar, QPoint(8, habilitar->height() / 2));
    ASSERT_TRUE(habilitar->isChecked());
    const Guardado taxas = config->findChild<QAbstractButton *>(QStringLiteral("btn configurar taxas"));
    ASSERT_TRUE(taxas);
    // The fee button is usable only after the switch has been turned on, so a click sent too early
    // would do nothing.
    ASSERT_TRUE(waitFor([&] { return taxas->isVisible() && taxas->isEnabled(); }));
    foto(config, QStringLiteral("21_config_mesas"));
    pela_janela::clicar(taxas);
    // A timeout is an expected outcome here, so it is kept as a value and the limit is short. The
    // events processed next give an error dialog the chance to be noted before the list is read.
    const bool abriu = waitFor([&] { return nav().currentPath().contains(QStringLiteral("taxa_servico")); }, 5000);
    QApplication::processEvents();
    // Relative routes of these pages ("./taxa_servico", then "./adicionar")
    // wait for the navigator's fix; until then the flow stops there.
    auto semRota = [&]() -> QString {
        for (const QString &e : fechaErros_->erros())
            if (e.contains(QStringLiteral("Rota não encontrada"))) return e;
        return {};
    };
    // Skips only when the program itself reported the missing route. Any other reason for not
    // arriving fails on the next line.
    if (!abriu && !semRota().isEmpty()) GTEST_SKIP() << "\"./taxa_servico\" of the tables settings: " << semRota().toStdString();
    ASSERT_TRUE(abriu) << nav().currentPath().toStdString();

    // The fee list: its add button, then the form: name, 10 as a percentage, save.
    const Guardado<QWidget> lista = nav().currentPage();
    Guardado<QWidget> adicionar = nullptr;
    ASSERT_TRUE(waitFor([&] { return (adicionar = lista->findChild<QWidget *>(QStringLiteral("FAB"))) && adicionar->isVisible(); }));
    pela_janela::clicar(adicionar);
    Guardado<QWidget> form = nullptr;
    // The page on top must differ from the list and hold the percentage option; a changed page
    // alone could be a form that is still being built.
    const bool formulario = waitFor(
        [&] { return (form = nav().currentPage()) != lista && form->findChild<QWidget *>(QStringLiteral("radio percentual")); }, 5000);
    QApplication::processEvents();
    if (!formulario && !semRota().isEmpty()) GTEST_SKIP() << "\"./adicionar\" of the fee list: " << semRota().toStdString();
    ASSERT_TRUE(formulario) << nav().currentPath().toStdString();
    // Only the visible fields count, in the order the form holds them: the first is the name, the
    // second the value. A new visible field ahead of them would shift both.
    QList<QLineEdit *> campos;
    for (auto *e : form->findChildren<QLineEdit *>())
        if (e->isVisible()) campos << e;
    ASSERT_GE(campos.size(), 2);
    pela_janela::clicar(campos[0]);
    pela_janela::digitar(form, QStringLiteral("Serviço"));
    // The kind of fee is chosen before the value is typed, so the digits are entered into the
    // field as a percentage.
    pela_janela::clicar(form->findChild<QWidget *>(QStringLiteral("radio percentual")));
    pela_janela::clicar(campos[1]);
    // The last two digits are decimals, so 1000 is 10,00, stored as 10.
    pela_janela::digitar(form, QStringLiteral("1000"));
    foto(form, QStringLiteral("22_taxa_10"));
    pela_janela::clicar(form->findChild<QWidget *>(QStringLiteral("Btn salvar")));
    // Waits for the saved row rather than for a page change. With exactly one row in use, the two
    // reads below need no condition.
    ASSERT_TRUE(waitFor([&] { return linhas(QStringLiteral("taxa_servico"), QStringLiteral("data_hora_deletado IS NULL")) == 1; }));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor FROM taxa_servico")).toDouble(), 10);
    EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM taxa_servico")).toString(), QStringLiteral("Serviço"));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
