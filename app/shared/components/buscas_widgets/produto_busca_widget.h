#pragma once

#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/stores/prod_sub_registros_stores.h"
#include "platform/observable/observable.h"

#include <QWidget>

#include <functional>
#include <memory>

class BuscaWidget;

// The product group and subgroup chosen in a filter. A subgroup always
// belongs to the chosen group: choosing another group drops the subgroup,
// choosing a subgroup of another group switches to that group first.
class ProdutoBuscaWidgetController {
public:
    explicit ProdutoBuscaWidgetController(std::shared_ptr<ProdGrupoService> grupoService);
    ProdutoBuscaWidgetController(const ProdutoBuscaWidgetController &) = delete;
    ProdutoBuscaWidgetController &operator=(const ProdutoBuscaWidgetController &) = delete;

    QProperty<std::shared_ptr<ProdGrupoStore>> grupo;
    QProperty<std::shared_ptr<ProdSubgrupoStore>> subgrupo;

    void setGrupo(std::shared_ptr<ProdGrupoStore> value);
    void setSubgrupo(std::shared_ptr<ProdSubgrupoStore> value);
    // Open /prod_grupo/buscar and /produto/buscar_subgrupo (the latter with
    // the chosen group and the group service); done gets the new choice, or
    // null when the page closed without one.
    void selecionarGrupo(std::function<void(std::shared_ptr<ProdGrupoStore>)> done = {});
    void selecionarSubgrupo(std::function<void(std::shared_ptr<ProdSubgrupoStore>)> done = {});
    QString toString() const;

private:
    std::shared_ptr<ProdGrupoService> service_;
};

// "Produto" above the "Grupo" and "Subgrupo" pickers. The subgroup can be
// picked only once a group is chosen. Failures show the error dialog.
class ProdutoBuscaWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProdutoBuscaWidget(ProdutoBuscaWidgetController &controller, QWidget *parent = nullptr);

    BuscaWidget *grupoField() const { return grupo_; }
    BuscaWidget *subgrupoField() const { return subgrupo_; }

private:
    void refresh();
    void guarded(const std::function<void()> &step);

    ProdutoBuscaWidgetController &controller_;
    BuscaWidget *grupo_;
    BuscaWidget *subgrupo_;
    observable::Reaction reaction_;
};
