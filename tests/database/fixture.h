/*
 * Gives database tests small records, the repositories that carry them to and from rows, and a
 * fixture around the connection. Each repository pairs toMap with fromMap, and both go through the
 * shared base fields, so a new column has to be added on both sides. PaiSimplesRepository and
 * PaiRepository work on the same table: the first handles the row alone, the second borrows its
 * mapping and validation and adds the two child lists. DatabaseTest closes the connection around
 * every test, so that none works on a database opened by another.
 */
#pragma once

// Test tables registered the way every subsystem registers its own: a parent
// with two child tables, one change-queued movement table, and a validation
// trigger. Plus a fixture that gives each test a fresh database folder.

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/repositories/base_service.h"
#include "app/shared/repositories/parent_table_repository_local.h"
#include "tests/support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

// The link to the parent is `idPai`, stored in the column id_teste_pai; setParentId() lets code
// that knows only the interface fill it in.
struct FilhoDto : IChildBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idPai;
    std::optional<QString> descricao;
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &id) override { idPai = id; }
};

// Only the description is set; the id and the parent link stay at their defaults.
inline FilhoDto filho(const QString &descricao) {
    FilhoDto f;
    f.descricao = descricao;
    return f;
}

// Both lists hold the same type but belong to different tables, so a child's table follows from
// the list it is in. The preset description makes a default record pass validate().
struct PaiDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<int> codigo;
    std::optional<QString> descricao = QStringLiteral("pai");
    double valor = 0;
    std::vector<FilhoDto> filhos;
    std::vector<FilhoDto> outros;
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

struct MovimentoDto : IBaseDto, ISincTriggerDto {
    BaseDtoFields fields;
    std::optional<QString> dispositivo;
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // Exposes the device id through the ISincTriggerDto interface, apart from the base fields.
    std::optional<QString> idDispositivo() const override { return dispositivo; }
};

// One class serves both child tables: the table name and a pointer to the matching list in PaiDto
// are given at construction and must belong together.
class FilhoRepository : public ChildTableRepositoryLocal<FilhoDto, PaiDto> {
public:
    FilhoRepository(QString table, std::vector<FilhoDto> PaiDto::*list) : table_(std::move(table)), list_(list) {}
    QString getTableName() const override { return table_; }
    QVariantMap toMap(const FilhoDto &r) const override {
        QVariantMap m = baseToMap(r.fields);
        m.insert(QStringLiteral("id_teste_pai"), nullable(r.idPai));
        m.insert(QStringLiteral("descricao"), nullable(r.descricao));
        return m;
    }
    FilhoDto fromMap(const QVariantMap &row) const override {
        FilhoDto f;
        f.fields = baseFromMap(row);
        f.idPai = text(row, QStringLiteral("id_teste_pai"));
        f.descricao = text(row, QStringLiteral("descricao"));
        return f;
    }
    // The pointers lead into the parent's own vector, so changes reach the parent. They stop being
    // valid once that vector grows or is replaced.
    std::vector<FilhoDto *> getItens(PaiDto &parent) const override {
        std::vector<FilhoDto *> items;
        for (auto &f : parent.*list_) items.push_back(&f);
        return items;
    }
    std::vector<FilhoDto> byParent(const QString &id, bool deleted = false) const {
        QueryOptions<FilhoDto> o;
        o.where = QStringLiteral("id_teste_pai = ?");
        o.whereArgs = {id};
        // Passed on so that the children are selected by the same deletion setting as the parent
        // in getFull().
        o.deleted = deleted;
        return selectRecords(o);
    }

private:
    QString table_;
    std::vector<FilhoDto> PaiDto::*list_;
};

// Takes the common base class so that both parent repositories can share it. An absent `codigo` or
// `descricao` becomes an invalid QVariant, not 0 or an empty text.
inline QVariantMap paiToMap(const BaseRepositoryLocal<PaiDto> &repo, const PaiDto &r) {
    QVariantMap m = repo.baseToMap(r.fields);
    m.insert(QStringLiteral("codigo"), r.codigo ? QVariant(*r.codigo) : QVariant());
    m.insert(QStringLiteral("descricao"), r.descricao ? QVariant(*r.descricao) : QVariant());
    m.insert(QStringLiteral("valor"), r.valor);
    return m;
}

class PaiSimplesRepository : public SingleTableRepositoryLocal<PaiDto> {
public:
    QString getTableName() const override { return QStringLiteral("teste_pai"); }
    QVariantMap toMap(const PaiDto &r) const override { return paiToMap(*this, r); }
    PaiDto fromMap(const QVariantMap &row) const override {
        PaiDto p;
        p.fields = baseFromMap(row);
        // A missing number leaves `codigo` empty, while a missing `valor` below turns into 0.
        if (auto c = integer(row, QStringLiteral("codigo"))) p.codigo = static_cast<int>(*c);
        p.descricao = text(row, QStringLiteral("descricao"));
        p.valor = real(row, QStringLiteral("valor")).value_or(0);
        return p;
    }
    // The text "invalido" is the agreed way for a test to provoke a refusal; a record with no
    // description passes.
    void validate(const PaiDto &r, bool) const override {
        if (r.descricao && *r.descricao == QStringLiteral("invalido")) throw AppException(QStringLiteral("Descrição inválida."));
    }
};

class PaiRepository : public ParentTableRepositoryLocal<PaiDto> {
public:
    // The order matters: filhos() and outros() find their repository by position, 0 and 1.
    PaiRepository()
        : ParentTableRepositoryLocal<PaiDto>({std::make_shared<FilhoRepository>(QStringLiteral("teste_filho"), &PaiDto::filhos),
                                              std::make_shared<FilhoRepository>(QStringLiteral("teste_outro"), &PaiDto::outros)}) {}
    QString getTableName() const override { return QStringLiteral("teste_pai"); }
    QVariantMap toMap(const PaiDto &r) const override { return paiToMap(*this, r); }
    PaiDto fromMap(const QVariantMap &row) const override { return PaiSimplesRepository().fromMap(row); }
    void validate(const PaiDto &r, bool c) const override { PaiSimplesRepository().validate(r, c); }
    // Every parent needs an id, since it is dereferenced. Each one costs two further selections,
    // so 3 parents mean 6 calls of byParent().
    std::vector<PaiDto> getFull(const QueryOptions<PaiDto> &o = {}) const override {
        auto list = selectRecords(o);
        for (auto &p : list) {
            p.filhos = filhos().byParent(*p.fields.id, o.deleted);
            p.outros = outros().byParent(*p.fields.id, o.deleted);
        }
        return list;
    }
    // The cast is unchecked and holds only because the constructor puts nothing but
    // FilhoRepository objects in the list.
    FilhoRepository &filhos() const { return static_cast<FilhoRepository &>(*childRepositories()[0]); }
    FilhoRepository &outros() const { return static_cast<FilhoRepository &>(*childRepositories()[1]); }
};

class MovimentoRepository : public SingleTableRepositoryLocal<MovimentoDto> {
public:
    QString getTableName() const override { return QStringLiteral("teste_movimento"); }
    QVariantMap toMap(const MovimentoDto &r) const override {
        QVariantMap m = baseToMap(r.fields);
        m.insert(QStringLiteral("id_dispositivo"), nullable(r.dispositivo));
        return m;
    }
    MovimentoDto fromMap(const QVariantMap &row) const override {
        MovimentoDto d;
        d.fields = baseFromMap(row);
        d.dispositivo = text(row, QStringLiteral("id_dispositivo"));
        return d;
    }
};

// When set, the test tables' creation fails on its last statement.
inline bool &failNextCreation() {
    // One flag for the whole program, as the function is inline; it keeps its value until somebody
    // sets it back.
    static bool fail = false;
    return fail;
}

struct DatabaseTest : ::testing::Test {
    // As a member it is created before SetUp and removed after TearDown, by which time the
    // database is closed.
    ScopedBaseDir dir;
    void SetUp() override { SQFLiteHelper::closeDb(); }
    void TearDown() override {
        SQFLiteHelper::closeDb();
        // These hooks are static, so a value set by one test would otherwise reach the next.
        BaseDtoFields::setCloudSyncActiveQuery({});
        BaseDtoFields::setDeviceIdQuery({});
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
    }
    // A file that can't be opened gives the same empty result as an empty one.
    static QByteArray fileBytes() {
        QFile f(SQFLiteHelper::getPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Meant for queries that give one row with one column, such as a count; there must be a row. A
    // NULL reads as 0.
    static qlonglong scalar(const QString &sql, const QVariantList &args = {}) {
        return SQFLiteHelper::getDb()->query(sql, args).value(0).first().toLongLong();
    }
};
