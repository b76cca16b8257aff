#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/i_sincronizacao_ifood_repository_local.h"

#include <QVariantMap>

class Batch;

// Table sincronizacao_ifood, a second change queue beside the cloud one,
// filled by the product writers and triggers and drained by the menu push.
class SincronizacaoIFoodRepositoryLocal : public ISincronizacaoIFoodRepositoryLocal {
public:
    static QString getTableName() { return QStringLiteral("sincronizacao_ifood"); }
    static QString getPrimaryKey() { return QStringLiteral("id_sincronizacao_ifood"); }
    static void create(Batch &batch);

    bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &record, Transaction *txn = nullptr) const override;
    qint64 save(SincronizacaoIFoodDto &record, Transaction *txn = nullptr) override;
    std::vector<SincronizacaoIFoodDto> getAll() const override;
    void remove(const SincronizacaoIFoodDto &record) override;
    int count() const override;

    static QVariantMap toMap(const SincronizacaoIFoodDto &record);
    static SincronizacaoIFoodDto fromMap(const QVariantMap &row);
};
