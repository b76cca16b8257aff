#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/documento_dfe_nao_lido_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

// The documents of the distribution query that could not be read (table
// documento_dfe_nao_lido). Not synchronised: each terminal keeps what its own
// queries refused, until the shop clears them from the invoice list.
class DocumentoDfeNaoLidoRepositoryLocal : public SingleTableRepositoryLocal<DocumentoDfeNaoLidoDto> {
public:
    QString getTableName() const override { return QStringLiteral("documento_dfe_nao_lido"); }
    QVariantMap toMap(const DocumentoDfeNaoLidoDto &record) const override;
    DocumentoDfeNaoLidoDto fromMap(const QVariantMap &row) const override;

    // Live rows, newest first.
    std::vector<DocumentoDfeNaoLidoDto> listar() const;
    // Stores the document unless a live row already holds its NSU (a cursor
    // sent back to 0 brings the same document again).
    void guardarInTransaction(DocumentoDfeNaoLidoDto &documento, Transaction &txn);
    // Soft-deletes every live row; answers how many.
    int descartarTodos();

    static void create(Batch &batch);
};
