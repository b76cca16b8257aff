#pragma once

#include "app/modules/mesas_comandas/dtos/mesa_comanda_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"

#include <QProperty>

#include <memory>
#include <optional>
#include <vector>

// One line offered for the move: its transfer record and the live line.
struct LinhaTransferencia {
    std::shared_ptr<VendaItemTransferenciaStore> registro;
    VendaItemPtr item;
};

// The selection of the move dialog: how much of each line moves and where.
// A line of a unit without decimals moves by whole units; any other line, and
// every line of a multi-flavour composition, moves whole or not at all.
class VendaTransferenciaStore {
public:
    VendaTransferenciaStore(QString idVendaOriginal, std::vector<LinhaTransferencia> itens)
        : idVendaOriginal(std::move(idVendaOriginal)), itens(std::move(itens)) {}
    VendaTransferenciaStore(const VendaTransferenciaStore &) = delete;
    VendaTransferenciaStore &operator=(const VendaTransferenciaStore &) = delete;

    const QString idVendaOriginal;
    const std::vector<LinhaTransferencia> itens;
    QProperty<std::optional<MesaComandaDto>> destino;
    // Raised at every change of a quantity, for the screens watching.
    QProperty<int> revisao{0};

    void setDestino(std::optional<MesaComandaDto> d) { destino = std::move(d); }
    void setQtd(size_t linha, double qtd);
    double qtdTotalSelecionada() const;
    double qtdTotalDisponivel() const;

    // The lines shown as one row: the line alone, or every line of its composition.
    std::vector<size_t> linhasDaLinha(size_t linha) const;
    // True for the line that shows its row (the first of a composition).
    bool mostraLinha(size_t linha) const;
    bool podeDiminuir(size_t linha) const;
    bool podeAumentar(size_t linha) const;
    void diminuir(size_t linha);
    void aumentar(size_t linha);
    void selecionarTodos();
    // The chosen quantity of the row (a composition's sum).
    double qtdDaLinha(size_t linha) const;
};
