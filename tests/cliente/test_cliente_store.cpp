/*
 * Checks the customer stores, which hold a form's state between the DTO and the screen, and the
 * service calls a sale uses to find or change a customer. The store tests work in memory: values
 * go in through setters or fromDto and are judged by what toDto gives back. The last test uses the
 * database fixture, because it looks customers up by document and updates the stored record.
 */
#include "app/modules/cliente/stores/cliente_store.h"
#include "tests/cliente/cadastros_fixture.h"

namespace {

TEST(ClienteStore, CpfOrCnpjIsClassifiedByItsDigitsAndStoredMasked) {
    struct Caso {
        const char *digitado;
        std::optional<QString> cpf, cnpj;
        bool pessoaFisica;
    };
    // Eleven digits make a CPF and fourteen a CNPJ, with or without punctuation. Anything else,
    // such as "1234", is stored as neither and the customer counts as a natural person.
    const std::vector<Caso> casos = {
        {"123.456.789-09", QStringLiteral("123.456.789-09"), std::nullopt, true},
        {"12345678909", QStringLiteral("123.456.789-09"), std::nullopt, true},  // as a catalogue order brings it
        {"11.222.333/0001-81", std::nullopt, QStringLiteral("11.222.333/0001-81"), false},
        {"11222333000181", std::nullopt, QStringLiteral("11.222.333/0001-81"), false},
        {"", std::nullopt, std::nullopt, true},
        {"1234", std::nullopt, std::nullopt, true},
    };
    for (const auto &caso : casos) {
        // A new store for each case, so no document is left over from the previous one.
        ClienteStore s;
        s.setNome(QStringLiteral("X"));
        s.setCnpjOuCpf(QString::fromUtf8(caso.digitado));
        const ClienteDto d = s.toDto();
        EXPECT_EQ(d.cpf, caso.cpf) << caso.digitado;
        EXPECT_EQ(d.cnpj, caso.cnpj) << caso.digitado;
        EXPECT_EQ(s.isPessoaFisica(), caso.pessoaFisica) << caso.digitado;
    }
    ClienteStore vazio;
    EXPECT_TRUE(vazio.isPessoaFisica());

    // A record with both shows the CNPJ and, written back, drops the CPF.
    ClienteDto ambos;
    ambos.nome = QStringLiteral("Y");
    ambos.cpf = QStringLiteral("123.456.789-09");
    ambos.cnpj = QStringLiteral("11.222.333/0001-81");
    ClienteStore s;
    s.fromDto(ambos);
    // One field shows either document, and the CNPJ wins when both are present.
    EXPECT_EQ(s.cnpjOuCpf.value(), ambos.cnpj);
    EXPECT_FALSE(s.toDto().cpf);
}

// Builds an address that looks stored or new: a creation time in the base fields is what marks it
// as already in the table, and that decides how a deletion treats it.
std::shared_ptr<ClienteEnderecoStore> enderecoStore(const QString &nome, bool guardado, bool principal = false) {
    BaseStoreFields b;
    if (guardado) b.dataHoraCriado = QDateTime::currentDateTime();
    return std::make_shared<ClienteEnderecoStore>(b, std::make_shared<EnderecoStore>(), std::nullopt, nome, principal);
}

TEST(ClienteStore, DeletingAddressesMovesTheMainAndSelectedMarks) {
    ClienteStore s;
    // Only a is main at the start; a and c pass for stored, b for new.
    auto a = enderecoStore("A", true, true), b = enderecoStore("B", false), c = enderecoStore("C", true);
    for (auto &e : {a, b, c}) s.adicionarEndereco(e);
    a->setSelecionado(true);

    s.deleteEndereco(a);  // stored: stays, marked deleted, loses its mark
    // The full list still counts three, while enderecos() gives only the two live ones.
    EXPECT_EQ(s.todosEnderecos.value().size(), 3);
    EXPECT_EQ(s.enderecos(), (QList<ClienteEnderecoPtr>{b, c}));
    EXPECT_FALSE(a->principal.value());
    // With a gone, both of its marks go to b, the first address still alive.
    EXPECT_TRUE(b->principal.value());
    EXPECT_EQ(s.enderecoClienteSelecionado(), b);
    EXPECT_TRUE(s.toDto().clienteEnderecos[0].fields.dataHoraDeletado);  // its deletion reaches the table

    s.deleteEndereco(c);  // a selected address that is not main: nobody else changes
    s.deleteEndereco(b);  // never stored: gone from the list
    // Only a and c remain, both kept as deleted so that their rows can be marked; b had no row and
    // left the list entirely.
    EXPECT_EQ(s.todosEnderecos.value().size(), 2);
    EXPECT_TRUE(s.enderecos().isEmpty());
}

TEST(ClienteStore, EditedCopyIsWrittenBackKeepingKeyAndMarks) {
    auto original = enderecoStore("Casa", true, true);
    original->setSelecionado(true);
    const auto id = original->base.value().id;
    // Going through the DTO gives a separate store, so edits to the copy do not touch the original
    // until they are written back.
    auto copia = ClienteEnderecoStoreFactory::fromDto(original->toDto());
    copia->nome = QStringLiteral("Casa nova");
    copia->endereco.value()->setLogradouro(QStringLiteral("Rua B"));
    // The copy gives up the main mark on purpose, to show that writing back ignores it.
    copia->principal = false;
    // Takes over the name and the address data but keeps the original's id, main mark and
    // selection.
    original->atualizarInstanciaEndereco(*copia);
    EXPECT_EQ(original->nome.value(), QStringLiteral("Casa nova"));
    EXPECT_EQ(original->endereco.value()->logradouro.value(), QStringLiteral("Rua B"));
    EXPECT_EQ(original->base.value().id, id);
    EXPECT_TRUE(original->principal.value());
    EXPECT_TRUE(original->selecionado());
}

TEST(ClienteStore, RegistersTheCustomerTypedOnASale) {
    VendaClienteStore venda;
    // The sale's customer has no id yet, which is the condition for registering it.
    venda.nome = QStringLiteral("João");
    venda.cpf = QStringLiteral("12345678909");
    venda.fone = QStringLiteral("(11) 5555-0000");
    auto endereco = std::make_shared<EnderecoStore>(QStringLiteral("Rua A"));
    venda.endereco = endereco;
    ClienteStore s;
    s.fromNovoVendaClienteStore(&venda);
    ASSERT_EQ(s.enderecos().size(), 1);
    EXPECT_EQ(s.enderecos()[0]->endereco.value(), endereco);  // the same store, not a copy
    EXPECT_EQ(s.enderecos()[0]->nome.value(), QStringLiteral("Principal"));
    EXPECT_TRUE(s.enderecos()[0]->principal.value());
    // The CPF was typed without punctuation and comes out masked, as when it is entered in the
    // form.
    EXPECT_EQ(s.toDto().cpf, QStringLiteral("123.456.789-09"));

    // Once an id is set the customer is already registered, so registering it again must be
    // refused.
    venda.id = QStringLiteral("registrado");
    ClienteStore outro;
    try {
        outro.fromNovoVendaClienteStore(&venda);
        // Reached only if nothing was thrown, so a missing exception fails the test.
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Operação inválida para cliente já cadastrado."));
    }
}

using ClienteServico = CadastrosFixture;

TEST_F(ClienteServico, CpfOrCnpjLookUpAndTheNumberTypedForASale) {
    ClienteService service(std::make_shared<ClienteRepositoryLocal>());
    ClienteDto bia = service.saveOrUpdate(cliente(QStringLiteral("Bia"), QStringLiteral("123.456.789-09")));
    // Same CPF as Bia, but accepted because the name differs.
    service.saveOrUpdate(cliente(QStringLiteral("Ana"), QStringLiteral("123.456.789-09")));
    EXPECT_EQ(service.getByCpfCnpj(QStringLiteral("123.456.789-09"))->nome, QStringLiteral("Ana"));  // name order
    // The lookup compares the text as stored, so bare digits do not find a masked CPF.
    EXPECT_FALSE(service.getByCpfCnpj(QStringLiteral("12345678909")));

    // Unregistered: only the sale's store changes.
    auto avulso = std::make_shared<VendaClienteStore>();
    // The very same store comes back, holding the number exactly as typed, without a mask.
    EXPECT_EQ(service.atualizarCnpjCpfCliente(QStringLiteral("11222333000181"), avulso), avulso);
    EXPECT_EQ(avulso->cnpj.value(), QStringLiteral("11222333000181"));

    // This store comes from a registered customer, so the new number must reach that customer's
    // record as well.
    auto venda = VendaClienteStoreFactory::fromClienteDto(bia);
    auto novo = service.atualizarCnpjCpfCliente(QStringLiteral("11.222.333/0001-81"), venda);
    EXPECT_EQ(novo->cnpj.value(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(service.getById(bia.fields.id)->cnpj, QStringLiteral("11.222.333/0001-81"));
    // Adding a CNPJ this way leaves the stored CPF in place.
    EXPECT_EQ(service.getById(bia.fields.id)->cpf, QStringLiteral("123.456.789-09"));

    // The sale still refers to Bia after her record is deleted, and the update must then fail
    // instead of changing only the sale.
    service.deleteRecord(*service.getById(bia.fields.id));
    EXPECT_EQ(falha([&] { service.atualizarCnpjCpfCliente(QStringLiteral("123"), venda); }),
              QStringLiteral("Cliente não encontrado."));
}

}  // namespace
