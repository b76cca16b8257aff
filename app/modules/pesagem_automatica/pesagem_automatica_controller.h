#pragma once

#include "app/modules/pesagem_automatica/services/pesagem_automatica_config_service.h"
#include "app/modules/pesagem_automatica/services/pesagem_automatica_vinculacao_service.h"
#include "app/modules/pesagem_automatica/stores/pesagem_automatica_stores.h"
#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QProperty>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The automatic-weighing app's settings page: password, the products it sells
// and the linked devices.
class PesagemAutomaticaController : public IScaffoldFormController {
public:
    // Opens the product picker; answers the chosen product, or nothing.
    using SeletorProduto = std::function<void(std::function<void(std::optional<ProdutoDto>)>)>;

    PesagemAutomaticaController(std::shared_ptr<IPesagemAutomaticaService> vinculacao,
                                std::shared_ptr<IPesagemAutomaticaConfigService> config, SeletorProduto seletor = {},
                                std::function<void()> fechar = {});

    QProperty<std::vector<std::shared_ptr<PesagemAutomaticaVinculacaoStore>>> dispositivos;
    QProperty<bool> loading{false};
    QProperty<bool> mostrarSenha{false};
    std::shared_ptr<PesagemAutomaticaConfigStore> configStore = PesagemAutomaticaConfigStoreFactory::novo();

    void load() override;
    void save() override;
    // The save in steps: the settings to write, checked (the screen's thread);
    // the write (cloud and file: may run on a worker); the page closed.
    PesagemAutomaticaConfigDto configParaGravar() const;
    PesagemAutomaticaConfigDto gravarConfig(const PesagemAutomaticaConfigDto &registro) const { return config_->saveOrUpdate(registro); }
    void fecharAposGravar() { fechar_(); }
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    void setSenha(const QString &senha) { configStore->setSenha(senha); }
    bool setMostrarSenha() {
        mostrarSenha = !mostrarSenha.value();
        return mostrarSenha.value();
    }
    // Blocking (one HTTP request): run it off the UI thread.
    PesagemAutomaticaVinculacaoDto vincularDispositivo(const QString &codigo) {
        return vinculacao_->vincularPesagemAutomatica(codigo);
    }
    // The link stored (blocking: the cloud first), then shown in the list.
    void salvarVinculacao(PesagemAutomaticaVinculacaoDto vinculacao) { adicionarDispositivo(gravarVinculacao(std::move(vinculacao))); }
    // Blocking: may run off the UI thread.
    PesagemAutomaticaVinculacaoDto gravarVinculacao(PesagemAutomaticaVinculacaoDto vinculacao);
    // UI thread: the stored link joins the list.
    void adicionarDispositivo(const PesagemAutomaticaVinculacaoDto &salvo);
    void desvincularPesagemAutomatica(const std::shared_ptr<PesagemAutomaticaVinculacaoStore> &store);
    // The removal in steps: the link deleted (cloud and file: may run on a
    // worker), then taken out of the list (the screen's thread).
    void excluirVinculacao(const PesagemAutomaticaVinculacaoDto &vinculacao) const { vinculacao_->deleteRecord(vinculacao); }
    void retirarDispositivo(const std::shared_ptr<PesagemAutomaticaVinculacaoStore> &store);

    // Opens the picker for the main (true) or free-buffet (false) slot; `erro`
    // receives a refused product's message.
    void selecionarProduto(bool principal, std::function<void(const QString &erro)> erro = {},
                           std::function<void()> feito = {});
    // Puts the product in its slot; throws when its unit does not fit the slot.
    void aplicarProduto(bool principal, const ProdutoDto &produto);

    static std::optional<QString> validarSenha(const QString &senha);

    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    std::shared_ptr<IPesagemAutomaticaService> vinculacao_;
    std::shared_ptr<IPesagemAutomaticaConfigService> config_;
    SeletorProduto seletor_;
    FecharPagina fechar_;
};
