/*
 * Measures how long new elapsed-time texts take to reach 300 order cards. The fixture creates one
 * order store per card and shows the cards in an offscreen scroll area. Each pass writes to the
 * stores, not to the widgets, then delivers the posted events that the changes leave behind, and
 * can also repaint the viewport. The stores and the controller must outlive the cards, which hold
 * on to them.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"

#include <QApplication>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// 300 open delivery orders as cards in a scrolling column, as the board
// lists them. One second of the elapsed-time tickers (every badge gets a new
// text, as each order's one-second timer writes it) and the redraw of what
// the column shows must take under 16 ms.
struct Quadro {
    Quadro() : controller(DeliveryController::Dependencias{}) {
        const EnumDeliveryPedidoStatus estados[] = {EnumDeliveryPedidoStatus::aguardandoConfirmacao, EnumDeliveryPedidoStatus::aberto,
                                                    EnumDeliveryPedidoStatus::emPreparo, EnumDeliveryPedidoStatus::saiuParaEntrega};
        auto *coluna = new QWidget;
        auto *l = new QVBoxLayout(coluna);
        l->setSpacing(1);
        const QDateTime agora = QDateTime::currentDateTime();
        for (int i = 0; i < 300; ++i) {
            VendaDto v(BaseDtoFields{}, {}, 1);
            v.tipoVenda = EnumTipoVenda::delivery;
            v.codigoVenda = i + 1;
            // Order i is i minutes old and has been in its status for 37 * i seconds, so the cards
            // start with different times: order 100 was created 6,000 seconds ago and changed
            // status 3,700 seconds ago.
            v.base.dataHoraCriado = agora.addSecs(-60 * i);
            v.cliente = VendaClienteDto{};
            v.cliente->nomeCliente = QStringLiteral("Cliente %1").arg(i + 1);
            VendaDelivery d;
            d.status = estados[i % 4];
            d.statusDataHora = agora.addSecs(-37 * i);
            d.tipoEntrega = i % 2 ? EnumDeliveryTipoEntrega::entregaNoEndereco : EnumDeliveryTipoEntrega::retiradaNoLocal;
            if (i % 3 == 0) {
                d.iFood = VendaDeliveryIFood{};
                d.iFood->id = QStringLiteral("if-%1").arg(i);
                d.iFood->codigo = QString::number(4000 + i);
            }
            v.delivery = d;
            pedidos << VendaStoreFactory::fromDto(v);
            l->addWidget(new DeliveryPedidoItemWidget(pedidos.last(), &controller));
        }
        area.setWidget(coluna);
        area.setWidgetResizable(true);
        area.resize(400, 900);
        area.show();
        // Lets the showing and the first layout settle before any timing starts.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Declared before the area, so the area and the cards it owns are destroyed first, while the
    // controller and the orders still exist.
    DeliveryController controller;
    QList<VendaPtr> pedidos;
    QScrollArea area;
};

void BM_UmSegundoDosRelogios(benchmark::State &state) {
    Quadro q;
    int segundo = 0;
    for (auto _ : state) {
        // The text has to differ in each pass, since writing an equal value might give the cards
        // nothing to update.
        ++segundo;
        for (const auto &p : q.pedidos) p->delivery.value()->timeDisplay = QStringLiteral("%1 segundos").arg(segundo);
        QApplication::sendPostedEvents();
        // With argument 1 the visible part is painted at once, inside the timed pass; with 0 only
        // the text updates are measured.
        if (state.range(0)) q.area.viewport()->repaint();
    }
    state.counters["cards"] = double(q.pedidos.size());
}
BENCHMARK(BM_UmSegundoDosRelogios)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
