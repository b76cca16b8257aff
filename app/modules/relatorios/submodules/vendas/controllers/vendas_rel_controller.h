#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/relatorios/components/relatorio_controller.h"
#include "app/modules/relatorios/enums/relatorios_enums.h"

class AppController;

// The filters of one query of the sales statement.
struct FiltroVendasRel {
    std::optional<QDateTime> inicio, fim;
    std::optional<ClienteDto> cliente;
    std::optional<OperadorDto> usuario;
    std::optional<DispositivoClienteDto> dispositivo;
    EnumTipoVendaFiltro tipoVendaFiltro = EnumTipoVendaFiltro::qualquer;
    EnumVendaSituacao situacao = EnumVendaSituacao::ativa;
};

// "Vendas": the finished sales of a period with a net total above zero,
// newest first, their count and sum, and the report of them.
class VendasRelController : public RelatorioController {
    Q_OBJECT
public:
    VendasRelController(std::shared_ptr<IVendaService> vendaService, Servicos servicos,
                        std::shared_ptr<AppController> app = nullptr);

    QProperty<bool> &loading = consultando;
    QProperty<bool> &filtrado = consultado;
    QProperty<std::vector<VendaSimpleDto>> vendas;
    QProperty<double> valorTotalVendas;
    QProperty<int> qtdVendas;

    const std::shared_ptr<AppController> &app() const { return app_; }
    // The filters of the rows held (none before the first successful query).
    const std::optional<FiltroVendasRel> &filtroAplicado() const { return filtroAplicado_; }

    // Replaces the rows; a failure keeps the rows and filters held.
    void filtrar(const FiltroVendasRel &filtro, Concluido concluido = {});
    std::vector<ReportFilter> filtros() const;
    Report gerarReport() override;
    QString toString() const;

    // The sale type a filter value asks for; none for qualquer.
    static std::optional<EnumTipoVenda> tipoVenda(EnumTipoVendaFiltro filtro);

private:
    std::shared_ptr<IVendaService> service_;
    std::shared_ptr<AppController> app_;
    std::optional<FiltroVendasRel> filtroAplicado_;
};
