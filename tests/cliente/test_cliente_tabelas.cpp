/*
 * Tests the rules the local customer tables keep: duplicates, required data, how addresses and
 * cities are read back, telephone search and the protection of cities in use. Each test writes
 * through the repository or the service, then reads back through the same layer or with plain SQL.
 * Refusals are compared by message through falha, which gives an empty string when nothing is
 * thrown. The duplicate rules depend on the cloud setting, which setCloud switches.
 */
#include "tests/cliente/cadastros_fixture.h"

namespace {

using Clientes = CadastrosFixture;

// The exact texts matter, because the message is how a test tells which of the three duplicate
// rules refused the record.
const QString kCpf = QStringLiteral("Já existe um cliente cadastrado com este nome e CPF.");
const QString kCnpj = QStringLiteral("Já existe um cliente cadastrado com este nome e CNPJ.");
const QString kIe = QStringLiteral("Já existe um cliente cadastrado com essa Inscrição Estadual.");

TEST_F(Clientes, DuplicatesAreRefusedOnInsertOnlyWhileCloudSyncIsOff) {
    ClienteRepositoryLocal repo;
    // Maria carries the CPF and the IE that the cases below collide with; Empresa carries the
    // CNPJ.
    ClienteDto maria = cliente(QStringLiteral("Maria"), QStringLiteral("123.456.789-09"), std::nullopt, QStringLiteral("111"));
    repo.save(maria);
    ClienteDto empresa = cliente(QStringLiteral("Empresa"), std::nullopt, QStringLiteral("11.222.333/0001-81"));
    repo.save(empresa);

    // The field off is the message expected while cloud sync is off; an empty one means the record
    // is accepted.
    struct Caso {
        const char *nome;
        ClienteDto novo;
        QString off;
    };
    const std::vector<Caso> casos = {
        {"same CPF, same trimmed name", cliente(QStringLiteral("  Maria "), QStringLiteral("123.456.789-09")), kCpf},
        {"same CPF, other name", cliente(QStringLiteral("Mariana"), QStringLiteral("123.456.789-09")), {}},
        {"same CPF in other formatting", cliente(QStringLiteral("Maria"), QStringLiteral("12345678909")), {}},
        {"same CNPJ, same name", cliente(QStringLiteral("Empresa"), std::nullopt, QStringLiteral("11.222.333/0001-81")), kCnpj},
        {"same IE, any name", cliente(QStringLiteral("Outra"), std::nullopt, std::nullopt, QStringLiteral(" 111 ")), kIe},
        {"blank IE never compared", cliente(QStringLiteral("Outra"), std::nullopt, std::nullopt, QStringLiteral("  ")), {}},
    };
    // The same cases run twice: first with sync off, where duplicates are refused, then with it
    // on, where each one must be accepted.
    for (bool nuvem : {false, true}) {
        setCloud(nuvem);
        for (const auto &caso : casos) {
            // A copy, because save writes into the record it is given and the case is used again
            // in the second pass.
            ClienteDto c = caso.novo;
            EXPECT_EQ(falha([&] { repo.save(c); }), nuvem ? QString() : caso.off) << caso.nome << " cloud " << nuvem;
            // A creation time on the copy shows that the save went through. Removing the record
            // means the next case meets only Maria and Empresa.
            if (c.fields.dataHoraCriado) repo.deleteRecord(c);  // keep the register as it was
        }
    }
}

TEST_F(Clientes, AnUpdateIsRefusedLikeAnInsertAndAcceptedWhileCloudSyncIsOn) {
    ClienteRepositoryLocal repo;
    ClienteDto maria = cliente(QStringLiteral("Maria"), QStringLiteral("123.456.789-09"));
    repo.save(maria);
    // Same name but no CPF, so this second Maria is accepted at first.
    ClienteDto outra = cliente(QStringLiteral("Maria"));
    repo.save(outra);

    // Updating a customer to itself is fine.
    EXPECT_EQ(falha([&] { repo.update(maria); }), QString());
    // Taking over the CPF now makes name and CPF both equal to those of the first Maria.
    outra.cpf = maria.cpf;
    EXPECT_EQ(falha([&] { repo.update(outra); }), kCpf);
    // The refused update left the column as it was, still NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT cpf FROM cliente WHERE id_cliente = ?"), {*outra.fields.id}).isNull());

    // With the cloud on, what the cloud accepted is stored here too.
    setCloud(true);
    EXPECT_EQ(falha([&] { repo.update(outra); }), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT cpf FROM cliente WHERE id_cliente = ?"), {*outra.fields.id}).toString(),
              QStringLiteral("123.456.789-09"));
}

TEST_F(Clientes, ValidationBeforeWriting) {
    ClienteRepositoryLocal repo;
    // A name made only of spaces counts as missing.
    ClienteDto semNome = cliente(QStringLiteral("   "));
    EXPECT_EQ(falha([&] { repo.save(semNome); }), QStringLiteral("Informe o nome do cliente."));
    ClienteDto pj = cliente(QStringLiteral("Loja"), std::nullopt, QStringLiteral("11.222.333/0001-81"));
    // An RG is refused together with a CNPJ, while the same RG is accepted below with a CPF.
    pj.rg = QStringLiteral("123");
    EXPECT_EQ(falha([&] { repo.save(pj); }), QStringLiteral("Pessoa jurídica não pode possuir RG."));
    ClienteDto pf = cliente(QStringLiteral("Ana"), QStringLiteral("123.456.789-09"));
    pf.rg = QStringLiteral("123");
    EXPECT_EQ(falha([&] { repo.save(pf); }), QString());
}

TEST_F(Clientes, FullReadFoldsAddressesAndCities) {
    ClienteRepositoryLocal repo;
    ClienteDto bruno = cliente(QStringLiteral("Bruno"));
    // Only Praia is main, and it is given last, so its place in the result cannot come from the
    // order of insertion.
    bruno.clienteEnderecos = {endereco(QStringLiteral("  Trabalho  "), saoPaulo_), endereco(QStringLiteral("Casa"), campinas_),
                              endereco(QStringLiteral("Praia"), saoPaulo_, true)};
    bruno.clienteEnderecos[0].logradouro = QStringLiteral("  Av. Paulista  ");
    bruno.fone = QStringLiteral(" (11) 1234-5678 ");
    repo.save(bruno);
    ClienteDto ana = cliente(QStringLiteral("Ana"));
    repo.save(ana);

    // Customers come back by name, so Ana, saved last, is first; having no address, she must still
    // appear, with an empty list.
    auto todos = repo.getAll();
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].nome, QStringLiteral("Ana"));
    EXPECT_TRUE(todos[0].clienteEnderecos.empty());
    const auto &lidos = todos[1].clienteEnderecos;
    ASSERT_EQ(lidos.size(), 3u);
    EXPECT_EQ(lidos[0].nome, QStringLiteral("Praia"));  // main first, then by name
    EXPECT_EQ(lidos[1].nome, QStringLiteral("Casa"));
    EXPECT_EQ(lidos[2].nome, QStringLiteral("Trabalho"));
    EXPECT_EQ(lidos[2].logradouro, QStringLiteral("Av. Paulista"));  // address texts trimmed
    EXPECT_EQ(todos[1].fone, QStringLiteral(" (11) 1234-5678 "));   // the customer's are not
    ASSERT_TRUE(lidos[1].cidade);
    EXPECT_EQ(lidos[1].cidade->descricao, QStringLiteral("Campinas"));
    EXPECT_EQ(lidos[1].idCliente, bruno.fields.id);

    // A limit counts customers, not rows.
    EXPECT_EQ(repo.getFull(QueryOptions<ClienteDto>().withLimit(2)).size(), 2u);

    // A deleted address is left out, and so is the city of a deleted city.
    auto b = *repo.getById(bruno.fields.id);
    // Index 1 is Casa in the order read back, so Praia and Trabalho remain, both in São Paulo.
    b.clienteEnderecos[1].fields.dataHoraDeletado = QDateTime::currentDateTime();
    repo.update(b);
    // (the register refuses that delete; the read must still cope with such a row)
    db_->execute(QStringLiteral("DROP TRIGGER cidade_delete_validate"));
    db_->execute(QStringLiteral("UPDATE cidade SET data_hora_deletado = '2026-01-01T00:00:00.000' WHERE id_cidade = ?"),
                 {*saoPaulo_.fields.id});
    auto relido = *repo.getById(bruno.fields.id);
    ASSERT_EQ(relido.clienteEnderecos.size(), 2u);
    // The address survives without its city: a deleted city empties the field but does not hide
    // the row.
    EXPECT_FALSE(relido.clienteEnderecos[0].cidade);
    // Asking for deleted rows also brings back Casa, making three addresses again.
    EXPECT_EQ(repo.getFull(QueryOptions<ClienteDto>().withId(*bruno.fields.id).withDeleted()).front().clienteEnderecos.size(), 3u);
}

TEST_F(Clientes, TelephoneIsFoundByAnyRunOfItsDigits) {
    ClienteRepositoryLocal repo;
    ClienteDto maria = cliente(QStringLiteral("Maria"));
    maria.fone = QStringLiteral("(11) 9876-5432");
    repo.save(maria);
    ClienteDto semFone = cliente(QStringLiteral("Sem fone"));
    repo.save(semFone);
    // Both sides are compared by digits only, and the stored number is 1198765432. "76 54" becomes
    // 7654, which lies in the middle of it, and "11987654" runs across the area code and the
    // number.
    for (const char *busca : {"(11) 9876-5432", "11987654", "9876-5432", "76 54", "119876"})
        EXPECT_EQ(repo.getByTelefone(QString::fromUtf8(busca)).size(), 1u) << busca;
    EXPECT_TRUE(repo.getByTelefone(QStringLiteral("5555")).empty());
    // No digit at all: every customer with a telephone.
    EXPECT_EQ(repo.getByTelefone(QStringLiteral("abc")).size(), 1u);
}

TEST_F(Clientes, AddressWithoutCityIsRefusedAndNothingOfTheCustomerIsStored) {
    ClienteRepositoryLocal repo;
    ClienteDto c = cliente(QStringLiteral("Carla"));
    c.clienteEnderecos = {endereco(QStringLiteral("Casa"), saoPaulo_)};
    // The address is complete except for its city, so the city is the only reason for the refusal.
    c.clienteEnderecos[0].cidade.reset();
    ClienteService service(std::make_shared<ClienteRepositoryLocal>());
    EXPECT_NE(falha([&] { service.saveOrUpdate(c); }), QString());
    // The count of zero shows that customer and addresses are stored together or not at all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 0);
}

TEST_F(Clientes, CityInUseByALiveAddressCannotBeDeleted) {
    ClienteRepositoryLocal repo;
    ClienteDto c = cliente(QStringLiteral("Carla"));
    // The city is held by the customer's only address.
    c.clienteEnderecos = {endereco(QStringLiteral("Casa"), campinas_)};
    repo.save(c);
    CidadeRepositoryLocal cidades;
    EXPECT_EQ(falha([&] { cidades.deleteRecord(campinas_); }), QStringLiteral("Há cliente(s) utilizando esta cidade."));
    // Deleting the customer releases the city, and the same deletion that was refused above now
    // succeeds.
    repo.deleteRecord(*repo.getById(c.fields.id));
    EXPECT_EQ(falha([&] { cidades.deleteRecord(campinas_); }), QString());
}

}  // namespace
