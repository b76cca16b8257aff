/*
 * Stores the digital-account settings in a local table and reads them back. toMap and fromMap must
 * mirror each other: the token passes through TokenProtegido both ways, and the payment methods
 * travel as a JSON array of integer codes in one text column. validate holds the rule that an
 * enabled account needs a token, and fromMap respects it when a token cannot be opened.
 */
#include "app/modules/administrativo/config_conta_digital/repositories/conta_digital_config_repository_local.h"

#include "app/modules/administrativo/config_conta_digital/repositories/token_protegido.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"

#include <nlohmann/json.hpp>

// Registers the table during static initialisation, before main; the CreationOrder entry gives its
// place among the registered tables.
static const RegisterTable contaDigitalTable(CreationOrder::config_conta_digital, QStringLiteral("config_conta_digital"),
                                             &ContaDigitalConfigRepositoryLocal::create);

void ContaDigitalConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_conta_digital (
  id_config_conta_digital TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitado INTEGER NOT NULL DEFAULT 0,
  token TEXT NOT NULL,
  catalogo_formas_pagamento TEXT NOT NULL
))"));
}

QVariantMap ContaDigitalConfigRepositoryLocal::toMap(const ContaDigitalConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("habilitado"), r.habilitado ? 1 : 0);
    m.insert(QStringLiteral("token"), TokenProtegido::proteger(r.token));
    nlohmann::json codigos = nlohmann::json::array();
    // Writes codes, not labels: two methods with codes 1 and 2 would be stored as "[1,2]", and an
    // empty list as "[]". Changing a code would change the meaning of rows already saved.
    for (auto f : r.catalogoFormasPagamento) codigos.push_back(codigoCatalogoFormaPagamento(f));
    m.insert(QStringLiteral("catalogo_formas_pagamento"), QString::fromStdString(codigos.dump()));
    return m;
}

ContaDigitalConfigDto ContaDigitalConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    ContaDigitalConfigDto r;
    r.fields = baseFromMap(row);
    r.habilitado = boolean(row, QStringLiteral("habilitado"));
    try {
        r.token = TokenProtegido::abrir(text(row, QStringLiteral("token")).value_or(QString()));
    } catch (const std::exception &e) {
        // The key went missing (database moved or restored elsewhere): the
        // account reads as not linked until it is linked again, and whoever
        // reads the record goes on.
        Logger::saveLogFile(e, captureStackTrace());
        r.token.clear();
        // Cleared along with the token, since validate refuses an enabled record with a blank one.
        r.habilitado = false;
    }
    const QString lista = text(row, QStringLiteral("catalogo_formas_pagamento")).value_or(QStringLiteral("[]"));
    // With exceptions turned off, malformed text gives a discarded value, which fails the is_array
    // test below. Unlike an unreadable token, a bad list makes the whole read fail.
    const auto json = nlohmann::json::parse(lista.toStdString(), nullptr, false);
    if (!json.is_array()) throw AppException(QStringLiteral("Forma de pagamento inválida."));
    for (const auto &c : json) {
        if (!c.is_number_integer()) throw AppException(QStringLiteral("Forma de pagamento inválida."));
        r.catalogoFormasPagamento.push_back(catalogoFormaPagamentoGetByCodigo(c.get<int>()));
    }
    return r;
}

void ContaDigitalConfigRepositoryLocal::validate(const ContaDigitalConfigDto &r, bool) const {
    // A token of spaces alone counts as missing; a disabled record may have none.
    if (r.habilitado && r.token.trimmed().isEmpty())
        throw AppException(QStringLiteral("Código de autorização não informado"));
}
