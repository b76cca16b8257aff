#pragma once

#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/pages/cliente_busca/cliente_busca_controller.h"
#include "app/modules/cliente/stores/cliente_store.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QUrl>

#include <functional>

// The customer being registered or edited, with its open store-credit
// instalments for a stored one.
class ClienteCadastroController : public IScaffoldFormController {
public:
    struct Dependencias {
        std::shared_ptr<IClienteService> clienteService;
        std::shared_ptr<ClienteBuscaController> lista;  // told of each save and deletion
        std::shared_ptr<ICidadeService> cidadeService;
        std::shared_ptr<IContaPagarReceberService> contaPagarReceberService;
        // The store-credit terms in force (the financial settings).
        std::function<TermosCrediarioDto()> termosCrediario;
        // The company's city, which a new address starts with.
        std::function<std::shared_ptr<CidadeDto>()> cidadeEmpresa;
        // Opens a link in the system's program for it; false when none can.
        std::function<bool(const QUrl &)> abrirUrl;
        // Closes the page after a save or deletion (default: the page it serves).
        std::function<void()> fechar;
    };
    explicit ClienteCadastroController(Dependencias d);

    std::shared_ptr<ClienteStore> clienteStore = std::make_shared<ClienteStore>();
    QList<std::shared_ptr<RecebimentoPagamentoStore>> recebimentosPagamentos;
    QProperty<bool> loading{false};
    // How many loads ended (the form fills its fields after each).
    int carregamentos = 0;

    double valorTotalLiquidoRecebimentosPagamentos() const;
    bool canDelete() const override;
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    void load() override;
    void save() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    GravacaoEmEtapas exclusaoEmEtapas() override;
    void deleteRecord() override;
    void launcherUrlEmail(const QString &email);
    void setOnAfterLoad(std::function<void()> callback) { onAfterLoad_ = std::move(callback); }

    const Dependencias &dependencias() const { return d_; }
    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    Dependencias d_;
    FecharPagina fechar_;
    std::function<void()> onAfterLoad_;
};
