/*
 * Exercises the customer screens with real widgets: the search list, the registration form and the
 * address cards. TelasCliente supplies the service and a form controller with fixed dependencies,
 * so a test can save customers, open a page on them and compare the screen with the stored data.
 * Cards extends it with a store, a card list and a replaceable editor, so most card tests need no
 * dialog. Lists, financial data and modal dialogs answer later than the call that starts them,
 * which is why tests wait for a state or prepare a handler first.
 */
#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"
#include "app/modules/cliente/pages/cliente_cadastro/cliente_cadastro_page.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/contato_fields.h"
#include "tests/cliente/telas_support.h"
#include "tests/support/url_recorder.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace telas;

class TelasCliente : public CadastrosFixture {
public:
    void SetUp() override {
        CadastrosFixture::SetUp();
        ErrorDialog::setBeeper([] {});
        // Created after the base SetUp, once the database fixture is ready.
        service_ = std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>());
    }
    // Returns the record as the service gives it back, which carries the id that the tests need
    // later.
    ClienteDto salvar(ClienteDto c) { return service_->saveOrUpdate(std::move(c)); }

    // Builds a controller with its dependencies filled in. A test that cares about closing passes
    // its own callback; otherwise closing does nothing.
    std::shared_ptr<ClienteCadastroController> controlador(std::function<void()> fechar = [] {}) {
        ClienteCadastroController::Dependencias d;
        d.clienteService = service_;
        d.lista = std::make_shared<ClienteBuscaController>(service_);
        d.cidadeService = std::make_shared<CidadeService>(std::make_shared<CidadeRepositoryLocal>());
        d.contaPagarReceberService = std::make_shared<ContaPagarReceberService>(
            std::make_shared<ContaPagarReceberRepositoryLocal>(), ContaPagarReceberService::BuscaVendas{});
        d.termosCrediario = [] { return TermosCrediarioDto{0, EnumTipoJuros::simples, 2, 2}; };
        // Returns a new copy of Campinas on each call. The lambda holds the fixture's pointer, so
        // the controller must not outlive the test.
        d.cidadeEmpresa = [this] { return std::make_shared<CidadeDto>(campinas_); };
        d.fechar = std::move(fechar);
        return std::make_shared<ClienteCadastroController>(std::move(d));
    }

    std::shared_ptr<ClienteService> service_;
};

QStringList nomes(const DefaultList &l) {
    QStringList out;
    // Casting to a reference throws if the list holds some other type of record, so a wrong list
    // fails the test instead of being misread.
    for (const auto &r : l.shownRecords()) out << *dynamic_cast<const ClienteDto &>(*r).nome;
    return out;
}

TEST_F(TelasCliente, SearchNarrowsByEveryWordInNameDocumentsAndPhone) {
    // The customers are chosen to nearly match each other: Maria and Mariana, Maria and Márcia,
    // three with Silva in the name, and two whose CPF begins with 123456.
    ClienteDto maria = cliente(QStringLiteral("Maria da Silva"), QStringLiteral("123.456.789-09"));
    maria.fone = QStringLiteral("(11) 9876-5432");
    salvar(maria);
    salvar(cliente(QStringLiteral("Silva Márcia")));
    salvar(cliente(QStringLiteral("José Silva"), std::nullopt, QStringLiteral("11222333000181")));
    salvar(cliente(QStringLiteral("Mariana Souza"), QStringLiteral("98765432100")));
    salvar(cliente(QStringLiteral("Ângela"), QStringLiteral("12345600000")));

    ClienteBuscaPage page(std::make_shared<ClienteBuscaController>(service_), false);
    page.resize(600, 700);
    page.show();
    DefaultList &lista = *page.lista();
    ASSERT_TRUE(waitFor([&] { return lista.bodyState() != DefaultList::BodyState::loading; }));
    // Sorted by name with accents ignored, so Ângela comes first and not after Z.
    EXPECT_EQ(nomes(lista), (QStringList{"Ângela", "José Silva", "Maria da Silva", "Mariana Souza", "Silva Márcia"}));

    // The search field is opened by its button here, then reached through the search bar.
    QTest::mouseClick(lista.findChild<QToolButton *>("Btn buscar"), Qt::LeftButton);
    const Guardado<QLineEdit> campo = lista.searchBar()->searchAppBar()->field();
    // For "maria silva", Mariana Souza has the first word but not the second, and Silva Márcia has
    // no "maria", so only Maria da Silva is left.
    const std::vector<std::pair<const char *, QStringList>> buscas = {
        {"maria silva", {"Maria da Silva"}},
        {"123.456", {"Ângela", "Maria da Silva"}},  // digits only, masked or not
        {"silva 222", {"José Silva"}},
        {"MARCIA", {"Silva Márcia"}},
        {"angela  ", {"Ângela"}},
        {"9876-54", {"Maria da Silva", "Mariana Souza"}},  // the phone as text, the CPF by its digits
        {"98765432", {"Mariana Souza"}},  // ...not its digits: only the CPF of Mariana holds them
    };
    for (const auto &[texto, esperado] : buscas) {
        // Emptied before each text, since keyClicks adds to what is already in the field.
        campo->clear();
        QTest::keyClicks(campo, QString::fromUtf8(texto));
        // Without this wait the names could still be those of the previous search.
        ASSERT_TRUE(waitFor([&] { return !lista.isFiltering(); }));
        EXPECT_EQ(nomes(lista), esperado) << texto;
    }
    campo->clear();
    QTest::keyClicks(campo, QStringLiteral("maria silva"));
    screenshot(&page, QStringLiteral("cliente_busca"));
}

TEST_F(TelasCliente, FormFollowsTheDocumentAndRefusesWhatItMust) {
    auto c = controlador();
    ClienteCadastroPage page(c, std::nullopt);
    page.resize(900, 900);
    page.show();
    // The counter shows that the controller's first load has finished; the checks on hidden parts
    // would mean little before it.
    ASSERT_TRUE(waitFor([&] { return c->carregamentos == 1; }));
    EXPECT_FALSE(page.scaffold()->deleteButton()->isVisible()) << "a new customer cannot be deleted";
    EXPECT_FALSE(page.financeiro()->isVisible());

    // An RG is typed first so that there is something to clear when the document turns into a
    // CNPJ.
    QTest::keyClicks(page.rg()->edit(), QStringLiteral("1234567"));
    QTest::keyClicks(page.cpfCnpj()->edit(), QStringLiteral("11222333000181"));
    EXPECT_EQ(page.cpfCnpj()->text(), QStringLiteral("11.222.333/0001-81"));
    // A company has no RG, so a full CNPJ both empties the field and disables it.
    EXPECT_TRUE(page.rg()->text().isEmpty());
    EXPECT_FALSE(page.rg()->edit()->isEnabled());
    // Three deletions leave less than a full CNPJ, and the RG can be typed again; its old value is
    // not checked here.
    for (int i = 0; i < 3; ++i) QTest::keyClick(page.cpfCnpj()->edit(), Qt::Key_Backspace);
    EXPECT_TRUE(page.rg()->edit()->isEnabled());

    page.cpfCnpj()->edit()->clear();
    QTest::keyClicks(page.cpfCnpj()->edit(), QStringLiteral("12345678900"));  // wrong check digit
    // 1.234.567.890.123 is above the limit of twelve digits.
    QTest::keyClicks(page.rg()->edit(), QStringLiteral("1234567890123"));     // 13 digits
    // Here the field itself stops the input at fourteen characters, whereas the RG accepts too
    // many digits and complains on saving.
    QTest::keyClicks(page.ie()->edit(), QStringLiteral("123456789012345"));    // 15: the last is not taken
    EXPECT_EQ(page.ie()->text().size(), 14);
    // Name, document and RG are all wrong at once, and each must show its own message after a
    // single attempt.
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.nome()->errorText(), QStringLiteral("Campo obrigatório"));
    EXPECT_EQ(page.cpfCnpj()->errorText(), QStringLiteral("CPF/CNPJ inválido"));
    EXPECT_EQ(page.rg()->errorText(), QStringLiteral("O valor máximo é 999.999.999.999"));

    // "Enviar e-mail" only for a valid address, and it opens the mail program.
    EXPECT_FALSE(page.enviarEmail()->isVisible());
    // Without a dot in the domain the address is not yet valid, so the button stays hidden until
    // the rest is typed.
    QTest::keyClicks(page.email()->edit(), QStringLiteral("maria@exemplo"));
    EXPECT_FALSE(page.enviarEmail()->isVisible());
    QTest::keyClicks(page.email()->edit(), QStringLiteral(".com.br"));
    EXPECT_TRUE(page.enviarEmail()->isVisible());
    // Must exist before the click, so that the mail link is recorded here for the test to read.
    UrlRecorder urls;
    QTest::mouseClick(page.enviarEmail(), Qt::LeftButton);
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0].toString(), QStringLiteral("mailto:maria@exemplo.com.br"));
    screenshot(&page, QStringLiteral("cliente_cadastro_erros"));
}

TEST_F(TelasCliente, SavingAStoredCustomerAndDeletingOneWithOpenInstalments) {
    ClienteDto maria = cliente(QStringLiteral("Maria"), QStringLiteral("123.456.789-09"));
    maria.fone = QStringLiteral("(11) 98765-4321");
    maria.clienteEnderecos = {endereco(QStringLiteral("Casa"), saoPaulo_, true)};
    maria = salvar(maria);
    // Both instalments below refer to this sale, so it is inserted before them.
    inserirVenda(QStringLiteral("v1"));
    ContaPagarReceberRepositoryLocal contas;
    for (int k = 1; k <= 2; ++k) {
        ContaPagarReceberDto conta;
        conta.tipoConta = EnumTipoConta::crediario;
        conta.positivaNegativa = true;
        conta.idCliente = maria.fields.id;
        conta.idVenda = QStringLiteral("v1");
        conta.valor = 50;
        // The first instalment fell due 40 days ago and the second is due in 10 days, so exactly
        // one is overdue whatever the day of the run.
        conta.vencimento = QDateTime(QDate::currentDate().addDays(k == 1 ? -40 : 10), QTime(0, 0));
        // Gives the documents 001.7-1/2 and 001.7-2/2.
        conta.documento = QStringLiteral("001.7-%1/2").arg(k);
        contas.save(conta);
    }

    int fechou = 0;
    auto c = controlador([&] { ++fechou; });
    // Opened on the customer as read back by id, so the form starts from stored data and not from
    // the DTO built above.
    ClienteCadastroPage page(c, *service_->getById(maria.fields.id));
    page.resize(900, 1000);
    page.show();
    // The financial panel appears only once its data has arrived, so its visibility is the sign to
    // wait for.
    ASSERT_TRUE(waitFor([&] { return page.financeiro()->isVisible(); }));
    EXPECT_EQ(page.nome()->text(), QStringLiteral("Maria"));
    EXPECT_TRUE(page.scaffold()->deleteButton()->isVisible());
    EXPECT_EQ(c->recebimentosPagamentos.size(), 2);
    // One overdue label for two instalments: the one due in the future is not marked.
    EXPECT_EQ(page.financeiro()->findChildren<QLabel *>("vencido").size(), 1);
    screenshot(&page, QStringLiteral("cliente_cadastro_financeiro"));

    // EXPECT_THROW checks only the type, so the inner try compares the message and then throws
    // again for the outer check.
    EXPECT_THROW(
        {
            try {
                c->deleteRecord();
            } catch (const AppException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Existem contas a receber deste cliente."));
                throw;
            }
        },
        AppException);
    // The refusal came before any change, and the customer can still be read.
    EXPECT_TRUE(service_->getById(maria.fields.id));

    page.nome()->edit()->clear();
    QTest::keyClicks(page.nome()->edit(), QStringLiteral("Maria Souza"));
    // Saving is still possible after a refused deletion, and it closes the page once.
    ASSERT_TRUE(page.scaffold()->saveProcedure());
    EXPECT_EQ(fechou, 1);
    const auto salvo = service_->getById(maria.fields.id);
    EXPECT_EQ(salvo->nome, QStringLiteral("Maria Souza"));
    // Changing the name neither drops nor doubles the stored address.
    EXPECT_EQ(salvo->clienteEnderecos.size(), 1u);
}

// Sets up the address cards without a dialog: a test puts the edited address in resposta_, calls
// the card list, and finds in editado_ the store that the editor was opened with.
class Cards : public TelasCliente {
public:
    // The cards over a customer, with the editor answering what the test sets.
    void montar(bool selecionavel, bool podeExcluir) {
        // The cards work on this same store, so tests can judge the result from store_ without
        // reading the widgets.
        store_ = std::make_shared<ClienteStore>();
        cards_ = std::make_unique<ListaCardsEnderecos>(ListaCardsEnderecos::Params{
            store_, std::make_shared<CidadeService>(std::make_shared<CidadeRepositoryLocal>()), selecionavel, podeExcluir,
            [this](bool v) { mudou_ = v; }, [this] { return std::make_shared<CidadeDto>(campinas_); }});
        // Takes the place of the dialog: it notes which address was to be edited and answers at
        // once with resposta_.
        cards_->setEditor([this](QWidget *, ClienteEnderecoWidget::Params p) {
            editado_ = p.enderecoStore;
            return resposta_;
        });
        cards_->resize(500, 400);
        cards_->show();
    }
    // A new address in São Paulo that has never been saved, so deleting it removes it from the
    // list entirely.
    ClienteEnderecoPtr novo(const QString &nome) {
        return ClienteEnderecoStoreFactory::fromDto(endereco(nome, saoPaulo_));
    }
    QStringList cards() {
        QStringList out;
        // Labels are found by object name; those whose parent carries _q_deleted are left out, so
        // a card on its way out is not counted.
        for (auto *l : cards_->findChildren<QLabel *>("nome endereco"))
            if (!l->parentWidget()->property("_q_deleted").toBool()) out << l->text();
        return out;
    }

    std::shared_ptr<ClienteStore> store_;
    std::unique_ptr<ListaCardsEnderecos> cards_;
    ClienteEnderecoPtr resposta_, editado_;
    bool mudou_ = false;
};

TEST_F(Cards, FirstAddressIsMainAndTheMarkMovesOnlyOnRequest) {
    montar(true, false);
    resposta_ = novo(QStringLiteral("Casa"));
    // A null address means adding; the editor's answer becomes a new card.
    cards_->adicionarOuAtualizarEndereco(nullptr);
    resposta_ = novo(QStringLiteral("Trabalho"));
    // Set on the answer before it is added, so that the card text checked at the end includes a
    // CEP.
    resposta_->endereco.value()->cep = QStringLiteral("01310-100");  // no district, no complement
    cards_->adicionarOuAtualizarEndereco(nullptr);
    const auto enderecos = store_->enderecos();
    ASSERT_EQ(enderecos.size(), 2);
    EXPECT_TRUE(enderecos[0]->principal.value());
    // The second address does not take the main mark just by being added.
    EXPECT_FALSE(enderecos[1]->principal.value());
    EXPECT_TRUE(enderecos[0]->selecionado()) << "selection on and nothing selected: the new one is chosen";
    EXPECT_FALSE(enderecos[1]->selecionado());

    // The test owns the menu, which is destroyed at the end of the test and so before the cards in
    // the fixture.
    std::unique_ptr<QMenu> menuPrincipal(cards_->menuPara(enderecos[0], cards_.get()));
    // Action 0 makes the address the main one, which is pointless for the address that already is.
    EXPECT_FALSE(menuPrincipal->actions()[0]->isEnabled());
    EXPECT_FALSE(menuPrincipal->actions()[2]->isEnabled()) << "deletion not offered at the counter";
    std::unique_ptr<QMenu> menu(cards_->menuPara(enderecos[1], cards_.get()));
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Usar como principal"));
    // Moving the mark must also take it from the previous holder, so that exactly one address is
    // main.
    menu->actions()[0]->trigger();
    EXPECT_FALSE(enderecos[0]->principal.value());
    EXPECT_TRUE(enderecos[1]->principal.value());
    EXPECT_TRUE(mudou_);
    // Deletion was switched off in montar, so triggering it must leave both addresses in place.
    menu->actions()[2]->trigger();
    EXPECT_EQ(store_->enderecos().size(), 2);
    screenshot(cards_.get(), QStringLiteral("cliente_enderecos_cards"));
    // The card's address joins only the parts present.
    QStringList textos;
    // The finished text is looked for among all cards, because the order in which findChildren
    // returns them is not what is being tested.
    for (auto *l : cards_->findChildren<QLabel *>("endereco completo"))
        if (!l->parentWidget()->property("_q_deleted").toBool()) textos << l->text();
    // Street and number fill the first line and city, state and CEP the second; the missing
    // district and complement leave no stray commas or blank parts.
    EXPECT_TRUE(textos.contains(QStringLiteral("Rua das Flores, 10\nSão Paulo, SP - CEP: 01310-100\n"))) << textos.join(" | ").toStdString();
}

TEST_F(Cards, EditingKeepsKeyAndMarks) {
    // The flags are the reverse of the previous test: no selection, but deletion allowed.
    montar(false, true);
    resposta_ = novo(QStringLiteral("Casa"));
    cards_->adicionarOuAtualizarEndereco(nullptr);
    auto casa = store_->enderecos()[0];
    const auto id = casa->base.value().id;
    // A separate copy plays the part of the edited address, so the original changes only when the
    // cards write the answer back.
    auto editada = ClienteEnderecoStoreFactory::fromDto(casa->toDto());
    editada->nome = QStringLiteral("Casa da praia");
    // The copy comes back without the main mark, and the original must keep its own.
    editada->principal = false;
    resposta_ = editada;
    std::unique_ptr<QMenu> menu(cards_->menuPara(casa, cards_.get()));
    // Action 1 is editing, which hands the existing address to the editor.
    menu->actions()[1]->trigger();
    EXPECT_EQ(editado_, casa);
    ASSERT_EQ(store_->enderecos().size(), 1);
    // The same store object is still in the list: its contents were replaced, not the entry
    // itself.
    EXPECT_EQ(store_->enderecos()[0], casa);
    EXPECT_EQ(casa->nome.value(), QStringLiteral("Casa da praia"));
    EXPECT_EQ(casa->base.value().id, id);
    EXPECT_TRUE(casa->principal.value());
    // Never saved, so the deletion leaves nothing behind, and the list is empty even though the
    // address was the main one.
    menu->actions()[2]->trigger();
    EXPECT_TRUE(store_->enderecos().isEmpty());
}

TEST_F(Cards, TheEditorStartsWithTheCompanysCityAndAnswersOnlyWhenConfirmed) {
    montar(false, true);
    cards_->setEditor(&ClienteEnderecoWidget::show);
    // Confirming with the name empty keeps the editor open with its message.
    whenModal([this](Guardado<QWidget> d) {
        auto *editor = d->findChild<ClienteEnderecoWidget *>();
        ASSERT_TRUE(editor);
        QTest::mouseClick(d->findChild<QPushButton *>("btn adicionar dados endereco"), Qt::LeftButton);
        EXPECT_EQ(editor->nomeField()->errorText(), QStringLiteral("Campo obrigatório"));
        EXPECT_TRUE(d->isVisible());
        // Campinas was not typed by anyone: it comes from the company city callback passed in
        // montar.
        EXPECT_EQ(editor->enderecoWidget()->cidadeBusca().cidade.value()->descricao.value(), QStringLiteral("Campinas"));
        QTest::keyClicks(editor->nomeField()->edit(), QStringLiteral("Casa"));
        QTest::keyClicks(editor->enderecoWidget()->logradouro()->edit(), QStringLiteral("Rua Um"));
        screenshot(d, QStringLiteral("cliente_endereco_editor"));
        // The second click finds the name filled in, so it confirms and closes the dialog.
        QTest::mouseClick(d->findChild<QPushButton *>("btn adicionar dados endereco"), Qt::LeftButton);
    });
    cards_->adicionarOuAtualizarEndereco(nullptr);
    ASSERT_EQ(store_->enderecos().size(), 1);
    EXPECT_EQ(store_->enderecos()[0]->nome.value(), QStringLiteral("Casa"));
    EXPECT_EQ(store_->enderecos()[0]->endereco.value()->logradouro.value(), QStringLiteral("Rua Um"));
    // As the first address of this customer it becomes the main one, just as with the replaced
    // editor.
    EXPECT_TRUE(store_->enderecos()[0]->principal.value());
    EXPECT_TRUE(mudou_);

    // Cancelling untouched closes at once and adds nothing.
    whenModal([](QWidget *d) { QTest::mouseClick(d->findChild<QPushButton *>("btn cancelar endereco"), Qt::LeftButton); });
    cards_->adicionarOuAtualizarEndereco(nullptr);
    // Still the one address from before: a cancelled editor must not leave an empty card.
    EXPECT_EQ(store_->enderecos().size(), 1);
}

}  // namespace
