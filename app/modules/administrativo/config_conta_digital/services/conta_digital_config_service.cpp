/*
 * Talks to the digital-account service and guards the saving of its settings. registrarAplicativo
 * trades an activation code for a token and only returns it; storing it is left to the caller.
 * getSaldo turns a reply into a balance, and saveOrUpdateConfig runs verificar before handing the
 * record to the base class. Both requests go through the functions in api_, which can be replaced
 * one by one.
 */
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"

#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/shared/api/conta_digital_api.h"

namespace {

// A number, or a text holding one; none otherwise.
std::optional<double> numeroDe(const nlohmann::ordered_json &reply, const char *key) {
    if (!reply.is_object()) return std::nullopt;
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return std::nullopt;
    // Text and numbers take the same path: 12.5 and "12.5" both give 12.5. Conversion follows the
    // C locale, so "12,50" gives none, as does true.
    const QString texto = it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

ContaDigitalConfigService::ContaDigitalConfigService(std::shared_ptr<ContaDigitalConfigRepositoryLocal> repository,
                                                     std::shared_ptr<IDadosEmpresaService> dadosEmpresa,
                                                     std::shared_ptr<IConfiguracaoCatalogoFormasPagamentoService> catalogo,
                                                     std::shared_ptr<IContaDigitalConfigSincService> sinc, Api api)
    : CadastroSincService(std::move(repository), std::move(sinc)), dadosEmpresa_(std::move(dadosEmpresa)),
      catalogo_(std::move(catalogo)), api_(std::move(api)) {
    // Tested after the move into api_ and separately, so a caller may replace one request and keep
    // the default for the other.
    if (!api_.registrar) api_.registrar = [](const Json &body) { return ContaDigitalApi::post(body); };
    if (!api_.saldo) api_.saldo = [](const QString &token) { return ContaDigitalApi::get(token); };
}

QString ContaDigitalConfigService::registrarAplicativo(const QString &codigoAtivacao) {
    auto dados = dadosEmpresa_ ? dadosEmpresa_->getFirst() : std::nullopt;
    // Covers both a missing service and a missing company record; the page answers this exception
    // type with its notice about company data.
    if (!dados) throw DadosEmpresaIncompletoException::semDados();
    const Json body{{"nome", "Zantrel"},
                    {"cpf_cnpj", dados->cpfCnpj.value_or(QString()).toStdString()},
                    {"short_token", codigoAtivacao.toStdString()}};
    const Json reply = api_.registrar(body);
    auto it = reply.is_object() ? reply.find("token") : reply.end();
    // Reply shapes other than an object with a non-empty text token end in the error below, so the
    // caller never receives an empty token.
    if (it == reply.end() || !it->is_string() || it->get<std::string>().empty())
        throw AppException(QStringLiteral("A Conta Digital não devolveu o código de autorização."));
    return QString::fromStdString(it->get<std::string>());
}

ContaDigitalSaldoDto ContaDigitalConfigService::getSaldo(const QString &token) {
    const Json reply = api_.saldo(token);
    auto disponivel = numeroDe(reply, "saldo_disponivel");
    auto aReceber = numeroDe(reply, "saldo_a_receber");
    // Tests for presence, not value: a balance of 0 is valid, but if either amount is missing the
    // whole reply is refused.
    if (!disponivel || !aReceber) throw AppException(QStringLiteral("Não foi possível obter os valores da Conta Digital."));
    return ContaDigitalSaldoDto{*disponivel, *aReceber};
}

void ContaDigitalConfigService::verificar(const ContaDigitalConfigDto &record) const {
    // Without a catalogue service this check is skipped and only the repository's rule applies.
    if (catalogo_) catalogo_->validarFormasPagamento(record);
    // The local rule first, so a refused record never reaches the cloud.
    repository().validate(record);
}

// The split writes, saveOrUpdateCloud and saveOrUpdateInTransaction, do not call verificar
// themselves; a caller using them runs it beforehand.
ContaDigitalConfigDto ContaDigitalConfigService::saveOrUpdateConfig(ContaDigitalConfigDto record) {
    verificar(record);
    return saveOrUpdate(std::move(record));
}
