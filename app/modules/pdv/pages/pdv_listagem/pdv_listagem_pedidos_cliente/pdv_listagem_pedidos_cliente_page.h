#pragma once

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_pedidos_cliente/controllers/pdv_listagem_pedidos_cliente_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <functional>

class LoadWidget;
class QVBoxLayout;

// "Últimas negociações" of a customer: one card per earlier sale with today's
// warnings item by item, its summary, and the copy of its items into the
// sale in progress (the page closes with the copy as its result).
class PdvListagemPedidosClientePage : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<PdvListagemPedidosClienteController> controller;
        // Empty: pop the page with the sale as its result.
        std::function<void(const VendaPtr &)> fechar;
        // Empty: the counter's summary route, without its side menu.
        std::function<void(const QString &idVenda)> abrirResumo;
        // Empty: the usage event "Venda copiada".
        std::function<void(const VendaDto &)> vendaCopiada;
    };
    PdvListagemPedidosClientePage(QString idCliente, Dependencias dependencias, QWidget *parent = nullptr);

    PdvListagemPedidosClienteController &controller() const { return *d_.controller; }
    void load();
    // "COPIAR ITENS" of one listed sale.
    void copiarItens(const VendaPtr &venda);
    void toVendaResumo(const QString &idVenda);
    // The warning of a row, empty for none (what the row's icon pops up).
    QString aviso(const VendaItemPtr &item) const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void redesenhar();
    void agendarRedesenho();
    void mostrarCarregando();
    QWidget *cartao(const VendaPtr &venda);
    QWidget *resumoItemWidget(const VendaItemPtr &item, const QList<VendaItemPtr> &sabores);
    QWidget *alteracaoPrecoWidget(const ProdutoDto &produto, const VendaItemPtr &item);

    QString idCliente_;
    Dependencias d_;
    QVBoxLayout *lista_;
    QWidget *scroll_;
    QWidget *vazio_;
    LoadWidget *carregando_ = nullptr;
    bool iniciado_ = false;
    bool redesenhoAgendado_ = false;
    std::vector<QPropertyNotifier> notifiers_;
};
