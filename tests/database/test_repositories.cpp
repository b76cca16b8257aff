/*
 * Runs the repositories against small parent and child tables and checks three things after each
 * write: the rows, the record the caller passed in, and the exception that comes out. Saving fills
 * in ids and creation times on the caller's own objects, and later steps of a test rely on them
 * for updates, lookups and deletes. Database errors are expected as AppException with a Portuguese
 * sentence, which is also looked for in the log. PaiSimplesRepository serves the single-table
 * checks and PaiRepository the ones that write a parent with its children.
 */
#include "app/shared/utils/logger.h"
#include "tests/database/fixture.h"

#include <QDir>

namespace {

// Joins the text of all matching log files in the folder, so a caller need not know which file a
// sentence was written to.
QString todaysLog() {
    QDir dir(Logger::loadLogsFolder());
    QString text;
    for (const QString &name : dir.entryList({QStringLiteral("*-log.txt")})) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        text += QString::fromUtf8(f.readAll());
    }
    return text;
}

// Builds a parent that has not been saved, with children numbered from zero in list order (f0, f1,
// then o0, o1). Tests pick children by index, so that order matters.
PaiDto pai(std::optional<int> codigo = std::nullopt, int filhos = 0, int outros = 0) {
    PaiDto p;
    p.codigo = codigo;
    for (int i = 0; i < filhos; ++i) p.filhos.push_back(filho(QStringLiteral("f%1").arg(i)));
    for (int i = 0; i < outros; ++i) p.outros.push_back(filho(QStringLiteral("o%1").arg(i)));
    return p;
}

// A type of its own lets the test tell the registered exception from a plain AppException. The
// inherited constructors allow it to be built from the message alone.
class CsosnInvalidoTeste : public AppException {
public:
    using AppException::AppException;
};

}  // namespace

TEST_F(DatabaseTest, ConstraintFailuresBecomePortugueseMessages) {
    SQFLiteHelper::getDb();
    PaiSimplesRepository repo;
    // This row holds codigo 7 for the whole test. Both unique cases below collide with it, while
    // the other cases use codes of their own so that just the intended rule fails.
    PaiDto first = pai(7);
    repo.save(first);

    struct Case {
        const char *name;
        std::function<void()> write;
        QString message;
    };
    // The child goes through its own repository because saving it under a parent would fill in
    // idPai with a real id, and the foreign key could not fail.
    auto filhoSemPai = [] {
        FilhoRepository filhos(QStringLiteral("teste_filho"), &PaiDto::filhos);
        FilhoDto f;
        f.idPai = QStringLiteral("nao-existe");
        f.descricao = QStringLiteral("x");
        SQFLiteHelper::getDb()->transaction([&](Transaction &txn) { filhos.saveInTransaction(f, txn); });
    };
    const std::vector<Case> cases = {
        {"unique", [&] { auto p = pai(7); repo.save(p); }, QStringLiteral("Já existe um dado cadastrado, chave (codigo).")},
        {"not null", [&] { auto p = pai(8); p.descricao.reset(); repo.save(p); },
         QStringLiteral("Não foi possível salvar o registro de teste_pai: o campo descricao é obrigatório.")},
        {"check", [&] { auto p = pai(9); p.valor = -1; repo.save(p); },
         QStringLiteral("Não foi possível salvar o registro de teste_pai: valor inválido (valor_positivo).")},
        {"foreign key", filhoSemPai,
         QStringLiteral("Não foi possível salvar o registro de teste_filho: ele está vinculado a um dado que não existe "
                        "ou que ainda está em uso.")},
        {"trigger", [&] {
             // The row to be refused is a child, so the whole tree is saved through PaiRepository.
             // The sentence expected here names neither table nor column, unlike the ones for the
             // constraints.
             auto p = pai(10, 1);
             p.filhos[0].descricao = QStringLiteral("recusar");
             PaiRepository().save(p);
         }, QStringLiteral("Item recusado pela validação.")},
        {"update unique", [&] {
             // The first save must succeed, so that the collision comes from the update. The
             // message is the same as for an insert, and the difference shows in the log sentence
             // checked at the end.
             auto p = pai(11);
             repo.save(p);
             p.codigo = 7;
             repo.update(p);
         }, QStringLiteral("Já existe um dado cadastrado, chave (codigo).")},
    };
    for (const auto &c : cases) {
        try {
            c.write();
            // ADD_FAILURE records the problem and goes on, so one case without an error does not
            // hide the results of the rest.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AppException &e) {
            EXPECT_EQ(e.message().toStdString(), c.message.toStdString()) << c.name;
            // This catch can also receive the raw database exception. The cast must give null,
            // which proves that the error was translated on its way out.
            EXPECT_EQ(dynamic_cast<const DatabaseException *>(&e), nullptr) << c.name << ": untranslated";
        }
    }
    const QString log = todaysLog();
    // The identifier is generated during the save, so the check stops just before it.
    EXPECT_TRUE(log.contains(QStringLiteral("Falha ao salvar um registro de teste_pai com o identificador ")));
    EXPECT_TRUE(log.contains(QStringLiteral(". \nJá existe um dado cadastrado, chave (codigo).")));
    EXPECT_TRUE(log.contains(QStringLiteral("Falha ao atualizar um registro de teste_pai")));
}

TEST_F(DatabaseTest, TranslationHelpers) {
    // The table name is cut from the column SQLite reports: produto.codigo becomes codigo.
    EXPECT_EQ(SQFLiteHelper::chaveUnica(QStringLiteral("UNIQUE constraint failed: produto.codigo"), QStringLiteral("produto")),
              QStringLiteral(", chave (codigo)"));
    // When the constraint spans several columns, the first one alone is named.
    EXPECT_EQ(SQFLiteHelper::chaveUnica(QStringLiteral("UNIQUE constraint failed: cliente.cpf, cliente.nome"), QStringLiteral("cliente")),
              QStringLiteral(", chave (cpf)"));
    // No column is given in this message, so the key part is left out altogether.
    EXPECT_EQ(SQFLiteHelper::chaveUnica(QStringLiteral("UNIQUE constraint failed: index 'x'"), QStringLiteral("produto")), QString());
    EXPECT_EQ(SQFLiteHelper::logSentence(QStringLiteral("produto"), QStringLiteral("abc"), Operacao::Update),
              QStringLiteral("Falha ao atualizar um registro de produto com o identificador abc."));
    // A missing identifier drops its part of the sentence, and a table without a friendly name
    // appears under its own name.
    EXPECT_EQ(SQFLiteHelper::logSentence(QStringLiteral("tabela_nova"), std::nullopt, Operacao::Delete),
              QStringLiteral("Falha ao excluir um registro de tabela_nova."));
    EXPECT_EQ(SQFLiteHelper::nomeEntidadeDoNomeTabela(QStringLiteral("prod_grupo")), QStringLiteral("grupo de produtos"));
    EXPECT_EQ(SQFLiteHelper::nomeEntidadeDoNomeTabela(QStringLiteral("cliente_endereco")), QStringLiteral("Endereços do cliente"));

    // Expression index: SQLite does not name the table.
    try {
        SQFLiteHelper::throwable(DatabaseException(2067, QStringLiteral("UNIQUE constraint failed: index 'idx'")), {},
                                 QStringLiteral("produto"), std::nullopt, Operacao::Insert);
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Já existe um dado cadastrado."));
    }
    // A registered sentence ends in its typed exception, whatever its case and blanks.
    SQFLiteHelper::registerTypedMessage(QStringLiteral("Mensagem tipada de teste."),
                                        [](const QString &m) { throw CsosnInvalidoTeste(m); });
    EXPECT_THROW(SQFLiteHelper::throwable(DatabaseException(1811, QStringLiteral("  MENSAGEM tipada de teste. ")), {},
                                          QStringLiteral("produto"), std::nullopt, Operacao::Update),
                 CsosnInvalidoTeste);
}

TEST_F(DatabaseTest, ReadsSeeLiveRowsAndParenthesiseTheCallersWhere) {
    SQFLiteHelper::getDb();
    PaiSimplesRepository repo;
    EXPECT_EQ(repo.getNumberOfRows(), 0);
    EXPECT_FALSE(repo.exists());
    auto a = pai(1), b = pai(2);
    repo.save(a);
    repo.save(b);
    EXPECT_TRUE(repo.exists());
    // The deletion keeps the row: the checks below still find it when deleted rows are asked for.
    repo.deleteRecord(b);

    EXPECT_EQ(repo.getAll().size(), 1u);
    EXPECT_EQ(repo.getAll(QueryOptions<PaiDto>().withDeleted()).size(), 2u);
    EXPECT_FALSE(repo.getById(b.fields.id));
    EXPECT_TRUE(repo.getById(b.fields.id, true));
    // Unlike getById, dataExists also counts a deleted row without being asked to.
    EXPECT_TRUE(repo.dataExists(b.fields.id));
    EXPECT_EQ(repo.getNumberOfRows(), 1);
    EXPECT_EQ(repo.getNumberOfRows(true), 2);
    // OR in the caller's condition must not bring the deleted row back.
    EXPECT_EQ(repo.getAll(QueryOptions<PaiDto>().withWhere(QStringLiteral("codigo = ? OR codigo = ?"), {1, 2})).size(), 1u);
    // AND binds tighter than OR in SQL. If the caller's condition were joined to the live-row
    // filter without parentheses, its second half would match on its own and the deleted row with
    // codigo 2 would be found.
    EXPECT_FALSE(repo.exists(QStringLiteral("codigo = ? OR codigo = ?"), {2, 2}));
    // The test function cannot bring a deleted row back either: the row with codigo 2 exists but
    // must not be in the result.
    EXPECT_EQ(repo.getAll(QueryOptions<PaiDto>().withTest([](const PaiDto &p) { return p.codigo == 2; })).size(), 0u);
    EXPECT_THROW(repo.getById(std::nullopt), ArgumentError);
    EXPECT_THROW(repo.dataExists(std::nullopt), ArgumentError);

    // A value that looks like SQL stays a value.
    auto tricky = pai(3);
    // Pasted into the statement, this text would end the value and drop the table. It has to come
    // back unchanged.
    tricky.descricao = QStringLiteral("x'); DROP TABLE teste_pai; --");
    repo.save(tricky);
    EXPECT_EQ(repo.getById(tricky.fields.id)->descricao, tricky.descricao);
}

TEST_F(DatabaseTest, SingleTableWritesFollowTheBaseFieldRules) {
    SQFLiteHelper::getDb();
    PaiSimplesRepository repo;
    auto p = pai(1);
    const QString id = repo.save(p);
    // The id is both returned and written into the caller's record.
    EXPECT_EQ(p.fields.id, id);
    ASSERT_TRUE(p.fields.dataHoraCriado);
    const auto stored = repo.getById(id);
    EXPECT_EQ(stored->fields.dataHoraCriado, p.fields.dataHoraCriado);  // to the millisecond

    // Unique failure: the creation time is emptied, the retry is an insert again.
    auto dup = pai(1);
    EXPECT_THROW(repo.save(dup), AppException);
    EXPECT_FALSE(dup.fields.dataHoraCriado);
    dup.codigo = 2;
    EXPECT_NO_THROW(repo.save(dup));

    // Validation refusal: the creation time set just before stays.
    auto invalid = pai(5);
    // The description alone makes this record invalid, since codigo 5 is free.
    invalid.descricao = QStringLiteral("invalido");
    EXPECT_THROW(repo.save(invalid), AppException);
    EXPECT_TRUE(invalid.fields.dataHoraCriado);

    // Update of a record carrying a deletion time writes only the deletion.
    p.descricao = QStringLiteral("nao gravar");
    // The description was changed together with the deletion time to prove that it is not written:
    // the stored row still says pai.
    p.fields.dataHoraDeletado = QDateTime(QDate(2024, 5, 31), QTime(14, 3, 7, 250));
    EXPECT_EQ(repo.update(p), 1);
    const auto deleted = repo.getById(id, true);
    EXPECT_EQ(deleted->descricao, QStringLiteral("pai"));
    EXPECT_EQ(deleted->fields.dataHoraDeletado, p.fields.dataHoraDeletado);

    PaiDto ghost = pai(9);
    // With an id and a creation time the record looks stored, although no row has that id.
    // Updating it is an error, while deleting it just reports zero rows.
    ghost.fields.id = generateUuidV1();
    ghost.fields.dataHoraCriado = QDateTime::currentDateTime();
    try {
        repo.update(ghost);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum registro atualizado"));
    }
    EXPECT_EQ(repo.deleteRecord(ghost), 0);
}

TEST_F(DatabaseTest, ParentTreeIsSavedUpdatedAndDeletedAsOneUnit) {
    SQFLiteHelper::getDb();
    PaiRepository repo;
    auto p = pai(1, 3, 2);
    const QString id = repo.save(p);
    for (const auto *list : {&p.filhos, &p.outros})
        for (const auto &f : *list) {
            // The children in the caller's own lists received their ids, the parent's id and
            // creation times. The update below depends on these to recognise them as stored.
            EXPECT_EQ(f.idPai, id);
            EXPECT_TRUE(f.fields.id && f.fields.dataHoraCriado);
        }
    auto loaded = repo.getById(id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->filhos.size(), 3u);
    EXPECT_EQ(loaded->outros.size(), 2u);

    // Update: a new child is inserted, a child with a deletion time is soft-deleted,
    // a stored child whose row vanished is written again under its id, and a child
    // taken out of the list stays live.
    const QString vanished = *p.filhos[1].fields.id;
    // Removes the row for good, behind the repository, so the update meets a child with an id and
    // a creation time but no row.
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM teste_filho WHERE id_teste_filho = ?"), {vanished});
    p.filhos[0].fields.dataHoraDeletado = QDateTime::currentDateTime();
    // Changed along with the deletion time, as in the single-table test above.
    p.filhos[0].descricao = QStringLiteral("nao gravar");
    p.filhos.push_back(filho(QStringLiteral("novo")));
    // Taking a child out of the list is not a deletion. The count of outros below is still 2.
    p.outros.pop_back();
    EXPECT_EQ(repo.update(p), 1);
    loaded = repo.getById(id);
    EXPECT_EQ(loaded->filhos.size(), 3u);  // f1 (rewritten), f2, novo
    EXPECT_EQ(loaded->outros.size(), 2u);
    EXPECT_TRUE(repo.filhos().dataExists(vanished));
    // With deleted rows included there are four: the three live ones and f0.
    EXPECT_EQ(repo.filhos().byParent(id, true).size(), 4u);

    // A refused child rolls the whole tree back; the parent keeps its creation time.
    auto refused = pai(2, 2);
    // The refusal falls on the second child, so the parent and the first child must be undone with
    // it.
    refused.filhos[1].descricao = QStringLiteral("recusar");
    try {
        repo.save(refused);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Item recusado pela validação."));
    }
    // The record keeps the id and creation time it was given although nothing was stored. The id
    // is needed for the two checks that follow.
    EXPECT_TRUE(refused.fields.dataHoraCriado);
    EXPECT_FALSE(repo.dataExists(refused.fields.id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM teste_filho WHERE id_teste_pai = ?"), {*refused.fields.id}), 0);

    // Marking the tree deleted and updating gives every row one deletion time;
    // a child never stored is left out of the delete.
    loaded = repo.getById(id);
    // Sets the time on the records in memory. The update after it is what writes the rows.
    repo.setDataHoraDeletadoInParentAndChildDtos(*loaded);
    EXPECT_EQ(repo.update(*loaded), 1);
    EXPECT_FALSE(repo.getById(id));
    const auto all = repo.getById(id, true);
    int sameTime = 0;
    for (const auto *list : {&all->filhos, &all->outros})
        for (const auto &f : *list) sameTime += f.fields.dataHoraDeletado == all->fields.dataHoraDeletado;
    // The tree loaded before the deletion had five live children, 3 filhos and 2 outros, and they
    // all have to share the parent's time. f0 was deleted earlier and is not one of them.
    EXPECT_EQ(sameTime, static_cast<int>(loaded->filhos.size() + loaded->outros.size()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM teste_outro WHERE data_hora_deletado IS NULL")), 0);

    auto withUnsaved = pai(3, 1);
    repo.save(withUnsaved);
    // This child has no row, and the deletion must not create one: a single row is found below.
    withUnsaved.filhos.push_back(filho(QStringLiteral("nunca salvo")));
    EXPECT_EQ(repo.deleteRecord(withUnsaved), 1);
    EXPECT_EQ(repo.filhos().byParent(*withUnsaved.fields.id, true).size(), 1u);

    EXPECT_THROW(repo.getById(QString()), ArgumentError);
}

TEST_F(DatabaseTest, TreesComposeInsideOneCallerTransaction) {
    auto db = SQFLiteHelper::getDb();
    PaiRepository repo;
    // Both parents have codigo 1, so the second save fails after the first tree was written.
    auto a = pai(1, 1), b = pai(1, 1);  // b collides on codigo
    EXPECT_THROW(db->transaction([&](Transaction &txn) {
        repo.saveInTransaction(a, txn);
        repo.saveInTransaction(b, txn);
    }),
                 AppException);
    // The exception leaves the caller's transaction, which takes the first tree with it.
    // saveInTransaction therefore must not commit on its own.
    EXPECT_EQ(repo.getNumberOfRows(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM teste_filho")), 0);
    // The connection has to be free again, or the next transaction could not start.
    EXPECT_FALSE(db->inTransaction());

    std::vector<PaiDto> bulk{pai(5, 2), pai(6, 1)};
    // The parents, and then their children, get their initial fields here, before the statements
    // are built.
    for (auto &p : bulk) p.fields.generateInitialFields();
    for (auto &p : bulk)
        for (auto &f : p.filhos) f.fields.generateInitialFields();
    Batch batch;
    repo.saveInBatch(bulk, batch);
    // 1 parent and 2 children, then 1 parent and 1 child make 5 statements. Each parent goes ahead
    // of its children because their foreign key needs its row.
    ASSERT_EQ(batch.size(), 5u);  // parent, its children, next parent, its child
    EXPECT_TRUE(batch.statements()[1].sql.startsWith(QStringLiteral("INSERT INTO teste_filho")));
    // Filling the batch wrote nothing. The rows are written by this commit, inside the
    // transaction.
    db->transaction([&](Transaction &txn) { batch.commit(txn); });
    EXPECT_EQ(repo.getAll().size(), 2u);
}
