// The product with its children, the sub-records that travel alone (photos,
// flavours, stock adjustments) and the printing point, as the cloud base
// reads and writes them.
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_composicao_item/prod_composicao_item_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_foto/prod_foto_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_contract.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// A fixed creation time with a millisecond part. It is compared exactly after the round trip, so a
// format that drops the .120 would fail.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));

// A product with one child of each kind and nearly every optional part filled. The reading cases
// take its JSON as their valid starting point, so a change here moves the golden file and can
// alter which error those cases meet first.
ProdutoDto pizza() {
    ProdutoDto p = ProdutoDto::novo();
    p.fields.id = QStringLiteral("p1");
    p.fields.dataHoraCriado = kCriado;
    // Set on purpose although it does not travel: the round trip expects it to come back empty.
    // qtdEstoque below plays the same part and comes back as 0 instead of 7.
    p.fields.dataHoraUltimaAlteracao = kCriado.addDays(1);
    p.descricao = QStringLiteral("Pizza grande");
    p.prodUnidade.fields.id = QStringLiteral("u1");
    p.prodGrupo.fields.id = QStringLiteral("g1");
    // Only the subgroup's id is given, not its group. The reader has to fill in idProdGrupo from
    // the product's own group, g1.
    p.prodSubgrupo.fields.id = QStringLiteral("s1");
    p.precoCusto = 20;
    p.outrosCustos = 5;
    p.margem = 100;
    p.precoVenda = 52.5;
    p.qtdEstoque = 7;
    p.qtdEstoqueMinimo = 2;
    p.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
    p.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99"));
    p.ncm = QStringLiteral("19059090");
    p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
    p.codigoProduto = 42;
    ProdCodBarrasDto b;
    b.fields.id = QStringLiteral("b1");
    b.codigoBarra = QStringLiteral("7891234567895");
    b.idProduto = p.fields.id;
    p.codigosBarras.push_back(b);
    ProdAjusteEstoqueDto a;
    a.fields.id = QStringLiteral("a1");
    a.idProduto = QStringLiteral("p1");
    // A device other than the sender, so the test can tell whether the wire record keeps it or
    // takes the sender's.
    a.idDispositivo = QStringLiteral("outro-dispositivo");
    a.qtdAjuste = 7;
    p.ajustesEstoques.push_back(a);
    p.vendidoNoIFood = true;
    p.idProdutoIFood = QStringLiteral("ifood-p1");
    // This type and the multissabor object below belong together: when a record with this type is
    // read, a missing or incomplete object is an error.
    p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    ProdMultissaborDto m;
    m.idProduto = QStringLiteral("p1");
    m.limiteSabores = 2;
    m.formaCalculoMultissabor = EnumFormaCalculoMultissabor::maiorPreco;
    p.multissabor = m;
    ProdComplementoDto c;
    c.fields.id = QStringLiteral("c1");
    c.nome = QStringLiteral("Bordas");
    c.limiteMinimo = 0;
    c.limiteMaximo = 1;
    c.idProdSubgrupo = QStringLiteral("s1");
    c.tipoComplemento = EnumTipoComplemento::borda;
    p.complementos.push_back(c);
    ProdPrecoPlataformaDto pp;
    pp.fields.id = QStringLiteral("pp1");
    pp.plataformaVenda = EnumPlataformaVenda::iFood;
    pp.precoVenda = 60;
    pp.idProduto = p.fields.id;
    p.precosPlataforma.push_back(pp);
    p.exibidoNoMenuDigital = true;
    p.codigoProdutoBalancaEtiquetadora = 15;
    p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
    // Only the id is set here. After the round trip the printing point is expected with 48 columns
    // and an empty description.
    PontoImpressaoConfigDto ponto;
    ponto.fields.id = QStringLiteral("pi1");
    p.pontoImpressao = ponto;
    p.producaoPropria = true;
    p.ingredientes = QStringLiteral("Massa, molho");
    return p;
}

}  // namespace

TEST(ProdutoContractTest, AProductGoesUpWithTheCloudsKeysAndComesBackWhole) {
    const Json j = ProdutoContract(pizza(), QStringLiteral("d1")).toJson();
    casos::golden("produto.json", j);
    // Every child carries the sender, whichever device made it.
    EXPECT_EQ(j["ajustesEstoques"][0]["idDispositivo"], "d1");
    EXPECT_EQ(j["codigosBarras"][0]["idDispositivo"], "d1");

    // lido must stay alive as long as p is used, since p refers to the DTO it holds.
    const auto lido = casos::ler<ProdutoContract>(j);
    const ProdutoDto &p = *lido.dto;
    EXPECT_EQ(lido.idDispositivo, QStringLiteral("d1"));
    EXPECT_EQ(p.fields.id, QStringLiteral("p1"));
    EXPECT_EQ(p.fields.dataHoraCriado, kCriado);
    EXPECT_FALSE(p.fields.dataHoraUltimaAlteracao);  // not written
    EXPECT_EQ(p.qtdEstoque, 0);  // the stock on hand does not travel
    // The fixture never set this; it is the reader that copies the product's group into the
    // subgroup.
    EXPECT_EQ(p.prodSubgrupo.idProdGrupo, QStringLiteral("g1"));
    EXPECT_EQ(p.codigoProduto, 42);
    EXPECT_EQ(p.sitTribIcms->codigo, QStringLiteral("102"));
    // Assertions guard the optional parts and the lists, because the lines after them dereference
    // or index without a check.
    ASSERT_TRUE(p.multissabor);
    EXPECT_EQ(p.multissabor->formaCalculoMultissabor, EnumFormaCalculoMultissabor::maiorPreco);
    EXPECT_EQ(p.multissabor->limiteSabores, 2);
    ASSERT_EQ(p.precosPlataforma.size(), 1u);
    EXPECT_EQ(p.precosPlataforma[0].plataformaVenda, EnumPlataformaVenda::iFood);
    ASSERT_EQ(p.complementos.size(), 1u);
    EXPECT_EQ(p.complementos[0].idProdSubgrupo, QStringLiteral("s1"));
    ASSERT_TRUE(p.pontoImpressao);
    EXPECT_EQ(p.pontoImpressao->numeroColunas, 48);
    EXPECT_EQ(p.pontoImpressao->descricao, QString());
    // The fixture's outro-dispositivo is gone: writing put the sender in its place, so the maker
    // of an adjustment is not kept when it travels inside a product.
    EXPECT_EQ(p.ajustesEstoques[0].idDispositivo, QStringLiteral("d1"));
    // Written again, the same object.
    EXPECT_EQ(ProdutoContract(p, QStringLiteral("d1")).toJson().dump(), j.dump());
}

TEST(ProdutoContractTest, ReadingCases) {
    const Json j = ProdutoContract(pizza(), QStringLiteral("d1")).toJson();
    // valor without a value removes the key, while a Json null writes null. erro is looked for
    // inside the message, so a key name is enough to show which field was refused.
    struct Caso {
        const char *nome;
        const char *chave;
        std::optional<Json> valor;
        const char *erro;  // null: it reads
    };
    // Prices must be JSON decimals: 10 is refused though 10.0 passes, which is why the unknown
    // platform row uses 10.0; with 10 it would stop at the price and never reach platform 5. A
    // missing price or ICMS situation reads, but a code that is given and not found fails.
    const Caso casos_[] = {
        {"no description", "descricao", std::nullopt, "descricao"},
        {"a price without fraction", "precoVenda", 10, "precoVenda"},
        {"no price", "precoVenda", std::nullopt, nullptr},
        {"no ICMS situation", "cstIcms", std::nullopt, nullptr},
        {"an unknown ICMS situation", "cstIcms", "999", "Situação tributária de ICMS não encontrada"},
        {"an unknown PIS/COFINS situation", "cstPisCofins", "49", "Situação tributária não encontrada"},
        {"an unknown origin", "origemMercadoria", 9, "Nenhuma origem da mercadoria encontrada com o código 9."},
        {"own production missing", "producaoPropria", std::nullopt, "producaoPropria"},
        {"financial product null", "produtoFinanceiro", nullptr, "produtoFinanceiro"},
        {"multi-flavour without its object", "multissabor", nullptr, "multissabor"},
        {"multi-flavour without price rule", "multissabor", Json{{"idProduto", "p1"}}, "formaCalculoMultissabor"},
        {"an unknown price rule", "multissabor", Json{{"idProduto", "p1"}, {"formaCalculoMultissabor", 7}}, "formaCalculoMultissabor"},
        {"a platform price as an integer", "precosPlataforma", Json::array({{{"precoVenda", 10}, {"plataformaVenda", 0}}}),
         "precoVenda"},
        {"an unknown platform", "precosPlataforma", Json::array({{{"precoVenda", 10.0}, {"plataformaVenda", 5}}}),
         "plataformaVenda"},
        {"a bad complement", "complementos", Json::array({{{"limiteMaximo", 1}}}), "limiteMaximo"},
        {"an adjustment without product", "ajustesEstoques", Json::array({{{"idDispositivo", "d"}, {"qtdAjuste", 1.0}}}),
         "idProduto"},
        {"barcodes not a list", "codigosBarras", Json::object(), "codigosBarras"},
    };
    for (const Caso &c : casos_) {
        SCOPED_TRACE(c.nome);
        const auto erro = falha<ProdutoContract>(com(j, c.chave, c.valor));
        // A row without an expected error must read. The text behind << is evaluated only when the
        // check fails, that is when erro holds a message, so the dereference is never reached on
        // an empty value.
        if (!c.erro) {
            EXPECT_FALSE(erro) << *erro;
            continue;
        }
        ASSERT_TRUE(erro);
        EXPECT_NE(erro->find(c.erro), std::string::npos) << *erro;
    }
    // A plain product ignores any multi-flavour object.
    Json normal = com(com(j, "tipoProdutoComposicao", 1), "multissabor", Json{{"x", 1}});
    EXPECT_FALSE(casos::ler<ProdutoContract>(normal).dto->multissabor);
    // An unknown composition type falls back to normal instead of failing, unlike an unknown
    // platform or price rule.
    EXPECT_EQ(casos::ler<ProdutoContract>(com(j, "tipoProdutoComposicao", 9)).dto->tipoProdutoComposicao,
              EnumTipoProdutoComposicao::normal);
    // The old interim form is no product: no description, no flags, an integer price.
    EXPECT_TRUE(falha<ProdutoContract>(Json{{"id", "a"}, {"precoVenda", 10}}));
}

// What is written depends on the product type and not only on the record: a multi-flavour product
// without its record gives an object with four null keys, a normal product a plain null.
TEST(ProdutoContractTest, AMultiFlavourProductWithoutItsRecordWritesAnObjectOfNulls) {
    ProdutoDto p = pizza();
    p.multissabor.reset();
    const Json m = ProdutoContract(p, QString()).toJson()["multissabor"];
    // Compared as text so that the order of the four keys counts too.
    EXPECT_EQ(m.dump(), R"({"limiteSabores":null,"formaCalculoMultissabor":null,"idProduto":null,"tipoProdutoComposicao":null})");
    p.tipoProdutoComposicao = EnumTipoProdutoComposicao::normal;
    EXPECT_EQ(ProdutoContract(p, QString()).toJson()["multissabor"], nullptr);
}

// The DTO says d2 and the contract d1. The contract's device is the one written, as the read at
// the end confirms.
TEST(ProdutoContractTest, StockAdjustmentsTravelAloneWithTheirOwnDevice) {
    ProdAjusteEstoqueDto a;
    a.fields.id = QStringLiteral("a1");
    a.fields.dataHoraCriado = kCriado;
    a.idProduto = QStringLiteral("p1");
    a.idDispositivo = QStringLiteral("d2");
    a.qtdAjuste = -2.5;
    a.idEntrada = QStringLiteral("e1");
    const Json j = ProdAjusteEstoqueContract(a, QStringLiteral("d1")).toJson();
    casos::golden("prod_ajuste_estoque.json", j);
    struct Escrita {
        double qtd;
        const char *escrito;
    };
    // The quantity is rounded to three decimals and keeps a decimal point. 0.0004 rounds to 0.0,
    // -0.0004 gives the same without a minus sign, -0.001 is just large enough to stay, and 3
    // becomes 3.0. The check uses dump() because as numbers 0.0 equals -0.0 and 3 equals 3.0.
    for (const Escrita &e : {Escrita{0.0004, "0.0"}, Escrita{-0.0004, "0.0"}, Escrita{-0.001, "-0.001"}, Escrita{3, "3.0"}}) {
        a.qtdAjuste = e.qtd;
        EXPECT_EQ(ProdAjusteEstoqueContract(a, QString()).toJson()["qtdAjuste"].dump(), e.escrito) << e.qtd;
    }
    // Without a record the quantity is written as 0.0, not as null, which the reader would refuse.
    EXPECT_EQ(ProdAjusteEstoqueContract(std::nullopt, QString()).toJson()["qtdAjuste"].dump(), "0.0");
    struct Leitura {
        const char *nome;
        const char *chave;
        std::optional<Json> valor;
        std::optional<double> qtd;  // none: fails
    };
    // Reading is more lenient here than for the product's prices: an integer or a numeric text
    // such as "2.5" is converted. Null and text that is no number still fail and do not turn into
    // 0.
    const Leitura casos_[] = {
        {"an integer converts", "qtdAjuste", 3, 3.0},
        {"a numeric text converts", "qtdAjuste", "2.5", 2.5},
        {"null fails", "qtdAjuste", nullptr, std::nullopt},
        {"a text that is no number fails", "qtdAjuste", "muito", std::nullopt},
        {"its device is required", "idDispositivo", std::nullopt, std::nullopt},
        {"its product is required", "idProduto", nullptr, std::nullopt},
    };
    for (const Leitura &c : casos_) {
        SCOPED_TRACE(c.nome);
        // falha fills r with what was read, so a row that succeeds can have its quantity checked
        // without a second read.
        ProdAjusteEstoqueContract r;
        const auto erro = falha<ProdAjusteEstoqueContract>(com(j, c.chave, c.valor), &r);
        // One check covers both directions: an error is expected exactly when the row has no
        // quantity. value_or keeps the message usable when there was no error to print.
        ASSERT_EQ(erro.has_value(), !c.qtd) << erro.value_or("");
        if (!erro) {
            EXPECT_EQ(r.dto->qtdAjuste, *c.qtd);
        }
    }
    const auto lido = casos::ler<ProdAjusteEstoqueContract>(j);
    EXPECT_EQ(lido.dto->idDispositivo, QStringLiteral("d1"));
    EXPECT_EQ(lido.dto->idEntrada, QStringLiteral("e1"));
}

TEST(ProdutoContractTest, PhotosAndFlavours) {
    ProdFotoDto f;
    f.fields.id = QStringLiteral("f1");
    f.fields.dataHoraCriado = kCriado;
    f.idProduto = QStringLiteral("p1");
    f.principal = true;
    f.foto = QByteArray("\x89PNG\r\n", 6);
    const Json j = ProdFotoContract(f, QStringLiteral("d1")).toJson();
    casos::golden("prod_foto.json", j);
    // A photo contract without a record cannot be written at all, whereas the stock adjustment and
    // the printing point write a record of default or null values.
    EXPECT_THROW(ProdFotoContract(std::nullopt, QStringLiteral("d1")).toJson(), std::exception);
    // Reading keeps the device id the wire record was made with.
    ProdFotoContract lido(std::nullopt, QStringLiteral("este"));
    // The contract starts out with este and the JSON carries d1. Afterwards este is still there:
    // fromJson fills the DTO but leaves the device alone, unlike the product reader, which takes
    // it from the wire.
    lido.fromJson(j);
    EXPECT_EQ(lido.idDispositivo, QStringLiteral("este"));
    EXPECT_EQ(lido.dto->foto, f.foto);
    // A photo record may come without its picture and then reads as having none, but a picture
    // that is present must be valid Base64.
    EXPECT_FALSE(casos::ler<ProdFotoContract>(com(j, "foto", std::nullopt)).dto->foto);
    EXPECT_TRUE(falha<ProdFotoContract>(com(j, "foto", "não é base64!")));
    EXPECT_TRUE(falha<ProdFotoContract>(com(j, "principal", std::nullopt)));

    ProdComposicaoItemDto sabor;
    sabor.fields.id = QStringLiteral("ci1");
    sabor.idProdutoComposto = QStringLiteral("p1");
    // A flavour refers to its product through a full ProdutoDto, of which only the id is set here.
    // That id is all the check on idProdutoItem() needs after the read.
    sabor.produtoItem = std::make_shared<ProdutoDto>();
    sabor.produtoItem->fields.id = QStringLiteral("p2");
    sabor.qtd = 0.5;
    const Json s = ProdComposicaoItemContract(sabor, QStringLiteral("d1")).toJson();
    casos::golden("prod_composicao_item.json", s);
    const auto saborLido = casos::ler<ProdComposicaoItemContract>(s);
    EXPECT_EQ(saborLido.dto->idProdutoItem(), QStringLiteral("p2"));
    EXPECT_EQ(saborLido.dto->qtd, 0.5);
    // The same strictness as for prices: the integer 1 is refused although half a portion, 0.5,
    // reads.
    EXPECT_TRUE(falha<ProdComposicaoItemContract>(com(s, "qtd", 1)));
}

TEST(PontoImpressaoConfigContractTest, KeysInTheirOrderAndStrictReading) {
    PontoImpressaoConfigDto p;
    p.fields.id = QStringLiteral("pi1");
    p.fields.dataHoraCriado = kCriado;
    p.fields.dataHoraUltimaAlteracao = kCriado;
    p.descricao = QStringLiteral("Cozinha");
    p.servidor = QStringLiteral("192.168.0.20");
    p.porta = QStringLiteral("9100");
    // 58 mm differs from the 80 mm that the reader falls back to, so the cases can tell a value
    // that was kept from one that was replaced.
    p.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressora::bobina58MM;
    p.numeroColunas = 32;
    p.aumentarFonteImpressao = true;
    p.impressaoHabilitada = true;
    p.monitorKdsHabilitado = true;
    p.monitorKdsIdVinculacao = QStringLiteral("kds-1");
    const Json j = PontoImpressaoConfigContract(p, QStringLiteral("d1")).toJson();
    casos::golden("ponto_impressao_config.json", j);
    EXPECT_EQ(casos::ler<PontoImpressaoConfigContract>(j).dto->descricao, p.descricao);
    struct Caso {
        const char *nome;
        const char *chave;
        std::optional<Json> valor;
        bool falha;
        // The width expected after a successful read. Rows that leave the paper width alone use
        // this default, the value the fixture wrote.
        EnumTamanhoBobinaImpressora bobina = EnumTamanhoBobinaImpressora::bobina58MM;
    };
    // The paper width is the lenient field: null and the unknown number 77 both become 80 mm. That
    // holds only for numbers and null, as the text "58" fails. The column count must be an
    // integer, so 48.0 is refused, and a null server is an error too.
    const Caso casos_[] = {
        {"no description", "descricao", std::nullopt, true},
        {"columns with a fraction", "numeroColunas", 48.0, true},
        {"no columns", "numeroColunas", std::nullopt, true},
        {"no server", "servidor", nullptr, true},
        {"larger font missing", "aumentarFonteImpressao", std::nullopt, true},
        {"a null paper width", "tamanhoBobinaImpressora", nullptr, false, EnumTamanhoBobinaImpressora::bobina80MM},
        {"an unknown paper width", "tamanhoBobinaImpressora", 77, false, EnumTamanhoBobinaImpressora::bobina80MM},
        {"a paper width as text", "tamanhoBobinaImpressora", "58", true},
        {"no kitchen display link", "monitorKdsIdVinculacao", std::nullopt, false},
    };
    for (const Caso &c : casos_) {
        SCOPED_TRACE(c.nome);
        PontoImpressaoConfigContract r;
        const auto erro = falha<PontoImpressaoConfigContract>(com(j, c.chave, c.valor), &r);
        // An error must appear exactly where the row announces one. The width is checked only
        // after a successful read, because r has no dependable DTO otherwise.
        ASSERT_EQ(erro.has_value(), c.falha) << erro.value_or("");
        if (!erro) {
            EXPECT_EQ(r.dto->tamanhoBobinaImpressora, c.bobina);
        }
    }
    // The table only shows that a record without this key reads; this adds that the link is then
    // without a value.
    EXPECT_FALSE(casos::ler<PontoImpressaoConfigContract>(com(j, "monitorKdsIdVinculacao", std::nullopt)).dto->monitorKdsIdVinculacao);
    // Without a record the switch is written as null and not as false.
    EXPECT_EQ(PontoImpressaoConfigContract(std::nullopt, QString()).toJson()["impressaoHabilitada"], nullptr);
}
