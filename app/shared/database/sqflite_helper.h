#pragma once

#include "app/shared/database/database.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The kind of write named in the log entry of a translated failure.
enum class Operacao { Insert, Update, Delete };

// The terminal's one SQLite file: where it lies, the shared connection, the
// schema version, creation of a new file, the upgrade hook and the translation
// of SQLite failures into the messages users see.
//
// Opening (first getDb of the process, or after closeDb), under one
// process-wide lock:
//   1. foreign keys off; read the stored user version;
//   2. a version above the schema's is refused and the file left untouched;
//   3. version 0: every registered table, the city list and every trigger,
//      in one exclusive transaction together with the new user version;
//      older: the upgrade steps, the tables it lacks, indexes and triggers;
//   4. at this version, the schema completed: every table, index, trigger and
//      foreign key of the current schema the file lacks, and the shipped
//      reference rows it was left without, in one transaction;
//   5. foreign keys on, and only then the connection is shared.
// Any failure closes the connection, leaves the file as it was and reaches
// the caller; every later caller gets that failure until closeDb or the next
// start (sqflite_abertura.h): a start opens the file once.
class SQFLiteHelper {
public:
    static constexpr int kDatabaseVersion = 119;
    static QString databaseFileName() { return QStringLiteral("quelto_db.db"); }

    static std::shared_ptr<Database> getDb();
    // The opening above on any file, as a connection of its own (not the
    // shared one). `tabelasCriadas` receives the tables the completion made.
    static std::shared_ptr<Database> abrir(const QString &path, QStringList *tabelasCriadas = nullptr);
    // The shared connection when it is open, without opening it.
    static std::shared_ptr<Database> dbAberto();
    // Full path of the file; creates its folder first.
    static QString getPath();
    // A separate connection to the same file, without version handling or
    // hooks; the caller owns (and closes) it.
    static std::unique_ptr<SqlConnection> getDbSimple();
    // The file's path, closing the shared connection first when asked.
    static QString getFileDb(bool closeFirst);
    static void closeDb();
    // Runs `work` on the file's path with the shared connection closed and
    // nobody able to open it meanwhile (a restore replacing the file).
    static void comArquivoFechado(const std::function<void(const QString &path)> &work);

    static void habilitarForeignKeys(SqlExecutor &db);
    static void desabilitarForeignKeys(SqlExecutor &db);
    // Adds the whole trigger set, in installation order, to a batch.
    static void habilitarTriggers(Batch &batch);

    // Wholesale maintenance, each in one transaction of the shared
    // connection (foreign keys off around it, on again whatever happens).
    // Empties every table but the configuration tables that survive a new
    // start from the cloud base; `tambem` runs in the same transaction.
    static void limparTabelasDoBanco(const std::function<void(Transaction &)> &tambem = {});
    static QStringList tabelasMantidasNaLimpeza();
    static void limparTabelaDeSincronizacao(Transaction &txn);
    // Makes `idDispositivo` the owner of every movement row (of every device);
    // tables this installation does not have are skipped.
    static void atualizarIdDispositivo(const QString &idDispositivo);
    // Runs the non-empty texts in order; a failing statement does not stop the others.
    static void executeScripts(const QStringList &scripts);
    // Empties ncm_config the same way.
    static void executeScript();

    // Writes the failure to the daily log and throws what the user sees
    // (mensagemUsuario: "Já existe um dado cadastrado, chave (coluna)." for a
    // UNIQUE violation, a validation trigger's sentence as raised), SQLite's
    // own text as the exception's details.
    // The Portuguese sentence a failure is shown with: the rules above for
    // keys, required fields, links and checks (the table SQLite names when
    // none is given), a trigger's own sentence, and for every other failure a
    // sentence by its kind (a missing table, a busy, full, read-only or
    // damaged file...). SQLite's own text is for details and logs only.
    static QString mensagemUsuario(const DatabaseException &error, const QString &table = {},
                                   std::optional<Operacao> operacao = std::nullopt);
    [[noreturn]] static void throwable(const DatabaseException &error, const QString &stackTrace,
                                       const QString &table, const std::optional<QString> &id, Operacao operacao);
    static QString chaveUnica(const QString &errorText, const QString &table);
    static QString nomeEntidadeDoNomeTabela(const QString &table);
    // The sentence logged with a failure ("Falha ao salvar um registro de ...").
    static QString logSentence(const QString &table, const std::optional<QString> &id, Operacao operacao);

    // A trigger sentence that callers recognise by type: when the translated
    // message equals `message` (trimmed, case-insensitive), `thrower` is called
    // to throw the typed exception instead of a plain one.
    static void registerTypedMessage(const QString &message, std::function<void(const QString &)> thrower);

    // Hardware serial written into app_config at creation (the device-identity
    // plug-in installs it; empty gives NULL).
    static void setHardwareSerialProvider(std::function<QString()> provider);
    // Names of the two companion apps: the automatic-weighing app and the
    // price checker, as the settings hub, their pages, their sync services
    // and five entity names call them.
    static QString nomeAppPesagemAutomatica() { return QStringLiteral("Brastor"); }
    static QString nomeAppBuscaPreco() { return QStringLiteral("Ulvista"); }

    // Creation of a new file (the opening calls it inside its transaction).
    static void onCreate(Transaction &txn, int version, bool fillDataBase = true);
    // Upgrade of a file at an older version.
    static void onUpgrade(Transaction &txn, int oldVersion, int newVersion);

    // What completing a file's schema takes, read from the file now: the
    // statements, in order, and the tables they create. Nothing when the file
    // is complete.
    struct EsquemaCompletado {
        Batch batch;
        QStringList tabelasCriadas;
    };
    static EsquemaCompletado planoCompletarEsquema(SqlExecutor &db);
};

// A database failure as users see it: the Portuguese sentence as the
// message, SQLite's own text kept apart for the error dialog's details and
// the logs.
class ErroBancoDados : public AppException {
public:
    ErroBancoDados(QString message, QString detalhes) : AppException(std::move(message)), detalhes_(std::move(detalhes)) {}
    const QString &detalhes() const { return detalhes_; }

private:
    QString detalhes_;
};

// A file whose schema version this release cannot open; the file is left
// exactly as it was found.
class DatabaseVersionException : public AppException {
public:
    DatabaseVersionException(QString message, int fileVersion) : AppException(std::move(message)), fileVersion_(fileVersion) {}
    int fileVersion() const { return fileVersion_; }

private:
    int fileVersion_;
};

// Raised when the file was written by a newer release of the application.
class DatabaseTooNewException : public DatabaseVersionException {
public:
    DatabaseTooNewException(int fileVersion)
        : DatabaseVersionException(QStringLiteral("O banco de dados foi gravado por uma versão mais nova do aplicativo "
                                                  "(versão %1 do banco; esta versão usa a %2). Atualize o aplicativo para "
                                                  "continuar. O arquivo não foi alterado.")
                                       .arg(fileVersion)
                                       .arg(SQFLiteHelper::kDatabaseVersion),
                                   fileVersion) {}
};

// Raised when the file is older than the registered upgrade steps reach:
// stamping it with the current version would leave its missing columns
// missing for ever.
class DatabaseTooOldException : public DatabaseVersionException {
public:
    DatabaseTooOldException(int fileVersion)
        : DatabaseVersionException(QStringLiteral("O banco de dados foi gravado por uma versão antiga do aplicativo "
                                                  "(versão %1 do banco; esta versão usa a %2) que esta versão ainda não "
                                                  "consegue atualizar. O arquivo não foi alterado.")
                                       .arg(fileVersion)
                                       .arg(SQFLiteHelper::kDatabaseVersion),
                                   fileVersion) {}
};
