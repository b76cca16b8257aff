#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/impressora_config/services/i_impressao_teste_service.h"
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/modules/administrativo/ponto_impressao_config/stores/ponto_impressao_config_store.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/shared/components/list/on_data_changed_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

// One visit of a printing point's edit page: the point, the products routed
// to it, the test ticket and the kitchen-display link.
class PontoImpressaoConfigCadastroController : public IScaffoldFormController {
public:
    PontoImpressaoConfigCadastroController(std::shared_ptr<IPontoImpressaoConfigService> service,
                                           std::shared_ptr<OnDataChangedController> lista,
                                           std::shared_ptr<IImpressaoTesteService> comprovanteService,
                                           std::shared_ptr<IConfigComprovantesService> configComprovantes);

    void load() override;
    void save() override;
    void deleteRecord() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    GravacaoEmEtapas exclusaoEmEtapas() override;
    bool canDelete() const override;
    QBindable<bool> isLoading() override { return QBindable<bool>(&isLoading_); }

    void setDescricao(const std::optional<QString> &v);
    void setServidor(const std::optional<QString> &v);
    void setPorta(const std::optional<QString> &v);
    void setImpressaoHabilitada(bool v);
    void setTamanhoBobina(std::optional<EnumTamanhoBobinaImpressora> v);
    void setNumeroColunas(std::optional<double> v);
    void setAumentarFonteImpressao(std::optional<bool> v);
    // Refused for a point not stored yet.
    void setMonitorKdsHabilitado(bool v);

    // The picker's answer (the rows ticked and those unticked), or nothing.
    void selecionarProdutos(const std::optional<ProdutosSelecionar> &rows);
    // The products of other points that these rows tick.
    std::vector<ProdutoDto> conflitos(const ProdutosSelecionar &rows) const;
    int quantidadeProdutosSelecionados() const;

    void imprimirTeste();
    void vincularMonitorKds(const QString &codigo);
    void desvincularMonitorKds();
    // The two above in steps: the linking service and the cloud from a
    // worker, the point's store after.
    GravacaoEmEtapas vinculacaoMonitorKds(const QString &codigo);
    GravacaoEmEtapas desvinculacaoMonitorKds();

    QString toString() const;

    std::shared_ptr<PontoImpressaoConfigStore> pontoImpressaoConfig = PontoImpressaoConfigStoreFactory::novo();
    QProperty<ProdutosSelecionar> produtosSelecionadosAgora;
    std::vector<ProdutoDto> produtosOutroPonto;
    bool podeDeletar = true;

private:
    void notificar(const PontoImpressaoConfigDto &ponto);
    std::shared_ptr<IPontoImpressaoConfigService> service_;
    std::shared_ptr<OnDataChangedController> lista_;
    std::shared_ptr<IImpressaoTesteService> comprovanteService_;
    std::shared_ptr<IConfigComprovantesService> configComprovantes_;
    ProdutosSelecionar produtosSelecionadosSalvos_;
    QProperty<bool> isLoading_{false};
};
