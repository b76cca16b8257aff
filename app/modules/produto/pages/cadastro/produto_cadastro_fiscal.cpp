// The "Fiscal" section of the product form: options, codes and origin, ICMS
// and PIS/COFINS with their default switches. While a default applies the
// product shows the default's values and `copiaFiscal_` keeps its own.
#include "app/app_controller.h"
#include "app/modules/produto/pages/cadastro/components/secao_produto.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_escrita.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "platform/observable/observable.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/search/fiscal/fiscal_search_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Blank text and text that convertToDouble rejects by throwing both read as 0, so a half-typed
// number never throws out of the edit and save handlers that call this.
double numeroOuZero(const QString &t) {
    if (ext::isNullOrWhiteSpace(t)) return 0;
    try {
        return ext::convertToDouble(t);
    } catch (const std::exception &) {
        return 0;
    }
}

// Only blank text gives no value. Text that can't be parsed goes through numeroOuZero and comes
// back as 0, so "" is nothing while "abc" is at most a zero.
std::optional<double> numeroOuNada(const QString &t) {
    if (ext::isNullOrWhiteSpace(t)) return std::nullopt;
    return numeroOuZero(t);
}

// Returns a widget without a parent; the caller's layout adopts it. The layout makes `caixa` a
// child of that widget, and atualizarFiscal counts on this when it hides an option through the
// checkbox's parentWidget(). Putting another widget between the two would leave the subtitle on
// screen.
QWidget *opcao(QCheckBox *caixa, const QString &subtitulo) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 4);
    col->setSpacing(0);
    col->addWidget(caixa);
    auto *s = textoSecao(subtitulo);
    s->setContentsMargins(24, 0, 0, 0);
    col->addWidget(s);
    return w;
}

// Builds a validator that looks at length alone. Empty text passes, which keeps the codes
// optional: with n == 8, "" and "12345678" give no error and "1234567" gives `mensagem`. Both
// arguments are captured by value because the validator runs long after this call returns.
FieldValidator tamanho(std::function<bool(int)> aceito, QString mensagem) {
    return [aceito, mensagem](const QString &t) -> std::optional<QString> {
        if (t.isEmpty() || aceito(int(t.size()))) return std::nullopt;
        return mensagem;
    };
}

void apenasDigitos(FormTextField *f, int maximo) {
    f->edit()->setMaxLength(maximo);
    // The hint only guides virtual keyboards; the validator below is what stops other characters
    // typed on a physical one.
    f->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // `\d*` also matches empty text, so the field can be cleared. The line edit is the validator's
    // parent and deletes it.
    f->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), f->edit()));
}

}  // namespace

// Builds the section once and returns it without a parent, for the caller to place. Nothing here
// fills in the current state: atualizarConfiguracaoFiscalProduto and atualizarFiscal do that.
// Checkboxes and pickers write to the product or the controller at once, while text fields write
// to the product through onSaved.
QWidget *ProdutoCadastroPage::secaoFiscal() {
    // Looks the product up at each call instead of capturing it, so a handler that runs later
    // writes to the product the controller holds by then.
    auto store = [this] { return controller_->produto.value(); };
    auto *corpo = new QWidget;
    auto *col = new QVBoxLayout(corpo);
    col->setContentsMargins(8, 0, 8, 8);
    fiscalNota_ = textoSecao(QStringLiteral("Ao selecionar os sabores para compor um produto multissabor, as informações fiscais "
                                            "utilizadas serão dos sabores individuais."));
    col->addWidget(fiscalNota_);
    // Everything but the note goes in this one widget, so that atualizarFiscal can swap the whole
    // body for the note when the product is multi-flavour.
    fiscalCorpo_ = new QWidget;
    auto *fc = new QVBoxLayout(fiscalCorpo_);
    fc->setContentsMargins(0, 0, 0, 0);
    col->addWidget(fiscalCorpo_);

    financeiro_ = new QCheckBox(QStringLiteral("Produto financeiro"));
    financeiro_->setObjectName(QStringLiteral("Produto financeiro"));
    // `clicked` comes from the user and not from setChecked, so atualizarFiscal can set the boxes
    // from the product without running these handlers again. A switch to `toggled` would lose
    // that.
    connect(financeiro_, &QCheckBox::clicked, this, [this](bool v) {
        controller_->setProdutoFinanceiro(v);
        controller_->formChanged = true;
    });
    producaoPropria_ = new QCheckBox(QStringLiteral("Produção própria"));
    producaoPropria_->setObjectName(QStringLiteral("Produção própria"));
    connect(producaoPropria_, &QCheckBox::clicked, this, [this](bool v) {
        controller_->setProducaoPropria(v);
        controller_->formChanged = true;
    });
    auto *financeiroBox =
        opcao(financeiro_, QStringLiteral("Ao selecionar, será informado o CFOP 5949 na NFC-e, com os campos de impostos zerados."));
    financeiroBox->setObjectName(QStringLiteral("opção Produto financeiro"));
    fc->addWidget(financeiroBox);
    fc->addWidget(opcao(producaoPropria_, QStringLiteral("Ao selecionar, será informado o CFOP 5101 na NFC-e.")));

    ncm_ = new FormTextField({.label = QStringLiteral("Código NCM"),
                              .validator = tamanho([](int n) { return n == 8; }, QStringLiteral("NCM deve conter 8 dígitos.")),
                              .onSaved = [store](const QString &t) { store()->ncm = t; },
                              .objectName = QStringLiteral("Código NCM")});
    apenasDigitos(ncm_, 8);
    exTipi_ = new FormTextField({.label = QStringLiteral("EX TIPI"),
                                 .validator = tamanho([](int n) { return n == 2 || n == 3; },
                                                      QStringLiteral("EX TIPI deve conter 2 ou 3 dígitos")),
                                 .onSaved = [store](const QString &t) { store()->exTipi = t; },
                                 .objectName = QStringLiteral("EX TIPI")});
    exTipi_->edit()->setMaxLength(3);
    exTipi_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    cest_ = new FormTextField({.label = QStringLiteral("Código CEST"),
                               .validator = tamanho([](int n) { return n == 7; }, QStringLiteral("CEST deve conter 7 dígitos.")),
                               .onSaved = [store](const QString &t) { store()->cest = t; },
                               .objectName = QStringLiteral("Código CEST")});
    apenasDigitos(cest_, 7);
    // The outer widget takes the name of its inner edit, so a lookup by object name has to give
    // the type as well to tell the two apart.
    for (auto *f : {ncm_, exTipi_, cest_}) f->setObjectName(f->edit()->objectName());
    auto *codigos = new QWidget;
    auto *ch = new QHBoxLayout(codigos);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->addWidget(ncm_, 1);
    ch->addWidget(exTipi_, 1);
    fc->addWidget(codigos);
    fc->addWidget(cest_);

    // No default switch covers the origin, so unlike the ICMS and PIS/COFINS codes it goes to the
    // product alone, with no twin in `copiaFiscal_`. Closing the search without a choice keeps the
    // current origin.
    origem_ = new BuscaWidget({.label = QStringLiteral("Origem da mercadoria"),
                               .required = true,
                               .onTap =
                                   [this, store] {
                                       FiscalCodigoSearchWidget::open(OrigemMercadoriaSearchWidget(),
                                                                      [store](const std::optional<FiscalCodigoItem> &i) {
                                                                          if (i)
                                                                              store()->origemMercadoria =
                                                                                  OrigemMercadoriaDto::getByCodigo(i->codigo.toInt());
                                                                      });
                                   },
                               .onClear = [store] { store()->origemMercadoria = std::nullopt; }});
    origem_->setObjectName(QStringLiteral("Origem da mercadoria"));
    fc->addWidget(origem_);

    // ICMS
    icmsPadrao_ = new QCheckBox(QStringLiteral("Utilizar ICMS padrão"));
    icmsPadrao_->setObjectName(QStringLiteral("Utilizar ICMS padrão"));
    // The click has already toggled the box, but the handler ignores that and flips the
    // controller's flag. The refresh at the end then sets the box from the flag, so the flag stays
    // the one source of truth, even where the change did not go through.
    connect(icmsPadrao_, &QCheckBox::clicked, this, [this] {
        auto p = controller_->produto.value();
        if (p->produtoFinanceiro.value()) {
            // A financial product can't change the switch; the refresh puts back the tick that the
            // click has just altered.
            atualizarFiscal();
            return;
        }
        comErroNaTela(this, [&] {
            controller_->setIcmsConfigPadrao(!controller_->icmsConfigPadrao.value());
            // Leaving the default brings back the product's own values from the copy, since the
            // product has been showing the default's. Going the other way needs nothing here
            // beyond the controller call.
            if (!controller_->icmsConfigPadrao.value()) {
                // Lives to the end of this block, so it must be declared before the three writes
                // it groups.
                observable::Action batch;
                p->sitTribIcms = copiaFiscal_->sitTribIcms.value();
                // The copy may hold no rate, while the product receives a number: an empty own
                // rate comes back as 0.
                p->pRedBcEfetIcms = copiaFiscal_->pRedBcEfetIcms.value().value_or(0);
                p->pAliqEfetIcms = copiaFiscal_->pAliqEfetIcms.value().value_or(0);
            }
            controller_->formChanged = true;
        });
        atualizarConfiguracaoFiscalProduto();
    });
    fc->addWidget(icmsPadrao_);
    csosn_ = new BuscaWidget({.label = QStringLiteral("CSOSN ICMS"),
                              .onTap =
                                  [this] {
                                      FiscalCodigoSearchWidget::open(SituacaoTributariaIcmsSearchWidget(),
                                                                     [this](const std::optional<FiscalCodigoItem> &i) {
                                                                         if (!i) return;
                                                                         const auto s = SituacaoTributariaIcmsDto::getByCodigo(i->codigo);
                                                                         // Product and copy are written together. With the
                                                                         // product alone, turning the default on and off
                                                                         // again would bring back the older code from the
                                                                         // copy.
                                                                         controller_->produto.value()->setSitTribIcms(s);
                                                                         copiaFiscal_->setSitTribIcms(s);
                                                                         atualizarConfiguracaoFiscalProduto();
                                                                     });
                                  },
                              .onClear =
                                  [this] {
                                      controller_->produto.value()->setSitTribIcms(std::nullopt);
                                      // Clearing also has to reach the copy, or the removed code
                                      // would return the next time the default is turned off.
                                      copiaFiscal_->setSitTribIcms(std::nullopt);
                                      atualizarConfiguracaoFiscalProduto();
                                  }});
    csosn_->setObjectName(QStringLiteral("CSOSN ICMS"));
    fc->addWidget(csosn_);
    auto maximo = InputValidator({std::make_shared<ValorMaximoValidator>(999999999999.0)}).callback();
    reducao_ = new FormTextField({.label = QStringLiteral("Redução da base de cálculo efetiva"),
                                  .validator = maximo,
                                  .onSaved = [store](const QString &t) { store()->pRedBcEfetIcms = numeroOuZero(t); },
                                  .formatters = {InputMasked::decimal(2)},
                                  .objectName = QStringLiteral("Redução da base de cálculo efetiva")});
    // A blank rate is saved as no value, whereas a blank reduction above is saved as 0.
    aliquota_ = new FormTextField({.label = QStringLiteral("Alíquota do ICMS efetiva"),
                                   .validator = maximo,
                                   .onSaved = [store](const QString &t) { store()->pAliqEfetIcms = numeroOuNada(t); },
                                   .formatters = {InputMasked::decimal(2)},
                                   .objectName = QStringLiteral("Alíquota do ICMS efetiva")});
    // Edits go to the copy as they are typed, so the user's own figures outlast a spell on the
    // default. This must run for user edits only: if the default's values, written by the refresh,
    // came through here, they would replace the very figures the copy is there to keep.
    aoEditar(reducao_, [this](const QString &t) { copiaFiscal_->pRedBcEfetIcms = numeroOuZero(t); });
    aoEditar(aliquota_, [this](const QString &t) { copiaFiscal_->pAliqEfetIcms = numeroOuNada(t); });
    for (auto *f : {reducao_, aliquota_}) {
        f->setObjectName(f->edit()->objectName());
        f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        auto *pct = new QLabel(QStringLiteral("%"));
        pct->setContentsMargins(6, 0, 6, 0);
        f->addTrailing(pct);
        fc->addWidget(f);
    }

    // PIS/COFINS
    pisPadrao_ = new QCheckBox(QStringLiteral("Utilizar PIS/COFINS padrão"));
    pisPadrao_->setObjectName(QStringLiteral("Utilizar PIS/COFINS padrão"));
    // Works as the ICMS switch does, flipping the controller's flag and not trusting the box. A
    // single value is restored, so no grouping is needed.
    connect(pisPadrao_, &QCheckBox::clicked, this, [this] {
        auto p = controller_->produto.value();
        if (p->produtoFinanceiro.value()) {
            atualizarFiscal();
            return;
        }
        comErroNaTela(this, [&] {
            controller_->setPisCofinsConfigPadrao(!controller_->pisCofinsConfigPadrao.value());
            if (!controller_->pisCofinsConfigPadrao.value()) p->sitTribPisCofins = copiaFiscal_->sitTribPisCofins.value();
            controller_->formChanged = true;
        });
        atualizarConfiguracaoFiscalProduto();
    });
    fc->addWidget(pisPadrao_);
    cstPisCofins_ = new BuscaWidget({.label = QStringLiteral("CST PIS/COFINS"),
                                     .onTap =
                                         [this] {
                                             FiscalCodigoSearchWidget::open(
                                                 SituacaoTributariaPisCofinsSearchWidget(),
                                                 [this](const std::optional<FiscalCodigoItem> &i) {
                                                     if (!i) return;
                                                     const auto s = SituacaoTributariaPisCofinsDto::getByCodigo(i->codigo);
                                                     controller_->produto.value()->sitTribPisCofins = s;
                                                     // Kept in step with the product for the same reason
                                                     // as the ICMS code: this is the value restored when
                                                     // the default is turned off.
                                                     copiaFiscal_->sitTribPisCofins = s;
                                                     atualizarConfiguracaoFiscalProduto();
                                                 });
                                         },
                                     .onClear =
                                         [this] {
                                             controller_->produto.value()->sitTribPisCofins = std::nullopt;
                                             copiaFiscal_->sitTribPisCofins = std::nullopt;
                                             atualizarConfiguracaoFiscalProduto();
                                         }});
    cstPisCofins_->setObjectName(QStringLiteral("CST PIS/COFINS"));
    fc->addWidget(cstPisCofins_);

    auto *link = new TextButton(QStringLiteral("ACESSAR CONFIGURAÇÃO FISCAL PADRÃO"), [this] {
        const QString rota = route().module(QStringLiteral("configuracoes")).page(QStringLiteral("fiscal")).page(QStringLiteral("fiscal_saida")).to();
        // The defaults may have changed on the page just visited, so both are read again before
        // the fields are redrawn. The result the page hands back is not used.
        modular::Modular::to().push(rota, {}, [this](const QVariant &) {
            comErroNaTela(this, [this] {
                controller_->atualizarIcmsPadrao();
                controller_->atualizarPisCofinsPadrao();
            });
            atualizarConfiguracaoFiscalProduto();
        });
    });
    link->setObjectName(QStringLiteral("ACESSAR CONFIGURAÇÃO FISCAL PADRÃO"));
    // Kept so that atualizarFiscal can hide the link for financial products.
    linkPadrao_ = link;
    fc->addWidget(link, 0, Qt::AlignLeft);

    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("Fiscal"));
    auto *hc = new QVBoxLayout(holder);
    hc->setContentsMargins(0, 0, 0, 0);
    ExpansionTileDefault::Options o;
    o.leading = iconeSecao(AppIcon::receipt);
    fiscal_ = new ExpansionTileDefault(new QLabel(QStringLiteral("Fiscal")), {corpo}, o);
    hc->addWidget(fiscal_);
    return holder;
}

// Copies the product's tax codes and rates into the fields, then lets atualizarFiscal settle what
// is visible and enabled. That order matters: the clear buttons depend on the text of `csosn_` and
// `cstPisCofins_`, so the text must be in place first. Call this after a change of code, rate or
// switch; atualizarFiscal alone does not rewrite those fields.
void ProdutoCadastroPage::atualizarConfiguracaoFiscalProduto() {
    auto p = controller_->produto.value();
    const auto icms = p->sitTribIcms.value();
    csosn_->setText(icms ? icms->display() : QString());
    {
        // Marks the two setText calls as the form's own writing, so that a stored 7.125 shown with
        // two decimals is not taken back as a typed rate. The guard restores the previous flag
        // value at the end of the block, which lets such blocks nest.
        Escrevendo e(g_escrevendo);
        reducao_->setText(ext::numberFormat(p->pRedBcEfetIcms.value().value_or(0), 2));
        aliquota_->setText(ext::numberFormat(p->pAliqEfetIcms.value().value_or(0), 2));
    }
    const auto pis = p->sitTribPisCofins.value();
    cstPisCofins_->setText(pis ? pis->display() : QString());
    // The code first, whatever the width.
    for (auto *b : {csosn_, cstPisCofins_}) b->edit()->setCursorPosition(0);
    atualizarFiscal();
}

// Derives ticks, visibility and enabled state from the product and the controller, and changes
// neither, so it can be called again at will. Before secaoFiscal has created the body there is
// nothing to update and it returns.
void ProdutoCadastroPage::atualizarFiscal() {
    if (!fiscalCorpo_) return;
    auto p = controller_->produto.value();
    const bool multi = p->multissaborHabilitado.value();
    fiscalCorpo_->setVisible(!multi);
    fiscalNota_->setVisible(multi);
    const bool fin = p->produtoFinanceiro.value();
    const bool propria = p->producaoPropria.value();
    // The conditional yields a temporary optional, whose life the reference extends to the end of
    // the method. Without `app_` it is empty, and the state check below is then false.
    const auto &empresa = app_ ? app_->dadosEmpresa.value() : std::nullopt;
    // The state is compared after trimming and upper-casing, so " rs " counts as RS. A missing
    // city or state counts as another state.
    const bool rs = empresa && empresa->endereco.cidade &&
                    empresa->endereco.cidade->siglaEstado.value_or(QString()).trimmed().toUpper() == QLatin1String("RS");
    // Read from `produtoDto` and not from the live flag: a product that came in as financial keeps
    // the option outside RS too, and it does not vanish as soon as the user unticks it.
    const bool eraFinanceiro = controller_->produtoDto && controller_->produtoDto->produtoFinanceiro;
    // The parent is the box made by opcao, so the subtitle hides along with the checkbox.
    financeiro_->parentWidget()->setVisible(rs || eraFinanceiro);
    financeiro_->setChecked(fin);
    // The two options exclude each other: ticking one locks the other until it is unticked.
    financeiro_->setEnabled(!propria);
    producaoPropria_->setChecked(propria);
    producaoPropria_->setEnabled(!fin);
    // Typed codes live only in these fields until onSaved, so writing them on every refresh would
    // replace the user's text with the older stored code. Hence the flag. A code the product lacks
    // leaves its field as it is and does not empty it.
    if (sincronizarCamposFiscais_) {
        Escrevendo e(g_escrevendo);
        if (p->ncm.value()) ncm_->setText(*p->ncm.value());
        if (p->exTipi.value()) exTipi_->setText(*p->exTipi.value());
        if (p->cest.value()) cest_->setText(*p->cest.value());
    }
    for (auto *f : {ncm_, exTipi_, cest_}) f->setEnabledField(!fin);
    origem_->setEnabledPicker(!fin);
    const bool icmsPadrao = controller_->icmsConfigPadrao.value();
    const bool pisPadrao = controller_->pisCofinsConfigPadrao.value();
    icmsPadrao_->setChecked(icmsPadrao);
    pisPadrao_->setChecked(pisPadrao);
    icmsPadrao_->setEnabled(!fin);
    pisPadrao_->setEnabled(!fin);
    // With the default on, the code comes from the configuration, so it is neither required nor
    // open to choice.
    csosn_->setRequired(!icmsPadrao);
    csosn_->setEnabledPicker(!icmsPadrao && !fin);
    // Reads the field's text, so the text must be up to date before this runs; an empty field
    // offers nothing to clear.
    csosn_->setClearVisible(!icmsPadrao && !csosn_->text().isEmpty());
    cstPisCofins_->setRequired(!pisPadrao);
    cstPisCofins_->setEnabledPicker(!pisPadrao && !fin);
    cstPisCofins_->setClearVisible(!pisPadrao && !cstPisCofins_->text().isEmpty());
    // The two rates appear only with code "500"; any other code, or none, hides them. If that code
    // comes from the default they are shown but locked, and they open for editing once the default
    // is off and the product is not financial.
    const bool quinhentos = p->sitTribIcms.value() && p->sitTribIcms.value()->codigo == QLatin1String("500");
    for (auto *f : {reducao_, aliquota_}) {
        f->setVisible(quinhentos);
        f->setEnabledField(!icmsPadrao && !fin);
    }
    linkPadrao_->setVisible(!fin);
}
