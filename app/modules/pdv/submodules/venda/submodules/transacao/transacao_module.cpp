/*
 * Wires the payment page into the application: one binding builds the controller and one route
 * builds the page from its arguments.
 */
#include "app/modules/pdv/submodules/venda/submodules/transacao/transacao_module.h"

#include "app/modules/administrativo/config_dispositivo/services/tela_sempre_ativa.h"
#include "app/modules/pdv/submodules/venda/submodules/transacao/pages/transacao_page.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

void TransacaoModule::binds(modular::Binds &b) {
    // The device has no terminal of its own on this platform.
    b.factory<TransacaoController>([](modular::Injector &) {
        return std::make_shared<TransacaoController>(IPOS::inicializaPOS(QString()));
    });
}

void TransacaoModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &args) {
        // Without arguments the defaults apply, and a null pagamento is replaced below because the
        // page dereferences its form.
        const auto a = modular::routeData<TransacaoArgs>(args.data).value_or(TransacaoArgs{});
        auto tela = telaSempreAtivaDoSistema();
        return new TransacaoPage(
            modular::Modular::get<TransacaoController>(), a.pagamento ? a.pagamento : std::make_shared<VendaFormaPagamentoStore>(),
            a.infoFormaPagamento,
            [tela](bool ligada) {
                // The page's destructor makes the last of these calls, and an exception leaving a
                // destructor would end the program.
                try {
                    tela->ativar(ligada);
                } catch (...) {
                    // no session bus: the screen may go dark, the payment goes on
                }
            },
            {});
    });
}
