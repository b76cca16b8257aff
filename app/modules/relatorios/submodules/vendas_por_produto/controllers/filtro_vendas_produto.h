#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/produto/stores/prod_sub_registros_stores.h"
#include "app/shared/reports/report.h"

#include <memory>
#include <optional>

// The filters of one query over the sales per product (the sales by product
// and the gross margin reports): period, product group and subgroup,
// customer, user and device, and the ordering of the rows.
struct FiltroVendasPorProduto {
    std::optional<QDateTime> inicio, fim;
    std::shared_ptr<ProdGrupoStore> grupo;
    std::shared_ptr<ProdSubgrupoStore> subgrupo;
    std::optional<ClienteDto> cliente;
    std::optional<OperadorDto> usuario;
    std::optional<DispositivoClienteDto> dispositivo;
    int ordenacao = 0;  // the position of the ordering chip
    bool ascendente = true;

    std::optional<QString> idGrupo() const { return grupo ? grupo->base.id : std::nullopt; }
    std::optional<QString> idSubgrupo() const { return subgrupo ? subgrupo->base.id : std::nullopt; }
    std::optional<QString> idCliente() const { return cliente ? cliente->fields.id : std::nullopt; }
    std::optional<QString> idOperador() const { return usuario ? usuario->fields.id : std::nullopt; }
    std::optional<QString> idDispositivo() const {
        return dispositivo ? std::optional<QString>(dispositivo->idDispositivo) : std::nullopt;
    }
    // The report's lines: the period, "Grupo: ", "Subgrupo: ", "Cliente: ",
    // "Usuário: " (with `comUsuario`) and "Dispositivo: ", each when set.
    std::vector<ReportFilter> linhas(bool comUsuario) const;
};
