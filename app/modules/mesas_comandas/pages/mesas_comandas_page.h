#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/pedido_error_icon_button.h"
#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"

#include <QProperty>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class AppBarWidget;
class CardMesaComanda;
class GridMesasComandas;
class MenuLateralMesaComandaWidget;
class MesasComandasController;
class NenhumRegistroWidget;

// The tables board: title bar with the failed-orders and menu buttons, the
// cards under a floating search field, and the side menu. Every key typed on
// the page lands in the search field, so a barcode reader opens a tab label
// without a click.
class MesasComandasPage : public QWidget {
    Q_OBJECT
public:
    // With liberarBinding the page releases the module's controller when it
    // closes, so each visit has a fresh one.
    explicit MesasComandasPage(std::shared_ptr<MesasComandasController> controller, bool liberarBinding = false,
                               QWidget *parent = nullptr);
    ~MesasComandasPage() override;

    QLineEdit *campoBusca() const { return busca_; }
    GridMesasComandas *grid() const { return grid_; }
    MenuLateralMesaComandaWidget *menuLateral() const { return menu_; }
    PedidoErrorIconButton *botaoPedidosComErro() const { return pedidosErro_; }
    // The empty state shown now, or none.
    NenhumRegistroWidget *vazio() const;
    QString titulo() const;
    const std::shared_ptr<MesasComandasController> &controller() const { return controller_; }

    // Blank: nothing; a valid EAN-13 label is read as its tab or loose number.
    void submeter(const QString &texto);
    void abrirMenu();
    void fecharMenu();
    bool menuAberto() const;
    // The right-click menu of a card, with the entries its state allows.
    QMenu *menuDoCard(CardMesaComanda *card);
    // The text searched for what was typed or scanned.
    static QString textoDaBusca(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void iniciar();
    void atualizarCorpo();
    void posicionarSobreposicoes();
    void abrirCard(const MesaComandaPtr &card);
    void acaoDoCard(const MesaComandaPtr &card, const std::function<void()> &acao);

    std::shared_ptr<MesasComandasController> controller_;
    bool liberarBinding_;
    bool iniciado_ = false;
    // None until built: the event filter meets the children's events while
    // the page is still being built.
    AppBarWidget *appBar_ = nullptr;
    PedidoErrorIconButton *pedidosErro_ = nullptr;
    QStackedWidget *corpo_ = nullptr;
    QWidget *areaCards_ = nullptr;
    GridMesasComandas *grid_ = nullptr;
    NenhumRegistroWidget *vazioMesas_ = nullptr;
    NenhumRegistroWidget *vazioComandas_ = nullptr;
    QToolButton *botaoMenu_ = nullptr;
    QWidget *faixaBusca_ = nullptr;
    QLineEdit *busca_ = nullptr;
    void trocarTitulo(const QString &titulo);
    MenuLateralMesaComandaWidget *menu_ = nullptr;
    QWidget *veu_ = nullptr;
    std::vector<QPropertyNotifier> notifiers_;
};
