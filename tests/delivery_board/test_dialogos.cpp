#include "app/modules/integracoes/delivery/helper/delivery_pedido_helper.h"
#include "app/modules/integracoes/delivery/pages/components/cancelar_pedido_ifood_dialog.h"
#include "app/modules/integracoes/delivery/pages/components/step_ifood.h"
#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/delivery_board/dialogos_driver.h"
#include "tests/support/janela.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;
using dialogos::botao;
using dialogos::foto;
using dialogos::quandoAbrir;

TEST(CancelarPedidoIFood, ReasonsByStatusAndTheMissingChoice) {
    QStringList erros;
    std::optional<DeliveryPedidoMotivoCancelamento> escolhido;
    int linhasAberto = 0, linhasEmPreparo = 0;

    quandoAbrir<CancelarPedidoIFoodDialog>([&](CancelarPedidoIFoodDialog *d) {
        linhasEmPreparo = int(d->linhas().size());
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    EXPECT_FALSE(CancelarPedidoIFoodDialog::show(QStringLiteral("A1B2"), nullptr, S::emPreparo));
    EXPECT_EQ(linhasEmPreparo, 10);

    quandoAbrir<CancelarPedidoIFoodDialog>([&](CancelarPedidoIFoodDialog *d) {
        linhasAberto = int(d->linhas().size());
        QStringList textos;
        for (auto *l : d->findChildren<QLabel *>()) textos << l->text();
        EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar pedido - A1B2"))) << textos.join('|').toStdString();
        EXPECT_EQ(d->linhas().first()->text(), QStringLiteral("ÁREA DE RISCO"));
        // Without a reason: the error, and the dialog stays.
        quandoAbrir<ErrorDialog>([&](ErrorDialog *e) {
            for (auto *l : e->findChildren<QLabel *>()) erros << l->text();
            foto(e, QStringLiteral("delivery_cancelar_ifood_sem_motivo"));
            pela_janela::clicar(botao(e, QStringLiteral("OK")));
        });
        pela_janela::clicar(botao(d, QStringLiteral("CANCELAR PEDIDO")));
        EXPECT_TRUE(d->isVisible());
        QRadioButton *item = nullptr;
        for (auto *r : d->linhas())
            if (r->text() == QStringLiteral("ITEM INDISPONÍVEL")) item = r;
        ASSERT_TRUE(item);
        // Scrolled to, as the operator would.
        if (auto *area = d->findChild<QScrollArea *>()) area->ensureWidgetVisible(item);
        QApplication::processEvents();
        pela_janela::clicar(item, QPoint(8, item->height() / 2));  // on its circle
        EXPECT_TRUE(item->isChecked());
        foto(d, QStringLiteral("delivery_cancelar_ifood"));
        pela_janela::clicar(botao(d, QStringLiteral("CANCELAR PEDIDO")));
    });
    escolhido = CancelarPedidoIFoodDialog::show(QStringLiteral("A1B2"), nullptr, S::aberto);
    EXPECT_EQ(linhasAberto, 12);
    EXPECT_TRUE(erros.contains(QStringLiteral("Selecione o motivo pelo cancelamento."))) << erros.join('|').toStdString();
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->codigo, 503);
}

class DialogoExclusao : public DeliveryBoard {};

TEST_F(DialogoExclusao, RefusedIFoodCancellationDeletedHereByClick) {
    VendaDto dto = pedido(S::emPreparo, agora_);
    dto.delivery->iFood = VendaDeliveryIFood{QStringLiteral("ifood-1"), QStringLiteral("A1"), {}, {}, false, {}, {}, {}};
    const VendaDto v = salvar(dto);
    controller().load();
    auto p = controller().pedidos.value().at(0);

    ApiIFoodResposta r;
    r.status = 400;
    r.body = {{"error", {{"code", "OrderExceededCancellationDeadline"}, {"message", "prazo"}}}};
    ifoodGravado_->falha = std::make_exception_ptr(ApiIFoodException(r, QStringLiteral("Prazo de cancelamento expirado.")));

    DeliveryPedidoHelperGanchos g = DeliveryPedidoHelperGanchos::padrao(nullptr);
    g.online = [] { return true; };
    g.escolherMotivoIFood = [](const std::optional<QString> &, QWidget *, std::optional<S>) {
        return std::optional(DeliveryPedidoMotivoCancelamento::valuesDeliveryConfirmed().front());
    };
    g.impressora = [] { return std::optional<ImpressoraConfigDto>(); };
    bool viu = false;
    quandoAbrir<StepperLoadingDialog>([&](StepperLoadingDialog *d) {
        QPushButton *aqui = nullptr;
        for (int i = 0; i < 400 && !aqui; ++i) {
            QTest::qWait(10);
            aqui = botao(d, QStringLiteral("EXCLUIR AQUI"));
        }
        foto(d, QStringLiteral("delivery_excluir_ifood_recusado"));
        if (!aqui) d->closeWith({});
        ASSERT_TRUE(aqui) << "the refusal offers the local deletion";
        viu = true;
        pela_janela::clicar(aqui);
    });
    DeliveryPedidoHelper(controller(), nullptr, p, g).onExcluirPedidoTap();
    EXPECT_TRUE(viu);
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the local deletion closes the step dialog";
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_motivo_cancelamento FROM venda WHERE id_venda = ?"), {*v.base.id})
                  .toString(),
              QStringLiteral("Pedido excluído pelo operador."));
    EXPECT_TRUE(controller().pedidos.value().isEmpty());
    EXPECT_TRUE(ifoodGravado_->chamadas.first().startsWith(QStringLiteral("requestCancellation 820 ")));
}

}  // namespace
