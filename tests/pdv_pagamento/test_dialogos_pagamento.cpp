/*
 * Drives the payment dialogs of the point of sale with simulated keys and clicks and checks what
 * they answer, then checks how a payment is prepared on a sale and undone when the user leaves.
 * The static show calls with a parent argument return once the dialog is closed, so a test first
 * registers a whenModal handler that will act on the dialog and then calls show. Dialogs built as
 * local variables are opened without blocking and driven step by step; their results are read from
 * the dialog itself or from the payment form handed to it.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/cancelar_pagamentos_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_dados_pos_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/informar_valor_forma_pagamento_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/selecionar_aplicativo_pos_vinculado_dialog.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "tests/pdv_pagamento/controlador_teste.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/support/guardado.h"

#include <QLineEdit>

using namespace pagamento_teste;
using testing_ui::whenModal;

namespace {
NumericKeyboardWidget *teclado(QWidget *d) { return d->findChild<NumericKeyboardWidget *>(); }
// Types into the keyboard widget inside the dialog, not into the dialog. The conversion with
// toLatin1 is enough because the tests type digits.
void teclar(QWidget *d, const QString &t) {
    for (QChar c : t) QTest::keyClick(teclado(d), c.toLatin1());
}
}  // namespace

// Digits fill the amount from the cents upwards, so 7 gives 0.07 and 1250 gives 12.50. The
// starting amount of 12.5 stands until the first input, which replaces it; later input builds on
// what is there.
TEST(InformarValorFormaPagamento, PrimeiraTeclaSubstitui) {
    struct Caso {
        const char *nome;
        std::function<void(InformarValorFormaPagamentoDialog &)> agir;
        double valor;
        bool confirmar;
    };
    // After backspace clears 12.5, typing 123 gives 1.23 and the 00 key shifts that two places to
    // 123.00. The first +5 replaces 12.5 with 5 and the second makes 10, while after a typed 12.50
    // the same button adds and gives 17.5. Zero is the one amount here that leaves the confirm
    // button disabled.
    const std::vector<Caso> casos = {
        {"nada", [](auto &) {}, 12.5, true},
        {"7 primeiro", [](auto &d) { teclar(&d, "7"); }, 0.07, true},
        {"backspace primeiro", [](auto &d) { QTest::keyClick(teclado(&d), Qt::Key_Backspace); }, 0, false},
        {"123 e 00", [](auto &d) { QTest::keyClick(teclado(&d), Qt::Key_Backspace); teclar(&d, "123"); d.tecla(QStringLiteral("00")); }, 123, true},
        {"+5 substitui, +5 soma", [](auto &d) { d.botaoRapido(5); d.botaoRapido(5); }, 10, true},
        {"digitado e +5", [](auto &d) { teclar(&d, "1250"); d.botaoRapido(5); }, 17.5, true},
    };
    for (const auto &c : casos) {
        // A new dialog per case brings back the untouched starting amount, without which the first
        // input would have nothing to replace.
        InformarValorFormaPagamentoDialog d(40, 12.5, true);
        d.show();
        c.agir(d);
        EXPECT_DOUBLE_EQ(d.valor(), c.valor) << c.nome;
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("Btn Confirmar"))->isEnabled(), c.confirmar) << c.nome;
    }
    // 57,30 due and a starting amount of 20,00: 37,30 would still be lacking.
    InformarValorFormaPagamentoDialog foto_(57.3, 20, true);
    foto_.show();
    EXPECT_EQ(texto(&foto_, QStringLiteral("falta")), QStringLiteral("Falta pagar: ") + ext::money(37.3));
    foto(&foto_, QStringLiteral("informar_valor"));
}

TEST(InformarValorFormaPagamento, MaximoEConfirmacao) {
    // A key past the maximum is refused (one error dialog) and keeps the amount.
    std::optional<double> resposta;
    int erros = 0;
    whenModal([&](QWidget *m) {
        const Guardado d = qobject_cast<InformarValorFormaPagamentoDialog *>(m);
        // Twelve nines read as cents are 9999999999.99, the largest amount accepted, so the
        // thirteenth digit is the one refused.
        teclar(d, "999999999999");
        // This handler has to be in place before the digit that raises the error dialog. It closes
        // that dialog so the outer one can go on, and the count proves that the error did appear.
        whenModal([&](QWidget *e) { ++erros; qobject_cast<DefaultDialog *>(e)->reject(); }, d.data());
        teclar(d, "9");
        EXPECT_DOUBLE_EQ(d->valor(), 9999999999.99);
        QTest::keyClick(teclado(d), Qt::Key_Return);
    });
    // The Return key sent by the handler confirms, so the answer is the amount that survived the
    // refused digit.
    resposta = InformarValorFormaPagamentoDialog::show(nullptr, 10, 0, false);
    EXPECT_EQ(erros, 1);
    ASSERT_TRUE(resposta);
    EXPECT_DOUBLE_EQ(*resposta, 9999999999.99);
    // Enter on 0 does nothing; cancelling answers none.
    whenModal([&](QWidget *m) {
        QTest::keyClick(teclado(m), Qt::Key_Return);
        EXPECT_TRUE(m->isVisible());
        qobject_cast<DefaultDialog *>(m)->reject();
    });
    // Cancelling is reported as an empty optional and not as 0, so a caller can tell it from an
    // amount.
    EXPECT_FALSE(InformarValorFormaPagamentoDialog::show(nullptr, 10, 0, false));
}

// Goes through the dialog twice: with settings that make institution, brand and authorisation
// number mandatory, and with no settings at all. The dialog shares the payment form with the test,
// so the form is inspected after confirmar to see what was written.
TEST(InformarDadosPos, ObrigatoriosETransacao) {
    auto venda = ControladorTeste::vendaDe(100);
    NfeConfigDto cfg;
    cfg.informacoesPosHabilitado = true;
    cfg.obrigatorioInformarNumeroAutorizacao = true;
    cfg.obrigatorioInformarBandeiraCartao = true;
    cfg.obrigatorioInformarInstituicaoFinanceira = true;
    auto instituicao = [](const char *nome, const char *cnpj, bool padrao) {
        InstituicaoFinanceiraDto i;
        i.nome = QString::fromUtf8(nome);
        i.cnpj = QString::fromUtf8(cnpj);
        i.padrao = padrao;
        return i;
    };
    // Banco B carries the default flag and sits second, hence the index 1 expected from the
    // dropdown.
    std::vector<InstituicaoFinanceiraDto> insts{instituicao("Banco A", "111", false), instituicao("Banco B", "222", true)};
    auto forma = pdv_pagamento::novaFormaPagamento(*venda, EnumFormaPagamento::cartaoCredito, 100, false, std::nullopt,
                                                   QStringLiteral("d"));
    InformarDadosPosDialog d(insts, cfg, forma);
    d.show();
    auto *inst = d.findChild<DropDownButtonWidget *>(QStringLiteral("TextForm Instituição financeira"));
    ASSERT_TRUE(inst);
    EXPECT_EQ(inst->value().toInt(), 1);  // the default one is shown
    d.confirmar();
    EXPECT_TRUE(d.isVisible());  // brand and number missing
    EXPECT_FALSE(forma->cnpjInstituicaoFinanceira.value());  // shown only, not written
    auto *bandeira = d.findChild<DropDownButtonWidget *>(QStringLiteral("TextForm Bandeira do cartão"));
    const int elo = bandeira->combo()->findText(QStringLiteral("Elo"));
    bandeira->combo()->setCurrentIndex(elo);
    // In Qt setCurrentIndex does not emit activated, which is kept for a choice made by the user,
    // so the signal is sent by hand to imitate that choice.
    emit bandeira->combo()->activated(elo);
    auto *numero = d.findChild<QLineEdit *>(QStringLiteral("TextForm Número de autorização"));
    // Letters are dropped and the number is cut at 20 digits. The typed text holds 23 digits, so
    // the final 123 is lost.
    QTest::keyClicks(numero, QStringLiteral("12ab345678901234567890123"));
    EXPECT_EQ(numero->text(), QStringLiteral("12345678901234567890"));
    foto(&d, QStringLiteral("informar_dados_pos"));
    d.confirmar();
    EXPECT_EQ(forma->bandeiraCartao.value(), EnumBandeiraCartao::elo);
    ASSERT_TRUE(forma->transacao.value());
    EXPECT_EQ(forma->transacao.value()->codigoAutorizacao, QStringLiteral("12345678901234567890"));
    // A number typed by hand yields a transaction marked naoIntegrado, for which transacaoAtiva
    // stays false. Having a transaction is therefore not the same as having an active one.
    EXPECT_EQ(forma->transacao.value()->modeloPos, EnumModeloPOS::naoIntegrado);
    EXPECT_FALSE(forma->transacaoAtiva());
    // Without settings nothing is required and a blank number leaves no transaction.
    auto livre = pdv_pagamento::novaFormaPagamento(*venda, EnumFormaPagamento::cartaoDebito, 1, false, std::nullopt, {});
    InformarDadosPosDialog semConfig({}, std::nullopt, livre);
    semConfig.show();
    EXPECT_FALSE(semConfig.findChild<DropDownButtonWidget *>(QStringLiteral("TextForm Instituição financeira")));
    semConfig.confirmar();
    EXPECT_FALSE(livre->transacao.value());
    EXPECT_EQ(InformarDadosPosDialog::bandeirasOrdenadas().first(), EnumBandeiraCartao::alelo);
}

// The answer is a position in the list passed to show, so Caixa 2 comes back as 1. With a Pix
// form, clicking the entry whose flag is false raises an error and leaves the selection open,
// while the entry whose flag is true is accepted.
TEST(SelecionarAplicativoPos, PixEIgnorar) {
    VendaFormaPagamentoDto pix;
    pix.formaPagamento = EnumFormaPagamento::pix;
    pix.valor = 20;
    int erros = 0;
    whenModal([&](Guardado<QWidget> m) {
        whenModal([&](QWidget *e) { ++erros; qobject_cast<DefaultDialog *>(e)->reject(); }, m);
        QTest::mouseClick(m->findChild<QWidget *>(QStringLiteral("POS Caixa 1")), Qt::LeftButton);
        // The handler has returned by the time this fires, so m is captured by value. Giving m as
        // the timer's context also drops the call if the dialog has been destroyed.
        QTimer::singleShot(50, m, [m] {
            foto(m, QStringLiteral("selecionar_pos"));
            QTest::mouseClick(m->findChild<QWidget *>(QStringLiteral("POS Caixa 2")), Qt::LeftButton);
        });
    });
    const auto r = SelecionarAplicativoPOSVinculadoDialog::show(
        nullptr, {{QStringLiteral("Caixa 1"), false}, {QStringLiteral("Caixa 2"), true}}, QStringLiteral("Pagamento Integrado"), pix);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(r, 1);
    // The list is empty here, so the answer cannot be a position; the IGNORAR button returns the
    // constant kIgnorar instead.
    whenModal([&](QWidget *m) { botaoComTexto(m, QStringLiteral("IGNORAR"))->click(); });
    EXPECT_EQ(SelecionarAplicativoPOSVinculadoDialog::show(nullptr, {}, QStringLiteral("Ordem"), std::nullopt, std::nullopt, true),
              SelecionarAplicativoPOSVinculadoDialog::kIgnorar);
}

// SIM is the one answer that gives true; closing the dialog counts the same as NÃO. The default
// text is expected when show gets no text of its own.
TEST(CancelarPagamentos, SimNaoEFechar) {
    whenModal([&](QWidget *m) {
        EXPECT_EQ(texto(m, QStringLiteral("mensagem")), CancelarPagamentosDialog::textoPadrao());
        botaoComTexto(m, QStringLiteral("SIM"))->click();
    });
    EXPECT_TRUE(CancelarPagamentosDialog::show(nullptr));
    whenModal([&](QWidget *m) { botaoComTexto(m, QStringLiteral("NÃO"))->click(); });
    EXPECT_FALSE(CancelarPagamentosDialog::show(nullptr, QStringLiteral("Deseja cancelar o pagamento?")));
    whenModal([&](QWidget *m) { qobject_cast<DefaultDialog *>(m)->reject(); });
    EXPECT_FALSE(CancelarPagamentosDialog::show(nullptr));
}

// prepararPagamento suggests a cash form for the whole total and returns the payment that was
// there before. That returned value must be kept, because restaurarPagamento takes it to undo the
// suggestion.
TEST(PagamentoDaVenda, VoltarSemFinalizarMantemAsFormasCobradas) {
    ControladorTeste c;
    c.v = ControladorTeste::vendaDe(37.5);
    auto anterior = pdv_pagamento::prepararPagamento(*c.v, c.dispositivo);
    EXPECT_EQ(unir(c.resumo()), QStringLiteral("Dinheiro 37.50"));
    EXPECT_TRUE(!anterior || anterior->formasPagamentos().isEmpty());
    // Left without finishing: the suggested form goes.
    pdv_pagamento::restaurarPagamento(*c.v, anterior);
    EXPECT_TRUE(c.formas().isEmpty());

    // A card charged on a terminal and kept there ("NÃO") stays on the sale.
    anterior = pdv_pagamento::prepararPagamento(*c.v, c.dispositivo);
    auto cartao = c.formas()[0];
    // The suggested cash form is turned into a card in place, so it keeps its amount of 37.50.
    cartao->setFormaPagamento(EnumFormaPagamento::cartaoCredito);
    auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    t->modeloPos = EnumModeloPOS::fivserv;
    cartao->transacao = t;
    // This second form has no transaction, so the restore drops it and the summary shows the card
    // alone.
    c.forma(EnumFormaPagamento::dinheiro, 5);
    pdv_pagamento::restaurarPagamento(*c.v, anterior);
    EXPECT_EQ(unir(c.resumo()), QStringLiteral("Cartão de crédito 37.50"));
    // A table sale keeps its forms and gets no suggestion.
    ControladorTeste mesa;
    mesa.v = ControladorTeste::vendaDe(20, EnumTipoVenda::atendimento);
    pdv_pagamento::prepararPagamento(*mesa.v, mesa.dispositivo);
    EXPECT_TRUE(mesa.formas().isEmpty());
}
