#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/pages/configuracao_ifood_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <vector>

class ListDevicesWidget;
class MerchantDetailWidget;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class ScaffoldForm;

// "iFood": the link with the shop's iFood account, how its orders are taken
// and the menu kept there. Saving starts or stops this terminal's polling.
class ConfiguracaoIFoodPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracaoIFoodPage(std::shared_ptr<ConfiguracaoIFoodController> controller, QWidget *parent = nullptr);

    ConfiguracaoIFoodController &controller() const { return *controller_; }
    ScaffoldForm *scaffold() const { return scaffold_; }
    // The controls as drawn now (rebuilt on every change).
    QCheckBox *opcao(const QString &titulo) const;
    QWidget *item(const QString &titulo) const;
    QLabel *banner() const;
    QWidget *secaoRestaurante() const;
    MerchantDetailWidget *painelRestaurante() const;
    ListDevicesWidget *dispositivos() const;

    // The save flow: store, then merchant and catalog when none is set, then
    // the polling. A failure is raised to the caller.
    void salvar();
    // The account's merchant to link: one is taken, several are asked.
    QString selecionarRestaurante(const std::vector<MerchantIFood> &lojas);
    void aceitarPedidoSwitch(bool valor);
    void autorizarAplicativo();
    void habilitarChanged(bool ligar);

private:
    void montar();
    void redesenhar();
    QWidget *secao();
    void sincronizarCardapio();
    void limparCardapio();
    void salvarConfiguracao();
    void carregarInfoNoDialogo(const std::optional<QString> &merchantId);
    void recarregar();

    std::shared_ptr<ConfiguracaoIFoodController> controller_;
    ScaffoldForm *scaffold_ = nullptr;
    QWidget *conteudo_ = nullptr;
    QVBoxLayout *lista_ = nullptr;
    bool redesenhoPendente_ = false;
    std::vector<QPropertyNotifier> notifiers_;
};
