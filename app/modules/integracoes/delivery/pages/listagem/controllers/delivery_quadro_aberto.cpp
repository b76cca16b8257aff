#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_quadro_aberto.h"

#include "app/modules/integracoes/delivery/delivery_module.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QThread>

namespace delivery_quadro_aberto {

std::shared_ptr<DeliveryController> controladorAberto() {
    auto &injector = modular::Modular::injector();
    if (!injector.isStarted<DeliveryModule>() || !injector.isCached<DeliveryController>()) return nullptr;
    return injector.tryGet<DeliveryController>();
}

bool excluirCanceladoPeloIFood(const VendaDto &venda) {
    auto excluir = [&venda] {
        const auto quadro = controladorAberto();
        if (!quadro || !venda.base.id) return false;
        for (const auto &p : quadro->pedidos.value())
            if (p->base.value().id == venda.base.id) {
                quadro->deletePedido(p);
                return true;
            }
        return false;
    };
    auto *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return excluir();
    bool excluido = false;
    std::exception_ptr erro;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                excluido = excluir();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro) std::rethrow_exception(erro);
    return excluido;
}

}  // namespace delivery_quadro_aberto
