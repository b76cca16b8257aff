/*
 * Builds the label scale settings page and keeps its widgets in step with the controller. User
 * actions write to the store, mark the form changed where the setting is saved, and then call
 * preencher, which copies the state back into the widgets. The same refresh runs when loading
 * ends. Product selection and export go through the controller, with its exceptions shown in an
 * error dialog.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/pages/config_balanca_etiquetadora_page.h"

#include "app/shared/api/gravacao_na_nuvem.h"

#include "app/modules/administrativo/balanca_etiquetadora_config/pages/etiqueta_exemplo_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using Modelo = EnumModeloBalancaEtiquetadora;
using Modo = EnumModoUtilizacaoBalancaEtiquetadora;

namespace {
// Returns the frame and hands its layout back through col, so the caller can fill the card. The
// frame has no parent yet; it gets one when the page is assembled.
QFrame *cartao(QVBoxLayout *&col) {
    auto *c = new QFrame;
    c->setFrameShape(QFrame::StyledPanel);
    col = new QVBoxLayout(c);
    return c;
}
QLabel *titulo(const QString &t) {
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}  // namespace

ConfigBalancaEtiquetadoraPage::ConfigBalancaEtiquetadoraPage(
    std::shared_ptr<ConfigBalancaEtiquetadoraController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // Fetches the store anew on each use because load replaces the controller's pointer; a handler
    // that kept the first store would write into a discarded one. The raw controller pointer is
    // backed by the page's own shared pointer.
    auto store = [c = controller_.get()] { return c->balancaEtiquetadoraConfigStore; };
    QVBoxLayout *col1 = nullptr, *col2 = nullptr;
    QFrame *card1 = cartao(col1), *card2 = cartao(col2);

    habilitar_ = new QCheckBox(QStringLiteral("Habilitar"));
    habilitar_->setObjectName(QStringLiteral("Habilitar"));
    // toggled also fires on changes made by code, which is why preencher blocks this box's signals
    // while setting it.
    connect(habilitar_, &QCheckBox::toggled, this, [this, store](bool on) {
        store()->setHabilitadoBalancaEtiquetadora(on);
        controller_->formChanged = true;
        preencher();
    });
    col1->addWidget(habilitar_);
    auto *linha = new QFrame;
    linha->setFrameShape(QFrame::HLine);
    col1->addWidget(linha);
    col1->addWidget(titulo(QStringLiteral("Leitura de etiquetas de balança")));

    auto *retorno = new QHBoxLayout;
    retorno->addWidget(new QLabel(QStringLiteral("Retorno do código de barras")));
    info_ = new QToolButton;
    app_icons::setButtonIcon(info_, AppIcon::infoOutline);
    info_->setObjectName(QStringLiteral("info"));
    connect(info_, &QToolButton::clicked, this, [this] {
        ConfirmDialog::ok(this,
                          QStringLiteral("<ul><li><b>Peso: </b>use esta opção quando o valor no código de barras "
                                         "representa o peso do produto em quilogramas.</li><li><b>Valor: </b>use esta "
                                         "opção quando o valor no código de barras representa o preço final do "
                                         "produto.</li></ul>"),
                          QStringLiteral("Retorno do código de barras"));
    });
    retorno->addWidget(info_);
    retorno->addStretch();
    col1->addLayout(retorno);

    auto *opcoesEExemplo = new QHBoxLayout;
    auto *opcoes = new QVBoxLayout;
    peso_ = new QRadioButton(EnumModoUtilizacaoBalancaEtiquetadoraInfo::label(Modo::Peso));
    valor_ = new QRadioButton(EnumModoUtilizacaoBalancaEtiquetadoraInfo::label(Modo::Valor));
    // The group makes the two options mutually exclusive whatever their parent widget is.
    auto *modos = new QButtonGroup(this);
    modos->addButton(peso_);
    modos->addButton(valor_);
    for (auto [botao, modo] : {std::pair{peso_, Modo::Peso}, std::pair{valor_, Modo::Valor}}) {
        // clicked fires only for user action, so preencher can check these buttons without marking
        // the form changed. The init-capture copies modo, since C++17 does not allow capturing a
        // structured binding by name.
        connect(botao, &QRadioButton::clicked, this, [this, store, modo = modo] {
            store()->setModoUtilizacao(modo);
            controller_->formChanged = true;
            preencher();
        });
        opcoes->addWidget(botao);
    }
    produtos_ = new QPushButton;
    produtos_->setObjectName(QStringLiteral("Produtos"));
    produtos_->setFlat(true);
    produtos_->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(produtos_, &QPushButton::clicked, this, [this] { selecionarProdutos(); });
    opcoes->addWidget(produtos_);
    opcoes->addStretch();
    opcoesEExemplo->addLayout(opcoes, 1);
    exemplo_ = new EtiquetaExemploWidget;
    opcoesEExemplo->addWidget(exemplo_, 1);
    col1->addLayout(opcoesEExemplo);

    col2->addWidget(titulo(QStringLiteral("Exportar produtos")));
    auto *texto = new QLabel(
        QStringLiteral("Gere um arquivo para ser importado no software da balança e realizada a carga de produtos."));
    texto->setWordWrap(true);
    col2->addWidget(texto);
    QList<DropDownButtonWidget::Entry> modelos;
    for (Modelo m : EnumModeloBalancaEtiquetadoraInfo::values())
        modelos.append({QVariant(EnumModeloBalancaEtiquetadoraInfo::value(m)), EnumModeloBalancaEtiquetadoraInfo::label(m)});
    DropDownButtonWidget::Options o;
    o.decoration.label = QStringLiteral("Modelo da balança");
    o.decoration.required = true;
    o.objectName = QStringLiteral("Modelo da balança");
    // Runs through form::validate before an export; it rejects the empty state the drop-down is
    // created with, until preencher gives it a value.
    o.validator = [](const QVariant &v) -> std::optional<QString> {
        if (!v.isValid() || v.isNull()) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    o.onChanged = [this, store](const QVariant &v) {
        const auto m = EnumModeloBalancaEtiquetadoraInfo::getByValue(v.toInt());
        // A number outside the known models is dropped before the store or the changed flag is
        // touched.
        if (!m) return;
        store()->setModeloBalancaEtiquetadora(*m);
        // Choosing Toledo starts at version 5, and any other model clears the version so none is
        // left over for the export.
        store()->setToledoVersao(*m == Modelo::toledo ? std::optional<int>(5) : std::nullopt);
        controller_->formChanged = true;
        preencher();
    };
    modelo_ = new DropDownButtonWidget(modelos, QVariant(), o);
    col2->addWidget(modelo_);
    mgv5_ = new QRadioButton(QStringLiteral("MGV5"));
    mgv6_ = new QRadioButton(QStringLiteral("MGV6"));
    auto *versoes = new QButtonGroup(this);
    versoes->addButton(mgv5_);
    versoes->addButton(mgv6_);
    // The version is not stored and does not mark the form changed.
    connect(mgv5_, &QRadioButton::clicked, this, [store] { store()->setToledoVersao(5); });
    connect(mgv6_, &QRadioButton::clicked, this, [store] { store()->setToledoVersao(6); });
    col2->addWidget(mgv5_);
    col2->addWidget(mgv6_);
    notaMgv6_ = new QLabel(QStringLiteral("Neste caso, será utilizado o modelo da <b>Toledo MGV6</b>"));
    col2->addWidget(notaMgv6_);
    exportar_ = new QPushButton(QStringLiteral("Exportar"));
    exportar_->setObjectName(QStringLiteral("Exportar"));
    connect(exportar_, &QPushButton::clicked, this, [this] { exportarProdutos(); });
    col2->addWidget(exportar_);

    ScaffoldForm::Options so;
    // The page and the whole controller are passed on, so the save can use the controller's
    // separate steps instead of a single blocking save().
    so.onSave = [this] { gravacao_na_nuvem::salvarConfiguracao(this, controller_); };
    scaffold_ = new ScaffoldForm(QStringLiteral("Balança etiquetadora"), controller_.get(), {card1, card2}, so);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);
    // Shows the store's present values at once; the notifier below repeats this when loading ends.
    preencher();
    // The registration lasts only as long as the QPropertyNotifier object, so it is moved to a
    // shared pointer that a connection can hold. Only the change to false matters, since by then
    // load has replaced the store and the products.
    auto notifier = std::make_shared<QPropertyNotifier>(controller_->loading.addNotifier([this] {
        if (!controller_->loading.value()) preencher();
    }));
    connect(this, &QObject::destroyed, [notifier] {});  // held while the page lives
}

// Copies the state one way, from controller to widgets, and can be called at any time. Handlers
// must update the store before calling it, or the user's choice is overwritten with the old value.
void ConfigBalancaEtiquetadoraPage::preencher() {
    const auto &s = *controller_->balancaEtiquetadoraConfigStore;
    const bool on = controller_->enabled();
    {
        // Without the blocker, a checkbox changed here would run its toggled handler, mark the
        // form changed on a mere load and call preencher again.
        const QSignalBlocker b(habilitar_);
        habilitar_->setChecked(on);
    }
    // In an exclusive group Qt ignores unchecking the checked button; the switch happens when the
    // other one is checked. Setting both from the same mode therefore ends correctly in either
    // order.
    peso_->setChecked(s.modoUtilizacao.value() == Modo::Peso);
    valor_->setChecked(s.modoUtilizacao.value() == Modo::Valor);
    peso_->setEnabled(on);
    valor_->setEnabled(on);
    exemplo_->setVisible(on);
    exemplo_->setLegendaValor(s.modoUtilizacao.value() == Modo::Peso ? QStringLiteral("Peso do produto")
                                                                     : QStringLiteral("Valor do produto"));
    // The count picks the wording: 0 gives the "none selected" text, 1 the singular, and 12 gives
    // "12 produtos selecionados.".
    const size_t n = controller_->produtos.value().size();
    produtos_->setText(QStringLiteral("Produtos  ›\n") +
                       (n == 0   ? QStringLiteral("Nenhum produto selecionado.")
                        : n == 1 ? QStringLiteral("1 produto selecionado.")
                                 : QStringLiteral("%1 produtos selecionados.").arg(n)));
    produtos_->setEnabled(on);
    modelo_->setValue(EnumModeloBalancaEtiquetadoraInfo::value(s.modeloBalancaEtiquetadora.value()));
    modelo_->setEnabled(on);
    const bool toledo = s.isToledo();
    mgv5_->setVisible(toledo);
    mgv6_->setVisible(toledo);
    // With no version set, neither call checks a button, and a button checked earlier stays
    // checked because the group is exclusive.
    mgv5_->setChecked(s.toledoVersao.value() == 5);
    mgv6_->setChecked(s.toledoVersao.value() == 6);
    // Elgin and UPX have no version buttons; the note tells the user that the Toledo MGV6 layout
    // is used for them.
    notaMgv6_->setVisible(s.modeloBalancaEtiquetadora.value() == Modelo::elgin ||
                          s.modeloBalancaEtiquetadora.value() == Modelo::upx);
    exportar_->setEnabled(on);
}

// Returns false only when the picker was left. Saving it without changes skips the write but still
// reads the list again and returns true. Exceptions pass through to the callers, which show them.
bool ConfigBalancaEtiquetadoraPage::escolherEGravarProdutos() {
    const auto alterados = controller_->escolherProdutos();
    if (!alterados) return false;
    if (!alterados->empty()) {
        const auto c = controller_;
        // The task owns a copy of the list and a shared reference to the controller, so it depends
        // on neither this function's locals nor the page for its data.
        gravacao_na_nuvem::executar<bool>(this, gravacao_na_nuvem::textoSalvando(), [c, lista = *alterados] {
            c->gravarProdutos(lista);
            return true;
        });
    }
    controller_->recarregarProdutos();
    return true;
}

// The refresh is outside the try block, so the product count is redrawn after success,
// cancellation and failure alike.
void ConfigBalancaEtiquetadoraPage::selecionarProdutos() {
    if (!controller_->enabled()) return;
    try {
        escolherEGravarProdutos();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
    preencher();
}

void ConfigBalancaEtiquetadoraPage::exportarProdutos() {
    // Stops when the settings are disabled or the form is invalid, before any dialog about
    // products appears.
    if (!controller_->enabled() || !form::validate(scaffold_->form())) return;
    try {
        // An empty selection leads to an offer to choose products first, and the export then
        // continues in the same click.
        if (controller_->produtos.value().empty()) {
            if (!ConfirmDialog::confirm(this, QStringLiteral("Ops!"), QStringLiteral("Nenhum produto selecionado."),
                                        QStringLiteral("SELECIONAR PRODUTOS"), QStringLiteral("VOLTAR")))
                return;
            const bool escolheu = escolherEGravarProdutos();
            preencher();
            // Saving the picker with nothing selected returns true, so the list is checked again
            // to avoid exporting zero products.
            if (!escolheu || controller_->produtos.value().empty()) return;
        }
        // On the UI thread: the file export asks where the file goes.
        LoadingDialog::inProgressOnUi<void>(this, QStringLiteral("Exportando produtos"),
                                            [this](LoadingDialogController &) { controller_->exportarProdutos(); });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}
