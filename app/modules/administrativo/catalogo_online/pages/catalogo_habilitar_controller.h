#pragma once

#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/catalogo_online/stores/configuracao_catalogo_store.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QList>
#include <QProperty>

#include <memory>

class AppController;

// What the catalogue page and the digital-menu page share: the stored
// settings (replaced after a load or a save, never edited in place), the
// products offered on the page's platform and the cloud-sync state.
class CatalogoHabilitarController {
public:
    CatalogoHabilitarController(std::shared_ptr<IConfiguracaoCatalogoService> service, bool isCatalogoOnline,
                                std::shared_ptr<AppController> app);
    virtual ~CatalogoHabilitarController() = default;

    QProperty<ConfiguracaoCatalogoStorePtr> configuracaoCatalogo;
    QProperty<bool> loading{true};
    QProperty<QList<ProdutoDto>> produtos;

    bool isCatalogoOnline() const { return isCatalogoOnline_; }
    bool baseCentralizadaAtivada() const;
    // UI thread: the record and the platform's products (a failure goes to
    // the error zone; the page keeps what it had).
    void load();
    // Blocking (catalogue service, cloud base): the stored record.
    ConfiguracaoCatalogoDto save(const ConfiguracaoCatalogoDto &record);
    void aplicar(const ConfiguracaoCatalogoDto &salvo);
    bool exibirMensagemLojaFechadaCatalogoOnline(const ConfiguracaoCatalogoDto &record) const;
    // The product picker of the page's platform; its rows saved flag the
    // products whose choice changed.
    void selecionarProdutos();
    // The picker's save: the changed products are stored, the chosen ones listed.
    bool salvarProdutosSelecionados(const QList<std::pair<ProdutoDto, bool>> &alterados, QList<ProdutoDto> escolhidos);
    // The pages of the settings; a page that saved answers the store that
    // takes the place of this one's.
    void identificacao();
    void selecionarHorarioAtendimento();
    void formasPagamento();
    void opcoesEntrega();
    void opcoesPedido();

    QString toString() const;

private:
    void abrir(const QString &pagina, const QVariant &argumento);
    std::shared_ptr<IConfiguracaoCatalogoService> service_;
    bool isCatalogoOnline_;
    std::shared_ptr<AppController> app_;
};

class CatalogoOnlineController : public CatalogoHabilitarController {
public:
    explicit CatalogoOnlineController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                                      std::shared_ptr<AppController> app = nullptr)
        : CatalogoHabilitarController(std::move(service), true, std::move(app)) {}
};

class MenuDigitalController : public CatalogoHabilitarController {
public:
    explicit MenuDigitalController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                                   std::shared_ptr<AppController> app = nullptr)
        : CatalogoHabilitarController(std::move(service), false, std::move(app)) {}
};
