#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/stores/config_balanca_etiquetadora_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QFileInfo>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The product picker as this page needs it (the product module owns the
// screen): the rows chosen when the user saves, nothing when they leave.
class ISeletorProdutosBalancaEtiquetadora {
public:
    virtual ~ISeletorProdutosBalancaEtiquetadora() = default;
    virtual std::optional<std::vector<ProdutoDto>> selecionar(const QString &titulo, const QString &texto,
                                                              const std::vector<ProdutoDto> &selecionados) = 0;
};

class ConfigBalancaEtiquetadoraController : public IScaffoldFormController {
public:
    using Exportador = std::function<void(const QFileInfo &arquivo, const QString &nome)>;

    ConfigBalancaEtiquetadoraController(std::shared_ptr<IConfigBalancaEtiquetadoraService> service,
                                        std::shared_ptr<ISeletorProdutosBalancaEtiquetadora> seletor = nullptr,
                                        std::function<void()> fechar = {}, Exportador exportador = {});

    QProperty<bool> loading{false};
    std::shared_ptr<ConfigBalancaEtiquetadoraStore> balancaEtiquetadoraConfigStore =
        ConfigBalancaEtiquetadoraStoreFactory::padrao();
    QProperty<std::vector<ProdutoDto>> produtos;
    bool enabled() const { return balancaEtiquetadoraConfigStore->habilitadoBalancaEtiquetadora.value(); }

    void load() override;
    void save() override;
    // The save in steps: the settings to write (the screen's thread), the
    // write (cloud and file: may run on a worker), the page closed.
    ConfigBalancaEtiquetadoraDto configParaGravar() const { return balancaEtiquetadoraConfigStore->toDto(); }
    ConfigBalancaEtiquetadoraDto gravarConfig(const ConfigBalancaEtiquetadoraDto &registro) const {
        return service_->saveOrUpdate(registro);
    }
    void fecharAposGravar() { fechar_(); }
    void deleteRecord() override;
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    // True when the picker saved (and the changed rows were stored).
    bool selecionarProdutosParaExportacao();
    // The same in steps: the picker and the rows whose choice changed (none
    // when it was left; the screen's thread), their write (one patch to the
    // cloud, or one local transaction: may run on a worker), the list read again.
    std::optional<std::vector<ProdutoDto>> escolherProdutos();
    void gravarProdutos(const std::vector<ProdutoDto> &alterados) const { service_->salvarProdutosBalancaEtiquetadora(alterados); }
    void recarregarProdutos() { produtos = service_->getProdutosBalancaEtiquetadora(); }
    void exportarProdutos();

    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    std::shared_ptr<IConfigBalancaEtiquetadoraService> service_;
    std::shared_ptr<ISeletorProdutosBalancaEtiquetadora> seletor_;
    FecharPagina fechar_;
    Exportador exportador_;
};
