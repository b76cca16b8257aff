#pragma once

#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/nota_fiscal_inutilizacao/pages/busca/nota_fiscal_inutilizacao_busca_controller.h"
#include "app/modules/nota_fiscal_inutilizacao/store/nota_fiscal_inutilizacao_store.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QVariant>

#include <functional>

// The voiding form: sends the range, stores the accepted one and tells the list.
class NotaFiscalInutilizacaoCadastroController : public IScaffoldFormController {
public:
    struct Navegacao {
        // Opens the finder and answers its result (a map, or nothing).
        std::function<QVariant()> abrirBuscaNumeracoes;
        // One step back (default: the form's page closes).
        std::function<void()> voltar;
        std::function<std::optional<QString>()> idDispositivo;
    };
    NotaFiscalInutilizacaoCadastroController(std::shared_ptr<INotaFiscalInutilizacaoService> service,
                                             std::shared_ptr<NotaFiscalInutilizacaoBuscaController> lista,
                                             std::shared_ptr<INfeConfigService> nfeConfigService, Navegacao navegacao = {});

    QProperty<bool> loading{false};
    QProperty<NotaFiscalInutilizacaoStorePtr> notaInutilizada;

    void setIsLoading(bool v) { loading = v; }
    void setNotaInutilizada(NotaFiscalInutilizacaoStorePtr v) { notaInutilizada = std::move(v); }
    void setNavegacao(Navegacao n) { navegacao_ = std::move(n); }
    void servirPagina(QWidget *pagina) { fecharPaginaServida(navegacao_.voltar, pagina); }

    void load() override;
    void save() override;
    // The save in steps: the range checked and dated (the screen's thread),
    // the voiding asked of the authority and stored (may run on a worker; no
    // store touched), the stored range shown and the page left.
    NotaFiscalInutilizacaoDto prepararInutilizacao();
    NotaFiscalInutilizacaoDto inutilizar(const NotaFiscalInutilizacaoDto &registro) const {
        return service_->saveOrUpdate(service_->inutilizar(registro));
    }
    void aplicarInutilizacao(const NotaFiscalInutilizacaoDto &salvo);
    void deleteRecord() override {}
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    // Opens the finder and fills a one-number range from its choice.
    void numeracaoNaoUtilizada();
    // Applies the finder's answer; anything but a map changes nothing.
    void aplicarNumeracaoEscolhida(const QVariant &resultado);

    QString toString() const;

private:
    std::shared_ptr<INotaFiscalInutilizacaoService> service_;
    std::shared_ptr<NotaFiscalInutilizacaoBuscaController> lista_;
    std::shared_ptr<INfeConfigService> nfeConfigService_;
    Navegacao navegacao_;
};
