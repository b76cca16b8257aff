// SINCRONIZAR on a failed iFood order, clicked in the failed-orders list with
// the controller the program builds, over the real import and a real
// database file: what each earlier life of the order's sale answers.
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/integracoes_pedido_error_dialog.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "platform/modular/module.h"
#include "tests/delivery_importacao/roteiro_dialogos.h"
#include "tests/ifood/ifood_importacao_fixture.h"

namespace {

using R = RoteiroDialogos;
using Json = nlohmann::ordered_json;
constexpr const char *kLista = "IntegracoesPedidoErrorDialog";
constexpr const char *kIFood = "PedidoIFoodErrorDialog";

class SincronizarPedidoIFood : public IFoodImportacao {
public:
    void SetUp() override {
        IFoodImportacao::SetUp();
        ErrorDialog::setBeeper([] {});
    }
    void TearDown() override {
        ErrorDialog::setBeeper({});
        IFoodImportacao::TearDown();
    }

    // The list's controller as the delivery module binds it.
    struct Modulo : modular::Module {
        std::shared_ptr<IOrderIFoodService> pedidos;
        std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> comErro;
        void binds(modular::Binds &b) override {
            b.instance<IOrderIFoodService>(pedidos);
            b.lazySingleton<IntegracoesPedidoErrorService>(
                [this](modular::Injector &) { return std::make_shared<IntegracoesPedidoErrorService>(comErro); });
        }
    };

    // Opens the list, the order's row and SINCRONIZAR; the texts of the answer.
    QStringList sincronizar(const QString &idPedido, bool importa) {
        modular::Injector injector;
        auto modulo = std::make_shared<Modulo>();
        modulo->pedidos = servico;
        modulo->comErro = comErro;
        injector.start(modulo);
        const auto controller = IntegracoesPedidoErrorController::criar(injector);

        RoteiroDialogos r;
        QStringList resposta;
        r.passo("lista", [] {
            return R::janela(kLista) && !R::em(kLista, QStringLiteral("carregando pedidos com erro")) &&
                   R::em(kLista, QStringLiteral("quantidade pedidos com erro"));
        });
        r.clicar("entrada", kLista, QStringLiteral("pedido com erro ") + idPedido);
        r.clicar("sincronizar", kIFood, QStringLiteral("Btn sincronizar"));
        if (importa) {
            r.clicar("sucesso", "SuccessDialog", QStringLiteral("btn ok success"),
                     [&](QWidget *b) { resposta = R::textos(b->window()); });
        } else {
            r.clicar("erro", "ErrorDialog", QStringLiteral("BtnOkErrorDialog"), [&](QWidget *b) { resposta = R::textos(b->window()); });
            r.clicar("voltar do pedido", kIFood, QStringLiteral("Btn voltar"));
        }
        r.passo("pedido fechado", [] { return !R::janela(kIFood); });
        // The other cases' orders keep the list open.
        r.clicar("voltar", kLista, QStringLiteral("Btn voltar"));
        r.iniciar();
        IntegracoesPedidoErrorDialog::show(nullptr, controller, {EnumIntegrador::iFood});
        EXPECT_TRUE(r.terminou());
        EXPECT_EQ(r.expirado(), QString());
        injector.stop(modulo);
        return resposta;
    }

    int contar(const QString &sql, const QVariantList &args) { return scalar(sql, args).toInt(); }

    std::shared_ptr<OrderIFoodService> servico = std::make_shared<OrderIFoodService>(dependencias());
};

enum class Antes { nuncaImportado, vendaViva, canceladoPeloIFood, canceladoPeloIFoodNoQuadro, excluidoPeloOperador,
                   vendaAntigaCanceladaPeloIFood };

// The order's sale cancelled by iFood (with the board closed or through the
// open board, and one stored by an older version under an id of its own) or
// deleted by the operator: the retry says so and stores nothing; a live sale
// is already imported; an order never imported becomes its sale.
TEST_F(SincronizarPedidoIFood, TheAnswerFollowsWhatBecameOfTheOrdersSale) {
    const QString cancelado = QStringLiteral("Este pedido foi cancelado pelo iFood e não será importado novamente.");
    const struct Caso {
        const char *id;
        Antes antes;
        QString resposta;
    } casos[] = {
        {"c-1", Antes::canceladoPeloIFood, cancelado},
        {"c-2", Antes::canceladoPeloIFoodNoQuadro, cancelado},
        {"c-3", Antes::vendaAntigaCanceladaPeloIFood, cancelado},
        {"c-4", Antes::excluidoPeloOperador, QStringLiteral("Este pedido foi excluído na loja e não será importado novamente.")},
        {"c-5", Antes::vendaViva, QStringLiteral("Pedido nº Dc-5 do iFood já importado.")},
        {"c-6", Antes::nuncaImportado, QStringLiteral("Pedido sincronizado com sucesso.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        const Order order = Order::fromJson(pedido(c.id));
        if (c.antes == Antes::vendaAntigaCanceladaPeloIFood) {
            repositorio->deletePedidoIFood(venda(id, EnumDeliveryPedidoStatus::aberto), true, std::nullopt);
        } else if (c.antes != Antes::nuncaImportado) {
            const VendaDto v = servico->placed(order);
            if (c.antes == Antes::canceladoPeloIFood) repositorio->deletePedidoIFood(v, true, std::nullopt);
            if (c.antes == Antes::canceladoPeloIFoodNoQuadro) repositorio->deletePedidoIFood(v, false, std::nullopt);
            if (c.antes == Antes::excluidoPeloOperador)
                repositorio->deletePedidoIFood(v, false, QStringLiteral("Pedido excluído pelo operador."));
        }
        // The row as the feed kept the order when iFood offered it again.
        servico->saveOrderError(order, QStringLiteral("Ops! Já existe um dado cadastrado, chave (id_venda)."));
        const int linhas = contar(QStringLiteral("SELECT COUNT(*) FROM venda"), {});
        const bool importa = c.antes == Antes::nuncaImportado;

        const QStringList resposta = sincronizar(id, importa);

        EXPECT_TRUE(resposta.contains(c.resposta)) << resposta.join('|').toStdString();
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda"), {}), linhas + (importa ? 1 : 0));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_ifood_id = ? AND data_hora_deletado IS NULL"), {id}),
                  c.antes == Antes::vendaViva || importa ? 1 : 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM integracoes_pedido_error WHERE id_pedido = ? AND "
                                        "data_hora_deletado IS NULL"),
                         {id}),
                  importa ? 0 : 1)
            << "a refused retry keeps the order listed";
    }
}

}  // namespace
