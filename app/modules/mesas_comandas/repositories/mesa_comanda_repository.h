#pragma once

#include "app/modules/mesas_comandas/dtos/mesa_comanda_dto.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

// The two board queries; no table of its own. Each is one statement of two
// parts joined by UNION ALL, optionally filtered by service ids.
class IMesaComandaRepository {
public:
    virtual ~IMesaComandaRepository() = default;
    virtual std::vector<MesaComandaDto> getVendasAtendimentosMesasSimples(
        const std::optional<QStringList> &idsAtendimento = std::nullopt) const = 0;
    virtual std::vector<MesaComandaDto> getVendasAtendimentosComandasSimples(
        const std::optional<QStringList> &idsAtendimento = std::nullopt) const = 0;
    virtual MesaComandaDto cardMesaComandaDtoFromMap(const QVariantMap &row) const = 0;
};

class MesaComandaRepository : public IMesaComandaRepository {
public:
    std::vector<MesaComandaDto> getVendasAtendimentosMesasSimples(
        const std::optional<QStringList> &idsAtendimento = std::nullopt) const override;
    std::vector<MesaComandaDto> getVendasAtendimentosComandasSimples(
        const std::optional<QStringList> &idsAtendimento = std::nullopt) const override;
    MesaComandaDto cardMesaComandaDtoFromMap(const QVariantMap &row) const override;

    // The statements as run, for the tables or the tabs board.
    static QString sqlMesas(int qtdIds);
    static QString sqlComandas(int qtdIds);

private:
    std::vector<MesaComandaDto> executar(const QString &sql, const std::optional<QStringList> &ids) const;
};
