#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable pontoImpressaoTable(CreationOrder::config_ponto_impressao,
                                               QStringLiteral("config_ponto_impressao"),
                                               &PontoImpressaoConfigRepositoryLocal::create);
static const RegisterTriggers pontoImpressaoTriggers(TriggerOrder::config_ponto_impressao,
                                                     QStringLiteral("config_ponto_impressao"),
                                                     &PontoImpressaoConfigRepositoryLocal::createTrigger);

const QString PontoImpressaoConfigRepositoryLocal::kNomeDuplicado =
    QStringLiteral("Já existe um ponto de impressão cadastrado com esta descrição.");
const QString PontoImpressaoConfigRepositoryLocal::kEmUso =
    QStringLiteral("Há produto(s) utilizando este ponto de impressão.");

namespace {
// Shared by the triggers and the service's own check.
const char *kOutroComDescricao =
    "SELECT 1 FROM config_ponto_impressao c WHERE c.data_hora_deletado IS NULL "
    "AND TRIM(c.descricao) = TRIM(%1) AND c.id_config_ponto_impressao IS NOT %2";
const char *kProdutoUsando =
    "SELECT 1 FROM produto p WHERE p.data_hora_deletado IS NULL AND p.id_config_ponto_impressao = %1";

QString quoted(const QString &message) { return QString(message).replace('\'', QStringLiteral("''")); }
}  // namespace

void PontoImpressaoConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_ponto_impressao (
  id_config_ponto_impressao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  servidor TEXT NOT NULL,
  porta TEXT NOT NULL,
  tamanho_bobina_impressora INTEGER NOT NULL,
  aumentar_fonte_impressao INTEGER NOT NULL,
  numero_colunas INTEGER NOT NULL,
  impressao_habilitada INTEGER NOT NULL DEFAULT 0,
  monitor_kds_habilitado INTEGER NOT NULL DEFAULT 0,
  monitor_kds_id_vinculacao TEXT
))"));
}

void PontoImpressaoConfigRepositoryLocal::createTrigger(Batch &batch) {
    const QString nome = QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1'); END;").arg(quoted(kNomeDuplicado));
    batch.add(QStringLiteral("CREATE TRIGGER config_ponto_impressao_insert_validate BEFORE INSERT ON "
                             "config_ponto_impressao WHEN new.data_hora_deletado IS NULL AND EXISTS (") +
              QString::fromLatin1(kOutroComDescricao).arg("new.descricao", "new.id_config_ponto_impressao") +
              QStringLiteral(")") + nome);
    batch.add(QStringLiteral("CREATE TRIGGER config_ponto_impressao_update_validate AFTER UPDATE ON "
                             "config_ponto_impressao WHEN new.data_hora_deletado IS NULL AND EXISTS (") +
              QString::fromLatin1(kOutroComDescricao).arg("new.descricao", "new.id_config_ponto_impressao") +
              QStringLiteral(")") + nome);
    batch.add(QStringLiteral("CREATE TRIGGER config_ponto_impressao_delete_validate AFTER UPDATE OF "
                             "data_hora_deletado ON config_ponto_impressao WHEN new.data_hora_deletado IS NOT NULL "
                             "AND EXISTS (") +
              QString::fromLatin1(kProdutoUsando).arg("new.id_config_ponto_impressao") +
              QStringLiteral(") BEGIN SELECT RAISE(ABORT, '%1'); END;").arg(quoted(kEmUso)));
}

QVariantMap PontoImpressaoConfigRepositoryLocal::toMap(const PontoImpressaoConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    m.insert(QStringLiteral("servidor"), nullable(r.servidor));
    m.insert(QStringLiteral("porta"), nullable(r.porta));
    m.insert(QStringLiteral("tamanho_bobina_impressora"), EnumTamanhoBobinaImpressoraInfo::value(r.tamanhoBobinaImpressora));
    m.insert(QStringLiteral("aumentar_fonte_impressao"), r.aumentarFonteImpressao ? 1 : 0);
    m.insert(QStringLiteral("numero_colunas"), r.numeroColunas ? QVariant(*r.numeroColunas) : QVariant());
    m.insert(QStringLiteral("impressao_habilitada"), r.impressaoHabilitada ? 1 : 0);
    m.insert(QStringLiteral("monitor_kds_habilitado"), r.monitorKdsHabilitado ? 1 : 0);
    m.insert(QStringLiteral("monitor_kds_id_vinculacao"), nullable(r.monitorKdsIdVinculacao));
    return m;
}

PontoImpressaoConfigDto PontoImpressaoConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    PontoImpressaoConfigDto r;
    r.fields = baseFromMap(row);
    r.descricao = text(row, QStringLiteral("descricao"));
    r.servidor = text(row, QStringLiteral("servidor"));
    r.porta = text(row, QStringLiteral("porta"));
    const auto bobina = integer(row, QStringLiteral("tamanho_bobina_impressora"));
    r.tamanhoBobinaImpressora =
        EnumTamanhoBobinaImpressoraInfo::getByValue(bobina ? std::optional<int>(int(*bobina)) : std::nullopt)
            .value_or(EnumTamanhoBobinaImpressora::bobina80MM);
    r.aumentarFonteImpressao = boolean(row, QStringLiteral("aumentar_fonte_impressao"));
    if (const auto n = integer(row, QStringLiteral("numero_colunas"))) r.numeroColunas = int(*n);
    r.impressaoHabilitada = boolean(row, QStringLiteral("impressao_habilitada"));
    r.monitorKdsHabilitado = boolean(row, QStringLiteral("monitor_kds_habilitado"));
    r.monitorKdsIdVinculacao = text(row, QStringLiteral("monitor_kds_id_vinculacao"));
    return r;
}

std::vector<PontoImpressaoConfigDto> PontoImpressaoConfigRepositoryLocal::getAllPontosImpressaoComImpressaoHabilitada() const {
    QueryOptions<PontoImpressaoConfigDto> o;
    o.where = QStringLiteral("impressao_habilitada = ?");
    o.whereArgs = {1};
    return getFull(o);
}

bool PontoImpressaoConfigRepositoryLocal::temPontoImpressaoConfigurado() const {
    const auto rows = db()->query(QStringLiteral(
        "SELECT EXISTS(SELECT 1 FROM config_ponto_impressao WHERE data_hora_deletado IS NULL "
        "AND impressao_habilitada = 1) AS existe"));
    return !rows.isEmpty() && rows.first().first().toInt() == 1;
}

void PontoImpressaoConfigRepositoryLocal::desvincularMonitorKds(const QString &id) {
    db()->execute(QStringLiteral("UPDATE config_ponto_impressao SET monitor_kds_id_vinculacao = NULL, "
                                 "data_hora_ultima_alteracao = ? WHERE id_config_ponto_impressao = ?"),
                  {dateTimeToIso(QDateTime::currentDateTime()), id});
}

bool PontoImpressaoConfigRepositoryLocal::existeOutroComDescricao(const PontoImpressaoConfigDto &r) const {
    const auto rows = db()->query(QStringLiteral("SELECT EXISTS(") + QString::fromLatin1(kOutroComDescricao).arg("?", "?") +
                                      QStringLiteral(")"),
                                  {nullable(r.descricao), nullable(r.fields.id)});
    return !rows.isEmpty() && rows.first().first().toInt() == 1;
}

bool PontoImpressaoConfigRepositoryLocal::emUsoPorProduto(const std::optional<QString> &id) const {
    const auto rows =
        db()->query(QStringLiteral("SELECT EXISTS(") + QString::fromLatin1(kProdutoUsando).arg("?") + QStringLiteral(")"),
                    {nullable(id)});
    return !rows.isEmpty() && rows.first().first().toInt() == 1;
}
