/*
 * Loads payment order 501 from a local HTTP server into a sale and checks what is imported,
 * reported and deleted. SetUp starts the server, points the order API at it and wires
 * OrdemPagamentoLoadController to counters in the fixture. A test chooses the server's answer with
 * responder(), starts a load directly or by creating the card widget, and waits for it to end
 * before reading the sale. Connectivity, company data and the API token are process-wide, so SetUp
 * sets them and TearDown puts connectivity and company data back.
 */
#include "app/modules/ordem_pagamento/services/i_ordem_pagamento_api_service.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_controller.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_widget.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "app/shared/api/remote_context.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/pdv_pagamento/controlador_teste.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/support/temp_dir.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>

namespace {

// An order still open: it has no finishing time and no payments, so loading it adds no form to the
// sale.
const char *kPendente = R"({"id":501,"idPOS":9,"dataHoraCriada":"2026-12-01T10:00:00.000","dataHoraFinalizada":null,
  "titulo":"Negociação","subtitulo":"","nomeCliente":null,"cpfCnpjCliente":null,"enderecoCliente":null,
  "telefoneCliente":null,"observacoes":"","itens":[],"desconto":0.0,"acrescimo":0.0,"total":50.0,"taxas":[],
  "pagamentos":[],"pos":{"serial":"SER-9"}})";

// The same order once paid, with three payments: cash 20, a cancelled Pix of 9, and 30 in the
// given form. Only 20 + 30 = 50 matches the total, so two forms are expected. The name is pasted
// into the JSON as it is, so it must not contain quotes or backslashes.
std::string paga(const std::string &segundaForma) {
    return R"({"id":501,"idPOS":9,"dataHoraCriada":"2026-12-01T10:00:00.000","dataHoraFinalizada":"2026-12-01T10:05:00.000",
  "titulo":"Negociação","subtitulo":"","nomeCliente":null,"cpfCnpjCliente":null,"enderecoCliente":null,
  "telefoneCliente":null,"observacoes":"","itens":[],"desconto":0.0,"acrescimo":0.0,"total":50.0,"taxas":[],
  "pagamentos":[
    {"id":2,"idOrdemPagamento":501,"formaPagamento":"Dinheiro","valor":20.0,"dataHoraPagamento":"2026-12-01T10:03:00.000",
     "dataHoraCancelamento":null,"transacao":null},
    {"id":5,"idOrdemPagamento":501,"formaPagamento":"Pix","valor":9.0,"dataHoraPagamento":"2026-12-01T10:03:30.000",
     "dataHoraCancelamento":"2026-12-01T10:03:40.000","transacao":null},
    {"id":3,"idOrdemPagamento":501,"formaPagamento":")" + segundaForma + R"(","valor":30.0,
     "dataHoraPagamento":"2026-12-01T10:04:00.000","dataHoraCancelamento":null,
     "transacao":{"id":4,"idPagamento":3,"idTransacaoPOS":"T1","codigoAutorizacao":"A1","codigoTransacao":null,
       "valor":30.0,"nsu":"N1","parcelas":2,"cnpjInstituicaoFinanceira":"16501555000157","nomeAdquirente":"Stone",
       "bandeiraCartao":2,"serialDispositivo":"POS-77"}}],
  "pos":{"serial":"SER-9"}})";
}

}  // namespace

class OrdemPagamentoLoader : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        // Forces the online state, so the result does not depend on the network of the machine
        // running the tests.
        ConnectivityUtils::setOnlineForTesting(true);
        fake.Post("/op/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(R"({"token":"op-1"})", "application/json");
        });
        fake.Get("/op/ordemPagamento/501", [this](const httplib::Request &, httplib::Response &res) {
            // Handlers run on the server's threads while responder() is called from the test,
            // hence the lock around the shared text.
            std::lock_guard lock(mutex);
            res.set_content(resposta, "application/json");
        });
        fake.Delete("/op/ordemPagamento/501", [this](const httplib::Request &, httplib::Response &res) {
            ++exclusoes;
            res.set_content("{}", "application/json");
        });
        fake.start();
        // The address is taken from the server after it has started.
        os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", fake.base() + "op/");
        RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 4321, ""}; };
        // A token left from an earlier test would skip authentication, so it is cleared and each
        // test signs in to its own server.
        OrdemPagamentoApi::resetTokenForTesting();
        auto api = std::make_shared<OrdemPagamentoApiService>();
        // Fetching and cancelling go through the real API service, while saving the sale and
        // storing the order's status only record that they were called.
        controller = std::make_shared<OrdemPagamentoLoadController>(OrdemPagamentoLoadController::Dependencias{
            [api](int n) { return api->getById(n); }, [api](int n) { api->cancelarOrdemPagamento(n); }, nullptr,
            [this](const VendaStore &) { ++salvamentos; },
            [this](const VendaOrdemPagamentoDto &o) { statusGravados << int(o.status); },
            [] { return QStringLiteral("disp-1"); }});
        venda = ControladorTeste::vendaDe(50);
        auto ordem = std::make_shared<VendaOrdemPagamentoStore>();
        ordem->idOrdemPagamento = 501;
        ordem->idVenda = venda->base.value().id;
        venda->ordensPagamento = QList<OrdemPagamentoPtr>{ordem};
    }
    void TearDown() override {
        // The controller's callbacks point into this fixture, so its reference is dropped before
        // the server stops and the global settings are restored.
        controller.reset();
        fake.stop();
        RemoteContext::instance() = RemoteContext();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        dir_.reset();
    }
    // Takes effect from the next fetch, so one test can load the order twice with different
    // answers.
    void responder(std::string r) {
        std::lock_guard lock(mutex);
        resposta = std::move(r);
    }
    // Waits until the load reports its end through the callback. A failed ASSERT here leaves only
    // this helper; the calling test carries on.
    void carregar() {
        bool fim = false;
        controller->load(venda, [&] { fim = true; });
        ASSERT_TRUE(testing_ui::waitFor([&] { return fim; }, 10000));
    }
    // A sale without a payment object yet gives an empty list, so the count can be checked before
    // anything is imported.
    QList<FormaPagamentoPtr> formas() const {
        return venda->pagamento.value() ? venda->pagamento.value()->formasPagamentos() : QList<FormaPagamentoPtr>{};
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    FakeHttpServer fake;
    std::mutex mutex;
    std::string resposta = kPendente;
    // Atomic because the server's thread increments it while the test reads it.
    std::atomic<int> exclusoes{0};
    int salvamentos = 0;
    QList<int> statusGravados;
    std::shared_ptr<OrdemPagamentoLoadController> controller;
    VendaPtr venda;
};

TEST_F(OrdemPagamentoLoader, PendenteDepoisDeMeioSegundo) {
    QElapsedTimer relogio;
    relogio.start();
    carregar();
    // The local server answers almost at once, so this minimum comes from the loading itself,
    // which lasts at least 500 ms.
    EXPECT_GE(relogio.elapsed(), 500);
    EXPECT_EQ(controller->status(), QStringLiteral("Pendente"));
    EXPECT_FALSE(controller->hasError());
    EXPECT_FALSE(controller->loading());
    EXPECT_TRUE(formas().isEmpty());
}

TEST_F(OrdemPagamentoLoader, PagamentoComFormaDesconhecidaNaoImportaNenhuma) {
    // The cash payment comes first and is valid, yet it must not be imported alone: one unknown
    // form rejects the whole order.
    responder(paga("Cheque"));
    carregar();
    EXPECT_TRUE(formas().isEmpty());
    EXPECT_EQ(controller->erro(), QStringLiteral("Forma de pagamento \"Cheque\" não identificada."));
    // The order stays pending, so a later fetch imports it whole.
    EXPECT_TRUE(venda->ordensPagamento.value()[0]->pendente.value());
    responder(paga("Cartão de crédito"));
    carregar();
    EXPECT_FALSE(controller->hasError());
    EXPECT_EQ(formas().size(), 2);
}

TEST_F(OrdemPagamentoLoader, OrdemPagaAcrescentaDuasFormas) {
    responder(paga("Cartão de crédito"));
    QWidget host;
    host.resize(420, 80);
    // Creating the card for a sale with a pending order starts the fetch, so the test waits
    // without calling carregar().
    OrdemPagamentoLoadWidget card(controller, venda, {}, &host);
    ASSERT_TRUE(testing_ui::waitFor([&] { return !controller->loading(); }, 10000));
    card.atualizar();
    host.show();
    const auto lista = formas();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0]->formaPagamento.value(), EnumFormaPagamento::dinheiro);
    EXPECT_FALSE(lista[0]->transacao.value());
    // Marked as modified, like an amount typed by hand, because the money was already received.
    EXPECT_TRUE(lista[0]->modificado.value());
    // This serial comes from the order's own device, whereas the transaction below keeps the
    // serial of the terminal that charged the card, POS-77.
    EXPECT_EQ(lista[0]->serialOrdemPagamentoAplicativo.value(), QStringLiteral("SER-9"));
    EXPECT_EQ(lista[1]->formaPagamento.value(), EnumFormaPagamento::cartaoCredito);
    EXPECT_EQ(lista[1]->bandeiraCartao.value(), EnumBandeiraCartao::mastercard);
    EXPECT_EQ(lista[1]->cnpjInstituicaoFinanceira.value(), QStringLiteral("16501555000157"));
    ASSERT_TRUE(lista[1]->transacao.value());
    const auto t = lista[1]->transacao.value();
    EXPECT_EQ(t->codigoAutorizacao, QStringLiteral("A1"));
    EXPECT_EQ(t->parcelas, 2);
    EXPECT_EQ(t->modeloPos, EnumModeloPOS::stone);
    EXPECT_EQ(t->serialDispositivo, QStringLiteral("POS-77"));
    // The transaction points to the form created in this sale, not to the payment id 3 sent by the
    // server.
    EXPECT_EQ(t->idVendaFormaPagamento.value(), lista[1]->base.value().id);
    EXPECT_TRUE(lista[1]->transacaoAtiva());
    EXPECT_EQ(venda->ordensPagamento.value()[0]->status.value(), EnumStatusOrdemPagamento::importada);
    EXPECT_TRUE(controller->importada());
    EXPECT_FALSE(card.findChild<QLabel *>(QStringLiteral("estado"))->pixmap().isNull());
    pagamento_teste::foto(&card, QStringLiteral("ordem_pagamento_importada"));
}

TEST_F(OrdemPagamentoLoader, ExcluirOrdemDeDeliveryNaoSalvaAVenda) {
    // The sale kind decides this case: for delivery, removing the order records its new status by
    // itself and does not save the sale.
    venda->setTipoVenda(EnumTipoVenda::delivery);
    bool fim = false;
    controller->removerOrdem(venda, [&] { fim = true; });
    ASSERT_TRUE(testing_ui::waitFor([&] { return fim; }, 10000));
    // Exactly one request reached the server, so the order is deleted there as well as in the
    // sale.
    EXPECT_EQ(exclusoes.load(), 1);
    EXPECT_EQ(salvamentos, 0);
    EXPECT_EQ(statusGravados, QList<int>{int(EnumStatusOrdemPagamento::cancelada)});
    EXPECT_EQ(controller->status(), QStringLiteral("Excluida"));
    // A card for a sale whose orders are all settled starts no fetch.
    OrdemPagamentoLoadWidget card(controller, venda, {});
    EXPECT_FALSE(controller->loading());
    EXPECT_FALSE(card.isVisibleTo(nullptr) && card.isVisible());
}
