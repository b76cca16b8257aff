/*
 * Collects a usage summary from the device map and a series of small queries, keeps it in the
 * object's fields and returns it as JSON. The helpers reduce missing rows, nulls and unreadable
 * dates to off or to no value, so an unused feature does not stop the summary. Each fetch assigns
 * the fields anew before toMap reads them.
 */
#include "app/shared/data_loader/log_info_loader.h"

#include "app/shared/database/sqlite_connection.h"

using Json = nlohmann::ordered_json;

namespace {

// A key that is absent or not a string gives an empty text, where a direct get would throw.
QString text(const Json &map, const char *key) {
    if (!map.is_object() || !map.contains(key) || !map[key].is_string()) return QString();
    return QString::fromStdString(map[key].get<std::string>());
}

std::optional<QVariantMap> first(SqlExecutor &db, const QString &sql, const QVariantList &args = {}) {
    auto rows = db.query(sql, args);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// Table and column names cannot be bound as SQL parameters, so they are spliced into the text;
// pass only fixed names, as fetch does. No row, or a value other than 1, reads as off.
bool flag(SqlExecutor &db, const QString &table, const QString &column) {
    // A settings table that no module has created yet reads as off.
    if (!first(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})) return false;
    auto row = first(db, QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(column, table));
    return row && row->value(column).toInt() == 1;
}

// Finds the latest creation time among the rows whose column equals value. Table and column are
// spliced in as in flag, while value is bound.
std::optional<QDateTime> newest(SqlExecutor &db, const QString &table, const QString &column, int value) {
    auto row = first(db, QStringLiteral("SELECT data_hora_criado FROM %1 WHERE %2 = ? ORDER BY data_hora_criado DESC LIMIT 1")
                             .arg(table, column),
                     {value});
    if (!row) return std::nullopt;
    QVariant v = row->value(QStringLiteral("data_hora_criado"));
    if (v.isNull()) return std::nullopt;
    QDateTime when = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!when.isValid()) return std::nullopt;
    // The stored text may carry a UTC or other offset; dateText prints no offset, so the time is
    // brought to local time first.
    return when.toLocalTime();
}

Json dateText(const std::optional<QDateTime> &d) {
    return d ? d->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString() : std::string();
}

}  // namespace

Json LogInfoLoader::fetch(const Json &deviceInfo) {
    appVersion = text(deviceInfo, "appVersion");
    operationalSystem = text(deviceInfo, "operationalSystem");
    serial = text(deviceInfo, "serial");

    auto empresa = first(db_, QStringLiteral("SELECT cpf_cnpj FROM dados_empresa LIMIT 1"));
    cnpj = empresa ? empresa->value(QStringLiteral("cpf_cnpj")).toString() : QString();

    auto nfe = first(db_, QStringLiteral("SELECT nfc_habilitada, ultimo_numero_nfe FROM config_nfe LIMIT 1"));
    nfceHabilitado = nfe && nfe->value(QStringLiteral("nfc_habilitada")).toInt() == 1;
    // Starting from nfceHabilitado also guards the access to nfe, which may be empty. With the
    // feature on and a last number of 0, nfceHabilitado is true and nfeConfigurado false.
    nfeConfigurado = nfceHabilitado && nfe->value(QStringLiteral("ultimo_numero_nfe")).toLongLong() > 0;

    ifoodHabilitado = flag(db_, QStringLiteral("config_ifood"), QStringLiteral("ifood_habilitado"));
    qrCodePixHabilitado = flag(db_, QStringLiteral("config_pix"), QStringLiteral("caixa_habilitado"));
    impressoraHabilitado = flag(db_, QStringLiteral("impressora_config"), QStringLiteral("impressora_habilitada"));
    // Queried without the existence test of flag, so this table must already exist. The row is
    // kept because the counts below need its service type.
    auto mesas = first(db_, QStringLiteral("SELECT habilitado, tipo_atendimento FROM config_mesas_comandas LIMIT 1"));
    mesasComandasHabilitado = mesas && mesas->value(QStringLiteral("habilitado")).toInt() == 1;

    deliveryUltimo = newest(db_, QStringLiteral("venda"), QStringLiteral("tipo_venda"), 2);
    pixUltimo = newest(db_, QStringLiteral("venda_forma_pagamento"), QStringLiteral("forma_pagamento"), 3);
    atendimentoUltimaVenda = newest(db_, QStringLiteral("venda"), QStringLiteral("tipo_venda"), 3);

    // Both counts start unset, so a count from an earlier fetch cannot survive a change of service
    // type.
    qtdMesasCadastradas.reset();
    qtdComandasCadastradas.reset();
    // The null test matters because toInt would turn null into 0 and count mesa_config.
    if (mesas && !mesas->value(QStringLiteral("tipo_atendimento")).isNull()) {
        const int tipo = mesas->value(QStringLiteral("tipo_atendimento")).toInt();
        // Type 0 counts mesa_config and type 1 comanda_config; another type leaves the name empty
        // and neither count is set.
        const QString table = tipo == 0 ? QStringLiteral("mesa_config") : tipo == 1 ? QStringLiteral("comanda_config") : QString();
        if (!table.isEmpty()) {
            // Rows marked as deleted remain in the table and must be left out of the count.
            auto row = first(db_, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE data_hora_deletado IS NULL").arg(table));
            int n = row ? row->value(QStringLiteral("n")).toInt() : 0;
            (tipo == 0 ? qtdMesasCadastradas : qtdComandasCadastradas) = n;
        }
    }
    return toMap();
}

Json LogInfoLoader::toMap() const {
    Json m = Json::object();
    m["appVersion"] = appVersion.toStdString();
    m["operationalSystem"] = operationalSystem.toStdString();
    m["serialDispositivo"] = serial.toStdString();
    m["cnpj"] = cnpj.toStdString();
    m["nfceHabilitado"] = nfceHabilitado;
    m["nfeConfigurado"] = nfeConfigurado;
    m["ifoodHabilitado"] = ifoodHabilitado;
    m["qrCodePixHabilitado"] = qrCodePixHabilitado;
    m["impressoraHabilitado"] = impressoraHabilitado;
    m["deliveryUltimo"] = dateText(deliveryUltimo);
    m["pixUltimo"] = dateText(pixUltimo);
    m["atendimentoUltimaVenda"] = dateText(atendimentoUltimaVenda);
    m["mesasComandasHabilitado"] = mesasComandasHabilitado;
    // Counts that are unset leave their key out, which keeps "not applicable" apart from a real 0.
    // After a fetch at most one of the two is present.
    if (qtdMesasCadastradas) m["qtdMesasCadastradas"] = *qtdMesasCadastradas;
    if (qtdComandasCadastradas) m["qtdComandasCadastradas"] = *qtdComandasCadastradas;
    return m;
}
