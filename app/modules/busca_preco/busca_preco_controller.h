#pragma once

#include "app/modules/busca_preco/services/busca_preco_config_service.h"
#include "app/modules/busca_preco/services/busca_preco_vinculacao_service.h"
#include "app/modules/busca_preco/stores/busca_preco_stores.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QProperty>

#include <functional>
#include <memory>
#include <vector>

// The price-checker settings page: password and linked devices.
class BuscaPrecoController : public IScaffoldFormController {
public:
    BuscaPrecoController(std::shared_ptr<IBuscaPrecoService> vinculacao, std::shared_ptr<IBuscaPrecoConfigService> config,
                         std::function<void()> fechar = {});

    QProperty<std::vector<std::shared_ptr<BuscaPrecoVinculacaoStore>>> dispositivos;
    QProperty<bool> loading{false};
    QProperty<bool> mostrarSenha{false};
    std::shared_ptr<BuscaPrecoConfigStore> configStore = BuscaPrecoConfigStoreFactory::novo();

    void load() override;
    void save() override;
    // The save in steps: the settings to write, checked (the screen's thread);
    // the write (cloud and file: may run on a worker); the page closed.
    BuscaPrecoConfigDto configParaGravar() const;
    BuscaPrecoConfigDto gravarConfig(const BuscaPrecoConfigDto &registro) const { return config_->saveOrUpdate(registro); }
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
    BuscaPrecoVinculacaoDto vincularDispositivo(const QString &codigo) { return vinculacao_->vincularBuscaPreco(codigo); }
    // The link stored (blocking: the cloud first), then shown in the list.
    void salvarVinculacao(BuscaPrecoVinculacaoDto vinculacao) { adicionarDispositivo(gravarVinculacao(std::move(vinculacao))); }
    // Blocking: may run off the UI thread.
    BuscaPrecoVinculacaoDto gravarVinculacao(BuscaPrecoVinculacaoDto vinculacao);
    // UI thread: the stored link joins the list.
    void adicionarDispositivo(const BuscaPrecoVinculacaoDto &salvo);
    void desvincularBuscaPreco(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store);
    // The removal in steps: the link deleted (cloud and file: may run on a
    // worker), then taken out of the list (the screen's thread).
    void excluirVinculacao(const BuscaPrecoVinculacaoDto &vinculacao) const { vinculacao_->deleteRecord(vinculacao); }
    void retirarDispositivo(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store);

    // "A senha deve conter 4 dígitos numéricos." and the required check.
    static std::optional<QString> validarSenha(const QString &senha);

    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    std::shared_ptr<IBuscaPrecoService> vinculacao_;
    std::shared_ptr<IBuscaPrecoConfigService> config_;
    FecharPagina fechar_;
};
