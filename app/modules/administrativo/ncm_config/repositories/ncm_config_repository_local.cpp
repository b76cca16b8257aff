#include "app/modules/administrativo/ncm_config/repositories/ncm_config_repository_local.h"

QVariantMap NcmConfigRepositoryLocal::toMap(const NcmConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("sigla_estado"), r.siglaEstado);
    m.insert(QStringLiteral("codigo_ncm"), r.codigoNcm);
    m.insert(QStringLiteral("excecao"), r.excecao);
    m.insert(QStringLiteral("valor_tributos_nacional_federal"), r.valorTributosNacionalFederal);
    m.insert(QStringLiteral("valor_tributos_importados_federal"), r.valorTributosImportadosFederal);
    m.insert(QStringLiteral("valor_tributos_estadual"), r.valorTributosEstadual);
    m.insert(QStringLiteral("valor_tributos_municipal"), r.valorTributosMunicipal);
    return m;
}

NcmConfigDto NcmConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    auto rate = [&](const char *column) {
        const auto v = real(row, QString::fromLatin1(column));
        if (!v) throw AppException(QString::fromUtf8("Alíquota ausente na configuração do NCM: ") + QString::fromLatin1(column));
        return *v;
    };
    NcmConfigDto r;
    r.fields = baseFromMap(row);
    r.siglaEstado = text(row, QStringLiteral("sigla_estado")).value_or(QString());
    r.codigoNcm = text(row, QStringLiteral("codigo_ncm")).value_or(QString());
    r.excecao = text(row, QStringLiteral("excecao")).value_or(QString());
    r.valorTributosNacionalFederal = rate("valor_tributos_nacional_federal");
    r.valorTributosImportadosFederal = rate("valor_tributos_importados_federal");
    r.valorTributosEstadual = rate("valor_tributos_estadual");
    r.valorTributosMunicipal = rate("valor_tributos_municipal");
    return r;
}

void NcmConfigRepositoryLocal::validate(const NcmConfigDto &r, bool) const {
    if (r.siglaEstado.isEmpty()) throw AppException(QString::fromUtf8("UF inválida para a configuração do NCM."));
    if (r.codigoNcm.size() < 8) throw AppException(QString::fromUtf8("Código NCM inválido para a configuração do NCM."));
}

std::optional<NcmConfigDto> NcmConfigRepositoryLocal::getByNcm(const QString &codigoNcm, const QString &excecao) const {
    QueryOptions<NcmConfigDto> o;
    if (excecao.trimmed().isEmpty())
        o.withWhere(QStringLiteral("codigo_ncm = ? AND (excecao IS NULL OR length(excecao) = 0)"), {codigoNcm});
    else
        o.withWhere(QStringLiteral("codigo_ncm = ? AND excecao = ?"), {codigoNcm, excecao});
    o.withLimit(1);
    auto rows = selectRecords(o);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}
