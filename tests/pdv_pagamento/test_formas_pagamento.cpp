/*
 * Exercises PdvPagamentoFormas, which adds, switches, splits and removes the payment forms of a
 * sale, with callbacks answering in place of its dialogs. A test gives a ControladorTeste its sale
 * first, because forms are added to that sale, then builds the object from the controller and
 * Respostas::dialogos(), and calls one action. The outcome is read back from the controller as
 * text, such as "Pix 100.00", and from the questions and errors that Respostas collected. The
 * callbacks point into the Respostas object, so it has to outlive the PdvPagamentoFormas that uses
 * them.
 */
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_formas.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "tests/pdv_pagamento/controlador_teste.h"

#include <gtest/gtest.h>

namespace {

// The dialogs answer what the case sets; every question and error is kept.
struct Respostas {
    // Amount the cash keypad returns. Zero counts as nothing entered, so no cash form is added.
    double valor = 0;
    bool confirmar = true;
    bool cancelarPagamentos = true;
    bool admin = false;
    bool podeCancelar = true;
    // Left empty, the discount dialog returns no values at all, which differs from returning a
    // discount of zero.
    std::optional<DescontoVendaValores> desconto;
    // The 31st is deliberate input: the next month has no such day, so due dates must be shortened
    // to the month's last day.
    QDate hoje = QDate(2027, 1, 31);
    QStringList perguntas;
    QStringList erros;
    int destaques = 0;

    // Each callback captures this and reads the fields when it is called, not when it is built. A
    // test can therefore change an answer between two actions on the same PdvPagamentoFormas.
    // Copying or moving the Respostas object would leave the callbacks pointing at the old one.
    PdvPagamentoFormasDialogos dialogos() {
        PdvPagamentoFormasDialogos d;
        d.informarValor = [this](QWidget *, double falta, double inicial, bool rapidos) {
            // The numbers become part of the compared text: 60.0 is written as 60 and true as 1,
            // giving "valor falta=60 inicial=60 rapidos=1".
            perguntas << QStringLiteral("valor falta=%1 inicial=%2 rapidos=%3").arg(falta).arg(inicial).arg(rapidos);
            return valor;
        };
        d.confirmar = [this](QWidget *, const QString &t, const QString &texto, const QString &b) {
            perguntas << t + QStringLiteral("|") + texto + QStringLiteral("|") + b;
            return confirmar;
        };
        d.cancelarPagamentos = [this](QWidget *, const std::optional<QString> &m) {
            // A call without a message of its own is recorded as "padrão", so the two kinds of
            // question stay distinguishable.
            perguntas << QStringLiteral("cancelar: ") + m.value_or(QStringLiteral("padrão"));
            return cancelarPagamentos;
        };
        d.permissaoAdmin = [this](QWidget *, const QString &m, const QString &detalhes, EnumTipoAutenticacao) {
            perguntas << QStringLiteral("admin: ") + m + QStringLiteral("|") + detalhes;
            return admin;
        };
        d.verificaOperadorPodeCancelar = [this] {
            // A refusal travels as an exception, not as a return value; returning normally means
            // the operator may cancel.
            if (!podeCancelar) throw OperadorNaoPodeCancelarException();
        };
        d.carregando = [this](QWidget *, const QString &texto,
                              const std::function<void(const std::shared_ptr<LoadingDialogController> &)> &t) {
            perguntas << QStringLiteral("carregando: ") + texto;
            // The task runs at once on the calling thread, so its work is finished when this
            // callback returns, and what it throws passes straight to the caller. It receives a
            // null dialog controller and must not depend on having one.
            t(nullptr);
        };
        d.desconto = [this](QWidget *, const DescontoVendaValores &) { return desconto; };
        d.erro = [this](QWidget *, const QString &t) { erros << t; };
        d.hoje = [this] { return hoje; };
        d.destacar = [this] { ++destaques; };
        return d;
    }
};


// One row of the table. preparar sets up the sale and the answers, agir performs the action, and
// esperado holds the remaining forms in list order, each as name and value with two decimals.
struct Caso {
    const char *nome;
    double total;
    // Gets the controller itself, so a case may replace the whole sale or close the till, not just
    // add forms.
    std::function<void(ControladorTeste &, Respostas &)> preparar;
    std::function<void(PdvPagamentoFormas &, ControladorTeste &)> agir;
    QStringList esperado;
    // Compared even when left empty, so a case that names no error also asserts that none was
    // shown.
    QString erro = {};
};

// Makes a form look already stored by giving it a creation time and a device. The base is changed
// as a copy and assigned back whole. The same pointer is returned, so the caller can wrap
// c.forma(...) in this call. The device decides what removal does: another device is refused
// outright, while the controller's own leads to a confirmation.
FormaPagamentoPtr salvar(const FormaPagamentoPtr &f, const QString &dispositivo) {
    auto b = f->base.value();
    b.dataHoraCriado = QDateTime::currentDateTime();
    f->base = b;
    f->idDispositivo = dispositivo;
    return f;
}

// Gives the sale a single order with only its id set, replacing the list of orders. The cases
// using it expect new forms, fee changes and discounts all to be refused while it is pending.
void ordemPendente(ControladorTeste &c) {
    auto o = std::make_shared<VendaOrdemPagamentoStore>();
    o->idOrdemPagamento = 7;
    c.v->ordensPagamento = QList<OrdemPagamentoPtr>{o};
}

using K = EnumFormaPagamento;

}  // namespace

TEST(PdvPagamentoFormas, TabelaDeCasos) {
    // In these cases a true third argument to c.forma fixes the form: it keeps its value while the
    // others share what is left of the total. Forms without it are adjustable.
    const std::vector<Caso> casos = {
        {"C troca o único dinheiro por crédito", 100, [](ControladorTeste &c, Respostas &) { c.forma(K::dinheiro, 100); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::cartaoCredito); },
         {"Cartão de crédito 100.00"}},
        {"P troca o único cartão por Pix", 100, [](ControladorTeste &c, Respostas &) { c.forma(K::cartaoCredito, 100); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); }, {"Pix 100.00"}},
        {"crédito de novo divide em dois", 100, [](ControladorTeste &c, Respostas &) { c.forma(K::cartaoCredito, 100); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::cartaoCredito); },
         {"Cartão de crédito 50.00", "Cartão de crédito 50.00"}},
        {"três partes com o resto na nova", 100,
         [](ControladorTeste &c, Respostas &) {
             // The third form makes the share 100 / 3 = 33.33. The first two take that, and the
             // new one takes 100 - 66.66 = 33.34, so the sum stays exactly 100.
             c.forma(K::cartaoCredito, 50);
             c.forma(K::cartaoDebito, 50);
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); },
         {"Cartão de crédito 33.33", "Cartão de débito 33.33", "Pix 33.34"}},
        {"forma fixada fica de fora", 100,
         [](ControladorTeste &c, Respostas &) {
             // The fixed 30 is taken off first, and the remaining 70 is halved between the
             // adjustable card and the new Pix, 35 each.
             c.forma(K::cartaoCredito, 50);
             c.forma(K::cartaoCredito, 30, true);
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); },
         {"Cartão de crédito 35.00", "Cartão de crédito 30.00", "Pix 35.00"}},
        {"forma de R$ 0,00 recusa outra", 100,
         [](ControladorTeste &c, Respostas &) {
             c.forma(K::dinheiro, 100);
             auto f = c.forma(K::cartaoCredito, 1);
             // The value is zeroed once the form is in the list. While such an empty form exists,
             // another one is refused with an error and both existing values stay untouched.
             f->setValor(0);
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); },
         {"Dinheiro 100.00", "Cartão de crédito 0.00"}, "Já existe uma forma de pagamento inserida no valor de R$ 0,00"},
        {"nada devido nada acrescenta", 100, [](ControladorTeste &c, Respostas &) { c.forma(K::dinheiro, 100, true); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); },
         {"Dinheiro 100.00"}},
        {"D troca o único cartão sem perguntar", 100,
         [](ControladorTeste &c, Respostas &) { c.forma(K::cartaoCredito, 100); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::dinheiro); },
         {"Dinheiro 100.00"}},
        {"crediário numa mesa", 100, [](ControladorTeste &c, Respostas &) { c.v = ControladorTeste::vendaDe(100, EnumTipoVenda::atendimento); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::crediario); }, {},
         "Não é possível realizar o pagamento de um atendimento com crediário."},
        {"caixa fechado", 100, [](ControladorTeste &c, Respostas &) { c.caixaAberto = false; },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); }, {},
         "Não é possível realizar esta operação com o caixa fechado."},
        {"dinheiro fechado sem valor", 100, [](ControladorTeste &c, Respostas &) { c.forma(K::cartaoCredito, 100, true); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::dinheiro); },
         {"Cartão de crédito 100.00"}},
        {"dinheiro a mais com troco", 100, [](ControladorTeste &c, Respostas &r) {
             // The fixed card leaves 60 due, but the typed 100 is kept whole. The forms then add
             // up to 140 on a sale of 100, and the 40 above it is the change.
             c.forma(K::cartaoCredito, 40, true);
             r.valor = 100;
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::dinheiro); },
         {"Cartão de crédito 40.00", "Dinheiro 100.00"}},
        {"remover um de três volta a 50/50", 100,
         [](ControladorTeste &c, Respostas &) {
             // Once the Pix is gone, its 33.34 is not left owing: the two adjustable cards are
             // split again, 100 / 2 = 50 each.
             c.forma(K::cartaoCredito, 33.33);
             c.forma(K::cartaoDebito, 33.33);
             c.forma(K::pix, 33.34);
         },
         [](PdvPagamentoFormas &p, ControladorTeste &c) { p.removerPagamento(nullptr, c.formas().last()); },
         {"Cartão de crédito 50.00", "Cartão de débito 50.00"}},
        {"remover de outro dispositivo", 100,
         [](ControladorTeste &c, Respostas &) { salvar(c.forma(K::pix, 100), QStringLiteral("outro")); },
         [](PdvPagamentoFormas &p, ControladorTeste &c) { p.removerPagamento(nullptr, c.formas().last()); },
         {"Pix 100.00"}, "Não é permitido remover uma forma de pagamento realizada por outro dispositivo."},
        {"remover de ordem de pagamento", 100,
         [](ControladorTeste &c, Respostas &) { c.forma(K::pix, 100)->serialOrdemPagamentoAplicativo = QStringLiteral("S1"); },
         [](PdvPagamentoFormas &p, ControladorTeste &c) { p.removerPagamento(nullptr, c.formas().last()); },
         {"Pix 100.00"}, "Não é permitido remover uma forma de pagamento vinculada a uma ordem de pagamento."},
        {"ordem pendente recusa forma", 100, [](ControladorTeste &c, Respostas &) { ordemPendente(c); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.adicionarFormaPagamento(nullptr, K::pix); }, {},
         "Não é permitido adicionar uma forma de pagamento com ordem de pagamento pendente."},
        {"ordem pendente recusa taxas", 100, [](ControladorTeste &c, Respostas &) { ordemPendente(c); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.onTaxaPressed(nullptr); }, {},
         "Não é permitido alterar as taxas com ordem de pagamento pendente."},
        {"ordem pendente recusa desconto", 100, [](ControladorTeste &c, Respostas &) { ordemPendente(c); },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.onDescontoPressed(nullptr); }, {},
         "Não é permitido alterar o desconto com ordem de pagamento pendente."},
        {"desconto de 10 no dinheiro único", 100,
         [](ControladorTeste &c, Respostas &r) {
             // The only form is adjustable, so it follows the new total, 100 - 10 = 90.
             c.forma(K::dinheiro, 100);
             r.desconto = DescontoVendaValores{100, 10, 10};
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.onDescontoPressed(nullptr); }, {"Dinheiro 90.00"}},
        {"desconto espalhado nos cartões", 100,
         [](ControladorTeste &c, Respostas &r) {
             // The discounted total is 90. The fixed cash keeps its 40, leaving 50 for the card
             // and the Pix, 25 each instead of 30.
             c.forma(K::dinheiro, 40, true);
             c.forma(K::cartaoCredito, 30);
             c.forma(K::pix, 30);
             r.desconto = DescontoVendaValores{100, 10, 10};
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.onDescontoPressed(nullptr); },
         {"Dinheiro 40.00", "Cartão de crédito 25.00", "Pix 25.00"}},
        {"desconto recusado pelo administrador não mexe", 100,
         [](ControladorTeste &c, Respostas &r) {
             // Same forms and discount as the case before, so the refused permission alone
             // explains the unchanged values. No error text is expected either.
             c.forma(K::dinheiro, 40, true);
             c.forma(K::cartaoCredito, 30);
             c.forma(K::pix, 30);
             c.descontoPermitido = false;
             r.desconto = DescontoVendaValores{100, 10, 10};
         },
         [](PdvPagamentoFormas &p, ControladorTeste &) { p.onDescontoPressed(nullptr); },
         {"Dinheiro 40.00", "Cartão de crédito 30.00", "Pix 30.00"}},
    };
    // Every case gets its own controller, sale and answers, so the order of the rows does not
    // matter.
    for (const auto &caso : casos) {
        ControladorTeste c;
        // Set before preparar runs, since that adds forms to this sale or replaces it with another
        // kind.
        c.v = ControladorTeste::vendaDe(caso.total);
        Respostas r;
        caso.preparar(c, r);
        PdvPagamentoFormas p(c, r.dialogos());
        caso.agir(p, c);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case
        // name tells which row failed.
        EXPECT_EQ(unir(c.resumo()), unir(caso.esperado)) << caso.nome;
        EXPECT_EQ(unir(r.erros), caso.erro) << caso.nome;
    }
}

// A cash form is marked as modified only when the typed amount differs from what was due. With 60
// due, typing 60 leaves it unmarked, typing 100 marks it, and typing 0 adds no form.
TEST(PdvPagamentoFormas, DinheiroModificadoSoQuandoDifereDoDevido) {
    for (double valor : {60.0, 100.0, 0.0}) {
        ControladorTeste c;
        c.v = ControladorTeste::vendaDe(100);
        c.forma(K::cartaoCredito, 40, true);
        Respostas r;
        r.valor = valor;
        PdvPagamentoFormas p(c, r.dialogos());
        p.adicionarFormaPagamento(nullptr, K::dinheiro);
        // The fixed card covers 40 of the 100, so 60 is offered both as the missing amount and as
        // the initial value.
        ASSERT_EQ(r.perguntas.value(0), QStringLiteral("valor falta=60 inicial=60 rapidos=1"));
        // Only the card remains, so there is no cash form whose mark could be checked.
        if (valor == 0) {
            EXPECT_EQ(c.formas().size(), 1);
            continue;
        }
        ASSERT_EQ(c.formas().size(), 2);
        EXPECT_EQ(c.formas().last()->modificado.value(), valor != 60) << valor;
    }
    // An existing unfixed cash form gets the typed value, marked by hand; the
    // keypad is told what the sale lacks with that form empty (100 less the Pix).
    ControladorTeste c;
    c.v = ControladorTeste::vendaDe(100);
    c.forma(K::pix, 50);
    auto dinheiro = c.forma(K::dinheiro, 50);
    Respostas r;
    r.valor = 70;
    PdvPagamentoFormas p(c, r.dialogos());
    p.adicionarFormaPagamento(nullptr, K::dinheiro);
    EXPECT_EQ(r.perguntas.value(0), QStringLiteral("valor falta=50 inicial=50 rapidos=1"));
    // Read through the pointer kept from the setup: the 70 replaces the 50 in that same form
    // object instead of being added to it.
    EXPECT_DOUBLE_EQ(dinheiro->valor.value(), 70);
    EXPECT_TRUE(dinheiro->modificado.value());
    EXPECT_EQ(r.destaques, 1);
}

// A store credit form falls due one month after today, or one month after the latest due date
// already on the sale. A day that the target month lacks becomes its last day.
TEST(PdvPagamentoFormas, VencimentoDoCrediario) {
    ControladorTeste c;
    c.v = ControladorTeste::vendaDe(100);
    Respostas r;  // today is 31 January 2027
    PdvPagamentoFormas p(c, r.dialogos());
    p.adicionarFormaPagamento(nullptr, K::crediario);
    ASSERT_EQ(c.formas().size(), 1);
    // One month after 31 January would be 31 February, so the date is cut to the 28th, at
    // midnight.
    EXPECT_EQ(c.formas()[0]->vencimento.value(), QDateTime(QDate(2027, 2, 28), QTime(0, 0)));
    // Unmarked, the form can give up part of its value, and the second one brings both to 100 / 2
    // = 50.
    c.formas()[0]->setModificado(false);
    // The single form is not switched (same kind): a second one a month after the latest.
    p.adicionarFormaPagamento(nullptr, K::crediario);
    ASSERT_EQ(c.formas().size(), 2);
    // Counted from 28 February, not from today, which is why it falls on the 28th and does not
    // return to the 31st.
    EXPECT_EQ(c.formas()[1]->vencimento.value(), QDateTime(QDate(2027, 3, 28), QTime(0, 0)));
    EXPECT_EQ(unir(c.resumo()), QStringLiteral("Crediário 50.00, Crediário 50.00"));
    // 2028 is a leap year.
    EXPECT_EQ(PdvPagamentoFormas::vencimentoCrediario(*ControladorTeste::vendaDe(1), QDate(2028, 1, 31)),
              QDateTime(QDate(2028, 2, 29), QTime(0, 0)));
    // A card switched to store credit takes the due date too; to cash, none.
    ControladorTeste d;
    d.v = ControladorTeste::vendaDe(100);
    d.forma(K::cartaoCredito, 100);
    // Bound to the same answers as p, so today is still 31 January 2027 for this second sale.
    PdvPagamentoFormas q(d, r.dialogos());
    q.adicionarFormaPagamento(nullptr, K::crediario);
    EXPECT_EQ(d.formas()[0]->vencimento.value(), QDateTime(QDate(2027, 2, 28), QTime(0, 0)));
    q.adicionarFormaPagamento(nullptr, K::dinheiro);
    // The same form is switched again, and the date it got as store credit must not stay behind on
    // a cash payment.
    EXPECT_FALSE(d.formas()[0]->vencimento.value());
}

// Follows one form through two things that can fail midway: collecting card data, and refunding a
// charged card. In both, the sale must keep its form until the step has succeeded.
TEST(PdvPagamentoFormas, CartaoComDadosPosETransacaoAtiva) {
    // The card data are asked for the copy, which replaces the form.
    ControladorTeste c;
    c.v = ControladorTeste::vendaDe(100);
    c.posHabilitado = true;
    auto original = c.forma(K::dinheiro, 100);
    Respostas r;
    PdvPagamentoFormas p(c, r.dialogos());
    p.adicionarFormaPagamento(nullptr, K::cartaoDebito);
    ASSERT_EQ(c.formas().size(), 1);
    // The form in the list is a different object but carries the same id, so pointers taken before
    // the switch no longer refer to what the sale holds.
    EXPECT_NE(c.formas()[0], original);
    EXPECT_EQ(c.formas()[0]->base.value().id, original->base.value().id);
    EXPECT_EQ(c.chamadas, QStringList{QStringLiteral("dadosPos Cartão de débito")});
    // Closing the card data dialog keeps the sale as it was, silently.
    c.fecharDadosPos = true;
    p.adicionarFormaPagamento(nullptr, K::cartaoCredito);
    EXPECT_EQ(unir(c.resumo()), QStringLiteral("Cartão de débito 100.00"));
    EXPECT_TRUE(r.erros.isEmpty());

    // A charged form asks before it is refunded; a failed refund keeps it.
    auto cobrada = c.formas()[0];
    // A transaction without a cancellation date makes the form count as charged, so removing it
    // now requires a refund first.
    auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    t->modeloPos = EnumModeloPOS::fivserv;
    cobrada->transacao = t;
    // Declining the question is the first of three attempts; it ends before any refund is tried.
    r.cancelarPagamentos = false;
    p.removerPagamento(nullptr, cobrada);
    EXPECT_EQ(c.formas().size(), 1);
    r.cancelarPagamentos = true;
    // The exception's text reaches the error dialog and the form stays, because removing it would
    // lose track of money still charged.
    c.aoCancelarTransacao = [](const FormaPagamentoPtr &) {
        throw AppException(QStringLiteral("Não foi possível cancelar a transação."));
    };
    p.removerPagamento(nullptr, cobrada);
    EXPECT_EQ(c.formas().size(), 1);
    EXPECT_EQ(r.erros, QStringList{QStringLiteral("Não foi possível cancelar a transação.")});
    // This refund succeeds and dates the cancellation on the transaction, after which the form may
    // leave the list.
    c.aoCancelarTransacao = [](const FormaPagamentoPtr &f) { f->transacao.value()->setCancelada(QDateTime::currentDateTime()); };
    p.removerPagamento(nullptr, cobrada);
    EXPECT_TRUE(c.formas().isEmpty());
    // The questions of all three attempts pile up in one list, so the texts are searched for
    // instead of read by position.
    EXPECT_TRUE(r.perguntas.contains(QStringLiteral("cancelar: Deseja cancelar o pagamento?")));
    EXPECT_TRUE(r.perguntas.contains(QStringLiteral("carregando: Cancelando pagamento...")));
}

TEST(PdvPagamentoFormas, RemoverFormaSalvaPedeConfirmacaoEAdministrador) {
    ControladorTeste c;
    c.v = ControladorTeste::vendaDe(100);
    c.admin = false;
    // Stored by the controller's own device, since a form from another device would be refused
    // before any question.
    auto salva = salvar(c.forma(K::cartaoCredito, 100), c.dispositivo);
    Respostas r;
    // The operator check now throws, which turns the removal into a request for an administrator's
    // permission.
    r.podeCancelar = false;
    PdvPagamentoFormas p(c, r.dialogos());
    p.removerPagamento(nullptr, salva);
    // The order matters: the user confirms first, and only then is the administrator asked.
    EXPECT_EQ(r.perguntas.value(0),
              QStringLiteral("Forma de pagamento|Remover forma de pagamento realizada anteriormente?|Remover"));
    // The amount is built with ext::money, so this expectation follows the application's own
    // currency format.
    EXPECT_EQ(r.perguntas.value(1), QStringLiteral("admin: Usuário sem permissão para remover a forma de pagamento.|"
                                                   "Permissão concedida para remover a forma de pagamento em Cartão de "
                                                   "crédito com valor total de ") +
                                        ext::money(100));
    EXPECT_EQ(c.formas().size(), 1);
    // The existing p sees this new answer on its next call, because the callbacks read r directly.
    r.admin = true;
    p.removerPagamento(nullptr, salva);
    // A stored form stays in the list, marked deleted.
    EXPECT_TRUE(c.formas().isEmpty());
    // getPagamentos still counts the form, while c.formas() leaves it out.
    EXPECT_EQ(c.v->pagamento.value()->getPagamentos().size(), 1);
    EXPECT_TRUE(salva->pagamentoCanceladoPeloUsuario.value());
}

TEST(PdvPagamentoFormas, TaxasEspalhadas) {
    // One unfixed form follows the new total.
    ControladorTeste c;
    c.v = ControladorTeste::vendaDe(100, EnumTipoVenda::atendimento);
    auto unica = c.forma(K::pix, 100);
    Respostas r;
    PdvPagamentoFormas p(c, r.dialogos());
    // Changes the fees during onTaxaPressed, so the values before and after differ and the forms
    // have to be adjusted.
    c.aoTaxas = [&] {
        VendaTaxaServicoDto dto;
        dto.nome = QStringLiteral("Serviço");
        dto.valor = 10;
        auto taxa = VendaTaxaServicoStoreFactory::fromDto(dto);
        taxa->setSelecionada(true);
        c.v->setTaxasServico({taxa});
    };
    p.onTaxaPressed(nullptr);
    EXPECT_DOUBLE_EQ(c.v->valorTotalTaxasServico(), 10);
    // The form held 100 before the fee, and must now match the total that includes the 10.
    EXPECT_DOUBLE_EQ(unica->valor.value(), c.v->valorTotal());
    // Two adjustable forms share the fee change.
    ControladorTeste d;
    d.v = ControladorTeste::vendaDe(100, EnumTipoVenda::atendimento);
    d.forma(K::pix, 50);
    d.forma(K::cartaoCredito, 50);
    d.aoTaxas = [&] {
        VendaTaxaServicoDto dto;
        // An amount that leaves an odd cent, so the total of 110.01 cannot be halved evenly.
        dto.valor = 10.01;
        auto taxa = VendaTaxaServicoStoreFactory::fromDto(dto);
        taxa->setSelecionada(true);
        d.v->setTaxasServico({taxa});
    };
    PdvPagamentoFormas q(d, r.dialogos());
    q.onTaxaPressed(nullptr);
    // 110.01 / 2 rounds up; the remainder of -0.01 goes to the last form.
    EXPECT_EQ(unir(d.resumo()), QStringLiteral("Pix 55.01, Cartão de crédito 55.00"));
}
