/*
 * Makes sure the records a pulled product refers to exist locally before the product is saved.
 * Each missing one is pulled by its own sync service, driven by a change notice built here as if a
 * change had been announced.
 */
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_sinc_service.h"

namespace {
// Builds the notice that sincFromCloud expects, from the table name, the operation and the record
// id.
SincronizacaoContract mudanca(const char *entidade, const char *operacao, const QString &id) {
    return sinc_base::mudancaFeitaAqui(QString::fromLatin1(entidade), QString::fromLatin1(operacao), id);
}
}  // namespace

ProdutoSincService::ProdutoSincService(std::shared_ptr<ProdutoRepositoryLocal> repository, std::optional<Referencias> referencias)
    : BaseSincService(std::move(repository)) {
    // A supplied set replaces the defaults as a whole; a member left null in it is not filled in.
    if (referencias) {
        referencias_ = *referencias;
    } else {
        referencias_.unidade = std::make_shared<UnidadeSincService>();
        referencias_.grupo = std::make_shared<GrupoSincService>();
        referencias_.pontoImpressao = std::make_shared<PontoImpressaoConfigSincService>();
    }
}

void ProdutoSincService::antesDeSalvar(ProdutoDto &produto) {
    const auto idUnidade = produto.prodUnidade.fields.id;
    const auto idGrupo = produto.prodGrupo.fields.id;
    const auto idSubgrupo = produto.prodSubgrupo.fields.id;
    // Checked before the first pull, so an incomplete product fails without having fetched
    // anything.
    if (!idUnidade || !idGrupo || !idSubgrupo)
        throw AppException(QStringLiteral("Produto recebido da nuvem sem unidade, grupo ou subgrupo."));
    const std::optional<QString> idPonto = produto.pontoImpressao ? produto.pontoImpressao->fields.id : std::nullopt;
    // One after the other: the subgroup comes with its group.
    if (!unidades_.dataExists(idUnidade)) referencias_.unidade->sincFromCloud(mudanca("prod_unidade", "insert", *idUnidade));
    if (!grupos_.dataExists(idGrupo)) referencias_.grupo->sincFromCloud(mudanca("prod_grupo", "insert", *idGrupo));
    // Tested after the group pull, which may already have brought the subgroup. If the group was
    // here but lacks this subgroup, pulling the group again as an update brings it.
    if (!subgrupos_.dataExists(idSubgrupo)) referencias_.grupo->sincFromCloud(mudanca("prod_grupo", "update", *idGrupo));
    if (idPonto && !pontos_.dataExists(idPonto))
        referencias_.pontoImpressao->sincFromCloud(mudanca("config_ponto_impressao", "insert", *idPonto));
}
