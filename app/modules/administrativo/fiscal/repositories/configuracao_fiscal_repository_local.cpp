/*
 * Creates the table of tax defaults with its first row, guards updates with a trigger, and
 * converts rows to and from ConfiguracaoFiscalDto. The two static objects register the table and
 * the trigger separately, each with its own place in a creation order. Only the codes of the
 * situations are stored; fromMap looks up the rest in the fixed lists.
 */
#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"

#include "app/shared/database/schema_registry.h"

void ConfiguracaoFiscalRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_fiscal (
  id_config_fiscal TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  cst_icms TEXT NOT NULL,
  p_red_bc_efet_icms REAL,
  p_aliq_efet_icms REAL,
  cst_pis_cofins TEXT NOT NULL
))"));
    // Both codes are given because their columns are NOT NULL and have no default; the two
    // percentages stay null.
    batch.add(QStringLiteral("INSERT INTO config_fiscal (id_config_fiscal, data_hora_criado, cst_icms, cst_pis_cofins) "
                             "VALUES (?, ?, '500', '99')"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime())});
}

void ConfiguracaoFiscalRepositoryLocal::createTrigger(Batch &batch) {
    // Fires on an update that leaves a live row at 500, even if the code itself does not change. A
    // product without its own cst_icms counts as using the defaults, and one such live
    // own-production product is enough to abort the statement. An update that sets
    // data_hora_deletado is let through.
    batch.add(QString::fromUtf8(R"(CREATE TRIGGER config_fiscal_cst_icms_update_validate
BEFORE UPDATE ON config_fiscal
WHEN NEW.cst_icms = '500' AND NEW.data_hora_deletado IS NULL
BEGIN
  SELECT RAISE(ABORT, 'O CSOSN 500 não pode ser utilizado para produção própria!
Revise os produtos que estão marcados como "Produção própria" e utilizam a configuração fiscal padrão.')
  WHERE EXISTS (SELECT 1 FROM produto WHERE producao_propria = 1 AND data_hora_deletado IS NULL AND cst_icms IS NULL);
END)"));
}

static const RegisterTable configFiscalTable(CreationOrder::config_fiscal, QStringLiteral("config_fiscal"),
                                             &ConfiguracaoFiscalRepositoryLocal::create);
static const RegisterTriggers configFiscalTriggers(TriggerOrder::config_fiscal, QStringLiteral("config_fiscal"),
                                                   &ConfiguracaoFiscalRepositoryLocal::createTrigger);

QVariantMap ConfiguracaoFiscalRepositoryLocal::toMap(const ConfiguracaoFiscalDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    // An empty situation becomes null, which the NOT NULL column refuses.
    m.insert(QStringLiteral("cst_icms"), r.sitTribIcms ? QVariant(r.sitTribIcms->codigo) : QVariant());
    m.insert(QStringLiteral("p_red_bc_efet_icms"), r.pRedBcEfetIcms ? QVariant(*r.pRedBcEfetIcms) : QVariant());
    m.insert(QStringLiteral("p_aliq_efet_icms"), r.pAliqEfetIcms ? QVariant(*r.pAliqEfetIcms) : QVariant());
    m.insert(QStringLiteral("cst_pis_cofins"), r.sitTribPisCofins ? QVariant(r.sitTribPisCofins->codigo) : QVariant());
    return m;
}

ConfiguracaoFiscalDto ConfiguracaoFiscalRepositoryLocal::fromMap(const QVariantMap &row) const {
    ConfiguracaoFiscalDto r;
    r.fields = baseFromMap(row);
    // A stored code outside the fixed list makes getByCodigo throw, so the row cannot be read.
    if (auto c = text(row, QStringLiteral("cst_icms"))) r.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(c);
    r.pRedBcEfetIcms = real(row, QStringLiteral("p_red_bc_efet_icms"));
    r.pAliqEfetIcms = real(row, QStringLiteral("p_aliq_efet_icms"));
    if (auto c = text(row, QStringLiteral("cst_pis_cofins"))) r.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(c);
    return r;
}
