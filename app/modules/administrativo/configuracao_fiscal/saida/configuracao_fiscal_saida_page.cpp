/*
 * Shows the tax defaults form and keeps it in step with its controller. Choices made on the search
 * pages go to the controller at once, while the percentages reach the store through their fields'
 * onSaved callbacks. atualizar() copies state back to the widgets after construction, load and
 * each choice. Saving prepares the record, writes it through the cloud helper and then applies the
 * stored result.
 */
#include "app/modules/administrativo/configuracao_fiscal/saida/configuracao_fiscal_saida_page.h"
#include "app/shared/api/gravacao_na_nuvem.h"

#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/search/fiscal/fiscal_search_widget.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/utils/input_masked.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// Brazilian notation with two decimals: 12.5 gives "12,50", and no value gives "0,00".
QString duasCasas(const std::optional<double> &v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.value_or(0), 'f', 2); }

// A blank field counts as zero, so an emptied percentage is stored as 0.0 and not as absent.
double realOuZero(const QString &t) {
    if (ext::isNullOrWhiteSpace(t)) return 0.0;
    return ext::convertToDouble(t);
}

// The label doubles as object name, so changing the visible text also changes the name the field
// is found by.
FormTextField *percentual(const QString &label, std::function<void(const QString &)> onSaved) {
    FormTextField::Options o;
    o.label = label;
    o.objectName = label;
    o.formatters = {InputMasked::decimal(2)};
    o.onSaved = std::move(onSaved);
    auto *f = new FormTextField(o);
    f->setObjectName(label);
    f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *pct = new QLabel(QStringLiteral("%"));
    pct->setContentsMargins(6, 0, 6, 0);
    f->addTrailing(pct);
    return f;
}

// Reduces the chosen item to its code; closing the search without a choice arrives as nullopt.
void abrirBusca(FiscalCodigoSearchWidget *page, std::function<void(const std::optional<QString> &)> fim) {
    FiscalCodigoSearchWidget::open(page, [fim](const std::optional<FiscalCodigoItem> &i) {
        fim(i ? std::optional<QString>(i->codigo) : std::nullopt);
    });
}
}  // namespace

ConfiguracaoFiscalSaidaPage::ConfiguracaoFiscalSaidaPage(std::shared_ptr<ConfiguracaoFiscalSaidaController> controller,
                                                         QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("configuracao fiscal saida page"));
    auto *c = controller_.get();
    // A closing action set beforehand is kept; otherwise saving pops this page.
    if (!c->fechar) c->fechar = [this] { modular::Modular::popPage(this); };
    // onTap reads these members at the moment of the tap, so replacing them after construction
    // still takes effect.
    buscarIcms = [](auto fim) { abrirBusca(SituacaoTributariaIcmsSearchWidget(), std::move(fim)); };
    buscarPisCofins = [](auto fim) { abrirBusca(SituacaoTributariaPisCofinsSearchWidget(), std::move(fim)); };

    auto *texto = new QLabel(QStringLiteral("A configuração fiscal padrão será utilizada pelos produtos que estiverem com "
                                            "a opção \"Utilizar padrão\" habilitada."));
    texto->setWordWrap(true);
    csosn_ = new BuscaWidget({.label = QStringLiteral("CSOSN ICMS"), .onTap = [this] {
                                  buscarIcms([this](const std::optional<QString> &codigo) {
                                      // No choice leaves both the current code and formChanged as
                                      // they were.
                                      if (!codigo) return;
                                      controller_->setSitTribIcms(SituacaoTributariaIcmsDto::getByCodigo(codigo));
                                      // Set by hand, because the choice does not come from a text
                                      // field.
                                      controller_->formChanged = true;
                                      // The new code may bring the percentages into view, so they
                                      // are filled from the store as well.
                                      atualizar(true);
                                  });
                              }});
    csosn_->setObjectName(QStringLiteral("CSOSN ICMS"));
    csosn_->setClearVisible(false);
    reducao_ = percentual(QStringLiteral("Redução da base de cálculo efetiva"), [this](const QString &t) {
        // The store is null when load() found no record.
        if (controller_->configFiscal) controller_->configFiscal->setPRedBcEfetIcms(realOuZero(t));
    });
    aliquota_ = percentual(QStringLiteral("Alíquota do ICMS efetiva"), [this](const QString &t) {
        if (controller_->configFiscal) controller_->configFiscal->setPAliqEfetIcms(realOuZero(t));
    });
    cst_ = new BuscaWidget({.label = QStringLiteral("CST PIS/COFINS"), .onTap = [this] {
                                buscarPisCofins([this](const std::optional<QString> &codigo) {
                                    if (!codigo) return;
                                    controller_->setSitTribPisCofins(SituacaoTributariaPisCofinsDto::getByCodigo(codigo));
                                    controller_->formChanged = true;
                                    // This code has no bearing on the percentages, so text being
                                    // typed there is left alone.
                                    atualizar(false);
                                });
                            }});
    cst_->setObjectName(QStringLiteral("CST PIS/COFINS"));
    cst_->setClearVisible(false);

    ScaffoldForm::Options so;
    so.afterLoad = [this] { atualizar(true); };
    // prepararGravacao() reads the percentages from the store, so the fields' onSaved callbacks
    // must have run before this.
    so.onSave = [this] {
        const auto registro = controller_->prepararGravacao();
        if (!registro) return;
        // The copied pointer keeps the controller alive for as long as the write's callback
        // exists.
        const auto c = controller_;
        controller_->aplicarGravacao(
            gravacao_na_nuvem::salvar(this, *registro, [c](const ConfiguracaoFiscalDto &r) { return c->gravar(r); }));
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Configuração fiscal padrão"), c, {texto, csosn_, reducao_, aliquota_, cst_},
                                 so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    atualizar(true);
}

// With preencherPercentuais false the percentage texts stay as typed; only the two codes and the
// visibility are refreshed.
void ConfiguracaoFiscalSaidaPage::atualizar(bool preencherPercentuais) {
    const auto &icms = controller_->sitTribIcms.value();
    const auto &pis = controller_->sitTribPisCofins.value();
    csosn_->setText(icms ? icms->display() : QString());
    cst_->setText(pis ? pis->display() : QString());
    const bool mostra = controller_->mostraPercentuais();
    // Hidden fields are not refilled: choosing code 500 fills and shows both, while any other code
    // only hides them.
    if (mostra && preencherPercentuais) {
        const auto &s = controller_->configFiscal;
        // A missing store and a missing value both end up as "0,00".
        reducao_->setText(duasCasas(s ? s->pRedBcEfetIcms.value() : std::nullopt));
        aliquota_->setText(duasCasas(s ? s->pAliqEfetIcms.value() : std::nullopt));
    }
    reducao_->setVisible(mostra);
    aliquota_->setVisible(mostra);
}
