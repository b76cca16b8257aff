/*
 * Exercises two counter dialogs: the one that picks the operator for a sale item and the one that
 * lists a sale for checking. The operator tests swap in a fake service whose list and failure they
 * set, then call the static show, which blocks until the dialog closes, so a timer has to be armed
 * beforehand to act on it. The last test builds a sale in memory, reads the labels of the checking
 * dialog and confirms that the sale stays as it was.
 */
#include "app/app_controller.h"
#include "app/modules/pdv/components/atendente_conferencia/atendente_conferencia_dialog.h"
#include "app/modules/pdv/components/operador/adicionar_operador_venda_item_dialog.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "tests/controller/fakes.h"
#include "tests/pdv_dialogos/dialogos_support.h"
#include "tests/support/guardado.h"

#include <QTimer>

using namespace dialogos;
using namespace testing_ui;

namespace {

// The counted, failing form of the shared operator fake.
class FakeOperadorService : public FakeOperadores {
public:
    std::vector<OperadorDto> getAll() const override {
        // Counts before the failure check, so a call that throws is counted as well.
        ++chamadas;
        if (falhar) throw AppException(QStringLiteral("Banco indisponível."));
        return operadores;
    }
    std::vector<OperadorDto> operadores;
    bool falhar = false;
    // Mutable because getAll is const in the interface.
    mutable int chamadas = 0;
};

// The operators share the password text "segredo", which the toString check below searches for.
OperadorDto operador(const QString &nome, const QString &login, EnumFuncaoOperador funcao, double comissao) {
    return OperadorDto(std::nullopt, nome, login, QStringLiteral("segredo"), funcao, comissao);
}

// Runs action on the first shown dialog of type T (the progress dialog comes first).
template <class T> void quandoAbrir(std::function<void(T *)> action, bool *abriu) {
    // Has no parent, so it frees itself through deleteLater once it has finished. It must be
    // started before the blocking show call, whose event loop makes it fire.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // Shared rather than local, because the lambda outlives this function and changes the count
    // from a const call operator.
    auto passos = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, abriu, passos] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        // Polls every 5 ms for up to 600 ticks, about 3 seconds. Another modal dialog in front
        // fails the cast and simply counts as a tick.
        if ((!d || !d->isVisible()) && ++*passos < 600) return;
        // Stopped before the action runs, so an action that spins the event loop cannot be entered
        // a second time.
        timer->stop();
        timer->deleteLater();
        // If no such dialog came in time, abriu keeps its value and the caller's EXPECT_TRUE
        // reports it.
        if (d) {
            *abriu = true;
            action(d);
        }
    });
    timer->start();
}

}  // namespace

TEST(AtendenteDialog, TwoOperatorsAreListedAndTheClickedOneAnswered) {
    auto servico = std::make_shared<FakeOperadorService>();
    servico->operadores = {operador("Ana Souza", "ana", EnumFuncaoOperador::atendente, 5),
                           operador("Bruno Lima", "bruno", EnumFuncaoOperador::caixa, 0)};
    AppController app;
    // Carla is not in the list, so an answer of Bruno can only come from the click.
    app.operador = operador("Carla", "carla", EnumFuncaoOperador::caixa, 0);
    bool abriu = false;
    QStringList titulos;
    quandoAbrir<AdicionarOperadorVendaItemDialog>(
        [&](Guardado<AdicionarOperadorVendaItemDialog> d) {
            titulos << d->windowTitle();
            EXPECT_TRUE(d->findChild<QWidget *>("operador ana"));
            d->grab().save(testOutputDir() + "/atendente_dialog.png");
            QTest::mouseClick(d->findChild<QWidget *>("operador bruno"), Qt::LeftButton);
        },
        &abriu);
    const auto escolhido = AdicionarOperadorVendaItemDialog::show(nullptr, servico, app);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(titulos, QStringList{"Selecione o atendente"});
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->nome.value(), "Bruno Lima");
    EXPECT_EQ(escolhido->base.id, servico->operadores[1].fields.id);

    // Closed without a choice: nothing.
    abriu = false;
    // abriu was reset above, so the check after show proves that this second dialog opened too.
    quandoAbrir<AdicionarOperadorVendaItemDialog>(
        [](AdicionarOperadorVendaItemDialog *d) { QTest::mouseClick(botao(d, "btn cancelar"), Qt::LeftButton); }, &abriu);
    EXPECT_FALSE(AdicionarOperadorVendaItemDialog::show(nullptr, servico, app));
    EXPECT_TRUE(abriu);
}

// No timer is armed in this test: an operator dialog that opened would find nobody to click it.
TEST(AtendenteDialog, OneOperatorAnswersTheLoggedOneWithoutAsking) {
    auto servico = std::make_shared<FakeOperadorService>();
    servico->operadores = {operador("Ana Souza", "ana", EnumFuncaoOperador::atendente, 5)};
    AppController app;
    app.operador = operador("Carla", "carla", EnumFuncaoOperador::caixa, 2.5);
    for (int vez = 0; vez < 2; ++vez) {
        const auto op = AdicionarOperadorVendaItemDialog::show(nullptr, servico, app);
        ASSERT_TRUE(op) << vez;
        EXPECT_EQ(op->login.value(), "carla");
        EXPECT_DOUBLE_EQ(op->comissaoPercentual.value(), 2.5);
    }
    EXPECT_EQ(servico->chamadas, 2) << "the list is loaded afresh each time";
    app.operador = std::nullopt;
    EXPECT_FALSE(AdicionarOperadorVendaItemDialog::show(nullptr, servico, app)) << "nobody logged in";

    servico->falhar = true;
    EXPECT_THROW(AdicionarOperadorVendaItemDialog::show(nullptr, servico, app), AppException);

    AdicionarOperadorVendaItemDialogController c(servico);
    servico->falhar = false;
    // The service now holds two operators. A load that appended instead of replacing would give
    // four after the second call.
    servico->operadores.push_back(operador("Bruno", "bruno", EnumFuncaoOperador::admin, 0));
    c.load();
    c.load();
    EXPECT_EQ(c.operadores.value().size(), 2) << "each load leaves exactly the current operators";
    EXPECT_TRUE(c.toString().startsWith("operadores: ["));
    EXPECT_FALSE(c.toString().contains("segredo"));
}

TEST(AtendenteConferencia, EqualItemsMergedAndACompositionShownOnce) {
    VendaStore venda(false, 1);
    for (int i = 0; i < 3; ++i) venda.adicionarItem(item("coca", "Coca-Cola", 6));
    // Three decimal places make this a weighed unit, so two equal portions of 0.25 stay on
    // separate lines.
    venda.adicionarItem(item("queijo", "Queijo", 40, 0.25, 3));
    venda.adicionarItem(item("queijo", "Queijo", 40, 0.25, 3));
    auto composicao = std::make_shared<VendaItemComposicaoStore>();
    composicao->descricao = QStringLiteral("Pizza grande");
    composicao->idProduto = QStringLiteral("pizza");
    QList<VendaItemStore *> partes;
    for (const auto &[id, nome, qtd] : {std::tuple{"s1", "Calabresa", 0.34}, std::tuple{"s2", "Mussarela", 0.33},
                                        std::tuple{"s3", "Frango", 0.33}}) {
        auto sabor = item(id, nome, 40, qtd, 2);
        sabor->composicao = composicao;
        partes.append(sabor.get());
        venda.adicionarItem(sabor);
    }
    // These are raw pointers that own nothing, so the sale has to keep the flavours alive while
    // the composition is in use.
    composicao->itens = partes;

    AtendenteConferenciaDialog d(venda);
    EXPECT_EQ(d.windowTitle(), "Conferência");
    // Eight items become four lines: three drinks give one, two cheeses give two, three flavours
    // give one.
    EXPECT_EQ(d.linhas(), 4) << "the soft drink once, each cheese, the pizza once";
    QStringList descricoes, detalhes;
    for (auto *l : d.findChildren<QLabel *>("item descricao")) descricoes << l->text();
    for (auto *l : d.findChildren<QLabel *>("item detalhe")) detalhes << l->text();
    EXPECT_EQ(descricoes.count("Coca-Cola"), 1);
    EXPECT_EQ(descricoes.count("Queijo"), 2) << "a unit with decimals is never merged";
    EXPECT_EQ(descricoes.count("Pizza grande"), 1);
    // The merged line shows the summed quantity, 1 + 1 + 1.
    EXPECT_TRUE(detalhes.filter("3 UN").size() == 1) << detalhes.join("|").toStdString();
    EXPECT_EQ(venda.itens.value().size(), 8) << "the sale is not changed";
    EXPECT_EQ(conferirPngModal(&d, "conferencia_dialog.png", {"Coca-Cola", "Pizza grande"}), QStringList());
}
