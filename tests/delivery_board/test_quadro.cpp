/*
 * Drives the delivery board's controller over stored sales and checks what it lists, how orders
 * join it, how a status change passes through iFood, the cloud, the local save and the printer,
 * and when an NFC-e is refused. A typical test saves a sale, loads the controller, takes the live
 * order from its list and then compares both that object and the row in the database. The services
 * around it are fakes held by the fixture: changed settings show after another load, while
 * different hooks need a new controller.
 */
#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/ifood_merchant_data_store.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "tests/delivery/canal_audio_gravado.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/ponto_impressao_config/nuvem_falsa.h"
#include "tests/support/golden.h"
#include "tests/support/tcp_printer.h"

#include "platform/modular/modular.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;

// ---- loading the board

TEST_F(DeliveryBoard, ListsTheLastDayNewestFirstAndFollowsTheOpenOrder) {
    // Four orders surround the one-day limit. The finished one of 23 hours stays and the one of 26
    // hours is left out, but the open one stays although it is a week old: age removes only
    // finished orders here. Newest first gives nova, vinteTres, antiga.
    const VendaDto antiga = salvar(pedido(S::aberto, agora_.addDays(-7)));
    const VendaDto vinteTres = salvar(pedido(S::finalizado, agora_.addSecs(-23 * 3600)));
    salvar(pedido(S::finalizado, agora_.addSecs(-26 * 3600)));
    const VendaDto nova = salvar(pedido(S::emPreparo, agora_.addSecs(-600)));

    bool voltou = false;
    auto d = dependencias();
    d.ganchos.voltarAoBoard = [&] { voltou = true; };
    controller_ = std::make_shared<DeliveryController>(d);
    pedido_->setPedido(VendaStoreFactory::fromDto(vinteTres));
    // The old pointer is kept so the test can tell a replaced object from an unchanged one; the id
    // alone would be equal in both cases.
    const auto aberto = pedido_->pedido.value();
    controller().load();
    EXPECT_EQ(idsNoQuadro(), (QStringList{*nova.base.id, *vinteTres.base.id, *antiga.base.id}));
    ASSERT_TRUE(pedido_->pedido.value());
    EXPECT_EQ(pedido_->pedido.value()->base.value().id, vinteTres.base.id);
    EXPECT_NE(pedido_->pedido.value(), aberto) << "the panel shows the reloaded copy";
    EXPECT_FALSE(voltou);
    EXPECT_FALSE(controller().isLoading.value());

    // Three hours later the finished order has left the board and the panel.
    agora_ = agora_.addSecs(3 * 3600);
    // The fake clock has moved, so 23 + 3 = 26 hours puts the finished order past the limit.
    // Because it was the one open in the panel, this load also empties the panel and calls the
    // hook that goes back to the board, which the first load did not.
    controller().load();
    EXPECT_EQ(idsNoQuadro(), (QStringList{*nova.base.id, *antiga.base.id}));
    EXPECT_FALSE(pedido_->pedido.value());
    EXPECT_TRUE(voltou);
}

TEST_F(DeliveryBoard, NfceAndIFoodFlags) {
    controller().load();
    // Without fiscal settings neither flag is set. A certificate alone shows the button, and
    // issuing also needs NFC-e switched on, so the two flags part in the second load and meet
    // again in the third.
    EXPECT_FALSE(controller().mostrarBotaoEmitirNFCe.value());
    EXPECT_FALSE(controller().podeEmitirNFCe.value());

    NfeConfigDto n;
    n.certificadoDigital = CertificadoDigitalDto{};
    n.isNfcHabilitada = false;
    nfe_->config = n;
    ConfiguracaoIFoodDto f;
    f.iFoodHabilitado = true;
    // Automatic acceptance is on from the start, yet its flag stays false until the access token
    // arrives: it counts only once iFood is fully configured.
    f.aceitarPedidoAutomaticamente = true;
    ifood_->config = f;
    controller().load();
    EXPECT_TRUE(controller().mostrarBotaoEmitirNFCe.value());
    EXPECT_FALSE(controller().podeEmitirNFCe.value());
    EXPECT_FALSE(controller().iFoodConfigurado.value()) << "enabled without an access token";
    EXPECT_FALSE(controller().aceitarPedidoAutomaticamente.value());

    n.isNfcHabilitada = true;
    nfe_->config = n;
    f.accessToken = QStringLiteral("token-secreto");
    f.refreshToken = QStringLiteral("renovacao-secreta");
    ifood_->config = f;
    controller().load();
    EXPECT_TRUE(controller().podeEmitirNFCe.value());
    EXPECT_TRUE(controller().iFoodConfigurado.value());
    EXPECT_TRUE(controller().aceitarPedidoAutomaticamente.value());

    // The text form names the settings but never their tokens.
    const QString texto = controller().toString();
    // The positive check comes along with the two negative ones, so an empty text could not pass.
    EXPECT_TRUE(texto.contains(QStringLiteral("iFoodConfigurado: true")));
    EXPECT_FALSE(texto.contains(QStringLiteral("token-secreto")));
    EXPECT_FALSE(texto.contains(QStringLiteral("renovacao-secreta")));
}

// The account's stores as iFood lists them; blocking like the real service.
struct LojasIFood : IMerchantIFoodService {
    std::vector<MerchantIFood> lojas;
    // Lets a test prove that no request was made, which the missing block alone would not show.
    int detalhesLidos = 0;
    std::vector<MerchantIFood> listMerchants() override { return lojas; }
    // Echoes the id it was asked for and always gives the same name, so the name in the block
    // proves only that details were read. The id of the chosen store is checked on the list entry.
    MerchantIFoodDetail getDetails(const std::optional<QString> &id) override {
        ++detalhesLidos;
        MerchantIFoodDetail d;
        d.id = id;
        d.name = QStringLiteral("Pizzaria Centro");
        return d;
    }
    std::vector<MerchantIFoodStatus> listStatus(const std::optional<QString> &) override { return {}; }
};

TEST_F(DeliveryBoard, MerchantBlockOnlyForTheConfiguredStoreWithAToken) {
    auto lojas = std::make_shared<LojasIFood>();
    // The configured store is second in the list, so picking the first entry would fail the id
    // check.
    lojas->lojas = {MerchantIFood{QStringLiteral("outra"), QStringLiteral("Outra"), {}},
                    MerchantIFood{QStringLiteral("loja-1"), QStringLiteral("Pizzaria Centro"), {}}};
    auto d = dependencias();
    d.merchants = lojas;
    controller_ = std::make_shared<DeliveryController>(d);

    ConfiguracaoIFoodDto f;
    f.iFoodHabilitado = true;
    f.merchantId = QStringLiteral("loja-1");
    ifood_->config = f;
    controller().load();
    // The block is filled in after load has returned. Its absence means something only once the
    // event loop has had time to deliver it, hence this pause and the polling checks further down.
    QTest::qWait(50);
    EXPECT_FALSE(controller().iFoodMerchantData.value()) << "no token: iFood is not asked";
    EXPECT_EQ(lojas->detalhesLidos, 0);

    f.accessToken = QStringLiteral("token");
    ifood_->config = f;
    controller().load();
    QTRY_VERIFY(controller().iFoodMerchantData.value() != nullptr);
    EXPECT_EQ(controller().iFoodMerchantData.value()->merchant.value().id, QStringLiteral("loja-1"));
    EXPECT_EQ(controller().iFoodMerchantData.value()->details.value()->name, QStringLiteral("Pizzaria Centro"));

    // The store is no longer on the account: the block goes.
    lojas->lojas.pop_back();
    // Only the other store is left on the account. The settings and the token are unchanged, so
    // the block disappears purely because the configured id is no longer listed.
    controller().load();
    QTRY_VERIFY(controller().iFoodMerchantData.value() == nullptr);
}

TEST_F(DeliveryBoard, LoopingSoundStopsWhenNothingIsLeftToWarnAbout) {
    // Records the calls made to the audio channel. It is created before anything plays, so the
    // whole sequence can be compared.
    CanalGravado canal;
    ConfiguracaoCatalogoDto c;
    c.avisoSonoroContinuo = true;
    catalogo_->config = c;
    erros_->catalogo = 1;
    controller().load();
    EXPECT_TRUE(controller().temPedidosParaAvisar.value()) << "one failed catalogue import";
    // With the continuous warning configured, the sound starts as a loop and does not end by
    // itself. A load that finds nothing left to warn about has to stop it.
    aviso_->play(true, EnumIntegrador::catalogoOnline);
    ASSERT_EQ(canal.chamadas, std::vector<std::string>{"play loop"});

    erros_->catalogo = 0;
    controller().load();
    EXPECT_FALSE(controller().temPedidosParaAvisar.value());
    // Comparing the full list also rules out a second start or a repeated stop.
    EXPECT_EQ(canal.chamadas, (std::vector<std::string>{"play loop", "stop"}));
}

// ---- orders joining the board

TEST_F(DeliveryBoard, TheCountersDeliveryPageFindsTheBoardAndItsOrdersJoinIt) {
    modular::Injector injector;
    // Provides what the delivery module expects from the application around it: the fixture's sale
    // service, a local sale repository and an empty product cloud service. It keeps a plain
    // pointer to the fixture, which outlives the application created in this test.
    struct Raiz : modular::Module {
        DeliveryBoard *t;
        explicit Raiz(DeliveryBoard *t) : t(t) {}
        void binds(modular::Binds &b) override {
            b.instance<IVendaService>(std::static_pointer_cast<IVendaService>(t->service_));
            b.instance<IVendaRepositoryLocal>(VendaRepositoryLocal::criar());
            // The module's own product service asks for the product cloud; there is none here.
            b.lazySingleton<IProdutoSincService>([](modular::Injector &) { return std::shared_ptr<IProdutoSincService>(); });
        }
    };
    modular::ModularApp app(std::make_shared<Raiz>(this), injector);
    injector.start(std::make_shared<DeliveryModule>());
    auto board = injector.tryGet<IDeliveryPedidos>();
    ASSERT_TRUE(board);
    // The module hands out the interface; the cast shows which implementation is behind it and
    // gives access to the list for the checks.
    auto *c = dynamic_cast<DeliveryController *>(board.get());
    ASSERT_TRUE(c) << "the board's controller, not the stand-in";

    const VendaDto aqui = salvar(pedido(S::aberto, agora_));
    VendaDto outro = pedido(S::aberto, agora_);
    // Only the device id sets this order apart from the first. Both belong on the board, but an
    // order of another device must not open in this one's panel.
    outro.idDispositivo = QStringLiteral("outro-dispositivo");
    outro = salvar(outro);
    board->adicionarNovoPedido(VendaStoreFactory::fromDto(outro));
    board->adicionarNovoPedido(VendaStoreFactory::fromDto(aqui));
    board->adicionarNovoPedido(VendaStoreFactory::fromDto(salvar(balcao({item(QStringLiteral("p1"), 1)}))));
    const auto pedidos = c->pedidos.value();
    ASSERT_EQ(pedidos.size(), 2) << "a counter sale is no order";
    // Both orders carry the same time, and the one added last is expected in front.
    EXPECT_EQ(pedidos[0]->base.value().id, aqui.base.id);
    auto aberto = injector.get<DeliveryPedidoController>()->pedido.value();
    ASSERT_TRUE(aberto);
    EXPECT_EQ(aberto->base.value().id, aqui.base.id) << "only an order of this device opens in the panel";
    // An order that joins this way has its timer running without a load.
    EXPECT_TRUE(pedidos[0]->delivery.value()->timerAtivo());
}

TEST_F(DeliveryBoard, SynchronisedCopiesReplaceOnlyOlderOnes) {
    const VendaDto v = salvar(pedido(S::aberto, agora_));
    controller().load();
    const auto antes = controller().pedidos.value().at(0);

    // The status differs but the version does not, so the copy must be ignored. Comparing pointers
    // shows that the object was not even replaced.
    VendaDto igual = v;
    igual.delivery->status = S::emPreparo;
    RegistrosSalvosNuvem::vendas().publicar(igual);
    EXPECT_EQ(controller().pedidos.value().at(0), antes) << "same version: nothing changes";

    VendaDto nova = igual;
    // One version higher is enough for the copy to be taken over, along with the status that was
    // ignored a moment ago.
    nova.versao = v.versao + 1;
    RegistrosSalvosNuvem::vendas().publicar(nova);
    EXPECT_EQ(controller().pedidos.value().at(0)->delivery.value()->status.value(), S::emPreparo);

    VendaDto apagada = v;  // an older version, but deleted elsewhere
    // The board now holds version v + 1 and this copy has version v, so by version alone it would
    // be dropped. A deletion counts whatever its version.
    apagada.base.dataHoraDeletado = agora_;
    RegistrosSalvosNuvem::vendas().publicar(apagada);
    EXPECT_TRUE(controller().pedidos.value().isEmpty());

    // Synchronised sales are published through a channel shared by the whole process. Without
    // ending its subscription, a disposed controller would put this order back on its list.
    controller().dispose();
    RegistrosSalvosNuvem::vendas().publicar(nova);
    EXPECT_TRUE(controller().pedidos.value().isEmpty()) << "a closed board no longer listens";
}

// ---- the status flow

TEST_F(DeliveryBoard, CatalogueOrderFromConfirmationToPaymentOrderToPayment) {
    VendaDto dto = pedido(S::aguardandoConfirmacao, agora_);
    dto.delivery->idCatalogoOnline = QStringLiteral("77");
    const VendaDto v = salvar(dto);
    controller().load();
    auto p = controller().pedidos.value().at(0);
    const QString id = *v.base.id;

    controller().atualizarStatusPedido(nullptr, p, S::aberto);
    // The column holds the status as a number. In these tests 0 is awaiting confirmation, 1 open,
    // 2 in preparation, 3 ready for pick-up, 4 ready for delivery, 5 out for delivery and 6
    // finished.
    EXPECT_EQ(statusGravado(id), QStringLiteral("1"));
    controller().atualizarStatusPedido(nullptr, p, S::emPreparo);
    controller().atualizarStatusPedido(nullptr, p, S::prontoParaEntregar);
    EXPECT_EQ(statusGravado(id), QStringLiteral("4"));
    EXPECT_TRUE(ordens_->enviadas.empty()) << "no terminal linked yet";

    const OrdemPagamentoConfigPosDto pos = vincularTerminal(QStringLiteral("Maquininha"));
    escolha_.reset();  // the chooser closed: nothing happens
    // With a terminal linked, sending the order out first asks which one to use. Without a choice
    // neither the stored status nor the live order may change.
    controller().atualizarStatusPedido(nullptr, p, S::saiuParaEntrega);
    EXPECT_EQ(statusGravado(id), QStringLiteral("4"));
    EXPECT_EQ(p->delivery.value()->status.value(), S::prontoParaEntregar);

    escolha_ = pos;
    // The choice creates one payment order, and the status goes from 4 to 5. The row holds the
    // payment order's id, the terminal's name and 0, which the live order reports as pending.
    controller().atualizarStatusPedido(nullptr, p, S::saiuParaEntrega);
    ASSERT_EQ(ordens_->enviadas.size(), 1u);
    EXPECT_EQ(statusGravado(id), QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_ordem_pagamento || '/' || nome_pos || '/' || status FROM venda_ordem_pagamento "
                                    "WHERE id_venda = ?"),
                     {id})
                  .toString(),
              QStringLiteral("501/Maquininha/0"));
    ASSERT_EQ(p->ordensPagamento.value().size(), 1);
    EXPECT_TRUE(p->ordensPagamento.value()[0]->pendente.value());
    // Saving raises the stored version. The live order has to follow, because its version is what
    // the cloud check sends and what synchronised copies are compared with.
    EXPECT_EQ(p->versao.value(), completo_.getById(id)->versao) << "the live order carries the stored version";

    // Finishing goes through the payment page, which finalises the sale.
    VendaPtr naPagina;
    auto d = dependencias();
    // Plays the part of the payment page: it stores the sale as finalised and fully paid by
    // itself, and true reports that payment was made. The controller then has to bring the live
    // order up to date from what was stored.
    d.ganchos.abrirPagamento = [&](const VendaPtr &venda) {
        naPagina = venda;
        VendaDto paga = venda->toDto();
        paga.dataHoraFinalizada = agora_;
        paga.pagamento.formasPagamento = {forma(EnumFormaPagamento::cartaoCredito, paga.valorTotal)};
        paga.valorPago = paga.valorTotal;
        service_->saveOrUpdate(paga);
        return true;
    };
    // The old controller is disposed before it is replaced, so it no longer reacts to synchronised
    // sales. The order is fetched again below because the new controller loads its own objects.
    controller_->dispose();
    controller_ = std::make_shared<DeliveryController>(d);
    controller().load();
    p = controller().pedidos.value().at(0);
    controller().atualizarStatusPedido(nullptr, p, S::finalizado);
    ASSERT_TRUE(naPagina);
    EXPECT_EQ(naPagina->delivery.value()->status.value(), S::finalizado);
    // The cash test that follows finds a payment already filled in at this point. Here the pending
    // payment order prevents that, so the sale does not get a second payment.
    EXPECT_TRUE(naPagina->pagamento.value()->formasPagamentos().isEmpty())
        << "a pending payment order keeps the payment as it is";
    EXPECT_TRUE(p->vendaFinalizada());
    EXPECT_EQ(p->delivery.value()->status.value(), S::finalizado);
    EXPECT_EQ(statusGravado(id), QStringLiteral("6"));
}

TEST_F(DeliveryBoard, PaymentPageLeftWithoutPayingKeepsTheOrder) {
    VendaDto dto = pedido(S::prontoParaRetirar, agora_, EnumDeliveryTipoEntrega::retiradaNoLocal);
    dto.delivery->pagamento->formaPagamentoEntrega = EnumDeliveryFormaPagamentoEntrega::dinheiro;
    // The customer pays on collection with 50 in cash. That amount, not the sale's total, is what
    // the payment page must find filled in, so the change can be worked out.
    dto.delivery->pagamento->troco = 50;
    const VendaDto v = salvar(dto);
    VendaPtr naPagina;
    auto d = dependencias();
    d.ganchos.abrirPagamento = [&](const VendaPtr &venda) {
        naPagina = venda;
        // False means the page was left without paying. The move to finished is then dropped, both
        // on the live order and in the row, which keeps status 3.
        return false;
    };
    controller_ = std::make_shared<DeliveryController>(d);
    controller().load();
    auto p = controller().pedidos.value().at(0);
    controller().atualizarStatusPedido(nullptr, p, S::finalizado);
    ASSERT_TRUE(naPagina);
    const auto formas = naPagina->pagamento.value()->formasPagamentos();
    ASSERT_EQ(formas.size(), 1) << "the cash to collect, with the change asked for";
    EXPECT_DOUBLE_EQ(formas[0]->valor.value(), 50);
    EXPECT_EQ(p->delivery.value()->status.value(), S::prontoParaRetirar);
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("3"));
}

TEST_F(DeliveryBoard, IFoodHearsOfTheChangeBeforeTheLocalSave) {
    VendaDto dto = pedido(S::aguardandoConfirmacao, agora_);
    dto.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-1"), QStringLiteral("A1B2"), {}, {}, false, {}, {}, {}};
    const VendaDto v = salvar(dto);
    controller().load();
    auto p = controller().pedidos.value().at(0);
    controller().atualizarStatusPedido(nullptr, p, S::aberto);
    controller().atualizarStatusPedido(nullptr, p, S::emPreparo);
    controller().atualizarStatusPedido(nullptr, p, S::prontoParaEntregar);
    controller().atualizarStatusPedido(nullptr, p, S::saiuParaEntrega);
    // Each recorded call includes the status stored at that moment. Confirming shows 0 and
    // dispatching shows 4, the values before each change, so iFood was told before the save. Four
    // changes give two calls: for a delivery order, preparing and being ready are not reported.
    EXPECT_EQ(ifoodGravado_->chamadas,
              (QStringList{QStringLiteral("confirm ifood-1 (local: 0)"), QStringLiteral("dispatch ifood-1 (local: 4)")}));
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("5"));

    // A refusal at iFood leaves the stored status alone.
    ifoodGravado_->falha = std::make_exception_ptr(AppException(QStringLiteral("iFood fora do ar")));
    VendaDto outra = pedido(S::emPreparo, agora_, EnumDeliveryTipoEntrega::retiradaNoLocal);
    outra.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-2"), QStringLiteral("C3"), {}, {}, false, {}, {}, {}};
    outra = salvar(outra);
    auto q = VendaStoreFactory::fromDto(outra);
    EXPECT_EQ(falha([&] { controller().atualizarStatusPedido(nullptr, q, S::prontoParaRetirar); }),
              QStringLiteral("iFood fora do ar"));
    EXPECT_EQ(statusGravado(*outra.base.id), QStringLiteral("2"));
    // The live order keeps its old status too, so the board does not show a step that iFood
    // refused.
    EXPECT_EQ(q->delivery.value()->status.value(), S::emPreparo);
}

TEST_F(DeliveryBoard, ScheduledIFoodOrderWaitsForItsWindow) {
    VendaDto dto = pedido(S::prontoParaEntregar, agora_);
    const QDateTime inicio(QDate(2026, 12, 30), QTime(19, 0));
    // The window runs from 19:00 to 19:30, 1800 seconds later, and the clock below is set one hour
    // before it opens, to 18:00.
    dto.delivery->iFood =
        VendaDeliveryIFood{QStringLiteral("ifood-3"), QStringLiteral("D4"), {}, {}, false, true, inicio, inicio.addSecs(1800)};
    const VendaDto v = salvar(dto);
    agora_ = inicio.addSecs(-3600);
    controller().load();
    auto p = controller().pedidos.value().at(0);
    const QString msg = falha([&] { controller().atualizarStatusPedido(nullptr, p, S::saiuParaEntrega); });
    EXPECT_EQ(msg, QStringLiteral("Não é possível trocar o status deste pedido porque ele está fora do horário de agendamento.\n") +
                       p->delivery.value()->iFood.value()->agendamentoDisplayCompleto() + QLatin1Char('.'));
    EXPECT_TRUE(msg.contains(QStringLiteral("19:00")));
    // The window is checked before iFood is called, so a refused step leaves no trace there
    // either.
    EXPECT_TRUE(ifoodGravado_->chamadas.isEmpty());
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("4"));

    // Still being prepared, the same order moves on.
    p->delivery.value()->setStatus(S::emPreparo);
    controller().atualizarStatusPedido(nullptr, p, S::prontoParaEntregar);
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("4"));
}

// ---- the cloud version check

class VersaoNuvem : public DeliveryBoard {
protected:
    void SetUp() override {
        DeliveryBoard::SetUp();
        // The handler reads the status code at the time of each request, so a test can change the
        // answer between two calls. The bodies are kept so both the number of checks and their
        // content can be verified.
        fake_.Post("/api/v1/helpers/validar/versoes/mesa-venda-atendimento",
                   [this](const httplib::Request &req, httplib::Response &res) {
                       corpos_.push_back(req.body);
                       res.status = status_;
                       res.set_content("{}", "application/json");
                   });
        iniciarNuvemFalsa(fake_, [] { return 200; }, [] { return std::string("{}"); });
    }
    void TearDown() override {
        // The server stops before anything else is torn down, because its handler writes to
        // members of this fixture and must not run once they are gone.
        fake_.stop();
        DeliveryBoard::TearDown();
    }
    FakeHttpServer fake_;
    std::vector<std::string> corpos_;
    int status_ = 200;
};

TEST_F(VersaoNuvem, CurrentStaleAndTheThreeRefusals) {
    const VendaDto v = salvar(pedido(S::aberto, agora_));
    auto p = VendaStoreFactory::fromDto(v);
    delivery_->validarVendasComCloud(p.get());
    EXPECT_TRUE(corpos_.empty()) << "cloud sync off: nothing asked";

    cloud_ = true;
    delivery_->validarVendasComCloud(p.get());
    ASSERT_EQ(corpos_.size(), 1u);
    // The check sends just the sale's id and the version held here; the cloud decides from these
    // two whether this copy is current.
    EXPECT_EQ(corpos_[0], "{\"idVenda\":\"" + v.base.id->toStdString() + "\",\"versaoVenda\":" + std::to_string(v.versao) + "}");
    EXPECT_EQ(p->delivery.value()->status.value(), S::aberto);

    // Stale: moved on elsewhere, taken over silently and stored here.
    status_ = 423;
    VendaDto nuvem = v;
    nuvem.versao = v.versao + 3;
    nuvem.delivery->status = S::emPreparo;
    nuvem_->copia = nuvem;
    delivery_->validarVendasComCloud(p.get());
    EXPECT_EQ(p->delivery.value()->status.value(), S::emPreparo);
    // The version is taken over as it came, v + 3, and not counted up locally.
    EXPECT_EQ(p->versao.value(), v.versao + 3);
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("2"));

    struct Caso {
        std::optional<S> status;
        bool finalizada, apagada;
        const char *mensagem;
    };
    // The copies are told apart by deletion first, then by status. Paid and finished reads as
    // finalised, paid but still out for delivery reads as already paid, and a deleted sale reads
    // as deleted even when it was paid.
    for (const Caso c : {Caso{S::finalizado, true, false, "A venda foi finalizada por outro dispositivo."},
                         Caso{S::saiuParaEntrega, true, false, "A venda já foi paga por outro dispositivo."},
                         Caso{S::aberto, false, true, "A venda foi excluída por outro dispositivo."},
                         // paid in advance, then deleted (cancelled): gone, whatever it was paid
                         Caso{S::saiuParaEntrega, true, true, "A venda foi excluída por outro dispositivo."}}) {
        // Each copy keeps version v + 3, which the order already has after the silent takeover.
        // The answer 423, not a higher number, is what brings it in.
        VendaDto copia = nuvem;
        copia.delivery->status = c.status;
        if (c.finalizada) {
            copia.dataHoraFinalizada = agora_;
            copia.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, copia.valorTotal)};
            copia.valorPago = copia.valorTotal;
        }
        if (c.apagada) copia.base.dataHoraDeletado = agora_;
        nuvem_->copia = copia;
        EXPECT_EQ(falha([&] { delivery_->validarVendasComCloud(p.get()); }), QString::fromUtf8(c.mensagem));
        // The refusal is raised after the copy has been applied: the caller gets the message and
        // the order already shows the new state.
        EXPECT_EQ(p->delivery.value()->status.value(), c.status) << "the board shows the other device's state";
    }

    // The copy is still the deleted sale from the last case, yet the message speaks of the queue:
    // a sale waiting to be sent is reported before the cloud's copy is considered.
    nuvem_->naFila = true;
    EXPECT_EQ(falha([&] { delivery_->validarVendasComCloud(p.get()); }),
              QStringLiteral("Venda ainda está na fila de sincronização para ser enviada para o Cloud."));
    status_ = 500;
    EXPECT_FALSE(falha([&] { delivery_->validarVendasComCloud(p.get()); }).isEmpty()) << "other failures reach the caller";
}

}  // namespace

namespace {

// The next status written while another device cancelled the order: the
// cloud answers its copy deleted. Nothing is told done: the order leaves
// the board at once, in Portuguese, and its status here stays as it was.
TEST_F(VersaoNuvem, AStatusWrittenOverAnOrderCancelledMeanwhileIsNotToldDone) {
    const VendaDto v = salvar(pedido(S::aberto, agora_));
    controller_ = std::make_shared<DeliveryController>(dependencias());
    controller().load();
    ASSERT_EQ(controller().pedidos.value().size(), 1);
    auto p = controller().pedidos.value().at(0);
    cloud_ = true;
    // This query is shared by the whole process, so it is reset below. Only checks that let the
    // test carry on stand in between, so the reset is reached even when one of them fails.
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    VendaDto cancelada = v;
    cancelada.versao = v.versao + 2;
    cancelada.base.dataHoraDeletado = agora_;
    cancelada.delivery->status = S::emPreparo;
    // The version check still answers 200, so the change gets past it. The cancellation shows up
    // only in the answer to the write itself.
    nuvem_->ultima = cancelada;
    EXPECT_EQ(falha([&] { controller().atualizarStatusPedido(nullptr, p, S::emPreparo); }),
              QStringLiteral("A venda foi excluída por outro dispositivo."));
    BaseDtoFields::setCloudSyncActiveQuery({});
    // Proves that the write was really sent and the refusal did not come from an earlier check.
    EXPECT_TRUE(nuvem_->chamadas.contains(QStringLiteral("PATCH")));
    EXPECT_TRUE(controller().pedidos.value().isEmpty()) << "the board shows it cancelled, not moved on";
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("1")) << "the status is not stored as done";
}

TEST_F(VersaoNuvem, NfceStopsWhenItCannotOrNeedNotBeIssuedHere) {
    VendaDto dto = pedido(S::finalizado, agora_);
    dto.dataHoraFinalizada = agora_;
    dto.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, 42.5)};
    dto.valorPago = 42.5;
    const VendaDto v = salvar(dto);
    QStringList erros;
    int perguntas = 0, passos = 0;
    auto d = dependencias();
    d.ganchos.erro = [&](QWidget *, const QString &m) { erros << m; };
    d.ganchos.documentoCliente = [&](QWidget *) {
        ++perguntas;
        // The true flag stands for leaving the dialog, which must end the issue without an error
        // message.
        return std::optional(DocumentoClienteResponse{QString(), true});
    };
    // Replaces the step dialog with a counter. As long as it stays at 0, issuing never began.
    d.ganchos.passosNFCe = [&](QWidget *, const QList<StepPtr> &) { ++passos; };
    controller_ = std::make_shared<DeliveryController>(d);
    controller().load();
    auto p = controller().pedidos.value().at(0);

    // Missing settings are noticed before the customer's document: the question count is still 1
    // after the second attempt, so this first one asked nothing.
    EXPECT_FALSE(controller().transmitirNFCe(nullptr, p));
    EXPECT_EQ(erros, QStringList{QStringLiteral("As configurações da NFC-e não foram realizadas.")});

    NfeConfigDto n;
    n.certificadoDigital = CertificadoDigitalDto{};
    n.isNfcHabilitada = true;
    nfe_->config = n;
    controller().load();
    p = controller().pedidos.value().at(0);
    erros.clear();
    EXPECT_FALSE(controller().transmitirNFCe(nullptr, p));
    EXPECT_EQ(perguntas, 1) << "a customer without CPF/CNPJ is asked for one";
    EXPECT_TRUE(erros.isEmpty()) << "leaving the document dialog stops quietly";
    EXPECT_EQ(passos, 0);

    // Another device issued the note meanwhile: its copy arrives with the note.
    d.ganchos.documentoCliente = [&](QWidget *) { return std::optional(DocumentoClienteResponse{QString(), false}); };
    controller_->dispose();
    controller_ = std::make_shared<DeliveryController>(d);
    controller().load();
    p = controller().pedidos.value().at(0);
    // The cloud is switched on after the load, so the outdated version is first discovered while
    // issuing.
    cloud_ = true;
    status_ = 423;
    VendaDto nuvem = v;
    nuvem.versao = v.versao + 1;
    // The note's id exists only on the cloud's copy. Finding it in the local row and on the
    // reloaded board proves that the copy was stored before the issue was refused.
    nuvem.idNotaFiscal = QStringLiteral("nota-de-outro");
    nuvem_->copia = nuvem;
    EXPECT_FALSE(controller().transmitirNFCe(nullptr, p));
    EXPECT_EQ(erros, QStringList{QStringLiteral("NFC-e já emitida por outro dispositivo.")});
    EXPECT_EQ(passos, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_nota_fiscal FROM venda WHERE id_venda = ?"), {*v.base.id}).toString(),
              QStringLiteral("nota-de-outro"));
    EXPECT_EQ(controller().pedidos.value().at(0)->idNotaFiscal.value(), QStringLiteral("nota-de-outro"))
        << "the board reloaded with the stored copy";
}

}  // namespace

namespace {

TEST_F(DeliveryBoard, ConfirmingACatalogueOrderPrintsItsTicket) {
    // Printed times depend on the time zone, so it is fixed for the comparison with the golden
    // file. tzset makes the C library read the changed variable.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // Clock and sleeper are set for the whole process: the first keeps the printed time constant,
    // the second skips the service's pauses. Both are put back at the end so other tests get the
    // normal behaviour.
    ComprovanteDocumento::setRelogio([] { return comprovante_fixtures::relogio(); });
    ImpressaoComprovanteService::setSleeper([](std::chrono::milliseconds) {});
    TcpPrinter impressora;
    comprovante_fixtures::Servico recibos;
    recibos.empresa->empresa = comprovante_fixtures::empresa();
    recibos.impressora->impressora = comprovante_fixtures::impressoraRede(impressora.port(), 48);

    VendaDto dto = pedido(S::aguardandoConfirmacao, QDateTime(QDate(2026, 12, 24), QTime(18, 0)));
    dto.delivery->idCatalogoOnline = QStringLiteral("77");
    dto.delivery->codigoCatalogoOnline = QStringLiteral("1042");
    dto.codigoVenda = 57;
    const VendaDto v = salvar(dto);
    auto d = dependencias();
    // Points at the local service without owning it, so nothing is deleted when the pointer goes.
    // The service lives only as long as this test body, and the board must not print after that.
    d.comprovantes = std::shared_ptr<IComprovanteService>(std::shared_ptr<void>(), &recibos.service);
    configComprovantes_->config = comprovante_fixtures::configPadrao();
    controller_ = std::make_shared<DeliveryController>(d);
    controller().load();
    auto p = controller().pedidos.value().at(0);
    controller().atualizarStatusPedido(nullptr, p, S::aberto);
    const auto trabalhos = impressora.jobs(1);
    ASSERT_EQ(trabalhos.size(), 1u);
    compararComGolden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/delivery_board/golden/pedido_confirmado.txt"),
                      comprovante_fixtures::legivel(trabalhos[0]).toUtf8());
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("1"));

    // Preparing prints nothing more.
    controller().atualizarStatusPedido(nullptr, p, S::emPreparo);
    // The printer gets 200 ms for a further ticket to arrive; the total has to remain the one from
    // the confirmation.
    EXPECT_EQ(impressora.jobs(1, std::chrono::milliseconds(200)).size(), 1u);
    ComprovanteDocumento::setRelogio({});
    ImpressaoComprovanteService::setSleeper({});
}

}  // namespace

namespace {

// Finds no note for any id, so a sale that names one behaves as if its row were gone.
struct NotasSemLinha : NotaFiscalServiceNulo {
    std::optional<NotaFiscalDto> getById(const QString &) const override { return std::nullopt; }
};

TEST_F(DeliveryBoard, ReprintGathersTheSaleAndOpensTheCountersDialog) {
    auto empresa = std::make_shared<FakeDadosEmpresa>();
    std::vector<ImpressaoComprovantesDialog::Dependencias> abertos;
    DeliveryService::Dependencias d;
    d.vendas = service_;
    d.notasFiscais = std::make_shared<NotasSemLinha>();
    d.dadosEmpresa = empresa;
    d.contasPagarReceber = contas_;
    // Runs the work at once on the same thread, so a failure inside it travels straight to the
    // caller, where the test reads its message.
    d.carregando = [](QWidget *, const QString &texto, const std::function<void()> &work) {
        EXPECT_EQ(texto, QStringLiteral("Buscando dados da venda..."));
        work();
    };
    // Keeps what the dialog would have been given. The test can inspect it without opening a
    // window, and an empty list proves that no dialog was requested.
    d.abrirImpressao = [&](QWidget *, ImpressaoComprovantesDialog::Dependencias dd) { abertos.push_back(std::move(dd)); };
    DeliveryService servico(std::move(d));

    VendaDto v = pedido(S::aberto, agora_);
    v.idNotaFiscal = QStringLiteral("nota-sumida");
    // Without company data the call fails before the dialog is requested. The missing note is
    // tolerated further down, where the dialog simply opens without it.
    EXPECT_EQ(falha([&] { servico.imprimirComprovantes(nullptr, v); }),
              QStringLiteral("Não foi possível carregar os dados da empresa."));
    EXPECT_TRUE(abertos.empty());

    empresa->empresa = comprovante_fixtures::empresa();
    servico.imprimirComprovantes(nullptr, v);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_FALSE(abertos[0].notaFiscal) << "a missing note row opens the dialog without a note";
    EXPECT_EQ(abertos[0].config.habilitadoCancelamento, ConfigComprovantesFactory::newDto().habilitadoCancelamento)
        << "no stored settings: the defaults";
    EXPECT_EQ(abertos[0].venda->base.id, v.base.id);

    // The controller's own entry point, unlike the service call above, receives a live order that
    // may be null. That ends in a message for the user and not in a dereference.
    EXPECT_EQ(falha([&] { controller().imprimirComprovantes(nullptr, nullptr); }),
              QStringLiteral("É necessário selecionar o pedido."));
}

}  // namespace
