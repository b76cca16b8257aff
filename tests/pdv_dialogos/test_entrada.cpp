/*
 * Checks the calls that open a dialog and give a plain value back: the discount and note calls
 * block until their dialog closes and answer an optional, filled on confirmation and empty on
 * cancel. The step that clicks in the dialog is therefore armed with whenModal before the call.
 * Only the choice of attendant runs with nothing armed.
 */
#include "app/app_controller.h"
#include "app/modules/pdv/components/desconto/desconto_dialog.h"
#include "app/modules/pdv/components/dialogs_item/observacao_venda_dialog.h"
#include "app/modules/pdv/components/dialogs_item/pdv_dialogos_entrada.h"
#include "tests/controller/fakes.h"
#include "tests/pdv_dialogos/dialogos_support.h"

#include <QPlainTextEdit>

using namespace dialogos;
using namespace testing_ui;

// The counter's calls answer what the dialogs closed with, on copies of what they pass.
TEST(PdvEntrada, AnswersWhatTheDialogsClosedWith) {
    const DescontoDto inicial{100, 5, 5};
    whenModal([](QWidget *m) {
        for (const char *k : {"1", "0", "0", "0"}) QTest::mouseClick(botao(m, QString("btn teclado ") + k), Qt::LeftButton);
        QTest::mouseClick(botao(m, "Btn Confirmar"), Qt::LeftButton);
    });
    const auto desconto = pdv_entrada::desconto(nullptr, inicial);
    ASSERT_TRUE(desconto);
    EXPECT_DOUBLE_EQ(desconto->descontoPercentual, 10);
    EXPECT_DOUBLE_EQ(desconto->descontoReais, 10);
    // The dialog's callback must not travel with the answer, since the dialog is gone by now.
    EXPECT_FALSE(desconto->aoAlterarTipoDesconto);
    EXPECT_DOUBLE_EQ(inicial.descontoReais, 5) << "the caller's record stays";

    whenModal([](QWidget *m) { QTest::mouseClick(botao(m, "btn cancelar"), Qt::LeftButton); });
    EXPECT_FALSE(pdv_entrada::desconto(nullptr, inicial));

    whenModal([](QWidget *m) {
        auto *d = qobject_cast<ObservacaoVendaDialog *>(m);
        ASSERT_TRUE(d);
        QTest::keyClicks(d->field(), " troco para 50");
        QTest::mouseClick(botao(d, "Btn confirmar"), Qt::LeftButton);
    });
    EXPECT_EQ(pdv_entrada::observacao(nullptr, "Observação da venda", QString("Mesa 4")), "Mesa 4 troco para 50");
    whenModal([](QWidget *m) { QTest::mouseClick(botao(m, "btn cancelar"), Qt::LeftButton); });
    // Cancelling gives an empty optional, not an empty text.
    EXPECT_FALSE(pdv_entrada::observacao(nullptr, "Observação da venda", std::nullopt));

    auto operadores = std::make_shared<FakeOperadores>();
    operadores->all = {OperadorDto(std::nullopt, "Ana", "ana", "x", EnumFuncaoOperador::atendente, 7)};
    AppController app;
    app.operador = operadores->all[0];
    // Ana is the only operator and also the current one: the call answers her without a click.
    const auto atendente = pdv_entrada::selecionarAtendente(nullptr, operadores, app);
    ASSERT_TRUE(atendente);
    EXPECT_EQ(atendente->fields.id, operadores->all[0].fields.id);
    EXPECT_DOUBLE_EQ(atendente->comissaoPercentual, 7);
}
