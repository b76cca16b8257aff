// Filling the form from the product-lookup service, against a local fake of
// the service.
#include "cadastro_fixture.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <thread>

namespace {

using Json = nlohmann::ordered_json;

// Runs the form's controller against an HTTP server whose handler builds its answer when the
// request arrives, from resposta, status and demora, so a test changes those members and the next
// lookup sees them. escanearCodigoBarras returns the product and photos it found and leaves the
// form alone; usarProdutoEncontrado then puts them into the form, and salvar writes them. A lookup
// that fails throws, and falhaDe turns the exception into text that tests can compare. The
// requests the server recorded show what was sent, or that a refusal came before any request.
class CadastroAutomatico : public CadastroFixture {
public:
    void SetUp() override {
        CadastroFixture::SetUp();
        // The pattern accepts anything after the fixed path, so state and barcode reach the tests
        // as sent. Capturing this, not copies, is what lets a test change the answer after SetUp.
        fake.Get("/v1/produtos/consulta/(.*)", [this](const httplib::Request &, httplib::Response &res) {
            if (demora.count()) std::this_thread::sleep_for(demora);
            // Any other status goes out with no body at all, which the 204 case relies on for its
            // empty-answer message.
            if (status != 200) {
                res.status = status;
                return;
            }
            res.set_content(resposta.dump(), "application/json");
        });
        fake.start();
        // The address comes from the server, so it is set after start() and before a test creates
        // its controller.
        os::InstallationSettings::setForTesting("PRODUTO_API_URL", fake.base());
        os::InstallationSettings::setForTesting("PRODUTO_API_TOKEN", QString(244, 'T'));
        // A complete answer, from which tests erase or replace single keys. The percentages are
        // text, as in "18.5", and the unit is in lower case, so a lookup has to convert the former
        // and match the latter without regard to case.
        resposta = Json{{"descricao", "Refrigerante Cola 2L"},
                        {"unidade", "un"},
                        {"numero_casas_decimais", 0},
                        {"grupo", "Bebidas"},
                        {"subgrupo", "Refrigerantes"},
                        {"ncm", "22021000"},
                        {"cest", "0300700"},
                        {"cst_pis_cofins", "04"},
                        {"icms_fcp_uf",
                         {{"csosn", "500"}, {"p_red_bc", "12"}, {"p_aliq", "18.5"}, {"data_hora_conferencia", "2024-03-05 14:07:09"}}},
                        {"foto", QByteArray(TelasFixture::png(Qt::red)).toBase64().toStdString()}};
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the server goes before the base fixture.
        fake.stop();
        CadastroFixture::TearDown();
    }
    // The failure's text of a lookup; empty when it found something.
    QString falhaDe(ProdutoCadastroController &c, const QString &codigo) {
        try {
            // The result is dropped, as only the exception matters here. An exception with an
            // empty text would look like a success.
            c.escanearCodigoBarras(codigo);
        } catch (const std::exception &e) {
            return exceptionText(e);
        }
        return {};
    }

    FakeHttpServer fake;
    Json resposta;
    int status = 200;
    std::chrono::milliseconds demora{0};
};

TEST_F(CadastroAutomatico, FoundProductKeepsTheFormsPricesAndStock) {
    auto c = controller();
    c->load();
    // Points to the product the form holds, so reading p after the lookup shows whether the form
    // itself changed.
    auto p = c->produto.value();
    p->precoVenda = 9.9;
    p->qtdEstoque = 4;
    const auto achado = c->escanearCodigoBarras(QStringLiteral("7894900011517"));
    EXPECT_FALSE(c->loading.value());
    const auto &n = *achado.produto;
    // The found product carries the id of the form's product, so saving it later writes that same
    // product and not a second one.
    EXPECT_EQ(n.base.id, p->base.id);
    EXPECT_EQ(n.descricao.value(), "Refrigerante Cola 2L");
    EXPECT_EQ(n.prodUnidade.value().descricao, "UN");  // the stored unit, whatever the case
    EXPECT_TRUE(n.prodUnidade.value().fields.dataHoraCriado);
    EXPECT_EQ(n.prodGrupo.value().descricao, "Bebidas");
    EXPECT_FALSE(n.prodGrupo.value().fields.dataHoraCriado);  // new: stored with the form
    EXPECT_EQ(n.prodSubgrupo.value().descricao, "Refrigerantes");
    EXPECT_EQ(n.sitTribIcms.value()->codigo, "500");
    EXPECT_EQ(n.pRedBcEfetIcms.value(), 12.0);
    EXPECT_EQ(n.pAliqEfetIcms.value(), 18.5);
    EXPECT_EQ(n.sitTribPisCofins.value()->codigo, "04");
    // The answer has neither this field nor the origin checked next; they come out as an empty
    // text and origin 0.
    EXPECT_EQ(n.exTipi.value(), "");
    EXPECT_EQ(n.origemMercadoria.value()->codigo, 0);
    EXPECT_EQ(n.precoVenda.value(), 9.9);
    EXPECT_EQ(n.qtdEstoque.value(), 4);
    ASSERT_EQ(n.codigosBarras.value().size(), 1u);
    EXPECT_EQ(n.codigosBarras.value().front().codigoBarra, "7894900011517");
    ASSERT_EQ(achado.fotos->fotosVisiveis().size(), 1);
    EXPECT_EQ(achado.fotos->fotosVisiveis().front()->foto.value(), TelasFixture::png(Qt::red));
    // Shown day first: "2024-03-05 14:07:09" in the answer becomes "05/03/2024 14:07:09".
    EXPECT_EQ(c->dataUltimaVerificacao.value(), "05/03/2024 14:07:09");
    EXPECT_EQ(p->descricao.value(), "");  // the form keeps its product until the user takes it

    const auto pedido = fake.requests().front();
    EXPECT_EQ(pedido.target, "/v1/produtos/consulta/SP/7894900011517");
    EXPECT_EQ(pedido.header("token"), std::string(244, 'T'));

    // Taken and saved: the new group and subgroup are stored with the product.
    c->usarProdutoEncontrado(achado);
    EXPECT_TRUE(c->formChanged);
    // The answer brought CSOSN 500, so the product has its own ICMS settings and the default
    // switch goes off.
    EXPECT_FALSE(c->icmsConfigPadrao.value());
    const ProdutoDto salvo = c->salvar();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_subgrupo WHERE descricao = 'Refrigerantes'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT codigo_barra FROM prod_cod_barras WHERE id_produto = ?", {*salvo.fields.id}).toString(), "7894900011517");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_foto WHERE id_produto = ?", {*salvo.fields.id}).toInt(), 1);
}

TEST_F(CadastroAutomatico, RefusalsAndFailures) {
    auto c = controller();
    c->load();
    struct Caso {
        const char *nome;
        // Runs after the loop has restored the good answer, status and company, so each case
        // differs from them in one thing only.
        std::function<void()> preparar;
        QString codigo;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"6 dígitos", [] {}, "123456", "Código de barras informado é invalido."},
        {"começa com símbolo", [] {}, "-1234567", "Código de barras informado é invalido."},
        {"sem descricao", [this] { resposta.erase("descricao"); }, "7894900011517",
         "Nenhum produto encontrado com o código de barras: 7894900011517"},
        {"204", [this] { status = 204; }, "7894900011517", "Resposta vazia."},
        {"CSOSN desconhecido", [this] { resposta["icms_fcp_uf"]["csosn"] = "999"; }, "7894900011517",
         "Situação tributária de ICMS não encontrada"},
        {"CST desconhecido", [this] { resposta["cst_pis_cofins"] = "77"; }, "7894900011517", "Situação tributária não encontrada"},
        {"sem UF", [this] { empresa(QStringLiteral("12345678000199"), std::nullopt); }, "7894900011517",
         "Os dados da empresa, nas configurações, estão incompletos."},
    };
    // Copied before the loop because several cases erase or overwrite keys of resposta itself.
    const Json original = resposta;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        resposta = original;
        status = 200;
        empresa(QStringLiteral("12345678000199"), QStringLiteral("SP"));
        caso.preparar();
        // One controller serves all the cases, so a failed lookup must leave it able to run the
        // next one.
        EXPECT_EQ(falhaDe(*c, caso.codigo), caso.mensagem);
        EXPECT_FALSE(c->loading.value());
    }
    // The two first were refused before any request.
    EXPECT_EQ(fake.requests().size(), 4u);
    EXPECT_EQ(c->produto.value()->descricao.value(), "");
}

TEST_F(CadastroAutomatico, AStalledAnswerEndsInTheClientsTimeOut) {
    auto c = controller();
    c->load();
    // The limit is far below the server's delay, 300 against 1500 milliseconds, so the client
    // gives up before the answer comes.
    c->timeoutConsulta = 300;
    demora = std::chrono::milliseconds(1500);
    const QString mensagem = falhaDe(*c, QStringLiteral("7894900011517"));
    EXPECT_FALSE(mensagem.isEmpty());
    // The wording may be English or Portuguese, so either word will do.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Timeout"), Qt::CaseInsensitive) ||
                mensagem.contains(QStringLiteral("tempo"), Qt::CaseInsensitive))
        << mensagem.toStdString();
    EXPECT_FALSE(c->loading.value());
}

// The barcode and the state are path segments: "/", "?" and "#" travel
// encoded and cannot change the request's path or query.
TEST_F(CadastroAutomatico, CodeAndStateArePercentEncoded) {
    auto c = controller();
    c->load();
    empresa(QStringLiteral("12345678000199"), QStringLiteral("s/p"));
    c->escanearCodigoBarras(QStringLiteral("789/12?3#x"));
    const auto pedido = fake.requests().front();
    // The state is upper-cased and then encoded, "s/p" giving "S%2FP". In the barcode "/" becomes
    // %2F, "?" becomes %3F and "#" becomes %23, which leaves the query empty.
    EXPECT_EQ(pedido.target, "/v1/produtos/consulta/S%2FP/789%2F12%3F3%23x");
    EXPECT_TRUE(pedido.query.empty());
    // Dots need no encoding, and two of them inside a longer segment do not climb a directory, so
    // this code travels unchanged.
    const auto barras = c->escanearCodigoBarras(QStringLiteral("789..12345")).produto->codigosBarras.value();
    EXPECT_EQ(fake.requests().back().target, "/v1/produtos/consulta/S%2FP/789..12345");
    EXPECT_EQ(barras.front().codigoBarra, "789..12345");
}

TEST_F(CadastroAutomatico, ACodeHeldByAnotherProductIsRefusedBeforeAnyRequest) {
    ProdutoDto outro = produto(QStringLiteral("Guaraná"));
    ProdCodBarrasDto b;
    b.codigoBarra = QStringLiteral("7894900011517");
    outro.codigosBarras = {b};
    // The saved copy replaces the local one because the ids of the product and of its barcode row
    // are compared further down.
    outro = s->produto->saveOrUpdate(outro);
    auto c = controller();
    c->load();
    EXPECT_EQ(falhaDe(*c, QStringLiteral("7894900011517")),
              "Este código de barras já está cadastrado no produto \"Guaraná\"");
    EXPECT_TRUE(fake.requests().empty());

    // Held only by the form's own product: the found barcode takes its row.
    auto e = editar(*outro.fields.id);
    const auto achado = e->escanearCodigoBarras(QStringLiteral("7894900011517"));
    EXPECT_EQ(achado.produto->codigosBarras.value().front().fields.id, outro.codigosBarras.front().fields.id);
    e->usarProdutoEncontrado(achado);
    e->salvar();
    // Reusing the row's id makes the save update that row; a new id would have left a second one.
    EXPECT_EQ(contar("prod_cod_barras"), 1);
}

TEST_F(CadastroAutomatico, AnswerWithoutUnitOrGroupKeepsTheForms) {
    resposta.erase("unidade");
    resposta.erase("grupo");
    resposta.erase("subgrupo");
    auto c = controller();
    c->load();
    const auto achado = c->escanearCodigoBarras(QStringLiteral("7894900011517"));
    EXPECT_EQ(achado.produto->prodUnidade.value().descricao, "UN");
    EXPECT_EQ(achado.produto->prodGrupo.value().descricao, "Geral");
    // The form's group stays but its subgroup is blanked, description included, so the old choice
    // is not carried over silently.
    EXPECT_EQ(achado.produto->prodSubgrupo.value().descricao, std::nullopt);
    c->usarProdutoEncontrado(achado);
    // The only subgroup of the group is not put back by the defaults: the
    // user chooses one before saving.
    EXPECT_EQ(c->produto.value()->prodGrupo.value().descricao, "Geral");
}

}  // namespace
