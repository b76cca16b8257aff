#pragma once

#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_service.h"
#include "app/modules/administrativo/fiscal/dtos/configuracao_fiscal_dto.h"
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/produto/components/produto_fotos_cadastro_widget.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/produto/stores/prod_item_stores.h"
#include "app/modules/produto/stores/produto_store.h"
#include "app/shared/components/list/on_data_changed_controller.h"
#include "app/shared/components/scaffolds/scaffold_form.h"

#include <QProperty>
#include <QSet>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class AppController;
class IConfigBalancaEtiquetadoraService;

// What a barcode lookup found: the product to put in the form and its photo.
struct ProdutoEncontrado {
    std::shared_ptr<ProdutoStore> produto;
    std::shared_ptr<FotosProdutoCadastro> fotos;
};

// One visit of the product registration form: the product being edited, the
// one stock adjustment its save may write, the complements of its subgroup,
// the default-tax switches and the flags of the optional sections. Every edit
// lives in the stores until `save` writes it all at once.
//
// The photos of the product live beside it in `fotos` (the product store does
// not carry them); whatever replaces `produto` replaces `fotos` too.
class ProdutoCadastroController : public IScaffoldFormController {
public:
    using Json = nlohmann::ordered_json;
    using Complementos = QList<std::shared_ptr<ProdComplementoStore>>;

    ProdutoCadastroController(std::shared_ptr<ProdutoService> produtoService,
                              std::shared_ptr<ProdAjusteEstoqueService> ajusteEstoqueService,
                              std::shared_ptr<ProdGrupoService> grupoService,
                              std::shared_ptr<ProdComplementoService> complementoService,
                              std::shared_ptr<ProdUnidadeService> unidadeService,
                              std::shared_ptr<IConfiguracaoCatalogoService> configuracaoCatalogoService,
                              std::shared_ptr<ProdComposicaoItemService> composicaoItemService,
                              std::shared_ptr<ProdFotoService> fotoService,
                              std::shared_ptr<OnDataChangedController> onDataChangedController,
                              std::shared_ptr<AppController> appController,
                              std::shared_ptr<IConfigBalancaEtiquetadoraService> configBalancaEtiquetadoraService);
    ProdutoCadastroController(const ProdutoCadastroController &) = delete;
    ProdutoCadastroController &operator=(const ProdutoCadastroController &) = delete;

    // ---- observable state ---------------------------------------------------
    QProperty<std::shared_ptr<ProdutoStore>> produto;
    QProperty<std::shared_ptr<FotosProdutoCadastro>> fotos;
    ProdAjusteEstoqueStore ajusteEstoque;
    QProperty<Complementos> complementos;
    QProperty<bool> loading{false};
    QProperty<bool> possuiNFCe{false};
    QProperty<bool> jaFoiClonado{false};
    QProperty<bool> icmsConfigPadrao{true};
    QProperty<bool> pisCofinsConfigPadrao{true};
    QProperty<bool> iFoodConfigurado{false};
    QProperty<bool> catalogoOnlineAtivado{false};
    QProperty<bool> menuDigitalHabilitado{false};
    QProperty<bool> codigoProdutoBalancaEtiquetadoraHabilitado{false};
    QProperty<bool> balancaTileAberto{false};
    QProperty<int> posicaoComplementoItemSelecionado{0};
    QProperty<std::optional<QString>> dataUltimaVerificacao;
    // Whether a multi-flavour product limits its flavours (its store keeps the
    // limit only; a stored limit turns this on at load).
    QProperty<bool> limitarSabores{false};
    // Ids of the platform prices that use their own price.
    QProperty<QSet<QString>> precosDiferentes;
    // The price texts of the platform fields.
    QProperty<QString> precoIFoodTexto, precoCatalogoTexto, precoMenuTexto;

    // ---- plain state --------------------------------------------------------
    std::optional<ConfiguracaoFiscalDto> configuracaoFiscalPadraoDto;
    std::optional<DadosEmpresaDto> dadosEmpresa;
    std::optional<ProdutoDto> produtoDto;
    // The page closes with the saved record, or after a deletion.
    std::function<void(const ProdutoDto &)> aoSalvar;
    std::function<void()> aoDeletar;
    // The lookup's time-out per phase (the shared client's by default).
    int timeoutConsulta;

    // ---- scaffold -----------------------------------------------------------
    void load() override;
    void save() override { salvar(); }
    void deleteRecord() override;
    // The save and delete with their cloud part apart, for a worker.
    GravacaoEmEtapas gravacaoEmEtapas() override { return gravacaoDoProduto(nullptr); }
    GravacaoEmEtapas exclusaoEmEtapas() override;
    bool canDelete() const override { return produto.value()->base.dataHoraCriado.has_value(); }
    QBindable<bool> isLoading() override { return QBindable<bool>(&loading); }

    // ---- loading and defaults ----------------------------------------------
    // Starts the form on a record (editing) instead of a new product.
    void abrir(const ProdutoDto &registro);
    void setOnAfterLoad(std::function<void()> f) { onAfterLoad_ = std::move(f); }
    void carregarConfiguracaoPadrao();
    bool possuiNFCeConfigurado() const;
    void setIcmsConfigPadrao(bool v);
    void atualizarIcmsPadrao();
    void setPisCofinsConfigPadrao(bool v);
    void atualizarPisCofinsPadrao();
    void setGrupo(const ProdGrupoDto &grupo);
    void setSubGrupo(const ProdSubgrupoDto &subgrupo);
    void setJaFoiClonado() { jaFoiClonado = true; }

    // The pickers: each opens its search page and applies the chosen record;
    // `done` gets whether a record came back.
    void selecionarUnidade(std::function<void(bool)> done = {});
    void selecionarGrupo(std::function<void(bool)> done = {});
    void selecionarSubgrupo(std::function<void(bool)> done = {});
    void selecionarPontoImpressao(std::function<void(bool)> done = {});

    // ---- save, clone, delete ----------------------------------------------
    // Cloud first for every record, then all of them in one local transaction;
    // on any failure the product is put back as it was and nothing is kept
    // but a new unit or group written before.
    ProdutoDto salvar();
    // Opens the product list; `done` gets the failure, if any.
    void clonarProduto(std::function<void(std::exception_ptr)> done);
    // Fills the form from the chosen product ("Nenhum produto selecionado para
    // clonar." without one).
    void clonarDe(const std::optional<ProdutoDto> &escolhido);

    // ---- barcodes and label-scale code --------------------------------------
    void validarCodigoBarras(const QString &codigo) const;
    void adicionarCodigoBarras(const QString &codigo);
    void alterarCodigoBarras(const QString &id, const QString &codigo);
    void removerProdCodBarras(const QString &id);
    std::vector<ProdCodBarrasDto> codigosBarrasAtivos() const;
    void setCodigoProdutoBalancaEtiquetadoraHabilitado(bool v);
    void removerCodigoProdutoBalancaEtiquetadora(ProdutoStore &p);

    // ---- sale platforms ------------------------------------------------------
    bool usarPrecoDiferente(EnumPlataformaVenda plataforma) const;
    void setUsarPrecoDiferente(EnumPlataformaVenda plataforma, std::optional<bool> v);
    void setPrecoDiferentePlataforma(const QString &texto, EnumPlataformaVenda plataforma);
    void setVendidoNoIFood(bool v);
    void setVendidoNoCatalogo(bool v);
    void setExibidoNoMenuDigital(bool v);
    QProperty<QString> &precoTexto(EnumPlataformaVenda plataforma);

    // ---- production -----------------------------------------------------------
    void setProducaoPropria(bool v);
    void setProdutoFinanceiro(bool v);

    // ---- complements ----------------------------------------------------------
    std::shared_ptr<ProdComplementoStore> complementoSelecionado() const;
    Complementos complementosAtivos() const;
    void selecionarComplemento(const std::shared_ptr<ProdComplementoStore> &c);
    void setComplementoNome(const QString &nome);
    void setTipoComplemento(EnumTipoComplemento tipo);
    double limiteMinimo() const;
    double limiteMaximo() const;
    void setLimiteMinimo(double v);
    void setLimiteMaximo(double v);
    void removeItem(int index);
    void removerComplemento();
    // The dialogs' checks and edits (each refusal is an AppException).
    void adicionarComplemento(const QString &nome, EnumTipoComplemento tipo);
    void alterarComplemento(const std::shared_ptr<ProdComplementoStore> &c, const QString &nome, EnumTipoComplemento tipo);
    void adicionarItemComplemento(const QString &descricao, double preco);
    void alterarItemComplemento(const std::shared_ptr<ProdComplementoItemStore> &item, const QString &descricao, double preco);

    // ---- multi-flavour ----------------------------------------------------------
    void setMultissaborHabilitado(bool v);
    void setLimitarSabores(bool v);
    void setLimiteSabores(std::optional<int> v);
    void setFormaCalculoMultissabor(EnumFormaCalculoMultissabor forma);
    void removerSabor(int index);
    void selecionarProdutosMultissabor(std::function<void()> done = {});
    // The selection page's answer applied to the flavours.
    void aplicarSelecaoMultissabor(const ProdutosSelecionar &linhas);
    ProdutoSelecionarDto selecaoMultissabor() const;

    // ---- automatic registration by barcode ----------------------------------------
    // Checks the code, the company's state and duplicates; answers the request
    // path (segments encoded). Runs on the UI thread.
    QString prepararConsulta(const QString &codigo);
    // The blocking request (any thread).
    Json consultar(const QString &path) const;
    ProdutoEncontrado produtoFromResponse(const Json &resposta, const QString &codigo);
    // The three steps in a row (isLoading while it runs).
    ProdutoEncontrado escanearCodigoBarras(const QString &codigo);
    // The summary's "Utilizar dados": the found product becomes the form's.
    void usarProdutoEncontrado(const ProdutoEncontrado &encontrado);

    QString toString() const;

private:
    void recarregarComplementos(const std::optional<QString> &idSubgrupo, bool selecionarPrimeiro);
    void marcarAlterado() { formChanged = true; }
    void trocarProduto(std::shared_ptr<ProdutoStore> p, std::shared_ptr<FotosProdutoCadastro> f);
    ProdPrecoPlataformaDto *primeiroPreco(std::vector<ProdPrecoPlataformaDto> &lista, EnumPlataformaVenda plataforma) const;
    // A save in steps; `salvo` gets the stored record once it went through.
    GravacaoEmEtapas gravacaoDoProduto(std::shared_ptr<ProdutoDto> salvo);
    void atribuirIndexFotoPrincipal(FotosProdutoCadastro &f) const;

    std::shared_ptr<ProdutoService> produtoService_;
    std::shared_ptr<ProdAjusteEstoqueService> ajusteEstoqueService_;
    std::shared_ptr<ProdGrupoService> grupoService_;
    std::shared_ptr<ProdComplementoService> complementoService_;
    std::shared_ptr<ProdUnidadeService> unidadeService_;
    std::shared_ptr<IConfiguracaoCatalogoService> configuracaoCatalogoService_;
    std::shared_ptr<ProdComposicaoItemService> composicaoItemService_;
    std::shared_ptr<ProdFotoService> fotoService_;
    std::shared_ptr<OnDataChangedController> onDataChangedController_;
    std::shared_ptr<AppController> appController_;
    std::shared_ptr<IConfigBalancaEtiquetadoraService> configBalancaEtiquetadoraService_;
    std::function<void()> onAfterLoad_;
};
