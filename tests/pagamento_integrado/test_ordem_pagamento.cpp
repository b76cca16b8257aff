/*
 * Checks how a sale turns into a payment order, how that order is sent, read back and cancelled
 * over HTTP, and how a POS is linked and unlinked. The factory tests build sales in memory and
 * inspect the resulting DTO or its JSON. The later tests use a fixture that puts a fake HTTP
 * service beside the database fixture, so they can also count requests and look at their bodies.
 * The last test drives the settings page through its modal dialogs, which needs each dialog
 * handler registered before the call that opens the dialog.
 */
#include "app/modules/ordem_pagamento/factories/ordem_pagamento_factory.h"
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/services/venda_ordem_pagamento_service.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/api/remote_context.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/pagamento_integrado/fixture.h"
#include "tests/pagamento_integrado/ordem_pagamento_falsa.h"
#include "tests/venda/venda_fixture.h"

#include <atomic>

using Json = nlohmann::ordered_json;
using namespace fixture;

namespace {

// With comEndereco false, endereco stays unset, so a title expected from such a customer can come
// from the name but not from an address.
VendaClienteDto cliente(bool comEndereco) {
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("Maria José");
    c.cnpjCliente = QStringLiteral("12345678000195");
    c.foneCliente = QStringLiteral("11999990000");
    if (comEndereco) {
        EnderecoDto e;
        e.logradouro = QStringLiteral("Rua das Flores");
        e.numero = QStringLiteral("12");
        e.cep = QStringLiteral("01001-000");
        c.endereco = e;
    }
    return c;
}

// Only the description and the price are filled in. The pizza test expects them back as nome and
// valor of a subitem.
VendaItemComplementoItemDto complemento(const QString &descricao, double preco) {
    VendaItemComplementoItemDto c;
    c.descricao = descricao;
    c.preco = preco;
    return c;
}

}  // namespace

TEST(OrdemPagamentoFactory, CounterSaleWithoutCustomerOrNote) {
    auto v = venda({item(QStringLiteral("i1"), 10, 2), item(QStringLiteral("i2"), 5)});
    // Two items go in and one must come out: a cancelled item is left out of itens altogether, not
    // sent with cancelado set to true.
    v.itens[1].cancelado = true;
    v.descontoReais = 1.5;
    const Json j = OrdemPagamentoFactory::fromVendaDto(7, QStringLiteral("SER"), v).toJson();
    EXPECT_EQ(j["titulo"], "Negociação");
    EXPECT_EQ(j["subtitulo"], "");
    // Missing customer data must be written as JSON null with the key still present, while a
    // missing subtitle or note is an empty string. The two are not interchangeable here.
    for (const char *k : {"id", "dataHoraFinalizada", "nomeCliente", "cpfCnpjCliente", "enderecoCliente", "telefoneCliente"})
        EXPECT_TRUE(j[k].is_null()) << k;
    EXPECT_EQ(j["idPOS"], 7);
    EXPECT_EQ(j["observacoes"], "");
    EXPECT_EQ(j["pagamentos"], Json::array());
    EXPECT_EQ(j["acrescimo"], 0.0);
    EXPECT_EQ(j["desconto"], 1.5);
    ASSERT_EQ(j["itens"].size(), 1u);
    EXPECT_EQ(j["itens"][0]["nome"], "Produto i1");
    EXPECT_EQ(j["itens"][0]["quantidade"], 2.0);
    EXPECT_EQ(j["itens"][0]["cancelado"], false);
    EXPECT_TRUE(j["itens"][0]["id"].is_null());
    // A serial is given to the factory, yet no pos key may show up; the order refers to the POS
    // through idPOS.
    EXPECT_FALSE(j.contains("pos"));
    // Key order as the service documents it.
    std::vector<std::string> chaves;
    // This works because Json is ordered_json, which keeps insertion order. Plain nlohmann::json
    // would sort the keys and hide the order in which toJson writes them.
    for (auto it = j.begin(); it != j.end(); ++it) chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"id", "idPOS", "dataHoraCriada", "dataHoraFinalizada", "titulo", "subtitulo",
                                                "nomeCliente", "cpfCnpjCliente", "enderecoCliente", "telefoneCliente",
                                                "observacoes", "itens", "desconto", "acrescimo", "total", "pagamentos",
                                                "taxas"}));
}

TEST(OrdemPagamentoFactory, TitlesByKindOfSale) {
    // Each case changes a fresh one-item sale through prepara, so nothing set by one case reaches
    // the next.
    struct Caso {
        const char *nome;
        std::function<void(VendaDto &)> prepara;
        QString titulo, subtitulo;
    } casos[] = {
        {"pickup",
         [](VendaDto &v) {
             v.tipoVenda = EnumTipoVenda::delivery;
             v.delivery = VendaDelivery{};
             v.delivery->tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
             v.cliente = cliente(false);
         },
         QStringLiteral("Maria José"), QStringLiteral("Delivery - Retirada no local")},
        {"pickup without customer",
         [](VendaDto &v) {
             // consumirNoLocal must give the same subtitle as retiradaNoLocal. With no customer
             // name to use, the title falls back to plain "Delivery".
             v.tipoVenda = EnumTipoVenda::delivery;
             v.delivery = VendaDelivery{};
             v.delivery->tipoEntrega = EnumDeliveryTipoEntrega::consumirNoLocal;
         },
         QStringLiteral("Delivery"), QStringLiteral("Delivery - Retirada no local")},
        {"delivery to the address",
         [](VendaDto &v) {
             // For a delivery to an address the roles shift: the address becomes the title, over
             // several lines and with a trailing line break, and the customer's name moves to the
             // subtitle.
             v.tipoVenda = EnumTipoVenda::delivery;
             v.delivery = VendaDelivery{};
             v.delivery->tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
             v.cliente = cliente(true);
         },
         QStringLiteral("Rua das Flores, 12\nCEP: 01001-000\n"), QStringLiteral("Maria José")},
        {"tab wins over table",
         [](VendaDto &v) {
             // Both ids are set, so this case fixes the precedence: idComanda decides the word
             // "Comanda" although idMesa is there too. The number comes from identificador (7),
             // not from either id.
             v.tipoVenda = EnumTipoVenda::atendimento;
             v.atendimento = VendaAtendimentoDto{};
             v.atendimento->idComanda = QStringLiteral("c-7");
             v.atendimento->idMesa = QStringLiteral("m-2");
             v.atendimento->identificador = QStringLiteral("7");
         },
         QStringLiteral("Comanda 7"), QString()},
        {"table",
         [](VendaDto &v) {
             v.tipoVenda = EnumTipoVenda::atendimento;
             v.atendimento = VendaAtendimentoDto{};
             v.atendimento->idMesa = QStringLiteral("m-2");
             v.atendimento->identificador = QStringLiteral("2");
         },
         QStringLiteral("Mesa 2"), QString()},
        {"loose service",
         [](VendaDto &v) {
             // With neither idComanda nor idMesa the title is "Atendimento" followed by
             // identificador as it stands, including its "#".
             v.tipoVenda = EnumTipoVenda::atendimento;
             v.atendimento = VendaAtendimentoDto{};
             v.atendimento->identificador = QStringLiteral("#1001");
         },
         QStringLiteral("Atendimento #1001"), QString()},
    };
    for (const auto &c : casos) {
        auto v = venda({item(QStringLiteral("i1"), 10)});
        c.prepara(v);
        const auto o = OrdemPagamentoFactory::fromVendaDto(1, QStringLiteral("S"), v);
        // EXPECT lets the loop go on after a mismatch, so the streamed name is what tells which
        // case failed.
        EXPECT_EQ(o.titulo, c.titulo) << c.nome;
        EXPECT_EQ(o.subtitulo, c.subtitulo) << c.nome;
    }
    // The sale is typed as atendimento but the test fills in no atendimento details. The factory
    // must throw instead of producing an order with a made-up title.
    auto semDados = venda({item(QStringLiteral("i1"), 10)}, EnumTipoVenda::atendimento);
    EXPECT_THROW(OrdemPagamentoFactory::fromVendaDto(1, QStringLiteral("S"), semDados), AppException);
}

// Three flavours share comp-1 and one of them is cancelled, next to a plain item. The four sale
// items must end up as two order lines: the composition with its parts as subitems, and i1.
TEST(OrdemPagamentoFactory, CustomerFeesAndTwoFlavourPizza) {
    auto sabor1 = item(QStringLiteral("s1"), 30, 0.5);
    sabor1.descricao = QStringLiteral("Calabresa");
    sabor1.idVendaItemComposicao = QStringLiteral("comp-1");
    sabor1.vendaItemComplementoItems = {complemento(QStringLiteral("Borda recheada"), 8)};
    auto sabor2 = item(QStringLiteral("s2"), 30, 0.5);
    sabor2.descricao = QStringLiteral("Mussarela");
    sabor2.idVendaItemComposicao = QStringLiteral("comp-1");
    auto cancelado = item(QStringLiteral("s3"), 30, 0.5);
    cancelado.descricao = QStringLiteral("Atum");
    cancelado.idVendaItemComposicao = QStringLiteral("comp-1");
    // The flag has to be set before the item goes into the two lists below, because each list
    // takes its own copy.
    cancelado.cancelado = true;
    auto v = venda({item(QStringLiteral("i1"), 5), sabor1, sabor2, cancelado}, EnumTipoVenda::delivery);
    VendaItemComposicaoDto pizza;
    pizza.descricao = QStringLiteral("Pizza 2 sabores");
    // 38 is 0.5 × 30 + 0.5 × 30 + 8, the two active flavours plus the stuffed crust.
    pizza.valorUnitario = 38;
    pizza.itens = {sabor1, sabor2, cancelado};
    v.composicoes = {pizza};
    v.cliente = cliente(true);
    v.delivery = VendaDelivery{};
    v.delivery->tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    // A delivery fee of zero is still a fee: it must appear in taxas with valor 0.0.
    v.delivery->taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Taxa de entrega"), 0};
    VendaTaxaServicoDto taxa;
    taxa.nome = QStringLiteral("Serviço");
    // valor and valorTotal differ so that the test shows which one is sent: the order's valor must
    // be 4.3, taken from valorTotal, not 10.
    taxa.valor = 10;
    taxa.valorTotal = 4.3;
    v.taxasServico = {taxa};
    v.observacao = QStringLiteral("Sem cebola");

    const Json j = OrdemPagamentoFactory::fromVendaDto(1, QStringLiteral("S"), v).toJson();
    EXPECT_EQ(j["nomeCliente"], "Maria José");
    EXPECT_EQ(j["cpfCnpjCliente"], "12345678000195");
    EXPECT_EQ(j["telefoneCliente"], "11999990000");
    EXPECT_EQ(j["observacoes"], "Sem cebola");
    // The order of the list counts as well: service fees come first and the delivery fee after
    // them.
    EXPECT_EQ(j["taxas"], Json::parse(R"([{"id":null,"idOrdemPagamento":null,"nome":"Serviço","valor":4.3},
                                          {"id":null,"idOrdemPagamento":null,"nome":"Taxa de entrega","valor":0.0}])"));
    // An assertion, not an expectation, because indexing a const JSON array past its end is
    // undefined behaviour. The composition is expected first even though i1 comes first in the
    // sale.
    ASSERT_EQ(j["itens"].size(), 2u);
    const Json &linha = j["itens"][0];
    EXPECT_EQ(linha["nome"], "Pizza 2 sabores");
    // The flavours carry 0.0 and only the complement carries its price. Flavours come before
    // complements, and the cancelled "Atum" is missing.
    EXPECT_EQ(linha["subitens"], Json::parse(R"([{"id":null,"idItem":null,"nome":"Calabresa","valor":0.0},
                                                 {"id":null,"idItem":null,"nome":"Mussarela","valor":0.0},
                                                 {"id":null,"idItem":null,"nome":"Borda recheada","valor":8.0}])"));
    EXPECT_EQ(j["itens"][1]["nome"], "Produto i1");
}

TEST(OrdemPagamentoFactory, TotalIsWhatRemainsAndNothingDueIsRefused) {
    auto v = venda({item(QStringLiteral("i1"), 50)});
    // The order asks only for what is still unpaid: 50 − 20 = 30.
    v.pagamento.formasPagamento = {forma(QStringLiteral("f1"), EnumFormaPagamento::dinheiro, 20)};
    EXPECT_DOUBLE_EQ(OrdemPagamentoFactory::fromVendaDto(1, QStringLiteral("S"), v).total, 30);
    // Now 50 − 50 = 0 is left, which is the boundary: zero is refused, not just negative amounts.
    v.pagamento.formasPagamento[0].valor = 50;
    // Written as try/catch because the message is checked too. FAIL ends the test if no exception
    // arrives.
    try {
        OrdemPagamentoFactory::fromVendaDto(1, QStringLiteral("S"), v);
        FAIL() << "paid sale accepted";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não é possível gerar uma ordem de pagamento com valor total a pagar menor ou igual a zero."));
    }
    // Here nothing has been paid, but the sale itself is worth zero, and it is refused the same
    // way.
    auto zero = venda({item(QStringLiteral("i1"), 0)});
    EXPECT_THROW(OrdemPagamentoFactory::fromVendaDto(1, QStringLiteral("S"), zero), AppException);
}

// The payment-order service of tests/pagamento_integrado/ordem_pagamento_falsa.h.
class OrdemPagamentoServidor : public BancoFixture {
public:
    // The base fixture goes first. Connectivity is then forced to online, so the outcome does not
    // hang on the network of the machine running the tests.
    void SetUp() override {
        BancoFixture::SetUp();
        ConnectivityUtils::setOnlineForTesting(true);
        servico.start();
    }
    // Undoes SetUp in reverse. The connectivity override is set through a static call and would
    // otherwise outlive this test.
    void TearDown() override {
        servico.stop();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        BancoFixture::TearDown();
    }
    size_t count(const std::string &method, const std::string &path) { return servico.count(method, path); }

    // Must stay declared before fake and auths: members are initialised in declaration order, and
    // both references bind to parts of this object.
    OrdemPagamentoFalsa servico;
    FakeHttpServer &fake = servico.fake;
    std::atomic<int> &auths = servico.auths;
};

TEST_F(OrdemPagamentoServidor, SendFetchAndCancelWithOneAuthentication) {
    OrdemPagamentoApiService api;
    auto enviada = api.enviarOrdemPagamento(OrdemPagamentoFactory::fromVendaDto(9, QStringLiteral("SER-9"),
                                                                                venda({item(QStringLiteral("i1"), 8)})));
    EXPECT_EQ(enviada.id, 501);
    EXPECT_EQ(enviada.serial, QStringLiteral("SER-9"));
    EXPECT_EQ(auths.load(), 1);
    EXPECT_EQ(count("POST", "/op/ordemPagamento"), 2u);  // the 401, then the retry

    // This service gets an API object of its own. Since auths must still be 1 at the end, the
    // authentication obtained through api has to serve other instances as well.
    VendaOrdemPagamentoService service(std::make_shared<VendaOrdemPagamentoRepositoryLocal>(),
                                       std::make_shared<OrdemPagamentoApiService>());
    const auto lida = service.buscarOrdensPagamentoApi(501);
    // The assertions here stop the test before an empty optional is dereferenced or a missing
    // payment is indexed.
    ASSERT_TRUE(lida.dataHoraFinalizada);
    EXPECT_EQ(lida.itens.at(0).numeroCasasDecimais, 0);
    ASSERT_EQ(lida.pagamentos.size(), 1u);
    ASSERT_TRUE(lida.pagamentos[0].transacao);
    EXPECT_EQ(lida.pagamentos[0].transacao->tipoParcelamento, std::nullopt);
    EXPECT_EQ(lida.pagamentos[0].transacao->nomeAdquirente, QStringLiteral("Stone"));
    service.removerOrdemPagamentoApi(501);
    EXPECT_EQ(count("DELETE", "/op/ordemPagamento/501"), 1u);
    EXPECT_EQ(auths.load(), 1);
}

// An order whose answer goes wrong on the service's side cannot be read back
// (the service gives it its number): the person is told to look at the POS
// before sending it again, not that it failed; a refused one keeps its own text.
TEST_F(OrdemPagamentoServidor, AnOrderWhoseAnswerGoesWrongSendsThePersonToThePos) {
    const QString conferir = QStringLiteral("O serviço de ordens de pagamento não confirmou o envio, e a ordem pode ter chegado à "
                                            "maquininha. Confira a maquininha antes de enviar de novo.");
    for (const int status : {500, 502, 504, 400}) {
        SCOPED_TRACE(status);
        servico.statusDaOrdem = status;
        // Starts empty on each pass and stays empty if nothing is thrown. The isEmpty check is
        // therefore essential for 400: an empty text also differs from conferir and would pass the
        // comparison.
        QString erro;
        try {
            OrdemPagamentoApiService().enviarOrdemPagamento(
                OrdemPagamentoFactory::fromVendaDto(9, QStringLiteral("SER-9"), venda({item(QStringLiteral("i1"), 8)})));
        } catch (const std::exception &e) {
            erro = exceptionText(e);
        }
        EXPECT_FALSE(erro.isEmpty());
        // Compares two booleans: for 502 both must be true, for 400 both must be false. A refusal
        // showing the "check the POS" text fails just as a server error without it does.
        EXPECT_EQ(erro == conferir, status != 400) << erro.toStdString();
    }
}

TEST_F(OrdemPagamentoServidor, LinkTwiceIsRefusedAndUnlinkTellsTheServiceFirst) {
    OrdemPagamentoConfigPosService service;
    const auto pos = service.vincular(QStringLiteral("ABC123"));
    EXPECT_EQ(pos.idPos, 9);
    EXPECT_EQ(pos.nome, QStringLiteral("POS do caixa"));
    EXPECT_EQ(pos.serial, QStringLiteral("SER-9"));
    ASSERT_EQ(service.getAll().size(), 1u);
    try {
        service.vincular(QStringLiteral("ABC123"));
        FAIL() << "linked twice";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Este POS já foi cadastrado."));
    }
    // A code the service does not accept must throw and leave no record behind, so the count stays
    // at 1.
    EXPECT_THROW(service.vincular(QStringLiteral("errado")), AppException);
    EXPECT_EQ(service.getAll().size(), 1u);

    service.desvincular(pos);
    // Looks at the last request received, so no other call may come between desvincular and this
    // line. The body carries the service's id for the POS, not the id of the local record.
    EXPECT_EQ(Json::parse(fake.requests().back().body), Json::parse(R"({"idPOS":9})"));
    EXPECT_TRUE(service.getAll().empty());
    // Unlinked, it can be linked again as a new record.
    const auto denovo = service.vincular(QStringLiteral("ABC123"));
    EXPECT_NE(denovo.base().id, pos.base().id);
}

// ---- the order-settings screen on the fake service ------------------------------

#include "app/modules/ordem_pagamento/pages/ordem_pagamento_config_page.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "tests/pagamento_integrado/ui_driver.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPushButton>

TEST_F(OrdemPagamentoServidor, SettingsScreenLinksNamesAndRemoves) {
    using namespace testing_ui;
    // An empty function silences the error dialog that this test provokes later.
    ErrorDialog::setBeeper([] {});
    // The test keeps the same service object the controller uses, so it can compare what the
    // screen holds with what was stored.
    auto posService = std::make_shared<OrdemPagamentoConfigPosService>();
    auto controller = std::make_shared<OrdemPagamentoConfigController>(std::make_shared<OrdemPagamentoConfigService>(), posService);
    {
        OrdemPagamentoConfigPage page(controller);
        page.resize(700, 480);
        page.show();
        // The list may still be loading after show(), so the test waits for loading to end and for
        // the empty-state widget to exist. The next line dereferences that widget.
        ASSERT_TRUE(waitFor([&] { return !controller->isLoading.value() && page.findChild<NenhumRegistroWidget *>(); }));
        EXPECT_EQ(page.findChild<NenhumRegistroWidget *>()->text(), QStringLiteral("Nenhum POS vinculado."));

        // Registered ahead of vincularPOS, which is expected to have finished the whole dialog
        // exchange by the time it returns. The handler for the name dialog is registered inside
        // this one, before Return is pressed, because confirming the code is what leads to that
        // second dialog.
        quandoDialogo(QStringLiteral("Código de vinculação"), [](Guardado<QWidget> d) {
            digitar(d, QStringLiteral("Código de vinculação"), QStringLiteral("abc123"));
            quandoDialogo(QStringLiteral("Nome"), [](Guardado<QWidget> n) {
                // The leading space is part of the check: the name must reach both the controller
                // and the stored record exactly as typed, untrimmed.
                digitar(n, QStringLiteral("Nome"), QStringLiteral(" POS do balcao"));
                QTest::mouseClick(n->findChild<QPushButton *>(QStringLiteral("Btn SALVAR")), Qt::LeftButton);
            });
            QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("Código de vinculação")), Qt::Key_Return);
        });
        page.vincularPOS();
        ASSERT_EQ(controller->possVinculados.value().size(), 1);
        EXPECT_EQ(controller->possVinculados.value()[0]->nome.value(), QStringLiteral(" POS do balcao"));
        EXPECT_EQ(posService->getAll().at(0).nome, QStringLiteral(" POS do balcao"));
        EXPECT_EQ(posService->getAll().at(0).idPos, 9);
        // Lets pending events run so that the page can lay out the new entry before it is
        // captured.
        QCoreApplication::processEvents();
        // QPixmap::save does not create directories, so the folder has to exist first. The path is
        // relative to the working directory.
        QDir().mkpath(QStringLiteral("screenshots"));
        page.grab().save(QStringLiteral("screenshots/ordem_pagamento_config.png"));

        // The same POS again: the service's id is already linked.
        QString erro;
        quandoDialogo(QStringLiteral("Código de vinculação"), [&](Guardado<QWidget> d) {
            digitar(d, QStringLiteral("Código de vinculação"), QStringLiteral("ABC123"));
            // The error dialog is handled from within the code dialog's handler, again registered
            // before the click that triggers it. Capturing erro by reference works because
            // vincularPOS runs while erro is still in scope.
            quandoDialogo(QStringLiteral("error message"), [&](QWidget *e) {
                erro = e->findChild<QLabel *>(QStringLiteral("error message"))->text();
                QTest::mouseClick(e->findChild<QPushButton *>(QStringLiteral("BtnOkErrorDialog")), Qt::LeftButton);
            });
            // Confirms with the button this time, where the first pass used the Return key, so
            // both ways are exercised.
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn VINCULAR")), Qt::LeftButton);
        });
        page.vincularPOS();
        EXPECT_EQ(erro, QStringLiteral("Este POS já foi cadastrado."));
        EXPECT_EQ(controller->possVinculados.value().size(), 1);

        whenModal([](QWidget *c) {
            // The confirmation button is found by its visible text, ignoring case, so the check
            // does not depend on an object name or on how the label is capitalised.
            for (auto *b : c->findChildren<QPushButton *>())
                if (b->text().compare(QStringLiteral("REMOVER"), Qt::CaseInsensitive) == 0) QTest::mouseClick(b, Qt::LeftButton);
        });
        page.remover(controller->possVinculados.value()[0]->toDto());
        EXPECT_TRUE(controller->possVinculados.value().isEmpty());
        EXPECT_TRUE(posService->getAll().empty());
        // Removing from the screen must reach the service exactly once, besides clearing the list
        // and the stored record.
        EXPECT_EQ(count("POST", "/op/empresa/desvincularPOS"), 1u);
    }
    ErrorDialog::setBeeper({});
}
