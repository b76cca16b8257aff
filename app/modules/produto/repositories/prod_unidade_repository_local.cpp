/*
 * Creates the unit table with its starting rows and triggers, and converts units between records
 * and rows. Each rule is split by what it has to look at: validate checks the record alone, while
 * the triggers compare it with other units and with products. Deleting is a matter of setting
 * data_hora_deletado, so the delete check is an update trigger. The two static objects pass the
 * creation functions on, and these only queue SQL in the Batch they are given.
 */
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"

#include "app/modules/produto/repositories/produto_sql.h"

static const RegisterTable prodUnidadeTable(CreationOrder::prod_unidade, QStringLiteral("prod_unidade"),
                                            &ProdUnidadeRepositoryLocal::create);
static const RegisterTriggers prodUnidadeTriggers(TriggerOrder::prod_unidade, QStringLiteral("prod_unidade"),
                                                  &ProdUnidadeRepositoryLocal::createTrigger);

void ProdUnidadeRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE prod_unidade (
  id_prod_unidade TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  numero_casas_decimais INTEGER NOT NULL,
  pesada_no_caixa INTEGER NOT NULL DEFAULT 0
))"));
    const QString agora = dateTimeToIso(QDateTime::currentDateTime());
    struct Seed {
        const char *descricao;
        int casas;
        int pesada;
    };
    // Each entry holds description, decimal places and the weighed flag. They respect the same
    // limits as validate: KG has 3 places and may be weighed, UN has 0 and may not.
    static const Seed seeds[] = {{"UN", 0, 0}, {"KG", 3, 1}, {"LT", 3, 1}, {"MT", 2, 1},
                                 {"MT²", 2, 1}, {"MT³", 2, 1}, {"PR", 0, 0}, {"PC", 0, 0}};
    QStringList values;
    QVariantList args;
    for (const auto &s : seeds) {
        // One group of five marks per unit. The five arguments added next must keep the column
        // order of the INSERT, as they are matched by position; eight units give 40 arguments.
        values << QStringLiteral("(?, ?, ?, ?, ?)");
        args << generateUuidV1() << agora << QString::fromUtf8(s.descricao) << s.casas << s.pesada;
    }
    batch.add(QStringLiteral("INSERT INTO prod_unidade (id_prod_unidade, data_hora_criado, descricao, numero_casas_decimais, "
                             "pesada_no_caixa) VALUES ") +
                  values.join(QStringLiteral(", ")),
              args);
}

void ProdUnidadeRepositoryLocal::createTrigger(Batch &batch) {
    const QString off = produto_sql::cloudOff();
    // %1 takes an extra condition. The insert trigger leaves it empty, because the new row is not
    // in the table yet.
    const QString dup = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM prod_unidade u WHERE u.data_hora_deletado IS NULL AND TRIM(u.descricao) = "
        "TRIM(new.descricao)%1) BEGIN SELECT RAISE(ABORT, 'Já existe uma unidade cadastrada com esta descrição.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER prod_unidade_insert_validate BEFORE INSERT ON prod_unidade WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              off + dup.arg(QString()));
    // The updated row is itself in the table here, so its own id is left out; otherwise each edit
    // would abort on itself. Restoring a deleted unit is checked too.
    batch.add(QStringLiteral("CREATE TRIGGER prod_unidade_update_validate AFTER UPDATE OF descricao, data_hora_deletado ON prod_unidade WHEN "
                             "new.data_hora_deletado IS NULL AND ") +
              off + dup.arg(QStringLiteral(" AND u.id_prod_unidade <> new.id_prod_unidade")));
    // Fires when a unit becomes deleted and aborts while a live product still points at it;
    // deleted products do not hold it back.
    batch.add(QStringLiteral("CREATE TRIGGER prod_unidade_delete_validate AFTER UPDATE OF data_hora_deletado ON prod_unidade "
                             "WHEN new.data_hora_deletado IS NOT NULL AND ") +
              off +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM produto p WHERE p.data_hora_deletado IS NULL AND p.id_prod_unidade = "
                             "new.id_prod_unidade) BEGIN SELECT RAISE(ABORT, 'Há produto(s) utilizando esta unidade.'); END;"));
}

QVariantMap ProdUnidadeRepositoryLocal::toMap(const ProdUnidadeDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("descricao"), nullable(r.descricao));
    m.insert(QStringLiteral("numero_casas_decimais"), r.numeroCasasDecimais ? QVariant(*r.numeroCasasDecimais) : QVariant());
    // An unset flag is written as 0, since the column is NOT NULL.
    m.insert(QStringLiteral("pesada_no_caixa"), r.pesadaNoCaixa.value_or(false) ? 1 : 0);
    return m;
}

ProdUnidadeDto ProdUnidadeRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdUnidadeDto u;
    u.fields = baseFromMap(row);
    u.descricao = text(row, QStringLiteral("descricao"));
    if (auto n = integer(row, QStringLiteral("numero_casas_decimais"))) u.numeroCasasDecimais = int(*n);
    u.pesadaNoCaixa = boolean(row, QStringLiteral("pesada_no_caixa"));
    return u;
}

void ProdUnidadeRepositoryLocal::validate(const ProdUnidadeDto &r, bool) const {
    if (r.descricao.value_or(QString()).isEmpty()) throw AppException(QStringLiteral("Informe uma descrição para a unidade."));
    // Also rejects a missing number, which makes the dereference in the next check valid.
    if (!r.numeroCasasDecimais || *r.numeroCasasDecimais < 0 || *r.numeroCasasDecimais > 4)
        throw AppException(QStringLiteral(
            "Informe um número de casas decimais maior ou igual a zero e menor ou igual a 4 para a unidade."));
    if (*r.numeroCasasDecimais == 0 && r.pesadaNoCaixa.value_or(false))
        throw AppException(QStringLiteral("Apenas unidades fracionadas podem ser pesadas no caixa."));
}

std::optional<ProdUnidadeDto> ProdUnidadeRepositoryLocal::getByDescricaoNormalizada(const QString &descricao) const {
    // Both sides are trimmed and upper-cased, so " kg " finds KG.
    auto list = getFull(QueryOptions<ProdUnidadeDto>()
                            .withWhere(QStringLiteral("TRIM(UPPER(prod_unidade.descricao)) = ?"), {descricao.toUpper().trimmed()})
                            .withLimit(1));
    if (list.empty()) return std::nullopt;
    return list.front();
}
