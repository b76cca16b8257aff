/*
 * Maps the checkout scale settings to and from a single SQLite table and checks them before they
 * are accepted. The table registers itself during static initialization, so linking this file is
 * enough to add it to the schema. toMap and fromMap are mirror images that share the column names
 * of the CREATE TABLE text, so a new column has to be added in all three places. Optional settings
 * travel as NULL in both directions, which lets a disabled, half-filled configuration be stored.
 */
#include "app/modules/administrativo/balanca_checkout_config/repositories/balanca_checkout_config_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

using namespace pivelle;

// The function pointer is handed over before main runs, so create must be static and must not
// depend on any repository instance.
static const RegisterTable balancaCheckoutConfigTable(CreationOrder::balanca_checkout_config,
                                                      QStringLiteral("balanca_checkout_config"),
                                                      &BalancaCheckoutConfigRepositoryLocal::create);

void BalancaCheckoutConfigRepositoryLocal::create(Batch &batch) {
    // There is no IF NOT EXISTS, so this statement fails on a database that already has the table.
    // Only the key and habilitada are NOT NULL; the rest may be empty while the scale is disabled.
    batch.add(QStringLiteral(R"(CREATE TABLE balanca_checkout_config (
  id_balanca_checkout_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  habilitada INTEGER NOT NULL DEFAULT 0,
  modelo_balanca INTEGER,
  porta TEXT,
  baud_rate INTEGER,
  bits INTEGER,
  parity INTEGER,
  stop_bits INTEGER,
  sleep INTEGER,
  tempo_limite INTEGER
))"));
}

namespace {
template <class T> QVariant intOrNull(const std::optional<T> &v) { return v ? QVariant(*v) : QVariant(); }
// Stores the enum's codigo from its info entry, not its C++ ordinal, so reordering the enumerators
// leaves saved rows readable as long as the codes stay.
template <class E, class Info> QVariant codigo(const std::optional<E> &v, Info info) {
    return v ? QVariant(info(*v).codigo) : QVariant();
}
// Narrows the 64-bit integer read from the row to the int the DTO uses, keeping an empty value
// empty instead of turning it into 0.
std::optional<int> toInt(const std::optional<qlonglong> &v) {
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}
}  // namespace

QVariantMap BalancaCheckoutConfigRepositoryLocal::toMap(const BalancaCheckoutConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("habilitada"), r.habilitada ? 1 : 0);
    m.insert(QStringLiteral("modelo_balanca"), codigo(r.modeloBalanca, &modelo_balanca::info));
    m.insert(QStringLiteral("porta"), nullable(r.porta));
    m.insert(QStringLiteral("baud_rate"), intOrNull(r.baudRate));
    m.insert(QStringLiteral("bits"), intOrNull(r.bits));
    m.insert(QStringLiteral("parity"), codigo(r.parity, &parity::info));
    m.insert(QStringLiteral("stop_bits"), codigo(r.stopBits, &stop_bits::info));
    m.insert(QStringLiteral("sleep"), intOrNull(r.sleep));
    m.insert(QStringLiteral("tempo_limite"), intOrNull(r.tempoLimite));
    return m;
}

BalancaCheckoutConfigDto BalancaCheckoutConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    BalancaCheckoutConfigDto r(baseFromMap(row));
    r.habilitada = boolean(row, QStringLiteral("habilitada"));
    // The lookup takes an optional, so a NULL column goes through getByValue as nullopt rather
    // than as code 0.
    r.modeloBalanca = modelo_balanca::getByValue(toInt(integer(row, QStringLiteral("modelo_balanca"))));
    r.porta = text(row, QStringLiteral("porta"));
    r.baudRate = toInt(integer(row, QStringLiteral("baud_rate")));
    r.bits = toInt(integer(row, QStringLiteral("bits")));
    r.parity = parity::getByValue(toInt(integer(row, QStringLiteral("parity"))));
    r.stopBits = stop_bits::getByValue(toInt(integer(row, QStringLiteral("stop_bits"))));
    r.sleep = toInt(integer(row, QStringLiteral("sleep")));
    r.tempoLimite = toInt(integer(row, QStringLiteral("tempo_limite")));
    return r;
}

// A disabled configuration passes with any field missing. Once enabled, the first missing field in
// this order throws: with the store defaults, which lack model and port, the user is told about
// the model first and, after fixing it, about the port. Only presence is checked, not ranges, so a
// sleep of 0 passes.
void BalancaCheckoutConfigRepositoryLocal::validate(const BalancaCheckoutConfigDto &r, bool) const {
    if (!r.habilitada) return;
    if (!r.modeloBalanca) throw AppException(QStringLiteral("Selecione o modelo da balança."));
    if (!r.baudRate) throw AppException(QStringLiteral("Informe a velocidade da comunicação (\"baud rate\")."));
    if (!r.porta || ext::isNullOrWhiteSpace(*r.porta)) throw AppException(QStringLiteral("Informe a porta de comunicação."));
    if (!r.bits) throw AppException(QStringLiteral("Informe os bits de dados da comunicação."));
    if (!r.parity) throw AppException(QStringLiteral("Selecione a forma de paridade da comunicação."));
    if (!r.stopBits) throw AppException(QStringLiteral("Selecione os bits de parada da comunicação (\"stop bits\")."));
    if (!r.sleep) throw AppException(QStringLiteral("Informe o sleep da comunicação."));
    if (!r.tempoLimite) throw AppException(QStringLiteral("Informe o tempo limite da comunicação."));
}
