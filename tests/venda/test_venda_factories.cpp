/*
 * Checks that a sale takes its own copy of a customer, of one of the customer's addresses and of a
 * delivery fee, and that later changes in the register do not reach that copy. Two helpers build a
 * customer with four addresses, and the cases hand it, whole or altered, to a factory, then read
 * the store through value() or turn it back into a record with toDto(). The cases share no state,
 * since each builds its own customer or fee.
 */
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_delivery_store.h"

#include <gtest/gtest.h>

namespace {

// The id is worked into the street, so "a" gives "Rua a", and a case can tell from the street
// alone which address was copied. The other address fields are equal for all of them and cannot
// show a wrong choice.
ClienteEnderecoDto endereco(const QString &id, bool principal, bool deletado) {
    BaseDtoFields b;
    b.id = id;
    b.dataHoraCriado = QDateTime(QDate(2026, 1, 1), QTime(9, 0));
    // An address counts as deleted by having a deletion time; there is no separate flag, so a live
    // one must leave the field unset.
    if (deletado) b.dataHoraDeletado = QDateTime(QDate(2026, 2, 1), QTime(9, 0));
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua ") + id;
    e.numero = QStringLiteral("10");
    e.cep = QStringLiteral("13010-000");
    e.complemento = QStringLiteral("Apto 1");
    e.bairro = QStringLiteral("Centro");
    e.pontoReferencia = QStringLiteral("Perto da praça");
    auto cidade = std::make_shared<CidadeDto>();
    cidade->fields.id = QStringLiteral("cid-1");
    cidade->codigoCidade = 3509502;
    cidade->descricao = QStringLiteral("Campinas");
    cidade->siglaEstado = QStringLiteral("SP");
    e.cidade = cidade;
    return ClienteEnderecoDto(b, e, principal, QStringLiteral("cli-1"), QStringLiteral("Casa ") + id);
}

// Addresses: "a" plain, "b" main but deleted, "c" main, "d" plain and deleted.
ClienteDto cliente() {
    ClienteDto c;
    c.fields.id = QStringLiteral("cli-1");
    c.nome = QStringLiteral("Maria Souza");
    c.cpf = QStringLiteral("123.456.789-09");
    c.cnpj = QStringLiteral("12.345.678/0001-95");
    c.inscricaoEstadual = QStringLiteral("110.042.490.114");
    c.fone = QStringLiteral("(19) 99876-5432");
    c.email = QStringLiteral("maria@exemplo.com.br");
    // The deleted main stands before the live one on purpose: a choice that took the first main
    // without looking at its deletion would return "b" and fail the cases that expect "c".
    c.clienteEnderecos = {endereco("a", false, false), endereco("b", true, true), endereco("c", true, false),
                          endereco("d", false, true)};
    return c;
}

// Asks for "a", which is not the main address, so the values below cannot come from the fallback
// to "c".
TEST(VendaClienteStoreFactory, FromClienteDtoCopiaOCliente) {
    const auto s = VendaClienteStoreFactory::fromClienteDto(cliente(), QStringLiteral("a"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, QStringLiteral("cli-1"));
    EXPECT_EQ(s->nome.value(), QStringLiteral("Maria Souza"));
    EXPECT_EQ(s->cpf.value(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(s->cnpj.value(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(s->inscricaoEstadual.value(), QStringLiteral("110.042.490.114"));
    EXPECT_EQ(s->fone.value(), QStringLiteral("(19) 99876-5432"));
    EXPECT_EQ(s->email.value(), QStringLiteral("maria@exemplo.com.br"));
    const auto e = s->endereco.value();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->logradouro.value(), QStringLiteral("Rua a"));
    EXPECT_EQ(e->numero.value(), QStringLiteral("10"));
    EXPECT_EQ(e->cep.value(), QStringLiteral("13010-000"));
    EXPECT_EQ(e->complemento.value(), QStringLiteral("Apto 1"));
    EXPECT_EQ(e->bairro.value(), QStringLiteral("Centro"));
    EXPECT_EQ(e->pontoReferencia.value(), QStringLiteral("Perto da praça"));
    ASSERT_TRUE(e->cidade.value());
    EXPECT_EQ(e->cidade.value()->codCidade.value(), 3509502);
    // The display text joins the city's name and its state: "Campinas" and "SP" give
    // "Campinas-SP".
    EXPECT_EQ(e->cidade.value()->display.value(), QStringLiteral("Campinas-SP"));

    // The sale record made from it carries the same snapshot.
    const VendaClienteDto d = s->toDto();
    EXPECT_EQ(d.idCliente, QStringLiteral("cli-1"));
    EXPECT_EQ(d.idClienteEndereco, QStringLiteral("a"));
    ASSERT_TRUE(d.endereco);
    EXPECT_EQ(d.endereco->logradouro, QStringLiteral("Rua a"));
}

// The rule behind the table has three steps: an id found in the list wins, even when that address
// is deleted; otherwise the first main address that is not deleted; otherwise none. The fallback
// does not settle for a live address that is not main.
TEST(VendaClienteStoreFactory, EscolhaDoEndereco) {
    struct Caso {
        const char *nome;
        std::vector<ClienteEnderecoDto> enderecos;
        std::optional<QString> idPedido;
        // No value here means that the store must end with neither a selected id nor an address.
        std::optional<QString> esperado;
    };
    const auto todos = cliente().clienteEnderecos;
    const std::vector<Caso> casos = {
        {"id de um endereço comum", todos, QStringLiteral("a"), QStringLiteral("a")},
        {"id de um endereço deletado", todos, QStringLiteral("d"), QStringLiteral("d")},
        {"id de um principal deletado", todos, QStringLiteral("b"), QStringLiteral("b")},
        {"sem id: principal vivo", todos, std::nullopt, QStringLiteral("c")},
        {"id desconhecido: principal vivo", todos, QStringLiteral("zzz"), QStringLiteral("c")},
        {"só principal deletado", {endereco("b", true, true), endereco("a", false, false)}, std::nullopt, std::nullopt},
        {"nenhum principal", {endereco("a", false, false)}, std::nullopt, std::nullopt},
        {"sem endereços", {}, QStringLiteral("a"), std::nullopt},
        {"dois principais: o primeiro", {endereco("x", true, false), endereco("y", true, false)}, std::nullopt,
         QStringLiteral("x")},
    };
    for (const auto &c : casos) {
        ClienteDto cli = cliente();
        cli.clienteEnderecos = c.enderecos;
        const auto s = VendaClienteStoreFactory::fromClienteDto(cli, c.idPedido);
        // The id and the copied street are checked apart, because the right id could stand beside
        // another address's data.
        EXPECT_EQ(s->idEnderecoSelecionado.value(), c.esperado) << c.nome;
        if (c.esperado) {
            ASSERT_TRUE(s->endereco.value()) << c.nome;
            EXPECT_EQ(s->endereco.value()->logradouro.value(), QStringLiteral("Rua ") + *c.esperado) << c.nome;
        } else {
            EXPECT_FALSE(s->endereco.value()) << c.nome;
        }
    }
}

TEST(VendaClienteStoreFactory, ClienteSemNomeFalha) {
    ClienteDto cli = cliente();
    // The customer still has its addresses, so the missing name is the one thing that can make the
    // factory throw.
    cli.nome.reset();
    EXPECT_THROW(VendaClienteStoreFactory::fromClienteDto(cli, std::nullopt), AppException);
}

TEST(VendaClienteStoreFactory, EnderecoDaVendaNaoSeLigaAoCadastro) {
    ClienteDto cli = cliente();
    const auto s = VendaClienteStoreFactory::fromClienteDto(cli, QStringLiteral("c"));
    cli.clienteEnderecos[2].logradouro = QStringLiteral("Outra rua");
    // The register holds the city through a shared pointer. Had the store kept that pointer
    // instead of copying the city, this change would show in the sale as "Sumaré".
    cli.clienteEnderecos[2].cidade->descricao = QStringLiteral("Sumaré");
    EXPECT_EQ(s->endereco.value()->logradouro.value(), QStringLiteral("Rua c"));
    EXPECT_EQ(s->endereco.value()->cidade.value()->descricao.value(), QStringLiteral("Campinas"));
}

TEST(VendaDeliveryTaxaEntregaStoreFactory, FromTaxaEntregaDtoCopiaNomeEValor) {
    TaxaDeliveryDto taxa;
    taxa.fields.id = QStringLiteral("taxa-1");
    taxa.nome = QStringLiteral("Bairro vizinho");
    taxa.valor = 7.5;
    const auto s = VendaDeliveryTaxaEntregaStoreFactory::fromTaxaEntregaDto(taxa);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->nome.value(), QStringLiteral("Bairro vizinho"));
    EXPECT_DOUBLE_EQ(s->valor.value(), 7.5);
    // The sale keeps its copy when the register's fee changes later.
    taxa.nome = QStringLiteral("Outro");
    taxa.valor = 12;
    // toDto() runs after the fee became "Outro" at 12, so it must read the store's own values and
    // not the fee it was made from.
    EXPECT_EQ(s->toDto().nome, QStringLiteral("Bairro vizinho"));
    EXPECT_DOUBLE_EQ(s->toDto().valor, 7.5);
}

TEST(ClienteDto, CloneEIdDoDono) {
    ClienteDto cli = cliente();
    ClienteDto copia = cli.clone();
    copia.fields.id = QStringLiteral("outro");
    // Changes an address inside the copy as well as the copy's own id, since a clone that shared
    // its addresses would pass a check of the id alone.
    copia.clienteEnderecos[0].fields.id = QStringLiteral("outro-end");
    EXPECT_EQ(cli.fields.id, QStringLiteral("cli-1"));
    EXPECT_EQ(cli.clienteEnderecos[0].fields.id, QStringLiteral("a"));

    ClienteEnderecoDto e = endereco("a", false, false);
    // An empty parent id leaves the owner already set, here "cli-1"; a given one replaces it.
    e.setParentId(std::nullopt);
    EXPECT_EQ(e.idCliente, QStringLiteral("cli-1"));
    e.setParentId(QStringLiteral("cli-2"));
    EXPECT_EQ(e.idCliente, QStringLiteral("cli-2"));
}

}  // namespace
