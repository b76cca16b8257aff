// Stock counts on the cloud wire, and a count finished by the fake cloud
// base: what it answers is what the count service writes.
#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_compra/nota_fiscal_compra_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dfe_config/dfe_config_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/entrada/entrada_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto_fornecedor/produto_fornecedor_sinc_service.h"
#include "tests/balanco_estoque/balanco_fixture.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"
#include "tests/support/nuvem_falsa.h"

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// The odd seconds and the 120 milliseconds are there on purpose: fields are compared whole after a
// round trip, so a lost fraction of a second would show.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
// The device id handed to the contracts. The invoice test further down also expects it as
// idDispositivo in a request where the caller never passes it.
const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
using Ajustes = std::vector<std::pair<QString, double>>;

void golden(const char *nome, const Json &j) { casos::goldenEm("sincronizacao_movimentos", nome, j); }

// A count of one line and one group. The counted quantity is a whole number and the previous stock
// is not, so the tests cover a double that must still travel as 3.0 as well as a plain 4.5. The
// line repeats the count's id, which the reader requires.
BalancoEstoqueDto contagem() {
    BalancoEstoqueDto b;
    b.fields.id = QStringLiteral("b1");
    b.fields.dataHoraCriado = kCriado;
    b.status = EnumStatusBalancoEstoque::finalizado;
    BalancoEstoqueItemDto i;
    i.fields.id = QStringLiteral("bi1");
    i.fields.dataHoraCriado = kCriado;
    i.idBalancoEstoque = QStringLiteral("b1");
    i.produto.fields.id = QStringLiteral("p1");
    i.produto.descricao = QStringLiteral("Arroz");
    i.qtdEstoque = 3;
    i.estoqueAnterior = 4.5;
    b.itens = {i};
    b.grupos = {{QStringLiteral("g1"), QStringLiteral("Mercearia")}};
    return b;
}

ProdutoFornecedorDto vinculo() {
    ProdutoFornecedorDto v;
    v.fields.id = QStringLiteral("pf1");
    v.fields.dataHoraCriado = kCriado;
    v.cpfCnpjFornecedor = QStringLiteral("11222333000181");
    v.idProduto = QStringLiteral("p1");
    v.unidadeNota = QStringLiteral("CX");
    v.quantidadeProduto = 12;
    v.codigoProdutoFornecedor = QStringLiteral("F-77");
    return v;
}

// The number also shapes the id and the access key, so invoices with different numbers never
// collide. For 123 the id is nfc123 and the key is the 25 fixed digits followed by 123 padded with
// zeros to 19, which makes 44 digits.
NotaFiscalCompraDto notaCompra(int numero = 123) {
    NotaFiscalCompraDto n;
    n.fields.id = QStringLiteral("nfc%1").arg(numero);
    n.fields.dataHoraCriado = kCriado;
    n.situacao = EnumSituacaoNotaFiscalCompra::entradaPendente;
    n.numero = numero;
    n.serie = 1;
    n.dataHoraEmissao = kCriado.addDays(-1);
    n.chaveAcesso = QStringLiteral("3524031122233300018155001%1").arg(numero, 19, 10, QLatin1Char('0'));
    n.valorTotal = 150;
    n.cpfCnpjFornecedor = QStringLiteral("11222333000181");
    n.nomeFornecedor = QStringLiteral("Alfa Distribuidora");
    // The length is given because the bytes include a zero: built from the bare literal, the array
    // would stop after four bytes. Six leading bytes and the ten of the tag make 16, and the 0xff
    // would not survive being treated as UTF-8 text.
    n.xmlCompactado = QByteArray("PK\x03\x04\x00\xff<nfeProc/>", 16);
    n.manifestacaoRealizada = true;
    return n;
}

// An entry made from notaCompra(). Its line costs 12 x 2.5 = 30, and the supplier has nothing but
// an id, which is enough because the entry is written with ids in place of whole records.
EntradaDto entradaDeNota() {
    EntradaDto e;
    e.fields.id = QStringLiteral("e1");
    e.fields.dataHoraCriado = kCriado;
    e.dataHora = kCriado.addSecs(-600);
    e.tipoEntrada = EnumTipoEntrada::notaFiscalCompra;
    e.fornecedor = FornecedorDto();
    e.fornecedor->fields.id = QStringLiteral("f1");
    e.notaFiscalCompra = notaCompra();
    EntradaItemDto i;
    i.fields.id = QStringLiteral("ei1");
    i.fields.dataHoraCriado = kCriado;
    i.idEntrada = QStringLiteral("e1");
    i.quantidade = 12;
    i.precoCusto = 2.5;
    i.precoCustoTotal = 30;
    i.numeroItemNotaFiscal = QStringLiteral("1");
    i.produto = ProdutoDto::novo();
    i.produto->fields.id = QStringLiteral("p1");
    e.itens = {i};
    return e;
}

}  // namespace

// Writes a count, compares it with the golden file and reads it back, then tries the limits: empty
// lists, no record at all, and inputs the reader must refuse. Lines refer to their product by id,
// so the description "Arroz" does not come back.
TEST(BalancoEstoqueContractTest, ACountCarriesItsLinesAndGroups) {
    const Json j = BalancoEstoqueContract(contagem(), kEu).toJson();
    golden("balanco_estoque.json", j);
    const auto lido = casos::ler<BalancoEstoqueContract>(j);
    ASSERT_TRUE(lido.dto);
    EXPECT_EQ(lido.dto->status, EnumStatusBalancoEstoque::finalizado);
    EXPECT_EQ(lido.dto->grupos, contagem().grupos);
    ASSERT_EQ(lido.dto->itens.size(), 1u);
    const auto &i = lido.dto->itens[0];
    EXPECT_EQ(i.fields, contagem().itens[0].fields);
    EXPECT_EQ(i.qtdEstoque, 3.0);
    EXPECT_EQ(i.estoqueAnterior, 4.5);
    EXPECT_EQ(i.produto.fields.id, QStringLiteral("p1"));
    EXPECT_FALSE(i.produto.fields.dataHoraCriado) << "the product read is a bare reference";
    EXPECT_TRUE(i.produto.descricao.isEmpty());

    BalancoEstoqueDto vazio = contagem();
    vazio.itens.clear();
    vazio.grupos.clear();
    // Empty lists are written as empty arrays, not as null or as missing keys.
    const Json v = BalancoEstoqueContract(vazio, kEu).toJson();
    EXPECT_EQ(v["itens"], Json::array());
    EXPECT_EQ(v["grupos"], Json::array());
    // Reading is more lenient than writing: a null "itens" and an absent "grupos" both give empty
    // lists. In these edits nullptr sets the key to null, while std::nullopt takes the key out.
    EXPECT_TRUE(casos::ler<BalancoEstoqueContract>(com(com(v, "itens", nullptr), "grupos", std::nullopt)).dto->grupos.empty());
    // With no record the plain values become null, yet the lists stay arrays.
    const Json semRegistro = BalancoEstoqueContract(std::nullopt, kEu).toJson();
    EXPECT_EQ(semRegistro["id"], nullptr);
    EXPECT_EQ(semRegistro["status"], nullptr);
    EXPECT_EQ(semRegistro["itens"], Json::array());

    const Json item = j["itens"][0];
    // The counterpart of the failing case below: the same edit with 3.0 is accepted, so the
    // refusal of 3 comes from the number's type and not from the way the line was rebuilt.
    EXPECT_EQ(casos::ler<BalancoEstoqueContract>(com(j, "itens", Json::array({com(item, "qtdEstoque", 3.0)}))).dto->itens[0].qtdEstoque,
              3.0);
    // A null product id is not an error; the line is read with a product that has no id.
    EXPECT_FALSE(casos::ler<BalancoEstoqueContract>(com(j, "itens", Json::array({com(item, "idProduto", nullptr)})))
                     .dto->itens[0]
                     .produto.fields.id);
    struct Caso {
        const char *nome;
        Json json;
    };
    // Each case spoils one thing in a document that was just read without trouble, so a case that
    // stops failing points at one rule. The quantities must be JSON floating-point numbers: 3 is
    // refused although it equals 3.0.
    const Caso falhas[] = {
        {"status desconhecido", com(j, "status", 7)},
        {"sem status", com(j, "status", std::nullopt)},
        {"qtdEstoque inteiro", com(j, "itens", Json::array({com(item, "qtdEstoque", 3)}))},
        {"estoqueAnterior inteiro", com(j, "itens", Json::array({com(item, "estoqueAnterior", 4)}))},
        {"item sem idBalancoEstoque", com(j, "itens", Json::array({com(item, "idBalancoEstoque", std::nullopt)}))},
        {"item que não é objeto", com(j, "itens", Json::array({"bi1"}))},
        {"grupo sem descricao", com(j, "grupos", Json::array({Json{{"id", "g1"}}}))},
        {"grupo que não é objeto", com(j, "grupos", Json::array({"g1"}))},
    };
    for (const Caso &c : falhas) EXPECT_TRUE(falha<BalancoEstoqueContract>(c.json)) << c.nome;
}

namespace {

// A real database and the count service with its real cloud side, talking
// to the fake cloud base.
class BalancoNaNuvem : public BalancoFixture {
public:
    void SetUp() override {
        // The base goes first because the sync service is built on balancos_. Cloud mode is turned
        // on last, once the fake and the service are in place.
        BalancoFixture::SetUp();
        nuvem_ = std::make_unique<NuvemFalsa>();
        sinc_ = std::make_shared<BalancoEstoqueSincService>(balancos_);
        usarNuvem(sinc_);
        setCloud(true);
    }
    void TearDown() override {
        // The fake cloud is released before the base is torn down, the reverse of the order in
        // SetUp.
        nuvem_.reset();
        BalancoFixture::TearDown();
    }
    // The cloud's answer: the count as sent (finished, with its own creation
    // time) and the adjustments given.
    void responder(const BalancoEstoqueDto &enviado, const Json &ajustes, const QString &idProdutoDevolvido = {}) {
        // Works on a copy, so the count that the test goes on to save is not touched. It must
        // already have an id, because that id is dereferenced for the lines.
        BalancoEstoqueDto b = enviado;
        // A fixed date, unlike the time of a count made during the test, so the stored row shows
        // whose creation time was kept.
        b.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
        for (auto &i : b.itens) {
            i.fields.dataHoraCriado = b.fields.dataHoraCriado;
            i.idBalancoEstoque = *b.fields.id;
            // Left empty, the products stay as sent. A value puts the same foreign product on
            // every line, for the case where the answer does not match the request.
            if (!idProdutoDevolvido.isEmpty()) i.produto.fields.id = idProdutoDevolvido;
        }
        nuvem_->forcar("POST", "/balancoEstoque/finalizar", 200, 1,
                       Json{{"balancoEstoque", sinc_->createContract(b).toJson()}, {"ajustesEstoque", ajustes}});
    }
    // Takes the fixture's adjustment and replaces its id, time and device with values of the
    // cloud, so that a stored row can be told from one computed on this terminal.
    Json ajusteDaNuvem(const ProdutoDto &p, double qtd) {
        ProdAjusteEstoqueDto a = ajuste(p, qtd);
        a.fields.id = QStringLiteral("ajuste-da-nuvem");
        a.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
        a.idDispositivo = QStringLiteral("dispositivo-nuvem");
        return ProdAjusteEstoqueContract(a, a.idDispositivo).toJson();
    }

    std::unique_ptr<NuvemFalsa> nuvem_;
    std::shared_ptr<BalancoEstoqueSincService> sinc_;
};

}  // namespace

// Stock is 4 and the count says 3, so the cloud answers with an adjustment of -1. The test follows
// it from the request body to the adjustment table, the resulting stock and the count returned by
// the service.
TEST_F(BalancoNaNuvem, ACountFinishedByTheCloudWritesTheCloudsAdjustments) {
    const auto a = comEstoque(QStringLiteral("A"), 4);
    auto b = balanco({item(a, 3)}, EnumStatusBalancoEstoque::finalizado);
    // Taken after the stock is set up and before the save, so that ajustesGravados(m) reports what
    // this save wrote.
    const auto m = marca();
    responder(b, Json::array({ajusteDaNuvem(a, -1)}));
    const auto salvo = service_->saveOrUpdate(b);

    const auto pedidos = nuvem_->pedidosCompletos();
    ASSERT_EQ(nuvem_->contar("POST", "/balancoEstoque/finalizar"), 1u);
    // Reading the last request relies on the finishing call being the final one that the save
    // makes.
    const Json corpo = Json::parse(pedidos.back().body);
    // 1 is the wire value for finalizado; the cloud receives the count already marked as finished.
    EXPECT_EQ(corpo["status"], 1);
    EXPECT_EQ(corpo["itens"][0]["idProduto"], a.fields.id->toStdString());
    EXPECT_EQ(corpo["itens"][0]["qtdEstoque"], 3.0);
    EXPECT_EQ(ajustesGravados(m), (Ajustes{{"A", -1}}));
    // The amount alone would not prove the origin, since a local calculation also gives 3 - 4 =
    // -1. The id shows that the cloud's own row was stored.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_ajuste_estoque WHERE id_prod_ajuste_estoque = 'ajuste-da-nuvem'"), 1);
    // 4 - 1 = 3: the adjustment is applied once. A second one computed here on top of the cloud's
    // would bring the stock below 3.
    EXPECT_EQ(estoque(a), 3);
    EXPECT_EQ(scalar("SELECT data_hora_criado FROM balanco_estoque").toString(), QStringLiteral("2026-03-01T09:00:00.000"));
    ASSERT_EQ(salvo.itens.size(), 1u);
    EXPECT_EQ(salvo.itens[0].produto.descricao, QStringLiteral("A")) << "the lines keep the full products sent";
}

// The same count is saved against five different answers. The first is accepted and leaves one
// more count and one adjustment; the other four must raise an error and leave both tables as they
// were.
TEST_F(BalancoNaNuvem, AnswersTheCountCannotTakeLeaveEverythingAsItWas) {
    const auto a = comEstoque(QStringLiteral("A"), 4);
    struct Caso {
        const char *nome;
        std::function<void(BalancoNaNuvem &, const BalancoEstoqueDto &)> preparar;
        // Carries two expectations: how many adjustments the save writes, and, when above zero,
        // that it succeeds and adds a count.
        size_t ajustes;
    };
    // Null and an empty array mean different things here. Null makes the service work out the
    // adjustments itself, which gives one, while the empty arrays below sit in answers that are
    // refused for another reason.
    const Caso casos[] = {
        {"null adjustments: the count is finished, its adjustments computed here",
         [](BalancoNaNuvem &t, const BalancoEstoqueDto &b) { t.responder(b, nullptr); }, 1},
        {"a line of a product that was not sent", [](BalancoNaNuvem &t, const BalancoEstoqueDto &b) {
             t.responder(b, Json::array(), QStringLiteral("produto-estranho"));
         }, 0},
        {"an adjustment that is not an object",
         [](BalancoNaNuvem &t, const BalancoEstoqueDto &b) { t.responder(b, Json::array({"x"})); }, 0},
        {"no count in the answer",
         [](BalancoNaNuvem &t, const BalancoEstoqueDto &) {
             t.nuvem_->forcar("POST", "/balancoEstoque/finalizar", 200, 1, Json{{"ajustesEstoque", Json::array()}});
         }, 0},
        {"the cloud refuses", [](BalancoNaNuvem &t, const BalancoEstoqueDto &) {
             t.nuvem_->forcar("POST", "/balancoEstoque/finalizar", 500);
         }, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = balanco({item(a, 3)}, EnumStatusBalancoEstoque::finalizado);
        // Both marks are taken again on each pass, because the cases share one database and the
        // first leaves its rows behind.
        const auto m = marca();
        const int antes = linhas("balanco_estoque");
        c.preparar(*this, b);
        // An empty text means that nothing was thrown. The error is kept as text so that it can be
        // shown when the outcome is not the expected one.
        const QString erro = falha([&] { service_->saveOrUpdate(b); });
        EXPECT_EQ(erro.isEmpty(), c.ajustes > 0) << erro.toStdString();
        EXPECT_EQ(ajustesGravados(m).size(), c.ajustes);
        EXPECT_EQ(linhas("balanco_estoque"), antes + (c.ajustes > 0 ? 1 : 0));
    }
}

// The wire key for the supplier's document is spelled "cpfCnpjForncedor", unlike the field in the
// record. Both writing and reading depend on that spelling, so correcting it on one side would
// break the exchange.
TEST(ProdutoFornecedorContractTest, TheSuppliersDocumentTravelsUnderTheCloudsKey) {
    const Json j = ProdutoFornecedorContract(vinculo(), kEu).toJson();
    golden("produto_fornecedor.json", j);
    const auto lido = casos::ler<ProdutoFornecedorContract>(j);
    EXPECT_EQ(lido.dto->cpfCnpjFornecedor, QStringLiteral("11222333000181"));
    EXPECT_EQ(lido.dto->quantidadeProduto, 12.0);
    EXPECT_EQ(lido.dto->codigoProdutoFornecedor, QStringLiteral("F-77"));
    EXPECT_EQ(lido.dto->fields, vinculo().fields);
    EXPECT_FALSE(casos::ler<ProdutoFornecedorContract>(com(j, "codigoProdutoFornecedor", nullptr)).dto->codigoProdutoFornecedor);
    // Moves the document to the regular spelling and drops the wire key. The reader must refuse
    // it, as it does not accept the two spellings as alternatives.
    Json grafiaCorrigida = com(j, "cpfCnpjForncedor", std::nullopt);
    grafiaCorrigida["cpfCnpjFornecedor"] = "11222333000181";
    struct Caso {
        const char *nome;
        Json json;
    };
    const Caso falhas[] = {
        {"documento sob a grafia corrigida", grafiaCorrigida},
        {"quantidadeProduto inteira", com(j, "quantidadeProduto", 12)},
        {"sem idProduto", com(j, "idProduto", std::nullopt)},
        {"sem unidadeNota", com(j, "unidadeNota", nullptr)},
    };
    for (const Caso &c : falhas) EXPECT_TRUE(falha<ProdutoFornecedorContract>(c.json)) << c.nome;
}

// Covers the calls that link, unlink and register a supplier's product. For each, the test
// prepares the cloud's answer, makes the call, and checks both the body sent and what the service
// made of the answer.
TEST_F(NuvemComBanco, SupplierLinksAreDecidedByTheCloudOneRequestEach) {
    ProdutoFornecedorSincService links;
    idaEVolta(links, vinculo(), "produtofornecedor");
    EXPECT_EQ(links.getNomeEntidade(), QStringLiteral("produto_fornecedor"));
    EXPECT_EQ(links.getDescricaoEntidade(), QStringLiteral("produtos de fornecedores"));

    // Reads the latest request each time it is called, so it has to be used before another request
    // goes out.
    auto ultimoCorpo = [&] { return Json::parse(nuvem.pedidosCompletos().back().body); };
    ProdutoFornecedorDto daNuvem = vinculo();
    // 12 is sent and 6 comes back, so a result of 6 can come from nothing but the cloud's copy.
    daNuvem.quantidadeProduto = 6;
    const Json resposta = ProdutoFornecedorContract(daNuvem, kEu).toJson();

    // Without a barcode: null goes, and a null answer gives none.
    nuvem.forcar("POST", "/produtofornecedor/vincular", 200, 1, Json{{"codigoBarras", nullptr}, {"produtoFornecedor", resposta}});
    auto v = links.vincularProdutoFornecedor(std::nullopt, QStringLiteral("p1"), vinculo());
    Json corpo = ultimoCorpo();
    EXPECT_EQ(corpo["idProduto"], "p1");
    EXPECT_EQ(corpo["codigoBarras"], nullptr);
    EXPECT_EQ(corpo["produtoFornecedor"]["cpfCnpjForncedor"], "11222333000181");
    EXPECT_FALSE(v.codigoBarras);
    EXPECT_EQ(v.produtoFornecedor.quantidadeProduto, 6.0);

    // With a barcode the cloud answers null for: the one sent comes back.
    ProdCodBarrasDto barras;
    barras.fields.id = QStringLiteral("cb1");
    barras.codigoBarra = QStringLiteral("7891234567895");
    barras.idProduto = QStringLiteral("p1");
    nuvem.forcar("POST", "/produtofornecedor/vincular", 200, 1, Json{{"codigoBarras", nullptr}, {"produtoFornecedor", resposta}});
    // The null answer is the same as before, but this time a barcode was sent. The service falls
    // back on that one, so the caller does not lose it.
    v = links.vincularProdutoFornecedor(barras, QStringLiteral("p1"), vinculo());
    EXPECT_EQ(ultimoCorpo()["codigoBarras"]["codigoBarra"], "7891234567895");
    ASSERT_TRUE(v.codigoBarras);
    EXPECT_EQ(v.codigoBarras->codigoBarra, barras.codigoBarra);

    // Status 204 comes without a body, and unlinking must accept that as success.
    nuvem.forcar("POST", "/produtofornecedor/desvincular", 204);
    links.desvincularProdutoFornecedor(std::nullopt, QStringLiteral("p1"), QStringLiteral("pf1"));
    // Compares the exact text, which fixes the order of the keys and requires the missing barcode
    // to be written as null and not left out.
    EXPECT_EQ(ultimoCorpo().dump(), R"({"idProduto":"p1","idCodigoBarras":null,"idProdutoFornecedor":"pf1"})");

    // A product made from an invoice line goes with its link; the cloud's
    // copies come back, and an answer without the product is refused.
    ProdutoDto novo = ProdutoDto::novo();
    novo.fields.dataHoraCriado = kCriado;
    novo.descricao = QStringLiteral("Arroz 5 kg");
    // Differs from the product sent in nothing but the description's capitals, so the result shows
    // whether the cloud's copy or the local one was returned.
    ProdutoDto guardado = novo;
    guardado.descricao = QStringLiteral("ARROZ 5 KG");
    nuvem.forcar("POST", "/produtofornecedor/cadastrar", 200, 1,
                 Json{{"produto", ProdutoContract(guardado, kEu).toJson()}, {"produtoFornecedor", resposta}});
    const auto c = links.cadastrarProdutoFornecedor(novo, vinculo());
    EXPECT_EQ(ultimoCorpo()["produto"]["descricao"], "Arroz 5 kg");
    EXPECT_EQ(ultimoCorpo()["produtoFornecedor"]["id"], "pf1");
    EXPECT_EQ(c.produto.descricao, QStringLiteral("ARROZ 5 KG"));
    EXPECT_EQ(c.produtoFornecedor.quantidadeProduto, 6.0);
    nuvem.forcar("POST", "/produtofornecedor/cadastrar", 200, 1, Json{{"produto", nullptr}, {"produtoFornecedor", resposta}});
    EXPECT_ANY_THROW(links.cadastrarProdutoFornecedor(novo, vinculo()));

    // An answer without the link is refused; so is being offline, before any request.
    nuvem.forcar("POST", "/produtofornecedor/vincular", 200, 1, Json{{"codigoBarras", nullptr}});
    EXPECT_ANY_THROW(links.vincularProdutoFornecedor(std::nullopt, QStringLiteral("p1"), vinculo()));
    // The number of requests is noted before going offline. Finding it unchanged afterwards shows
    // that the call gave up before sending anything, and did not merely fail on the way.
    const size_t antes = nuvem.pedidosCompletos().size();
    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_THROW(links.desvincularProdutoFornecedor(std::nullopt, QStringLiteral("p1"), QStringLiteral("pf1")),
                 SemConexaoInternetBaseCentralizada);
    ConnectivityUtils::setOnlineForTesting(true);
    EXPECT_EQ(nuvem.pedidosCompletos().size(), antes);
}

// Writes and reads an invoice, with the compressed XML as the delicate part: its bytes are not
// valid text, so they travel in base64 and must come back identical. The XML is optional, while
// the date of issue, the access key and the situation are not.
TEST(NotaFiscalCompraContractTest, AnInvoiceWritesItsLastChangeAndItsXmlInBase64) {
    const Json j = NotaFiscalCompraContract(notaCompra(), kEu).toJson();
    golden("nota_fiscal_compra.json", j);
    EXPECT_EQ(j["dataHoraUltimaAlteracao"], nullptr) << "always written, null without a last change";
    const auto lido = casos::ler<NotaFiscalCompraContract>(j);
    EXPECT_EQ(lido.dto->xmlCompactado, notaCompra().xmlCompactado) << "the bytes survive unchanged";
    EXPECT_EQ(lido.dto->situacao, EnumSituacaoNotaFiscalCompra::entradaPendente);
    EXPECT_EQ(lido.dto->valorTotal, 150.0);
    EXPECT_EQ(lido.dto->dataHoraEmissao, notaCompra().dataHoraEmissao);
    EXPECT_TRUE(lido.dto->manifestacaoRealizada);
    NotaFiscalCompraDto semXml = notaCompra();
    semXml.xmlCompactado.reset();
    const Json s = NotaFiscalCompraContract(semXml, kEu).toJson();
    EXPECT_EQ(s["xmlCompactado"], nullptr);
    EXPECT_FALSE(casos::ler<NotaFiscalCompraContract>(s).dto->xmlCompactado);
    // An absent key is read like a null one: the invoice has no XML, and no error is raised.
    EXPECT_FALSE(casos::ler<NotaFiscalCompraContract>(com(s, "xmlCompactado", std::nullopt)).dto->xmlCompactado);
    struct Caso {
        const char *nome;
        Json json;
    };
    // Covers wrong types as well as missing keys. The number rules run in both directions: the
    // total must be floating point, so 150 is refused, and the invoice number must be an integer,
    // so 123.5 is refused.
    const Caso falhas[] = {
        {"valorTotal inteiro", com(j, "valorTotal", 150)},
        {"situação desconhecida", com(j, "situacao", 9)},
        {"sem situação", com(j, "situacao", std::nullopt)},
        {"emissão em branco", com(j, "dataHoraEmissao", "")},
        {"sem emissão", com(j, "dataHoraEmissao", nullptr)},
        {"número com fração", com(j, "numero", 123.5)},
        {"sem manifestação", com(j, "manifestacaoRealizada", std::nullopt)},
        {"XML que não é texto", com(j, "xmlCompactado", 12)},
        {"sem chave de acesso", com(j, "chaveAcesso", std::nullopt)},
    };
    for (const Caso &c : falhas) EXPECT_TRUE(falha<NotaFiscalCompraContract>(c.json)) << c.nome;
}

// First the initial upload, which splits the stored invoices into pages, then the report of
// invoices found in a query. The report sends the list together with the cursor and must hand back
// the cloud's version of both.
TEST_F(NuvemComBanco, InvoicesGoInPagesOfFortyAndFoundOnesAreReportedWithTheCursor) {
    NotaFiscalCompraSincService notas;
    idaEVolta(notas, notaCompra(), "notaFiscalCompra");
    EXPECT_EQ(notas.getNomeEntidade(), QStringLiteral("nota_fiscal_compra"));
    EXPECT_EQ(notas.getDescricaoEntidade(), QStringLiteral("notas fiscais de compra"));

    // 85 invoices here go up in pages of 40, 40 and 5.
    for (int n = 1; n <= 85; ++n) {
        // Numbers 1001 to 1085 give every invoice its own id and access key, so none replaces
        // another in the table.
        auto nota = notaCompra(1000 + n);
        notas.repository().save(nota);
    }
    nuvem.esquecerPedidos();
    LoadingDialogController progresso{QStringLiteral("Aguarde...")};
    notas.enviarCargaInicial(progresso);
    std::vector<size_t> paginas;
    // Each page is one POST whose body is an array, so the array's size is the page's size. The
    // filter leaves out any other request made during the upload.
    for (const auto &p : nuvem.pedidosCompletos())
        if (p.method == "POST" && p.path.find("/notaFiscalCompra/carga-inicial") != std::string::npos)
            paginas.push_back(Json::parse(p.body).size());
    EXPECT_EQ(paginas, (std::vector<size_t>{40, 40, 5}));

    // The found invoices go with the cursor; the cloud's list and cursor come back.
    DfeConfigDto cursor;
    cursor.fields.id = QStringLiteral("dfe1");
    cursor.ultNSU = 10;
    cursor.maxNSU = 12;
    cursor.dataHoraProximaConsulta = kCriado;
    DfeConfigDto cursorDaNuvem = cursor;
    // The cursor goes out at 10 and the cloud answers 12, so the value in the result shows which
    // of the two the service returned.
    cursorDaNuvem.ultNSU = 12;
    const Json respostaVazia{{"notasFiscais", Json::array()}, {"dfeConfig", DfeConfigContract(cursorDaNuvem, kEu).toJson()}};
    nuvem.forcar("POST", "/notaFiscalCompra/notasConsultadas", 200, 1, respostaVazia);
    // Finding no invoice is still reported: the list goes as an empty array, because the cursor
    // has to reach the cloud anyway.
    auto r = notas.enviarNotasConsultadas({{}, cursor});
    Json corpo = Json::parse(nuvem.pedidosCompletos().back().body);
    EXPECT_EQ(corpo["notasFiscais"], Json::array());
    EXPECT_EQ(corpo["dfeConfig"]["ultNSU"], 10);
    EXPECT_TRUE(r.notasFiscais.empty());
    EXPECT_EQ(r.dfeConfig.ultNSU, 12);

    nuvem.forcar("POST", "/notaFiscalCompra/notasConsultadas", 200, 1,
                 Json{{"notasFiscais", Json::array({NotaFiscalCompraContract(notaCompra(7), kEu).toJson()})},
                      {"dfeConfig", DfeConfigContract(cursorDaNuvem, kEu).toJson()}});
    // Invoices 5 and 6 are sent and the prepared answer holds invoice 7, so the result must be the
    // cloud's list and not an echo of the one sent.
    r = notas.enviarNotasConsultadas({{notaCompra(5), notaCompra(6)}, cursor});
    corpo = Json::parse(nuvem.pedidosCompletos().back().body);
    ASSERT_EQ(corpo["notasFiscais"].size(), 2u);
    EXPECT_EQ(corpo["notasFiscais"][1]["numero"], 6);
    // The call takes no device id. The service adds that of this terminal to the invoices it
    // sends.
    EXPECT_EQ(corpo["notasFiscais"][0]["idDispositivo"], kEu.toStdString());
    ASSERT_EQ(r.notasFiscais.size(), 1u);
    EXPECT_EQ(r.notasFiscais[0].numero, 7);

    nuvem.forcar("POST", "/notaFiscalCompra/notasConsultadas", 200, 1, Json{{"dfeConfig", DfeConfigContract(cursor, kEu).toJson()}});
    EXPECT_ANY_THROW(notas.enviarNotasConsultadas({{}, cursor})) << "an answer without the list";
    nuvem.forcar("POST", "/notaFiscalCompra/notasConsultadas", 500);
    // A server error reaches the caller as an exception, so it cannot be mistaken for a report
    // that came back with no invoices.
    EXPECT_ANY_THROW(notas.enviarNotasConsultadas({{}, cursor}));
}

// Writing and reading an entry are not mirror images: the supplier and the invoice go out as ids,
// but are read from whole records. The entry's own output, read back, therefore has neither of
// them.
TEST(EntradaContractTest, AnEntryWritesIdsAndReadsWholeRecords) {
    EntradaSincService servico;
    const Json j = servico.entradaToJson(entradaDeNota(), kEu);
    golden("entrada.json", j);
    EXPECT_EQ(j["idNotaFiscalCompra"], "nfc123");
    EXPECT_FALSE(j.contains("fornecedor"));

    // Read back with only the ids, the entry has neither supplier nor invoice.
    auto lida = servico.entradaFromJson(j);
    ASSERT_TRUE(lida);
    EXPECT_FALSE(lida->fornecedor);
    EXPECT_FALSE(lida->notaFiscalCompra);
    EXPECT_EQ(lida->tipoEntrada, EnumTipoEntrada::notaFiscalCompra);
    EXPECT_EQ(lida->dataHora, entradaDeNota().dataHora);
    ASSERT_EQ(lida->itens.size(), 1u);
    EXPECT_EQ(lida->itens[0].precoCustoTotal, 30.0);
    EXPECT_EQ(lida->itens[0].numeroItemNotaFiscal, QStringLiteral("1"));
    EXPECT_EQ(lida->itens[0].produto->fields.id, QStringLiteral("p1"));
    // The product keeps its id and nothing of its creation date: like the lines of a stock count,
    // it is a reference to be completed from elsewhere.
    EXPECT_FALSE(lida->itens[0].produto->fields.dataHoraCriado);

    // With the whole records the cloud answers.
    FornecedorDto alfa;
    alfa.fields.id = QStringLiteral("f1");
    alfa.fields.dataHoraCriado = kCriado;
    alfa.nomeFantasia = QStringLiteral("Alfa");
    // Adds the whole records to the same document, next to the ids that it already has, and this
    // time both are read.
    Json completa = j;
    completa["fornecedor"] = FornecedorContract(alfa, kEu).toJson();
    completa["notaFiscalCompra"] = NotaFiscalCompraContract(notaCompra(), kEu).toJson();
    lida = servico.entradaFromJson(completa);
    ASSERT_TRUE(lida && lida->fornecedor && lida->notaFiscalCompra);
    EXPECT_EQ(lida->fornecedor->nomeFantasia, QStringLiteral("Alfa"));
    EXPECT_EQ(lida->notaFiscalCompra->chaveAcesso, notaCompra().chaveAcesso);

    // A manual entry has no invoice and here no supplier or lines either. The ids are then written
    // as null and the lines as an empty array, and a null list is still read as an empty one.
    EntradaDto manual = entradaDeNota();
    manual.tipoEntrada = EnumTipoEntrada::manual;
    manual.notaFiscalCompra.reset();
    manual.fornecedor.reset();
    manual.itens.clear();
    const Json m = servico.entradaToJson(manual, kEu);
    EXPECT_EQ(m["idNotaFiscalCompra"], nullptr);
    EXPECT_EQ(m["idFornecedor"], nullptr);
    EXPECT_EQ(m["itens"], Json::array());
    EXPECT_TRUE(servico.entradaFromJson(com(m, "itens", nullptr))->itens.empty());

    const Json item = j["itens"][0];
    // The accepted twin of the integer quantity below: 1.0 is read, 1 is refused.
    EXPECT_EQ(servico.entradaFromJson(com(j, "itens", Json::array({com(item, "quantidade", 1.0)})))->itens[0].quantidade, 1.0);
    struct Caso {
        const char *nome;
        Json json;
    };
    const Caso falhas[] = {
        {"sem dataHora", com(j, "dataHora", std::nullopt)},
        {"dataHora em branco", com(j, "dataHora", "")},
        {"sem tipoEntrada", com(j, "tipoEntrada", std::nullopt)},
        {"tipoEntrada desconhecido", com(j, "tipoEntrada", 0)},
        {"quantidade inteira", com(j, "itens", Json::array({com(item, "quantidade", 1)}))},
        {"item sem idEntrada", com(j, "itens", Json::array({com(item, "idEntrada", std::nullopt)}))},
        {"fornecedor que não é objeto", com(j, "fornecedor", "f1")},
        {"nota que não é objeto", com(j, "notaFiscalCompra", 5)},
    };
    // Unlike the contracts tested above, the service does not throw on a bad entry: it returns an
    // empty result, which callers have to check before use. The check after this loop uses the
    // first case, so that one must stay a document the contract refuses.
    for (const Caso &c : falhas) EXPECT_FALSE(servico.entradaFromJson(c.json)) << c.nome;
    EXPECT_TRUE(falha<EntradaContract>(falhas[0].json)) << "the wire record itself raises the error";
}
