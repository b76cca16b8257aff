#pragma once

#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_filho_repository_local.h"
#include "app/shared/repositories/single_table_repository_local.h"

using VendaAtendimentoRegistro = VendaFilhoRegistro<VendaAtendimentoDto>;

// The service record of a sale as the sale's fourth child table.
class VendaAtendimentoChildRepositoryLocal : public VendaFilhoRegistroRepositoryLocal<VendaAtendimentoDto> {
public:
    QString getTableName() const override { return QStringLiteral("venda_atendimento"); }
    QVariantMap toMap(const VendaAtendimentoRegistro &record) const override;
    VendaAtendimentoRegistro fromMap(const QVariantMap &row) const override;
    // A row of the joined sale query (columns prefixed "venda_atendimento_").
    VendaAtendimentoDto fromMapVenda(const QVariantMap &row) const;
    std::vector<VendaAtendimentoDto *> itens(VendaDto &venda) const override;
    // The closing flag and version of the row, on the shared connection.
    VendaAtendimentoDto updateEmFechamento(const VendaAtendimentoDto &record) const;

    static void create(Batch &batch);
};

class IVendaAtendimentoRepository {
public:
    virtual ~IVendaAtendimentoRepository() = default;
    virtual bool existsAtendimentoAberto(bool avulsos = true) const = 0;
    virtual bool verificaIdentificadorDisponivelAtendimentoAvulso(const QString &identificador) const = 0;
    virtual VendaAtendimentoDto updateEmFechamento(const VendaAtendimentoDto &record) = 0;
    virtual void updateVersao(const VendaAtendimentoDto &record, Transaction &txn) = 0;
};

// The same table with its records stored on their own (records pulled from
// the cloud, the closing flag, the version).
class VendaAtendimentoRepository : public SingleTableRepositoryLocal<VendaAtendimentoRegistro>,
                                   public IVendaAtendimentoRepository {
public:
    QString getTableName() const override { return child_.getTableName(); }
    QVariantMap toMap(const VendaAtendimentoRegistro &record) const override { return child_.toMap(record); }
    VendaAtendimentoRegistro fromMap(const QVariantMap &row) const override { return child_.fromMap(row); }
    VendaAtendimentoDto fromMapVenda(const QVariantMap &row) const { return child_.fromMapVenda(row); }

    bool existsAtendimentoAberto(bool avulsos = true) const override;
    bool verificaIdentificadorDisponivelAtendimentoAvulso(const QString &identificador) const override;
    VendaAtendimentoDto updateEmFechamento(const VendaAtendimentoDto &record) override {
        return child_.updateEmFechamento(record);
    }
    void updateVersao(const VendaAtendimentoDto &record, Transaction &txn) override;

private:
    VendaAtendimentoChildRepositoryLocal child_;
};
