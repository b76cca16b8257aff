/*
 * Drives the finishing screen by keyboard, with the hooks that would leave the screen replaced by
 * recorders. Keys reach the choice in two ways: typed on the page itself, as a label reader does,
 * or typed in the focused search field. The page's own way demands an exact identifier and reports
 * a miss in a dialogue, while the field also accepts the only entry found and stays silent when
 * there are several. The tests read the result from the controller's list, aberturas_ and
 * fechamentos_.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/pages/finalizar_atendimentos_page.h"
#include "app/shared/utils/product_codes.h"
#include "tests/mesas_comandas_board/quadro_fixture.h"
#include "tests/support/pasta_saida.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using testing_ui::waitFor;

class TelaFinalizacao : public QuadroFixture {
protected:
    // Builds a visible page over the real service. The hooks run cloud work at once, store the
    // arguments meant for the counter and count the requests to close. They capture the fixture,
    // so the page must not outlive it.
    std::unique_ptr<FinalizarAtendimentosPage> pagina() {
        FinalizarAtendimentosGanchos g;
        g.naNuvem = [](QWidget *, const QString &, const std::function<void()> &w) { w(); };
        g.abrirPdv = [this](const QVariantMap &a, std::function<void()>) { aberturas_.push_back({a, {}}); };
        g.fecharTela = [this] { ++fechamentos_; };
        auto c = std::make_shared<FinalizarAtendimentosController>(
            std::make_shared<FinalizarAtendimentosService>(std::make_shared<FinalizarAtendimentosRepository>(), vendaService_,
                                                           servico()),
            g);
        auto p = std::make_unique<FinalizarAtendimentosPage>(c);
        p->resize(480, 600);
        p->show();
        QApplication::setActiveWindow(p.get());
        // Waits until the page itself has the focus, since the tests send their first keys to the
        // page or move the focus from there.
        EXPECT_TRUE(waitFor([&] { return p->hasFocus(); }));
        return p;
    }
    QStringList escolhidos(FinalizarAtendimentosPage &p) {
        QStringList r;
        for (const auto &a : p.controller()->atendimentos.value()) r << a->identificadorDisplay();
        return r;
    }
    VendaDto vendaComanda(const ComandaConfigDto &c, double valor) {
        VendaDto v = VendaBanco::mesa({VendaBanco::item(QStringLiteral("p1"), valor / 5)});
        VendaAtendimentoDto a;
        a.idComanda = c.fields.id;
        a.identificador = QString::number(c.numero);
        v.atendimento = a;
        return vendaService_->saveOrUpdate(v);
    }
    // Times the page asked to be closed.
    int fechamentos_ = 0;
};

TEST_F(TelaFinalizacao, LeituraDaEtiquetaComEnterSemFoco) {
    const auto c27 = comanda(27);
    vendaComanda(c27, 10);
    auto p = pagina();
    EXPECT_FALSE(p->botaoFinalizar()->isEnabled());
    QTest::keyClick(p.get(), Qt::Key_F9);  // nothing chosen: nothing happens
    EXPECT_TRUE(aberturas_.empty());
    const QString doze = QStringLiteral("200000000027");
    // The keys go to the page, not to the field. The last digit is then erased and typed again, so
    // Backspace must act on the same text; if it were ignored, the code would have 14 digits and
    // not name tab 27.
    QTest::keyClicks(p.get(), doze + QString::number(GTINUtils::calcDV(doze)));
    QTest::keyClick(p.get(), Qt::Key_Backspace);
    QTest::keyClicks(p.get(), QString::number(GTINUtils::calcDV(doze)));
    QTest::keyClick(p.get(), Qt::Key_Return);
    EXPECT_EQ(escolhidos(*p), QStringList{"Comanda 27"});
    // A successful choice empties the text, ready for the next label.
    EXPECT_TRUE(p->busca()->campo()->text().isEmpty());
    EXPECT_TRUE(p->botaoFinalizar()->isEnabled());
    p->grab().save(pastaDeSaida() + QStringLiteral("/finalizar_atendimentos.png"));
    // F9 finalises: one sale goes to the counter as it is.
    QTest::keyClick(p.get(), Qt::Key_F9);
    ASSERT_EQ(aberturas_.size(), 1u);
    EXPECT_TRUE(aberturas_[0].argumentos.value(QStringLiteral("venda")).value<VendaPtr>()->finalizacaoAtendimentos);
}

TEST_F(TelaFinalizacao, DozeContraCentoEVinte) {
    // No tab 12 exists yet, so the typed 12 is only the beginning of two numbers.
    comanda(120);
    comanda(121);
    auto p = pagina();
    // The focused field chooses the exact entry or the only one found.
    p->busca()->campo()->setFocus();
    QTest::keyClicks(p->busca()->campo(), QStringLiteral("12"));
    EXPECT_TRUE(p->busca()->sugestoes()->isVisible());
    EXPECT_EQ(p->busca()->sugestoes()->count(), 2);
    QTest::keyClick(p->busca()->campo(), Qt::Key_Return);
    EXPECT_TRUE(escolhidos(*p).isEmpty()) << "two candidates, none exact: nothing, no message";
    EXPECT_EQ(p->busca()->campo()->text(), QStringLiteral("12"));
    p->busca()->campo()->setText(QStringLiteral("120"));
    QTest::keyClick(p->busca()->campo(), Qt::Key_Return);
    EXPECT_EQ(escolhidos(*p), QStringList{"Comanda 120 (vazia)"});
    // The same text that was ambiguous before now works: 120 is already chosen and no longer
    // offered, which leaves 121 alone.
    p->busca()->campo()->setText(QStringLiteral("12"));
    QTest::keyClick(p->busca()->campo(), Qt::Key_Return);
    EXPECT_EQ(escolhidos(*p), (QStringList{"Comanda 120 (vazia)", "Comanda 121 (vazia)"})) << "the only one left";

    // The page's own Enter path needs the exact identifier.
    comanda(12);
    p->setFocus();
    QStringList textos;
    QTest::keyClicks(p.get(), QStringLiteral("13"));
    // Must be set before the key is pressed, because the dialogue opens while that key is being
    // handled.
    aoAbrirDialogo(&textos);
    QTest::keyClick(p.get(), Qt::Key_Return);
    EXPECT_TRUE(textos.join(' ').contains(QStringLiteral("Nenhum atendimento encontrado."))) << textos.join('|').toStdString();
    // Removes any digits left by the failed 13, which would otherwise come before the 12 typed
    // next.
    p->busca()->campo()->clear();
    p->setFocus();
    QTest::keyClicks(p.get(), QStringLiteral("12"));
    // The keypad's Enter, a different key code from the Return used above, must choose as well.
    // Tab 12 was created with the page already open and is still found.
    QTest::keyClick(p.get(), Qt::Key_Enter);
    EXPECT_EQ(escolhidos(*p).size(), 3);
    // Only empty tabs: finalising closes the screen and changes nothing.
    p->finalizar();
    EXPECT_EQ(fechamentos_, 1);
    EXPECT_TRUE(aberturas_.empty());
}

}  // namespace
