/*
 * getDb serves one shared connection, opened on demand under openMutex by abrir, which reads the
 * version stored in the file and then creates, upgrades or completes the schema in an exclusive
 * transaction. Creation and upgrade gather their statements in a Batch from SchemaRegistry, the
 * registered MigrationSteps and the completion plan, with triggers queued last. Steps, the serial
 * provider and typed messages have to be registered before the opening or the error that needs
 * them. The remaining code words a DatabaseException for the user: mensagemUsuario chooses the
 * sentence by SQLite code, and throwable logs it and throws an application exception.
 */
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_abertura.h"

#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/arquivo_banco.h"
#include "app/shared/database/erro_banco_codigo.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/migration.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/utils/logger.h"
#include "platform/os/paths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <mutex>

#include <sqlite3.h>

namespace {

// Guards sharedDb, sharedPath and falhaAbertura. getDb holds it for the whole opening, so a second
// thread waits for the finished connection instead of starting an upgrade of its own.
std::mutex openMutex;
std::shared_ptr<Database> sharedDb;
QString sharedPath;  // the file sharedDb was opened on
// The failure of the last opening of sharedPath's file: every caller until
// the file is closed or the program starts again gets it, rather than each
// trying the whole opening (an upgrade among it) once more.
std::exception_ptr falhaAbertura;
// Set while this thread is inside abrir. It is per thread because other threads should wait on
// openMutex for the result, while the opening thread would lock a mutex it already holds.
thread_local bool openingHere = false;

// Guards the two hooks below. It is separate from openMutex because onCreate reads the serial
// while getDb still holds that one.
std::mutex hooksMutex;
std::function<QString()> hardwareSerial;
std::vector<std::pair<QString, std::function<void(const QString &)>>> typedMessages;

// Guards the pinned version and both registries. The opening takes it while openMutex is held, so
// code holding this one must not call getDb.
std::mutex stepsMutex;
// Zero means nothing is pinned and the oldest version is worked out from the declared reaches.
int pinnedOldestUpgradable = 0;
// A local static is built on first use, so a registration made during static initialisation finds
// the vector ready. Callers hold stepsMutex, as the reference returned is to the shared list
// itself.
std::vector<std::pair<int, int>> &reaches() {
    static std::vector<std::pair<int, int>> r;
    return r;
}
std::vector<std::pair<int, MigrationStep>> &steps() {
    static std::vector<std::pair<int, MigrationStep>> s;
    return s;
}

QString verb(Operacao op) {
    switch (op) {
    case Operacao::Insert:
        return QStringLiteral("salvar");
    case Operacao::Update:
        return QStringLiteral("atualizar");
    case Operacao::Delete:
        return QStringLiteral("excluir");
    }
    return {};
}

// "NOT NULL constraint failed: t.col" -> "col"
QString columnAfterTable(const QString &text, const QString &table) {
    const QString marker = table + QLatin1Char('.');
    const int at = text.indexOf(marker);
    if (at < 0) return {};
    // Takes the text up to the next blank and then drops a comma or quote. For table venda,
    // "failed: venda.numero, venda.serie" gives "numero,", then "numero": only the first column of
    // a composite key is named.
    QString word = text.mid(at + marker.size()).section(QLatin1Char(' '), 0, 0);
    word.remove(QLatin1Char(',')).remove(QLatin1Char('"'));
    return word;
}

}  // namespace

void MigrationSteps::add(int number, MigrationStep step) {
    std::lock_guard lock(stepsMutex);
    steps().emplace_back(number, std::move(step));
}

// Follows the declared reaches backwards from the current version until no pair lowers the result.
// Were the current version 120, with (90, 104) and (104, 120) declared in that order, the first
// pass moves to 104, the second to 90, and the third changes nothing. With no reach declared, only
// the current version itself qualifies.
int MigrationSteps::oldestUpgradable() {
    std::lock_guard lock(stepsMutex);
    if (pinnedOldestUpgradable > 0) return pinnedOldestUpgradable;
    int reach = SQFLiteHelper::kDatabaseVersion;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto &[from, to] : reaches())
            if (to >= reach && from < reach) {
                reach = from;
                moved = true;
            }
    }
    return reach;
}

// A positive version overrides the calculation from the reaches; zero or less brings the
// calculation back.
void MigrationSteps::setOldestUpgradable(int version) {
    std::lock_guard lock(stepsMutex);
    pinnedOldestUpgradable = version;
}

void MigrationSteps::declareReach(int from, int to) {
    std::lock_guard lock(stepsMutex);
    reaches().emplace_back(from, to);
}

// Returns a copy, so the steps run without stepsMutex held. The sort is stable: steps sharing a
// number keep the order in which they were registered.
std::vector<std::pair<int, MigrationStep>> MigrationSteps::all() {
    std::lock_guard lock(stepsMutex);
    auto copy = steps();
    std::stable_sort(copy.begin(), copy.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return copy;
}

// Also creates the folder, since SQLite creates a missing file but not its directory. A failure is
// only logged here and the path is returned regardless, leaving the opening to report the error.
QString SQFLiteHelper::getPath() {
    const QString dir = os::Paths::databaseDir();
    if (!QDir().mkpath(dir)) qWarning().noquote() << "Erro ao criar diretório: " + dir;
    return QDir(dir).filePath(databaseFileName());
}

std::shared_ptr<Database> SQFLiteHelper::getDb() {
    // Creation and upgrade work only on their own transaction; asking for the
    // shared connection from inside them would wait for itself.
    if (openingHere)
        throw AppException(QStringLiteral("O banco de dados ainda está sendo aberto: use a transação da criação."));
    std::lock_guard lock(openMutex);
    // The connection belongs to the data folder's file: one opened on the file
    // of a folder that is no longer the installation's (late work of a closed
    // installation reopening it) would write to a file that is gone.
    const QString path = getPath();
    if (sharedDb && sharedPath == path) return sharedDb;
    if (falhaAbertura && sharedPath == path) std::rethrow_exception(falhaAbertura);
    // The old connection is let go before the new opening, and sharedPath is set before abrir runs
    // so that a failure is remembered against the file that caused it. Holders of their own
    // shared_ptr keep the old connection alive.
    sharedDb.reset();
    falhaAbertura = nullptr;
    sharedPath = path;
    try {
        sharedDb = abrir(path);
    } catch (...) {
        falhaAbertura = std::current_exception();
        throw;
    }
    return sharedDb;
}

// Gives the connection only if one is there, and null otherwise; it never opens the file. It waits
// for openMutex without looking at openingHere, so creation and upgrade code must not call it.
std::shared_ptr<Database> SQFLiteHelper::dbAberto() {
    std::lock_guard lock(openMutex);
    return sharedDb;
}

// Opens a file without touching the shared state, leaving that to getDb. tabelasCriadas is
// optional and is written only by an upgrade or a completion, so it keeps its earlier content when
// the file is new or already complete.
std::shared_ptr<Database> SQFLiteHelper::abrir(const QString &path, QStringList *tabelasCriadas) {
    const bool fora = !openingHere;
    openingHere = true;
    // Clears the flag on every way out, exceptions included; otherwise getDb would refuse this
    // thread from then on. Only the outermost call resets it, so a nested abrir does not end the
    // protection of the one around it.
    struct Done {
        bool reset;
        ~Done() {
            if (reset) openingHere = false;
        }
    } done{fora};

    auto connection = std::make_unique<SqlConnection>(path);
    desabilitarForeignKeys(*connection);
    // SQLite reports 0 for a file whose version was never set, which is how a new file is told
    // from an existing one.
    const int stored = connection->userVersion();
    // A newer release wrote this file: leave it exactly as it is.
    if (stored > kDatabaseVersion) throw DatabaseTooNewException(stored);
    if (stored > 0 && stored < MigrationSteps::oldestUpgradable()) throw DatabaseTooOldException(stored);
    // A damaged file is never upgraded: it is read whole first, and so is one
    // found damaged in use. A sound current file is not read here at all.
    banco_danificado::verificarAoAbrir(*connection, stored > 0 && stored != kDatabaseVersion);

    auto db = std::make_shared<Database>(std::move(connection));
    if (stored != kDatabaseVersion) {
        db->transaction(
            [&](Transaction &txn) {
                // The transaction covers the whole creation or upgrade together with the version
                // number.
                if (stored == 0) onCreate(txn, kDatabaseVersion, true);
                else sqflite_abertura::atualizar(txn, stored, kDatabaseVersion, tabelasCriadas);
                txn.execute(QStringLiteral("PRAGMA user_version = %1").arg(kDatabaseVersion));
            },
            Database::Mode::Exclusive);
    } else if (planoCompletarEsquema(*db).batch.size() > 0) {
        // Read first: a complete file is not written at all.
        db->transaction(
            [&](Transaction &txn) {
                // The plan is made again under the exclusive lock, because another connection
                // could have changed the file since the read that led here.
                auto plano = planoCompletarEsquema(txn);
                plano.batch.commit(txn);
                if (tabelasCriadas) *tabelasCriadas = plano.tabelasCriadas;
            },
            Database::Mode::Exclusive);
    }
    qInfo().noquote() << QStringLiteral("DB Version ") + QString::number(db->connection().userVersion());
    SQFliteUtils::versaoSqlite(*db);
    // Foreign keys are on before anyone else sees the connection.
    habilitarForeignKeys(*db);
    return db;
}

// A separate connection outside the shared one: this function runs none of abrir's version checks,
// upgrade or foreign key settings, and the caller owns the result.
std::unique_ptr<SqlConnection> SQFLiteHelper::getDbSimple() { return std::make_unique<SqlConnection>(getPath()); }

// The file may be reopened by another getDb as soon as this returns. Work that needs it to stay
// closed goes through comArquivoFechado, which keeps openMutex held.
QString SQFLiteHelper::getFileDb(bool closeFirst) {
    if (closeFirst) closeDb();
    return getPath();
}

// Also forgets a failed opening, so the next getDb tries the file again. The connection itself
// ends when the last shared_ptr to it is released.
void SQFLiteHelper::closeDb() {
    std::lock_guard lock(openMutex);
    sharedDb.reset();
    falhaAbertura = nullptr;
}

void sqflite_abertura::novoInicio() {
    std::lock_guard lock(openMutex);
    falhaAbertura = nullptr;
    // Damage met in the last run: this start opens the file again, and checks it.
    if (sharedDb && banco_danificado::marcado(sharedPath)) sharedDb.reset();
}

// Runs work with openMutex held, so no getDb can reopen the file meanwhile. For the same reason
// work must not call getDb, dbAberto or closeDb, which would wait on the mutex this thread owns.
void SQFLiteHelper::comArquivoFechado(const std::function<void(const QString &path)> &work) {
    std::lock_guard lock(openMutex);
    sharedDb.reset();
    falhaAbertura = nullptr;
    work(getPath());
}

// The setting belongs to the connection and is not stored in the file, so each new connection
// needs it. It has no effect while a transaction is open.
void SQFLiteHelper::habilitarForeignKeys(SqlExecutor &db) { db.execute(QStringLiteral("PRAGMA foreign_keys = ON")); }

void SQFLiteHelper::desabilitarForeignKeys(SqlExecutor &db) { db.execute(QStringLiteral("PRAGMA foreign_keys = OFF")); }

// Only queues the statements; the triggers exist once the caller commits the batch. Queue it after
// the rows that must not fire them.
void SQFLiteHelper::habilitarTriggers(Batch &batch) {
    for (const auto &entry : SchemaRegistry::triggers()) entry.fill(batch);
}

void SQFLiteHelper::setHardwareSerialProvider(std::function<QString()> provider) {
    std::lock_guard lock(hooksMutex);
    hardwareSerial = std::move(provider);
}

// Empty when no provider is set. The provider runs with hooksMutex held, so it must not set a
// provider or register a message.
QString arquivo_banco::serialHardware() {
    std::lock_guard lock(hooksMutex);
    return hardwareSerial ? hardwareSerial() : QString();
}

QString arquivo_banco::caminhoCopiaDeletada(const QString &path, const QDateTime &quando) {
    const QFileInfo info(path);
    QString stamp = quando.toString(Qt::ISODateWithMs);
    // Colons are not allowed in Windows file names, so a time of 10:20:30.123 is written
    // 10-20-30.123. The milliseconds help keep copies made in quick succession apart.
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_deletado_") + stamp + suffix);
}

// The text is stored trimmed and in lower case, the same form throwable gives the message it looks
// up, so case and outer blanks do not matter.
void SQFLiteHelper::registerTypedMessage(const QString &message, std::function<void(const QString &)> thrower) {
    std::lock_guard lock(hooksMutex);
    typedMessages.emplace_back(message.trimmed().toLower(), std::move(thrower));
}

// Order matters within the batch: the tables and their default rows come first, then the updates
// and inserts that need them, and the triggers last so that none of this seeding fires them.
void SQFLiteHelper::onCreate(Transaction &txn, int /*version*/, bool fillDataBase) {
    Batch batch;
    for (const auto &table : SchemaRegistry::tables()) table.fill(batch);

    QString serial;
    {
        std::lock_guard lock(hooksMutex);
        if (hardwareSerial) serial = hardwareSerial();
    }
    // Writes NULL rather than an empty text when the machine gives no serial. It has no WHERE, so
    // it applies to every row the table creation put in app_config.
    batch.add(QStringLiteral("UPDATE app_config SET serial_hardware = ?;"),
              {serial.isEmpty() ? QVariant() : QVariant(serial)});

    if (fillDataBase) {
        for (auto &statement : CidadeDataLoader().getScriptsInsertCidadesFromCsvFile())
            batch.add(std::move(statement.sql), std::move(statement.args));
    }
    habilitarTriggers(batch);
    batch.commit(txn);
}

void SQFLiteHelper::onUpgrade(Transaction &txn, int oldVersion, int newVersion) {
    sqflite_abertura::atualizar(txn, oldVersion, newVersion, nullptr);
}

void sqflite_abertura::atualizar(Transaction &txn, int oldVersion, int newVersion, QStringList *tabelasCriadas) {
    constexpr int kDatabaseVersion = SQFLiteHelper::kDatabaseVersion;
    Logger::saveUpdateBancoDados(QStringLiteral("Iniciando atualização do banco de dados da versão %1 para a versão %2")
                                     .arg(oldVersion)
                                     .arg(newVersion));
    Batch batch;
    MigrationContext context{txn, oldVersion, newVersion, &batch, {}};
    // The triggers are dropped ahead of the steps so that rows moved or rewritten by a step do not
    // fire them; they are queued again at the end.
    SQFliteUtils::removerTodasTiggersInBatch(batch, txn);

    const auto all = MigrationSteps::all();
    if (oldVersion < 103) {
        // Every upgrade from before 103 reloads the tax table from the assets
        // of the new release.
        if (newVersion != oldVersion) batch.add(QStringLiteral("DELETE FROM ncm_config"));
        // Steps come in ascending order and only those above the old version run. From 100 to 110
        // this loop runs 101 and 102 and the next one 104 to 110; from 105 only 106 to 110 run.
        for (const auto &[number, step] : all)
            if (number >= 3 && number <= 102 && number > oldVersion) step(context);
    }
    for (const auto &[number, step] : all)
        if (number >= 104 && number <= newVersion && number > oldVersion) step(context);
    Logger::saveUpdateBancoDados(QStringLiteral("Commit final da atualização do banco de dados"));
    if (newVersion == kDatabaseVersion) {
        // What the file still lacks is read once the steps have run: tables
        // an earlier build did not have at its version, links its tables
        // were made without.
        context.flush();
        // False leaves indexes and triggers out of the plan, since the lines below queue both. The
        // plan's statements join the context's batch, ahead of the indexes that may need the
        // tables they create.
        auto plano = planoCompletarEsquema(txn, false);
        for (const auto &s : plano.batch.statements()) context.batch().add(s.sql, s.args);
        if (tabelasCriadas) *tabelasCriadas = plano.tabelasCriadas;
        // Indexes a new file gets that no step creates (the sale tables'
        // lookups among them): an upgraded shop, the one with history, needs
        // them most.
        for (const QString &sql : freshIndexStatements(context.freshSchema())) context.batch().add(sql);
    }
    // Every trigger last, each table there by now.
    SQFLiteHelper::habilitarTriggers(*context.current);
    context.current->commit(txn);
    Logger::saveUpdateBancoDados(QStringLiteral("Atualização do banco de dados:\nVersão antiga: %1\nVersão nova: %2")
                                     .arg(oldVersion)
                                     .arg(kDatabaseVersion));
}

// For table venda, identifier 7 and an insert this gives "Falha ao salvar um registro de venda com
// o identificador 7."; without an identifier the sentence ends after the table's name.
QString SQFLiteHelper::logSentence(const QString &table, const std::optional<QString> &id, Operacao operacao) {
    return QStringLiteral("Falha ao ") + verb(operacao) + QStringLiteral(" um registro de ") +
           nomeEntidadeDoNomeTabela(table) +
           (id ? QStringLiteral(" com o identificador ") + *id + QStringLiteral(".") : QStringLiteral("."));
}

// Goes from the specific to the general: the extended constraint codes first, then the primary
// code, and last a generic sentence, so some text is found for any code.
QString SQFLiteHelper::mensagemUsuario(const DatabaseException &error, const QString &tableGiven,
                                       std::optional<Operacao> operacao) {
    const int code = error.extendedCode();
    // Without a table given, the one SQLite names ("... failed: cliente.codigo").
    const QString table = !tableGiven.isEmpty()
                              ? tableGiven
                              : error.message().section(QStringLiteral(": "), 1).section(QLatin1Char('.'), 0, 0).trimmed();
    const QString acao = operacao ? verb(*operacao) : QStringLiteral("gravar");
    const QString registro = table.isEmpty() ? QStringLiteral(" o registro")
                                             : QStringLiteral(" o registro de ") + nomeEntidadeDoNomeTabela(table);
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("Já existe um dado cadastrado") + chaveUnica(error.fullText(), table) + QStringLiteral(".");
    case SQLITE_CONSTRAINT_NOTNULL: {
        // Empty when the message does not name the table given; the sentence then says that a
        // field is required without naming it.
        const QString column = columnAfterTable(error.message(), table);
        return QStringLiteral("Não foi possível ") + acao + registro + QStringLiteral(": o campo ") +
               (column.isEmpty() ? QString() : column + QStringLiteral(" ")) + QStringLiteral("é obrigatório.");
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return QStringLiteral("Não foi possível ") + acao + registro +
               QStringLiteral(": ele está vinculado a um dado que não existe ou que ainda está em uso.");
    case SQLITE_CONSTRAINT_CHECK: {
        // The part after the first ": " is the constraint as SQLite names it: "CHECK constraint
        // failed: quantidade > 0" adds " (quantidade > 0)" to the sentence.
        QString rule = error.message().section(QStringLiteral(": "), 1);
        return QStringLiteral("Não foi possível ") + acao + registro + QStringLiteral(": valor inválido") +
               (rule.isEmpty() ? QString() : QStringLiteral(" (") + rule + QStringLiteral(")")) + QStringLiteral(".");
    }
    case SQLITE_CONSTRAINT_TRIGGER:
        // A validation trigger's RAISE: its text is the sentence for the user.
        return error.message();
    default:
        break;
    }
    const QString raw = error.message();
    const int kind = error.primaryCode();
    // SQLITE_ERROR is SQLite's catch-all code, so only the text tells a missing table or column
    // from other faults in a statement.
    if (kind == SQLITE_ERROR) {
        if (raw.startsWith(QStringLiteral("no such table")) || raw.startsWith(QStringLiteral("no such column")) ||
            raw.contains(QStringLiteral("has no column named")))
            return QStringLiteral("O banco de dados deste computador não tem a estrutura que esta versão do aplicativo "
                                  "usa. Feche e abra o aplicativo novamente; se o erro continuar, entre em contato com o suporte.");
        return QStringLiteral("Não foi possível concluir a operação no banco de dados.");
    }
    if (kind == SQLITE_CONSTRAINT)
        return QStringLiteral("Não foi possível ") + acao + registro +
               QStringLiteral(": os dados não atendem às regras do banco de dados.");
    if (banco_danificado::ehDanificado(kind)) return banco_danificado::mensagem();
    // Keyed by primary code, so variants such as SQLITE_IOERR_READ share the entry of SQLITE_IOERR
    // instead of needing their own.
    static const std::map<int, const char *> byKind{
        {SQLITE_BUSY, "O banco de dados está ocupado com outra operação. Tente novamente em instantes."},
        {SQLITE_LOCKED, "O banco de dados está ocupado com outra operação. Tente novamente em instantes."},
        {SQLITE_NOMEM, "Não há memória suficiente para acessar o banco de dados."},
        {SQLITE_READONLY, "O banco de dados não pode ser gravado. Verifique as permissões do arquivo e da pasta."},
        {SQLITE_INTERRUPT, "A operação no banco de dados foi interrompida."},
        {SQLITE_IOERR, "Falha de leitura ou gravação no arquivo do banco de dados."},
        {SQLITE_FULL, "Não há espaço livre no disco para gravar no banco de dados."},
        {SQLITE_CANTOPEN, "Não foi possível abrir o arquivo do banco de dados."},
        {SQLITE_TOOBIG, "O dado é grande demais para o banco de dados."},
    };
    const auto it = byKind.find(kind);
    return it == byKind.end() ? QStringLiteral("Erro no banco de dados.") : QString::fromUtf8(it->second);
}

// Rethrows the stored exception to sort it by type, the general handlers last. The first text is
// for the user and the second holds the details, empty when there are none. erro must hold an
// exception, as rethrowing a null pointer is undefined.
std::pair<QString, QString> sqflite_abertura::textosDaFalha(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const DatabaseException &e) {
        // The start-up error page offers the repair itself.
        if (banco_danificado::ehDanificado(e.extendedCode())) return {banco_danificado::mensagemInicio(), e.message()};
        return {SQFLiteHelper::mensagemUsuario(e), e.message()};
    } catch (const ErroBancoDados &e) {
        return {e.message(), e.detalhes()};
    } catch (const std::exception &e) {
        return {exceptionText(e), QString()};
    } catch (...) {
        return {QStringLiteral("Erro desconhecido"), QString()};
    }
}

// Does not return normally: it ends in the exception of a registered thrower, in
// ErroBancoDadosComCodigo or in AppException. The log is written first, so the failure is recorded
// whichever is thrown.
void SQFLiteHelper::throwable(const DatabaseException &error, const QString &stackTrace, const QString &table,
                              const std::optional<QString> &id, Operacao operacao) {
    const int code = error.extendedCode();
    const QString sentence = logSentence(table, id, operacao);
    const QString message = mensagemUsuario(error, table, operacao);
    // True when the sentence is SQLite's own message, as with a validation trigger's text. The log
    // then does not repeat it, and it goes out as a plain AppException.
    const bool propria = message == error.message();

    Logger::saveLogFile(sentence + QStringLiteral(" \n") + message + (propria ? QString() : QStringLiteral("\n") + error.fullText()),
                        stackTrace);

    // Unique and primary key failures skip the typed messages and go straight to the general
    // exceptions below.
    if (code != SQLITE_CONSTRAINT_UNIQUE && code != SQLITE_CONSTRAINT_PRIMARYKEY) {
        const QString key = message.trimmed().toLower();
        std::function<void(const QString &)> thrower;
        {
            std::lock_guard lock(hooksMutex);
            // There is no break, so the last registration of a text wins. The thrower is copied
            // and called after the lock is released, leaving it free to use the hooks; if it
            // returns, the general exceptions still apply.
            for (const auto &[text, t] : typedMessages)
                if (text == key) thrower = t;
        }
        if (thrower) thrower(message);
    }
    // SQLite's own text stays for the details, never as the message.
    if (!propria) throw ErroBancoDadosComCodigo(message, error.message(), code);
    throw AppException(message);
}

// Names the first column of the violated key. For cliente, "failed: cliente.codigo, cliente.cpf"
// splits at "cliente.", the second piece yields "codigo," and the result is ", chave (codigo)".
// Empty when the text does not mention the table, so the caller's sentence stays whole without it.
QString SQFLiteHelper::chaveUnica(const QString &errorText, const QString &table) {
    const QString marker = table + QLatin1Char('.');
    if (!errorText.contains(marker)) return {};
    const QStringList pieces = errorText.split(marker);
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QString word = pieces.value(1).split(blanks).value(0);
    word.remove(QLatin1Char(',')).remove(QLatin1Char('"'));
    return QStringLiteral(", chave (") + word + QStringLiteral(")");
}

QString SQFLiteHelper::nomeEntidadeDoNomeTabela(const QString &table) {
    // Built once, on the first call, and kept until the program ends; the application names joined
    // in below are therefore read only then.
    static const std::map<QString, QString> names = [] {
        std::map<QString, QString> m{
            {"app_config", "configurações do aplicativo"},
            {"base_centralizada", "configurações da sincronização"},
            {"cidade", "cidade"},
            {"cliente", "cliente"},
            {"config_catalogo", "catálogo online"},
            {"config_catalogo_horario_atendimento", "horários de atendimento do catálogo online"},
            {"config_fiscal", "configurações fiscais"},
            {"config_ifood", "configurações do ifood"},
            {"config_nfe", "configurações de emissão de NFC-e"},
            {"config_pix", "configurações do PIX"},
            {"conta_pagar_receber", "crediário"},
            {"dados_empresa", "informações da empresa"},
            {"dispositivo_cliente", "dispositivo sincronizando"},
            {"fechamento_caixa", "fechamento de caixa"},
            {"fechamento_caixa_forma_pagamento", "forma de pagamento do fechamento de caixa"},
            {"financeiro_config", "configurações financeiras"},
            {"impressora_config", "configurações de impressão"},
            {"log_autenticacao", "registros de autenticações"},
            {"login", "usuários conectados"},
            {"ncm_config", "configurações de NCM"},
            {"nfe_web_service", "rotas de NFC-e da sefaz"},
            {"nota_fiscal", "nota fiscal"},
            {"nota_fiscal_inutilizacao", "inutilização de nota fiscal"},
            {"operador", "usuários"},
            {"order_error_ifood", "erro no pedido do ifood"},
            {"permissoes_operadores", "configurações de permissões de usuários"},
            {"prod_ajuste_estoque", "ajuste no estoque"},
            {"prod_cod_barras", "código de barras"},
            {"prod_complemento", "complemento"},
            {"prod_complemento_item", "item de complemento"},
            {"prod_grupo", "grupo de produtos"},
            {"prod_subgrupo", "subgrupo de produtos"},
            {"prod_unidade", "unidade do produto"},
            {"produto", "produto"},
            {"recebimento_pagamento", "recebimento de crediário"},
            {"sangria", "sangria"},
            {"sincronizacao", "dado a ser sincronizado com a nuvem"},
            {"sincronizacao_ifood", "sincronização com o ifood"},
            {"suprimento", "suprimento"},
            {"taxa_delivery", "taxa de delivery"},
            {"venda", "venda"},
            {"venda_forma_pagamento", "forma de pagamento da venda"},
            {"venda_item", "item da venda"},
            {"venda_item_complemento_item", "item de complemento da venda"},
            {"prod_composicao_item", "produto composição"},
            {"venda_item_composicao", "item da venda"},
            {"prod_foto", "fotos"},
            {"balanco_estoque", "balanço de estoque"},
            {"balanco_estoque_item", "item do balanço de estoque"},
            {"integracoes_pedido_error", "erro de integração do pedido"},
            {"balanca_checkout_config", "configurações da balança de checkout"},
            {"config_comprovantes", "configurações de comprovantes"},
            {"venda_forma_pagamento_transacao", "transação da forma de pagamento"},
            {"prod_preco_plataforma", "preço por plataforma"},
            {"config_mesas_comandas", "configurações de mesas e comandas"},
            {"mesa_config", "configurações de mesas"},
            {"comanda_config", "configurações de comandas"},
            {"venda_atendimento", "atendimento"},
            {"taxa_servico", "taxa de serviço"},
            {"venda_taxa_servico", "taxa de serviço da venda"},
            {"venda_item_transferencia", "item da transferência"},
            {"instituicao_financeira", "instituição financeira"},
            {"config_pagamento_integrado_pos", "configurações do pagamento integrado no POS"},
            {"config_pagamento_integrado", "configurações do pagamento integrado"},
            {"config_ordem_pagamento", "configurações do ordem de pagamento"},
            {"config_ordem_pagamento_pos", "configurações do ordem de pagamento no POS"},
            {"venda_ordem_pagamento", "ordem de pagamento da venda"},
            {"config_ponto_impressao", "configurações do ponto de impressão"},
            {"nota_fiscal_compra", "nota fiscal de compra"},
            {"produto_fornecedor", "fornecedor do produto"},
            {"entrada_item", "item da entrada"},
            {"config_dfe", "configurações de consulta do DF-e"},
            {"transacao_pendente", "transações pendentes"},
            {"config_conta_digital", "configurações da Conta Digital"},
            {"app_config_default_uf", "configurações padrão por estado"},
            {"autorizacao_obter_xml", "autorizações para obter xml"},
            {"cliente_endereco", "Endereços do cliente"},
            {"config_balanca_etiquetadora", "configurações da balança etiquetadora"},
            {"config_dispositivo", "configurações do dispositivo"},
        };
        m["pesagem_automatica_vinculacao"] = "vinculação de dispositivos para o " + nomeAppPesagemAutomatica();
        m["config_pesagem_automatica"] = "configurações do " + nomeAppPesagemAutomatica();
        m["pesagem_automatica_produto"] = "configurações de produto para o " + nomeAppPesagemAutomatica();
        m["busca_preco_vinculacao"] = "vinculação de dispositivos para a " + nomeAppBuscaPreco();
        m["busca_preco_config"] = "configurações da " + nomeAppBuscaPreco();
        return m;
    }();
    const auto it = names.find(table);
    // A table without an entry is shown under its own name, so a new table works before it is
    // listed here, though the user then sees the raw name.
    return it == names.end() ? table : it->second;
}
