/*
 * Checks the city and supplier repositories on a real local database, then the customer, city and
 * supplier services with a recording cloud behind them. The three aliases name one fixture, which
 * gives separate suite names over the same setup. The repository tests cover the duplicate rules,
 * searches and reads; the service tests turn sync on with setCloud and check that a write goes to
 * the cloud first, stores the cloud's answer, and leaves the local tables alone when the cloud
 * refuses or is absent.
 */
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/fornecedor/services/fornecedor_service.h"
#include "app/modules/fornecedor/stores/fornecedor_store.h"
#include "tests/cliente/cadastros_fixture.h"

namespace {

using Cidades = CadastrosFixture;
using Fornecedores = CadastrosFixture;
using NuvemCadastros = CadastrosFixture;

// Sets all three values, empty ones included, so descricao can be dereferenced even for the case
// that tests an empty name. No id is set; the repository supplies it.
CidadeDto cidade(int codigo, const QString &nome, const QString &uf) {
    CidadeDto c;
    c.codigoCidade = codigo;
    c.descricao = nome;
    c.siglaEstado = uf;
    return c;
}

// The name is unique within a state and the code is unique overall. Names are trimmed before
// comparing but case counts: " Campinas " in SP is refused while "CAMPINAS" in SP is accepted.
// Codes must have seven digits, so 1000000 and 9999999 pass while 999999 and 10000000 do not.
TEST_F(Cidades, DuplicatesAndCodesAreRefused) {
    CidadeRepositoryLocal repo;
    const QString nome = QStringLiteral("Já existe uma cidade cadastrada com esta descrição para este estado.");
    const QString codigo = QStringLiteral("Já existe uma cidade cadastrada com este código IBGE.");
    struct Caso {
        CidadeDto c;
        QString erro;
    };
    // The cases share one database and run in order, so accepted cities remain; the checks after
    // the loop use the rows of Menor and Maior. An empty erro means the save must succeed.
    const std::vector<Caso> casos = {
        {cidade(1000001, QStringLiteral(" Campinas "), QStringLiteral("SP")), nome},
        {cidade(1000002, QStringLiteral("Campinas"), QStringLiteral("GO")), {}},
        {cidade(1000003, QStringLiteral("CAMPINAS"), QStringLiteral("SP")), {}},
        {cidade(3509502, QStringLiteral("Outra"), QStringLiteral("MG")), codigo},
        {cidade(999999, QStringLiteral("Curta"), QStringLiteral("SP")), QStringLiteral("Código IBGE inválido")},
        {cidade(10000000, QStringLiteral("Longa"), QStringLiteral("SP")), QStringLiteral("Código IBGE inválido")},
        {cidade(1000000, QStringLiteral("Menor"), QStringLiteral("SP")), {}},
        {cidade(9999999, QStringLiteral("Maior"), QStringLiteral("SP")), {}},
        {cidade(1000004, QString(), QStringLiteral("SP")), QStringLiteral("Descrição da cidade inválida")},
        {cidade(1000005, QStringLiteral("Sem UF"), QString()), QStringLiteral("UF inválida")},
    };
    for (const auto &caso : casos) {
        // The case is const and save() completes the record it is given, so it works on a copy.
        CidadeDto c = caso.c;
        EXPECT_EQ(falha([&] { repo.save(c); }), caso.erro) << c.descricao->toStdString();
    }
    // A deleted city with that code no longer blocks it; an update to its own values passes.
    CidadeDto menor = *repo.getByCodigoCidade(1000000);
    EXPECT_EQ(falha([&] { repo.update(menor); }), QString());
    menor.descricao = QStringLiteral("Maior");
    // Code 1000010 is free, so the clash with the stored Maior in SP is what refuses this update,
    // not the code.
    menor.codigoCidade = 1000010;
    EXPECT_EQ(falha([&] { repo.update(menor); }), nome);
    repo.deleteRecord(*repo.getByCodigoCidade(9999999));
    // Name and state are new as well, which leaves the reused code as the only thing that could
    // block the save.
    CidadeDto denovo = cidade(9999999, QStringLiteral("Nova"), QStringLiteral("RJ"));
    EXPECT_EQ(falha([&] { repo.save(denovo); }), QString());
}

// Searching by name is looser than the duplicate check: case, accents and the apostrophe are
// ignored, so "vila dagua clara" finds "Vila d'Água Clara". The state must match when given, and
// an empty state matches any.
TEST_F(Cidades, LookUps) {
    CidadeRepositoryLocal repo;
    CidadeDto dOeste = cidade(1000011, QStringLiteral("Vila d'Água Clara"), QStringLiteral("SP"));
    repo.save(dOeste);
    // Comparing ids relies on save() having filled in the id of dOeste.
    EXPECT_EQ(repo.getByDescription(QStringLiteral("vila dagua clara"), QStringLiteral("SP"))->fields.id, dOeste.fields.id);
    EXPECT_EQ(repo.getByDescription(QStringLiteral("vila dagua clara"), QString())->fields.id, dOeste.fields.id);
    EXPECT_FALSE(repo.getByDescription(QStringLiteral("vila dagua clara"), QStringLiteral("RJ")));
    EXPECT_EQ(repo.getByDescription(QStringLiteral("sao paulo"), QStringLiteral("SP"))->codigoCidade, 3550308);

    // The code is searched as text, anywhere in the number: 5030 is found inside 3550308.
    for (const auto &c : repo.getContainsCodigoCidade(5030)) EXPECT_TRUE(QString::number(*c.codigoCidade).contains("5030"));
    // The loop above would pass on an empty list, so this makes sure something was really checked.
    EXPECT_FALSE(repo.getContainsCodigoCidade(5030).empty());
    EXPECT_EQ(repo.getByFilters(QStringLiteral("Campinas"), QStringLiteral("SP")).size(), 1u);
    // Empty filters restrict nothing, so the whole table comes back.
    EXPECT_EQ(repo.getByFilters(QString(), QString()).size(), size_t(repo.getNumberOfRows()));

    auto shared = SQFLiteHelper::getDb();
    // The lookup takes the open transaction instead of its own connection. The expected failure is
    // caught inside the callback, so it does not leave the transaction as an exception.
    shared->transaction([&](Transaction &txn) {
        EXPECT_EQ(repo.getByIdInTransaction(campinas_, txn).descricao, QStringLiteral("Campinas"));
        // Carries nothing but an unknown id; the lookup throws for it rather than returning an
        // empty city.
        CidadeDto nenhuma;
        nenhuma.fields.id = QStringLiteral("nenhuma");
        EXPECT_EQ(falha([&] { repo.getByIdInTransaction(nenhuma, txn); }), QStringLiteral("Cidade não encontrada"));
    });
}

// Names are fixed and valid, so a refusal can only come from the document and the registration the
// caller passes.
FornecedorDto fornecedor(const QString &doc, std::optional<QString> ie) {
    return FornecedorDto(BaseDtoFields{}, QStringLiteral("Razão"), QStringLiteral("Fantasia"), doc, std::move(ie));
}

// A supplier is a duplicate when both document and state registration match, after trimming. The
// registration has to be present: several suppliers with the same document and none at all are
// accepted.
TEST_F(Fornecedores, SameDocumentIsRefusedOnlyWithTheSameRegistration) {
    FornecedorRepositoryLocal repo;
    FornecedorDto primeiro = fornecedor(QStringLiteral("11222333000181"), QStringLiteral("123"));
    repo.save(primeiro);
    FornecedorDto semIe = fornecedor(QStringLiteral("11222333000181"), std::nullopt);
    repo.save(semIe);
    const QString erro = QStringLiteral("Já existe um fornecedor cadastrado com este CPF/CNPJ.");
    struct Caso {
        FornecedorDto f;
        QString erro;
    };
    // Read against the two rows above: " 123 " equals the first after trimming, 456 differs, a
    // missing registration clashes with nothing, and 123 under another document is free. The last
    // three leave out one required field each; "./-" has no digits and counts as no document.
    const std::vector<Caso> casos = {
        {fornecedor(QStringLiteral(" 11222333000181 "), QStringLiteral(" 123 ")), erro},
        {fornecedor(QStringLiteral("11222333000181"), QStringLiteral("456")), {}},
        {fornecedor(QStringLiteral("11222333000181"), std::nullopt), {}},
        {fornecedor(QStringLiteral("12345678909"), QStringLiteral("123")), {}},
        {FornecedorDto(BaseDtoFields{}, QStringLiteral("   "), QStringLiteral("F"), QStringLiteral("1")),
         QStringLiteral("Informe a razão social do fornecedor.")},
        {FornecedorDto(BaseDtoFields{}, QStringLiteral("R"), QString(), QStringLiteral("1")),
         QStringLiteral("Informe o nome fantasia do fornecedor.")},
        {FornecedorDto(BaseDtoFields{}, QStringLiteral("R"), QStringLiteral("F"), QStringLiteral("./-")),
         QStringLiteral("Informe o CPF/CNPJ do fornecedor.")},
    };
    for (const auto &caso : casos) {
        FornecedorDto f = caso.f;
        EXPECT_EQ(falha([&] { repo.save(f); }), caso.erro) << f.cpfCnpj.toStdString();
    }
    // An update into another's document and registration is refused too.
    semIe.inscricaoEstadual = QStringLiteral("123");
    EXPECT_EQ(falha([&] { repo.update(semIe); }), erro);

    // The exact text finds the oldest; another formatting finds nothing.
    EXPECT_EQ(repo.getByCpfCnpj(QStringLiteral("11222333000181"))->fields.id, primeiro.fields.id);
    EXPECT_FALSE(repo.getByCpfCnpj(QStringLiteral("11.222.333/0001-81")));
}

// The supplier keeps a reference to its city, not a copy, so what a read returns depends on
// whether that city still exists.
TEST_F(Fornecedores, CityIsReadWhileItLives) {
    FornecedorRepositoryLocal repo;
    auto store = FornecedorFactory::newStore();
    store->setRazaoSocial(QStringLiteral("Razão"));
    store->setNomeFantasia(QStringLiteral("Fantasia"));
    store->setCnpjOuCpf(QStringLiteral("12345678909"));
    // The store already comes with an address; setting the city there makes toDto() carry it into
    // the saved record.
    store->endereco.value()->setCidade(CidadeStore::fromDto(campinas_));
    FornecedorDto f = store->toDto();
    repo.save(f);
    FornecedorDto semCidade = fornecedor(QStringLiteral("98765432100"), std::nullopt);
    repo.save(semCidade);
    // A missing city is stored as NULL, not as an empty text that would look like a reference.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT id_cidade FROM fornecedor WHERE id_fornecedor = ?"), {*semCidade.fields.id}).isNull());

    auto lido = repo.getById(f.fields.id);
    // Guards the whole chain before the next line dereferences it.
    ASSERT_TRUE(lido && lido->endereco && lido->endereco->cidade);
    EXPECT_EQ(lido->endereco->cidade->descricao, QStringLiteral("Campinas"));
    // A city used only by suppliers may go; they then read none.
    CidadeRepositoryLocal().deleteRecord(campinas_);
    // The address itself survives and only its city is absent, so callers must check the two
    // separately.
    EXPECT_FALSE(repo.getById(f.fields.id)->endereco->cidade);
    // lido was read before the deletion and still holds the city, so this checks that a full
    // record passes through the store and back unchanged.
    EXPECT_EQ(FornecedorFactory::fromDto(*lido)->toDto(), *lido);
}

TEST_F(NuvemCadastros, RegistersAreWrittenToTheCloudFirstAndNothingLocallyWhenItFails) {
    // Sets both the flag the DTO query reads and the ativada column in the database, so code and
    // SQL agree on the sync state.
    setCloud(true);
    auto nuvemClientes = std::make_shared<NuvemFalsa<ClienteDto>>();
    auto nuvemCidades = std::make_shared<NuvemFalsa<CidadeDto>>();
    auto nuvemFornecedores = std::make_shared<NuvemFalsa<FornecedorDto>>();
    ClienteService clientes(std::make_shared<ClienteRepositoryLocal>(), nuvemClientes);
    CidadeService cidades(std::make_shared<CidadeRepositoryLocal>(), nuvemCidades);
    FornecedorService fornecedores(std::make_shared<FornecedorRepositoryLocal>(), nuvemFornecedores);

    // The creation time NuvemFalsa stamps on a record that has none; the two literals must stay
    // equal.
    const auto nuvem = dateTimeFromIso(QStringLiteral("2026-12-20T08:00:00.000"));
    const auto c = clientes.saveOrUpdate(cliente(QStringLiteral("Maria")));
    const auto d = cidades.saveOrUpdate(cidade(1000020, QStringLiteral("Nova"), QStringLiteral("SP")));
    const auto f = fornecedores.saveOrUpdate(fornecedor(QStringLiteral("12345678909"), std::nullopt));
    EXPECT_EQ(nuvemClientes->recebidos.at(0).first, QStringLiteral("POST"));
    EXPECT_EQ(nuvemCidades->recebidos.at(0).first, QStringLiteral("POST"));
    EXPECT_EQ(nuvemFornecedores->recebidos.at(0).first, QStringLiteral("POST"));
    // Finding the cloud's time in the local row shows that its answer is what was stored, and so
    // that the cloud was called before the local write.
    EXPECT_EQ(clientes.getById(c.fields.id)->fields.dataHoraCriado, nuvem);
    EXPECT_EQ(cidades.getById(d.fields.id)->fields.dataHoraCriado, nuvem);
    EXPECT_EQ(fornecedores.getById(f.fields.id)->fields.dataHoraCriado, nuvem);

    nuvemClientes->falhar = nuvemCidades->falhar = nuvemFornecedores->falhar = true;
    // The text belongs to the fake, so it is enough that some message comes back.
    EXPECT_NE(falha([&] { clientes.saveOrUpdate(cliente(QStringLiteral("Ana"))); }), QString());
    EXPECT_NE(falha([&] { cidades.saveOrUpdate(cidade(1000021, QStringLiteral("Outra"), QStringLiteral("SP"))); }), QString());
    EXPECT_NE(falha([&] { fornecedores.saveOrUpdate(fornecedor(QStringLiteral("98765432100"), std::nullopt)); }), QString());
    // A deletion is a write like the others and must be refused too.
    EXPECT_NE(falha([&] { clientes.deleteRecord(*clientes.getById(c.fields.id)); }), QString());
    // Counts rows marked as deleted as well: Maria is the one row, and Ana never reached the
    // table. That Maria is still live is checked at the end.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
    EXPECT_FALSE(cidades.getByDescription(QStringLiteral("Outra"), QStringLiteral("SP")));
    EXPECT_EQ(fornecedores.getAll().size(), 1u);
    EXPECT_TRUE(clientes.getById(c.fields.id));
}

// A register whose cloud side is not bound refuses every write while sync is
// on, as the others do: nothing is stored that the cloud never saw.
TEST_F(NuvemCadastros, WithoutACloudSideEveryWriteIsRefusedAndNothingIsStored) {
    // The second argument is left out, so no cloud side is bound to these services.
    ClienteService clientes(std::make_shared<ClienteRepositoryLocal>());
    CidadeService cidades(std::make_shared<CidadeRepositoryLocal>());
    FornecedorService fornecedores(std::make_shared<FornecedorRepositoryLocal>());
    const ClienteDto maria = clientes.saveOrUpdate(cliente(QStringLiteral("Maria")));  // sync off: local
    setCloud(true);
    // Taken from the exception itself, so the test holds to the kind of refusal and not to its
    // wording.
    const QString recusa = GravacaoNuvemIndisponivelException().message();
    // Each write is kept as a callable with a name, so the same check runs on all of them and a
    // failure tells which one got through.
    struct Caso {
        const char *nome;
        std::function<void()> gravar;
    } casos[] = {
        {"cliente novo", [&] { clientes.saveOrUpdate(cliente(QStringLiteral("Ana"))); }},
        {"cliente alterado",
         [&] {
             ClienteDto c = *clientes.getById(maria.fields.id);
             c.nome = QStringLiteral("Maria Alterada");
             clientes.saveOrUpdate(c);
         }},
        {"cliente excluído", [&] { clientes.deleteRecord(*clientes.getById(maria.fields.id)); }},
        {"cidade nova", [&] { cidades.saveOrUpdate(cidade(1000021, QStringLiteral("Outra"), QStringLiteral("SP"))); }},
        {"fornecedor novo", [&] { fornecedores.saveOrUpdate(fornecedor(QStringLiteral("98765432100"), std::nullopt)); }},
    };
    for (const auto &c : casos) EXPECT_EQ(falha(c.gravar), recusa) << c.nome;
    // One read covers two cases: the old name shows the update was refused, and finding her at all
    // shows the deletion was.
    const auto lida = clientes.getById(maria.fields.id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->nome, QStringLiteral("Maria"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
    EXPECT_FALSE(cidades.getByDescription(QStringLiteral("Outra"), QStringLiteral("SP")));
    EXPECT_TRUE(fornecedores.getAll().empty());
}

// Deleting marks rows with a time instead of removing them. The customer and its addresses must
// travel together, in one request and with one shared time, or the cloud could hold live addresses
// of a deleted customer.
TEST_F(NuvemCadastros, DeletedCustomerGoesOutInOnePutWithItsAddressesDeletionTimes) {
    auto nuvem = std::make_shared<NuvemFalsa<ClienteDto>>();
    ClienteService clientes(std::make_shared<ClienteRepositoryLocal>(), nuvem);
    ClienteDto c = cliente(QStringLiteral("Maria"));
    c.clienteEnderecos = {endereco(QStringLiteral("Casa"), saoPaulo_, true), endereco(QStringLiteral("Loja"), campinas_)};
    // Saved while sync is off, so the PUT checked below is the first thing the cloud receives.
    c = clientes.saveOrUpdate(c);
    EXPECT_TRUE(nuvem->recebidos.empty());  // sync off: local only

    setCloud(true);
    clientes.deleteRecord(*clientes.getById(c.fields.id));
    // One request for the customer and both addresses; the size is asserted because the next line
    // binds to the first element.
    ASSERT_EQ(nuvem->recebidos.size(), 1u);
    // The fake records a request before stamping its own times, so enviado is what the service
    // sent.
    const auto &[verbo, enviado] = nuvem->recebidos[0];
    EXPECT_EQ(verbo, QStringLiteral("PUT"));
    ASSERT_TRUE(enviado.fields.dataHoraDeletado);
    ASSERT_EQ(enviado.clienteEnderecos.size(), 2u);
    for (const auto &e : enviado.clienteEnderecos) EXPECT_EQ(e.fields.dataHoraDeletado, enviado.fields.dataHoraDeletado);
    EXPECT_FALSE(clientes.getById(c.fields.id));
    // The local addresses must be marked as well; the fresh database holds no others, so no live
    // row may remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cliente_endereco WHERE data_hora_deletado IS NULL")).toInt(), 0);
}

}  // namespace
