#pragma once

#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_filho_repository_local.h"

using VendaTaxaServicoRegistro = VendaFilhoRegistro<VendaTaxaServicoDto>;

// The service fees of a sale, its sixth child table.
class VendaTaxaServicoRepositoryLocal : public VendaFilhoRegistroRepositoryLocal<VendaTaxaServicoDto> {
public:
    QString getTableName() const override { return QStringLiteral("venda_taxa_servico"); }
    QVariantMap toMap(const VendaTaxaServicoRegistro &record) const override;
    VendaTaxaServicoRegistro fromMap(const QVariantMap &row) const override;
    // A row of the sale query or of the fee report (columns prefixed "venda_taxa_servico_").
    VendaTaxaServicoDto fromMapVenda(const QVariantMap &row) const;
    std::vector<VendaTaxaServicoDto *> itens(VendaDto &venda) const override;

    static void create(Batch &batch);
};

// The fee's value as shown: a percentage or money.
QString valorDisplay(const VendaTaxaServicoDto &taxa);
QString valorDisplay(EnumTipoTaxaServico tipo, double valor);
