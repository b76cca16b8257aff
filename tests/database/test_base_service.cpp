/*
 * Checks how the base service orders its cloud and local work, using services over the same
 * repository with different cloud hooks. With sync on, the hook runs first and the local write
 * follows only if it did not throw; a service that does not sync goes straight to the local write.
 * Sync state and connectivity are process-wide settings that each test sets before the calls that
 * depend on them. The recording service keeps its calls in order, so a test can tell which hooks
 * ran and that a refused operation reached none.
 */
#include "tests/database/fixture.h"

namespace {

// A synchronised entity's service: the "cloud" is a list; it can refuse, and
// records whether a local transaction was open while it was called.
class CloudPaiService : public BaseService<PaiDto, PaiRepository> {
public:
    using BaseService::BaseService;
    bool refuse = false;
    bool sawTransaction = false;
    std::vector<QString> calls;
    JsonPatchDocument patched;

protected:
    // Records the call before it can refuse, so refused calls are in the list as well.
    PaiDto cloud(const char *what, PaiDto r) {
        calls.push_back(QString::fromLatin1(what));
        // The flag stays set once a call has seen an open transaction, so one check at the end
        // covers the whole test.
        sawTransaction = sawTransaction || SQFLiteHelper::getDb()->inTransaction();
        if (refuse) throw AppException(QStringLiteral("Recusado pela nuvem."));
        return r;
    }
    PaiDto onPostBaseCentralizada(PaiDto r) override { return cloud("post", std::move(r)); }
    PaiDto onPutBaseCentralizada(PaiDto r) override { return cloud("put", std::move(r)); }
    // Does not go through cloud(), so refuse and sawTransaction have no effect on patches.
    void onPatchBaseCentralizada(const JsonPatchDocument &document) override {
        calls.push_back(QStringLiteral("patch"));
        patched = document;
    }
    PaiDto onDeleteBaseCentralizada(PaiDto r) override {
        // The deletion time must already be set when the record reaches the hook, since the cloud
        // receives a soft delete.
        EXPECT_TRUE(r.fields.dataHoraDeletado.has_value());
        return cloud("delete", std::move(r));
    }
};

// A service whose records stay on this terminal.
class LocalPaiService : public BaseService<PaiDto, PaiRepository> {
public:
    using BaseService::BaseService;

protected:
    // Returning false takes the cloud step and its connectivity check out of saving and deleting.
    bool sincronizaNaNuvem() const override { return false; }
};

// Runs the action and returns the message of its AppException, so that texts can be compared in
// one line. Other exception types pass through. If nothing is thrown the result is a null string,
// which equals none of the messages expected here.
template <class F>
QString falha(F &&f) {
    try {
        f();
    } catch (const AppException &e) {
        return e.message();
    }
    return {};
}

const QString kSemConexao = QStringLiteral(
    "Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta operação não pode ser realizada "
    "no momento.");

}  // namespace

TEST_F(DatabaseTest, ServiceInsertsNewRecordsAndUpdatesStoredOnes) {
    SQFLiteHelper::getDb();
    BaseService<PaiDto, PaiRepository> service(std::make_shared<PaiRepository>());
    PaiDto p;
    p.codigo = 1;
    p.filhos.push_back(filho(QStringLiteral("f")));
    PaiDto saved = service.saveOrUpdate(p);
    ASSERT_TRUE(saved.fields.id);
    EXPECT_TRUE(saved.fields.dataHoraCriado);
    saved.descricao = QStringLiteral("alterado");
    service.saveOrUpdate(saved);
    EXPECT_EQ(service.getById(saved.fields.id)->descricao, QStringLiteral("alterado"));
    EXPECT_EQ(service.getAll().size(), 1u);

    // Has an id and a creation time like a stored record, but no row. The save therefore becomes
    // an update, and changing zero rows is reported as an error instead of passing silently.
    PaiDto ghost;
    ghost.fields.id = generateUuidV1();
    ghost.fields.dataHoraCriado = QDateTime::currentDateTime();
    try {
        service.saveOrUpdate(ghost);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum registro atualizado"));
    }
    service.deleteRecord(saved);
    EXPECT_TRUE(service.getAll().empty());
}

TEST_F(DatabaseTest, CloudIsWrittenFirstAndNeverInsideATransaction) {
    SQFLiteHelper::getDb();
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    ConnectivityUtils::setOnlineForTesting(true);
    CloudPaiService service(std::make_shared<PaiRepository>());

    PaiDto refused;
    refused.codigo = 1;
    service.refuse = true;
    EXPECT_THROW(service.saveOrUpdate(refused), AppException);
    // The hook threw before the local insert, so no row was left behind.
    EXPECT_EQ(service.repository().getNumberOfRows(true), 0);
    service.refuse = false;

    // Trying again with the same DTO is still a post: the refusal did not turn it into a stored
    // record.
    PaiDto saved = service.saveOrUpdate(refused);
    EXPECT_EQ(service.repository().getNumberOfRows(), 1);

    // Known to the cloud, missing here: put, then inserted under its id.
    PaiDto remote;
    remote.codigo = 2;
    remote.fields.id = generateUuidV1();
    remote.fields.dataHoraCriado = QDateTime::currentDateTime();
    service.saveOrUpdate(remote);
    EXPECT_TRUE(service.getById(remote.fields.id));

    service.deleteRecord(saved);
    EXPECT_FALSE(service.getById(saved.fields.id));
    // The two posts are the refused try and its repetition; then come the put for the remote
    // record and the deletion.
    EXPECT_EQ(service.calls, (std::vector<QString>{"post", "post", "put", "delete"}));
    EXPECT_FALSE(service.sawTransaction);

    // A hook called from inside a local transaction is refused before any network call.
    EXPECT_THROW(SQFLiteHelper::getDb()->transaction([&](Transaction &) { service.saveOrUpdateCloud(PaiDto{}); }),
                 AppException);
    // Still four calls, so the check for an open transaction comes before the hook.
    EXPECT_EQ(service.calls.size(), 4u);
}

TEST_F(DatabaseTest, PatchSortsByIdAndNeedsTheInternet) {
    CloudPaiService service(std::make_shared<PaiRepository>());
    auto op = [](const char *id) { return Operations{QStringLiteral("Versao"), 2, QString::fromLatin1(id), std::nullopt}; };
    // No sync query is set in this test, so a patch needs the connection by itself.
    ConnectivityUtils::setOnlineForTesting(false);
    try {
        service.updatePatch({op("b"), op("a"), op("c")});
        FAIL();
    } catch (const ConnectionException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sem comunicação com a internet."));
    }
    EXPECT_TRUE(service.calls.empty());
    ConnectivityUtils::setOnlineForTesting(true);
    service.updatePatch({op("b"), op("a"), op("c")});
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    EXPECT_EQ(service.patched.ids, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(service.patched.operations.size(), 3u);
    // The index is the position in the sorted ids. "b" was passed first but sorts second, so its
    // path is "1/Versao".
    EXPECT_EQ(service.patched.operations[2].index, 2);
    EXPECT_EQ(service.patched.toJson()["JsonPatchDocument"][1]["path"], "1/Versao");
}

TEST_F(DatabaseTest, OfflineWithSyncOnNothingIsSentNorWritten) {
    SQFLiteHelper::getDb();
    CloudPaiService service(std::make_shared<PaiRepository>());
    PaiDto stored;
    stored.codigo = 1;
    // Keeps the returned record, which carries the id and creation time that make the later calls
    // an update and a delete.
    stored = service.saveOrUpdate(stored);  // sync still off

    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    ConnectivityUtils::setOnlineForTesting(false);
    PaiDto novo;
    novo.codigo = 2;
    PaiDto changed = stored;
    changed.descricao = QStringLiteral("alterado");
    // Insert, update and delete are refused with the same text, before a hook or the repository is
    // touched.
    EXPECT_EQ(falha([&] { service.saveOrUpdate(novo); }), kSemConexao);
    EXPECT_EQ(falha([&] { service.saveOrUpdate(changed); }), kSemConexao);
    EXPECT_EQ(falha([&] { service.deleteRecord(stored); }), kSemConexao);
    EXPECT_TRUE(service.calls.empty());
    EXPECT_EQ(service.repository().getNumberOfRows(true), 1);
    const auto kept = service.getById(stored.fields.id);
    ASSERT_TRUE(kept);
    // "pai" is the description the DTO had when it was first saved, so the refused change did not
    // reach the row.
    EXPECT_EQ(kept->descricao, QStringLiteral("pai"));
}

TEST_F(DatabaseTest, MissingCloudHooksRefuseAndLocalServicesSayTheyDoNotSync) {
    SQFLiteHelper::getDb();
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    ConnectivityUtils::setOnlineForTesting(true);
    // Taken from the exception itself, so the comparison does not depend on the wording.
    const QString indisponivel = GravacaoNuvemIndisponivelException().message();

    // Forgotten hooks never pass as a cloud write.
    BaseService<PaiDto, PaiRepository> esquecido(std::make_shared<PaiRepository>());
    PaiDto p;
    p.codigo = 1;
    // The base class is used directly, without hooks of its own. Its default must throw, as
    // returning the record would count as a successful cloud write and let the local insert go on.
    EXPECT_EQ(falha([&] { esquecido.saveOrUpdate(p); }), indisponivel);
    EXPECT_EQ(esquecido.repository().getNumberOfRows(true), 0);
    EXPECT_EQ(falha([&] { esquecido.updatePatch({Operations{QStringLiteral("Versao"), 2, QStringLiteral("a"), std::nullopt}}); }),
              indisponivel);

    // A local service writes here with sync on, offline or not.
    ConnectivityUtils::setOnlineForTesting(false);
    LocalPaiService local(std::make_shared<PaiRepository>());
    // The same p is still new after the refused attempt, so this is an insert; the save after it
    // is an update.
    PaiDto salvo = local.saveOrUpdate(p);
    salvo.descricao = QStringLiteral("alterado");
    local.saveOrUpdate(salvo);
    EXPECT_EQ(local.getById(salvo.fields.id)->descricao, QStringLiteral("alterado"));
    local.deleteRecord(salvo);
    EXPECT_TRUE(local.getAll().empty());
}
