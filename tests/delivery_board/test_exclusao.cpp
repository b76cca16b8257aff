/*
 * Exercises the deletion of delivery orders without opening a dialog: the helper's hooks answer
 * from flags on the fixture and record what they were asked. Tests set the flags, call excluir or
 * go straight to the controller, then look at the recorded questions and steps, the stored row,
 * the board's list and the fakes' calls. Much of the checking is about order, such as permission
 * before payment orders are cancelled, or the fiscal note before the iFood reason is written. The
 * recordings pile up across calls, so a test that deletes twice has to clear them or count on
 * both.
 */
#include "app/modules/integracoes/delivery/helper/delivery_pedido_helper.h"
#include "app/modules/integracoes/delivery/pages/components/step_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/shared/controller/verifica_permissoes.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/pagamento_integrado/ordem_pagamento_falsa.h"

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;

// By default the operator is online, confirms and may cancel, while the administrator refuses and
// no iFood reason is chosen. The hooks read these members at the moment they are called, so a flag
// changed between two excluir calls takes effect in the second.
class Exclusao : public DeliveryBoard {
public:
    // The helper's dialogs answered by the test, each recorded.
    DeliveryPedidoHelperGanchos ganchos() {
        DeliveryPedidoHelperGanchos g;
        g.online = [this] { return online_; };
        g.confirmar = [this](QWidget *, const std::optional<QString> &titulo, const QString &mensagem, const QString &) {
            // Stored as title, bar, message. A question without a title keeps the bar, as in
            // "|Excluir o pedido?".
            perguntas_ << titulo.value_or(QString()) + QLatin1Char('|') + mensagem;
            return confirmar_;
        };
        g.escolherMotivoIFood = [this](const std::optional<QString> &, QWidget *, std::optional<S> status) {
            // Keeps the status the helper passed on, which decides the list of reasons, so that a
            // test can check it. motivo_ stays empty unless the test sets it.
            statusDoMotivo_ = status;
            return motivo_;
        };
        g.verificarPodeCancelar = [this] {
            // A refusal is signalled by the exception, not by a return value; the helper answers
            // it by asking the administrator through the next hook.
            if (!podeCancelar_) throw OperadorNaoPodeCancelarException();
        };
        g.autorizarAdmin = [this](QWidget *, const QString &descricao, const QString &) {
            perguntas_ << QStringLiteral("admin|") + descricao;
            return adminAutoriza_;
        };
        // Takes the place of the step dialog: the steps run one after another on the calling
        // thread, so everything has finished when excluir returns. The list is kept in passos_ for
        // tests that inspect a step or use it afterwards.
        g.passos = [this](QWidget *, const QList<StepPtr> &lista, std::function<void()> &) {
            passos_ = lista;
            for (const auto &p : lista) {
                try {
                    p->executarAqui(false);
                    resultados_ << p->label + QStringLiteral(": ok");
                } catch (const std::exception &e) {
                    resultados_ << p->label + QStringLiteral(": ") + exceptionText(e);
                    // A failed step ends the run, so later steps leave no entry in resultados_ and
                    // have no effect.
                    break;
                }
            }
        };
        g.erro = [this](QWidget *, const QString &m) { erros_ << m; };
        return g;
    }
    // Builds a new helper with new hooks on every call; what carries over from one attempt to the
    // next is the order itself and the fixture's members.
    void excluir(const VendaPtr &p) { DeliveryPedidoHelper(controller(), nullptr, p, ganchos()).onExcluirPedidoTap(); }
    // Reloads the board first, so the order returned reflects what is stored now. Gives nullptr
    // when the sale is not on the board.
    VendaPtr noQuadro(const VendaDto &v) {
        controller().load();
        for (const auto &p : controller().pedidos.value())
            if (p->base.value().id == v.base.id) return p;
        return nullptr;
    }
    // Deleting keeps the row and fills data_hora_deletado, so a null there means the sale is still
    // live.
    bool apagada(const QString &id) {
        return !scalar(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {id}).isNull();
    }

    bool online_ = true, confirmar_ = true, podeCancelar_ = true, adminAutoriza_ = false;
    std::optional<DeliveryPedidoMotivoCancelamento> motivo_;
    std::optional<S> statusDoMotivo_;
    // Nothing empties these lists between calls to excluir.
    QStringList perguntas_, resultados_, erros_;
    // Owns the steps of the last run; a raw pointer to one of them is good only until the list is
    // replaced or cleared.
    QList<StepPtr> passos_;
};

// An order with neither iFood nor catalogue data needs a single question and a single step.
TEST_F(Exclusao, OwnOrderAskedAndDeletedOffTheBoard) {
    const VendaDto v = salvar(pedido(S::aberto, agora_));
    auto p = noQuadro(v);
    excluir(p);
    EXPECT_EQ(perguntas_, QStringList{QStringLiteral("|Excluir o pedido?")});
    EXPECT_EQ(resultados_, QStringList{QStringLiteral("Excluir pedido: ok")});
    EXPECT_TRUE(apagada(*v.base.id));
    EXPECT_TRUE(controller().pedidos.value().isEmpty());
}

// Three ways to be stopped, tried on one order: no internet, the question declined, and an iFood
// order without a reason. The sale must still be live after the last two.
TEST_F(Exclusao, BadInputStopsBeforeAnythingIsStored) {
    const VendaDto v = salvar(pedido(S::aberto, agora_));
    auto p = noQuadro(v);
    online_ = false;
    excluir(p);
    EXPECT_EQ(erros_, QStringList{QStringLiteral("Sem comunicação com a internet.")});
    EXPECT_TRUE(perguntas_.isEmpty()) << "nothing asked without internet";

    online_ = true;
    erros_.clear();
    confirmar_ = false;
    excluir(p);
    // Neither attempt got as far as the steps hook; the list would hold the steps of either one.
    EXPECT_TRUE(passos_.isEmpty());
    EXPECT_FALSE(apagada(*v.base.id));

    // iFood insists on a reason.
    VendaDto comIFood = v;
    comIFood.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-9"), QStringLiteral("Z9"), {}, {}, false, {}, {}, {}};
    p = VendaStoreFactory::fromDto(comIFood);
    // Goes to the controller directly, past the helper that would ask for the reason. The empty
    // call list below shows that the refusal comes before iFood is contacted.
    EXPECT_EQ(falha([&] { controller().cancelarPedido(p); }),
              QStringLiteral("Para o iFood, o motivo do cancelamento é obrigatório."));
    EXPECT_TRUE(ifoodGravado_->chamadas.isEmpty());
    EXPECT_FALSE(apagada(*v.base.id));
}

// Cancelling a payment order reaches outside the sale, so the permission has to be settled first.
// The first attempt is refused by operator and administrator alike and must change nothing; the
// second is authorised and goes through.
TEST_F(Exclusao, RefusedOperatorLeavesPendingPaymentOrdersUntouched) {
    VendaDto dto = pedido(S::saiuParaEntrega, agora_);
    // The id is made here, before saving, because the payment order below has to refer to the sale
    // it belongs to.
    dto.base.id = generateUuidV1();
    dto.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 501, dto.base.id, QStringLiteral("POS"),
                                                        EnumStatusOrdemPagamento::pendente)};
    const VendaDto v = salvar(dto);
    auto p = noQuadro(v);
    podeCancelar_ = false;
    excluir(p);
    // The deletion, the pending payment order and the administrator's permission, asked in that
    // sequence; a yes to the first two is not enough.
    EXPECT_EQ(perguntas_.size(), 3) << perguntas_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(perguntas_[1].startsWith(QStringLiteral("Excluir ordem de pagamento|")));
    EXPECT_TRUE(perguntas_[2].startsWith(QStringLiteral("admin|Permissão concedida para excluir a venda Nº")));
    EXPECT_TRUE(ordens_->canceladas.empty()) << "no payment order cancelled for a refused operator";
    EXPECT_FALSE(apagada(*v.base.id));

    adminAutoriza_ = true;
    excluir(p);
    // Exactly one cancellation over both attempts, for payment order 501.
    EXPECT_EQ(ordens_->canceladas, std::vector<int>{501});
    EXPECT_TRUE(apagada(*v.base.id));
}

// The same sale is refused for two reasons, depending on whether a till is open at the time.
TEST_F(Exclusao, FinishedOrderOfAClosedTillIsRefused) {
    VendaDto dto = pedido(S::finalizado, agora_);
    // Finished at 08:30. With no till open the first message applies; the till opened below at
    // 10:00 began after the sale, so the sale belongs to an earlier one and the second message
    // applies.
    dto.dataHoraFinalizada = QDateTime(QDate(2026, 1, 1), QTime(8, 30));
    dto.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, 42.5)};
    dto.valorPago = 42.5;
    const VendaDto v = salvar(dto);
    auto p = VendaStoreFactory::fromDto(v);
    fecharCaixas();
    EXPECT_EQ(falha([&] { controller().deletePedido(p); }),
              QStringLiteral("Não é possível excluir uma venda de um caixa já fechado."));
    abrirCaixa(QStringLiteral("2026-01-01T10:00:00.000"));
    EXPECT_EQ(falha([&] { controller().deletePedido(p); }),
              QStringLiteral("Não é possível excluir uma venda incluída em um caixa já fechado."));
    EXPECT_FALSE(apagada(*v.base.id));
}

// Cancelling the fiscal note can fail, and by then nothing may have been written: a reason on the
// iFood row would mark as cancelled a sale whose note is still live. The same order is tried again
// once the note can be cancelled.
TEST_F(Exclusao, IFoodRowMarkedOnlyAfterTheSaleIsCancelled) {
    VendaDto dto = pedido(S::emPreparo, agora_);
    dto.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-1"), QStringLiteral("A1"), {}, {}, false, {}, {}, {}};
    dto.idNotaFiscal = QStringLiteral("nota-1");
    const VendaDto v = salvar(dto);
    auto p = noQuadro(v);
    const QString sql = QStringLiteral("SELECT delivery_ifood_motivo_cancelamento FROM venda WHERE id_venda = ?");

    // The tax authority does not confirm the note's cancellation.
    nota_->autorizar = false;
    // Checks that there is an error, whatever its wording; the checks after it look at the row,
    // the deletion mark and the board.
    EXPECT_FALSE(falha([&] { controller().deletePedido(p, QStringLiteral("Pedido excluído pelo operador.")); }).isEmpty());
    EXPECT_TRUE(scalar(sql, {*v.base.id}).isNull()) << "no reason written while the note is live";
    EXPECT_FALSE(apagada(*v.base.id));
    EXPECT_EQ(controller().pedidos.value().size(), 1);

    nota_->autorizar = true;
    controller().deletePedido(p, QStringLiteral("Pedido excluído pelo operador."));
    EXPECT_EQ(scalar(sql, {*v.base.id}).toString(), QStringLiteral("Pedido excluído pelo operador."));
    // 0 because the cancellation came from the operator here and not from iFood.
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_cancelado_pelo_ifood FROM venda WHERE id_venda = ?"), {*v.base.id})
                  .toInt(),
              0);
    EXPECT_TRUE(apagada(*v.base.id));
    EXPECT_TRUE(controller().pedidos.value().isEmpty());
    // The reason must also reach the order object in memory, which the board's code goes on using,
    // and not just the row.
    EXPECT_EQ(p->delivery.value()->iFood.value()->motivoCancelamento.value(), QStringLiteral("Pedido excluído pelo operador."));
}

TEST_F(Exclusao, IFoodRefusalsOfferToDeleteHere) {
    VendaDto dto = pedido(S::aberto, agora_);
    dto.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-1"), QStringLiteral("A1"), {}, {}, false, {}, {}, {}};
    const VendaDto v = salvar(dto);
    auto p = noQuadro(v);
    // Picked by position, so the assertion on code 503 catches a change in the list before it can
    // confuse the checks that follow.
    motivo_ = DeliveryPedidoMotivoCancelamento::valuesDeliveryPlaced().at(5);  // "ITEM INDISPONÍVEL"
    ASSERT_EQ(motivo_->codigo, 503);

    // Builds the exception for a reply with the given status and error code; the texts are the
    // same in every case, so they cannot be what tells the cases apart.
    auto recusa = [](long status, const std::string &codigo) {
        ApiIFoodResposta r;
        r.status = status;
        r.body = {{"error", {{"code", codigo}, {"message", "recusado"}}}};
        return std::make_exception_ptr(ApiIFoodException(r, QStringLiteral("Recusado pelo iFood.")));
    };
    struct Caso {
        std::exception_ptr erro;
        bool oferece;
    };
    // A passed deadline, an unknown order and a bad request are answers about the order itself,
    // and the local deletion is offered. An internal error (500) or a failure with no iFood reply
    // at all does not bring the offer.
    for (const auto &c : {Caso{recusa(400, "OrderExceededCancellationDeadline"), true}, Caso{recusa(404, "OrderNotFound"), true},
                          Caso{recusa(400, "400 BAD_REQUEST"), true}, Caso{recusa(500, "InternalError"), false},
                          Caso{std::make_exception_ptr(AppException(QStringLiteral("Sem rede"))), false}}) {
        ifoodGravado_->falha = c.erro;
        // Emptied before each case, or a run that never reached the steps would be judged by the
        // steps of the case before.
        passos_.clear();
        excluir(p);
        ASSERT_FALSE(passos_.isEmpty());
        auto *passo = dynamic_cast<StepIFood *>(passos_.first().get());
        ASSERT_TRUE(passo);
        EXPECT_EQ(passo->podeExcluirLocal(), c.oferece);
    }
    // The reason was asked for an open order, the status whose list holds the 503 used here.
    EXPECT_EQ(statusDoMotivo_, S::aberto);
    EXPECT_TRUE(ifoodGravado_->chamadas.first().startsWith(QStringLiteral("requestCancellation 503 ITEM INDISPONÍVEL ifood-1")));
    EXPECT_FALSE(apagada(*v.base.id)) << "iFood decides; the order stays";

    // "EXCLUIR AQUI" needs a customer with an address.
    ifoodGravado_->falha = recusa(400, "OrderNotFound");
    excluir(p);
    // Points into passos_, so excluir must not run again while the step is in use.
    auto *passo = dynamic_cast<StepIFood *>(passos_.first().get());
    // Kept so that it can be put back after the refusal; the same step is then used again and has
    // to succeed.
    const auto comEndereco = p->cliente.value();
    p->setCliente(VendaClienteStoreFactory::fromDto(clienteVenda(std::nullopt, QStringLiteral("Ana"))));
    passo->excluirLocal();
    EXPECT_EQ(erros_.last(), QStringLiteral("É necessário selecionar um cliente antes de excluir o pedido."));
    EXPECT_FALSE(apagada(*v.base.id));

    p->setCliente(comEndereco);
    // The step looks at the order's customer when it is called, so restoring the customer is
    // enough and no new step is needed.
    passo->excluirLocal();
    EXPECT_TRUE(apagada(*v.base.id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_motivo_cancelamento FROM venda WHERE id_venda = ?"), {*v.base.id})
                  .toString(),
              QStringLiteral("Pedido excluído pelo operador."));
}

// A catalogue id adds a second step after the local deletion. Only the steps and the deletion are
// checked here; resultados_, which would show how the second one ended, is not looked at.
TEST_F(Exclusao, CatalogueOrderGetsItsCancelStep) {
    VendaDto dto = pedido(S::aberto, agora_);
    dto.delivery->idCatalogoOnline = QStringLiteral("77");
    const VendaDto v = salvar(dto);
    auto p = noQuadro(v);
    excluir(p);
    ASSERT_EQ(passos_.size(), 2);
    EXPECT_EQ(passos_[0]->label, QStringLiteral("Excluir pedido"));
    EXPECT_EQ(passos_[1]->label, QStringLiteral("Cancelar pedido"));
    EXPECT_TRUE(passos_[1]->tentarNovamenteVisible);
    EXPECT_TRUE(apagada(*v.base.id)) << "the local deletion stays whatever the catalogue answers";
}

// The payment-order service's local fake: the order goes out on the way and
// is cancelled there with the delivery order.
class ExclusaoComOrdemPagamento : public Exclusao {
protected:
    // The fake service is running before the test body builds the API client that calls it.
    void SetUp() override {
        Exclusao::SetUp();
        servico_.start();
    }
    void TearDown() override {
        servico_.stop();
        Exclusao::TearDown();
    }
    OrdemPagamentoFalsa servico_;
};

// Follows one payment order through its whole life: created at the service when the delivery
// leaves, stored with the sale, then cancelled at the service when the sale is deleted.
TEST_F(ExclusaoComOrdemPagamento, SentOnTheWayAndCancelledWithTheOrder) {
    const VendaDto v = salvar(pedido(S::prontoParaEntregar, agora_));
    // One client is shared by the controller and the payment-order service, so the token obtained
    // for the first call is still there for the cancellation; the count of authentications at the
    // end depends on it.
    auto api = std::make_shared<OrdemPagamentoApiService>();
    auto d = dependencias();
    d.ordemPagamentoApi = api;
    d.vendaOrdemPagamento = std::make_shared<VendaOrdemPagamentoService>(std::make_shared<VendaOrdemPagamentoRepositoryLocal>(), api);
    escolha_ = vincularTerminal(QStringLiteral("POS do caixa"));
    // Dependencies are handed over at construction, so the controller is replaced before noQuadro
    // loads the order through it.
    controller_ = std::make_shared<DeliveryController>(d);
    auto p = noQuadro(v);
    controller().atualizarStatusPedido(nullptr, p, S::saiuParaEntrega);

    // The first POST is answered with 401, the client authenticates and sends it again. The body
    // is therefore read from the last request, the one that was accepted.
    ASSERT_EQ(servico_.count("POST", "/op/ordemPagamento"), 2u) << "the 401, then the order";
    const auto corpo = OrdemPagamentoFalsa::Json::parse(servico_.fake.requests().back().body);
    EXPECT_EQ(corpo.value("idPOS", 0), 9);
    EXPECT_DOUBLE_EQ(corpo.value("total", 0.0), 42.5);
    EXPECT_TRUE(QString::fromStdString(corpo.value("titulo", std::string())).startsWith(QStringLiteral("Rua das Flores, 12")))
        << "a delivery to the address is titled by it";
    EXPECT_EQ(corpo.value("subtitulo", std::string()), "Ana");
    EXPECT_EQ(statusGravado(*v.base.id), QStringLiteral("5"));
    // Joins three columns into one value, so a single comparison covers the id given by the
    // service, the terminal's name and the status.
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_ordem_pagamento || '/' || nome_pos || '/' || status FROM venda_ordem_pagamento "
                                    "WHERE id_venda = ?"),
                     {*v.base.id})
                  .toString(),
              QStringLiteral("501/POS do caixa/0"));

    // Deleting the order asks about the pending payment order and cancels it at the service.
    p = noQuadro(v);
    // The order was fetched again after the status change, and the fresh copy has to carry the
    // payment order, since the helper works on the object it is given.
    ASSERT_EQ(p->ordensPagamento.value().size(), 1);
    excluir(p);
    // The deletion and the payment order. podeCancelar_ is true here, so the administrator is not
    // asked.
    EXPECT_EQ(perguntas_.size(), 2) << perguntas_.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(servico_.count("DELETE", "/op/ordemPagamento/501"), 1u);
    EXPECT_EQ(servico_.auths.load(), 1) << "one token for both calls";
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join('|').toStdString();
    EXPECT_TRUE(apagada(*v.base.id));
}

}  // namespace
