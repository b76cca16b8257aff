/*
 * Stores complements together with their options in two tables, a parent repository owning the
 * child one. Writes go through toMap(), with validate() checking a whole complement in memory and
 * triggers checking it against the rows already stored. Reads go through getFull(), which joins
 * both tables and folds the rows back into one record per complement. Deletion is a date in
 * data_hora_deletado, and the uniqueness rules look only at rows without one.
 */
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"

#include <map>

// Registration happens during static initialization, whose order across translation units is not
// defined, so each table and trigger set carries its own position.
static const RegisterTable prodComplementoTable(CreationOrder::prod_complemento, QStringLiteral("prod_complemento"),
                                                &ProdComplementoRepositoryLocal::create);
static const RegisterTable prodComplementoItemTable(CreationOrder::prod_complemento_item,
                                                    QStringLiteral("prod_complemento_item"),
                                                    &ProdComplementoItemRepositoryLocal::create);
static const RegisterTriggers prodComplementoTriggers(TriggerOrder::prod_complemento, QStringLiteral("prod_complemento"),
                                                      &ProdComplementoRepositoryLocal::createTrigger);
static const RegisterTriggers prodComplementoItemTriggers(TriggerOrder::prod_complemento_item,
                                                          QStringLiteral("prod_complemento_item"),
                                                          &ProdComplementoItemRepositoryLocal::createTrigger);

using namespace produto_sql;

// preco may be NULL despite its default, which is why fromMap() and getFull() read a missing price
// as 0.
void ProdComplementoItemRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_complemento_item (
  id_prod_complemento_item TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  preco REAL DEFAULT 0,
  id_prod_complemento TEXT NOT NULL REFERENCES prod_complemento(id_prod_complemento) ON UPDATE CASCADE,
  id_prod_complemento_item_ifood TEXT
))"));
}

void ProdComplementoItemRepositoryLocal::createTrigger(Batch &batch) {
    // One text serves both triggers: %1 becomes empty for the insert and an exclusion of the row
    // itself for the update. Descriptions are compared without outer spaces, so " Bacon" collides
    // with "Bacon" in the same complement, while another complement may use it too.
    const QString dup = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM prod_complemento_item i WHERE i.data_hora_deletado IS NULL AND i.id_prod_complemento = "
        "new.id_prod_complemento AND TRIM(i.descricao) = TRIM(new.descricao)%1) BEGIN SELECT RAISE(ABORT, "
        "'Já existe um item cadastrado com essa descrição.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER prod_complemento_item_insert_validate BEFORE INSERT ON prod_complemento_item "
                             "WHEN new.data_hora_deletado IS NULL AND ") +
              cloudOff() + dup.arg(QString()));
    // The updated row is already in the table when this runs, so without the id test it would find
    // itself and every checked update would abort. Reviving a row or moving it to another
    // complement is checked like a new description.
    batch.add(QStringLiteral("CREATE TRIGGER prod_complemento_item_update_validate AFTER UPDATE OF descricao, id_prod_complemento, "
                             "data_hora_deletado ON prod_complemento_item "
                             "WHEN new.data_hora_deletado IS NULL AND ") +
              cloudOff() + dup.arg(QStringLiteral(" AND i.id_prod_complemento_item <> new.id_prod_complemento_item")));
}

// These point into c.itens and are not copies, so they hold only until that vector grows, shrinks
// or is destroyed.
std::vector<ProdComplementoItemDto *> ProdComplementoItemRepositoryLocal::getItens(ProdComplementoDto &c) const {
    std::vector<ProdComplementoItemDto *> list;
    for (auto &i : c.itens) list.push_back(&i);
    return list;
}

QVariantMap ProdComplementoItemRepositoryLocal::toMap(const ProdComplementoItemDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    m.insert(QStringLiteral("preco"), r.preco);
    // The column is NOT NULL, so the parent's id has to be in the item before it is inserted.
    m.insert(QStringLiteral("id_prod_complemento"), nullable(r.idComplemento));
    m.insert(QStringLiteral("id_prod_complemento_item_ifood"), nullable(r.idProdComplementoItemIFood));
    return m;
}

ProdComplementoItemDto ProdComplementoItemRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdComplementoItemDto i;
    i.fields = baseFromMap(row);
    i.descricao = text(row, QStringLiteral("descricao"));
    i.preco = real(row, QStringLiteral("preco")).value_or(0);
    i.idComplemento = text(row, QStringLiteral("id_prod_complemento"));
    i.idProdComplementoItemIFood = text(row, QStringLiteral("id_prod_complemento_item_ifood"));
    return i;
}

void ProdComplementoItemRepositoryLocal::removerTodosIdIFood() {
    try {
        // There is no WHERE, so rows marked as deleted lose the id as well.
        db()->execute(QStringLiteral("UPDATE prod_complemento_item SET id_prod_complemento_item_ifood = NULL"));
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
}

ProdComplementoRepositoryLocal::ProdComplementoRepositoryLocal()
    : ParentTableRepositoryLocal<ProdComplementoDto>(ChildList{std::make_shared<ProdComplementoItemRepositoryLocal>()}) {
    // The cast is unchecked and relies on the item repository being the first entry of the
    // ChildList above. Another child placed before it would make itens_ point to the wrong type.
    itens_ = std::static_pointer_cast<ProdComplementoItemRepositoryLocal>(childRepositories().front());
}

// fromMap() repeats the default of 1 for both limits, because these columns also accept NULL;
// change the two together.
void ProdComplementoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_complemento (
  id_prod_complemento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  nome TEXT NOT NULL,
  limite_minimo REAL DEFAULT 1,
  limite_maximo REAL DEFAULT 1,
  id_prod_subgrupo TEXT NOT NULL REFERENCES prod_subgrupo(id_prod_subgrupo) ON UPDATE CASCADE,
  id_prod_complemento_ifood TEXT,
  tipo_complemento INTEGER NOT NULL DEFAULT 1
))"));
}

void ProdComplementoRepositoryLocal::createTrigger(Batch &batch) {
    // The CASE stops at its first match, so a repeated name is reported before a repeated type.
    // Types 2 and 3 may occur once per subgroup among live rows: a second complement of type 2
    // aborts, while two of type 1 pass if their names differ. %1 appears in both tests, and arg()
    // replaces both at once.
    const QString tests = QStringLiteral(
        " BEGIN SELECT CASE WHEN EXISTS (SELECT 1 FROM prod_complemento c WHERE c.data_hora_deletado IS NULL AND "
        "c.id_prod_subgrupo = new.id_prod_subgrupo AND TRIM(c.nome) = TRIM(new.nome)%1) THEN RAISE(ABORT, "
        "'Já existe um complemento cadastrado com esta descrição para esse subgrupo.') "
        "WHEN new.tipo_complemento IN (2, 3) AND EXISTS (SELECT 1 FROM prod_complemento c WHERE c.data_hora_deletado IS NULL "
        "AND c.id_prod_subgrupo = new.id_prod_subgrupo AND c.tipo_complemento = new.tipo_complemento%1) THEN RAISE(ABORT, "
        "'Já existe um complemento cadastrado com este tipo.') END; END;");
    batch.add(QStringLiteral("CREATE TRIGGER prod_complemento_insert_validate BEFORE INSERT ON prod_complemento WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              cloudOff() + tests.arg(QString()));
    // The listed columns are the ones the two tests depend on, so an update that sets only the
    // limits does not run them. A new column used in the tests has to be added here as well.
    batch.add(QStringLiteral("CREATE TRIGGER prod_complemento_update_validate AFTER UPDATE OF nome, id_prod_subgrupo, tipo_complemento, "
                             "data_hora_deletado ON prod_complemento WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              cloudOff() + tests.arg(QStringLiteral(" AND c.id_prod_complemento <> new.id_prod_complemento")));
    // Deleting a complement deletes its options with it. Options that were already deleted keep
    // their earlier date, and clearing the complement's date later does not bring the options
    // back. The item update trigger fires on these writes too, but its WHEN asks for a NULL
    // deletion date, so no duplicate check runs.
    batch.add(QStringLiteral(
        "CREATE TRIGGER prod_complemento_delete_prod_complemento_item AFTER UPDATE OF data_hora_deletado ON prod_complemento "
        "WHEN new.data_hora_deletado IS NOT NULL BEGIN UPDATE prod_complemento_item SET data_hora_deletado = "
        "datetime('now', 'localtime') WHERE id_prod_complemento = new.id_prod_complemento AND data_hora_deletado IS NULL; END;"));
}

QVariantMap ProdComplementoRepositoryLocal::toMap(const ProdComplementoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("nome"), nullable(r.nome));
    m.insert(QStringLiteral("limite_minimo"), r.limiteMinimo);
    m.insert(QStringLiteral("limite_maximo"), r.limiteMaximo);
    m.insert(QStringLiteral("id_prod_subgrupo"), nullable(r.idProdSubgrupo));
    m.insert(QStringLiteral("id_prod_complemento_ifood"), nullable(r.idProdComplementoIFood));
    // The enum is stored as its number, the same numbers that the type test in createTrigger()
    // compares.
    m.insert(QStringLiteral("tipo_complemento"), enumValor(r.tipoComplemento));
    return m;
}

ProdComplementoDto ProdComplementoRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdComplementoDto c;
    c.fields = baseFromMap(row);
    c.nome = text(row, QStringLiteral("nome"));
    c.limiteMinimo = real(row, QStringLiteral("limite_minimo")).value_or(1);
    c.limiteMaximo = real(row, QStringLiteral("limite_maximo")).value_or(1);
    c.idProdSubgrupo = text(row, QStringLiteral("id_prod_subgrupo"));
    c.idProdComplementoIFood = text(row, QStringLiteral("id_prod_complemento_ifood"));
    const auto tipo = integer(row, QStringLiteral("tipo_complemento"));
    // A NULL or a number the enum does not know reads as outro, so such a row still loads; saving
    // the record again then stores the value of outro.
    c.tipoComplemento = enumGetByValue<EnumTipoComplemento>(tipo ? std::optional<int>(int(*tipo)) : std::nullopt)
                            .value_or(EnumTipoComplemento::outro);
    return c;
}

void ProdComplementoRepositoryLocal::validate(const ProdComplementoDto &r, bool isCargaInicial) const {
    // A deleted complement skips all checks, so an incomplete one can still be removed.
    if (r.fields.dataHoraDeletado) return;
    const QString prefix = QStringLiteral("O complemento '") + r.nome.value_or(QString());
    // Options marked as deleted do not count here: a complement whose options are all deleted is
    // refused like one without options.
    const bool temItemVivo = std::any_of(r.itens.begin(), r.itens.end(), [](const auto &i) { return !i.fields.dataHoraDeletado; });
    if (!temItemVivo) throw AppException(prefix + QStringLiteral("' está sem itens."));
    // A maximum of 0 or less turns this test off: a minimum of 3 with a maximum of 2 throws, but
    // with a maximum of 0 it passes.
    if (r.limiteMinimo > r.limiteMaximo && r.limiteMaximo > 0)
        throw AppException(prefix + QStringLiteral("' está com o limite mínimo maior que limite máximo."));
    // Skipped when isCargaInicial is set. Otherwise a minimum of 2 with a single option throws.
    if (!isCargaInicial && double(r.itens.size()) < r.limiteMinimo)
        throw AppException(prefix + QStringLiteral("' está com a quantidade mínima maior que a quantidade de itens."));
}

std::vector<ProdComplementoDto> ProdComplementoRepositoryLocal::getFull(const QueryOptions<ProdComplementoDto> &o) const {
    // Both tables have the data_hora columns and a row is a map keyed by column name, so the
    // item's dates need aliases or they would clash with the complement's. The LEFT JOIN keeps a
    // complement that has no options.
    QString sql = QStringLiteral(
        "SELECT prod_complemento.*, prod_complemento_item.id_prod_complemento_item, "
        "prod_complemento_item.data_hora_criado AS prod_complemento_item_data_hora_criado, "
        "prod_complemento_item.data_hora_ultima_alteracao AS prod_complemento_item_data_hora_ultima_alteracao, "
        "prod_complemento_item.data_hora_deletado AS prod_complemento_item_data_hora_deletado, "
        "prod_complemento_item.descricao, prod_complemento_item.preco, prod_complemento_item.id_prod_complemento_item_ifood "
        "FROM prod_complemento LEFT JOIN prod_complemento_item USING (id_prod_complemento)");
    QStringList conditions;
    // Placeholders are filled by position, so the caller's values come first, like the caller's
    // condition, and the id is appended after them.
    QVariantList args = o.whereArgs;
    // The parentheses keep an OR in the caller's condition from escaping the tests joined to it
    // with AND.
    if (!o.where.trimmed().isEmpty()) conditions << QStringLiteral("(") + o.where + QStringLiteral(")");
    // For a complement without any option the joined date is NULL, so it passes this filter and is
    // returned with an empty list.
    if (!o.deleted)
        conditions << QStringLiteral("prod_complemento.data_hora_deletado IS NULL AND "
                                     "prod_complemento_item.data_hora_deletado IS NULL");
    if (o.id) {
        conditions << QStringLiteral("prod_complemento.id_prod_complemento = ?");
        args << *o.id;
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY prod_complemento.nome, prod_complemento_item.descricao");
    std::vector<ProdComplementoDto> list;
    // Maps each id to its position in list. Comparing with the previous row would not do: two
    // subgroups may both have a complement called "Molhos", and the sort by name and then
    // description mixes their rows. A position also stays valid when push_back moves the elements,
    // unlike a pointer.
    std::map<QString, size_t> index;
    for (const auto &row : db()->query(sql, args)) {
        const QString id = row.value(QStringLiteral("id_prod_complemento")).toString();
        auto it = index.find(id);
        if (it == index.end()) {
            it = index.emplace(id, list.size()).first;
            list.push_back(fromMap(row));
        }
        const auto itemId = text(row, QStringLiteral("id_prod_complemento_item"));
        // A NULL item id is the single row the LEFT JOIN gives a complement without options.
        if (!itemId) continue;
        ProdComplementoItemDto i;
        i.fields.id = itemId;
        i.fields.dataHoraCriado = readDate(row, QStringLiteral("prod_complemento_item_data_hora_criado"));
        // An option without a readable creation date gets the time of this read, so the value can
        // differ from one call to the next.
        if (!i.fields.dataHoraCriado) i.fields.dataHoraCriado = QDateTime::currentDateTime();
        i.fields.dataHoraUltimaAlteracao = readDate(row, QStringLiteral("prod_complemento_item_data_hora_ultima_alteracao"));
        i.fields.dataHoraDeletado = readDate(row, QStringLiteral("prod_complemento_item_data_hora_deletado"));
        i.descricao = text(row, QStringLiteral("descricao"));
        i.preco = real(row, QStringLiteral("preco")).value_or(0);
        // The query does not select the item's own column, but the join makes it equal to the
        // complement's id.
        i.idComplemento = id;
        i.idProdComplementoItemIFood = text(row, QStringLiteral("id_prod_complemento_item_ifood"));
        list[it->second].itens.push_back(std::move(i));
    }
    return list;
}

std::vector<ProdComplementoDto> ProdComplementoRepositoryLocal::getByIdSubgrupo(const QString &idSubgrupo, bool deleted) const {
    // The column is written with its table name, since the condition goes into the joined query of
    // getFull(); the value is bound, not concatenated.
    return getFull(QueryOptions<ProdComplementoDto>()
                       .withWhere(QStringLiteral("prod_complemento.id_prod_subgrupo = ?"), {idSubgrupo})
                       .withDeleted(deleted));
}

void ProdComplementoRepositoryLocal::removerTodosIdIFood(const std::optional<QStringList> &ids) {
    QString sql = QStringLiteral("UPDATE prod_complemento SET id_prod_complemento_ifood = NULL");
    QVariantList args;
    // Without a list every complement is cleared. An empty list still adds the WHERE, so it does
    // not mean the same as std::nullopt.
    if (ids) {
        sql += QStringLiteral(" WHERE id_prod_complemento IN (") + placeholders(ids->size()) + QStringLiteral(")");
        // One value for each placeholder requested above, in the same order.
        for (const auto &id : *ids) args << id;
    }
    try {
        db()->execute(sql, args);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
    itens_->removerTodosIdIFood();
}
