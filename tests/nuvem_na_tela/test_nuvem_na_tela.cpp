// A table's bill closed ("Fechar conta", F7 on its payment page, confirmed)
// against a fake cloud whose answers come after the time limit: while the
// cloud holds the request the window's loop turns and the progress is on
// screen; the close ends in the limit's Portuguese message with the bill
// still open here and on screen.
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "tests/catalogo_online/roteiro_dialogos.h"
#include "tests/sincronizacao_movimentos/restaurante_na_nuvem.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/window_input.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// Counts the turns of the screen's loop and whether a progress dialog was
// the modal one at the last turn; read from the fake cloud's thread.
class Pulso {
public:
    Pulso() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            progresso = qobject_cast<LoadingDialog *>(QApplication::activeModalWidget()) != nullptr &&
                        QApplication::activeModalWidget()->isVisible();
            ++voltas;
        });
        timer_.start();
    }
    std::atomic<int> voltas{0};
    std::atomic<bool> progresso{false};

private:
    QTimer timer_;
};

class NuvemNaTela : public ::testing::Test {
protected:
    void SetUp() override {
        prepararTerminais();
        nuvem = nuvemDasMesas();
        t = primeiroTerminalDasMesas();
    }
    void TearDown() override {
        nuvem->aoChegar({});
        nuvem->demorar(0);
        if (t) t->fechar();
        t.reset();
        nuvem.reset();
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    }
    modular::Navigator &nav() { return t->widget->navigator(); }
    template <class T>
    T *pagina(int ms = espera(20000)) {
        T *p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = qobject_cast<T *>(nav().currentPage())) != nullptr; }, ms))
            << nav().currentPath().toStdString();
        return p;
    }
    MesasComandasPage *quadro() {
        auto *q = pagina<MesasComandasPage>();
        if (q) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !q->controller()->loading.value(); }, espera(20000)));
        }
        return q;
    }
    // A click through the window on table 1's card: the counter for it.
    PdvPage *abrirMesa1() {
        Guardado<MesasComandasPage> q = quadro();
        if (!q) return nullptr;
        CardMesaComanda *c = nullptr;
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
    std::unique_ptr<NuvemFalsa> nuvem;
    std::unique_ptr<Instalacao> t;
};

}  // namespace

TEST_F(NuvemNaTela, ClosingTheBillPastTheCloudsLimitKeepsTheWindowTurningAndTheBillOpen) {
    ASSERT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
    // Table 1 served with two sodas and saved.
    {
        Guardado<PdvPage> pdv = abrirMesa1();
        ASSERT_TRUE(pdv);
        pdv->setFocus();
        teclar(pdv, QStringLiteral("2*7891000100103\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - 25) < 0.001; }, espera(5000)));
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(quadro());
    }
    const QString venda =
        valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_deletado IS NULL AND data_hora_finalizada IS NULL")).toString();
    ASSERT_FALSE(venda.isEmpty());
    Guardado<PdvPage> pdv = abrirMesa1();
    ASSERT_TRUE(pdv);
    pdv->setFocus();
    QTest::keyClick(pdv, Qt::Key_F9);
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
        return pagamento && pagamento->pronto();
    }, espera(20000)));

    // From the confirmation on, every request of the cloud is answered after
    // the limit of a call; as one arrives the cloud watches the screen's loop.
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)), std::chrono::milliseconds(espera(2000)));
    Pulso pulso;
    std::atomic<bool> atrasar{false};
    std::atomic<int> retidos{0}, girouRetido{0}, progressoRetido{0};
    nuvem->aoChegar([&](const std::string &) {
        if (!atrasar) return;
        ++retidos;
        const int antes = pulso.voltas;
        for (int i = 0; i < espera(100) && pulso.voltas < antes + 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (pulso.voltas >= antes + 5) ++girouRetido;
        if (pulso.progresso) ++progressoRetido;
    });
    bool confirmou = false;
    QTimer confirmar;
    confirmar.setInterval(20);
    QObject::connect(&confirmar, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (confirmou || !m || !m->isVisible()) return;
        for (QWidget *b : m->findChildren<QWidget *>(QStringLiteral("btn confirmar")))
            if (b->isVisible() && b->isEnabled()) {
                confirmou = true;
                atrasar = true;
                nuvem->demorar(espera(5000));
                QTimer::singleShot(0, b, [b] { window_input::click(b); });
                return;
            }
    });
    confirmar.start();
    pagamento->setFocus();
    QTest::keyClick(pagamento, Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->erros.erros().isEmpty(); }, espera(30000))) << "no end message";
    EXPECT_TRUE(confirmou);
    EXPECT_GE(retidos.load(), 1) << "the close reached the cloud";
    EXPECT_EQ(girouRetido.load(), retidos.load()) << "the screen's loop stood still while the cloud held a request";
    EXPECT_EQ(progressoRetido.load(), retidos.load()) << "no progress on screen while the cloud held a request";
    EXPECT_EQ(t->erros.tomar().join('\n').toStdString(),
              QStringLiteral("A nuvem não respondeu em %1 segundos. Verifique a conexão com a internet e tente novamente.")
                  .arg(espera(2000) / 1000)
                  .toStdString());
    // Nothing half-saved: the bill is open here and on screen.
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {venda}).toInt(), 0);
    ASSERT_TRUE(pdv);
    EXPECT_FALSE(pdv->controller().venda.value()->atendimento.value()->emFechamento.value());
    EXPECT_TRUE(qobject_cast<PdvPagamentoPage *>(nav().currentPage())) << nav().currentPath().toStdString();
    nuvem->aoChegar({});
    nuvem->demorar(0);
}
