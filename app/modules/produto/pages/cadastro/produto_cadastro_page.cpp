/*
 * Builds the product registration form and keeps its widgets and the controller's current product
 * store in step. Typing writes into the store; the store's property notifiers and the explicit
 * refresh methods write back into the widgets, with g_escrevendo marking those writes as not
 * typed. Price edits recalculate the linked prices in the store at once and rewrite the four price
 * fields a moment later. When the controller swaps the product, ligarProduto() must rebind the
 * notifiers to the new store, and after a load, clone or import atualizarCampos() refreshes the
 * whole form. Saving and deleting go through the controller, whose callbacks close the page.
 */
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"

#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

#include "app/app_controller.h"
#include "app/modules/produto/components/cadastro_automatico_produto_dialog.h"
#include "app/modules/produto/exceptions/csosn_invalido_exception.h"
#include "app/modules/produto/pages/cadastro/components/form_text_area.h"
#include "app/modules/produto/pages/cadastro/components/produto_codigos_barras_expanded.h"
#include "app/modules/produto/pages/cadastro/components/produto_complementos_expanded.h"
#include "app/modules/produto/pages/cadastro/components/produto_multissabor_expanded.h"
#include "app/modules/produto/pages/cadastro/components/produto_plataformas_venda_expanded.h"
#include "app/modules/produto/pages/cadastro/components/produto_producao_expanded.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_escrita.h"
#include "app/modules/produto/pages/cadastro/tour_overlay.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include "app/shared/components/camera/crop_image_widget.h"
#include "app/shared/components/camera/image_cropper.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Upper limit shared by the number fields through maximo(): twelve integer digits.
constexpr double kMaximo = 999999999999.0;

// A number typed in a pt_BR field; blank counts as 0.
double numero(const QString &t) {
    if (ext::isNullOrWhiteSpace(t)) return 0;
    try {
        return ext::convertToDouble(t);
    } catch (const std::exception &) {
        return 0;
    }
}

// Builds the validator for a number field. With formato set, the number format is checked ahead of
// the upper limit; without it, only the limit is checked.
FieldValidator maximo(bool formato = false) {
    std::vector<ValidatorPtr> v;
    if (formato) v.push_back(std::make_shared<DoubleValidator>());
    v.push_back(std::make_shared<ValorMaximoValidator>(kMaximo));
    return InputValidator(v).callback();
}

} // namespace

// What the user typed, once the field's mask has shaped it (programmatic
// writes do not come here).
void aoEditar(FormTextField *f, std::function<void(const QString &)> h) {
    // Listens to textEdited, which QLineEdit emits for user input and not for setText, so a
    // handler that leads to a rewrite of the fields does not trigger itself. The field is also the
    // context object, so the connection ends with it.
    QObject::connect(f->edit(), &QLineEdit::textEdited, f, [f, h = std::move(h)] { h(f->edit()->text()); });
}

namespace {
// Places the widgets side by side with equal stretch, so two fields share the row half and half.
// The zero margins keep the row aligned with the full-width fields above it, and the layout hands
// the widgets over to the new parent.
QWidget *linha(QList<QWidget *> ws) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (auto *x : ws) h->addWidget(x, 1);
    return w;
}

QLabel *sufixo(const QString &t) {
    auto *l = new QLabel(t);
    l->setContentsMargins(6, 0, 6, 0);
    return l;
}

QToolButton *botaoBarra(const QIcon &icone, const QString &dica, const QString &nome) {
    auto *b = new QToolButton;
    b->setIcon(icone);
    b->setIconSize(QSize(20, 20));
    b->setToolTip(dica);
    b->setObjectName(nome);
    b->setAutoRaise(true);
    b->setFixedSize(48, 48);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QIcon iconeClonar() { return app_icons::icon(AppIcon::copy, AppTheme::fontColor(), 20); }

QIcon iconeImportar() { return app_icons::icon(AppIcon::barcode, AppTheme::fontColor(), 20); }

// The margin: digits from the right with 2 decimals; one "-" in front only
// when it was typed there and the rest is not zero; the cursor at the end.
class MargemFormatter : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &, const TextEditValue &v) override {
        // The sign is read before extractNumbers() drops everything but digits. "-01234" leaves
        // "01234", the leading zero goes, and "1234" becomes "12,34", then "-12,34".
        const bool negativo = v.text.trimmed().startsWith(QLatin1Char('-'));
        QString digitos = ext::extractNumbers(v.text);
        while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
        // The loop above keeps at least one digit, so "000" ends as "0" and shows "0,00", which
        // takes no sign. Text without digits, a lone "-" included, gives an empty field.
        QString t = digitos.isEmpty() ? QString() : mask_format::decimal(digitos, 2);
        if (negativo && !t.isEmpty() && t != QLatin1String("0,00")) t.prepend(QLatin1Char('-'));
        return TextEditValue::collapsedAtEnd(t);
    }
};

// The pictures for the photo area: the crop page over the form, several files
// allowed, waited for like a dialog: until it answers or leaves the stack.
QList<QByteArray> escolherFotos(QWidget *, std::function<void(int)> checar) {
    // Without a navigator there is nowhere to show the page, so the answer is an empty list and
    // the page is not even created.
    modular::Navigator *nav = modular::Modular::navigator();
    if (!nav) return {};
    auto *page = new CropImageWidget(std::make_shared<CropImageController>(), std::move(checar), true);
    // The result is shared between this function and the page's finished handler. It stays unset
    // when the page leaves the stack without answering, and the return below then turns it into an
    // empty list, so callers see no difference between cancelling and choosing nothing.
    auto resultado = std::make_shared<std::optional<QList<QByteArray>>>();
    modular::Modular::awaitAnswer([&](modular::ResultCallback fim) {
        QObject::connect(page, &CropImageWidget::finished, page, [resultado, fim](const std::optional<QList<QByteArray>> &r) {
            *resultado = r;
            fim({});
        });
        // The same callback goes to pushPage() and to the finished handler, so the wait ends
        // whether the page answers or is popped. start() is queued with a zero timer to run from
        // the event loop, after the page has been pushed, and is dropped if the page is destroyed
        // first.
        nav->pushPage(page, {}, fim);
        QTimer::singleShot(0, page, [page] { page->start(); });
    });
    return resultado->value_or(QList<QByteArray>{});
}

// Closes the page with its result. An invalid QVariant means there is no record to return, which
// is the case both after a delete and after simply leaving.
void fecharCom(QWidget *page, const QVariant &resultado) {
    modular::Modular::popPage(page, resultado);
}

}  // namespace


// Opens the record in the controller before montar(), so the widgets are first filled from the
// right product. copiaFiscal_ is a separate store, a clone of the record or a fresh product, so
// later edits to the form's product do not reach it. The callbacks capture this and write to
// fields that are null until montar() has run, so they must not fire before the constructor ends.
ProdutoCadastroPage::ProdutoCadastroPage(std::shared_ptr<ProdutoCadastroController> controller, std::optional<ProdutoDto> registro,
                                         std::shared_ptr<AppController> app, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), app_(std::move(app)), comRegistro_(registro.has_value()) {
    setObjectName(QStringLiteral("ProdutoCadastroPage"));
    if (registro) {
        controller_->abrir(*registro);
        copiaFiscal_ = controller_->produto.value()->clone();
    } else {
        copiaFiscal_ = ProdutoStore::novo();
    }
    controller_->setOnAfterLoad([this] { atualizarCampos(); });
    controller_->aoSalvar = [this](const ProdutoDto &r) { fecharCom(this, QVariant::fromValue(r)); };
    controller_->aoDeletar = [this] { fecharCom(this, {}); };
    montar();
}

// The controller is shared and may outlive the page, while the notifiers and callbacks hold a raw
// this. Both are dropped here, before the members and child widgets go, so a late change in the
// controller cannot reach a destroyed page.
ProdutoCadastroPage::~ProdutoCadastroPage() {
    produtoNotifiers_.clear();
    notifiers_.clear();
    controller_->setOnAfterLoad({});
    controller_->aoSalvar = {};
    controller_->aoDeletar = {};
}

// Searches the whole widget tree by object name and gives nullptr when there is no match. It works
// for the general fields because camposGerais() copies each inner edit's name to the FormTextField
// around it.
FormTextField *ProdutoCadastroPage::campo(const QString &label) const {
    for (auto *f : findChildren<FormTextField *>())
        if (f->objectName() == label) return f;
    return nullptr;
}

QWidget *ProdutoCadastroPage::secao(const QString &nome) const { return findChild<QWidget *>(nome); }

// Creates the widgets in the order they appear on the form, then wires the notifiers. The first
// ligarProduto() and atualizarVisibilidade() come last because they write to fields and look up
// sections that must already exist.
void ProdutoCadastroPage::montar() {
    clonar_ = botaoBarra(iconeClonar(), QStringLiteral("Clonar produto"), QStringLiteral("Clonar produto"));
    connect(clonar_, &QToolButton::clicked, this, [this] { clonar(); });
    importar_ = botaoBarra(iconeImportar(), QStringLiteral("Importar produto através do código de barras"),
                           QStringLiteral("Botão - Cadastro automático produto"));
    connect(importar_, &QToolButton::clicked, this, [this] { importar(); });

    QList<QWidget *> campos;
    // A lasting host for the photo area: only its content is replaced when the controller's photos
    // change, so the area keeps its place at the top of the form.
    fotosHost_ = new QWidget;
    fotosHost_->setObjectName(QStringLiteral("fotos"));
    new QVBoxLayout(fotosHost_);
    fotosHost_->layout()->setContentsMargins(0, 0, 0, 0);
    campos << fotosHost_ << camposGerais();

    auto &c = *controller_;
    campos << new ProdutoMultissaborExpanded(app_, c);
    auto *balanca = new CodigoProdutoBalancaEtiquetadoraExpanded(c);
    campos << balanca;
    campos << new ProdutoComplementosExpanded(app_, c);
    auto *plataformas = new ProdutoPlataformasVendaExpanded(c);
    campos << plataformas;
    campos << new ProdutoCodigosBarrasExpanded(c);

    // Choosing a print point refreshes the whole form through atualizarCampos(). Clearing only
    // empties the store's property, and the notifier set up in ligarProduto() then blanks the
    // text.
    pontoImpressao_ = new BuscaWidget({.label = QStringLiteral("Ponto de impressão"),
                                       .onTap =
                                           [this] {
                                               controller_->selecionarPontoImpressao([this](bool escolheu) {
                                                   if (escolheu) atualizarCampos();
                                               });
                                           },
                                       .onClear = [this] { controller_->produto.value()->pontoImpressao = std::nullopt; }});
    pontoImpressao_->setObjectName(QStringLiteral("Ponto de impressão"));
    campos << new PontoImpressaoExpanded(pontoImpressao_);
    ingredientes_ = new FormTextArea({.label = QStringLiteral("Ingredientes"),
                                      .onChanged = [this](const QString &t) { controller_->produto.value()->ingredientes = t; }});
    modoPreparo_ = new FormTextArea({.label = QStringLiteral("Modo de preparo"),
                                     .onChanged = [this](const QString &t) { controller_->produto.value()->modoPreparo = t; }});
    campos << new ProdutoProducaoExpanded(ingredientes_, modoPreparo_);
    campos << secaoFiscal();

    ScaffoldForm::Options o;
    o.extraActions = {clonar_, importar_};
    o.onSave = [this] { onSave(); };
    // Every attempt to leave ends the tour first.
    o.onBack = [this] { encerrarTour(); };
    scaffold_ = new ScaffoldForm(QStringLiteral("Produto"), controller_.get(), campos, o, this);
    connect(scaffold_, &ScaffoldForm::left, this, [this] { fecharCom(this, {}); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);

    auto visibilidade = [this] { atualizarVisibilidade(); };
    // These flags belong to the controller, not to the product, so their notifiers go in
    // notifiers_ and survive a change of product.
    for (auto *p : {&c.jaFoiClonado, &c.iFoodConfigurado, &c.catalogoOnlineAtivado, &c.menuDigitalHabilitado,
                    &c.codigoProdutoBalancaEtiquetadoraHabilitado, &c.possuiNFCe})
        notifiers_.push_back(p->addNotifier(visibilidade));
    notifiers_.push_back(c.produto.addNotifier([this] { ligarProduto(); }));
    // Rebuilds the photo area from the controller's current photos. The widget receives them by
    // reference, so the empty lambda on destroyed is there for its capture alone: it holds fotos
    // for as long as the widget exists, even if the controller has moved on to another list.
    auto areaFotos = [this] {
        QLayout *l = fotosHost_->layout();
        limparLista(l);
        const auto fotos = controller_->fotos.value();
        auto *w = new ProdutoFotosCadastroWidget(*fotos, &escolherFotos);
        // The area edits the photos it was given until it is gone.
        connect(w, &QObject::destroyed, w, [fotos] {});
        l->addWidget(w);
    };
    notifiers_.push_back(c.fotos.addNotifier(areaFotos));
    areaFotos();
    Q_UNUSED(balanca);
    Q_UNUSED(plataformas);
    ligarProduto();
    atualizarVisibilidade();
}

QWidget *ProdutoCadastroPage::camposGerais() {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    // Looks the product up at each call instead of keeping a pointer. The controller can replace
    // the store after the fields are built, and a handler holding the old one would write into a
    // product no longer on the form.
    auto store = [this] { return controller_->produto.value(); };

    // The description reaches the store on each change as well as on save. The g_escrevendo check
    // keeps text set by atualizarCampos() from being written back as if it had been typed.
    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .onSaved = [store](const QString &t) { store()->descricao = t; },
                                    .onChanged =
                                        [store](const QString &t) {
                                            if (!g_escrevendo) store()->descricao = t;
                                        },
                                    .objectName = QStringLiteral("Descrição")});
    detalhada_ = new FormTextArea(
        {.label = QStringLiteral("Descrição detalhada"), .onSaved = [store](const QString &t) { store()->descricaoDetalhada = t; }});

    unidade_ = new BuscaWidget({.label = QStringLiteral("Unidade"),
                                .required = true,
                                .onTap = [this] { controller_->selecionarUnidade(); },
                                .onClear = [store] { store()->setProdUnidade(ProdUnidadeDto()); }});
    grupo_ = new BuscaWidget({.label = QStringLiteral("Grupo"),
                              .required = true,
                              .onTap =
                                  [this] {
                                      // The subgroup search follows only when the store's subgroup
                                      // has no description after the group is chosen. If it
                                      // already has one, or the user picked no group, nothing more
                                      // opens.
                                      controller_->selecionarGrupo([this](bool escolheu) {
                                          if (!escolheu) return;
                                          // Several subgroups: the user picks one right away.
                                          if (ext::isNullOrWhiteSpace(
                                                  controller_->produto.value()->prodSubgrupo.value().descricao.value_or(QString())))
                                              comErroNaTela(this, [this] { controller_->selecionarSubgrupo(); });
                                      });
                                  },
                              .onClear = [store] { store()->clearProdGrupo(); }});
    subgrupo_ = new BuscaWidget({.label = QStringLiteral("Subgrupo"),
                                 .required = true,
                                 .onTap = [this] { comErroNaTela(this, [this] { controller_->selecionarSubgrupo(); }); },
                                 .onClear = [store] { store()->clearProdSubgrupo(); }});
    for (auto [b, n] : {std::pair{unidade_, "Unidade"}, {grupo_, "Grupo"}, {subgrupo_, "Subgrupo"}}) b->setObjectName(QString::fromUtf8(n));

    auto numerico = [](FormTextField *f) { f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly); };
    estoque_ = new FormTextField({.label = QStringLiteral("Estoque"),
                                  .validator = maximo(),
                                  .onSaved = [store](const QString &t) { store()->qtdEstoque = numero(t); },
                                  .objectName = QStringLiteral("Estoque")});
    estoqueMinimo_ = new FormTextField({.label = QStringLiteral("Estoque mínimo"),
                                        .validator = maximo(),
                                        .onSaved = [store](const QString &t) { store()->qtdEstoqueMinimo = numero(t); },
                                        .objectName = QStringLiteral("Estoque mínimo")});

    // Makes the edit handler for one price field: it stores the typed number through the member
    // pointer, then recalculates with origem telling which figure the user changed. Typing "12,50"
    // in venda_ sets precoVenda to 12.5, recalculates from the sale price, passes that price to
    // each platform that has none of its own and schedules the rewrite of the fields. Edits to the
    // costs skip the platform step.
    auto preco = [this, store](EnumOrigemCalculoPrecoVenda origem, QProperty<double> ProdutoStore::*campo) {
        return [this, store, origem, campo](const QString &t) {
            auto p = store();
            ((*p).*campo) = numero(t);
            p->calcularPrecoVenda(origem);
            if (origem == EnumOrigemCalculoPrecoVenda::PrecoVenda)
                // Platforms without a price of their own follow the sale price.
                for (auto plataforma : {EnumPlataformaVenda::catalogoOnline, EnumPlataformaVenda::menuDigital, EnumPlataformaVenda::iFood})
                    if (!controller_->usarPrecoDiferente(plataforma))
                        controller_->setPrecoDiferentePlataforma(ext::moneyWithoutSymbol(p->precoVenda.value()), plataforma);
            agendarPrecos();
        };
    };
    custo_ = new FormTextField({.label = QStringLiteral("Preço de custo"),
                                .validator = maximo(),
                                .onSaved = [store](const QString &t) { store()->precoCusto = numero(t); },
                                .formatters = {InputMasked::currency()},
                                .objectName = QStringLiteral("Preço de custo")});
    outros_ = new FormTextField({.label = QStringLiteral("Outros custos"),
                                 .validator = maximo(true),
                                 .onSaved = [store](const QString &t) { store()->outrosCustos = numero(t); },
                                  .formatters = {InputMasked::decimal(2)},
                                 .objectName = QStringLiteral("Outros custos")});
    // A margin may be negative, so this field uses MargemFormatter, which keeps a leading "-".
    margem_ = new FormTextField({.label = QStringLiteral("Margem"),
                                 .validator = maximo(),
                                 .onSaved = [store](const QString &t) { store()->margem = numero(t); },
                                 .formatters = {std::make_shared<MargemFormatter>()},
                                 .objectName = QStringLiteral("Margem")});
    venda_ = new FormTextField({.label = QStringLiteral("Preço de venda"),
                                .validator = maximo(true),
                                .onSaved = [store](const QString &t) { store()->precoVenda = numero(t); },
                                .formatters = {InputMasked::currency()},
                                .objectName = QStringLiteral("Preço de venda")});
    // campo() compares the object name of the FormTextField itself, so the name given to the inner
    // edit is repeated on the outer widget.
    for (auto *f : {descricao_, estoque_, estoqueMinimo_, custo_, outros_, margem_, venda_}) f->setObjectName(f->edit()->objectName());
    // These handlers keep the store current while the user types; onSaved writes the field's
    // number again when the form is saved. Stock takes no part in the price calculation, so its
    // two handlers only store the value.
    aoEditar(estoque_, [store](const QString &t) { store()->qtdEstoque = numero(t); });
    aoEditar(estoqueMinimo_, [store](const QString &t) { store()->qtdEstoqueMinimo = numero(t); });
    aoEditar(custo_, preco(EnumOrigemCalculoPrecoVenda::PrecoCusto, &ProdutoStore::precoCusto));
    aoEditar(outros_, preco(EnumOrigemCalculoPrecoVenda::OutrosCustos, &ProdutoStore::outrosCustos));
    aoEditar(venda_, preco(EnumOrigemCalculoPrecoVenda::PrecoVenda, &ProdutoStore::precoVenda));
    aoEditar(margem_, [this](const QString &t) { aoAlterarMargem(t); });
    for (auto *f : {estoque_, estoqueMinimo_, custo_, outros_, margem_, venda_}) numerico(f);
    custo_->addTrailing(sufixo(QStringLiteral("R$")));
    venda_->addTrailing(sufixo(QStringLiteral("R$")));
    outros_->addTrailing(sufixo(QStringLiteral("%")));
    margem_->addTrailing(sufixo(QStringLiteral("%")));

    col->addWidget(descricao_);
    col->addWidget(detalhada_);
    col->addWidget(unidade_);
    col->addWidget(grupo_);
    col->addWidget(subgrupo_);
    col->addWidget(linha({estoque_, estoqueMinimo_}));
    col->addWidget(linha({custo_, outros_}));
    col->addWidget(linha({margem_, venda_}));
    return w;
}

// Does for the margin what the preco handlers do for the costs: store, recalculate with the margin
// as origin, and leave the text to the scheduled rewrite.
void ProdutoCadastroPage::aoAlterarMargem(const QString &texto) {
    auto p = controller_->produto.value();
    p->margem = numero(texto);
    p->calcularPrecoVenda(EnumOrigemCalculoPrecoVenda::Margem);
    agendarPrecos();
}

// Joins a burst of keystrokes into one rewrite. With keys at 0, 40 and 80 ms, the first schedules
// the write and the others return early. The write at about 100 ms reads the store when it runs,
// so it includes the third key.
void ProdutoCadastroPage::agendarPrecos() {
    if (precosAgendados_) return;
    precosAgendados_ = true;
    // Counted as the typing's work until written: a key typed meanwhile
    // waits for the prices, as it does typed slowly.
    teclas_adiantadas::depois(100, this, [this] {
        // Cleared before writing, so the next edit can schedule a new rewrite.
        precosAgendados_ = false;
        escreverPrecos();
    });
}

// Formats the four linked prices from the store, including the field being typed in. A field whose
// text already matches is left alone, which keeps its cursor where it is; a focused field that is
// rewritten gets the cursor at the end so typing can go on there.
void ProdutoCadastroPage::escreverPrecos() {
    Escrevendo e(g_escrevendo);
    auto p = controller_->produto.value();
    auto escrever = [](FormTextField *f, const QString &t) {
        if (f->text() == t) return;
        f->setText(t);
        if (f->edit()->hasFocus()) f->edit()->setCursorPosition(t.size());
    };
    escrever(custo_, ext::moneyWithoutSymbol(p->precoCusto.value()));
    escrever(outros_, ext::numberFormat(p->outrosCustos.value(), 2));
    escrever(margem_, ext::numberFormat(p->margem.value(), 2));
    escrever(venda_, ext::moneyWithoutSymbol(p->precoVenda.value()));
}

void ProdutoCadastroPage::ligarProduto() {
    // Drops the notifiers bound to the previous store. They have a vector of their own because
    // this method also runs from a notifier held in notifiers_, which must not be destroyed while
    // it is executing.
    produtoNotifiers_.clear();
    auto p = controller_->produto.value();
    // Refreshes the picker texts, which come from nested records and not from typing. It reads the
    // controller's product again and does not use the outer p.
    auto textos = [this] {
        Escrevendo e(g_escrevendo);
        auto p = controller_->produto.value();
        unidade_->setText(p->prodUnidade.value().descricao.value_or(QString()));
        grupo_->setText(p->prodGrupo.value().descricao.value_or(QString()));
        subgrupo_->setText(p->prodSubgrupo.value().descricao.value_or(QString()));
        // A subgroup can be picked only once a group with a description is set.
        subgrupo_->setEnabledPicker(!ext::isNullOrWhiteSpace(p->prodGrupo.value().descricao.value_or(QString())));
        origem_->setText(p->origemMercadoria.value() ? p->origemMercadoria.value()->display() : QString());
        // Shows long descriptions from their beginning.
        for (auto *b : {unidade_, grupo_, subgrupo_, origem_}) b->edit()->setCursorPosition(0);
        pontoImpressao_->setText(p->pontoImpressao.value() ? p->pontoImpressao.value()->descricao.value_or(QString()) : QString());
        // A change of unit re-formats the typed stock to its decimals.
        const int casas = p->numeroCasasDecimaisEstoque.value();
        // Runs only when the number of decimals differs from the last one applied, so other
        // notifications leave the stock as typed. Going from 0 to 3 decimals, a stock of 2.5
        // becomes "2,500". The masks are changed before the texts, and the numbers come from the
        // store, not from the old text.
        if (casas != casasEstoque_) {
            casasEstoque_ = casas;
            estoque_->edit()->setFormatters({InputMasked::decimal(casas)});
            estoqueMinimo_->edit()->setFormatters({InputMasked::decimal(p->prodUnidade.value().numeroCasasDecimais.value_or(0))});
            estoque_->setText(ext::numberFormat(p->qtdEstoque.value(), casas));
            estoqueMinimo_->setText(ext::numberFormat(p->qtdEstoqueMinimo.value(), p->prodUnidade.value().numeroCasasDecimais.value_or(0)));
        }
    };
    // With multi-flavour on, stock and prices cannot be edited: the stock fields show zero and the
    // prices show what the store holds. The tax section is refreshed whether the option is on or
    // off.
    auto habilitados = [this] {
        const bool multi = controller_->produto.value()->multissaborHabilitado.value();
        for (auto *f : {estoque_, estoqueMinimo_, custo_, outros_, margem_, venda_}) f->setEnabledField(!multi);
        if (multi) {
            Escrevendo e(g_escrevendo);
            estoque_->setText(ext::numberFormat(0, casasEstoque_));
            estoqueMinimo_->setText(ext::numberFormat(0, 0));
            escreverPrecos();
        }
        atualizarFiscal();
    };
    // Only the properties registered from here on refresh the form by themselves. Others, such as
    // the description, the stock and the prices, do not notify it, so code that changes them must
    // call atualizarCampos() or, for the prices, escreverPrecos().
    for (auto *n : {&p->prodUnidade}) produtoNotifiers_.push_back(n->addNotifier(textos));
    produtoNotifiers_.push_back(p->prodGrupo.addNotifier(textos));
    produtoNotifiers_.push_back(p->prodSubgrupo.addNotifier(textos));
    produtoNotifiers_.push_back(p->origemMercadoria.addNotifier(textos));
    produtoNotifiers_.push_back(p->pontoImpressao.addNotifier(textos));
    produtoNotifiers_.push_back(p->numeroCasasDecimaisEstoque.addNotifier(textos));
    produtoNotifiers_.push_back(p->multissaborHabilitado.addNotifier(habilitados));
    for (auto *b : {&p->produtoFinanceiro, &p->producaoPropria})
        produtoNotifiers_.push_back(b->addNotifier([this] { atualizarFiscal(); }));
    produtoNotifiers_.push_back(p->sitTribIcms.addNotifier([this] { atualizarFiscal(); }));
    // No unit has -1 decimals, so this makes the next textos() apply the masks and stock texts
    // even if the new product uses the same decimals as the last.
    casasEstoque_ = -1;
    // addNotifier() reports later changes only, so both run once by hand. textos() goes first
    // because it sets casasEstoque_, which habilitados() uses to format the zero stock.
    textos();
    habilitados();
}

// Writes the texts under the g_escrevendo guard, then rebinds and rebuilds the rest from the
// store. The stock fields are not written in the block: resetting casasEstoque_ leaves them to
// ligarProduto().
void ProdutoCadastroPage::atualizarCampos() {
    {
        Escrevendo e(g_escrevendo);
        auto p = controller_->produto.value();
        descricao_->setText(p->descricao.value());
        detalhada_->setText(p->descricaoDetalhada.value().value_or(QString()));
        ingredientes_->setText(p->ingredientes.value().value_or(QString()));
        modoPreparo_->setText(p->modoPreparo.value().value_or(QString()));
        ncm_->setText(p->ncm.value().value_or(QString()));
        exTipi_->setText(p->exTipi.value().value_or(QString()));
        cest_->setText(p->cest.value().value_or(QString()));
        // The platform prices are kept as text in the controller and are set before refazer()
        // rebuilds the sections below.
        controller_->precoIFoodTexto = ext::moneyWithoutSymbol(p->precoVendaIFood());
        controller_->precoCatalogoTexto = ext::moneyWithoutSymbol(p->precoVendaCatalogoOnline());
        controller_->precoMenuTexto = ext::moneyWithoutSymbol(p->precoVendaMenuDigital());
        escreverPrecos();
        casasEstoque_ = -1;
    }
    ligarProduto();
    for (auto *s : findChildren<SecaoProduto *>()) s->refazer();
    atualizarConfiguracaoFiscalProduto();
    atualizarVisibilidade();
}

// Safe to repeat, since it derives visibility from the current flags each time. Cloning is offered
// only on a form opened without a record and not cloned yet, and the platforms section appears if
// at least one of the three platforms is available.
void ProdutoCadastroPage::atualizarVisibilidade() {
    auto &c = *controller_;
    clonar_->setVisible(!comRegistro_ && !c.jaFoiClonado.value());
    if (auto *s = secao(QStringLiteral("Balança etiquetadora"))) s->setVisible(c.codigoProdutoBalancaEtiquetadoraHabilitado.value());
    if (auto *s = secao(QStringLiteral("Plataformas de venda")))
        s->setVisible(c.iFoodConfigurado.value() || c.catalogoOnlineAtivado.value() || c.menuDigitalHabilitado.value());
    if (fiscal_) {
        // Hides the widget around the tax tile, not just the tile. The section stays hidden until
        // the company data is there and says it is a legal entity. That data has no notifier here,
        // so the refresh after a load is what brings the section up.
        fiscal_->parentWidget()->setVisible(c.dadosEmpresa && c.dadosEmpresa->isPessoaJuridica());
        // Opens the tax section by itself at most once when NFC-e is in use. The mark stays on the
        // widget, so a user who closes the section does not see it reopen at the next refresh; it
        // is set before tap() so a refresh caused by the tap cannot toggle it again.
        if (c.possuiNFCe.value() && !fiscal_->isExpanded() && !fiscal_->property("tocado").toBool()) {
            fiscal_->setProperty("tocado", true);
            fiscal_->tap();
        }
    }
}

// Runs the controller's save in stages behind a progress dialog. Success closes the page through
// the aoSalvar callback, not here. Only the CSOSN error is handled, with an extra button that
// lists the accepted codes; other exceptions pass on to the caller.
void ProdutoCadastroPage::onSave() {
    try {
        LoadingDialog::emEtapas(this, ScaffoldForm::textoSalvando(), controller_->gravacaoEmEtapas());
    } catch (const CSOSNInvalidoException &e) {
        QPointer<ProdutoCadastroPage> self(this);
        DialogAction detalhes([self](QWidget *parent) -> QWidget * {
            auto *b = new TextButton(QStringLiteral("DETALHES"), [parent] {
                auto *texto = new QLabel(QStringLiteral("Na venda para consumidor final com produto de produção própria é possível "
                                                        "utilizar os seguintes CSOSN:\n 102, 103, 300, 400 ou 900."));
                texto->setWordWrap(true);
                DefaultDialogOptions o;
                o.showCancelButton = false;
                // The OK action is created before the dialog it closes, so it captures the address
                // of d, which is filled in once the dialog exists. Both live on this stack frame,
                // and the button can be pressed only while runModal() is running.
                DefaultDialog *d = nullptr;
                o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("OK"), [&d] { d->closeWith(true); }, QStringLiteral("OK"))};
                o.objectName = QStringLiteral("CSOSN detalhes");
                DefaultDialog dialog(texto, o, parent);
                d = &dialog;
                DefaultDialog::runModal(&dialog);
            }, parent);
            b->setObjectName(QStringLiteral("DETALHES"));
            return b;
        });
        ErrorDialog::show(this, QStringLiteral("CSOSN inválido para produtos de produção própria."), captureStackTrace(), detalhes);
    }
}

bool ProdutoCadastroPage::salvar() { return scaffold_->saveProcedure(); }

// On failure the form stays as it was and only the message is shown. On success the clone becomes
// the basis for copiaFiscal_ before atualizarCampos() refreshes the fields and the tax
// configuration.
void ProdutoCadastroPage::clonar() {
    controller_->clonarProduto([this](std::exception_ptr erro) {
        if (erro) {
            ErrorDialog::show(this, currentExceptionText(erro), std::nullopt);
            return;
        }
        copiaFiscal_ = controller_->produto.value()->clone();
        atualizarCampos();
    });
}

void ProdutoCadastroPage::importar() {
    encerrarTour();
    QString codigo;
    const auto ativos = controller_->codigosBarrasAtivos();
    // The first active barcode is offered as the starting code; with none active the dialog opens
    // with an empty one.
    if (!ativos.empty()) codigo = ativos.front().codigoBarra;
    comErroNaTela(this, [&] {
        if (!CadastroAutomaticoProdutoDialog::show(this, *controller_, codigo)) return;
        // Copied straight after the import, before the refresh below applies the tax
        // configuration, so the imported PIS/COFINS situation is still at hand when it is put back
        // further down.
        copiaFiscal_ = controller_->produto.value()->clone();
        sincronizarCamposFiscais_ = true;
        atualizarCampos();
        // The imported situation when the product keeps its own, else the default's.
        auto p = controller_->produto.value();
        if (!controller_->pisCofinsConfigPadrao.value()) p->sitTribPisCofins = copiaFiscal_->sitTribPisCofins.value();
        // Called a second time because sitTribPisCofins is not among the properties ligarProduto()
        // watches, so the assignment above does not refresh the tax fields.
        atualizarConfiguracaoFiscalProduto();
        // The values came from the import and not from typing, so the form is marked as changed by
        // hand.
        controller_->formChanged = true;
    });
}

// A widget can be shown many times, so the flag limits the tour to the first. The short delay lets
// the page appear before the overlay covers it, and the timer is dropped if the page is destroyed
// meanwhile.
void ProdutoCadastroPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (tourIniciado_) return;
    tourIniciado_ = true;
    QTimer::singleShot(200, this, [this] { iniciarTour(); });
}

// The tour is optional: without an app controller, with a configuration that is missing or fails
// to load, or once it has been seen, the form simply opens without it.
void ProdutoCadastroPage::iniciarTour() {
    if (!app_) return;
    std::optional<AppConfigDto> config;
    try {
        config = app_->config.appConfig();
    } catch (const std::exception &) {
        return;
    }
    if (!config || config->tutorialCadastroAutomaticoProduto) return;
    tour_ = new TourOverlay(window(), importar_, QStringLiteral("Cadastre seus produtos automaticamente"),
                            QStringLiteral("O cadastro automático de produtos consulta nosso servidor online com milhares de produtos e "
                                           "lhe ajuda a cadastrá-los com dados como descrição, tributação e foto."));
    tour_->setObjectName(QStringLiteral("Botão - Cadastro automático produto"));
    auto app = app_;
    connect(tour_, &TourOverlay::encerrado, this, [app] {
        try {
            // Reads the configuration again when the tour ends instead of reusing the one from its
            // start, so settings changed in between are not overwritten. The tour counts as seen
            // only at this point.
            if (auto c = app->config.appConfig()) {
                c->tutorialCadastroAutomaticoProduto = true;
                app->updateConfig(*c);
            }
        } catch (const std::exception &) {
            // The tour shows again next time.
        }
    });
    tour_->show();
}

// Can be called at any time: tour_ is a QPointer, null before the tour starts and again once the
// overlay is deleted.
void ProdutoCadastroPage::encerrarTour() {
    if (tour_) tour_->encerrar();
}
