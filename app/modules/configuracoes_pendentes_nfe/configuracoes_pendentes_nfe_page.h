#pragma once

#include "app/modules/configuracoes_pendentes_nfe/configuracoes_pendentes_nfe_controller.h"
#include "platform/observable/observable.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// "Pendências NFC-e": the count and the four items, each leading to its screen.
class ConfiguracoesPendentesNFePage : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracoesPendentesNFePage(std::shared_ptr<ConfiguracoesPendentesNFeController> controller,
                                           QWidget *parent = nullptr);

    ConfiguracoesPendentesNFeController &controller() const { return *controller_; }
    QLabel *totalLabel() const { return total_; }
    // The item row of a key, in checklist order.
    QPushButton *item(int i) const { return itens_.value(i); }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void atualizar();
    std::shared_ptr<ConfiguracoesPendentesNFeController> controller_;
    QStackedWidget *stack_;
    QLabel *total_;
    QList<QPushButton *> itens_;
    bool analisado_ = false;
    observable::Reactions reacoes_;
};
