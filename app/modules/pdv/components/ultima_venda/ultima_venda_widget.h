#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class QPropertyAnimation;

// The counter's last finished sale: total, amount paid and change, with
// reprint and share buttons. A sale just finished from the payment page is
// greeted by a banner that slides out from behind the card for five seconds.
class UltimaVendaWidget : public QWidget {
    Q_OBJECT
public:
    struct Acoes {
        std::function<void(QWidget *)> reimprimir;
        // Share the non-fiscal receipt (no note) or the NFC-e.
        std::function<void(QWidget *)> compartilharVendaNaoFiscal;
        std::function<void(QWidget *)> compartilharNFCe;
    };
    UltimaVendaWidget(std::shared_ptr<UltimaVendaStore> store, bool vendaEmAndamentoDelivery, Acoes acoes,
                      bool flutuante = false, QWidget *parent = nullptr);
    ~UltimaVendaWidget() override;

    bool animando() const { return animando_; }
    // Times of the banner (tests shorten them).
    static void setTempos(int deslizarMs, int exibirMs);
    void atualizar();
    QWidget *banner() const { return banner_; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    void compartilhar();
    void posicionarBanner(double progresso);

    std::shared_ptr<UltimaVendaStore> store_;
    Acoes acoes_;
    bool animando_ = false;
    QWidget *cartao_ = nullptr;
    QPointer<QWidget> banner_;
    QLabel *total_ = nullptr;
    QLabel *pago_ = nullptr;
    QLabel *troco_ = nullptr;
    QLabel *rotuloTroco_ = nullptr;
    QPointer<QPropertyAnimation> animacao_;
};
