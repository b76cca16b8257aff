/*
 * Saves the catalogue and digital-menu settings and keeps the subdomain registration, the cloud
 * copy, the local row and the order poller in step with them. A save runs its checks, registers a
 * changed subdomain, writes to the cloud and then locally, and only afterwards frees the old
 * subdomain and adjusts sound and polling. The same class moves the order cursor, flags products
 * for the catalogue or the menu, and answers small queries on the stored settings.
 */
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"

#include "app/modules/administrativo/catalogo_online/utils/validator_subdominio.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/catalogo_online_api.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// Two absent subdomains are equal, but an absent one differs from an empty text.
bool mesmoSubdominio(const std::optional<QString> &a, const std::optional<QString> &b) { return a == b; }

bool temTexto(const std::optional<QString> &t) { return t && !t->isEmpty(); }

}  // namespace

ConfiguracaoCatalogoService::ConfiguracaoCatalogoService(
    std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> repository,
    std::shared_ptr<ConfiguracaoCatalogoFormasPagamentoService> formasPagamento, std::shared_ptr<ProdutoService> produtos,
    Contexto contexto, std::shared_ptr<ICadastroSincService<ConfiguracaoCatalogoDto>> sinc)
    : Base(std::move(repository), std::move(sinc)),
      formasPagamento_(std::move(formasPagamento)),
      produtos_(std::move(produtos)),
      contexto_(std::move(contexto)) {}

ConfiguracaoCatalogoDto ConfiguracaoCatalogoService::saveOrUpdate(ConfiguracaoCatalogoDto record) {
    // Checks first: nothing is written, here or remotely, when one fails.
    if (record.catalogoHabilitado) {
        // Only the catalogue record is passed, so the PIX and digital-account methods come from
        // what is stored.
        if (formasPagamento_) formasPagamento_->validarFormasPagamento(&record, nullptr, nullptr);
        if (record.enviarPedidoPeloWhatsapp) {
            const auto empresa = contexto_.dadosEmpresa ? contexto_.dadosEmpresa() : std::nullopt;
            if (!empresa) throw AppException(QStringLiteral(u"Na\u0303o foi possível carregar os dados da empresa."));
            if (!empresa->fone || empresa->fone->trimmed().isEmpty())
                throw AppException(QStringLiteral("Informe o número de telefone nos dados da empresa."));
        }
    }
    // When ligado() holds, an absent subdomain becomes empty text here, which validarSubdominio
    // refuses. Otherwise a subdomain is checked only if one was typed.
    if (temTexto(record.subdominio) || record.ligado()) validarSubdominio(record.subdominio.value_or(QString()));

    // Must be read before the write below, since it tells which subdomain the save replaces.
    const auto anterior = getFirst();
    // The cursor belongs to the order import: settings read before its last
    // move (an open screen, the poller's claim) never take it back.
    if (anterior) record.ultimoIdPedidoImportado = std::max(record.ultimoIdPedidoImportado, anterior->ultimoIdPedidoImportado);
    // Without a stored row this is false, so a first save that is on does register its subdomain.
    const bool mesmoEstado =
        anterior && anterior->ligado() == record.ligado() && mesmoSubdominio(anterior->subdominio, record.subdominio);

    // The remote side: the page's subdomain, then the cloud copy.
    std::optional<QString> registrado;
    // Changing "loja-a" to "loja-b" while on registers "loja-b" here; "loja-a" stays registered
    // until the local commit, so a failure in between leaves the old page in place.
    if (!mesmoEstado && record.subdominio && record.ligado()) {
        registrarSubdominio(*record.subdominio);
        // Set only after the registration succeeded, so the handler below frees nothing that this
        // save did not register. It is a copy because record is moved away next.
        registrado = record.subdominio;
    }
    ConfiguracaoCatalogoDto salvo;
    try {
        // From here on salvo is the record to use; it carries the result of the cloud step into
        // the local transaction.
        salvo = saveOrUpdateCloud(std::move(record));
        salvo = SQFLiteHelper::getDb()->transaction(
            [&](Transaction &txn) { return saveOrUpdateInTransaction(std::move(salvo), txn); });
    } catch (...) {
        // The page would stay registered for settings that were never kept.
        if (registrado) {
            // The inner try keeps a failed removal from replacing the original error, which is
            // rethrown below.
            try {
                removerSubdominio(*registrado);
            } catch (const std::exception &e) {
                Logger::saveLogFile(e, captureStackTrace());
            }
        }
        throw;
    }

    // The replaced subdomain is freed once the new settings are kept; the save
    // stands even when the catalogue service cannot be reached for it.
    if (!mesmoEstado && anterior && temTexto(anterior->subdominio) &&
        !(mesmoSubdominio(salvo.subdominio, anterior->subdominio) && salvo.ligado())) {
        // Reached when the subdomain changed, and also when the name stayed but the catalogue went
        // off: "loja-a" on, then "loja-a" off, frees "loja-a".
        try {
            removerSubdominio(*anterior->subdominio);
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, captureStackTrace());
        }
    }

    if (!salvo.catalogoHabilitado && contexto_.pararAvisoSonoroCatalogo) contexto_.pararAvisoSonoroCatalogo();
    atualizarPolling(salvo);
    return salvo;
}

// Needs a settings row with an id. The repository moves the cursor only forward, so an id that is
// not ahead of the stored one changes nothing and raises no error.
void ConfiguracaoCatalogoService::atualizarUltimoIdPedidoImportado(qint64 id) {
    const auto config = getFirst();
    if (!config || !config->fields.id) throw AppException(QStringLiteral("Catálogo Online não configurado."));
    // Here first, the cloud copy after it through the change queue: a cloud
    // that cannot be reached never holds the orders behind this one.
    repository().atualizarUltimoIdPedidoImportado(*config->fields.id, id, syncOn());
}

// Starting accepts a record that names this device or no device, while staying running requires
// this device by name. For example, a poller running on device A stops when the saved record names
// device B.
void ConfiguracaoCatalogoService::atualizarPolling(const ConfiguracaoCatalogoDto &salvo) {
    const auto polling = contexto_.polling ? contexto_.polling() : nullptr;
    if (!polling) return;
    const bool nuvem = BaseDtoFields::cloudSyncActive();
    // A device without an id takes the "none" value, so it matches only records that name no
    // device.
    const QString dispositivo = BaseDtoFields::currentDeviceId().value_or(kIdDispositivoPollingNenhum);
    if (nuvem && salvo.ligado() && !polling->isRunning() &&
        (salvo.idDispositivoPolling == dispositivo || salvo.idDispositivoPolling == kIdDispositivoPollingNenhum)) {
        polling->start();
        return;
    }
    if (polling->isRunning() && !(salvo.ligado() && nuvem && salvo.idDispositivoPolling == dispositivo)) polling->stop();
}

void ConfiguracaoCatalogoService::validarSubdominio(const QString &subdominio) {
    // The local checks come first, so the network is asked only about a well-formed subdomain.
    if (subdominio.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe um subdomínio."));
    if (const auto erro = ValidatorSubdominio::validate(subdominio); erro && !erro->trimmed().isEmpty())
        throw AppException(*erro);
    if (!subdominioDisponivel(subdominio))
        throw AppException(QStringLiteral("O subdomínio \"%1\" já está em uso.").arg(subdominio));
}

bool ConfiguracaoCatalogoService::subdominioDisponivel(const QString &subdominio) {
    const Json resposta = CatalogoOnlineApi::get(QStringLiteral("domains/available/") + Api::encodeSegment(subdominio));
    if (resposta.is_object()) {
        // Only a boolean "available" counts as an answer. Anything else throws, so an unclear
        // reply is never read as free or as taken.
        auto it = resposta.find("available");
        if (it != resposta.end() && it->is_boolean()) return it->get<bool>();
    }
    throw AppException(QStringLiteral("Não foi possível verificar a disponibilidade da página."));
}

// Gives nullopt when the accessor, the company or its number is absent; the request bodies then
// carry a JSON null.
std::optional<QString> ConfiguracaoCatalogoService::cpfCnpjEmpresa() const {
    const auto empresa = contexto_.dadosEmpresa ? contexto_.dadosEmpresa() : std::nullopt;
    return empresa ? empresa->cpfCnpj : std::nullopt;
}

void ConfiguracaoCatalogoService::registrarSubdominio(const QString &subdominio) {
    const auto cpfCnpj = cpfCnpjEmpresa();
    Json body = Json::object();
    body["Subdominio"] = subdominio.toStdString();
    body["BaseUrl"] = BaseCentralizadaApi::baseUrl().toStdString();
    body["CpfCnpj"] = cpfCnpj ? Json(cpfCnpj->toStdString()) : Json(nullptr);
    body["Observacao"] = "";
    const Json resposta = CatalogoOnlineApi::post(body);
    // A reply without "Subdominio" counts as a failed registration. In saveOrUpdate this stops the
    // save before the cloud or local write.
    if (!resposta.is_object() || !resposta.contains("Subdominio"))
        throw AppException(QStringLiteral("Não foi possível configurar a sua página na Web."));
}

void ConfiguracaoCatalogoService::removerSubdominio(const QString &subdominio) {
    const auto cpfCnpj = cpfCnpjEmpresa();
    Json body = Json::object();
    body["CpfCnpj"] = cpfCnpj ? Json(cpfCnpj->toStdString()) : Json(nullptr);
    try {
        CatalogoOnlineApi::delete_(QStringLiteral("/domains/") + Api::encodeSegment(subdominio), body);
    } catch (const NotFoundException &) {
        // Already unknown to the catalogue service: nothing left to free.
    }
}

// The two arguments campo and flag must name the same property: the cloud path sends campo with
// the value read through flag, while the local path ignores both and saves whole products.
void ConfiguracaoCatalogoService::salvarProdutos(const std::vector<ProdutoDto> &produtos, const QString &campo,
                                                 bool ProdutoDto::*flag) {
    if (!produtos_) throw AppException(QStringLiteral("Produtos indisponíveis."));
    if (BaseDtoFields::cloudSyncActive()) {
        std::vector<Operations> ops;
        for (const auto &p : produtos) ops.push_back(Operations{campo, p.*flag, p.fields.id.value_or(QString()), std::nullopt});
        produtos_->updatePatch(std::move(ops));
        return;
    }
    // All products share one transaction here instead of opening one each.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        for (const auto &p : produtos) produtos_->saveOrUpdateInTransaction(p, txn);
    });
}

void ConfiguracaoCatalogoService::salvarProdutosCatalogoOnline(const std::vector<ProdutoDto> &produtos) {
    salvarProdutos(produtos, QStringLiteral("VendidoNoCatalogo"), &ProdutoDto::vendidoNoCatalogo);
}

void ConfiguracaoCatalogoService::salvarProdutosMenuDigital(const std::vector<ProdutoDto> &produtos) {
    salvarProdutos(produtos, QStringLiteral("ExibidoNoMenuDigital"), &ProdutoDto::exibidoNoMenuDigital);
}

// Without a product service the reads give an empty list, whereas salvarProdutos throws.
std::vector<ProdutoDto> ConfiguracaoCatalogoService::getProdutosVendidoCatalogo() const {
    return produtos_ ? produtos_->getProdutosVendidoCatalogo() : std::vector<ProdutoDto>{};
}

std::vector<ProdutoDto> ConfiguracaoCatalogoService::getProdutosExibidosNoMenuDigital() const {
    return produtos_ ? produtos_->getProdutosExibidosNoMenuDigital() : std::vector<ProdutoDto>{};
}

// Does not look at the current time: it tells whether orders are blocked outside opening hours
// while no interval is left. Two intervals both marked deleted give true; one still active gives
// false.
bool ConfiguracaoCatalogoService::exibirMensagemLojaFechadaCatalogoOnline(const ConfiguracaoCatalogoDto &r) const {
    if (!r.catalogoHabilitado || !r.bloquearPedidosForaDoHorario) return false;
    if (!r.horarios) return true;
    return std::none_of(r.horarios->begin(), r.horarios->end(),
                        [](const CatalogoHorarioAtendimentoDto &h) { return !h.fields.dataHoraDeletado; });
}

std::optional<MenuDigitalConfig> ConfiguracaoCatalogoService::getFirstMenuDigital() const {
    const auto c = getFirst();
    if (!c) return std::nullopt;
    return MenuDigitalConfig{c->menuDigitalHabilitado, c->subdominio};
}

// Only the fields and the intervals are taken from the cloud's reply; the other settings stay as
// they were sent.
ConfiguracaoCatalogoDto ConfiguracaoCatalogoService::onPostBaseCentralizada(ConfiguracaoCatalogoDto record) {
    const ConfiguracaoCatalogoDto nuvem = sinc().post(record);
    record.fields = nuvem.fields;
    record.horarios = nuvem.horarios;
    return record;
}

ConfiguracaoCatalogoDto ConfiguracaoCatalogoService::onPutBaseCentralizada(ConfiguracaoCatalogoDto record) {
    const ConfiguracaoCatalogoDto nuvem = sinc().put(record);
    record.fields = nuvem.fields;
    record.horarios = nuvem.horarios;
    return record;
}
