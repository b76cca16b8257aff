#pragma once

#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"
#include "app/modules/administrativo/config_conta_digital/stores/conta_digital_config_store.h"
#include "app/modules/administrativo/pix_config/stores/pix_config_store.h"

#include <QPropertyNotifier>

#include <vector>

class IContaDigitalConfigService;
class IPixConfigService;
class QCheckBox;
class QWidget;

// The catalogue's payment methods: the ones taken on delivery or pick-up are
// edited here; the digital account and the PIX key are only shown (each has
// its own page, which saves it).
class FormasPagamentoController : public CatalogoSubController {
public:
    FormasPagamentoController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                              std::shared_ptr<IContaDigitalConfigService> contaDigital, std::shared_ptr<IPixConfigService> pix);

    QProperty<ConfiguracaoCatalogoStorePtr> &configuracaoCatalogo = config;
    QProperty<std::shared_ptr<ContaDigitalConfigStore>> contaDigitalConfig;
    QProperty<std::shared_ptr<PixConfigStore>> pixConfigStore;

    void load(const ConfiguracaoCatalogoStorePtr &store) override;
    // Ticks or unticks a method taken on delivery or pick-up.
    void setFormaPagamento(EnumCatalogoFormaPagamento forma, bool aceita);
    // The PIX page, then the digital account read again (and the other way
    // round): each page may change the other's record.
    void configPix();
    void configContaDigital();
    void loadContaDigitalConfig();
    void loadPixConfig();

private:
    std::shared_ptr<IContaDigitalConfigService> contaDigital_;
    std::shared_ptr<IPixConfigService> pix_;
};

// "Formas de pagamento".
class FormasPagamentoPage : public CatalogoSubPage {
    Q_OBJECT
public:
    FormasPagamentoPage(std::shared_ptr<FormasPagamentoController> controller, const ConfiguracaoCatalogoStorePtr &store,
                        QWidget *parent = nullptr);
    QCheckBox *forma(EnumCatalogoFormaPagamento f) const;
    QWidget *linhaContaDigital() const { return contaDigital_; }
    QWidget *linhaPix() const { return pix_; }
    // The "habilitado" badge of a row, when shown.
    static bool habilitado(QWidget *linha);

private:
    void atualizar();
    std::shared_ptr<FormasPagamentoController> controller_;
    QWidget *contaDigital_;
    QWidget *pix_;
    QCheckBox *formas_[3] = {};
    std::vector<QPropertyNotifier> notifiers_;
};
