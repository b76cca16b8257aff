/*
 * Holds the state of the product form and turns edits into changes on observable stores. The
 * constructor starts with a blank product, abrir swaps in a stored one, and load then gathers
 * settings, defaults, platform prices and photos around whichever product is current. Barcodes,
 * platform prices and flavours are edited by copying the list, changing the copy and assigning it
 * back, which is what tells observers. Edits of complements act on the one marked as selected. The
 * picker methods push a route and apply the chosen record in its callback.
 */
#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/shared/api/api.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

namespace {
bool temTexto(const std::optional<QString> &t) { return t && !ext::isNullOrWhiteSpace(*t); }
// Key for the duplicate checks: " molho" and "Molho " both become "MOLHO", so they count as the
// same name. A missing name gives an empty key.
QString normalizado(const std::optional<QString> &t) { return t.value_or(QString()).trimmed().toUpper(); }

// Barcodes compare by their text: a list that only differs in a deletion mark
// or an id would be taken as unchanged.
void gravarCodigos(ProdutoStore &p, const std::vector<ProdCodBarrasDto> &lista) {
    // A property ignores an assignment equal to its current value, so the list is emptied first
    // and the second assignment then takes effect. Marking a barcode as deleted is such a case,
    // since its text stays the same.
    if (p.codigosBarras.value() == lista) p.codigosBarras = std::vector<ProdCodBarrasDto>();
    p.codigosBarras = lista;
}

// Sets the flag back whatever happens in between.
struct Ocupado {
    explicit Ocupado(QProperty<bool> &p) : p_(p) { p_ = true; }
    ~Ocupado() { p_ = false; }
    QProperty<bool> &p_;
};
}  // namespace

ProdutoCadastroController::ProdutoCadastroController(
    std::shared_ptr<ProdutoService> produtoService, std::shared_ptr<ProdAjusteEstoqueService> ajusteEstoqueService,
    std::shared_ptr<ProdGrupoService> grupoService, std::shared_ptr<ProdComplementoService> complementoService,
    std::shared_ptr<ProdUnidadeService> unidadeService, std::shared_ptr<IConfiguracaoCatalogoService> configuracaoCatalogoService,
    std::shared_ptr<ProdComposicaoItemService> composicaoItemService, std::shared_ptr<ProdFotoService> fotoService,
    std::shared_ptr<OnDataChangedController> onDataChangedController, std::shared_ptr<AppController> appController,
    std::shared_ptr<IConfigBalancaEtiquetadoraService> configBalancaEtiquetadoraService)
    : ajusteEstoque(BaseStoreFields(generateUuidV1())),
      timeoutConsulta(Api::kDefaultTimeout),
      produtoService_(std::move(produtoService)),
      ajusteEstoqueService_(std::move(ajusteEstoqueService)),
      grupoService_(std::move(grupoService)),
      complementoService_(std::move(complementoService)),
      unidadeService_(std::move(unidadeService)),
      configuracaoCatalogoService_(std::move(configuracaoCatalogoService)),
      composicaoItemService_(std::move(composicaoItemService)),
      fotoService_(std::move(fotoService)),
      onDataChangedController_(std::move(onDataChangedController)),
      appController_(std::move(appController)),
      configBalancaEtiquetadoraService_(std::move(configBalancaEtiquetadoraService)) {
    // A blank product is put in place straight away because the methods below dereference
    // produto.value() without a null check.
    std::shared_ptr<ProdutoStore> novo = ProdutoStore::novo();
    auto f = std::make_shared<FotosProdutoCadastro>(novo->base.id.value_or(QString()));
    trocarProduto(std::move(novo), std::move(f));
}

void ProdutoCadastroController::trocarProduto(std::shared_ptr<ProdutoStore> p, std::shared_ptr<FotosProdutoCadastro> f) {
    // The callback holds a plain pointer to the controller, so a photo set kept elsewhere must not
    // report changes once the controller is gone.
    f->onChanged = [this] { marcarAlterado(); };
    // Product and photos are replaced in one batch, so observers do not meet the new product
    // beside the photos of the previous one.
    observable::Action batch;
    produto = std::move(p);
    fotos = std::move(f);
}

void ProdutoCadastroController::abrir(const ProdutoDto &registro) {
    produtoDto = registro;
    std::shared_ptr<ProdutoStore> p = ProdutoStore::fromDto(registro);
    // The ledger rows a record brings along (those of its last save, which the
    // list hands back) are stored already: the list holds only the row this
    // visit writes, so a save that leaves the stock as it was writes none.
    p->ajustesEstoques = std::vector<ProdAjusteEstoqueDto>{};
    // The photo set starts empty under the product's id, and load fills it. The id has to be read
    // here, before p is moved away in the next call.
    auto f = std::make_shared<FotosProdutoCadastro>(p->base.id.value_or(QString()));
    trocarProduto(std::move(p), std::move(f));
}

// ---- loading ------------------------------------------------------------------

void ProdutoCadastroController::load() {
    loading = true;
    // Shared by the normal and the failing exit. formChanged is cleared last, so whatever the
    // defaults or the onAfterLoad_ hook filled in does not count as an edit by the user.
    auto terminar = [this] {
        loading = false;
        if (onAfterLoad_) onAfterLoad_();
        formChanged = false;
    };
    try {
        // This read sits outside the inner try blocks, so a failure here ends the whole load and
        // reaches the caller.
        dadosEmpresa = appController_ ? appController_->config.dadosEmpresa() : std::nullopt;
        // Each settings read only sets its flag; a failing one keeps it.
        try {
            const auto c = configBalancaEtiquetadoraService_ ? configBalancaEtiquetadoraService_->getFirst() : std::nullopt;
            // No settings record counts as disabled.
            codigoProdutoBalancaEtiquetadoraHabilitado = c && c->habilitadoBalancaEtiquetadora;
        } catch (const std::exception &) {
        }
        try {
            const auto i = appController_ ? appController_->config.configuracaoIFood() : std::nullopt;
            // The enabled switch is not enough: without an access token that has text, iFood
            // counts as not configured.
            iFoodConfigurado = i && i->iFoodHabilitado && temTexto(i->accessToken);
        } catch (const std::exception &) {
        }
        try {
            // Both online platforms depend on the centralised base. While it is off they are
            // disabled without asking the settings service.
            if (!appController_ || !appController_->baseCentralizada.ativada.value()) {
                catalogoOnlineAtivado = false;
                menuDigitalHabilitado = false;
            } else {
                const auto c = configuracaoCatalogoService_ ? configuracaoCatalogoService_->getFirst() : std::nullopt;
                catalogoOnlineAtivado = c && c->catalogoHabilitado;
                menuDigitalHabilitado = c && c->menuDigitalHabilitado;
            }
        } catch (const std::exception &) {
        }

        // From here on a failure is no longer swallowed; it goes to the catch at the end, which
        // finishes the load and rethrows. The defaults also come before the lines below so that
        // those read the completed product.
        carregarConfiguracaoPadrao();

        auto p = produto.value();
        if (appController_) ajusteEstoque.setIdDispositivo(appController_->baseCentralizada.idDispositivo.value());
        // The adjustment store is created once with the controller while the product can be
        // swapped by abrir, so each load ties it to the current product again.
        ajusteEstoque.setIdProduto(p->base.id.value_or(QString()));

        QSet<QString> diferentes;
        for (const auto &preco : p->precosPlataformas.value()) {
            // A deleted row leaves its id out of the set, so the platform shows the product's
            // ordinary price option. A live row turns the option on and puts its price into the
            // platform's text field.
            if (preco.fields.isDeleted()) continue;
            diferentes.insert(preco.fields.id.value_or(QString()));
            precoTexto(preco.plataformaVenda) = ext::moneyWithoutSymbol(preco.precoVenda);
        }
        precosDiferentes = diferentes;
        // The switch is derived from the stored limit: a limit of 3 turns it on, a product without
        // a limit leaves it off.
        limitarSabores = p->multissabor.value() && p->multissabor.value()->limiteSabores.has_value();

        // A product without a creation time has not been stored yet, so there are no photos to
        // look up.
        if (p->base.dataHoraCriado) {
            FotosProdutoCadastro::Fotos lista;
            for (const auto &dto : fotoService_->getAllByIdProduto(p->base.id.value_or(QString())))
                lista << ProdFotoStore::fromDto(dto);
            auto &f = *fotos.value();
            f.fotos = lista;
            // The index is left alone when no photo is visible, since there would be nothing for
            // it to point at.
            if (!f.fotosVisiveis().isEmpty()) atribuirIndexFotoPrincipal(f);
        }
    } catch (...) {
        // The busy flag has to be cleared on this path too, or the form would stay in its loading
        // state. The bare throw keeps the original exception type for the caller.
        terminar();
        throw;
    }
    terminar();
}

void ProdutoCadastroController::atribuirIndexFotoPrincipal(FotosProdutoCadastro &f) const {
    // Without a main photo the first one is shown.
    const auto visiveis = f.fotosVisiveis();
    // The index counts positions among the visible photos, not in the full list. With visible
    // photos A, B and C and B marked as main the result is 1; with no main photo it stays 0. If
    // two are marked, the first wins.
    int index = 0;
    for (int i = 0; i < visiveis.size(); ++i)
        if (visiveis[i]->principal.value()) {
            index = i;
            break;
        }
    f.indexFotoSelecionada = index;
}

bool ProdutoCadastroController::possuiNFCeConfigurado() const {
    if (!appController_) return false;
    const auto nfe = appController_->config.nfeConfig();
    // Each link may be absent, so they are tested from the outside in. A certificate whose file is
    // empty counts as no configuration.
    return nfe && nfe->certificadoDigital && nfe->certificadoDigital->certificadoDigitalArquivo &&
           !nfe->certificadoDigital->certificadoDigitalArquivo->isEmpty();
}

void ProdutoCadastroController::carregarConfiguracaoPadrao() {
    // The guard clears the flag in its destructor, so an exception from one of the services below
    // does not leave it set.
    Ocupado ocupado(loading);
    possuiNFCe = possuiNFCeConfigurado();
    auto p = produto.value();
    // The description decides whether a unit was chosen. A product that already has one keeps it,
    // and when the service knows no default unit the field stays as it was.
    if (!temTexto(p->prodUnidade.value().descricao))
        if (const auto u = unidadeService_->getUnidadePadrao()) p->setProdUnidade(*u);
    // Going through setGrupo rather than assigning the group lets a group with a single live
    // subgroup bring that subgroup along.
    if (!temTexto(p->prodGrupo.value().descricao))
        if (const auto g = grupoService_->getGrupoPadrao()) setGrupo(*g);
    if (!p->origemMercadoria.value()) p->origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
    // This has to follow the group default, which may have just changed the subgroup. The first
    // complement is selected so that the form opens with one to edit.
    recarregarComplementos(p->prodSubgrupo.value().fields.id, true);
    if (p->tipoProdutoComposicao.value() == EnumTipoProdutoComposicao::multissabor) {
        ProdMultissaborDto m = p->multissabor.value().value_or(ProdMultissaborDto());
        m.idProduto = p->base.id.value_or(QString());
        // idProduto is set one line earlier because it is the key of this lookup. The flavours
        // read here replace those the product carried, while its other multi-flavour settings are
        // kept.
        m.produtosComposicao = composicaoItemService_->getByProdutoComposicao(m.idProduto);
        p->multissabor = m;
        p->multissaborHabilitado = true;
    }
    // A product without an ICMS situation of its own follows the company defaults, which are
    // copied in at once. A product that has one keeps its values, and only the flag is set to
    // false. The same test is made for PIS/COFINS below.
    setIcmsConfigPadrao(!p->sitTribIcms.value().has_value());
    setPisCofinsConfigPadrao(!p->sitTribPisCofins.value().has_value());
}

// Replaces the whole list with what the service has stored for the subgroup, so complements added
// but not yet saved are dropped. A missing or blank id gives an empty list.
void ProdutoCadastroController::recarregarComplementos(const std::optional<QString> &idSubgrupo, bool selecionarPrimeiro) {
    Complementos lista;
    if (temTexto(idSubgrupo))
        for (const auto &c : complementoService_->getByIdSubgrupo(*idSubgrupo)) lista << ProdComplementoStore::fromDto(c);
    complementos = lista;
    // The list must be published first, because selecionarComplemento walks complementos to clear
    // the other selections.
    if (selecionarPrimeiro && !lista.isEmpty()) selecionarComplemento(lista.first());
}

void ProdutoCadastroController::setIcmsConfigPadrao(bool v) {
    icmsConfigPadrao = v;
    atualizarIcmsPadrao();
}

void ProdutoCadastroController::atualizarIcmsPadrao() {
    // The company settings are read again even when the product does not follow them; the flag
    // decides only about the copying below.
    configuracaoFiscalPadraoDto = appController_ ? appController_->config.configFiscal() : std::nullopt;
    if (!icmsConfigPadrao.value()) return;
    // Without company settings a default-constructed record is used, so the three product fields
    // are still overwritten rather than left with old values.
    const ConfiguracaoFiscalDto cfg = configuracaoFiscalPadraoDto.value_or(ConfiguracaoFiscalDto());
    auto p = produto.value();
    // The situation and its two rates change as one step for observers.
    observable::Action batch;
    p->setSitTribIcms(cfg.sitTribIcms);
    p->pRedBcEfetIcms = cfg.pRedBcEfetIcms;
    p->pAliqEfetIcms = cfg.pAliqEfetIcms;
}

void ProdutoCadastroController::setPisCofinsConfigPadrao(bool v) {
    pisCofinsConfigPadrao = v;
    atualizarPisCofinsPadrao();
}

void ProdutoCadastroController::atualizarPisCofinsPadrao() {
    configuracaoFiscalPadraoDto = appController_ ? appController_->config.configFiscal() : std::nullopt;
    // As with ICMS, a product with its own situation is left alone, though the company settings
    // have been refreshed by then.
    if (!pisCofinsConfigPadrao.value()) return;
    produto.value()->sitTribPisCofins = configuracaoFiscalPadraoDto.value_or(ConfiguracaoFiscalDto()).sitTribPisCofins;
}

void ProdutoCadastroController::setGrupo(const ProdGrupoDto &grupo) {
    auto p = produto.value();
    p->prodGrupo = grupo;
    // A subgroup that already belongs to this group is kept, along with the complements loaded for
    // it. The second test stops two absent ids from passing as a match, as with a blank subgroup
    // and a group that has no id.
    if (p->prodSubgrupo.value().idProdGrupo == grupo.fields.id && p->prodSubgrupo.value().idProdGrupo) return;
    std::vector<ProdSubgrupoDto> vivos;
    for (const auto &s : grupo.prodSubgrupos)
        if (!s.fields.isDeleted()) vivos.push_back(s);
    // A single live subgroup leaves nothing to choose, so it is taken at once: of three subgroups
    // with two deleted, the remaining one is selected. With none or several, the subgroup is
    // blanked for the user to pick.
    if (vivos.size() == 1) {
        setSubGrupo(vivos.front());
        return;
    }
    p->prodSubgrupo = ProdSubgrupoDto();
    // The listed complements belonged to the previous subgroup, so they go with it.
    recarregarComplementos(std::nullopt, false);
}

void ProdutoCadastroController::setSubGrupo(const ProdSubgrupoDto &subgrupo) {
    auto p = produto.value();
    p->prodSubgrupo = subgrupo;
    // Picking a subgroup of another group moves the product to that group. If the service does not
    // find the group, the previous one stays.
    if (p->prodGrupo.value().fields.id != subgrupo.idProdGrupo)
        if (const auto g = grupoService_->getById(subgrupo.idProdGrupo)) p->prodGrupo = *g;
    // Unlike the initial load, a change of subgroup leaves the complements unselected.
    recarregarComplementos(subgrupo.fields.id, false);
}

// ---- pickers ------------------------------------------------------------------

void ProdutoCadastroController::selecionarUnidade(std::function<void(bool)> done) {
    modular::Modular::to().push(route().module(QStringLiteral("prod_unidade")).page(QStringLiteral("buscar")).to(), {},
                                [this, done](const QVariant &r) {
                                    // The type of the result tells a choice from a closed page: a
                                    // variant that does not hold a unit leaves the product as it
                                    // is and reports false to done. The other pickers follow the
                                    // same pattern. The callback uses the controller, which must
                                    // therefore outlive the opened page.
                                    const bool escolheu = r.canConvert<ProdUnidadeDto>();
                                    if (escolheu) produto.value()->setProdUnidade(r.value<ProdUnidadeDto>());
                                    if (done) done(escolheu);
                                });
}

void ProdutoCadastroController::selecionarGrupo(std::function<void(bool)> done) {
    modular::Modular::to().push(route().module(QStringLiteral("prod_grupo")).page(QStringLiteral("buscar")).to(), {},
                                [this, done](const QVariant &r) {
                                    const bool escolheu = r.canConvert<ProdGrupoDto>();
                                    // setGrupo also brings the subgroup and the complements into
                                    // line with the new group, which a plain assignment would not
                                    // do.
                                    if (escolheu) setGrupo(r.value<ProdGrupoDto>());
                                    if (done) done(escolheu);
                                });
}

void ProdutoCadastroController::selecionarSubgrupo(std::function<void(bool)> done) {
    // The arguments are positional: the current group first, then the service. Changing their
    // order means changing the page that reads them.
    const QVariantList args{QVariant::fromValue(produto.value()->prodGrupo.value()), QVariant::fromValue(grupoService_)};
    modular::Modular::to().push(route().module(QStringLiteral("produto")).page(QStringLiteral("buscar_subgrupo")).to(), args,
                                [this, done](const QVariant &r) {
                                    const bool escolheu = r.canConvert<ProdSubgrupoDto>();
                                    // setSubGrupo may replace the group as well, so both fields
                                    // can differ after the callback.
                                    if (escolheu) setSubGrupo(r.value<ProdSubgrupoDto>());
                                    if (done) done(escolheu);
                                });
}

void ProdutoCadastroController::selecionarPontoImpressao(std::function<void(bool)> done) {
    const QString path = route()
                             .module(QStringLiteral("produto"))
                             .page(QStringLiteral("ponto_impressao_config"))
                             .page(QStringLiteral("buscar"))
                             .to();
    modular::Modular::to().push(path, {}, [this, done](const QVariant &r) {
        const bool escolheu = r.canConvert<PontoImpressaoConfigDto>();
        if (escolheu) produto.value()->pontoImpressao = r.value<PontoImpressaoConfigDto>();
        if (done) done(escolheu);
    });
}

// ---- barcodes and label-scale code ----------------------------------------------

void ProdutoCadastroController::validarCodigoBarras(const QString &codigo) const {
    // This is a check and nothing more. Adding or changing a barcode does not run it, so the
    // caller validates first and stores the code if nothing was thrown.
    if (produtoService_->existsProdutoAtivo(codigo)) throw AppException(QStringLiteral("Código de barras já cadastrado."));
}

void ProdutoCadastroController::adicionarCodigoBarras(const QString &codigo) {
    auto p = produto.value();
    auto lista = p->codigosBarras.value();
    ProdCodBarrasDto c;
    // The id is given now rather than on saving, so that a row just added can already be changed
    // or removed by id.
    c.fields.id = generateUuidV1();
    c.codigoBarra = codigo;
    c.idProduto = p->base.id;
    lista.push_back(c);
    gravarCodigos(*p, lista);
}

void ProdutoCadastroController::alterarCodigoBarras(const QString &id, const QString &codigo) {
    auto p = produto.value();
    auto lista = p->codigosBarras.value();
    // Rows are found by id and not by position, because the visible list leaves out deleted rows
    // and its positions differ from these. An unknown id changes no row.
    for (auto &c : lista)
        if (c.fields.id == id) {
            c.codigoBarra = codigo;
            break;
        }
    gravarCodigos(*p, lista);
}

void ProdutoCadastroController::removerProdCodBarras(const QString &id) {
    auto p = produto.value();
    auto lista = p->codigosBarras.value();
    for (auto &c : lista)
        if (c.fields.id == id) {
            // The row is marked and stays in the list, which keeps the deletion visible to
            // whatever saves the product. codigosBarrasAtivos then leaves it out.
            c.fields.dataHoraDeletado = QDateTime::currentDateTime();
            break;
        }
    gravarCodigos(*p, lista);
}

std::vector<ProdCodBarrasDto> ProdutoCadastroController::codigosBarrasAtivos() const {
    std::vector<ProdCodBarrasDto> r;
    for (const auto &c : produto.value()->codigosBarras.value())
        if (!c.fields.isDeleted()) r.push_back(c);
    return r;
}

void ProdutoCadastroController::setCodigoProdutoBalancaEtiquetadoraHabilitado(bool v) {
    // This is the flag of the product itself. The controller's property of the same name holds the
    // setting of the label scale that load reads.
    produto.value()->codigoProdutoBalancaEtiquetadoraHabilitado = v;
    marcarAlterado();
}

void ProdutoCadastroController::removerCodigoProdutoBalancaEtiquetadora(ProdutoStore &p) {
    // Code and flag are cleared together, so observers do not see the flag on with the code
    // already gone.
    observable::Action batch;
    p.codigoProdutoBalancaEtiquetadora = std::nullopt;
    p.codigoProdutoBalancaEtiquetadoraHabilitado = false;
}

// ---- sale platforms -----------------------------------------------------------

QProperty<QString> &ProdutoCadastroController::precoTexto(EnumPlataformaVenda plataforma) {
    switch (plataforma) {
    case EnumPlataformaVenda::iFood: return precoIFoodTexto;
    case EnumPlataformaVenda::menuDigital: return precoMenuTexto;
    // The catalogue shares the return below the switch, which also gives the function a result for
    // a value outside the enum. The reference returned is the property itself, so assigning to it
    // updates the field on screen.
    case EnumPlataformaVenda::catalogoOnline: break;
    }
    return precoCatalogoTexto;
}

// Deleted rows are found too, which is how a stored row can be revived. The pointer leads into the
// given list and becomes invalid once rows are added to or erased from it.
ProdPrecoPlataformaDto *ProdutoCadastroController::primeiroPreco(std::vector<ProdPrecoPlataformaDto> &lista,
                                                                  EnumPlataformaVenda plataforma) const {
    for (auto &p : lista)
        if (p.plataformaVenda == plataforma) return &p;
    return nullptr;
}

bool ProdutoCadastroController::usarPrecoDiferente(EnumPlataformaVenda plataforma) const {
    // The set of ids decides, not the mere presence of a row: a platform can have a price row and
    // still answer false. setUsarPrecoDiferente keeps the set and the rows in step.
    const auto ids = precosDiferentes.value();
    for (const auto &p : produto.value()->precosPlataformas.value())
        if (p.plataformaVenda == plataforma && ids.contains(p.fields.id.value_or(QString()))) return true;
    return false;
}

void ProdutoCadastroController::setUsarPrecoDiferente(EnumPlataformaVenda plataforma, std::optional<bool> valor) {
    // No value counts as switched off.
    const bool v = valor.value_or(false);
    auto p = produto.value();
    auto lista = p->precosPlataformas.value();
    auto ids = precosDiferentes.value();
    marcarAlterado();
    observable::Action batch;
    if (ProdPrecoPlataformaDto *row = primeiroPreco(lista, plataforma)) {
        const QString id = row->fields.id.value_or(QString());
        if (v) {
            // Lifting the deletion mark reuses the row the platform already has, so switching off
            // and on does not produce a second one.
            row->fields.dataHoraDeletado.reset();
            ids.insert(id);
        } else {
            // The id leaves the set before the row may be erased. Subtracting data() from the
            // pointer gives the position, 2 for the third row, and after the erase the pointer is
            // no longer used.
            ids.remove(id);
            // A row of this visit goes away; a stored one is written deleted.
            if (!row->fields.dataHoraCriado) lista.erase(lista.begin() + (row - lista.data()));
            else row->fields.dataHoraDeletado = QDateTime::currentDateTime();
            // With the option off, the field goes back to showing the product's ordinary price.
            precoTexto(plataforma) = ext::moneyWithoutSymbol(p->precoVenda.value());
        }
    } else if (v) {
        // A new row starts at the product's own price: switching the option on for a product at 10
        // gives a row at 10, which the user then changes. Switching off a platform without a row
        // adds nothing.
        ProdPrecoPlataformaDto novo;
        novo.fields.id = generateUuidV1();
        novo.idProduto = p->base.id;
        novo.plataformaVenda = plataforma;
        novo.precoVenda = p->precoVenda.value();
        lista.push_back(novo);
        ids.insert(*novo.fields.id);
    }
    // usarPrecoDiferente reads the rows and the ids together, so both are assigned inside the
    // batch.
    p->precosPlataformas = lista;
    precosDiferentes = ids;
}

void ProdutoCadastroController::setPrecoDiferentePlataforma(const QString &texto, EnumPlataformaVenda plataforma) {
    auto p = produto.value();
    auto lista = p->precosPlataformas.value();
    marcarAlterado();
    // The text is kept as typed even if it is not a number, so the field does not change under the
    // user's hands.
    precoTexto(plataforma) = texto;
    std::optional<double> valor;
    try {
        valor = ext::convertToDouble(texto);
    } catch (const std::exception &) {
        // Not a number (an emptied field): the row keeps its price.
    }
    if (ProdPrecoPlataformaDto *row = primeiroPreco(lista, plataforma)) {
        // Returning here leaves the stored rows untouched, although the text above has already
        // been updated.
        if (!valor) return;
        row->precoVenda = *valor;
    } else {
        ProdPrecoPlataformaDto novo;
        novo.fields.id = generateUuidV1();
        novo.idProduto = p->base.id;
        novo.plataformaVenda = plataforma;
        // With no row yet there is no earlier price to keep, so unreadable text starts the row at
        // 0.
        novo.precoVenda = valor.value_or(0);
        lista.push_back(novo);
    }
    p->precosPlataformas = lista;
}

void ProdutoCadastroController::setVendidoNoIFood(bool v) {
    produto.value()->vendidoNoIFood = v;
    // Leaving the platform also ends its separate price, by the same path as the option itself.
    // Turning the platform on does not touch the option. The catalogue and the digital menu behave
    // alike.
    if (!v) setUsarPrecoDiferente(EnumPlataformaVenda::iFood, v);
}

void ProdutoCadastroController::setVendidoNoCatalogo(bool v) {
    produto.value()->vendidoNoCatalogo = v;
    if (!v) setUsarPrecoDiferente(EnumPlataformaVenda::catalogoOnline, v);
}

void ProdutoCadastroController::setExibidoNoMenuDigital(bool v) {
    produto.value()->exibidoNoMenuDigital = v;
    if (!v) setUsarPrecoDiferente(EnumPlataformaVenda::menuDigital, v);
}

// ---- production -------------------------------------------------------------------

void ProdutoCadastroController::setProducaoPropria(bool v) { produto.value()->producaoPropria = v; }
void ProdutoCadastroController::setProdutoFinanceiro(bool v) { produto.value()->produtoFinanceiro = v; }

// ---- complements --------------------------------------------------------------

std::shared_ptr<ProdComplementoStore> ProdutoCadastroController::complementoSelecionado() const {
    // The selection lives as a flag on each complement, so this search is what defines the current
    // one. It is null when nothing is selected, and callers have to allow for that.
    for (const auto &c : complementos.value())
        if (c->selecionado.value()) return c;
    return nullptr;
}

ProdutoCadastroController::Complementos ProdutoCadastroController::complementosAtivos() const {
    Complementos r;
    for (const auto &c : complementos.value())
        if (!c->base.dataHoraDeletado) r << c;
    return r;
}

void ProdutoCadastroController::selecionarComplemento(const std::shared_ptr<ProdComplementoStore> &c) {
    // Selecting the current complement again causes no notifications. Null is let through on
    // purpose of the loop below: it clears the selection altogether.
    if (c && c == complementoSelecionado()) return;
    for (const auto &o : complementos.value()) o->setSelecionado(false);
    if (c) c->setSelecionado(true);
}

void ProdutoCadastroController::setComplementoNome(const QString &nome) {
    // Without a selected complement the name goes nowhere.
    if (auto c = complementoSelecionado()) c->nome = nome;
    marcarAlterado();
}

void ProdutoCadastroController::setTipoComplemento(EnumTipoComplemento tipo) {
    if (auto c = complementoSelecionado()) c->setTipoComplemento(tipo);
    marcarAlterado();
}

double ProdutoCadastroController::limiteMinimo() const {
    const auto c = complementoSelecionado();
    // The limits belong to the selected complement; with none selected, both getters return 0 and
    // both setters do nothing.
    return c ? c->limiteMinimo.value() : 0;
}

double ProdutoCadastroController::limiteMaximo() const {
    const auto c = complementoSelecionado();
    return c ? c->limiteMaximo.value() : 0;
}

void ProdutoCadastroController::setLimiteMinimo(double v) {
    if (auto c = complementoSelecionado()) c->limiteMinimo = v;
}

void ProdutoCadastroController::setLimiteMaximo(double v) {
    if (auto c = complementoSelecionado()) c->limiteMaximo = v;
}

void ProdutoCadastroController::removeItem(int index) {
    if (auto c = complementoSelecionado()) {
        const auto itens = c->itens.value();
        // The index counts deleted items as well: with A deleted and B alive, B is still 1. The
        // copied list shares its item stores with the complement, so the mark reaches the real
        // item. An index out of range is ignored.
        if (index >= 0 && index < itens.size()) itens[index]->base.dataHoraDeletado = QDateTime::currentDateTime();
    }
    marcarAlterado();
}

void ProdutoCadastroController::removerComplemento() {
    auto c = complementoSelecionado();
    if (!c) return;
    // The mark comes first so that complementosAtivos below no longer returns this complement.
    c->base.dataHoraDeletado = QDateTime::currentDateTime();
    // Needed when no live complement is left: complementoSelecionado does not look at deletion
    // marks and would go on returning this one.
    c->setSelecionado(false);
    const auto vivos = complementosAtivos();
    // The last live complement takes over, so removing B from A, B and C selects C.
    if (!vivos.isEmpty()) selecionarComplemento(vivos.last());
    marcarAlterado();
}

void ProdutoCadastroController::adicionarComplemento(const QString &nome, EnumTipoComplemento tipo) {
    const QString chave = normalizado(nome);
    // Deleted complements are not compared, so the name of a removed one can be used again. Both
    // checks run before anything is created, and a refusal leaves the list as it was.
    for (const auto &c : complementosAtivos())
        if (normalizado(c->nome.value()) == chave) throw AppException(QStringLiteral("Complemento já inserido."));
    // Each type other than outro may occur once among the live complements; outro may repeat as
    // long as the names differ.
    if (tipo != EnumTipoComplemento::outro)
        for (const auto &c : complementosAtivos())
            if (c->tipoComplemento.value() == tipo)
                throw AppException(QStringLiteral("Complemento do tipo ") + enumDescricao(tipo) +
                                   QStringLiteral(" já inserido."));
    auto novo = std::make_shared<ProdComplementoStore>(BaseStoreFields(generateUuidV1()));
    // The complement is tied to the subgroup rather than to the product, matching how
    // recarregarComplementos looks them up.
    novo->idProdSubgrupo = produto.value()->prodSubgrupo.value().fields.id;
    novo->nome = nome;
    novo->tipoComplemento = tipo;
    novo->limiteMinimo = 0;
    novo->limiteMaximo = 0;
    // It has to be in the list before it is selected, since complementoSelecionado searches that
    // list. Assigning a new list is what tells observers about the addition.
    complementos = Complementos(complementos.value()) << novo;
    selecionarComplemento(novo);
    marcarAlterado();
}

void ProdutoCadastroController::alterarComplemento(const std::shared_ptr<ProdComplementoStore> &editado, const QString &nome,
                                                   EnumTipoComplemento tipo) {
    const QString chave = normalizado(nome);
    for (const auto &c : complementosAtivos())
        if (c != editado && normalizado(c->nome.value()) == chave)
            throw AppException(QStringLiteral("Já existe um complemento com essa descrição."));
    if (tipo != EnumTipoComplemento::outro)
        for (const auto &c : complementosAtivos())
            if (c != editado && c->tipoComplemento.value() == tipo)
                throw AppException(QStringLiteral("Já existe um complemento do tipo ") + enumDescricao(tipo) +
                                   QStringLiteral("."));
    // The two setters below write to whichever complement is selected, so the edited one must be
    // selected first. It stays selected afterwards.
    selecionarComplemento(editado);
    setComplementoNome(nome);
    setTipoComplemento(tipo);
}

void ProdutoCadastroController::adicionarItemComplemento(const QString &descricao, double preco) {
    auto c = complementoSelecionado();
    if (!c) return;
    marcarAlterado();
    const QString chave = normalizado(descricao);
    // Names must be unique within this complement alone; another complement may have an item of
    // the same name, and deleted items do not count.
    for (const auto &i : c->itens.value())
        if (!i->base.dataHoraDeletado && normalizado(i->descricao.value()) == chave)
            throw AppException(QStringLiteral("Já existe um item com essa descrição."));
    auto item = std::make_shared<ProdComplementoItemStore>(BaseStoreFields(generateUuidV1()));
    item->descricao = descricao;
    item->preco = preco;
    // The link to the complement is set here because the item store is created on its own.
    item->idComplemento = c->base.id;
    auto itens = c->itens.value();
    itens << item;
    c->itens = itens;
}

void ProdutoCadastroController::alterarItemComplemento(const std::shared_ptr<ProdComplementoItemStore> &item,
                                                       const QString &descricao, double preco) {
    auto c = complementoSelecionado();
    if (!c) return;
    marcarAlterado();
    const QString chave = normalizado(descricao);
    // Items are compared by pointer, so the caller must pass the store held in the list, not a
    // copy, or the item would clash with its own description.
    for (const auto &i : c->itens.value())
        if (i != item && !i->base.dataHoraDeletado && normalizado(i->descricao.value()) == chave)
            throw AppException(QStringLiteral("Já existe um item com essa descrição."));
    // The item is shared with the complement's list, so it is changed in place and the list needs
    // no new assignment.
    item->descricao = descricao;
    item->preco = preco;
}

// ---- multi-flavour ------------------------------------------------------------------

void ProdutoCadastroController::setMultissaborHabilitado(bool v) {
    marcarAlterado();
    produto.value()->setMultissaborHabilitado(v);
    // The limit option starts switched off in both directions, whether flavours are being enabled
    // or disabled.
    limitarSabores = false;
    if (v) {
        // A multi-flavour product has no separate platform prices, so the three options are
        // switched off and their rows erased or marked as deleted.
        setUsarPrecoDiferente(EnumPlataformaVenda::catalogoOnline, false);
        setUsarPrecoDiferente(EnumPlataformaVenda::menuDigital, false);
        setUsarPrecoDiferente(EnumPlataformaVenda::iFood, false);
    }
}

void ProdutoCadastroController::setLimitarSabores(bool v) {
    marcarAlterado();
    limitarSabores = v;
    // Switching the option off also removes the stored limit, which would otherwise turn it on
    // again at the next load. Switching it on sets no limit until a number is given.
    if (!v) setLimiteSabores(std::nullopt);
}

void ProdutoCadastroController::setLimiteSabores(std::optional<int> v) {
    auto p = produto.value();
    // This is a copy, so it has to be assigned back for the change to count. A product without
    // multi-flavour data ignores the limit.
    if (auto m = p->multissabor.value()) {
        m->limiteSabores = v;
        p->multissabor = m;
    }
}

void ProdutoCadastroController::setFormaCalculoMultissabor(EnumFormaCalculoMultissabor forma) {
    auto p = produto.value();
    if (auto m = p->multissabor.value()) {
        m->formaCalculoMultissabor = forma;
        p->multissabor = m;
    }
    marcarAlterado();
}

void ProdutoCadastroController::removerSabor(int index) {
    auto p = produto.value();
    if (auto m = p->multissabor.value(); m && index >= 0 && index < int(m->produtosComposicao.size())) {
        // Flavours are taken out of the list, not marked as deleted, so the ones after it move up
        // by one. The bounds check leaves the list alone for an index that does not fit.
        m->produtosComposicao.erase(m->produtosComposicao.begin() + index);
        p->multissabor = m;
    }
    marcarAlterado();
}

ProdutoSelecionarDto ProdutoCadastroController::selecaoMultissabor() const {
    auto p = produto.value();
    ProdutoSelecionarDto dto;
    dto.titulo = QStringLiteral("Produtos");
    dto.subtitulo = QStringLiteral("Selecione os produtos para formar os sabores.");
    if (const auto &m = p->multissabor.value())
        for (const auto &item : m->produtosComposicao)
            if (item.produtoItem) dto.produtosSelecionados << std::make_shared<ProdutoSelecionarStore>(*item.produtoItem, true, true);
    dto.produtoBase = p->toDto();
    dto.exibirMultissabores = false;
    // The product being edited is hidden from the selection, so it cannot become a flavour of
    // itself.
    dto.produtosOcultos << p->toDto();
    return dto;
}

void ProdutoCadastroController::selecionarProdutosMultissabor(std::function<void()> done) {
    modular::Modular::to().push(route().module(QStringLiteral("produto")).page(QStringLiteral("selecionar")).to(),
                                QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(selecaoMultissabor())}},
                                [this, done](const QVariant &r) {
                                    // Without a selection in the result the flavours stay as they
                                    // are, but done is still called.
                                    if (r.canConvert<ProdutosSelecionar>()) aplicarSelecaoMultissabor(r.value<ProdutosSelecionar>());
                                    if (done) done();
                                });
}

void ProdutoCadastroController::aplicarSelecaoMultissabor(const ProdutosSelecionar &linhas) {
    auto p = produto.value();
    // A product without multi-flavour data starts from an empty record, so the selection can be
    // applied to it as well.
    ProdMultissaborDto m = p->multissabor.value().value_or(ProdMultissaborDto());
    auto &itens = m.produtosComposicao;
    for (const auto &l : linhas) {
        // The first pass takes out what was deselected. With flavours A and B, and rows saying A
        // off and C on, it leaves B and the second pass adds C. Flavours that do not appear in the
        // rows are kept.
        if (l->selecionado.value()) continue;
        std::erase_if(itens, [&](const ProdComposicaoItemDto &i) { return i.idProdutoItem() == l->produto.fields.id; });
    }
    for (const auto &l : linhas) {
        // Rows selected from the start are flavours already, so the second pass handles the new
        // ones.
        if (!l->selecionado.value() || l->selecionadoInicialmente) continue;
        // The same product may appear in more than one row or be a flavour already; this keeps it
        // from being added twice.
        const bool existe = std::any_of(itens.begin(), itens.end(),
                                        [&](const ProdComposicaoItemDto &i) { return i.idProdutoItem() == l->produto.fields.id; });
        if (existe) continue;
        ProdComposicaoItemDto novo;
        novo.fields.id = generateUuidV1();
        novo.idProdutoComposto = p->base.id;
        novo.produtoItem = std::make_shared<ProdutoDto>(l->produto);
        novo.qtd = 1;
        itens.push_back(novo);
    }
    // The rows were changed on a copy, so observers see the finished selection in one assignment.
    p->multissabor = m;
    marcarAlterado();
}

QString ProdutoCadastroController::toString() const {
    // Complements are given as a count and the selected one by name, which is empty when there is
    // none. The product is dereferenced here too, so it must be set.
    const auto p = produto.value();
    return observable::Describe(QStringLiteral("ProdutoCadastroController"))
        .field(QStringLiteral("formChanged"), formChanged)
        .field(QStringLiteral("possuiNFCe"), possuiNFCe.value())
        .field(QStringLiteral("isLoading"), loading.value())
        .field(QStringLiteral("produto"), p->toString())
        .field(QStringLiteral("ajusteEstoque"), ajusteEstoque.qtdAjuste.value())
        .field(QStringLiteral("posicaoComplementoItemSelecionado"), posicaoComplementoItemSelecionado.value())
        .field(QStringLiteral("jaFoiClonado"), jaFoiClonado.value())
        .field(QStringLiteral("icmsConfigPadrao"), icmsConfigPadrao.value())
        .field(QStringLiteral("dataUltimaVerificacao"), dataUltimaVerificacao.value())
        .field(QStringLiteral("pisCofinsConfigPadrao"), pisCofinsConfigPadrao.value())
        .field(QStringLiteral("complementos"), int(complementos.value().size()))
        .field(QStringLiteral("iFoodConfigurado"), iFoodConfigurado.value())
        .field(QStringLiteral("balancaTileAberto"), balancaTileAberto.value())
        .field(QStringLiteral("canDelete"), canDelete())
        .field(QStringLiteral("complementoSelecionado"),
               complementoSelecionado() ? complementoSelecionado()->nome.value().value_or(QString()) : QString())
        .field(QStringLiteral("limiteMinimo"), limiteMinimo())
        .field(QStringLiteral("limiteMaximo"), limiteMaximo())
        .field(QStringLiteral("catalogoOnlineAtivado"), catalogoOnlineAtivado.value())
        .field(QStringLiteral("codigoProdutoBalancaEtiquetadoraHabilitado"), codigoProdutoBalancaEtiquetadoraHabilitado.value())
        .field(QStringLiteral("menuDigitalHabilitado"), menuDigitalHabilitado.value())
        .field(QStringLiteral("usarPrecoDiferenteCatalogo"), usarPrecoDiferente(EnumPlataformaVenda::catalogoOnline))
        .field(QStringLiteral("usarPrecoDiferenteMenu"), usarPrecoDiferente(EnumPlataformaVenda::menuDigital))
        .field(QStringLiteral("usarPrecoDiferenteIFood"), usarPrecoDiferente(EnumPlataformaVenda::iFood))
        .text();
}
