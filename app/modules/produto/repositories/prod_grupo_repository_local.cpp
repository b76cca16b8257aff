/*
 * Stores product groups and their subgroups as parent and children in two tables. A group is read
 * in one query that packs its subgroups into a JSON column, which the group's fromMap unpacks
 * again, so the key names on both sides have to agree. kIFoodColumns gives that query, the
 * subgroup mapping and the clearing of ids one shared column order. Triggers refuse duplicate
 * descriptions and the deletion of groups or subgroups that live products use. Table prod_grupo
 * has to be created before prod_subgrupo, as the first subgroup looks up the first group.
 */
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

static const RegisterTable prodGrupoTable(CreationOrder::prod_grupo, QStringLiteral("prod_grupo"),
                                          &ProdGrupoRepositoryLocal::create);
static const RegisterTable prodSubgrupoTable(CreationOrder::prod_subgrupo, QStringLiteral("prod_subgrupo"),
                                             &ProdSubgrupoRepositoryLocal::create);
static const RegisterTriggers prodGrupoTriggers(TriggerOrder::prod_grupo, QStringLiteral("prod_grupo"),
                                                &ProdGrupoRepositoryLocal::createTrigger);
static const RegisterTriggers prodSubgrupoTriggers(TriggerOrder::prod_subgrupo, QStringLiteral("prod_subgrupo"),
                                                   &ProdSubgrupoRepositoryLocal::createTrigger);

using namespace produto_sql;

// Position matters here: toMap pairs these names with an array of fields, and readIFood picks them
// by index 0 to 6. Adding or moving a column means changing both of those in the same way, and the
// CREATE TABLE text for a new one.
static const QStringList kIFoodColumns{
    QStringLiteral("id_prod_subgrupo_ifood"),           QStringLiteral("id_item_pizza_ifood"),
    QStringLiteral("id_item_product_pizza_ifood"),      QStringLiteral("id_grupo_opcoes_tamanhos_pizza_ifood"),
    QStringLiteral("id_grupo_opcoes_massas_pizza_ifood"), QStringLiteral("id_grupo_opcoes_bordas_pizza_ifood"),
    QStringLiteral("id_grupo_opcoes_sabores_pizza_ifood")};

// ---- subgroups ------------------------------------------------------------

void ProdSubgrupoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_subgrupo (
  id_prod_subgrupo TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_prod_grupo TEXT NOT NULL REFERENCES prod_grupo(id_prod_grupo) ON UPDATE CASCADE,
  descricao TEXT NOT NULL,
  id_prod_subgrupo_ifood TEXT,
  id_item_pizza_ifood TEXT,
  id_item_product_pizza_ifood TEXT,
  id_grupo_opcoes_tamanhos_pizza_ifood TEXT,
  id_grupo_opcoes_massas_pizza_ifood TEXT,
  id_grupo_opcoes_bordas_pizza_ifood TEXT,
  id_grupo_opcoes_sabores_pizza_ifood TEXT
))"));
    // Seeds a subgroup 'Geral' inside the group 'Geral'. The SELECT finds that group by
    // description because its id is a freshly generated UUID; without such a group it would yield
    // NULL and break the NOT NULL on id_prod_grupo.
    batch.add(QStringLiteral("INSERT INTO prod_subgrupo (id_prod_subgrupo, data_hora_criado, descricao, id_prod_grupo) "
                             "VALUES (?, ?, 'Geral', (SELECT id_prod_grupo FROM prod_grupo WHERE descricao = 'Geral' LIMIT 1))"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime())});
}

// The three validating triggers abort the statement and act only while the cloudOff() condition
// holds. The last one has no such guard: deleting a subgroup also marks its live prod_complemento
// rows deleted.
void ProdSubgrupoRepositoryLocal::createTrigger(Batch &batch) {
    const QString off = cloudOff();
    // Shared tail of both duplicate checks, with %1 as the slot for an extra condition. TRIM makes
    // ' Bebidas ' and 'Bebidas' clash, while 'bebidas' stays distinct because the comparison is
    // case-sensitive. The same description in another group is allowed.
    const QString dup = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM prod_subgrupo s WHERE s.data_hora_deletado IS NULL AND s.id_prod_grupo = new.id_prod_grupo "
        "AND TRIM(s.descricao) = TRIM(new.descricao)%1) BEGIN SELECT RAISE(ABORT, "
        "'Já existe um subgrupo cadastrado com esta descrição no mesmo grupo.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER prod_subgrupo_insert_validate BEFORE INSERT ON prod_subgrupo WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              off + dup.arg(QString()));
    // After an update the row is already stored and would match itself, hence the exclusion by id;
    // the BEFORE INSERT check needs none. Listening to data_hora_deletado covers a deleted
    // subgroup being restored beside a live one with the same description.
    batch.add(QStringLiteral("CREATE TRIGGER prod_subgrupo_update_validate AFTER UPDATE OF descricao, id_prod_grupo, data_hora_deletado ON prod_subgrupo WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              off + dup.arg(QStringLiteral(" AND s.id_prod_subgrupo <> new.id_prod_subgrupo")));
    batch.add(QStringLiteral("CREATE TRIGGER IF NOT EXISTS prod_subgrupo_delete_validate AFTER UPDATE OF data_hora_deletado "
                             "ON prod_subgrupo WHEN new.data_hora_deletado IS NOT NULL AND ") +
              off +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM produto p WHERE p.data_hora_deletado IS NULL AND "
                             "p.id_prod_subgrupo = new.id_prod_subgrupo) BEGIN SELECT RAISE(ABORT, "
                             "'Há produto(s) utilizando este subgrupo.'); END;"));
    batch.add(QStringLiteral(
        "CREATE TRIGGER prod_subgrupo_delete_complemento AFTER UPDATE OF data_hora_deletado ON prod_subgrupo "
        "WHEN new.data_hora_deletado IS NOT NULL BEGIN UPDATE prod_complemento SET data_hora_deletado = "
        "datetime('now', 'localtime') WHERE id_prod_subgrupo = new.id_prod_subgrupo AND data_hora_deletado IS NULL; END;"));
}

// Hands out pointers into grupo.prodSubgrupos, so changes made through them reach the group
// itself. They hold only until that vector is resized or destroyed.
std::vector<ProdSubgrupoDto *> ProdSubgrupoRepositoryLocal::getItens(ProdGrupoDto &grupo) const {
    std::vector<ProdSubgrupoDto *> list;
    for (auto &s : grupo.prodSubgrupos) list.push_back(&s);
    return list;
}

QVariantMap ProdSubgrupoRepositoryLocal::toMap(const ProdSubgrupoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_prod_grupo"), nullable(r.idProdGrupo));
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    // Must match kIFoodColumns in order and length, since the loop below runs to that list's size
    // and pairs by index.
    const std::optional<QString> ids[] = {r.idProdSubgrupoIFood,           r.idItemPizzaIFood,
                                          r.idItemProductPizzaIFood,       r.idGrupoOpcoesTamanhosPizzaIFood,
                                          r.idGrupoOpcoesMassasPizzaIFood, r.idGrupoOpcoesBordasPizzaIFood,
                                          r.idGrupoOpcoesSaboresPizzaIFood};
    for (int i = 0; i < kIFoodColumns.size(); ++i) m.insert(kIFoodColumns[i], nullable(ids[i]));
    return m;
}

// The getter hides the source: a table row in the subgroup's own fromMap, a JSON object in the
// group's. Both use the column names as keys.
static void readIFood(ProdSubgrupoDto &s, const std::function<std::optional<QString>(const QString &)> &get) {
    s.idProdSubgrupoIFood = get(kIFoodColumns[0]);
    s.idItemPizzaIFood = get(kIFoodColumns[1]);
    s.idItemProductPizzaIFood = get(kIFoodColumns[2]);
    s.idGrupoOpcoesTamanhosPizzaIFood = get(kIFoodColumns[3]);
    s.idGrupoOpcoesMassasPizzaIFood = get(kIFoodColumns[4]);
    s.idGrupoOpcoesBordasPizzaIFood = get(kIFoodColumns[5]);
    s.idGrupoOpcoesSaboresPizzaIFood = get(kIFoodColumns[6]);
}

ProdSubgrupoDto ProdSubgrupoRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdSubgrupoDto s;
    s.fields = baseFromMap(row);
    s.idProdGrupo = text(row, QStringLiteral("id_prod_grupo"));
    s.descricao = text(row, QStringLiteral("descricao"));
    readIFood(s, [&](const QString &c) { return text(row, c); });
    return s;
}

void ProdSubgrupoRepositoryLocal::validate(const ProdSubgrupoDto &r, bool) const {
    if (r.descricao.value_or(QString()).isEmpty()) throw AppException(QStringLiteral("Campo descrição é obrigatório"));
}

void ProdSubgrupoRepositoryLocal::removerTodosIdIFood() {
    QStringList sets;
    // Columns a and b would give 'a = NULL, b = NULL'. The update has no WHERE, so deleted
    // subgroups are cleared too.
    for (const auto &c : kIFoodColumns) sets << c + QStringLiteral(" = NULL");
    try {
        db()->execute(QStringLiteral("UPDATE prod_subgrupo SET ") + sets.join(QStringLiteral(", ")));
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
}

// ---- groups ---------------------------------------------------------------

ProdGrupoRepositoryLocal::ProdGrupoRepositoryLocal()
    : ParentTableRepositoryLocal<ProdGrupoDto>(ChildList{std::make_shared<ProdSubgrupoRepositoryLocal>()}) {
    // The cast is unchecked and relies on the subgroup repository being first in the child list
    // passed to the base class.
    subgrupos_ = std::static_pointer_cast<ProdSubgrupoRepositoryLocal>(childRepositories().front());
}

void ProdGrupoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_grupo (
  id_prod_grupo TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  id_prod_grupo_ifood TEXT
))"));
    // The subgroup seed searches for this exact description, so the two texts must stay equal.
    batch.add(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) VALUES (?, ?, 'Geral')"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime())});
}

void ProdGrupoRepositoryLocal::createTrigger(Batch &batch) {
    const QString off = cloudOff();
    // Unlike the subgroup check, this one spans the whole table: two live groups may not share a
    // trimmed description.
    const QString dup = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM prod_grupo g WHERE g.data_hora_deletado IS NULL AND TRIM(g.descricao) = "
        "TRIM(new.descricao)%1) BEGIN SELECT RAISE(ABORT, 'Já existe um grupo cadastrado com esta descrição.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER prod_grupo_insert_validate BEFORE INSERT ON prod_grupo WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              off + dup.arg(QString()));
    batch.add(QStringLiteral("CREATE TRIGGER prod_grupo_update_validate AFTER UPDATE OF descricao, data_hora_deletado ON prod_grupo WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              off + dup.arg(QStringLiteral(" AND g.id_prod_grupo <> new.id_prod_grupo")));
    batch.add(QStringLiteral("CREATE TRIGGER prod_grupo_delete_validate AFTER UPDATE OF data_hora_deletado ON prod_grupo "
                             "WHEN new.data_hora_deletado IS NOT NULL AND ") +
              off +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM produto p WHERE p.data_hora_deletado IS NULL AND p.id_prod_grupo = "
                             "new.id_prod_grupo) BEGIN SELECT RAISE(ABORT, 'Há produto(s) utilizando este grupo.'); END;"));
    // The trigger body uses sincronizacao_ifood, so it is added only if hasTable reports that
    // table. It queues a changed group unless it is already queued, and only if some product in it
    // has tipo_produto_composicao = 1 and vendido_no_ifood = 1. Filling in the first
    // id_prod_grupo_ifood of a live group is left out: going from NULL to 'x' queues nothing,
    // while 'x' to 'y' can.
    if (hasTable(QStringLiteral("sincronizacao_ifood")))
        batch.add(QStringLiteral(
                      "CREATE TRIGGER prod_grupo_sincronizacao_ifood_update AFTER UPDATE OF data_hora_ultima_alteracao, "
                      "data_hora_deletado ON prod_grupo WHEN ") +
                  cloudOffIFood() +
                  QStringLiteral(
                      " AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s WHERE s.nome_entidade = 'prod_grupo' AND "
                      "s.id_entidade = new.id_prod_grupo) AND NOT (new.data_hora_deletado IS NULL AND "
                      "old.id_prod_grupo_ifood IS NULL AND new.id_prod_grupo_ifood IS NOT NULL) BEGIN "
                      "INSERT INTO sincronizacao_ifood (id_entidade, nome_entidade) SELECT new.id_prod_grupo, 'prod_grupo' "
                      "WHERE EXISTS (SELECT 1 FROM produto p WHERE p.id_prod_grupo = new.id_prod_grupo AND "
                      "p.tipo_produto_composicao = 1 AND p.vendido_no_ifood = 1); END;"));
}

QVariantMap ProdGrupoRepositoryLocal::toMap(const ProdGrupoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    m.insert(QStringLiteral("id_prod_grupo_ifood"), nullable(r.idProdGrupoIFood));
    return m;
}

// A missing key and a JSON null both become nullopt, which keeps an SQL NULL apart from an empty
// string; toString alone would give an empty string for either.
static std::optional<QString> jsonOpt(const QJsonObject &o, const QString &key) {
    const QJsonValue v = o.value(key);
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    return v.toString();
}

ProdGrupoDto ProdGrupoRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdGrupoDto g;
    g.fields = baseFromMap(row);
    g.descricao = text(row, QStringLiteral("descricao"));
    g.idProdGrupoIFood = text(row, QStringLiteral("id_prod_grupo_ifood"));
    // Subgroups travel as a JSON array: no separator can clash with a description.
    if (const auto json = text(row, QStringLiteral("subgrupos"))) {
        // Text that is not valid JSON gives an empty array here, so the group simply ends up
        // without subgroups.
        for (const auto &item : QJsonDocument::fromJson(json->toUtf8()).array()) {
            const QJsonObject o = item.toObject();
            // For a group with no joined subgroup the LEFT JOIN still yields one object whose
            // values are all null. Skipping it gives an empty list rather than one blank subgroup.
            if (!jsonOpt(o, QStringLiteral("id_prod_subgrupo"))) continue;
            ProdSubgrupoDto s;
            s.fields.id = jsonOpt(o, QStringLiteral("id_prod_subgrupo"));
            s.fields.dataHoraCriado = dateTimeFromIso(jsonOpt(o, QStringLiteral("data_hora_criado")));
            s.fields.dataHoraDeletado = dateTimeFromIso(jsonOpt(o, QStringLiteral("data_hora_deletado")));
            s.fields.dataHoraUltimaAlteracao = dateTimeFromIso(jsonOpt(o, QStringLiteral("data_hora_ultima_alteracao")));
            // The JSON object does not carry id_prod_grupo, so it comes from the enclosing group.
            s.idProdGrupo = g.fields.id;
            s.descricao = jsonOpt(o, QStringLiteral("descricao"));
            readIFood(s, [&](const QString &c) { return jsonOpt(o, c); });
            g.prodSubgrupos.push_back(std::move(s));
        }
    }
    return g;
}

void ProdGrupoRepositoryLocal::validate(const ProdGrupoDto &r, bool) const {
    // getFull can return a group with an empty list; such a group needs a subgroup before it
    // passes here.
    if (r.prodSubgrupos.empty()) throw AppException(QStringLiteral("Adicione pelo menos um subgrupo."));
}

// Take where = 'prod_subgrupo.descricao = ?' with argument 'Pizzas', and id 'g1'. The join gains
// the where text, WHERE asks for a live group, id_prod_grupo = ? and a joined subgroup, and args
// is 'Pizzas', 'g1'. The group comes back with only its Pizzas subgroups, or not at all if it has
// none.
std::vector<ProdGrupoDto> ProdGrupoRepositoryLocal::getFull(const QueryOptions<ProdGrupoDto> &o) const {
    // The subgroup conditions sit in the join, not in WHERE: a group whose
    // subgroups are all deleted is read with an empty list instead of vanishing.
    QString subCond = o.deleted ? QString() : QStringLiteral(" AND prod_subgrupo.data_hora_deletado IS NULL");
    QVariantList args;
    if (!o.where.trimmed().isEmpty()) {
        subCond += QStringLiteral(" AND (") + o.where + QStringLiteral(")");
        // Placeholders bind by position and the join text precedes WHERE, so these arguments must
        // go in before the id.
        args = o.whereArgs;
    }
    // Collects the argument pairs of json_object, such as 'descricao', prod_subgrupo.descricao;
    // the keys are the names fromMap looks up.
    QStringList objeto;
    for (const QString &c : {QStringLiteral("id_prod_subgrupo"), QStringLiteral("data_hora_criado"),
                            QStringLiteral("data_hora_deletado"), QStringLiteral("data_hora_ultima_alteracao"),
                            QStringLiteral("descricao")})
        objeto << QStringLiteral("'") + c + QStringLiteral("', prod_subgrupo.") + c;
    for (const auto &c : kIFoodColumns) objeto << QStringLiteral("'") + c + QStringLiteral("', prod_subgrupo.") + c;
    QString sql = QStringLiteral("SELECT prod_grupo.*, json_group_array(json_object(") + objeto.join(QStringLiteral(", ")) +
                  QStringLiteral(")) AS subgrupos FROM prod_grupo LEFT JOIN prod_subgrupo ON prod_subgrupo.id_prod_grupo = "
                                 "prod_grupo.id_prod_grupo") +
                  subCond;
    QStringList conditions;
    if (!o.deleted) conditions << QStringLiteral("prod_grupo.data_hora_deletado IS NULL");
    if (o.id) {
        conditions << QStringLiteral("prod_grupo.id_prod_grupo = ?");
        args << *o.id;
    }
    // A caller's subgroup filter also chooses the groups: only those with a match.
    if (!o.where.trimmed().isEmpty()) conditions << QStringLiteral("prod_subgrupo.id_prod_subgrupo IS NOT NULL");
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // json_group_array is an aggregate: without grouping, all the groups would collapse into a
    // single row.
    sql += QStringLiteral(" GROUP BY prod_grupo.id_prod_grupo");
    if (o.limit) sql += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    // SQLite accepts OFFSET only after a LIMIT, and -1 means no limit: an offset of 20 alone gives
    // LIMIT -1 OFFSET 20.
    if (o.offset) sql += (o.limit ? QString() : QStringLiteral(" LIMIT -1")) + QStringLiteral(" OFFSET ") + QString::number(*o.offset);
    // shared holds on to the connection while exec refers to it. With o.txn set the query runs
    // inside that transaction and sees its uncommitted changes.
    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    std::vector<ProdGrupoDto> list;
    for (const auto &row : exec.query(sql, args)) {
        ProdGrupoDto g = fromMap(row);
        // The test runs after LIMIT has been applied, so a limit of 10 may return fewer than 10
        // groups although more would match.
        if (!o.test || o.test(g)) list.push_back(std::move(g));
    }
    return list;
}

void ProdGrupoRepositoryLocal::removerTodosIdIFood() {
    try {
        // data_hora_ultima_alteracao is left alone, and the trigger that fills sincronizacao_ifood
        // watches only that column and data_hora_deletado, so this mass update queues nothing.
        db()->execute(QStringLiteral("UPDATE prod_grupo SET id_prod_grupo_ifood = NULL"));
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
    subgrupos_->removerTodosIdIFood();
}

// Writes two columns only and leaves the description and subgroups as stored. The new
// data_hora_ultima_alteracao makes the queueing trigger look at the row, and its exception for a
// first id keeps a fresh link from being queued.
void ProdGrupoRepositoryLocal::updateIdIFood(const ProdGrupoDto &grupo) {
    int changed = 0;
    try {
        changed = db()->execute(
            QStringLiteral("UPDATE prod_grupo SET id_prod_grupo_ifood = ?, data_hora_ultima_alteracao = ? WHERE id_prod_grupo = ?"),
            {nullable(grupo.idProdGrupoIFood), dateTimeToIso(QDateTime::currentDateTime()), nullable(grupo.fields.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), grupo.fields.id, Operacao::Update);
    }
    // Reached when no row has that id, which includes an unset id, as a comparison with NULL is
    // never true.
    if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}
