#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/shared/components/menu/menu_grupo.h"

#include <QProperty>
#include <QVariant>

#include <functional>
#include <optional>

class AppController;

// The reports menu: its five groups, which entries show and the search over
// them. One per visit of the reports.
class RelatoriosController {
public:
    // Opens a path with its argument (the navigator by default).
    using Abrir = std::function<void(const QString &path, const QVariant &argumento)>;
    // The company record to read (AppController's by default); read inside
    // the menu's binding, so a replaced record rebuilds the menu.
    using Empresa = std::function<std::optional<DadosEmpresaDto>()>;

    explicit RelatoriosController(Empresa empresa = {}, Abrir abrir = {});
    RelatoriosController(const RelatoriosController &) = delete;
    RelatoriosController &operator=(const RelatoriosController &) = delete;

    QProperty<std::optional<QString>> search;
    // `search` split on single blanks; empty while there is no search.
    QProperty<QStringList> matches;
    QProperty<QList<MenuGrupo>> menuGruposDisplay;

    std::optional<QString> setSearch(const std::optional<QString> &value);
    const QList<MenuGrupo> &menuGrupos() const { return menuGrupos_.value(); }
    QString toString() const;

private:
    QList<MenuGrupo> construirMenu() const;
    MenuItem item(const QString &title, const QStringList &subTitles, const QString &path, bool visible = true,
                  const QVariant &argumento = {}) const;

    Empresa empresa_;
    Abrir abrir_;
    QProperty<QList<MenuGrupo>> menuGrupos_;
};
