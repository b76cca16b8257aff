#pragma once

// A fresh sales database (tests/venda) with the fake iFood API, the iFood
// settings, the sale service and the failed-order records, and iFood
// delivery sales ready to store.
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/repositories/integracoes_pedido_error_repository_local.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "tests/support/ifood_falso.h"
#include "tests/venda/venda_banco_fixture.h"

class IFoodVendas : public VendaBanco {
public:
    using Json = nlohmann::ordered_json;

    // Delivered to an address, or collected at the shop when `retirada`.
    VendaDto venda(const QString &idIFood, EnumDeliveryPedidoStatus status, bool retirada = false) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
        v.tipoVenda = EnumTipoVenda::delivery;
        v.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana"));
        if (!retirada) {
            EnderecoDto e;
            e.logradouro = QStringLiteral("Rua A");
            e.numero = QStringLiteral("10");
            auto cidade = std::make_shared<CidadeDto>();
            cidade->fields.id = QStringLiteral("cid");
            cidade->codigoCidade = 3550308;
            cidade->descricao = QStringLiteral("São Paulo");
            cidade->siglaEstado = QStringLiteral("SP");
            e.cidade = cidade;
            v.cliente->endereco = e;
        }
        VendaDelivery d;
        d.status = status;
        d.tipoEntrega = retirada ? EnumDeliveryTipoEntrega::retiradaNoLocal : EnumDeliveryTipoEntrega::entregaNoEndereco;
        d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
        d.iFood = VendaDeliveryIFood{};
        d.iFood->id = idIFood;
        d.iFood->codigo = QStringLiteral("12");
        v.delivery = d;
        return vendas->saveOrUpdate(v);
    }

    IFoodFalso ifood;
    // With the children other modules own (service fees among them), as the program binds it.
    std::shared_ptr<VendaRepositoryLocal> repositorio = VendaRepositoryLocal::criar();
    std::shared_ptr<VendaService> vendas = std::make_shared<VendaService>(VendaService::Dependencias(
        repositorio, std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                                [](const QStringList &) { return std::vector<VendaDto>{}; })));
    std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> comErro =
        std::make_shared<IntegracoesPedidoErrorRepositoryLocal>(&OrderIFoodService::lerPedidoGuardado);
};
