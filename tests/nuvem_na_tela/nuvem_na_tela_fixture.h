/*
 * Drives the program's own window through clicks and keys while a fake cloud answers it, and reads
 * the local database to see what was stored. The fixture starts the cloud, then one terminal, and
 * its helpers walk that terminal to the delivery board, a loose service or table 1's payment page.
 * Dialogs are answered by watchers that are armed before the click that opens them. Tests then
 * slow, cut or refuse the cloud's answers, and teardown undoes those settings before closing the
 * terminal.
 */
#pragma once

// The counter of table 1 on the first of the restaurant's terminals, synced
// with a fake cloud, opened by clicks through the window: what the screens'
// slow-cloud tests start from.
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/enums/enums_balanca_etiquetadora.h"
#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/pages/finalizar_atendimentos_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/catalogo_online/roteiro_dialogos.h"
#include "tests/sincronizacao_movimentos/restaurante_na_nuvem.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/quadro_na_tela.h"
#include "tests/support/vigia_nuvem.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

// An empty result gives an invalid QVariant, which reads as 0 through toInt() and as an empty
// string through toString(), so a missing row looks the same as a zero. The rows are maps ordered
// by key, so a query of several columns would answer the alphabetically first one; select a single
// column.
inline QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// The identifier asked by the "Novo atendimento avulso" dialog, typed over
// the number it proposes once it has proposed it, and confirmed.
inline void responderAtendimentoAvulso(const QString &nome) {
    // The named widget may be the line edit itself or a wrapper around it, so both are tried; a
    // null dialog gives null.
    const auto campo = [](QWidget *d) -> QLineEdit * {
        auto *c = d ? d->findChild<QWidget *>(QStringLiteral("identificador")) : nullptr;
        QLineEdit *edit = c ? c->findChild<QLineEdit *>() : nullptr;
        return edit ? edit : qobject_cast<QLineEdit *>(c);
    };
    // Must be armed before the click that opens the dialog. The dialog counts as ready only once
    // its field holds text: typing earlier could be mixed with the number proposed later.
    pela_janela::quando([campo]() -> QWidget * {
                            QWidget *d = pela_janela::aberta("AtendimentoAvulsoDialog");
                            return d && campo(d) && !campo(d)->text().isEmpty() ? d : nullptr;
                        },
                        [nome, campo](QWidget *d) {
                            QLineEdit *edit = campo(d);
                            ASSERT_TRUE(edit);
                            pela_janela::clicar(edit);
                            // Selecting everything makes the typed name replace the proposed
                            // number instead of joining it.
                            edit->selectAll();
                            pela_janela::digitar(edit, nome);
                            pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn confirmar")));
                        });
}

// A failure a save's steps show (read as the step reads it), closed by its
// button as the person closes it.
class FalhaDosPassos {
public:
    // Looks every 50 ms at the active modal window. Being a timer, it also fires while a dialog
    // runs its own event loop, so a test can wait elsewhere meanwhile.
    FalhaDosPassos() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *d = qobject_cast<StepperLoadingDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            QString texto;
            // With more than one failed step, the last one's message is kept.
            for (const auto &step : d->controller()->steps.value())
                if (step->statusError()) texto = step->rawMessageError();
            // No failed step means the work is still running or went well, so the dialog is left
            // alone.
            if (texto.isEmpty()) return;
            for (const char *nome : {"btn fechar finalizar", "btn fechar step"})
                for (auto *b : d->findChildren<QPushButton *>(QString::fromLatin1(nome)))
                    if (b->isVisible() && b->isEnabled()) {
                        // The text is noted before the click and the search ends right after it,
                        // because the click may close the dialog that owns the remaining buttons.
                        lidas << texto;
                        pela_janela::clicar(b);
                        return;
                    }
        });
        timer_.start();
    }
    // Messages in the order they were closed. Tests wait for this to fill and append it to the
    // terminal's own errors, so an empty list means no step was seen failing.
    QStringList lidas;

private:
    // Its callback uses this object; as a member it stops when the object goes, and it keeps the
    // class from being copied.
    QTimer timer_;
};

// `acao`, set off by the person, waited for until `fim`: the window never
// stood still over 0.5 s meanwhile, and a late answer's progress showed
// within 0.2 s.
inline void esperarComProgresso(const std::function<void()> &acao, const std::function<bool()> &fim, bool tarde) {
    nuvem_lenta::Pulso pulso;
    // Cleared just before the action, so that earlier pauses of the window do not count against
    // it.
    pulso.zerar();
    acao();
    ASSERT_TRUE(QTest::qWaitFor(fim, espera(40000))) << "no end";
    EXPECT_LE(pulso.maiorParadaMs, espera(500)) << "the window kept turning";
    // Progress is demanded only of a late answer; a quick one may end before there is any to see.
    if (tarde) {
        ASSERT_TRUE(pulso.progressoEmMs);
        EXPECT_LE(*pulso.progressoEmMs, espera(200));
    }
}

class NuvemNaTela : public ::testing::Test {
protected:
    void SetUp() override {
        prepararTerminais();
        nuvem = nuvemDasMesas();
        t = primeiroTerminalDasMesas();
    }
    void TearDown() override {
        // A test's arrival callback captures its local variables by reference, and a failed ASSERT
        // can leave it installed after they are gone. It is removed first, since closing the
        // terminal may still send requests.
        nuvem->aoChegar({});
        nuvem->demorar(0);
        if (t) t->fechar();
        // The terminal goes before the cloud it talks to.
        t.reset();
        nuvem.reset();
        // The limit is static and outlives the fixture, so without this a test that stopped early
        // would pass its short limit on to the next one.
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    }
    // Looked up through the terminal at each call, because tests close and reopen it; do not keep
    // the reference across that.
    modular::Navigator &nav() { return t->widget->navigator(); }
    // The delivery board pushed, on screen with its load done.
    DeliveryPage *quadroDelivery() {
        // Helpers that return a value use EXPECT, as ASSERT compiles only in void functions. They
        // go on after a failure, so callers must check the result for null or empty.
        EXPECT_TRUE(nav().push(QStringLiteral("/delivery/")));
        auto *q = pagina<DeliveryPage>();
        if (q) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !q->controller()->isLoading.value() && q->isVisible(); }, espera(10000)));
        }
        return q;
    }
    // A pick-up order paid on collection, keyed in from the board's new-order
    // button; answers its id once the board shows it.
    QString pedidoParaRetirar(DeliveryPage *quadro) {
        // The ids on the board beforehand; the new order is later recognised as the one missing
        // from this list.
        QStringList antes;
        for (const auto &p : quadro->controller()->pedidos.value()) antes << p->base.value().id.value_or(QString());
        // Armed ahead of the new-order click, because the board waits for the customer page in an
        // event loop of its own.
        quandoPedirCliente([] { pela_janela::clicar(visivel(QStringLiteral("Btn selecionar"))); });
        QTest::qWait(450);
        pela_janela::clicar(visivel(QStringLiteral("BtnNovoDelivery")));
        Guardado<PdvPage> pdv = pagina<PdvPage>();
        EXPECT_TRUE(pdv);
        if (!pdv) return {};
        EXPECT_TRUE(QTest::qWaitFor([&] { return pdv->controller().venda.value() && pdv->controller().venda.value()->isDelivery(); },
                                    espera(10000)));
        pdv->setFocus();
        teclar(pdv, QStringLiteral("7891000100103\n"));
        // One unit costs 12.50; the total is a floating-point number, hence the tolerance.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 12.5) < 0.001; },
                                    espera(5000)));
        QTest::keyClick(pdv, Qt::Key_F9);
        EXPECT_TRUE(pagina<PdvPagamentoDeliveryPage>());
        for (const char *nome : {"listTileRetirada", "listTileCobrancaEntregaOuRetirada", "btnConfirmarPedido"}) {
            Guardado<QWidget> w = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] { return (w = visivel(QString::fromLatin1(nome))) != nullptr; }, espera(5000))) << nome;
            if (!w) return {};
            pela_janela::clicar(w);
        }
        EXPECT_TRUE(pagina<DeliveryPage>() == quadro) << t->erros.erros().join('\n').toStdString();
        QString novo;
        // An order that has no id yet leaves the result empty, so the wait goes on until the id
        // exists. On timeout the answer is an empty string.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (const auto &p : quadro->controller()->pedidos.value())
                if (!antes.contains(p->base.value().id.value_or(QString()))) novo = p->base.value().id.value_or(QString());
            return !novo.isEmpty();
        }, espera(10000)));
        return novo;
    }
    // Once the delivery's customer page shows: "Bruna" typed as the name, then `depois`.
    static void quandoPedirCliente(std::function<void()> depois) {
        // The name field is handed over only while the page's select button is visible too, so
        // that `depois` can click that button at once.
        pela_janela::quando([]() -> QWidget * { return visivel(QStringLiteral("Btn selecionar")) ? visivel(QStringLiteral("TextForm nome")) : nullptr; },
                            [depois](QWidget *campo) {
                                QLineEdit *nome = qobject_cast<QLineEdit *>(campo);
                                if (!nome) nome = campo->findChild<QLineEdit *>();
                                ASSERT_TRUE(nome);
                                pela_janela::clicar(nome);
                                pela_janela::digitar(nome, QStringLiteral("Bruna"));
                                depois();
                            });
    }
    // The visible widget of that name in any window.
    static QWidget *visivel(const QString &nome) {
        // Dialogs are windows of their own, so all top-level widgets are searched. Only
        // descendants are matched: a window without a parent is not found by its own name.
        for (QWidget *janela : QApplication::topLevelWidgets())
            for (QWidget *w : janela->findChildren<QWidget *>(nome))
                if (w->isVisible()) return w;
        return nullptr;
    }
    template <class T>
    T *pagina(int ms = espera(20000)) {
        return quadro_na_tela::pagina<T>(nav(), ms);
    }
    MesasComandasPage *quadro() { return quadro_na_tela::quadro(nav(), espera(20000)); }
    // A loose service opened from the board's menu under `nome`, one refri
    // scanned into it (R$ 12,50); `pdv` holds its counter.
    void abrirAvulsoComRefri(const QString &nome, Guardado<PdvPage> &pdv) {
        // The counter comes back through `pdv` because the ASSERTs here need a void function.
        Guardado<MesasComandasPage> q = quadro();
        ASSERT_TRUE(q);
        pela_janela::clicar(q->findChild<QToolButton *>(QStringLiteral("btn menu")));
        QWidget *entrada = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (entrada = visivel(QStringLiteral("Novo atendimento avulso"))) != nullptr; },
                                    espera(5000)));
        responderAtendimentoAvulso(nome);
        pela_janela::clicar(entrada);
        pdv = pagina<PdvPage>();
        ASSERT_TRUE(pdv);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv->isVisible() && pdv->controller().isAtendimento(); }, espera(10000)));
        pdv->setFocus();
        teclar(pdv, QStringLiteral("7891000100103\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 12.5) < 0.001; },
                                    espera(5000)));
    }
    // A click through the window on table 1's card: the counter for it.
    PdvPage *abrirMesa1() {
        Guardado<MesasComandasPage> q = quadro();
        if (!q) return nullptr;
        CardMesaComanda *c = nullptr;
        // Waits Qt's default five seconds, not scaled by espera().
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (auto *w : q->findChildren<CardMesaComanda *>(QStringLiteral("MesaComanda1")))
                if (w->isVisible()) c = w;
            return c != nullptr;
        }));
        if (!c) return nullptr;
        window_input::click(c);
        auto *pdv = pagina<PdvPage>();
        if (pdv) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return pdv->controller().isAtendimento() && pdv->isVisible(); }, espera(5000)));
        }
        return pdv;
    }
    // Table 1 served with two sodas and saved, then its payment page (F9).
    void mesa1NoPagamento() {
        ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
        {
            // This counter is held only within the block; the table is opened anew below.
            Guardado<PdvPage> pdv = abrirMesa1();
            ASSERT_TRUE(pdv);
            pdv->setFocus();
            // The "2*" prefix multiplies the scanned product: 2 x 12.50 = 25.
            teclar(pdv, QStringLiteral("2*7891000100103\n"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 25) < 0.001; },
                                        espera(5000)));
            QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(quadro());
        }
        // Takes the first open sale found, so it relies on table 1's being the only one.
        venda_ = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_deletado IS NULL AND data_hora_finalizada IS NULL"))
                     .toString();
        ASSERT_FALSE(venda_.isEmpty());
        // A failed ASSERT leaves only the helper it is in; this wrapper makes the failure stop the
        // caller as well.
        ASSERT_NO_FATAL_FAILURE(pagamentoDaMesa1());
    }
    // Table 1 opened from the board, then its payment page (F9).
    void pagamentoDaMesa1() {
        pdv_ = abrirMesa1();
        ASSERT_TRUE(pdv_);
        pdv_->setFocus();
        QTest::keyClick(pdv_, Qt::Key_F9);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Read again at each turn: null while another page is on top, and usable only once the
            // page says it is ready for keys.
            pagamento_ = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
            return pagamento_ && pagamento_->pronto();
        }, espera(20000)));
    }
    // Set only by mesa1NoPagamento(); reopening the table keeps it.
    QString venda_;
    // Both pages are replaced each time pagamentoDaMesa1() runs.
    Guardado<PdvPage> pdv_;
    Guardado<PdvPagamentoPage> pagamento_;
    // Declared before the terminal, so that even without TearDown the terminal is destroyed first.
    std::unique_ptr<NuvemFalsa> nuvem;
    std::unique_ptr<Instalacao> t;
};
