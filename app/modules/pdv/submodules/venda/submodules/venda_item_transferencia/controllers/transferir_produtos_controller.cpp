#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/controllers/transferir_produtos_controller.h"

#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/enums/enum_operacao_transferencia.h"
#include "app/shared/exceptions/app_exception.h"

TransferirProdutosController::TransferirProdutosController(TransferirItens transferir,
                                                           std::shared_ptr<IMesaComandaService> mesaComandaService)
    : TransferirProdutosController(std::move(transferir), [s = std::move(mesaComandaService)] { return s; }) {}

TransferirProdutosController::TransferirProdutosController(TransferirItens transferir, ObterMesaComandaService mesaComandaService)
    : transferir_(std::move(transferir)), mesaComandaService_(std::move(mesaComandaService)) {}

TransferirProdutosController::~TransferirProdutosController() { trocarDestinos({}); }

void TransferirProdutosController::trocarDestinos(std::vector<MesaComandaPtr> novos) {
    for (const auto &c : mesasComandas.value()) c->dispose();
    mesasComandas = std::move(novos);
}

void TransferirProdutosController::load(const VendaDto &dto) {
    isLoading = true;
    try {
        const auto venda = VendaStoreFactory::fromDto(dto);
        const QString idVenda = venda->base.value().id.value_or(QString());
        const auto mesas = mesaComandaService_ ? mesaComandaService_() : nullptr;
        if (!mesas) throw AppException(QStringLiteral("O quadro de mesas e comandas não está disponível."));
        std::vector<MesaComandaPtr> destinos;
        for (const auto &row : mesas->load()) {
            if (row.venda && row.venda->idVenda == idVenda) continue;
            if (row.mesa && row.mesa->bloqueada) continue;
            if (row.venda && row.venda->atendimento.emFechamento) continue;
            auto card = MesaComandaStoreFactory::fromDto(row);
            card->dispose();  // destinations show no running time
            destinos.push_back(card);
        }
        trocarDestinos(std::move(destinos));
        const auto atendimento = venda->atendimento.value();
        const auto abertura = atendimento ? atendimento->base.value().dataHoraCriado : std::nullopt;
        std::vector<LinhaTransferencia> linhas;
        for (const auto &item : venda->itensNaoCancelados()) {
            auto r = std::make_shared<VendaItemTransferenciaStore>();
            r->base = BaseStoreFields();
            r->idVendaOriginal = idVenda;
            r->idVendaItem = item->base.value().id;
            r->dataHoraAberturaVendaOriginal = abertura;
            r->operacao = EnumOperacaoTransferencia::transferenciaItens;
            r->qtd = 0;
            linhas.push_back({r, item});
        }
        transferencia = std::make_shared<VendaTransferenciaStore>(idVenda, std::move(linhas));
    } catch (...) {
        isLoading = false;
        throw;
    }
    isLoading = false;
}

void TransferirProdutosController::transferirProdutos() {
    const auto t = transferencia.value();
    if (!t) throw AppException(QStringLiteral("É necessário aguardar o carregamento dos componentes para transferência."));
    const auto destino = t->destino.value();
    if (!destino) throw AppException(QStringLiteral("É necessário selecionar um destino."));
    if (t->qtdTotalSelecionada() == 0)
        throw AppException(QStringLiteral("É necessário selecionar pelo menos um item para realizar a transferência."));
    std::vector<ItemTransferencia> itens;
    for (const auto &l : t->itens) {
        ItemTransferencia i;
        i.idVendaOriginal = l.registro->idVendaOriginal.value_or(QString());
        i.idVendaItem = l.registro->idVendaItem.value().value_or(QString());
        i.dataHoraAberturaVendaOriginal = l.registro->dataHoraAberturaVendaOriginal;
        i.qtd = l.registro->qtd;
        itens.push_back(std::move(i));
    }
    DestinoTransferencia d;
    if (destino->venda) d.idVendaAberta = destino->venda->idVenda;
    if (destino->mesa) {
        d.idMesa = destino->mesa->fields.id.value_or(QString());
        d.numero = destino->mesa->numero;
        d.bloqueada = destino->mesa->bloqueada;
    }
    transferir_(std::move(itens), d);
}
