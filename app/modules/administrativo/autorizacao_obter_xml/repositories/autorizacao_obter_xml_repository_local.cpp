/*
 * Stores the CPF/CNPJ list in a SQLite table and converts each record to and from a column map.
 * Two static objects hand the table and trigger builders to the schema registry during static
 * initialization, so no call here starts them. The uniqueness rule lives in the triggers, not in
 * the C++ code, so a duplicate surfaces as a failed write.
 */
#include "app/modules/administrativo/autorizacao_obter_xml/repositories/autorizacao_obter_xml_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/exceptions/app_exception.h"

static const RegisterTable autorizacaoObterXmlTable(CreationOrder::autorizacao_obter_xml,
                                                    QStringLiteral("autorizacao_obter_xml"),
                                                    &AutorizacaoObterXmlRepositoryLocal::create);
static const RegisterTriggers autorizacaoObterXmlTriggers(TriggerOrder::autorizacao_obter_xml,
                                                          QStringLiteral("autorizacao_obter_xml"),
                                                          &AutorizacaoObterXmlRepositoryLocal::createTrigger);

void AutorizacaoObterXmlRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE autorizacao_obter_xml (
  id_autorizacao_obter_xml TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  cpf_cnpj TEXT NOT NULL
))"));
}

void AutorizacaoObterXmlRepositoryLocal::createTrigger(Batch &batch) {
    // No id is excluded here, so inserting again over an id that is still live aborts on its own
    // row, even with INSERT OR REPLACE.
    batch.add(QStringLiteral(
        "CREATE TRIGGER autorizacao_obter_xml_insert_validate BEFORE INSERT ON autorizacao_obter_xml "
        "WHEN new.data_hora_deletado IS NULL BEGIN "
        "SELECT RAISE(ABORT, 'Já existe um CPF/CNPJ autorizado para obter os XML.') WHERE EXISTS "
        "(SELECT 1 FROM autorizacao_obter_xml a WHERE a.data_hora_deletado IS NULL "
        "AND TRIM(a.cpf_cnpj) = TRIM(new.cpf_cnpj)); "
        "END;"));
    // The id test lets a row be saved with its text unchanged. Clearing data_hora_deletado is also
    // an update, so reviving a deleted entry fails if another live row took its text meanwhile.
    batch.add(QStringLiteral(
        "CREATE TRIGGER autorizacao_obter_xml_update_validate BEFORE UPDATE ON autorizacao_obter_xml "
        "WHEN new.data_hora_deletado IS NULL BEGIN "
        "SELECT RAISE(ABORT, 'Já existe um CPF/CNPJ autorizado para obter os XML.') WHERE EXISTS "
        "(SELECT 1 FROM autorizacao_obter_xml a WHERE a.data_hora_deletado IS NULL "
        "AND TRIM(a.cpf_cnpj) = TRIM(new.cpf_cnpj) "
        "AND a.id_autorizacao_obter_xml <> new.id_autorizacao_obter_xml); "
        "END;"));
}

QVariantMap AutorizacaoObterXmlRepositoryLocal::toMap(const AutorizacaoObterXmlDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("cpf_cnpj"), nullable(r.cpfCnpj));
    return m;
}

AutorizacaoObterXmlDto AutorizacaoObterXmlRepositoryLocal::fromMap(const QVariantMap &row) const {
    AutorizacaoObterXmlDto r;
    r.fields = baseFromMap(row);
    const QVariant v = row.value(QStringLiteral("cpf_cnpj"));
    // A missing column gives an invalid QVariant and stops here too; a number is refused, not
    // converted.
    if (v.typeId() != QMetaType::QString) throw AppException(QStringLiteral("cpf_cnpj deve ser texto."));
    r.cpfCnpj = v.toString();
    return r;
}
