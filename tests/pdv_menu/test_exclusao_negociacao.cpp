// The sale deletion confirmation: the Pix note and the operator's right.

#include "tests/pdv/pdv_fakes.h"

#include "app/modules/pdv/components/stepper_excluir_negociacao/confirmar_exclusao_negociacao_dialog.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/pdv_menu/ui_testes.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using ui_testes::quandoAbrir;

// Checks the dialog that asks before a sale is deleted: when it carries the Pix note, and who may
// confirm. pix builds a payment with or without a terminal transaction, and venda wraps payments
// into a sale with a total of 10. The first test compares the static rule with the note in a built
// dialog, case by case. The second takes one set of dependencies through no operator, a cashier
// and an administrator, with an autorizar callback that records its texts and gives a preset
// answer.
VendaFormaPagamentoDto pix(std::optional<EnumModeloPOS> modelo, bool cancelada = false) {
    VendaFormaPagamentoDto f;
    f.formaPagamento = EnumFormaPagamento::pix;
    if (modelo) {
        VendaFormaPagamentoTransacaoDto t;
        t.modeloPos = *modelo;
        // A refunded transaction is one with a deletion time. Its optional base has to exist
        // before the time can be set.
        if (cancelada) {
            t.base = BaseDtoFields{};
            t.base->dataHoraDeletado = QDateTime::currentDateTime();
        }
        f.transacao = t;
    }
    return f;
}

VendaDto venda(std::vector<VendaFormaPagamentoDto> formas) {
    VendaDto v(BaseDtoFields{}, {}, 1);
    v.codigoVenda = 25;
    v.codigoDispositivo = 1;
    v.valorTotal = 10;
    v.pagamento.formasPagamento = std::move(formas);
    return v;
}

TEST(ConfirmarExclusaoNegociacao, PixNoteOnlyForAnActiveTerminalPix) {
    struct Caso {
        const char *nome;
        std::vector<VendaFormaPagamentoDto> formas;
        bool nota;
    };
    const std::vector<Caso> casos = {
        {"no payments", {}, false},
        {"Pix without a terminal", {pix(std::nullopt)}, false},
        {"Pix on a terminal", {pix(EnumModeloPOS::stone)}, true},
        {"Pix on a terminal, refunded", {pix(EnumModeloPOS::stone, true)}, false},
        {"Pix marked as not integrated", {pix(EnumModeloPOS::naoIntegrado)}, false},
    };
    for (const auto &c : casos) {
        // The rule and the built dialog are checked side by side, so the note cannot drift away
        // from the rule that decides it.
        EXPECT_EQ(ConfirmarExclusaoNegociacaoDialog::temPixNaoEstornavel(venda(c.formas)), c.nota) << c.nome;
        ConfirmarExclusaoNegociacaoDialog d(venda(c.formas), {});
        EXPECT_EQ(d.notaPix() != nullptr, c.nota) << c.nome;
    }
}

TEST(ConfirmarExclusaoNegociacao, TheRightToCancelOrAnAdministratorGrant) {
    PdvServicosFalsos s;
    PermissoesDto p;
    // The restriction under test: with it on, a cashier needs an administrator's grant to delete.
    p.validarCancelamentos = true;
    s.permissoes->permissoes = p;
    QStringList pedidos;
    // autorizar dereferences this, so it has to be set before a dialog that is expected to ask.
    std::optional<bool> resposta;
    ConfirmarExclusaoNegociacaoDialog::Dependencias d;
    d.app = s.app;
    d.autorizar = [&](QWidget *, const QString &concedida, const QString &negada) {
        // Each request adds two texts, first the one for a grant and then the one for a refusal,
        // hence the size of 2 checked below.
        pedidos << concedida << negada;
        return *resposta;
    };
    const VendaDto v = venda({pix(EnumModeloPOS::stone)});

    // Nobody logged in: no check.
    {
        ConfirmarExclusaoNegociacaoDialog dialogo(v, d);
        dialogo.excluir();
        EXPECT_EQ(dialogo.answer(), QVariant(true));
        EXPECT_TRUE(pedidos.isEmpty());
    }
    // A cashier under the restriction: the administrator decides.
    s.app->setOperador(operador(EnumFuncaoOperador::caixa));
    for (bool concede : {true, false}) {
        pedidos.clear();
        resposta = concede;
        ConfirmarExclusaoNegociacaoDialog dialogo(v, d);
        // The dialog is shown and its events handled first, so that it is ready to take the key
        // press.
        dialogo.show();
        QApplication::processEvents();
        // Enter acts as EXCLUIR.
        QTest::keyClick(&dialogo, Qt::Key_Return);
        // A refusal is an answer too: QVariant(false), not an empty value.
        EXPECT_EQ(dialogo.answer(), QVariant(concede));
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos[0], QStringLiteral("Permissão concedida para excluir a venda Nº") + v.codigoVendaDisplay() +
                                  QStringLiteral(" com valor total de ") + ext::money(10));
        EXPECT_EQ(pedidos[1], QStringLiteral("Usuário sem permissão para efetuar o cancelamento."));
    }
    // An administrator is not asked.
    pedidos.clear();
    s.app->setOperador(operador(EnumFuncaoOperador::admin));
    EXPECT_EQ([&] {
        bool r = false;
        // Registered before show, which waits for an answer; the click comes from inside that
        // wait. resposta still holds false from the last round above, so a request made here would
        // turn the result false as well as fill pedidos.
        quandoAbrir([&](Guardado<QWidget> w) {
            ui_testes::salvar(w, QStringLiteral("pdv_exclusao_negociacao"));
            if (auto *b = ui_testes::botao(w, QStringLiteral("EXCLUIR"))) b->click();
        });
        r = ConfirmarExclusaoNegociacaoDialog::show(nullptr, v, d);
        return r;
    }(),
              true);
    EXPECT_TRUE(pedidos.isEmpty());
}

}  // namespace
