#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/components/layout/default_orientation_builder.h"
#include "platform/observable/observable.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <memory>
#include <vector>

class AppBarWidget;
class DeliveryController;
class DeliveryPedidoController;
class PedidoErrorIconButton;
class QToolButton;
class QVBoxLayout;

// The delivery board: the orders of every origin in one list and, when the
// window is wide, the open order beside it; on a narrow window an order opens
// on its own page. The cards are rebuilt from every new list the controller
// loads, so none outlives the sale it shows.
class DeliveryPage : public QWidget {
    Q_OBJECT
public:
    // Wider than this the board shows two panes.
    static constexpr int kLarguraDoisPaineis = 680;
    static constexpr int kLarguraLista = 400;

    // With liberarBindings the page releases the module's two controllers
    // when it closes, so that every visit starts with fresh ones.
    DeliveryPage(std::shared_ptr<DeliveryController> controller, std::shared_ptr<DeliveryPedidoController> pedidoController,
                 bool liberarBindings = false, QWidget *parent = nullptr);
    ~DeliveryPage() override;

    void onTapPedido(const VendaPtr &pedido);
    void imprimir();
    void compartilhar();
    // The share and print actions and their buttons, the same on the board and on the order page.
    static void compartilhar(QWidget *ctx, DeliveryController &controller, const VendaPtr &pedido);
    static void imprimir(QWidget *ctx, DeliveryController &controller, const VendaPtr &pedido);
    static QToolButton *botaoCompartilhar();
    static QToolButton *botaoImprimir();

    OrientationController &orientacao() { return orientacao_; }
    const std::shared_ptr<DeliveryController> &controller() const { return controller_; }
    const std::shared_ptr<DeliveryPedidoController> &pedidoController() const { return pedidoController_; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void iniciar();
    void aoMudarOrientacao(Orientation o);
    QWidget *construir(Orientation o);
    QWidget *listaPedidos(bool paisagem);
    QToolButton *floatingActionButtonNovoDelivery(QWidget *parent);
    QWidget *blocoLoja();  // the iFood store, or none
    QWidget *bannerSincronizacao();
    void atualizarAcoes();
    void atualizarCorpo();
    void preencherLista();
    void abrirPaginaPedido(const VendaPtr &pedido);
    void novoDelivery();
    void abrirPedidosComErro();
    void sincronizarAgora();
    void posicionarSobreposicoes();

    std::shared_ptr<DeliveryController> controller_;
    std::shared_ptr<DeliveryPedidoController> pedidoController_;
    bool liberarBindings_;
    bool iniciado_ = false;
    OrientationController orientacao_;
    OrientationController::Listener ouvinte_;
    AppBarWidget *appBar_;
    PedidoErrorIconButton *pedidosErro_;
    QToolButton *compartilhar_;
    QToolButton *imprimir_;
    QWidget *corpo_;
    DefaultOrientationBuilder *builder_;
    QWidget *carregando_;
    // The parts of the current view that follow the list.
    QPointer<QWidget> itens_;
    QPointer<QWidget> vazio_;
    QPointer<QWidget> coluna_;
    std::vector<QPropertyNotifier> notifiers_;
    observable::Reaction impressao_;
};
