/*
 * Declares the supplier list and the supplier form, each as a page with its controller. The list
 * controller is given to the form controller, which reports saved and deleted suppliers to it. The
 * form page and its controller share one FornecedorStore: the page fills it and the controller
 * reads it when saving or deleting.
 */
#pragma once

#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/fornecedor/services/fornecedor_service.h"
#include "app/modules/fornecedor/stores/fornecedor_store.h"
#include "app/modules/cliente/controlador_lista_cadastro.h"
#include "app/shared/components/list/pagina_lista_cadastro.h"
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QWidget>

class EnderecoController;
class EnderecoWidget;
class FormTextField;
class TelefoneFormFieldWidget;

// Every live supplier by trade name, searched word by word in trade name,
// legal name, CPF/CNPJ digits and telephone.
class FornecedorBuscaController : public ControladorListaCadastro<FornecedorDto, IFornecedorService> {
public:
    explicit FornecedorBuscaController(std::shared_ptr<IFornecedorService> service)
        : ControladorListaCadastro(std::move(service), [](const FornecedorDto &f) { return f.nomeFantasia; }) {}
    Records where(const Records &all, const QString &search) override;
};

// "Fornecedores"; in choosing mode a tapped supplier closes the page answering its FornecedorDto.
class FornecedorBuscaPage : public PaginaListaCadastro {
public:
    // With modoSelecao the page serves the "buscar" route as a picker; without it, the plain list
    // at "/".
    FornecedorBuscaPage(std::shared_ptr<FornecedorBuscaController> controller, bool modoSelecao, QWidget *parent = nullptr);
};

// Holds the supplier being edited and offers saving and deleting in stages or in one call. It
// outlives no store change by itself: whoever edits an existing supplier replaces the store before
// the fields are built.
class FornecedorCadastroController : public IScaffoldFormController {
public:
    FornecedorCadastroController(std::shared_ptr<IFornecedorService> service, std::shared_ptr<ICidadeService> cidades,
                                 std::shared_ptr<FornecedorBuscaController> lista, std::function<void()> fechar = {});
    // Starts blank for a new supplier; the page replaces it when it is given one to edit.
    std::shared_ptr<FornecedorStore> fornecedor = FornecedorFactory::newStore();
    QProperty<bool> loading{false};
    // Nothing to fetch: the page's constructor fills the store from the supplier it receives.
    void load() override {}
    void save() override;
    GravacaoEmEtapas gravacaoEmEtapas() override;
    GravacaoEmEtapas exclusaoEmEtapas() override;
    void deleteRecord() override;
    // Goes by the creation time, since a new supplier already has an id and that cannot tell it
    // from a stored one.
    bool canDelete() const override { return fornecedor->base.dataHoraCriado.has_value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }
    const std::shared_ptr<ICidadeService> &cidadeService() const { return cidades_; }
    // Ties the closing action to a page, which can only exist after its controller.
    void servirPagina(QWidget *pagina) { fechar_.servir(pagina); }

private:
    std::shared_ptr<IFornecedorService> service_;
    std::shared_ptr<ICidadeService> cidades_;
    // May be null; both closing steps check it before notifying.
    std::shared_ptr<FornecedorBuscaController> lista_;
    FecharPagina fechar_;
};

// "Fornecedor": names, CPF/CNPJ, registration, telephone and address.
class FornecedorCadastroPage : public QWidget {
    Q_OBJECT
public:
    FornecedorCadastroPage(std::shared_ptr<FornecedorCadastroController> controller, std::optional<FornecedorDto> fornecedor,
                           QWidget *parent = nullptr);
    // Defined in the source file, where EnderecoController is a complete type, as the unique_ptr
    // needs to delete it.
    ~FornecedorCadastroPage() override;
    ScaffoldForm *scaffold() const { return scaffold_; }
    FormTextField *nomeFantasia() const { return nomeFantasia_; }
    FormTextField *razaoSocial() const { return razaoSocial_; }
    FormTextField *cpfCnpj() const { return cpfCnpj_; }
    FormTextField *ie() const { return ie_; }
    EnderecoWidget *endereco() const { return endereco_; }

private:
    std::shared_ptr<FornecedorCadastroController> controller_;
    std::unique_ptr<EnderecoController> enderecoController_;
    // Qt's parent chain owns this and the fields below; the pointers are only for access.
    ScaffoldForm *scaffold_;
    FormTextField *nomeFantasia_, *razaoSocial_, *cpfCnpj_, *ie_;
    TelefoneFormFieldWidget *telefone_;
    EnderecoWidget *endereco_;
};
