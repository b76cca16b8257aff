#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/merchant/ifood_merchant_data_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QToolButton;

// The store's one-line status at iFood: its first status's title in green
// when available, grey otherwise; a tap opens "Status da loja", the button
// on the right reads the store again.
class MerchantDetailWidget : public QWidget {
    Q_OBJECT
public:
    explicit MerchantDetailWidget(std::shared_ptr<IFoodMerchantDataStore> store, QWidget *parent = nullptr);

    QLabel *titulo() const { return titulo_; }
    QLabel *icone() const { return icone_; }
    QToolButton *recarregar() const { return recarregar_; }
    // The first status is available (false when there is none or it does not say).
    static bool disponivel(const IFoodMerchantDataStore &store);
    static QColor verde();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void redesenhar();
    std::shared_ptr<IFoodMerchantDataStore> store_;
    QLabel *icone_;
    QLabel *titulo_;
    QWidget *placeholder_;
    QLabel *subtitulo_;
    QToolButton *recarregar_;
    std::vector<QPropertyNotifier> notifiers_;
};

// "Status da loja": the first status's validations and the note on delays.
class StatusLojaDialog : public DefaultDialog {
    Q_OBJECT
public:
    explicit StatusLojaDialog(const std::vector<MerchantIFoodStatus> &status, QWidget *parent = nullptr);
    static void show(QWidget *ctx, const std::vector<MerchantIFoodStatus> &status);
};

// An icon of the app's icon font by its code point (for glyphs the shared set lacks).
QPixmap glifoIFood(char32_t codigo, int tamanho, const QColor &cor);
