/*
 * Drives the board's widgets as an operator would, with keys and mouse clicks, and checks what
 * shows on screen and what gets opened. Tests store their data first and then call pagina(), which
 * builds the page over the fixture's controller and returns once it is loaded and focused. Input
 * goes from page to controller, and its outcome is read from the fixture's aberturas_ or from the
 * message dialogs. Other tests take the pieces apart: the grid's arithmetic, the dialog for loose
 * services, the status badge, and two pages sharing one controller.
 */
#include "app/modules/mesas_comandas/components/atendimento_avulso_dialog.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/components/grid_mesas_comandas.h"
#include "app/modules/mesas_comandas/components/menu_lateral_mesa_comanda_widget.h"
#include "app/modules/mesas_comandas/components/status_mesa_comanda_badge.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/utils/product_codes.h"
#include "tests/mesas_comandas_board/quadro_fixture.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using testing_ui::waitFor;

class Tela : public QuadroFixture {
protected:
    // Waits for the load to end and for the page to hold the focus, because the tests send keys to
    // the page itself. Qt gives focus only inside the active window, hence setActiveWindow first.
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    std::unique_ptr<MesasComandasPage> pagina(int largura = 900, int altura = 560) {
        auto p = std::make_unique<MesasComandasPage>(criar());
        p->resize(largura, altura);
        p->show();
        QApplication::setActiveWindow(p.get());
        EXPECT_TRUE(waitFor([&] { return !p->controller()->loading.value() && p->hasFocus(); }));
        QApplication::processEvents();
        return p;
    }
    // Takes over the menu: the texts are copied and the menu is scheduled for deletion, so the
    // caller must not use the pointer afterwards.
    static QStringList itens(QMenu *m) {
        QStringList r;
        for (auto *a : m->actions()) r << a->text();
        m->deleteLater();
        return r;
    }
    // Builds a valid 13-digit label from twelve digits by adding the GTIN check digit. For
    // 200000000012 the weighted sum is 2 + 1 + 2×3 = 9, so the digit is 1 and the label ends in
    // 0121.
    static QString ean(const QString &doze) { return doze + QString::number(GTINUtils::calcDV(doze)); }
    // The pictures are for people to look at; no expectation here depends on them.
    static void foto(QWidget *w, const QString &nome) { w->grab().save(pastaDeSaida() + QStringLiteral("/") + nome + ".png"); }
};

TEST_F(Tela, DigitosEmQualquerLugarPreenchemABusca) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    mesa(1);
    mesa(7);
    auto p = pagina();
    // The keys go to the page and not to the search field, so the page has to pass them on.
    QTest::keyClicks(p.get(), QStringLiteral("07"));
    EXPECT_EQ(p->campoBusca()->text(), QStringLiteral("07"));
    // The 9 is typed and then erased, which leaves "07" as it was. The field keeps the leading
    // zero; it stops mattering at the search, where "07" opens table 7.
    QTest::keyClick(p.get(), Qt::Key_9);
    QTest::keyClick(p.get(), Qt::Key_Backspace);
    EXPECT_EQ(p->campoBusca()->text(), QStringLiteral("07"));
    QTest::keyClick(p.get(), Qt::Key_Return);
    ASSERT_EQ(aberturas_.size(), 1u) << "Enter without a click opens table 7";
    EXPECT_EQ(atendimentoDe(aberturas_[0])->identificador.value(), QStringLiteral("7"));
    EXPECT_TRUE(p->campoBusca()->text().isEmpty());
    QTest::keyClick(p.get(), Qt::Key_Backspace);  // on an empty field: nothing
    EXPECT_TRUE(p->campoBusca()->text().isEmpty());

    // A failed search shows the message and keeps the text.
    QStringList textos;
    QTest::keyClicks(p.get(), QStringLiteral("55"));
    // Armed before the key press, because textos is read as soon as keyClick returns and the
    // message must have been seen and closed by then.
    aoAbrirDialogo(&textos);
    QTest::keyClick(p.get(), Qt::Key_Enter);
    EXPECT_TRUE(textos.join(' ').contains(QStringLiteral("Mesa não encontrada."))) << textos.join('|').toStdString();
    EXPECT_EQ(p->campoBusca()->text(), QStringLiteral("55"));
}

// Enter typed in the Identificador field submits what it reads once: the
// field lets its Enter go on to the page, and after the message the keys are
// the page's again, which must not submit the same text a second time.
TEST_F(Tela, UmEnterNoIdentificadorMostraUmaMensagem) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    mesa(1);
    auto m2 = mesa(2);
    m2.bloqueada = true;
    MesaConfigRepositoryLocal().update(m2);
    auto p = pagina();
    const struct {
        const char *digitado;
        const char *mensagem;
    } casos[] = {
        {"2", "Não é possível acessar uma mesa bloqueada."},
        {"99", "Mesa não encontrada."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // A new collector for each case, so that it holds the messages of this case alone. Two
        // messages would be joined as "x / x" and fail the comparison, which is how a double
        // submit shows.
        FechaDialogosDeErro erros;
        p->campoBusca()->clear();
        p->campoBusca()->setFocus();
        QTest::keyClicks(p->campoBusca(), QString::fromUtf8(c.digitado));
        QTest::keyClick(p->campoBusca(), Qt::Key_Return);
        // Gives a second submit that may still be queued the chance to run before the messages are
        // counted.
        QApplication::processEvents();
        EXPECT_EQ(erros.erros().join(QStringLiteral(" / ")).toStdString(), c.mensagem);
        EXPECT_TRUE(aberturas_.empty());
    }
    // The button submits once too, as it did.
    FechaDialogosDeErro erros;
    // Nothing is typed here: the field still holds "99" from the last case, because a failed
    // search keeps its text. That is why the button brings the message for a table not found.
    QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("btn buscar")), Qt::LeftButton);
    EXPECT_EQ(erros.erros().join(QStringLiteral(" / ")).toStdString(), "Mesa não encontrada.");
}

TEST_F(Tela, EtiquetasDeComandaEAvulso) {
    configurar(EnumTipoAtendimentoConfig::comandas);
    const auto c12 = comanda(12);
    // The loose service "#12" has the same number as tab 12, so only the label's first digit can
    // tell the two apart.
    atendimento(QStringLiteral("#12"));
    auto p = pagina();
    EXPECT_EQ(p->titulo(), QStringLiteral("Comandas"));
    // A leading 2 stands for a tab and a leading 3 for a loose service. Zeros and check digit are
    // dropped: 200000000012 plus its digit becomes "12", and the same with a 3 becomes "#12". With
    // a wrong check digit the text is not taken as a label and is searched as typed.
    const struct {
        QString texto;
        QString busca;
    } casos[] = {
        {ean(QStringLiteral("200000000012")), QStringLiteral("12")},
        {ean(QStringLiteral("300000000012")), QStringLiteral("#12")},
        {QStringLiteral("2000000000129"), QStringLiteral("2000000000129")},  // wrong check digit
        {QStringLiteral("#A"), QStringLiteral("#A")},
    };
    for (const auto &c : casos) EXPECT_EQ(MesasComandasPage::textoDaBusca(c.texto), c.busca) << c.texto.toStdString();

    p->submeter(ean(QStringLiteral("200000000012")));
    ASSERT_EQ(aberturas_.size(), 1u);
    EXPECT_EQ(atendimentoDe(aberturas_[0])->idComanda.value(), c12.fields.id);
    p->submeter(ean(QStringLiteral("300000000012")));
    ASSERT_EQ(aberturas_.size(), 2u);
    EXPECT_EQ(atendimentoDe(aberturas_[1])->identificador.value(), QStringLiteral("#12"));
}

TEST_F(Tela, MenuDeCadaCard) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    mesa(1);
    auto m2 = mesa(2);
    m2.bloqueada = true;
    MesaConfigRepositoryLocal().update(m2);
    const auto m3 = mesa(3);
    const auto m4 = mesa(4);
    vendaMesa(m3);
    const auto v4 = vendaMesa(m4);
    // Marks the bill of table 4 as closing directly in the database, before the page exists, so
    // that the first load already sees it.
    db_->execute(QStringLiteral("UPDATE venda_atendimento SET em_fechamento = 1 WHERE id_venda = ?"), {*v4.base.id});
    atendimento(QStringLiteral("#9"));
    auto p = pagina();
    const QString imprimir = QStringLiteral("Imprimir conferência");
    // The entries follow the card's state: free, blocked, occupied, closing, and a loose service
    // that behaves like an occupied table. The order of the entries is compared too.
    const struct {
        const char *card;
        QStringList itens;
    } casos[] = {
        {"1", {"Bloquear"}},
        {"2", {"Desbloquear"}},
        {"3", {"Fechar conta", imprimir}},
        {"4", {"Reabrir conta", imprimir}},
        {"#9", {"Fechar conta", imprimir}},
    };
    for (const auto &c : casos) {
        auto *w = p->grid()->card(QString::fromUtf8(c.card));
        ASSERT_TRUE(w) << c.card;
        EXPECT_EQ(itens(p->menuDoCard(w)), c.itens) << c.card;
    }
    foto(p.get(), QStringLiteral("mesas_comandas_mesas"));

    // Right click opens the menu at the pointer; a blocked table ignores taps.
    auto *livre = p->grid()->card(QStringLiteral("1"));
    QTest::mouseClick(livre, Qt::RightButton);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Bloquear"));
    // Triggering the action stands for choosing it with the mouse. The block then reaches the card
    // through the controller, so the status is waited for and not read at once.
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_TRUE(waitFor([&] { return livre->card()->status.value() == EnumStatusMesaComanda::bloqueada; }));
    QTest::mouseClick(p->grid()->card(QStringLiteral("2")), Qt::LeftButton);
    EXPECT_TRUE(aberturas_.empty());

    // While loading a card ignores clicks and right clicks.
    auto *ocupada = p->grid()->card(QStringLiteral("3"));
    ocupada->card()->setLoading(true);
    ASSERT_TRUE(waitFor([&] { return ocupada->card()->isLoading(); }));
    // Both clicks are followed by processEvents(), so a menu or an opening that was merely delayed
    // would still show up in the two checks below.
    QTest::mouseClick(ocupada, Qt::LeftButton);
    QTest::mouseClick(ocupada, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_TRUE(aberturas_.empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The same click on the same card works once loading ends, which shows that loading alone was
    // holding it back.
    ocupada->card()->setLoading(false);
    QTest::mouseClick(ocupada, Qt::LeftButton);
    ASSERT_EQ(aberturas_.size(), 1u);
    EXPECT_EQ(aberturas_[0].argumentos.value(QStringLiteral("statusMesaComanda")).value<EnumStatusMesaComanda>(),
              EnumStatusMesaComanda::ocupada);
}

TEST_F(Tela, VazioBotoesEMenuLateral) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    auto p = pagina();
    ASSERT_TRUE(p->vazio());
    EXPECT_EQ(p->vazio()->text(), QStringLiteral("Nenhuma mesa cadastrada."));
    EXPECT_TRUE(p->vazio()->findChild<QPushButton *>(QStringLiteral("btn cadastrar mesas")));
    EXPECT_FALSE(p->botaoPedidosComErro()->isVisible());
    // The page follows this value: setting it is enough to show the button, with no reload in
    // between.
    p->controller()->qtdPedidosComErro = 3;
    EXPECT_TRUE(p->botaoPedidosComErro()->isVisible());
    p->abrirMenu();
    EXPECT_TRUE(p->menuLateral()->isVisible());
    EXPECT_FALSE(p->menuLateral()->mostraFinalizarAtendimentos()) << "tables mode";
    foto(p.get(), QStringLiteral("mesas_comandas_vazio_menu"));
    p->fecharMenu();
    EXPECT_TRUE(p->hasFocus());
    // The tables page is destroyed before the mode changes, so pagina() builds the next one
    // entirely in tabs mode.
    p.reset();

    configurar(EnumTipoAtendimentoConfig::comandas);
    auto q = pagina(380, 640);
    ASSERT_TRUE(q->vazio());
    EXPECT_EQ(q->vazio()->text(), QStringLiteral("Nenhuma comanda aberta."));
    // Having no operator at all counts as allowed. Of the cases tried, only the atendente loses
    // the entry.
    const struct {
        std::optional<EnumFuncaoOperador> funcao;
        bool mostra;
    } casos[] = {{std::nullopt, true}, {EnumFuncaoOperador::admin, true}, {EnumFuncaoOperador::caixa, true},
                 {EnumFuncaoOperador::atendente, false}};
    for (const auto &c : casos) {
        // The operator changes while the page stays the same, so the menu has to look the operator
        // up at each question and not keep the answer from when it was built.
        operador_.reset();
        if (c.funcao) {
            OperadorDto o;
            o.funcao = *c.funcao;
            operador_ = o;
        }
        EXPECT_EQ(q->menuLateral()->mostraFinalizarAtendimentos(), c.mostra);
    }
}

TEST_F(Tela, ModoComandasComCards) {
    configurar(EnumTipoAtendimentoConfig::comandas);
    // Each tab was opened as many minutes ago as its number says, which gives cards of clearly
    // different ages. Tabs 120 and 121 lie at two hours and just past it.
    for (int n : {3, 12, 120, 121}) {
        const auto c = comanda(n);
        atendimento(QString::number(n), std::nullopt, c.fields.id,  false,
                    iso(QDateTime::currentDateTime().addSecs(-n * 60)));
    }
    const QString avulso = atendimento(QStringLiteral("#Balcão do fundo com nome longo"));
    db_->execute(QStringLiteral("UPDATE venda SET observacao = 'Sem gelo' WHERE id_venda = ?"), {vendaDe(avulso)});
    ordem(vendaDe(avulso), 5, QStringLiteral("2026-01-01T12:10:00.000"));
    auto p = pagina(720, 560);
    EXPECT_EQ(p->grid()->cards().size(), 5);
    // Loose services come after the numbered tabs, so the last card is the one with the long name,
    // the note and the payment order.
    auto *card = p->grid()->cards().last();
    EXPECT_EQ(card->textoOrdemPagamento(), QStringLiteral("Ordem de pagamento criada em 01/01/2026 12:10 no POS \"POS 1\""));
    foto(p.get(), QStringLiteral("mesas_comandas_comandas"));
    p->resize(380, 640);
    QApplication::processEvents();
    EXPECT_TRUE(p->grid()->layoutAtual().narrow);
    foto(p.get(), QStringLiteral("mesas_comandas_comandas_estreito"));
}

TEST_F(Tela, GradeConformeALargura) {
    // The pairs sit on the limits: 390 is still narrow and 391 is not. In all these cases the
    // column count equals the width divided by 150, rounded up: 391 / 150 is 2.6 and gives 3,
    // while 600 / 150 gives exactly 4.
    const struct {
        int largura;
        bool narrow;
        int colunas;
        int altura;
    } casos[] = {{390, true, 3, 130}, {250, true, 2, 130}, {50, true, 1, 130}, {391, false, 3, 180},
                 {599, false, 4, 180}, {600, false, 4, 180}, {1200, false, 8, 180}};
    for (const auto &c : casos) {
        const auto l = GridMesasComandas::calcular(c.largura);
        EXPECT_EQ(l.narrow, c.narrow) << c.largura;
        EXPECT_EQ(l.colunas, c.colunas) << c.largura;
        EXPECT_EQ(l.altura, c.altura) << c.largura;
        EXPECT_LE(l.largura, 150);
        // Cards plus the gaps between them must fit the width given. The max() makes room for the
        // single column: at width 50 the sum is just one card, which may be wider than 50.
        EXPECT_LE(l.colunas * l.largura + (l.colunas - 1) * l.espaco, std::max(c.largura, l.largura)) << c.largura;
    }
}

TEST_F(Tela, DialogoDeAtendimentoAvulso) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    // Two of the identifiers are numbers at the low end of the proposed range and must be skipped.
    // "#X" is not a number and must not disturb the proposal.
    for (const char *id : {"#1000", "#1001", "#X"}) atendimento(QString::fromUtf8(id));
    auto c = criar();
    c->load();
    // Repeated because the proposal may differ from one opening to the next, and a single one
    // could miss the taken numbers by luck.
    for (int vez = 0; vez < 5; ++vez) {
        AtendimentoAvulsoDialog d(c->mesasComandas.value(), std::nullopt);
        d.show();
        ASSERT_TRUE(waitFor([&] { return !d.campo()->text().isEmpty(); }));
        // toInt() gives 0 for text that is not a number, so a proposal with a "#" in front would
        // fail the lower limit.
        const int n = d.campo()->text().toInt();
        EXPECT_GE(n, 1000);
        EXPECT_LE(n, 9998);
        EXPECT_NE(n, 1000);
        EXPECT_NE(n, 1001);
        EXPECT_TRUE(d.campo()->edit()->hasSelectedText()) << "typing replaces the proposal";
        if (vez == 0) {
            foto(&d, QStringLiteral("mesas_comandas_avulso"));
            // The proposal is selected, so the first letter replaces it. Seventeen letters are
            // typed and the last two, P and Q, do not fit.
            QTest::keyClicks(d.campo()->edit(), QStringLiteral("ABCDEFGHIJKLMNOPQ"));
            EXPECT_EQ(d.campo()->text(), QStringLiteral("ABCDEFGHIJKLMNO")) << "at most 15 characters";
            d.campo()->setText(QString());
            d.confirmar();
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(d.campo()->errorText().isEmpty()) << "the field is required";
        }
    }
    // Editing starts without the "#" and answers it back.
    QString resposta;
    // The static show() returns the answer, so the dialog has to be filled in while that call is
    // running. The handler is therefore set up beforehand. " B2 " comes back as "#B2": trimmed,
    // with the mark put in front again.
    aoAbrirDialogo(nullptr, [](QWidget *w) {
        auto *d = qobject_cast<AtendimentoAvulsoDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->campo()->text(), QStringLiteral("A1"));
        d->campo()->setText(QStringLiteral(" B2 "));
        QTest::keyClick(d->campo()->edit(), Qt::Key_Return);
    });
    resposta = AtendimentoAvulsoDialog::show(nullptr, {}, QStringLiteral("#A1"));
    EXPECT_EQ(resposta, QStringLiteral("#B2"));
    aoAbrirDialogo(nullptr);
    EXPECT_EQ(AtendimentoAvulsoDialog::show(nullptr, {}, QStringLiteral("#A1")), QString()) << "closed without answer";
}

TEST_F(Tela, Selo) {
    StatusMesaComandaBadge b(EnumStatusMesaComanda::emFechamento);
    EXPECT_EQ(b.text(), QStringLiteral("Em Fechamento"));
    b.setStatus(EnumStatusMesaComanda::livre);
    EXPECT_EQ(b.text(), QStringLiteral("Livre"));
}

}  // namespace

namespace {

// A board opened again before the old one is deleted shares the controller:
// deleting the old one leaves it working for the new one (cards, menu hook),
// and only the last board releases it.
TEST_F(Tela, OQuadroAntigoNaoDesligaONovo) {
    configurar(EnumTipoAtendimentoConfig::mesas);
    mesa(1);
    // The test keeps its own handle to the controller, so it can still look at the hook and the
    // cards after both pages are gone.
    auto c = criar();
    auto antigo = std::make_unique<MesasComandasPage>(c);
    auto novo = std::make_unique<MesasComandasPage>(c);
    novo->resize(900, 560);
    novo->show();
    ASSERT_TRUE(waitFor([&] { return !c->loading.value() && !c->mesasComandas.value().empty(); }));
    novo->abrirMenu();
    ASSERT_TRUE(novo->menuLateral()->isVisible());
    antigo.reset();
    EXPECT_EQ(c->mesasComandas.value().size(), 1u);
    // The hook has to be the new page's by now. Calling it and seeing the new page's menu close
    // proves that the old page did not clear it or leave its own behind.
    ASSERT_TRUE(c->ganchos().fecharMenu);
    c->ganchos().fecharMenu();
    EXPECT_FALSE(novo->menuLateral()->isVisible());
    // With the last page gone the controller is emptied: no hook that would call into a deleted
    // page, and no cards.
    novo.reset();
    EXPECT_FALSE(c->ganchos().fecharMenu);
    EXPECT_TRUE(c->mesasComandas.value().empty());
}

}  // namespace
