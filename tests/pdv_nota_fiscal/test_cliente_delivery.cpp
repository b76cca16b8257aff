// The delivery customer panel and its phone type-ahead, offscreen over a real database.
#include "app/modules/pdv/components/cliente_delivery/telefone_auto_complete_cliente_form_field.h"
#include "tests/components/dialog_driver.h"
#include "tests/pdv_nota_fiscal/cliente_delivery_fixture.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/window_input.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

// The second argument says whether the phone is required: an empty text passes with false and is
// an error with true.
TEST_F(ClienteDelivery, PhoneValidation) {
    using T = TelefoneFormFieldWidget;
    EXPECT_EQ(T::validar(QString(), false), std::nullopt);
    EXPECT_EQ(T::validar(QString(), true), QString::fromUtf8("Campo obrigatório"));
    // Nine digits, two of area code and seven of number, are refused; the next case adds one digit
    // and passes.
    EXPECT_EQ(T::validar(QStringLiteral("(41) 9999-999"), false), QString::fromUtf8("Telefone inválido"));
    EXPECT_EQ(T::validar(QStringLiteral("(41) 9999-9999"), false), std::nullopt);
    // A lone dash holds no digits, yet it passes for an optional phone.
    EXPECT_EQ(T::validar(QStringLiteral("-"), false), std::nullopt);
}

// Follows one panel through the look-up's outcomes: several matches, one match, none, and an empty
// phone. The steps share the field, so each starts from the text the previous one left.
TEST_F(ClienteDelivery, PhoneLookUpAfterTheDelayAndEnter) {
    registrar(QStringLiteral("Ana"), QStringLiteral("(41) 99999-1111"));
    registrar(QStringLiteral("Bia"), QStringLiteral("(41) 99999-2222"));
    PdvClienteDeliveryWidget w(params());
    w.resize(480, 640);
    w.show();
    auto *tel = w.telefone();
    EXPECT_EQ(TelefoneAutoCompleteClienteFormField::kAtrasoMs, 200);
    tel->edit()->setFocus();
    // These seven digits begin both registered numbers, 41999991111 and 41999992222, hence the two
    // suggestions expected below.
    QTest::keyClicks(tel->edit(), QStringLiteral("4199999"));
    // Must come straight after the typing: any wait here could use up the 200 ms and let the list
    // appear.
    EXPECT_FALSE(tel->sugestoesVisiveis()) << "nothing is asked before the delay";
    ASSERT_TRUE(waitFor([&] { return tel->sugestoesVisiveis(); }));
    EXPECT_EQ(tel->sugestoes().size(), 2);
    w.grab().save(testOutputDir() + QStringLiteral("/cliente_delivery_sugestoes.png"));
    QTest::keyClick(tel->edit(), Qt::Key_Return);
    EXPECT_EQ(w.nome()->text(), QString()) << "two matches: nothing chosen";

    // The eighth digit makes 41999991, which begins only Ana's number. Enter follows without a
    // wait, so it has to settle the choice itself and not rely on the delayed look-up.
    QTest::keyClicks(tel->edit(), QStringLiteral("1"));
    QTest::keyClick(tel->edit(), Qt::Key_Return);
    EXPECT_EQ(w.nome()->text(), QStringLiteral("Ana"));
    EXPECT_EQ(w.cpfCnpj()->text(), QStringLiteral("123.456.789-09"));

    // confirmarTexto() looks up the text without keys or delay, so the hint can be read on the
    // next line. No registered phone matches this one.
    tel->setText(QStringLiteral("(11) 1111-1111"));
    tel->confirmarTexto();
    EXPECT_EQ(tel->textoVazio(), QStringLiteral("Nenhum cliente encontrado"));
    tel->setText(QString());
    tel->confirmarTexto();
    EXPECT_EQ(tel->textoVazio(), QStringLiteral("Digite o telefone para buscar o cliente."));
}

// A suggestion is picked by one click (or tap) on its row, as by Enter on the
// row from the keyboard; the page then holds that customer.
TEST_F(ClienteDelivery, OneClickOnASuggestionPicksTheCustomer) {
    // Both phones share the typed prefix, so the list has two rows and picking Bia proves that the
    // chosen row counts, not just the first.
    registrar(QStringLiteral("Ana"), QStringLiteral("(41) 99999-1111"));
    registrar(QStringLiteral("Bia"), QStringLiteral("(41) 99999-2222"));
    struct Caso {
        const char *nome;
        bool pelaTecla;
        QString esperado;
    };
    for (const Caso &caso : {Caso{"one click on the second row", false, QStringLiteral("Bia")},
                             Caso{"Tab, Down and Enter", true, QStringLiteral("Bia")}}) {
        SCOPED_TRACE(caso.nome);
        // A new panel for each case keeps the customer picked by the first from satisfying the
        // second.
        PdvClienteDeliveryWidget w(params());
        w.resize(480, 640);
        w.show();
        // The window has to be on screen before the clicks and keys below are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto *tel = w.telefone();
        window_input::click(tel->edit());
        window_input::type(tel->edit(), QStringLiteral("4199999"));
        ASSERT_TRUE(waitFor([&] { return tel->sugestoesVisiveis(); }));
        auto *lista = tel->findChild<QListWidget *>(QStringLiteral("sugestoes telefone"));
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->count(), 2);
        if (caso.pelaTecla) {
            window_input::key(&w, Qt::Key_Tab);
            ASSERT_TRUE(lista->hasFocus());
            // Presses Down until row 1 is current, whether the list started with no current row
            // (two presses) or with row 0 (one press). The limit of three keeps a list that
            // ignores the key from looping forever; the assertion after it then fails.
            for (int i = 0; i < 3 && lista->currentRow() < 1; ++i) window_input::key(&w, Qt::Key_Down);
            ASSERT_EQ(lista->currentRow(), 1);
            window_input::key(&w, Qt::Key_Return);
        } else {
            // visualItemRect() gives viewport coordinates, so the click goes to the viewport and
            // not to the list itself.
            window_input::click(lista->viewport(), lista->visualItemRect(lista->item(1)).center());
        }
        // Lets events still queued by the pick run before the fields are read.
        QApplication::processEvents();
        EXPECT_EQ(w.nome()->text(), caso.esperado);
        // The field now shows the customer's whole phone in place of the typed prefix.
        EXPECT_EQ(tel->text(), QStringLiteral("(41) 99999-2222"));
        EXPECT_FALSE(tel->sugestoesVisiveis());
        w.grab().save(testOutputDir() + QStringLiteral("/cliente_delivery_um_clique.png"));
    }
}

// Saves twice: a new customer with the register switch on, then a registered one with the switch
// off. The first answer carries an id, the second none.
TEST_F(ClienteDelivery, SelectWithAndWithoutTheRegister) {
    const ClienteDto ana = registrar(QStringLiteral("Ana"), QStringLiteral("(41) 99999-1111"));
    {
        PdvClienteDeliveryWidget w(params());
        w.show();
        // The switch starts on for a panel opened without a customer, so save() adds a second
        // record beside Ana.
        EXPECT_TRUE(w.salvarNoCadastro());
        w.nome()->setText(QStringLiteral("Novo Cliente"));
        w.save();
        ASSERT_TRUE(resposta);
        EXPECT_TRUE(resposta->id.has_value()) << "registered";
        EXPECT_EQ(clientes->getAll().size(), 2u);
    }
    {
        respondeu = false;
        auto p = params();
        // Starts from Ana with her id, so the missing id in the answer comes from unticking the
        // switch. The id of the selected address goes too, while the address itself stays.
        p.clienteVenda = VendaClienteStoreFactory::fromClienteDto(ana);
        PdvClienteDeliveryWidget w(p);
        w.show();
        w.findChild<QCheckBox *>(QStringLiteral("Switch salvar cliente"))->setChecked(false);
        w.save();
        ASSERT_TRUE(resposta);
        EXPECT_FALSE(resposta->id.has_value()) << "not linked to the register";
        EXPECT_FALSE(resposta->idEnderecoSelecionado.value().has_value());
        EXPECT_TRUE(resposta->endereco.value()) << "the delivery address goes with it";
    }
}

// In note mode the search button is absent and the register switch hidden, so whether save()
// writes to the register depends on the customer given: Ana, who has an id, is updated; a customer
// with only a name is not stored.
TEST_F(ClienteDelivery, NoteModeAndTheSaleAddress) {
    const ClienteDto ana = registrar(QStringLiteral("Ana"), QStringLiteral("(41) 99999-1111"), QStringLiteral("Principal"));
    {
        auto p = params();
        p.modoNotaFiscal = true;
        p.camposRequeridos = {CampoRequerido::cpfCnpj, CampoRequerido::endereco};
        auto cv = VendaClienteStoreFactory::fromClienteDto(ana);
        // A delivery address that none of the customer's addresses equals.
        auto outro = std::make_shared<EnderecoStore>();
        EnderecoDto e;
        e.logradouro = QStringLiteral("Rua B");
        e.numero = QStringLiteral("2");
        e.cidade = ana.clienteEnderecos.front().cidade;
        outro->fromDto(e);
        // The nullopt says that this address has no id in the register.
        cv->setEndereco(outro, std::nullopt);
        p.clienteVenda = cv;
        PdvClienteDeliveryWidget w(p);
        w.resize(480, 700);
        w.show();
        EXPECT_FALSE(w.findChild<QToolButton *>(QStringLiteral("Btn search")));
        EXPECT_FALSE(w.findChild<QCheckBox *>(QStringLiteral("Switch salvar cliente"))->isVisible());
        const auto enderecos = w.store()->enderecos();
        ASSERT_EQ(enderecos.size(), 2);
        // The sale's address joins Ana's own in the list. Her address is already named
        // "Principal", so the added one gets the suffix (2), and it is the one selected.
        EXPECT_EQ(enderecos[1]->nome.value(), QStringLiteral("Principal (2)"));
        EXPECT_TRUE(enderecos[1]->selecionado());
        w.grab().save(testOutputDir() + QStringLiteral("/cliente_delivery_nota.png"));
        w.nome()->setText(QStringLiteral("Ana Maria"));
        w.save();
        ASSERT_TRUE(resposta);
        EXPECT_EQ(clientes->getById(ana.fields.id)->nome, QStringLiteral("Ana Maria")) << "updated in the register";
    }
    {
        // Drops the first block's answer, so the assertion on resposta below can pass only on this
        // panel's own.
        resposta.reset();
        auto p = params();
        p.modoNotaFiscal = true;
        auto cv = std::make_shared<VendaClienteStore>();
        cv->nome = QStringLiteral("Avulso");
        p.clienteVenda = cv;
        PdvClienteDeliveryWidget w(p);
        w.show();
        EXPECT_FALSE(w.salvarNoCadastro());
        w.save();
        ASSERT_TRUE(resposta);
        EXPECT_EQ(resposta->nome.value(), QStringLiteral("Avulso"));
        // The one record is Ana, registered at the start of the test.
        EXPECT_EQ(clientes->getAll().size(), 1u) << "not stored";
    }
}

// Three ways out: an untouched panel closes at once, an edited one asks before discarding, and a
// skipped one leaves without asking or answering.
TEST_F(ClienteDelivery, LeavingThePage) {
    {
        PdvClienteDeliveryWidget w(params());
        w.show();
        w.voltar();
        EXPECT_TRUE(respondeu) << "untouched: closes at once";
        EXPECT_FALSE(resposta);
    }
    {
        respondeu = false;
        PdvClienteDeliveryWidget w(params());
        w.show();
        w.nome()->edit()->setFocus();
        QTest::keyClicks(w.nome()->edit(), QStringLiteral("Ze"));
        EXPECT_TRUE(w.alterado());
        bool perguntou = false;
        // Set before voltar(), which opens the question and returns only once it is answered; the
        // checks right after the call depend on that.
        whenModal([&](QWidget *s) {
            perguntou = true;
            QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("btn descartar sheet")), Qt::LeftButton);
        });
        w.voltar();
        EXPECT_TRUE(perguntou);
        EXPECT_TRUE(respondeu);
        EXPECT_FALSE(resposta);
    }
    {
        respondeu = false;
        auto p = params();
        p.permitirPular = true;
        bool pulou = false;
        p.pular = [&] { pulou = true; };
        PdvClienteDeliveryWidget w(p);
        w.show();
        // Edits the panel first, since an untouched one would not ask anyway and the check after
        // PULAR would prove nothing.
        QTest::keyClicks(w.nome()->edit(), QStringLiteral("Ze"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Btn pular")), Qt::LeftButton);
        EXPECT_TRUE(pulou);
        w.voltar();
        // The skip was reported through pular alone; concluido is not called, even by the voltar()
        // that follows.
        EXPECT_FALSE(respondeu) << "leaving right after PULAR does not ask";
    }
}

}  // namespace
