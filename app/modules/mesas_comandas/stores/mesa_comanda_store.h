#pragma once

#include "app/modules/administrativo/config_mesas_comandas/stores/mesa_comanda_config_store.h"
#include "app/modules/mesas_comandas/dtos/mesa_comanda_dto.h"
#include "app/modules/mesas_comandas/enums/enum_status_mesa_comanda.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "platform/observable/observable.h"

#include <QDateTime>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTimer;

using MesaConfigPtr = std::shared_ptr<MesaConfigStore>;
using OrdemPagamentoPtr = std::shared_ptr<VendaOrdemPagamentoStore>;
using VendaAtendimentoSimplePtr = std::shared_ptr<VendaAtendimentoSimpleStore>;

// The observable card of the tables board. Its status and texts follow its
// records; each card ticks once a second for its elapsed-time text while it
// lives, until dispose().
class _MesaComandaStore {
public:
    _MesaComandaStore(MesaConfigPtr mesa, OrdemPagamentoPtr ordemPagamento, VendaAtendimentoSimplePtr venda);
    _MesaComandaStore(const _MesaComandaStore &) = delete;
    _MesaComandaStore &operator=(const _MesaComandaStore &) = delete;
    virtual ~_MesaComandaStore();

    QProperty<VendaAtendimentoSimplePtr> venda;
    QProperty<MesaConfigPtr> mesa;
    QProperty<OrdemPagamentoPtr> ordemPagamento;
    QProperty<std::optional<bool>> loading{false};
    QProperty<QString> _display;

    // Computed values, kept current, so a card drawn from them redraws on change.
    QProperty<EnumStatusMesaComanda> status;
    QProperty<QString> identificador;

    AtendimentoPtr atendimento() const;
    std::optional<QString> observacao() const;
    QString display() const { return _display.value(); }
    bool temPagamentoParcial() const;
    bool isLoading() const { return loading.value().value_or(false); }

    MesaConfigPtr setMesa(MesaConfigPtr m);
    // None and no change while the card has no sale.
    AtendimentoPtr setAtendimento(AtendimentoPtr a);
    // True shows only after 500 ms still busy, so short work never flickers.
    void setLoading(std::optional<bool> value);
    void atualizarDisplay();
    void atualizarTodosDados(const _MesaComandaStore &outro);
    int compararMesaComanda(const _MesaComandaStore &outro) const;
    MesaComandaDto toDto() const;
    std::string toString() const;
    void dispose();
    bool ativo() const;

    // Whole minutes since the opening as HH:MM (hours may grow past two digits).
    static QString tempoDecorrido(const QDateTime &abertura, const QDateTime &agora);
    // The clock of every card; tests replace it.
    static void setRelogio(std::function<QDateTime()> relogio);
    static QDateTime agora();

private:
    EnumStatusMesaComanda calcularStatus() const;
    QString textoDisplay(bool primeiraVez) const;

    std::unique_ptr<QTimer> timer_;
    std::unique_ptr<QTimer> atrasoLoading_;
    observable::Reactions derivados_;
};

class MesaComandaStore : public _MesaComandaStore {
public:
    using _MesaComandaStore::_MesaComandaStore;
};

using MesaComandaPtr = std::shared_ptr<MesaComandaStore>;
