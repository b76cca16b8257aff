#pragma once

#include "app/modules/administrativo/config_mesas_comandas/components/card_config_mesa_comanda.h"
#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QProperty>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TransferirProdutosController;

// One destination card of the move: the numbering card in the colour of
// the entry's board status, filled when chosen.
class CardMesaComandaSimple : public CardConfigMesaComanda {
    Q_OBJECT
public:
    CardMesaComandaSimple(MesaComandaPtr card, bool escolhido, std::function<void()> onTap, int largura,
                          QWidget *parent = nullptr);
    const MesaComandaPtr &card() const { return card_; }
    bool escolhido() const { return escolhido_; }

private:
    MesaComandaPtr card_;
    bool escolhido_;
};

// The destinations on offer, max(1, width / 100) columns of cards 80 high.
class GridSelecaoMesasComandas : public QWidget {
    Q_OBJECT
public:
    explicit GridSelecaoMesasComandas(std::shared_ptr<TransferirProdutosController> controller, QWidget *parent = nullptr);
    void reconstruir();
    QList<CardMesaComandaSimple *> cards() const { return cards_; }
    CardMesaComandaSimple *card(const QString &identificador) const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void posicionar();
    int colunas() const;
    int largura() const;
    std::shared_ptr<TransferirProdutosController> controller_;
    QList<CardMesaComandaSimple *> cards_;
    QLabel *vazio_;
};

// Moves items of a table, tab or loose service to another service or to a
// free table: a product page with the quantities and a destination page.
class TransferirProdutosDialog : public DefaultDialog {
    Q_OBJECT
public:
    TransferirProdutosDialog(std::shared_ptr<TransferirProdutosController> controller, QWidget *parent = nullptr);
    ~TransferirProdutosDialog() override;

    using DefaultDialog::show;
    // True after a move; none when cancelled.
    static std::optional<bool> show(QWidget *ctx, std::shared_ptr<TransferirProdutosController> controller,
                                    const VendaDto &venda);
    void carregar(const VendaDto &venda);

    QPushButton *botaoVoltar() const { return voltar_; }
    QPushButton *botaoTransferir() const { return transferir_; }
    QPushButton *botaoSelecionarTodos() const { return todos_; }
    GridSelecaoMesasComandas *grid() const { return grid_; }
    QWidget *paginaProdutos() const { return produtos_; }
    // The row widgets of the product page, one per line shown.
    QList<QWidget *> linhas() const;
    void pressionarVoltar();
    void pressionarTransferir();

private:
    void atualizar();
    void reconstruirLinhas();

    std::shared_ptr<TransferirProdutosController> controller_;
    QStackedWidget *paginas_;
    QWidget *produtos_;
    QVBoxLayout *linhasLayout_;
    GridSelecaoMesasComandas *grid_;
    QPushButton *voltar_;
    QPushButton *transferir_;
    QPushButton *todos_;
    std::vector<QPropertyNotifier> notifiers_;
    QPropertyNotifier notifierTransferencia_;
    QPropertyNotifier notifierDestino_;
};
