#pragma once

#include "app/shared/database/database.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/horas_locais.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QStringList>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>


// While a cursor lives on a thread, a reader of its rows that converts a
// stored time whose text equals the last one converted takes that value: the
// lines of a sale are stored within the same milliseconds, and every
// conversion to local time asks the time zone.
class UltimaHoraLida {
public:
    UltimaHoraLida() : anterior_(ativa_) { ativa_ = this; }
    ~UltimaHoraLida() { ativa_ = anterior_; }
    UltimaHoraLida(const UltimaHoraLida &) = delete;
    UltimaHoraLida &operator=(const UltimaHoraLida &) = delete;
    static std::optional<QDateTime> ler(const QString &texto) {
        UltimaHoraLida *m = ativa_;
        if (!m) return dateTimeFromIso(texto);
        if (!m->lida_ || texto != m->texto_) {
            m->texto_ = texto;
            m->valor_ = dateTimeFromIso(texto);
            m->lida_ = true;
        }
        return m->valor_;
    }

private:
    UltimaHoraLida *anterior_;
    bool lida_ = false;
    QString texto_;
    std::optional<QDateTime> valor_;
    static inline thread_local UltimaHoraLida *ativa_ = nullptr;
};

// Rows of a sale query read column by column, on a connection the caller
// holds: the full load's joined rows repeat each child many times, so a row
// becomes a column map only when it brings something not seen yet, and then
// only its changed columns are converted; the lists read their columns by
// position.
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
    // Whether column `i` holds another value than at this function's last
    // call for it (the first call: whether it holds one). A missing column
    // has always changed.
    bool mudou(int i) {
        if (i < 0) return true;
        if (size_t(i) >= chaves_.size()) chaves_.resize(size_t(i) + 1);
        return trocar(chaves_[size_t(i)], i);
    }
    // Whether column `i` holds a value not in `vistos` yet; it is added.
    bool novoEm(QSet<QByteArray> &vistos, int i) const {
        if (nulo(i)) return false;
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(s_, i));
        const int n = sqlite3_column_bytes(s_, i);
        if (vistos.contains(QByteArray::fromRawData(t, n))) return false;
        vistos.insert(QByteArray(t, n));
        return true;
    }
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
        ultimaDataTexto_.resize(n);  // the buffer is reused from value to value
        std::memcpy(ultimaDataTexto_.data(), t, size_t(n));
        // The program's own form straight from the stored bytes; any other through the general reader.
        ultimaData_ = horas_.ler(t, n);
        if (!ultimaData_) ultimaData_ = dateTimeFromIso(QString::fromUtf8(t, n));
        return ultimaData_;
    }
    std::optional<QString> texto(int i) const {
        if (i < 0 || sqlite3_column_type(s_, i) == SQLITE_NULL) return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s_, i)), sqlite3_column_bytes(s_, i));
    }
    // Splits the columns into groups, each from one key column of `chaves`
    // to the next: the first key is the row's sale, and each group's values
    // are taken to depend only on the sale and on its own key (the columns a
    // join brings, its key first). linha() then reads a group again only
    // when its key changed, and every group when the sale did.
    void agrupar(const QStringList &chaves) {
        std::vector<int> inicios;
        for (int j = 1; j < chaves.size(); ++j)
            if (const int i = coluna(chaves[j]); i >= 0) inicios.push_back(i);
        std::sort(inicios.begin(), inicios.end());
        chavesGrupo_ = {coluna(chaves.value(0))};
        chavesGrupo_.insert(chavesGrupo_.end(), inicios.begin(), inicios.end());
        membros_.assign(chavesGrupo_.size(), {});
        for (size_t k = 0; k < ordenadas_.size(); ++k) {
            const auto g = size_t(std::upper_bound(inicios.begin(), inicios.end(), ordenadas_[k]) - inicios.begin());
            membros_[g].push_back(k);
        }
        chavesLidas_.assign(chavesGrupo_.size(), Chave{});
    }
    // The current row as a column map. The map is kept from row to row; only
    // the groups whose key changed are read again (every column without
    // groups), and only the columns whose stored value changed are converted.
    const QVariantMap &linha() {
        if (destinos_.empty() || !linha_.isDetached()) {
            // First use, or a reader kept a copy: our own nodes again.
            if (destinos_.empty()) linha_ = modelo_;
            linha_.detach();
            destinos_.clear();
            for (auto it = linha_.begin(); it != linha_.end(); ++it) destinos_.push_back(it);
            valores_.assign(ordenadas_.size(), ValorBruto{});
            chavesLidas_.assign(chavesGrupo_.size(), Chave{});
        }
        if (chavesGrupo_.empty()) {
            for (size_t k = 0; k < ordenadas_.size(); ++k) renovar(k);
            return linha_;
        }
        const bool outraVenda = trocar(chavesLidas_[0], chavesGrupo_[0]);
        for (size_t g = 0; g < chavesGrupo_.size(); ++g) {
            const bool outraChave = g > 0 && trocar(chavesLidas_[g], chavesGrupo_[g]);
            if (outraVenda || outraChave)
                for (const size_t k : membros_[g]) renovar(k);
        }
        return linha_;
    }

private:
    struct Chave {
        bool visto = false;
        bool nulo = false;
        QByteArray bytes;
    };
    // Whether column `i` differs from `antes`, which then takes its value.
    bool trocar(Chave &antes, int i) const {
        if (i < 0) return true;
        const bool nulo = sqlite3_column_type(s_, i) == SQLITE_NULL;
        const char *t = nulo ? nullptr : reinterpret_cast<const char *>(sqlite3_column_text(s_, i));
        const int n = nulo ? 0 : sqlite3_column_bytes(s_, i);
        if (antes.visto && nulo == antes.nulo && antes.bytes.size() == n &&
            (n == 0 || std::memcmp(antes.bytes.constData(), t, size_t(n)) == 0))
            return false;
        antes.visto = true;
        antes.nulo = nulo;
        antes.bytes = QByteArray(t, n);
        return true;
    }
    // Column `k` (in key order) of the map from the current row.
    void renovar(size_t k) {
        const int i = ordenadas_[k];
        ValorBruto &antes = valores_[k];
        const int tipo = sqlite3_column_type(s_, i);
        QVariant &v = *destinos_[k];
        switch (tipo) {
        case SQLITE_INTEGER: {
            const qint64 n = sqlite3_column_int64(s_, i);
            if (antes.tipo == tipo && antes.inteiro == n) return;
            antes.inteiro = n;
            v = qlonglong(n);
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(s_, i);
            if (antes.tipo == tipo && std::memcmp(&antes.real, &d, sizeof d) == 0) return;
            antes.real = d;
            v = d;
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char *p = static_cast<const char *>(tipo == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(s_, i))
                                                                          : sqlite3_column_blob(s_, i));
            const int n = sqlite3_column_bytes(s_, i);
            if (antes.tipo == tipo && antes.bytes.size() == n && (n == 0 || std::memcmp(antes.bytes.constData(), p, size_t(n)) == 0))
                return;
            antes.bytes.resize(n);
            if (n > 0) std::memcpy(antes.bytes.data(), p, size_t(n));
            if (tipo == SQLITE_TEXT) v = QString::fromUtf8(p, n);
            else v = QByteArray(p, n);
            break;
        }
        default:
            if (antes.tipo == SQLITE_NULL) return;
            v = QVariant();
            break;
        }
        antes.tipo = tipo;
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
    // The column's last value as stored, to see whether it changed.
    struct ValorBruto {
        int tipo = SQLITE_NULL;
        qint64 inteiro = 0;
        double real = 0;
        QByteArray bytes;
    };
    std::vector<Chave> chaves_;
    // Groups of columns: each one's key column, its members (in key order)
    // and the key's value when the group was last read.
    std::vector<int> chavesGrupo_;
    std::vector<std::vector<size_t>> membros_;
    std::vector<Chave> chavesLidas_;
    QVariantMap linha_;
    std::vector<QVariantMap::iterator> destinos_;
    std::vector<ValorBruto> valores_;
    // Times read while the cursor lives ask the time zone once per hour.
    HorasLocaisEmCache horas_;
    UltimaHoraLida ultimaHora_;
};
