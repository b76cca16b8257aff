/*
 * Creates and fills the table of per-state CPF defaults and maps its rows to AppConfigDefaultUfDto
 * and back. AppConfigDto falls back to these rows when the terminal has no setting of its own.
 */
#include "app/modules/app_config/submodule/repositories/app_config_default_uf_repository_local.h"

void AppConfigDefaultUfRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE app_config_default_uf (
  id_app_config_default_uf TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  sigla_estado TEXT NOT NULL,
  definir_limite_cpf INTEGER NOT NULL,
  valor_limite_cpf REAL NOT NULL
))"));
    struct Default {
        const char *uf;
        int definir;
        double valor;
    };
    // Flag and amount are independent: SP gives false with 10000, CE gives true with 200. A caller
    // needs the flag too, since the amount is returned even where the flag is 0.
    static const Default defaults[] = {
        {"AC", 0, 10000.00}, {"AL", 1, 500.00},   {"AM", 0, 10000.00}, {"AP", 0, 10000.00}, {"BA", 1, 500.00},
        {"CE", 1, 200.00},   {"DF", 0, 10000.00}, {"ES", 0, 10000.00}, {"GO", 0, 10000.00}, {"MA", 1, 5000.00},
        {"MG", 0, 10000.00}, {"MS", 0, 10000.00}, {"MT", 1, 1000.00},  {"PA", 0, 10000.00}, {"PB", 1, 500.00},
        {"PE", 1, 5000.00},  {"PI", 1, 3000.00},  {"PR", 0, 10000.00}, {"RJ", 1, 2000.00},  {"RN", 0, 10000.00},
        {"RO", 0, 10000.00}, {"RR", 0, 10000.00}, {"RS", 0, 10000.00}, {"SC", 0, 10000.00}, {"SE", 1, 5000.00},
        {"SP", 0, 10000.00}, {"TO", 1, 2000.00},
    };
    QString sql = QStringLiteral(
        "INSERT INTO app_config_default_uf (id_app_config_default_uf, sigla_estado, definir_limite_cpf, "
        "valor_limite_cpf) VALUES ");
    QVariantList args;
    bool first = true;
    // Builds one INSERT with a group of four placeholders per state: 27 states give 108 arguments.
    for (const auto &d : defaults) {
        if (!first) sql += QStringLiteral(", ");
        first = false;
        sql += QStringLiteral("(?, ?, ?, ?)");
        // The order must follow the column list above, as the values are bound by position.
        args << generateUuidV1() << QString::fromLatin1(d.uf) << d.definir << d.valor;
    }
    batch.add(sql, args);
}

// Unlike the settings row, flag and amount are not optional here, matching the NOT NULL columns.
QVariantMap AppConfigDefaultUfRepositoryLocal::toMap(const AppConfigDefaultUfDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("sigla_estado"), r.siglaEstado);
    m.insert(QStringLiteral("definir_limite_cpf"), r.definirLimiteCpf ? 1 : 0);
    m.insert(QStringLiteral("valor_limite_cpf"), r.valorLimiteCpf);
    return m;
}

AppConfigDefaultUfDto AppConfigDefaultUfRepositoryLocal::fromMap(const QVariantMap &row) const {
    AppConfigDefaultUfDto d;
    d.fields = baseFromMap(row);
    // The state code is what findUf compares, so a row without one becomes an empty string and
    // matches no real state.
    d.siglaEstado = text(row, QStringLiteral("sigla_estado")).value_or(QString());
    d.definirLimiteCpf = boolean(row, QStringLiteral("definir_limite_cpf"));
    d.valorLimiteCpf = real(row, QStringLiteral("valor_limite_cpf")).value_or(0);
    return d;
}
