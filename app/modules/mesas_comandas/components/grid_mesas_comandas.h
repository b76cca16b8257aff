#pragma once

#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"

#include <QProperty>
#include <QScrollArea>

#include <functional>
#include <memory>

class CardMesaComanda;
class MesasComandasController;

// The cards of the board in the order of the controller's list, laid out in
// as many columns as the width allows, with room above and below for the
// floating search field.
class GridMesasComandas : public QScrollArea {
    Q_OBJECT
public:
    struct Layout {
        bool narrow = false;
        int colunas = 1;
        int largura = 0;
        int altura = 0;
        int espaco = 0;
    };
    static constexpr int kMargemLateral = 20;
    static constexpr int kMargemVertical = 100;
    // The layout for an available width.
    static Layout calcular(int largura);

    explicit GridMesasComandas(std::shared_ptr<MesasComandasController> controller, QWidget *parent = nullptr);

    std::function<void(const MesaComandaPtr &)> onTap;
    std::function<void(CardMesaComanda *, const QPoint &global)> onMenu;

    QList<CardMesaComanda *> cards() const { return cards_; }
    CardMesaComanda *card(const QString &identificador) const;
    Layout layoutAtual() const { return layout_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void reconstruir();
    void posicionar();

    std::shared_ptr<MesasComandasController> controller_;
    QWidget *conteudo_;
    QList<CardMesaComanda *> cards_;
    Layout layout_;
    QPropertyNotifier notifier_;
};
