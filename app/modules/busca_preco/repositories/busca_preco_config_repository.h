/*
 * Declares the settings repository on top of the shared single-table base, adding the column
 * mapping and the table creation.
 */
#pragma once

#include "app/modules/busca_preco/dtos/busca_preco_config_dto.h"
#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IBuscaPrecoConfigRepository {
public:
    virtual ~IBuscaPrecoConfigRepository() = default;
};

// The password column holds the encrypted text only.
class BuscaPrecoConfigRepository : public SingleTableRepositoryLocal<BuscaPrecoConfigDto>, public IBuscaPrecoConfigRepository {
public:
    QString getTableName() const override { return QStringLiteral("busca_preco_config"); }
    QVariantMap toMap(const BuscaPrecoConfigDto &record) const override;
    BuscaPrecoConfigDto fromMap(const QVariantMap &row) const override;
    static void create(Batch &batch);

private:
    // Used for both writing and reading. Rows written under one key and IV cannot be read
    // correctly under another.
    BuscaPrecoEncrypterAes encrypter_;
};
