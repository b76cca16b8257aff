#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

// The row form of a sale's child record whose base fields are optional: the
// record itself plus the IChildBaseDto face the repositories work with.
template <class Dto>
struct VendaFilhoRegistro : Dto, IChildBaseDto {
    VendaFilhoRegistro() { Dto::base.emplace(); }
    explicit VendaFilhoRegistro(Dto d) : Dto(std::move(d)) {
        if (!Dto::base) Dto::base.emplace();
    }
    BaseDtoFields &base() override { return *Dto::base; }
    const BaseDtoFields &base() const override { return *Dto::base; }
    void setParentId(const std::optional<QString> &parentId) override { Dto::idVenda = parentId; }
    const Dto &dto() const { return *this; }
};

// A child table of the sale over such records: the sale's own records are
// written through their row form and get back the keys and times stored.
template <class Dto>
class VendaFilhoRegistroRepositoryLocal : public ChildTableRepositoryLocal<VendaFilhoRegistro<Dto>, VendaDto> {
    using Row = VendaFilhoRegistro<Dto>;
    using Base = ChildTableRepositoryLocal<Row, VendaDto>;

public:
    // The sale's records of this table.
    virtual std::vector<Dto *> itens(VendaDto &venda) const = 0;

    // Rows of the table with the filters of the base listing.
    std::vector<Row> getFull(const QueryOptions<Row> &options = {}) const { return this->selectRecords(options); }

    // The base fields of a row of the joined sale query: the key unprefixed,
    // the times under the table's name and "_".
    BaseDtoFields baseFromMapVenda(const QVariantMap &row) const {
        const QString p = this->getTableName() + QLatin1Char('_');
        BaseDtoFields b;
        b.id = this->text(row, this->getIdColumnName());
        b.dataHoraCriado = this->readDate(row, p + QStringLiteral("data_hora_criado"));
        b.dataHoraDeletado = this->readDate(row, p + QStringLiteral("data_hora_deletado"));
        b.dataHoraUltimaAlteracao = this->readDate(row, p + QStringLiteral("data_hora_ultima_alteracao"));
        return b;
    }

    // The rows are reached through itens(); the sale holds no row forms.
    std::vector<Row *> getItens(VendaDto &) const override { return {}; }

    void saveChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) override {
        porLinha(venda, [&](Row &r) {
            r.setParentId(idVenda);
            r.base().id = this->saveInTransaction(r, txn);
        });
    }
    void updateChildren(VendaDto &venda, const QString &idVenda, Transaction &txn) override {
        porLinha(venda, [&](Row &r) {
            r.setParentId(idVenda);
            if (!r.base().dataHoraCriado) {
                r.base().id = this->saveInTransaction(r, txn);
            } else if (r.base().id) {
                if (this->dataExists(r.base().id, &txn))
                    this->updateInTransaction(r, txn);
                else
                    this->saveInTransaction(r, txn);
            }
        });
    }
    void deleteChildren(VendaDto &venda, Transaction &txn) override {
        porLinha(venda, [&](Row &r) {
            if (r.base().dataHoraCriado) this->deleteInTransaction(r, txn);
        });
    }
    void markChildrenDeleted(VendaDto &venda, const std::optional<QDateTime> &when) override {
        porLinha(venda, [&](Row &r) { r.base().dataHoraDeletado = when; });
    }
    void saveChildrenInBatch(VendaDto &venda, const QString &idVenda, Batch &batch) override {
        porLinha(venda, [&](Row &r) {
            r.setParentId(idVenda);
            this->validate(r, true);
            this->addInsertToBatch(batch, this->toMap(r));
        });
    }

private:
    template <class F>
    void porLinha(VendaDto &venda, F &&f) {
        for (Dto *d : itens(venda)) {
            Row r(*d);
            f(r);
            *d = r.dto();
        }
    }
};
