/*
 * Maps PIX settings to and from the config_pix table and holds the rules a record must meet.
 * toMap() and fromMap() have to mirror each other and the column names in create(); a field
 * missing in one of them is lost on a save or a read. The table is registered during static
 * initialisation.
 */
#include "app/modules/administrativo/pix_config/repositories/pix_config_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/exceptions/app_exception.h"

// The constructor of this static object does the registering, so nothing needs to call it;
// CreationOrder::config_pix sets its place among the tables.
static const RegisterTable pixConfigTable(CreationOrder::config_pix, QStringLiteral("config_pix"),
                                          &PixConfigRepositoryLocal::create);

// tipo_chave has no default, unlike the switches, so each insert must supply it; toMap() does so
// in all cases.
void PixConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_pix (
  id_config_pix TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  chave_pix TEXT,
  cidade TEXT,
  titular_conta TEXT,
  descricao TEXT,
  caixa_habilitado INTEGER NOT NULL DEFAULT 0,
  catalogo_habilitado INTEGER NOT NULL DEFAULT 0,
  tipo_chave INTEGER NOT NULL
))"));
}

QVariantMap PixConfigRepositoryLocal::toMap(const PixConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("chave_pix"), nullable(r.chavePix));
    m.insert(QStringLiteral("cidade"), nullable(r.cidade));
    m.insert(QStringLiteral("titular_conta"), nullable(r.titularConta));
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    // Switches are stored as 1 or 0 and never as null, as their columns are NOT NULL.
    m.insert(QStringLiteral("caixa_habilitado"), r.caixaHabilitado ? 1 : 0);
    m.insert(QStringLiteral("catalogo_habilitado"), r.catalogoHabilitado ? 1 : 0);
    m.insert(QStringLiteral("tipo_chave"), enumValor(r.tipoChave));
    return m;
}

PixConfigDto PixConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    PixConfigDto r(baseFromMap(row));
    r.chavePix = text(row, QStringLiteral("chave_pix"));
    r.cidade = text(row, QStringLiteral("cidade"));
    r.titularConta = text(row, QStringLiteral("titular_conta"));
    r.descricao = text(row, QStringLiteral("descricao"));
    r.caixaHabilitado = boolean(row, QStringLiteral("caixa_habilitado"));
    r.catalogoHabilitado = boolean(row, QStringLiteral("catalogo_habilitado"));
    const auto codigo = integer(row, QStringLiteral("tipo_chave"));
    // A null column or a code the lookup does not find falls back to CPF/CNPJ, so an odd row can
    // still be read.
    r.tipoChave = enumGetByValue<EnumTipoChave>(codigo ? std::optional<int>(static_cast<int>(*codigo)) : std::nullopt)
                      .value_or(EnumTipoChave::cpfOuCnpj);
    return r;
}

// Throws at the first broken rule, so the operator sees one message at a time, in the order key,
// holder, city. The second parameter is ignored: the rules are the same for an initial load.
void PixConfigRepositoryLocal::validate(const PixConfigDto &r, bool) const {
    // With both switches off the key is offered nowhere, so an incomplete record may be saved.
    if (!r.caixaHabilitado && !r.catalogoHabilitado) return;
    auto vazio = [](const std::optional<QString> &t) { return !t || t->isEmpty(); };
    if (vazio(r.chavePix)) throw AppException(QStringLiteral("Informe a chave pix."));
    if (vazio(r.titularConta)) throw AppException(QStringLiteral("Informe o titular da conta."));
    // Dereferencing is valid here because the null case has just thrown. A name of 25 characters
    // passes and one of 26 is refused; the city works the same way with 15 and 16.
    if (r.titularConta->size() > 25)
        throw AppException(QStringLiteral("O nome do titular da conta deve ter no máximo 25 caracteres."));
    if (vazio(r.cidade)) throw AppException(QStringLiteral("Informe a cidade do titular da conta."));
    if (r.cidade->size() > 15)
        throw AppException(QStringLiteral("O nome da cidade do titular da conta deve ter no máximo 15 caracteres."));
}
