#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The sale reads the counter's lists need. The sale service will answer them
// itself; until then the local adapter below reads the database.
class IPdvListagemVendaService {
public:
    virtual ~IPdvListagemVendaService() = default;
    // Finished sales matching every given filter, newest creation first.
    virtual std::vector<VendaSimpleDto> getVendasSimple(const std::optional<QStringList> &ids,
                                                        const std::optional<QDateTime> &inicio,
                                                        const std::optional<QDateTime> &fim,
                                                        const std::optional<QString> &idCliente,
                                                        EnumVendaSituacao situacao,
                                                        const std::optional<QString> &idDispositivo,
                                                        const std::optional<QString> &idOperador,
                                                        const std::optional<QString> &identificador) const = 0;
    // At most 15 finished, live sales of the customer, whole, newest first.
    virtual std::vector<VendaDto> getVendasPorCliente(const QString &idCliente) const = 0;
};

// Reads the lists straight from the local database.
class PdvListagemVendaServiceLocal : public IPdvListagemVendaService {
public:
    explicit PdvListagemVendaServiceLocal(std::shared_ptr<VendaRepositoryLocal> repository = nullptr);

    std::vector<VendaSimpleDto> getVendasSimple(const std::optional<QStringList> &ids, const std::optional<QDateTime> &inicio,
                                                const std::optional<QDateTime> &fim, const std::optional<QString> &idCliente,
                                                EnumVendaSituacao situacao, const std::optional<QString> &idDispositivo,
                                                const std::optional<QString> &idOperador,
                                                const std::optional<QString> &identificador) const override;
    std::vector<VendaDto> getVendasPorCliente(const QString &idCliente) const override;

    static VendaSimpleDto fromMap(const QVariantMap &row);

private:
    std::shared_ptr<VendaRepositoryLocal> repository_;
};
