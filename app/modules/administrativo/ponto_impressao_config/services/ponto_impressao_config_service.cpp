/*
 * Applies the rules around printing points: which changes are refused, which go to the cloud, and
 * how a kitchen display is tied to a point. Product reads are passed on to the product service,
 * while saves and deletions of points run through the base class, with the hooks here asking the
 * local table before they send anything through sinc_. Routing of products takes either the cloud
 * or a local transaction, depending on cloudSyncActive(). Linking and unlinking make their cloud
 * request first and touch the stored point afterwards, so an exception from the request leaves the
 * local row as it was.
 */
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"

#include "app/shared/api/vinculacao_api.h"
#include "app/shared/extensions/string_extensions.h"

using Json = nlohmann::ordered_json;

PontoImpressaoConfigService::PontoImpressaoConfigService(std::shared_ptr<PontoImpressaoConfigRepositoryLocal> repository,
                                                         std::shared_ptr<IPontoImpressaoConfigSincService> sinc,
                                                         std::shared_ptr<ProdutoService> produtoService,
                                                         VinculacaoKdsContexto contexto)
    : Base(std::move(repository)), sinc_(std::move(sinc)), produtoService_(std::move(produtoService)),
      contexto_(std::move(contexto)) {}

std::vector<ProdutoDto> PontoImpressaoConfigService::getProdutosByIdPontoImpressao(const QString &id) const {
    return produtoService_->getProdutosByIdPontoImpressao(id);
}

std::vector<ProdutoDto> PontoImpressaoConfigService::produtosConfiguradosEmOutroPontoImpressao(const QString &id) const {
    return produtoService_->produtosConfiguradosEmOutroPontoImpressao(id);
}

void PontoImpressaoConfigService::saveOrUpdateProdutosModificados(const std::vector<ProdutoDto> &produtos) {
    // With sync on, only the route of each product is sent and this method writes nothing to the
    // local table.
    if (BaseDtoFields::cloudSyncActive()) {
        std::vector<Operations> ops;
        for (const auto &p : produtos) {
            // A product without a point, or whose point has no id, still gets an operation, with a
            // JSON null as value. That is how a route is cleared: product "7" with no point sends
            // null for "7" instead of being left out.
            const auto &id = p.pontoImpressao ? p.pontoImpressao->fields.id : std::optional<QString>();
            ops.push_back(Operations{QStringLiteral("IdConfigPontoImpressao"), id ? Json(id->toStdString()) : Json(nullptr),
                                     p.fields.id.value_or(QString()), std::nullopt});
        }
        // Asked before the patch, so an offline caller gets ConnectionException and no part of the
        // list is sent.
        if (!ConnectivityUtils::isOnline()) throw ConnectionException();
        produtoService_->updatePatch(std::move(ops));
        return;
    }
    // Here the whole product is handed over, not just its point as in the patch above, so each
    // entry must carry its full data.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        for (const auto &p : produtos) produtoService_->saveOrUpdateInTransaction(p, txn);
    });
}

void PontoImpressaoConfigService::verificarDescricao(const PontoImpressaoConfigDto &ponto) const {
    // A point with a deletion time skips the name check, so its name does not have to be unique
    // any more.
    if (!ponto.fields.dataHoraDeletado && repository().existeOutroComDescricao(ponto))
        throw AppException(PontoImpressaoConfigRepositoryLocal::kNomeDuplicado);
}

PontoImpressaoConfigDto PontoImpressaoConfigService::onPostBaseCentralizada(PontoImpressaoConfigDto ponto) {
    verificarDescricao(ponto);
    return sinc_->post(ponto);
}

PontoImpressaoConfigDto PontoImpressaoConfigService::onPutBaseCentralizada(PontoImpressaoConfigDto ponto) {
    verificarDescricao(ponto);
    return sinc_->put(ponto);
}

PontoImpressaoConfigDto PontoImpressaoConfigService::onDeleteBaseCentralizada(PontoImpressaoConfigDto ponto) {
    // Products still routed to the point block its deletion; the refusal comes before the request,
    // so the cloud copy stays undeleted too.
    if (repository().emUsoPorProduto(ponto.fields.id)) throw AppException(PontoImpressaoConfigRepositoryLocal::kEmUso);
    // The deletion time is already set: the cloud keeps it as an update.
    return sinc_->put(ponto);
}

// Checks the input, asks the cloud for a link and stores the result. Only the two display fields
// reach the stored row; other edits in `ponto` are not saved by this call.
PontoImpressaoConfigDto PontoImpressaoConfigService::vincularMonitorKDS(const QString &codigo, PontoImpressaoConfigDto ponto) {
    if (ext::isNullOrWhiteSpace(codigo)) throw AppException(QStringLiteral("Código de vinculação não informado."));
    if (!BaseDtoFields::cloudSyncActive())
        throw AppException(QStringLiteral("Sincronização com o cloud não está ativada."));
    // Each function of the context may be unset, and calling an empty std::function throws, hence
    // the test before each call. Without dadosEmpresa the link is refused just as if no company
    // were found.
    const auto empresa = contexto_.dadosEmpresa ? contexto_.dadosEmpresa() : std::nullopt;
    if (!empresa) throw AppException(QStringLiteral("Dados da empresa não encontrados."));
    if (!ponto.descricao || ext::isNullOrWhiteSpace(*ponto.descricao))
        throw AppException(QStringLiteral("Nome do ponto de impressão não informado."));

    // A missing text is sent as "" and not as null.
    auto str = [](const std::optional<QString> &v) { return v.value_or(QString()).toStdString(); };
    Json body = Json::object();
    // Codes may be typed in either case: "ab12" is sent as "AB12".
    body["Codigo"] = codigo.toUpper().toStdString();
    body["Aplicativo"] = 2;
    body["CpfCnpj"] = str(empresa->cpfCnpj);
    body["NomeEmpresa"] = str(empresa->nome);
    // 0 is sent both when the number is unknown and when no function was given.
    body["IdCliente"] = (contexto_.idCliente ? contexto_.idCliente() : std::nullopt).value_or(0);
    body["AplicativoVinculado"] = 1;
    body["Detalhes"] = Json{{"IdPontoImpressao", str(ponto.fields.id)},
                            {"NomeDispositivo", str(ponto.descricao)},
                            {"NomeAplicativo", contexto_.nomeAplicativo ? contexto_.nomeAplicativo().toStdString() : ""}};
    const Json answer = VinculacaoApi::post(body);
    // The type is tested first because get<std::string>() throws on anything but text. An answer
    // without a text id gives an empty link.
    ponto.monitorKdsIdVinculacao = answer.is_object() && answer.contains("idVinculacaoAplicativo") &&
                                           answer["idVinculacaoAplicativo"].is_string()
                                       ? std::optional<QString>(QString::fromStdString(answer["idVinculacaoAplicativo"].get<std::string>()))
                                       : std::nullopt;

    // The row is read again so that only the link fields change on it. A point that is not stored
    // yet is returned with the link in memory only, and the caller has to save it.
    auto stored = ponto.fields.id ? repository().getById(ponto.fields.id) : std::nullopt;
    if (!stored) return ponto;
    stored->monitorKdsIdVinculacao = ponto.monitorKdsIdVinculacao;
    stored->monitorKdsHabilitado = ponto.monitorKdsHabilitado;
    return saveOrUpdate(*stored);
}

// Removes the link in the cloud (while sync is on) and then locally. Returns nullopt when the
// point is not in the local table, even though the cloud request has been made by then.
std::optional<PontoImpressaoConfigDto> PontoImpressaoConfigService::desvincularMonitorKDS(const PontoImpressaoConfigDto &ponto) {
    if (BaseDtoFields::cloudSyncActive()) sinc_->desvincularMonitorKds(ponto);
    auto stored = ponto.fields.id ? repository().getById(ponto.fields.id) : std::nullopt;
    if (!stored) return std::nullopt;
    // The record was read before the update below, so the link is cleared on this copy as well to
    // make the returned point match the row.
    stored->monitorKdsIdVinculacao.reset();
    repository().desvincularMonitorKds(stored->fields.id.value_or(QString()));
    return stored;
}
