#pragma once

#include "app/modules/administrativo/catalogo_online/dtos/configuracao_catalogo_dto.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// The opening intervals (table config_catalogo_horario_atendimento).
class ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal
    : public ChildTableRepositoryLocal<CatalogoHorarioAtendimentoDto, ConfiguracaoCatalogoDto> {
public:
    QString getTableName() const override { return QStringLiteral("config_catalogo_horario_atendimento"); }
    QVariantMap toMap(const CatalogoHorarioAtendimentoDto &record) const override;
    CatalogoHorarioAtendimentoDto fromMap(const QVariantMap &row) const override;
    void validate(const CatalogoHorarioAtendimentoDto &record, bool isCargaInicial = false) const override;
    std::vector<CatalogoHorarioAtendimentoDto *> getItens(ConfiguracaoCatalogoDto &parent) const override;
    static void create(Batch &batch);
};

// The catalogue and digital-menu settings (table config_catalogo) with their
// opening intervals, read in one query that folds the intervals into text
// columns. No row exists until the first save.
class ConfiguracaoCatalogoRepositoryLocal : public ParentTableRepositoryLocal<ConfiguracaoCatalogoDto> {
public:
    ConfiguracaoCatalogoRepositoryLocal();
    QString getTableName() const override { return QStringLiteral("config_catalogo"); }
    QVariantMap toMap(const ConfiguracaoCatalogoDto &record) const override;
    ConfiguracaoCatalogoDto fromMap(const QVariantMap &row) const override;
    void validate(const ConfiguracaoCatalogoDto &record, bool isCargaInicial = false) const override;
    std::vector<ConfiguracaoCatalogoDto> getFull(const QueryOptions<ConfiguracaoCatalogoDto> &options = {}) const override;
    // The payment methods the catalogue can offer, as stored; a missing row counts as off.
    ConfiguracaoCatalogoFormasPagamentoDto getConfigCatalogoFormasPagamento() const;
    // The new-orders cursor of the row, alone, and only forward to a positive
    // id; with `nuvem` a move is queued for the cloud in the same transaction.
    // Answers whether it moved.
    bool atualizarUltimoIdPedidoImportado(const QString &idConfig, qint64 id, bool nuvem = false);
    static void create(Batch &batch);
};
