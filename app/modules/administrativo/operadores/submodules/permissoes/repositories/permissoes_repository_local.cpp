/*
 * Maps the restrictions record to and from its table and registers that table's creation. Column
 * names are repeated in create, toMap and fromMap, so a new setting has to be added to all three
 * as well as to the DTO.
 */
#include "app/modules/administrativo/operadores/submodules/permissoes/repositories/permissoes_repository_local.h"

#include "app/shared/database/schema_registry.h"

// Registered during static initialization, before any code here is called; create runs later, when
// the schema is built.
static const RegisterTable permissoesTable(CreationOrder::permissoes_operadores, QStringLiteral("permissoes_operadores"),
                                           &PermissoesRepositoryLocal::create);

void PermissoesRepositoryLocal::create(Batch &batch) {
    // The statement has no IF NOT EXISTS, so it fails on a database that already has the table.
    batch.add(QStringLiteral(R"(CREATE TABLE permissoes_operadores (
  id_permissoes_operadores TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_ultima_alteracao TEXT,
  data_hora_deletado TEXT,
  validar_cancelamento INTEGER NOT NULL DEFAULT 0,
  validar_desconto INTEGER NOT NULL DEFAULT 0,
  valor_maximo_desconto REAL NOT NULL DEFAULT 0,
  validar_reimpressao_ticket INTEGER NOT NULL DEFAULT 1,
  validar_cadastro_item_complemento INTEGER NOT NULL DEFAULT 0,
  validar_transferencia_itens_atendimento INTEGER NOT NULL DEFAULT 0
))"));
}

// Writes a value for each of the six settings, so their column defaults count only for inserts
// that bypass this map. Flags are stored as 1 or 0.
QVariantMap PermissoesRepositoryLocal::toMap(const PermissoesDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("validar_cancelamento"), r.validarCancelamentos ? 1 : 0);
    m.insert(QStringLiteral("validar_desconto"), r.validarDesconto ? 1 : 0);
    m.insert(QStringLiteral("valor_maximo_desconto"), r.valorMaximoDesconto);
    m.insert(QStringLiteral("validar_reimpressao_ticket"), r.validarReimpressaoTicket ? 1 : 0);
    m.insert(QStringLiteral("validar_cadastro_item_complemento"), r.validarCadastroItemComplemento ? 1 : 0);
    m.insert(QStringLiteral("validar_transferencia_itens_atendimento"), r.validarTransferenciaItensAtendimento ? 1 : 0);
    return m;
}

PermissoesDto PermissoesRepositoryLocal::fromMap(const QVariantMap &row) const {
    PermissoesDto p;
    // Replaces the id that the DTO's constructor has just generated with the one from the row.
    p.fields = baseFromMap(row);
    p.validarCancelamentos = boolean(row, QStringLiteral("validar_cancelamento"));
    p.validarDesconto = boolean(row, QStringLiteral("validar_desconto"));
    // A limit that cannot be read from the row becomes 0.
    p.valorMaximoDesconto = real(row, QStringLiteral("valor_maximo_desconto")).value_or(0);
    p.validarReimpressaoTicket = boolean(row, QStringLiteral("validar_reimpressao_ticket"));
    p.validarCadastroItemComplemento = boolean(row, QStringLiteral("validar_cadastro_item_complemento"));
    p.validarTransferenciaItensAtendimento = boolean(row, QStringLiteral("validar_transferencia_itens_atendimento"));
    return p;
}

void PermissoesRepositoryLocal::validate(const PermissoesDto &r, bool) const {
    // Exactly 100 is accepted, 100.01 throws. The unnamed second argument is ignored, so an
    // initial load gets the same check as an ordinary save.
    if (r.valorMaximoDesconto > 100) throw AppException(QStringLiteral("O valor de desconto deve ser menor ou igual a 100."));
}
