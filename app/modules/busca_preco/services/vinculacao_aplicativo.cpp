/*
 * Checks the conditions for a link request, sends it and takes the link id from the reply. A
 * failed check ends in an AppException, and the checks on input and setup come before any network
 * traffic.
 */
#include "app/modules/busca_preco/services/vinculacao_aplicativo.h"

#include "app/shared/api/vinculacao_api.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"

QString vincularAplicativo(const QString &codigo, const VinculacaoKdsContexto &contexto,
                           const std::function<Api::Json(const std::string &, const DadosEmpresaDto &, qint64)> &corpo) {
    if (ext::isNullOrWhiteSpace(codigo)) throw AppException(QStringLiteral("Informe o código de vinculação."));
    if (!BaseDtoFields::cloudSyncActive())
        throw AppException(QStringLiteral("Sincronização com o cloud não está ativada."));
    // Calling an empty std::function would throw std::bad_function_call, so an unset callable is
    // treated like a missing company.
    const auto empresa = contexto.dadosEmpresa ? contexto.dadosEmpresa() : std::nullopt;
    if (!empresa) throw AppException(QStringLiteral("Dados da empresa não encontrados."));
    // Unlike the company, a missing customer number does not stop the request: 0 is sent.
    const qint64 idCliente = (contexto.idCliente ? contexto.idCliente() : std::nullopt).value_or(0);
    const Api::Json answer = VinculacaoApi::post(corpo(codigo.toUpper().toStdString(), *empresa, idCliente));
    // The order matters: the key is looked up only in an object, and read only once it is known to
    // exist.
    if (!answer.is_object() || !answer.contains("idVinculacaoAplicativo") || !answer["idVinculacaoAplicativo"].is_string())
        throw AppException(QStringLiteral("O serviço de vinculação não informou a vinculação do dispositivo."));
    return QString::fromStdString(answer["idVinculacaoAplicativo"].get<std::string>());
}
