#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_sub_page.h"

#include <QList>
#include <QPropertyNotifier>

#include <functional>
#include <vector>

class AppController;
class IDispositivoClienteService;
class ListDevicesWidget;
class QCheckBox;
class QPushButton;
class QStackedLayout;

// The order options of the catalogue or the menu: the copy, the company's
// devices offered as the one that fetches the orders (read only while cloud
// sync is on) and the loading state of that read.
class OpcoesPedidoController : public CatalogoSubController {
public:
    OpcoesPedidoController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                           std::shared_ptr<IDispositivoClienteService> dispositivos, std::shared_ptr<AppController> app = nullptr);

    QProperty<bool> isLoading{true};
    QProperty<QList<DispositivoClienteDto>> dispositivos;

    // The copy, then the devices; a failed read leaves the list as it was.
    void load(const ConfiguracaoCatalogoStorePtr &store) override;
    bool baseCentralizadaAtivada() const;

private:
    std::shared_ptr<IDispositivoClienteService> dispositivos_;
    std::shared_ptr<AppController> app_;
};

class OpcoesPedidoCatalogoOnlineController : public OpcoesPedidoController {
public:
    using OpcoesPedidoController::OpcoesPedidoController;
    // Asked when blocking orders outside the hours is being switched on for
    // a catalogue without any opening interval; not again once it is stored.
    bool exibirMensagemLojaFechadaCatalogoOnline() const override;
};

class OpcoesPedidoMenuDigitalController : public OpcoesPedidoController {
public:
    using OpcoesPedidoController::OpcoesPedidoController;
};

// "Opções de Pedido" of the catalogue (isCatalogoOnline) or of the menu.
class OpcoesPedidoPage : public CatalogoSubPage {
    Q_OBJECT
public:
    QCheckBox *opcao(const QString &titulo) const;
    ListDevicesWidget *dispositivos() const { return dispositivos_; }
    QPushButton *editarNumero() const { return editarNumero_; }

protected:
    OpcoesPedidoPage(std::shared_ptr<OpcoesPedidoController> controller, bool isCatalogoOnline,
                     const ConfiguracaoCatalogoStorePtr &store, QWidget *parent);
    bool antesDeSalvar(bool pelaBarra) override;

private:
    void montar();
    void atualizarDispositivos();
    QCheckBox *adicionarOpcao(const QString &titulo, const QString &descricao, std::function<void(bool)> aoMudar,
                              QWidget *ao_lado = nullptr, bool recuado = false);
    std::shared_ptr<OpcoesPedidoController> controller_;
    bool isCatalogoOnline_;
    QStackedLayout *estado_ = nullptr;
    ListDevicesWidget *dispositivos_ = nullptr;
    QPushButton *editarNumero_ = nullptr;
    QCheckBox *avisoSonoro_ = nullptr;
    QCheckBox *avisoSonoroContinuo_ = nullptr;
    std::vector<QPropertyNotifier> notifiers_;
};

class OpcoesPedidoCatalogoOnlinePage : public OpcoesPedidoPage {
    Q_OBJECT
public:
    OpcoesPedidoCatalogoOnlinePage(std::shared_ptr<OpcoesPedidoCatalogoOnlineController> controller,
                                   const ConfiguracaoCatalogoStorePtr &store, QWidget *parent = nullptr);
};

class OpcoesPedidoMenuDigitalPage : public OpcoesPedidoPage {
    Q_OBJECT
public:
    OpcoesPedidoMenuDigitalPage(std::shared_ptr<OpcoesPedidoMenuDigitalController> controller,
                                const ConfiguracaoCatalogoStorePtr &store, QWidget *parent = nullptr);
};
