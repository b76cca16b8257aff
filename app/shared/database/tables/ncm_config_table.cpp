// The per-state tax-burden table, filled from the shipped IBPT files.
#include "app/shared/database/schema_registry.h"

static void createNcmConfig(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE ncm_config (
  id_ncm_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  sigla_estado TEXT NOT NULL,
  codigo_ncm TEXT NOT NULL,
  excecao TEXT NOT NULL,
  valor_tributos_nacional_federal REAL,
  valor_tributos_importados_federal REAL,
  valor_tributos_estadual REAL,
  valor_tributos_municipal REAL
))"));
    // Every note item looks its NCM up here.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ncm_config_codigo_ncm ON ncm_config(codigo_ncm)"));
}

static const RegisterTable ncmConfigTable(CreationOrder::ncm_config, QStringLiteral("ncm_config"), &createNcmConfig);
