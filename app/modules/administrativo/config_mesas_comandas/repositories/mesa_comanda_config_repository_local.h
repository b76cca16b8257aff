/*
 * Gives the table and tab repositories a common base that sorts by numero and finds a record by
 * it. The two concrete classes add the table name and the row conversions, and expose the lookup
 * through a small interface of their own. That way a caller can depend on the lookup alone,
 * without the whole repository.
 */
#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// The shared part of the table and tab numbering tables: lists always in
// number order, lookups by number among live rows.
template <class T>
class NumeracaoRepositoryLocal : public SingleTableRepositoryLocal<T> {
public:
    // Works on a copy of the options and replaces their orderBy, whatever the caller asked for.
    // Options with another order and a limit of 5 keep the limit but are sorted by numero.
    std::vector<T> getFull(const QueryOptions<T> &options = {}) const override {
        QueryOptions<T> o = options;
        o.orderBy = QStringLiteral("numero");
        // The base class depends on T, so the inherited method is only found through this->.
        return this->selectRecords(o);
    }
    std::optional<T> getByNumero(int numero) const {
        QueryOptions<T> o;
        o.where = QStringLiteral("numero = ?");
        o.whereArgs = {numero};
        o.limit = 1;
        // Goes through getFull, so the lookup and the listings share one query path. The limit of
        // 1 is enough because only the front record is used.
        auto list = getFull(o);
        if (list.empty()) return std::nullopt;
        return std::move(list.front());
    }
};

class IMesaConfigRepositoryLocal {
public:
    virtual ~IMesaConfigRepositoryLocal() = default;
    virtual std::optional<MesaConfigDto> getMesaByNumero(int numero) const = 0;
};

class IComandaConfigRepositoryLocal {
public:
    virtual ~IComandaConfigRepositoryLocal() = default;
    virtual std::optional<ComandaConfigDto> getComandaByNumero(int numero) const = 0;
};

class MesaConfigRepositoryLocal : public NumeracaoRepositoryLocal<MesaConfigDto>, public IMesaConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("mesa_config"); }
    QVariantMap toMap(const MesaConfigDto &record) const override;
    MesaConfigDto fromMap(const QVariantMap &row) const override;
    std::optional<MesaConfigDto> getMesaByNumero(int numero) const override { return getByNumero(numero); }
    static void create(Batch &batch);
};

class ComandaConfigRepositoryLocal : public NumeracaoRepositoryLocal<ComandaConfigDto>, public IComandaConfigRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("comanda_config"); }
    QVariantMap toMap(const ComandaConfigDto &record) const override;
    ComandaConfigDto fromMap(const QVariantMap &row) const override;
    std::optional<ComandaConfigDto> getComandaByNumero(int numero) const override { return getByNumero(numero); }
    static void create(Batch &batch);
};
