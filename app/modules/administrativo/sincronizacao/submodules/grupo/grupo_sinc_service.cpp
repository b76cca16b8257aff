#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"

void GrupoSincService::onSincToCloud(ProdGrupoDto &grupo) {
    for (ProdSubgrupoDto &s : grupo.prodSubgrupos)
        s.complementos = s.fields.id ? complementos_->getByIdSubgrupo(*s.fields.id, true) : std::vector<ProdComplementoDto>{};
}
