#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/modules/integracoes/delivery/submodules/taxa/dtos/taxa_delivery_dto.h"
#include "app/modules/ordem_pagamento/dtos/ordem_pagamento_config_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// The dialogs of the counter's table, tab and delivery actions; tests answer
// them without a screen. padrao() opens the real ones.
struct PdvAtendimentoGanchos {
    // The loose-service name dialog: "#" + the typed text, or "" when closed.
    std::function<QString(QWidget *, const std::optional<QString> &atual)> identificadorAvulso;
    // The item-move dialog on the stored sale: true after a move, none when closed.
    std::function<std::optional<bool>(QWidget *, const VendaDto &)> transferirProdutos;
    // A pop-up menu at the tap position; the chosen entry's text, none when closed.
    std::function<std::optional<QString>(QWidget *, const QPoint &, const QStringList &)> menu;
    // The payment terminal that receives the bill (id "IGNORAR": skip sending).
    std::function<std::optional<OrdemPagamentoConfigPosDto>(QWidget *, const std::vector<OrdemPagamentoConfigPosDto> &)>
        escolherPos;
    // "Número de atendimento" on a copy of the receipt settings; `salvar` stores it.
    std::function<void(QWidget *, const ConfigComprovantesDto &, std::function<void(const ConfigComprovantesDto &)> salvar)>
        numeroAtendimento;
    // The delivery-fee list in picking mode; none when nothing was picked.
    std::function<std::optional<TaxaDeliveryDto>(QWidget *)> buscarTaxaDelivery;

    static std::shared_ptr<PdvAtendimentoGanchos> padrao();
};

// Back to a page of the tables board: the screens above it close; without the
// board below, the counter page itself closes.
namespace pdv_navegacao {
void voltarMesasComandas(const QString &rota);
// The same for any route: the pages above the topmost one whose path starts
// with `rota` close; without one, the counter's page that asked closes.
void voltarPara(const QString &rota);
// After a table or tab sale was finished at the payment page: back on the
// tables board that opened the counter, the screens above it closed (the
// board itself, not the joint-finalisation screen of finished tabs); without
// a board in the stack, the payment page gives way to a fresh counter.
void voltarAoQuadroAposFinalizar();
}
