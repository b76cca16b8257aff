/*
 * Appends text entries to daily log files and prunes old ones. The saveLogFile overloads narrow
 * down from an exception pointer to an exception to plain text, and they and the other save
 * methods end in writeEntry, which picks the file by date and suffix and writes under a lock.
 * check lists the folder and calls deleteLogExcess, using the same replaceable clock that names
 * the files.
 */
#include "app/shared/utils/logger.h"

#include "app/shared/exceptions/detalhe_para_log.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/servico_nao_configurado_exception.h"
#include "platform/os/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <chrono>

namespace {

QMutex g_writeMutex;
// Guards only g_clock. It is separate from the write lock, so reading the time never waits for a
// file write.
QMutex g_stateMutex;
std::optional<QDateTime> g_clock;

const QString kSeparator = QString(54, QChar('-'));

}  // namespace

QDateTime Logger::now() {
    QMutexLocker lock(&g_stateMutex);
    return g_clock ? *g_clock : QDateTime::currentDateTime();
}

void Logger::setClockForTesting(std::optional<QDateTime> now) {
    QMutexLocker lock(&g_stateMutex);
    g_clock = std::move(now);
}

QString Logger::loadLogsPath() {
    // Under the one base folder (never the current folder).
    return os::Paths::baseDir() + QDir::separator() + "logs" + QDir::separator();
}

QString Logger::loadLogsFolder() {
    const QString path = loadLogsPath();
    QDir().mkpath(path);
    return path;
}

QString Logger::dateTimeText(const QDateTime &when, int microseconds) {
    QString text = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The text already ends in milliseconds, so only the last three digits are added: 123456 adds
    // "456", while 120000 adds nothing.
    if (microseconds % 1000 != 0) text += QStringLiteral("%1").arg(microseconds % 1000, 3, 10, QChar('0'));
    return text;
}

void Logger::writeEntry(const QString &suffix, const QString &body) {
    const QDateTime when = now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count() % 1000000;
    const QString path = loadLogsFolder() + when.toString(QStringLiteral("yyyy-MM-dd")) + suffix;
    QString entry = kSeparator;
    // With a replaced clock the microseconds are left at 0, so the entry's time text is
    // repeatable.
    entry += QStringLiteral("\n\nHorário de registro: ") + dateTimeText(when, g_clock ? 0 : int(micros)) + "\n";
    entry += QStringLiteral("Versão do aplicativo: ") + os::appVersion() + "\n";
    entry += body;

    // The lock is declared before the file, so the file is destroyed first: its buffer is flushed
    // and closed before another writer gets in.
    QMutexLocker lock(&g_writeMutex);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo de log ") + path);
    const QByteArray bytes = entry.toUtf8();
    if (f.write(bytes) != bytes.size())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo de log ") + path);
}

void Logger::saveLogFile(const QString &error, const std::optional<QString> &stackTrace, bool isMessage) {
    QString body = QStringLiteral("Erro: ") + error;
    body += QStringLiteral("\n\n----------------StackTrace da exceção-----------------\n\n");
    body += stackTrace ? *stackTrace : QStringLiteral("null");
    body += QStringLiteral("\n-------------Fim do StackTrace da exceção-------------\n\n");
    writeEntry(isMessage ? QStringLiteral("-message.txt") : QStringLiteral("-log.txt"), body);
}

void Logger::saveLogFile(const std::exception &error, const std::optional<QString> &stackTrace, bool isMessage) {
    QString text = exceptionText(error);
    // A failure users read in other words (a damaged database's) keeps its own text here.
    if (auto *app = dynamic_cast<const AppException *>(&error); app && !text.contains(app->message()))
        text += QStringLiteral("\n") + app->message();
    if (auto *d = dynamic_cast<const DetalheParaLog *>(&error); d && !d->detalhe().isEmpty())
        text += QStringLiteral("\n") + d->detalhe();
    // The set lives as long as the process and compares the full text, so a second service with a
    // different message is still written once. The lock ends with this block, before the file is
    // written.
    if (dynamic_cast<const ServicoNaoConfiguradoException *>(&error)) {
        static QMutex mutex;
        static QSet<QString> said;
        QMutexLocker lock(&mutex);
        if (said.contains(text)) return;
        said.insert(text);
    }
    saveLogFile(text, stackTrace, isMessage);
}

void Logger::saveLogFile(std::exception_ptr error, const std::optional<QString> &stackTrace, bool isMessage) {
    // Rethrowing is the way to get at the object behind the pointer. Catching it by reference
    // keeps its real type for the casts in the overload above. A null pointer or a type outside
    // std::exception falls through to the last line.
    if (error) try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            saveLogFile(e, stackTrace, isMessage);
            return;
        } catch (...) {
        }
    saveLogFile(currentExceptionText(error), stackTrace, isMessage);
}

static QString textBody(const QString &text) {
    return text + QStringLiteral("\n\n") + kSeparator + QStringLiteral("\n\n");
}

QString Logger::excerpt(const QString &text, const QStringList &secrets, int maxChars) {
    QString out = text;
    // Secrets are replaced before the cut; otherwise one lying across the limit would leave its
    // first part in the log. Empty secrets are skipped because an empty search text matches at
    // every position.
    for (const QString &secret : secrets)
        if (!secret.isEmpty()) out.replace(secret, QStringLiteral("***"));
    // A text of 620 characters with a limit of 500 keeps 500 and notes "mais 120 caracteres".
    if (out.size() > maxChars)
        out = out.left(maxChars) + QStringLiteral("… (mais %1 caracteres)").arg(out.size() - maxChars);
    return out;
}

void Logger::saveUpdateBancoDados(const QString &text) { writeEntry("-update_banco.txt", textBody(text)); }
void Logger::saveBaseCentralizadaHabilitadaDesabilitada(const QString &text) {
    writeEntry("-base_centralizada.txt", textBody(text));
}
void Logger::saveConsultaDfeLogFile(const QString &text) { writeEntry("-dfe.txt", textBody(text)); }

bool Logger::check() {
    logFiles_.clear();
    const QString folder = loadLogsFolder();
    const auto entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        const QString name = info.fileName();
        // Files with other endings, such as "-dfe.txt", match neither test and are not pruned.
        if (name.contains(QLatin1String("log.txt"))) logFiles_ << info.absoluteFilePath();
        else if (name.contains(QLatin1String("message.txt"))) messageFiles_ << info.absoluteFilePath();
    }
    // Error logs are looked at only from 30 files on, message logs whenever there are some.
    if (logFiles_.size() > 29) deleteLogExcess(false);
    if (!messageFiles_.isEmpty()) deleteLogExcess(true);
    return !logFiles_.isEmpty();
}

void Logger::deleteLogExcess(bool isMessage) {
    const QDateTime current = now();
    const QString suffix = isMessage ? QStringLiteral("-message.txt") : QStringLiteral("-log.txt");
    const int limit = isMessage ? 1 : 30;
    QStringList &list = isMessage ? messageFiles_ : logFiles_;
    QStringList kept;
    for (const QString &file : list) {
        QString name = QFileInfo(file).fileName();
        const int at = name.indexOf(suffix);
        if (at >= 0) name.remove(at, suffix.size());
        QDate date = QDate::fromString(name, QStringLiteral("yyyy-MM-dd"));
        // A name without a readable date counts as 0 days old, so the file is kept.
        const QDateTime from = date.isValid() ? QDateTime(date, QTime(0, 0)) : current;
        // Whole days since the file's midnight. On 31 March at 10:00 the error log of 1 March is
        // 30 days old and goes, while that of 2 March is 29 and stays. With the message limit of
        // 1, yesterday's file already goes.
        const qint64 days = from.msecsTo(current) / (24LL * 3600 * 1000);
        if (days < limit) kept << file;
        else QFile::remove(file);
    }
    // The list is replaced so that check's answer reflects the files kept.
    list = kept;
}
