// Customers with their addresses, cities and suppliers on the cloud wire, and
// their sync services against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/cidade/cidade_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_sinc_service.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// Includes 120 milliseconds, so a format that dropped them would fail the comparison of the
// address's change time after reading.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));

// Addresses hold their city through a shared pointer, while their JSON refers to it by idCidade,
// so the id is what must survive a round trip.
std::shared_ptr<CidadeDto> cidade(const QString &id) {
    auto c = std::make_shared<CidadeDto>();
    c->fields.id = id;
    c->codigoCidade = 4106902;
    c->descricao = QStringLiteral("Curitiba");
    c->siglaEstado = QStringLiteral("PR");
    return c;
}

// The address takes idCliente from the customer's own id, which keeps the two linked; a customer
// whose address lacks that key is refused on reading.
ClienteDto cliente() {
    ClienteDto c;
    c.fields.id = QStringLiteral("cl1");
    c.fields.dataHoraCriado = kCriado;
    c.nome = QStringLiteral("Maria Souza");
    c.cpf = QStringLiteral("123.456.789-09");
    c.fone = QStringLiteral("(41) 99999-0000");
    ClienteEnderecoDto e;
    e.fields.id = QStringLiteral("e1");
    e.fields.dataHoraUltimaAlteracao = kCriado;
    e.idCliente = c.fields.id;
    e.logradouro = QStringLiteral("Rua XV");
    e.numero = QStringLiteral("100");
    e.cidade = cidade(QStringLiteral("cid1"));
    e.principal = true;
    e.nome = QStringLiteral("Casa");
    c.clienteEnderecos.push_back(e);
    return c;
}

FornecedorDto fornecedor() {
    EnderecoDto e;
    e.logradouro = QStringLiteral("Av. Brasil");
    e.numero = QStringLiteral("7");
    e.cep = QStringLiteral("80000-000");
    e.cidade = cidade(QStringLiteral("cid1"));
    BaseDtoFields b;
    b.id = QStringLiteral("f1");
    b.dataHoraCriado = kCriado;
    return FornecedorDto(b, QStringLiteral("Distribuidora Sul Ltda"), QStringLiteral("Sul Bebidas"), QStringLiteral("12345678000199"),
                         QStringLiteral("9012345678"), std::nullopt, e);
}

}  // namespace

// Checks the nested address as closely as the customer: key positions, the device id it receives
// from the customer's contract, and a second write that must match the first byte for byte.
TEST(CadastrosContractTest, ACustomerCarriesItsAddressesUnderItsDevice) {
    const Json j = ClienteContract(cliente(), QStringLiteral("d1")).toJson();
    casos::golden("cliente.json", j);
    EXPECT_FALSE(j.contains("dataHoraUltimaAlteracao"));
    const Json &endereco = j["clienteEnderecos"][0];
    // Key order is part of the check: the id comes first and the device last. This relies on JSON
    // that keeps insertion order, since sorted keys would put "principal" after "idDispositivo".
    EXPECT_EQ(endereco.begin().value(), "e1");
    EXPECT_EQ(std::prev(endereco.end()).key(), "idDispositivo");
    EXPECT_EQ(endereco["idDispositivo"], "d1");
    const auto lido = casos::ler<ClienteContract>(j);
    ASSERT_EQ(lido.dto->clienteEnderecos.size(), 1u);
    EXPECT_EQ(lido.dto->clienteEnderecos[0].cidade->fields.id, QStringLiteral("cid1"));
    EXPECT_EQ(lido.dto->clienteEnderecos[0].fields.dataHoraUltimaAlteracao, kCriado);
    // Comparing dumps also catches changes in key order or number format, which comparing the
    // records would miss.
    EXPECT_EQ(ClienteContract(*lido.dto, QStringLiteral("d1")).toJson().dump(), j.dump());

    // A null list is read as empty, and a contract without a customer still writes an empty array,
    // so receivers find a list under this key in both directions.
    EXPECT_TRUE(casos::ler<ClienteContract>(com(j, "clienteEnderecos", nullptr)).dto->clienteEnderecos.empty());
    EXPECT_EQ(ClienteContract(std::nullopt, QString()).toJson()["clienteEnderecos"], Json::array());
    // The numeric id 42 is turned into the text "42". The supplier below is stricter and refuses a
    // number under the same key.
    Json numero = j;
    numero["clienteEnderecos"][0]["idCidade"] = 42;  // any value names the city
    EXPECT_EQ(casos::ler<ClienteContract>(numero).dto->clienteEnderecos[0].cidade->fields.id, QStringLiteral("42"));
    // Each pass starts from a fresh copy with one nested key erased, so a failure can come only
    // from that key.
    for (const char *chave : {"nome", "principal", "idCliente"}) {
        Json sem = j;
        sem["clienteEnderecos"][0].erase(chave);
        EXPECT_TRUE(falha<ClienteContract>(sem)) << chave;  // one bad address fails the customer
    }
}

TEST(CadastrosContractTest, CitiesAndSuppliers) {
    const Json c = CidadeContract(*cidade(QStringLiteral("cid1")), QStringLiteral("d1")).toJson();
    casos::golden("cidade.json", c);
    EXPECT_EQ(casos::ler<CidadeContract>(c).dto->codigoCidade, 4106902);
    EXPECT_TRUE(falha<CidadeContract>(com(c, "idDispositivo", std::nullopt)));
    // The city code must be a JSON number; the same digits as text are refused.
    EXPECT_TRUE(falha<CidadeContract>(com(c, "codigoCidade", "4106902")));

    const Json f = FornecedorContract(fornecedor(), QStringLiteral("d1")).toJson();
    casos::golden("fornecedor.json", f);
    const auto lido = casos::ler<FornecedorContract>(f);
    EXPECT_TRUE(*lido.dto == fornecedor());
    for (const char *chave : {"razaoSocial", "nomeFantasia", "cpfCnpj"}) EXPECT_TRUE(falha<FornecedorContract>(com(f, chave, nullptr))) << chave;
    EXPECT_TRUE(falha<FornecedorContract>(com(f, "idCidade", 42)));  // a supplier takes only text
    // Without an address the six keys are still written, each as null. Reading them gives an
    // address object with no city, not a missing address, so this case does not come back in the
    // form it left.
    FornecedorDto semEndereco = fornecedor();
    semEndereco.endereco.reset();
    const Json s = FornecedorContract(semEndereco, QString()).toJson();
    for (const char *chave : {"logradouro", "numero", "complemento", "bairro", "cep", "idCidade"}) EXPECT_EQ(s[chave], nullptr) << chave;
    const auto vazio = casos::ler<FornecedorContract>(s);
    ASSERT_TRUE(vazio.dto->endereco);
    EXPECT_FALSE(vazio.dto->endereco->cidade);
}

// Uses the base as it stands; no encryption key is installed, as these records carry no password.
struct ServicosCadastros : NuvemComBanco {};

// Sends one record of each kind through its service. The customer goes with its address nested,
// under the single resource "clientes".
TEST_F(ServicosCadastros, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    CidadeSincService cidades;
    idaEVolta(cidades, *cidade(QStringLiteral("cid1")), "cidades");
    ClienteSincService clientes;
    idaEVolta(clientes, cliente(), "clientes");
    FornecedorSincService fornecedores;
    idaEVolta(fornecedores, fornecedor(), "fornecedores");
}
