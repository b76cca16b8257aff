// The sync services of the product register and its sub-records against the
// fake cloud base, and a pulled product that fetches what it names.
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_composicao_item/prod_composicao_item_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_foto/prod_foto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_sinc_service.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

#include <QFile>

namespace {

using Json = nlohmann::ordered_json;
// Records that come from the cloud carry their creation time.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));

// Builders of the records the tests use, all static, so they run without a fixture instance. The
// ids a test compares are passed in, while produto() always names unit "u1", group "g1" and
// subgroup "s1". A test that pulls a product must therefore put records with those ids in the fake
// cloud first, unless their absence is the point.
struct ServicosProduto : NuvemComBanco {
    static ProdUnidadeDto unidade(const QString &id) {
        ProdUnidadeDto u;
        u.fields.id = id;
        u.descricao = QStringLiteral("CX12");
        u.numeroCasasDecimais = 3;
        u.pesadaNoCaixa = true;
        return u;
    }
    // The subgroup points back to its group through idProdGrupo, and both carry a creation time. A
    // subgroup only travels inside its group here, never as a cloud record of its own.
    static ProdGrupoDto grupo(const QString &id, const QString &idSubgrupo) {
        ProdGrupoDto g;
        g.fields.id = id;
        g.fields.dataHoraCriado = kCriado;
        g.descricao = QStringLiteral("Bebidas da casa");
        ProdSubgrupoDto s;
        s.fields.id = idSubgrupo;
        s.fields.dataHoraCriado = kCriado;
        s.idProdGrupo = id;
        s.descricao = QStringLiteral("Sucos");
        g.prodSubgrupos.push_back(s);
        return g;
    }
    static PontoImpressaoConfigDto ponto(const QString &id) {
        PontoImpressaoConfigDto p;
        p.fields.id = id;
        p.descricao = QStringLiteral("Bar");
        p.servidor = QStringLiteral("10.0.0.9");
        p.porta = QStringLiteral("9100");
        p.numeroColunas = 48;
        return p;
    }
    // Starts from ProdutoDto::novo() and overrides what the tests rely on. No printing point is
    // set, so a pull of this product asks for none unless the test adds one. The barcode's id
    // follows the product's ("p9" gives "b-p9"), but its number is the same for every product
    // built here.
    static ProdutoDto produto(const QString &id) {
        ProdutoDto p = ProdutoDto::novo();
        p.fields.id = id;
        p.descricao = QStringLiteral("Suco de laranja");
        p.prodUnidade = unidade(QStringLiteral("u1"));
        p.prodGrupo = grupo(QStringLiteral("g1"), QStringLiteral("s1"));
        // Copied from the group built on the line before, so the product's subgroup and its group
        // agree on ids. It must stay after that line, since the list is empty until then.
        p.prodSubgrupo = p.prodGrupo.prodSubgrupos[0];
        p.precoVenda = 9.5;
        p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
        p.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
        p.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99"));
        p.ncm = QStringLiteral("20091200");
        ProdCodBarrasDto b;
        b.fields.id = QStringLiteral("b-") + id;
        b.codigoBarra = QStringLiteral("7891000100103");
        b.idProduto = id;
        p.codigosBarras.push_back(b);
        return p;
    }
    // Builds the notice of a change, which only names the entity, the record and the operation.
    // The record's own data is not in it: the service asks the cloud for that by id, so the record
    // must be stored there before the notice is handed to sincFromCloud.
    static SincronizacaoContract mudanca(const QString &entidade, const QString &id, const QString &operacao) {
        SincronizacaoDto c;
        c.nomeEntidade = entidade;
        c.idEntidade = id;
        c.operacao = operacao;
        return SincronizacaoContract(c, QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b"));
    }
};

}  // namespace

// Pairs each service with the literal path expected of it. The spelling is part of the check: some
// paths are capitalised ("Complementos", "AjusteEstoque") and others are not ("unidades",
// "prodFotos"), so none can be worked out from another.
TEST_F(ServicosProduto, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    UnidadeSincService unidades;
    idaEVolta(unidades, unidade(QStringLiteral("u1")), "unidades");
    GrupoSincService grupos;
    idaEVolta(grupos, grupo(QStringLiteral("g1"), QStringLiteral("s1")), "grupos");
    ComplementoSincService complementos;
    ProdComplementoDto c;
    c.fields.id = QStringLiteral("c1");
    c.nome = QStringLiteral("Gelo");
    idaEVolta(complementos, c, "Complementos");
    ComplementoItemSincService itens;
    ProdComplementoItemDto i;
    i.fields.id = QStringLiteral("ci1");
    i.descricao = QStringLiteral("Com gelo");
    i.preco = 0.5;
    idaEVolta(itens, i, "ComplementosItens");
    PontoImpressaoConfigSincService pontos;
    idaEVolta(pontos, ponto(QStringLiteral("pi1")), "PontoImpressaoConfig");
    ProdutoSincService produtos;
    idaEVolta(produtos, produto(QStringLiteral("p1")), "produtos");
    ProdFotoSincService fotos;
    ProdFotoDto f;
    f.fields.id = QStringLiteral("f1");
    f.idProduto = QStringLiteral("p1");
    f.foto = QByteArray("png");
    idaEVolta(fotos, f, "prodFotos");
    ProdComposicaoItemSincService sabores;
    ProdComposicaoItemDto s;
    s.fields.id = QStringLiteral("cs1");
    s.qtd = 0.5;
    idaEVolta(sabores, s, "ComposicoesItens");
    ProdAjusteEstoqueSincService ajustes;
    ProdAjusteEstoqueDto a;
    a.fields.id = QStringLiteral("a1");
    a.idProduto = QStringLiteral("p1");
    a.idDispositivo = kEu;
    a.qtdAjuste = 2;
    idaEVolta(ajustes, a, "AjusteEstoque");
    // Pins the photo service's number of records per request at 20, so a change to it shows up
    // here.
    EXPECT_EQ(fotos.dadosPorRequisicao(), 20);
}

// Pulls one product into a database without its references, then a second that shares most of
// them, then the second again. The request list shrinks from four to two to one as the references
// become present locally.
TEST_F(ServicosProduto, APulledProductFetchesTheUnitGroupSubgroupAndPrintingPointItLacks) {
    const ProdutoDto p = [] {
        ProdutoDto r = produto(QStringLiteral("p9"));
        r.pontoImpressao = ponto(QStringLiteral("pi9"));
        r.codigoProduto = 10;
        return r;
    }();
    // Every record the product names is stored in the cloud before the pull. Subgroup "s1" gets no
    // entry of its own because it arrives inside group "g1".
    nuvem.gravar("unidades", UnidadeContract(unidade(QStringLiteral("u1")), QString()).toJson());
    nuvem.gravar("grupos", GrupoContract(grupo(QStringLiteral("g1"), QStringLiteral("s1")), QString()).toJson());
    nuvem.gravar("PontoImpressaoConfig", PontoImpressaoConfigContract(ponto(QStringLiteral("pi9")), QString()).toJson());
    nuvem.gravar("produtos", ProdutoContract(p, QString()).toJson());
    ProdutoSincService produtos;
    produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p9"), QStringLiteral("insert")));
    // The vectors are compared in order, so this fixes both which requests are made and their
    // sequence: the product first, since only it tells which unit, group and printing point are
    // needed. A repeated request would fail too.
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"GET /produtos/p9", "GET /unidades/u1", "GET /grupos/g1",
                                                          "GET /PontoImpressaoConfig/pi9"}));
    auto local = ProdutoRepositoryLocal().getById(QStringLiteral("p9"));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->prodSubgrupo.fields.id, QStringLiteral("s1"));
    EXPECT_TRUE(ProdSubgrupoRepositoryLocal().dataExists(QStringLiteral("s1")));
    EXPECT_TRUE(PontoImpressaoConfigRepositoryLocal().dataExists(QStringLiteral("pi9")));
    ASSERT_EQ(local->codigosBarras.size(), 1u);

    // The group is here but a new subgroup is not: the group is fetched again
    // ("update"), not the subgroup; with every reference here nothing more is asked.
    ProdGrupoDto comNovo = grupo(QStringLiteral("g1"), QStringLiteral("s1"));
    // This subgroup exists only in the cloud's newer copy of "g1". The local "g1", stored by the
    // first pull, still has "s1" alone.
    ProdSubgrupoDto s2;
    s2.fields.id = QStringLiteral("s2");
    s2.fields.dataHoraCriado = kCriado;
    s2.idProdGrupo = QStringLiteral("g1");
    s2.descricao = QStringLiteral("Refrigerantes");
    comNovo.prodSubgrupos.push_back(s2);
    nuvem.gravar("grupos", GrupoContract(comNovo, QString()).toJson());
    ProdutoDto outro = produto(QStringLiteral("p10"));
    outro.descricao = QStringLiteral("Refrigerante de cola");
    outro.codigoProduto = 11;
    // The product names "s2" while the group embedded in it lists only "s1", so the embedded group
    // cannot supply the subgroup. It has to come from fetching "g1" again.
    outro.prodSubgrupo = s2;
    outro.codigosBarras.clear();
    nuvem.gravar("produtos", ProdutoContract(outro, QString()).toJson());
    // Clears the recorded requests so that the next comparison sees those of the following pull
    // alone. Without it the four from the first pull would still be in the list.
    nuvem.esquecerPedidos();
    produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p10"), QStringLiteral("insert")));
    // The unit is not asked for again because the first pull stored "u1", and this product has no
    // printing point.
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"GET /produtos/p10", "GET /grupos/g1"}));
    EXPECT_TRUE(ProdSubgrupoRepositoryLocal().dataExists(QStringLiteral("s2")));
    nuvem.esquecerPedidos();
    produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p10"), QStringLiteral("update")));
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"GET /produtos/p10"}));
}

// Each half pulls a record as an insert, changes one field of its child in the cloud and pulls it
// again as an update. The child must be the same row with the new value, even though the cloud
// never sends a creation time for it.
TEST_F(ServicosProduto, APulledChangeWhoseChildrenCarryNoCreationTimeUpdatesTheRowsHere) {
    // The customer as its golden record has it: an address without a creation time.
    QFile golden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/sincronizacao_contratos/golden/cliente.json"));
    // Stops the test here if the file cannot be opened, since parsing empty text would throw and
    // hide the cause.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    Json cliente = Json::parse(golden.readAll().toStdString());
    nuvem.gravar("clientes", cliente);
    ClienteSincService clientes;
    clientes.sincFromCloud(mudanca(QStringLiteral("cliente"), QStringLiteral("cl1"), QStringLiteral("insert")));
    // The query needs no filter because the single pulled customer accounts for the only address.
    // The time read here was given on this side, as the cloud's record has none, and it is the
    // value the update must leave alone.
    const QVariant criadoAqui = SQFLiteHelper::getDb()->query("SELECT data_hora_criado FROM cliente_endereco").first().first();
    ASSERT_FALSE(criadoAqui.isNull());
    cliente["clienteEnderecos"][0]["logradouro"] = "Rua XV de Novembro";
    nuvem.gravar("clientes", cliente);
    clientes.sincFromCloud(mudanca(QStringLiteral("cliente"), QStringLiteral("cl1"), QStringLiteral("update")));
    const auto endereco = SQFLiteHelper::getDb()->query("SELECT logradouro, data_hora_criado FROM cliente_endereco");
    // One row means the update found the existing address. A second row would mean the child was
    // inserted again.
    ASSERT_EQ(endereco.size(), 1);
    EXPECT_EQ(endereco.first().value("logradouro").toString(), QStringLiteral("Rua XV de Novembro"));
    EXPECT_EQ(endereco.first().value("data_hora_criado"), criadoAqui) << "it keeps the time it was stored with";

    // A product whose barcode comes the same way.
    nuvem.gravar("unidades", UnidadeContract(unidade(QStringLiteral("u1")), QString()).toJson());
    nuvem.gravar("grupos", GrupoContract(grupo(QStringLiteral("g1"), QStringLiteral("s1")), QString()).toJson());
    ProdutoDto p = produto(QStringLiteral("p20"));
    p.codigoProduto = 20;
    // States the case outright: the barcode goes to the cloud without a creation time, whatever
    // default the type may give it.
    p.codigosBarras[0].fields.dataHoraCriado.reset();
    nuvem.gravar("produtos", ProdutoContract(p, QString()).toJson());
    ProdutoSincService produtos;
    produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p20"), QStringLiteral("insert")));
    // Only the number changes, from one ending in 103 to one ending in 110. The barcode's id stays
    // "b-p20", so the update has to replace the stored number and not add a second barcode.
    p.codigosBarras[0].codigoBarra = QStringLiteral("7891000100110");
    nuvem.gravar("produtos", ProdutoContract(p, QString()).toJson());
    produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p20"), QStringLiteral("update")));
    const auto local = ProdutoRepositoryLocal().getById(QStringLiteral("p20"));
    ASSERT_TRUE(local);
    ASSERT_EQ(local->codigosBarras.size(), 1u);
    EXPECT_EQ(local->codigosBarras[0].codigoBarra, QStringLiteral("7891000100110"));
}

TEST_F(ServicosProduto, ACustomerAddressTheCloudKeepsWithoutACityIsStoredSo) {
    QFile golden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/sincronizacao_contratos/golden/cliente.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    Json semCidade = Json::parse(golden.readAll().toStdString());
    // The key stays in the record with a null value, which is a different input from a record that
    // lacks the key.
    semCidade["clienteEnderecos"][0]["idCidade"] = nullptr;
    nuvem.gravar("clientes", semCidade);
    ClienteSincService clientes;
    clientes.sincFromCloud(mudanca(QStringLiteral("cliente"), QStringLiteral("cl1"), QStringLiteral("insert")));
    const auto aqui = ClienteRepositoryLocal().getById(QStringLiteral("cl1"));
    ASSERT_TRUE(aqui);
    ASSERT_EQ(aqui->clienteEnderecos.size(), 1u);
    // The missing city must come back as an empty reference on an address that is otherwise kept,
    // as the street checked next shows.
    EXPECT_FALSE(aqui->clienteEnderecos[0].cidade);
    EXPECT_EQ(aqui->clienteEnderecos[0].logradouro, QStringLiteral("Rua XV"));
}

// Covers two ways a pull can fail, a reference the cloud does not have and a record that cannot be
// converted. In both the error must reach the caller and no product row may remain.
TEST_F(ServicosProduto, AProductWhoseUnitTheCloudLacksIsNotStored) {
    ProdutoDto p = produto(QStringLiteral("p11"));
    nuvem.gravar("produtos", ProdutoContract(p, QString()).toJson());
    ProdutoSincService produtos;
    EXPECT_THROW(produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p11"), QStringLiteral("insert"))),
                 std::exception);
    EXPECT_FALSE(ProdutoRepositoryLocal().dataExists(QStringLiteral("p11")));
    // Bad JSON from the cloud: the conversion error, nothing stored.
    Json ruim = ProdutoContract(produto(QStringLiteral("p12")), QString()).toJson();
    // toJson() writes the price as 9.5, a decimal. The bare 10 is an integer to the JSON library,
    // and the conversion is expected to refuse it rather than widen it.
    ruim["precoVenda"] = 10;
    nuvem.gravar("produtos", ruim);
    try {
        produtos.sincFromCloud(mudanca(QStringLiteral("produto"), QStringLiteral("p12"), QStringLiteral("insert")));
        FAIL() << "an unreadable product was accepted";
    } catch (const AppException &e) {
        // The message matters because unit "u1" is missing from the cloud here too, so a failure
        // alone would not show its cause. This text ties it to the conversion. An exception of
        // another type is not caught and fails the test.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Registro inválido recebido da nuvem (produtos)"))) << e.message().toStdString();
    }
    EXPECT_FALSE(ProdutoRepositoryLocal().dataExists(QStringLiteral("p12")));
}

// The complement is saved through its own repository and never added to the group object. Finding
// it in the uploaded group shows that sincToCloud gathers it from the local database by subgroup.
// The queue entry carries only the entity name, id and operation.
TEST_F(ServicosProduto, AGroupGoesUpWithTheComplementsOfItsSubgroups) {
    ProdGrupoDto g = grupo(QStringLiteral("g1"), QStringLiteral("s1"));
    GrupoSincService grupos;
    grupos.repository().save(g);
    ProdComplementoDto c;
    c.fields.id = QStringLiteral("c1");
    c.nome = QStringLiteral("Gelo");
    c.idProdSubgrupo = QStringLiteral("s1");
    ProdComplementoItemDto item;
    item.descricao = QStringLiteral("Pouco");
    c.itens.push_back(item);
    ProdComplementoRepositoryLocal().save(c);
    SincronizacaoDto entrada;
    entrada.nomeEntidade = QStringLiteral("prod_grupo");
    entrada.idEntidade = QStringLiteral("g1");
    entrada.operacao = QStringLiteral("insert");
    grupos.sincToCloud(entrada);
    const auto enviado = nuvem.registro("grupos", "g1");
    ASSERT_TRUE(enviado);
    ASSERT_EQ((*enviado)["subgrupos"][0]["complementos"].size(), 1u);
    EXPECT_EQ((*enviado)["subgrupos"][0]["complementos"][0]["nome"], "Gelo");
}

// A patch of many products (the catalogue's, a printing point's) whose answer
// goes wrong is read back: the products the cloud holds with every value set
// are the patch done, each one of them changed; one the cloud failed and did
// not change passes its Portuguese failure on.
TEST_F(ServicosProduto, APatchWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    for (const char *id : {"p1", "p2"}) nuvem.gravar("produtos", ProdutoContract(produto(QString::fromLatin1(id)), QString()).toJson());
    ProdutoSincService produtos;
    IProdutoSincService &patch = produtos;
    struct Caso {
        const char *nome;
        std::function<void()> falha;
        bool vendido;      // the flag the patch sets
        QString mensagem;  // empty: done
    };
    // The flag alternates true, false, true so that every patch asks for a value the cloud does
    // not yet hold. Otherwise the read back could match by chance. In the first two cases the
    // cloud applies the patch and only the answer is spoiled; in the third it answers 500 and
    // changes nothing.
    const std::vector<Caso> casos = {
        {"answer lost", [&] { nuvem.perderResposta("PATCH", "/produtos"); }, true, {}},
        {"connection cut", [&] { nuvem.cortarResposta("PATCH", "/produtos"); }, false, {}},
        {"the cloud fails", [&] { nuvem.forcar("PATCH", "/produtos", 500); }, true,
         QStringLiteral("O servidor falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em "
                        "instantes.")},
    };
    // The flag's value in the cloud before the current case, which is what must remain if the
    // patch fails.
    bool antes = false;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<Operations> ops;
        // Both products go in one document, listed in the opposite order to how they were stored.
        for (const char *id : {"p2", "p1"})
            ops.push_back(Operations{QStringLiteral("VendidoNoCatalogo"), c.vendido, QString::fromLatin1(id), std::nullopt});
        // Set just before the patch, so that the failure falls on this request.
        c.falha();
        QString erro;
        std::vector<ProdutoContract> lidos;
        try {
            lidos = patch.updatePatch(JsonPatchDocument::build(std::move(ops)));
        } catch (const std::exception &e) {
            erro = exceptionText(e);
        }
        // Runs whether or not the patch threw, since the catch above ends the exception. A forced
        // failure left in place would spill into the next case.
        nuvem.naoForcar();
        EXPECT_EQ(erro.toStdString(), c.mensagem.toStdString());
        // Traced through the cases: the first expects true, the second false, and the third asks
        // for true but expects the false left by the second.
        const bool esperado = c.mensagem.isEmpty() ? c.vendido : antes;
        for (const char *id : {"p1", "p2"}) EXPECT_EQ((*nuvem.registro("produtos", id))["vendidoNoCatalogo"], esperado) << id;
        // A patch counted as done must also return both products with the new flag, even though
        // its own answer never arrived intact. After a failure the list stays empty and is not
        // checked.
        if (c.mensagem.isEmpty()) {
            ASSERT_EQ(lidos.size(), 2u);
            for (const auto &p : lidos) EXPECT_EQ(p.dto->vendidoNoCatalogo, c.vendido);
        }
        antes = esperado;
    }
}
