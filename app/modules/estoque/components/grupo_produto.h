#pragma once

#include "app/modules/produto/stores/produto_store.h"
#include "platform/modular/module.h"

class QWidget;

// The group and subgroup of a product being registered during an entry.
namespace grupo_produto {

// Sets the group; a subgroup of another group gives way to the group's only
// subgroup, else to none. True when the subgroup must be chosen now.
bool setGrupo(ProdutoStore &produto, const ProdGrupoDto &grupo);
// Sets the subgroup, then refuses one of another group ("Subgrupo não está
// associado ao grupo"); it stays set.
void setSubgrupo(ProdutoStore &produto, const ProdSubgrupoDto &subgrupo);
// The route "buscar_subgrupo" of an entry module: the subgroups of a group,
// its argument [group record, group service].
QWidget *paginaBuscarSubgrupo(const modular::RouteArgs &a);

}  // namespace grupo_produto
