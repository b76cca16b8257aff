/*
 * Keeps a product's group and subgroup consistent and builds the page that lists a group's
 * subgroups.
 */
#include "app/modules/estoque/components/grupo_produto.h"

#include "app/modules/produto/submodules/prod_grupo/prod_grupo_pages.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"
#include "platform/modular/route_data.h"

namespace grupo_produto {

bool setGrupo(ProdutoStore &p, const ProdGrupoDto &grupo) {
    p.prodGrupo = grupo;
    if (p.prodSubgrupo.value().idProdGrupo == grupo.fields.id) return false;
    if (grupo.prodSubgrupos.size() == 1) {
        p.prodSubgrupo = grupo.prodSubgrupos.front();
        return false;
    }
    // With no subgroup or several there is no obvious choice, so an empty record replaces the old
    // one and the caller has to ask.
    p.prodSubgrupo = ProdSubgrupoDto();
    return true;
}

void setSubgrupo(ProdutoStore &p, const ProdSubgrupoDto &subgrupo) {
    p.prodSubgrupo = subgrupo;
    if (subgrupo.idProdGrupo != p.prodGrupo.value().fields.id)
        throw AppException(QStringLiteral("Subgrupo não está associado ao grupo"));
}

QWidget *paginaBuscarSubgrupo(const modular::RouteArgs &a) {
    const QVariantList l = a.data.toList();
    auto service = l.value(1).value<std::shared_ptr<ProdGrupoService>>();
    // A missing or null service in the argument falls back to the bound one; a missing group
    // record becomes an empty group.
    if (!service) service = modular::Modular::get<ProdGrupoService>();
    return new ProdSubgrupoListagemPage(modular::routeData<ProdGrupoDto>(l.value(0)).value_or(ProdGrupoDto{}), service);
}

}  // namespace grupo_produto
