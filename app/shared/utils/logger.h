#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// Daily text logs in the logs folder: one file per day and kind, appended to.
// Each entry is written in one locked append, so concurrent writers (workers,
// the UI thread) never interleave their lines.
class Logger {
public:
    // Error entry in today's "-log.txt" (or "-message.txt" when isMessage).
    static void saveLogFile(const QString &error, const std::optional<QString> &stackTrace, bool isMessage = false);
    // An unset remote service (ServicoNaoConfiguradoException) is written the first time only.
    static void saveLogFile(const std::exception &error, const std::optional<QString> &stackTrace, bool isMessage = false);
    static void saveLogFile(std::exception_ptr error, const std::optional<QString> &stackTrace, bool isMessage = false);
    // Outside text (a server's reply) as it may go into a log: every known
    // secret replaced by "***", then cut to `maxChars` with the count left out.
    static QString excerpt(const QString &text, const QStringList &secrets = {}, int maxChars = kExcerptChars);
    static constexpr int kExcerptChars = 500;
    static void saveUpdateBancoDados(const QString &text);
    static void saveBaseCentralizadaHabilitadaDesabilitada(const QString &text);
    static void saveConsultaDfeLogFile(const QString &text);

    static QString loadLogsPath();    // with trailing separator
    static QString loadLogsFolder();  // creates it when missing

    // Start-up pruning; true when error-log files remain.
    bool check();
    void deleteLogExcess(bool isMessage = false);

    // "2024-03-05 14:07:09.123456" or "2024-03-05 14:07:09.120".
    static QString dateTimeText(const QDateTime &when, int microseconds = 0);
    // Clock used for file names and pruning; tests replace it.
    static void setClockForTesting(std::optional<QDateTime> now);

private:
    static QDateTime now();
    static void writeEntry(const QString &suffix, const QString &body);
    QStringList logFiles_;
    QStringList messageFiles_;
};
