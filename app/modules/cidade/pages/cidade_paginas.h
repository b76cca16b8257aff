#pragma once

#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/controlador_lista_cadastro.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/stores/cidade_store.h"

#include <QWidget>

class FormTextField;
class UfFormFieldWidget;

// The city register's screens. Their list controller is not the city picker
// of the shared components (which holds the chosen city), hence the namespace.
namespace cadastro_cidade {

// Every live city by name; searched in name (accents and case ignored) and state.
class CidadeBuscaController : public ControladorListaCadastro<CidadeDto, ICidadeService> {
public:
    explicit CidadeBuscaController(std::shared_ptr<ICidadeService> service)
        : ControladorListaCadastro(std::move(service), [](const CidadeDto &c) { return c.descricao.value_or(QString()); }) {}
    Records where(const Records &all, const QString &search) override;
};

// "Cidades"; in choosing mode a tapped city closes the page answering its CidadeDto.
class CidadeBuscaPage : public PaginaListaCadastro {
public:
    // podeAdicionar: the add button (nobody logged in, or an administrator).
    CidadeBuscaPage(std::shared_ptr<CidadeBuscaController> controller, bool modoSelecao, bool podeAdicionar,
                    QWidget *parent = nullptr);
};

class CidadeCadastroController : public IScaffoldFormController {
public:
    CidadeCadastroController(std::shared_ptr<ICidadeService> service, std::shared_ptr<CidadeBuscaController> lista,
                             std::function<void()> fechar = {});
    std::shared_ptr<CidadeStore> cidade = std::make_shared<CidadeStore>();
    QProperty<bool> loading{false};
    void load() override {}
    void save() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    GravacaoEmEtapas exclusaoEmEtapas() override;
    void deleteRecord() override;
    bool canDelete() const override { return cidade->base.dataHoraCriado.has_value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    std::shared_ptr<ICidadeService> service_;
    std::shared_ptr<CidadeBuscaController> lista_;
    FecharPagina fechar_;
};

// "Cidade": IBGE code, name and state.
class CidadeCadastroPage : public QWidget {
    Q_OBJECT
public:
    CidadeCadastroPage(std::shared_ptr<CidadeCadastroController> controller, std::optional<CidadeDto> cidade,
                       QWidget *parent = nullptr);
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *codigo() const { return codigo_; }
    FormTextField *descricao() const { return descricao_; }
    UfFormFieldWidget *uf() const { return uf_; }

private:
    std::shared_ptr<CidadeCadastroController> controller_;
    ScaffoldForm *scaffold_;
    FormTextField *codigo_, *descricao_;
    UfFormFieldWidget *uf_;
};

}  // namespace cadastro_cidade
