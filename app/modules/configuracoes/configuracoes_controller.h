#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/configuracoes/dtos/configuracoes_resumo_dto.h"
#include "app/modules/configuracoes/services/configuracoes_service.h"
#include "app/shared/components/menu/menu_grupo.h"

#include <QObject>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

class AutoUpdatePlugin;

struct ConfiguracoesDependencias {
    // The company record held by the application state (none on a new installation).
    std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa = {};
    // Whether an NF-e/NFC-e settings record exists (blocking; run off the UI thread).
    std::function<bool()> nfeConfigurada = {};
    AutoUpdatePlugin *autoUpdate = nullptr;  // the update check; none: no check
    // Opens a path and calls back when that screen closes (the navigator by default).
    std::function<void(const QString &path, std::function<void()> onClosed)> abrir = {};
};

// The settings menu: its nine groups, which items show, their marks and the
// search over them. One per visit of the settings page.
class ConfiguracoesController : public QObject {
    Q_OBJECT
public:
    using Dependencias = ConfiguracoesDependencias;
    explicit ConfiguracoesController(std::shared_ptr<IConfiguracoesService> service, Dependencias deps = {},
                                     QObject *parent = nullptr);
    ConfiguracoesController(const ConfiguracoesController &) = delete;
    ConfiguracoesController &operator=(const ConfiguracoesController &) = delete;

    QProperty<std::optional<ConfiguracoesResumoDto>> configuracoesResumoDto;
    QProperty<std::optional<QString>> search;
    QProperty<bool> updateAvailable{false};
    QProperty<bool> nfceConfigurada{false};

    QProperty<QStringList> matches;
    QProperty<QList<MenuGrupo>> menuGruposDisplay;

    bool isPessoaJuridica() const { return isPessoaJuridica_; }
    bool posComImpressoraInterna() const { return false; }
    const QList<MenuGrupo> &menuGrupos() const { return menuGrupos_.value(); }

    std::optional<QString> setSearch(const std::optional<QString> &value);
    // The version history. Over a dialog (`sobre`) it opens in a window above
    // that dialog, which stays open underneath; otherwise as the page route.
    void historicoVersoes(std::function<void()> onClosed = {}, QWidget *sobre = nullptr);

    // The background loads; each sets its own field when it finishes.
    void checkUpdate();
    void checkNfceConfigurada(std::function<void()> then = {});
    void carregarConfiguracoesResumo();
    // A load that moves the menu's entries (which show, their marks) is on
    // its way: the entries on screen are not yet the ones to click.
    bool carregando() const { return carregando_ > 0; }

    // Run by "Atualização disponível" (the confirmation and download screen hooks here).
    std::function<void(QWidget *context)> onUpdate = {};

    QString toString() const;

signals:
    // A page an entry opened has closed: the shop is back on the settings.
    void entradaFechada();
    // The last load on its way has come (or failed): `carregando()` is false.
    void carregou();

private:
    QList<MenuGrupo> construirMenu() const;
    MenuItem item(const QString &title, const QStringList &subTitles, bool visible, bool habilitado, const QString &path,
                  bool recarregar) const;

    std::shared_ptr<IConfiguracoesService> service_;
    Dependencias deps_;
    void fimDeCarga();

    bool isPessoaJuridica_ = true;
    int carregando_ = 0;
    QProperty<QList<MenuGrupo>> menuGrupos_;
};
