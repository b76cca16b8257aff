#pragma once

#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IPontoImpressaoConfigRepository {
public:
    virtual ~IPontoImpressaoConfigRepository() = default;
    virtual std::vector<PontoImpressaoConfigDto> getAllPontosImpressaoComImpressaoHabilitada() const = 0;
    virtual bool temPontoImpressaoConfigurado() const = 0;
    virtual void desvincularMonitorKds(const QString &id) = 0;
};

// Printing points (table config_ponto_impressao). The triggers keep live
// names unique (trimmed, case-sensitive) and keep points in use by live
// products from being deleted.
class PontoImpressaoConfigRepositoryLocal : public SingleTableRepositoryLocal<PontoImpressaoConfigDto>,
                                            public IPontoImpressaoConfigRepository {
public:
    static const QString kNomeDuplicado;
    static const QString kEmUso;

    QString getTableName() const override { return QStringLiteral("config_ponto_impressao"); }
    QVariantMap toMap(const PontoImpressaoConfigDto &record) const override;
    PontoImpressaoConfigDto fromMap(const QVariantMap &row) const override;

    std::vector<PontoImpressaoConfigDto> getAllPontosImpressaoComImpressaoHabilitada() const override;
    bool temPontoImpressaoConfigurado() const override;
    void desvincularMonitorKds(const QString &id) override;

    // The trigger rules asked ahead of a write: whether another live point
    // has this trimmed name, and whether a live product uses the point.
    bool existeOutroComDescricao(const PontoImpressaoConfigDto &record) const;
    bool emUsoPorProduto(const std::optional<QString> &id) const;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};
