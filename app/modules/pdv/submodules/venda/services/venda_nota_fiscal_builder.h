#pragma once

#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/administrativo/ncm_config/repositories/ncm_config_repository_local.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/nfe_web_service_configuration/service/nfe_web_service_configuration_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_contexto.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/modules/produto/dtos/origem_mercadoria_dto.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include <functional>
#include <memory>

class ProdutoRepositoryLocal;

// Everything the note of a sale is built from besides the sale itself.
struct VendaNotaFiscalDependencias {
    std::shared_ptr<INotaFiscalService> notaFiscal;
    std::shared_ptr<INfeConfigRepositoryLocal> nfeConfig;
    std::shared_ptr<IDadosEmpresaService> empresa;
    std::shared_ptr<ProdutoRepositoryLocal> produtos;
    std::shared_ptr<IConfiguracaoFiscalRepositoryLocal> configuracaoFiscal;
    std::shared_ptr<INFeWebServiceConfigurationService> webServices;
    std::shared_ptr<INcmConfigRepositoryLocal> ncm;
    std::shared_ptr<IAutorizacaoObterXmlService> autorizacoesXml = std::make_shared<AutorizacaoObterXmlServiceVazio>();
    std::shared_ptr<IVendaNotaFiscalContexto> contexto;
    // Signs with the certificate the application holds.
    std::shared_ptr<INotaFiscalAmbiente> ambiente;
    // The note's numeric code, drawn from [0, 99999999).
    std::function<int()> sorteioCnf;
};

// Discount, freight and other charges of a financial line.
struct ValoresFinanceiro {
    double vDesc = 0;
    double vFrete = 0;
    double vOutros = 0;
};

// Turns a saved sale into the NF-e or NFC-e document of layout 4.00, for an
// issuer under the Simples Nacional. Reads only; nothing is stored.
class VendaNotaFiscalBuilder {
public:
    explicit VendaNotaFiscalBuilder(VendaNotaFiscalDependencias d);

    tessaly::NFe montarNFe(const VendaDto &venda, EnumModelo modelo, bool emitirNotaOffline,
                           const std::optional<VendaClienteDto> &cliente = std::nullopt,
                           const std::optional<tessaly::Ide> &ideReutilizado = std::nullopt,
                           const std::optional<NotaFiscalDto> &notaFiscalReferenciada = std::nullopt) const;

    // Approximate tax burden of one line; none without NCM, origin or a table row.
    std::optional<double> calcularValorTotaisTributos(const QString &ncm, const QString &excecao,
                                                      const std::optional<OrigemMercadoriaDto> &origem, double base) const;

    static tessaly::Det montarProdutoFinanceiro(int numero, const QString &cProd, const QString &xProd, double qtd,
                                                double valorUnitario, double valorProduto, const ValoresFinanceiro &valores = {});

    // tPag of a payment kind; refuses the kinds a note cannot carry.
    static QString tPagFromFormaPagamento(EnumFormaPagamento forma, bool integrado);

    const VendaNotaFiscalDependencias &dependencias() const { return d_; }

private:
    struct Contexto;
    void carregarProdutos(const std::vector<VendaItemDto> &itens, Contexto &c) const;
    std::vector<tessaly::Det> montarItens(const VendaDto &venda, Contexto &c) const;
    tessaly::Det montarItemProduto(const VendaItemDto &item, int numero, const QString &xProd, Contexto &c) const;
    std::optional<double> calcularValorTotaisTributos(const QString &ncm, const QString &excecao,
                                                      const std::optional<OrigemMercadoriaDto> &origem, double base, Contexto *c) const;
    std::optional<tessaly::Dest> montarDestinatario(const VendaDto &venda, const Contexto &c) const;
    tessaly::Pag montarPagamentos(const VendaDto &venda, const Contexto &c) const;

    VendaNotaFiscalDependencias d_;
};
