#pragma once

#include "app/shared/database/database.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QStringList>
#include <QVariantMap>

#include <cstring>
#include <map>
#include <optional>
#include <vector>


// Rows of a sale query read column by column, on a connection the caller
// holds: the full load's joined rows repeat each child many times, so a row
// becomes a column map only when it brings something not seen yet; the lists
// read their columns by position.
class CursorVenda {
public:
    CursorVenda(SqlConnection &c, const QString &sql, const QVariantList &args) : c_(c), sql_(sql), args_(args) {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(c.handle(), texto.constData(), int(texto.size()), &s_, nullptr) != SQLITE_OK) falhar();
        for (int i = 0; i < args.size(); ++i) sqliteBindValue(s_, i + 1, args[i]);
        for (int i = 0; i < sqlite3_column_count(s_); ++i) nomes_ << QString::fromUtf8(sqlite3_column_name(s_, i));
        // The columns in key order, a repeated name holding its last column:
        // each row's map is a copy of an empty one whose values are then set
        // in that order, without comparing a name again.
        std::map<QString, int> ordem;
        for (int i = 0; i < int(nomes_.size()); ++i) ordem[nomes_[i]] = i;
        for (const auto &[nome, i] : ordem) {
            ordenadas_.push_back(i);
            modelo_.insert(modelo_.cend(), nome, QVariant());
        }
    }
    ~CursorVenda() { sqlite3_finalize(s_); }
    bool proxima() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) falhar();
        return false;
    }
    int coluna(const QString &nome) const { return int(nomes_.indexOf(nome)); }
    bool nulo(int i) const { return i < 0 || sqlite3_column_type(s_, i) == SQLITE_NULL; }
    std::optional<int> inteiro(int i) const {
        if (nulo(i)) return std::nullopt;
        return int(sqlite3_column_int64(s_, i));
    }
    std::optional<double> real(int i) const {
        if (nulo(i)) return std::nullopt;
        return sqlite3_column_double(s_, i);
    }
    // A time column; the same text as the previous one read reuses its value
    // (a sale's times are often equal, and each conversion asks the time zone).
    std::optional<QDateTime> data(int i) {
        if (nulo(i)) return std::nullopt;
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(s_, i));
        const int n = sqlite3_column_bytes(s_, i);
        if (n == ultimaDataTexto_.size() && std::memcmp(t, ultimaDataTexto_.constData(), size_t(n)) == 0) return ultimaData_;
        ultimaDataTexto_ = QByteArray(t, n);
        ultimaData_ = lerData(t, n);
        return ultimaData_;
    }
    std::optional<QString> texto(int i) const {
        if (i < 0 || sqlite3_column_type(s_, i) == SQLITE_NULL) return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s_, i)), sqlite3_column_bytes(s_, i));
    }
    QVariantMap mapa() const {
        QVariantMap m = modelo_;
        auto destino = m.begin();
        for (const int i : ordenadas_) {
            QVariant &v = *destino++;
            switch (sqlite3_column_type(s_, i)) {
            case SQLITE_INTEGER: v = qlonglong(sqlite3_column_int64(s_, i)); break;
            case SQLITE_FLOAT: v = sqlite3_column_double(s_, i); break;
            case SQLITE_TEXT: v = *texto(i); break;
            case SQLITE_BLOB:
                v = QByteArray(static_cast<const char *>(sqlite3_column_blob(s_, i)), sqlite3_column_bytes(s_, i));
                break;
            default: break;
            }
        }
        return m;
    }

private:
    // "yyyy-MM-ddTHH:mm:ss.zzz" as the program writes it: the local start of
    // its hour is converted once, the rest added to it (where the hour has
    // one offset from UTC throughout); any other text as the shared reader.
    std::optional<QDateTime> lerData(const char *t, int n) {
        auto digitos = [&](int de, int ate) {
            int v = 0;
            for (int i = de; i < ate; ++i) {
                if (t[i] < '0' || t[i] > '9') return -1;
                v = v * 10 + (t[i] - '0');
            }
            return v;
        };
        if (n == 23 && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':' && t[16] == ':' && t[19] == '.') {
            const int hora = digitos(11, 13), minuto = digitos(14, 16), segundo = digitos(17, 19), milesimo = digitos(20, 23);
            if (hora >= 0 && minuto >= 0 && minuto < 60 && segundo >= 0 && segundo < 60 && milesimo >= 0) {
                if (horaTexto_ != QByteArray::fromRawData(t, 13)) {
                    horaTexto_ = QByteArray(t, 13);
                    hora_.reset();
                    const auto inicio = dateTimeFromIso(QString::fromLatin1(horaTexto_) + QStringLiteral(":00:00.000"));
                    if (inicio && inicio->time() == QTime(hora, 0) &&
                        inicio->offsetFromUtc() == inicio->addSecs(3599).offsetFromUtc())
                        hora_ = inicio->toMSecsSinceEpoch();
                }
                if (hora_)
                    return QDateTime::fromMSecsSinceEpoch(*hora_ + (minuto * 60 + segundo) * 1000 + milesimo, Qt::LocalTime);
            }
        }
        const QString texto = QString::fromUtf8(t, n);
        if (texto.trimmed().isEmpty()) return std::nullopt;
        return dateTimeFromIso(texto);
    }

    [[noreturn]] void falhar() {
        throw DatabaseException(sqlite3_extended_errcode(c_.handle()), QString::fromUtf8(sqlite3_errmsg(c_.handle())), sql_,
                                args_);
    }
    SqlConnection &c_;
    QString sql_;
    QVariantList args_;
    sqlite3_stmt *s_ = nullptr;
    QStringList nomes_;
    std::vector<int> ordenadas_;
    QVariantMap modelo_;
    QByteArray ultimaDataTexto_;
    std::optional<QDateTime> ultimaData_;
    QByteArray horaTexto_;
    std::optional<qint64> hora_;
};
