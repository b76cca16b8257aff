#pragma once

#include "app/modules/administrativo/paf/services/i_registro_paf_nfce_service.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"

#include <QFileInfo>
#include <QList>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

// The register-file dialog: the period (today at first), whole or partial
// stock and the products of the partial one.
class RegistroPAFNFCeController {
public:
    // Opens the product picker with its title, prompt and the products ticked;
    // the whole choice when confirmed, nothing when left.
    using SeletorProdutos = std::function<std::optional<std::vector<ProdutoDto>>(const QString &titulo, const QString &texto,
                                                                                 const std::vector<ProdutoDto> &selecionados)>;

    RegistroPAFNFCeController(std::shared_ptr<IRegistroPAFNFCeService> service, SeletorProdutos seletor,
                              FiltroPeriodoController::Clock agora);
    RegistroPAFNFCeController(const RegistroPAFNFCeController &) = delete;
    RegistroPAFNFCeController &operator=(const RegistroPAFNFCeController &) = delete;

    FiltroPeriodoController filtroPeriodo;
    QProperty<EnumFiltroOpcaoEstoque> filtroOpcaoEstoque{EnumFiltroOpcaoEstoque::total};
    QProperty<ProdutosSelecionar> filtroProdutos;

    void setFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque v) { filtroOpcaoEstoque = v; }
    // The list stays as it was when the picker is left without confirming.
    void selecionarProdutos();
    // The register text file and its signed XML.
    QList<QFileInfo> gerarArquivosRegistroPAFNFCe();
    // What goes to the stock register: the ticked products with `parcial`, none with `total`.
    std::vector<ProdutoDto> produtosEscolhidos() const;
    QString toString() const;

private:
    std::shared_ptr<IRegistroPAFNFCeService> service_;
    SeletorProdutos seletor_;
};
