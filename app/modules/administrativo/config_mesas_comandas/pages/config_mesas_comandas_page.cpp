/*
 * Builds the settings form and keeps its widgets in step with the controller's store. A click
 * writes to the store through the controller, and atualizar() then repaints the widgets from the
 * store, so the store and not the widgets holds the state. The scaffold frame drives loading and
 * saving through the small Form adapter, which passes the calls on to the controller. In
 * first-steps mode the page also offers a skip button and leaves moving on to the controller's
 * callback.
 */
#include "app/modules/administrativo/config_mesas_comandas/pages/config_mesas_comandas_page.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The frame's view of the page's controller.
struct ConfigMesasComandasPage::Form : IScaffoldFormController {
    // Not owned: the page's controller_ keeps the controller alive.
    ConfigMesasComandasController *c;
    // Set by the page's constructor, because what follows a save depends on the page's mode.
    std::function<void()> aoSalvar;
    explicit Form(ConfigMesasComandasController *c) : c(c) {}
    void load() override { c->load(); }
    void save() override { aoSalvar(); }
    void deleteRecord() override { c->deleteConfig(); }
    bool canDelete() const override { return false; }
    QBindable<bool> isLoading() override { return QBindable<bool>(&c->isLoading); }
};

namespace {
// Runs on each edit of the limit field, so text that is empty or not yet a number gives 0 instead
// of throwing out of the signal handler. Refusing that 0 is left to validarLimite().
double lerNumero(const QString &text) {
    if (text.trimmed().isEmpty()) return 0;
    try {
        return ext::convertToDouble(text);
    } catch (...) {
        return 0;
    }
}

QPushButton *botaoTexto(const QString &texto, const QString &nome) {
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; font-weight: bold; color: palette(highlight); padding: 8px 0; }"
                                    "QPushButton:disabled { color: palette(mid); }"));
    return b;
}
}  // namespace

// Text must read as a number, be greater than 0 and respect the maximum. An amount of 0 is
// therefore refused: having no limit is expressed by the switch, not by the amount.
std::optional<QString> ConfigMesasComandasPage::validarLimite(const QString &text) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<GreaterThanValidator>(0),
                           std::make_shared<ValorMaximoValidator>(999999999999.0)},
                          true)
        .validate(text);
}

// form_ is declared before controller_ in the class, so it is initialised first and takes the raw
// pointer while the parameter still holds the controller. Swapping the two declarations would hand
// Form a null pointer, as the parameter would already be moved from.
ConfigMesasComandasPage::ConfigMesasComandasPage(std::shared_ptr<ConfigMesasComandasController> controller,
                                                 bool primeirosPassos, QWidget *parent)
    : QWidget(parent), form_(std::make_unique<Form>(controller.get())), controller_(std::move(controller)),
      primeirosPassos_(primeirosPassos) {
    auto *c = controller_.get();
    habilitar_ = new QCheckBox(QStringLiteral("Habilitar mesas e comandas"));
    habilitar_->setObjectName(QStringLiteral("habilitar"));
    // `clicked` fires for the user's clicks but not for setChecked(), so atualizar() can set the
    // box without coming back here. The same holds for the radios and the limit switch below.
    connect(habilitar_, &QCheckBox::clicked, this, [this, c](bool v) {
        c->setHabilitado(v);
        atualizar();
    });

    auto *tipo = new QWidget;
    auto *tl = new QVBoxLayout(tipo);
    tl->setContentsMargins(0, 8, 0, 8);
    tl->addWidget(new QLabel(QStringLiteral("Tipo de atendimento")));
    // Builds one row and hands its radio and label back through the reference parameters, which
    // are the page's members.
    auto linhaTipo = [this, c, tl](EnumTipoAtendimentoConfig t, QRadioButton *&radio, QLabel *&nome) {
        auto *linha = new QWidget;
        auto *hl = new QHBoxLayout(linha);
        hl->setContentsMargins(0, 0, 0, 0);
        radio = new QRadioButton;
        radio->setObjectName(QStringLiteral("radio ") + enumDescricao(t));
        // Each radio has its own row as parent, and Qt groups exclusive buttons by parent, so Qt
        // would not link the two. atualizar() sets both from the store instead, which also checks
        // again a selected radio that a click has just cleared.
        radio->setAutoExclusive(false);
        nome = new QLabel(enumDescricao(t));
        hl->addWidget(radio);
        hl->addWidget(nome, 1);
        connect(radio, &QRadioButton::clicked, this, [this, c, t] {
            if (c->config.value()->habilitado.value()) c->setTipoAtendimento(t);
            atualizar();
        });
        tl->addWidget(linha);
    };
    linhaTipo(EnumTipoAtendimentoConfig::mesas, radioMesas_, nomeMesas_);
    linhaTipo(EnumTipoAtendimentoConfig::comandas, radioComandas_, nomeComandas_);

    mesas_ = botaoTexto(QStringLiteral("CONFIGURAR MESAS"), QStringLiteral("btn configurar mesas"));
    comandas_ = botaoTexto(QStringLiteral("CONFIGURAR COMANDAS"), QStringLiteral("btn configurar comandas"));
    taxas_ = botaoTexto(QStringLiteral("CONFIGURAR TAXAS DE SERVIÇO"), QStringLiteral("btn configurar taxas"));
    // abrirRota is looked up at the click, so it may be set after construction. Without it the
    // route is pushed relative to this module, for example "./mesa_config"; with no navigator
    // either, the click does nothing.
    auto abrir = [this](const QString &rota) {
        if (abrirRota) abrirRota(rota);
        else if (auto *nav = modular::Modular::navigator()) nav->push(QStringLiteral("./") + rota);
    };
    connect(mesas_, &QPushButton::clicked, this, [abrir] { abrir(QStringLiteral("mesa_config")); });
    connect(comandas_, &QPushButton::clicked, this, [abrir] { abrir(QStringLiteral("comanda_config")); });
    connect(taxas_, &QPushButton::clicked, this, [abrir] { abrir(QStringLiteral("taxa_servico")); });

    limitar_ = new QCheckBox(QStringLiteral("Limitar consumo por atendimento"));
    limitar_->setObjectName(QStringLiteral("limitar consumo"));
    connect(limitar_, &QCheckBox::clicked, this, [this, c](bool v) {
        c->setLimiteConsumoHabilitado(v);
        atualizar();
    });
    FormTextField::Options lo;
    lo.label = QStringLiteral("Limite de consumo");
    lo.objectName = QStringLiteral("limite de consumo");
    // With the limit off the amount is not checked, so an empty or zero field does not block
    // saving.
    lo.validator = [c](const QString &t) -> std::optional<QString> {
        if (!c->config.value()->limiteConsumo->habilitado.value()) return std::nullopt;
        return validarLimite(t);
    };
    lo.formatters = {InputMasked::currency()};
    lo.onChanged = [c](const QString &t) { c->config.value()->limiteConsumo->setValorLimiteConsumo(lerNumero(t)); };
    lo.onSaved = lo.onChanged;
    limite_ = new FormTextField(lo);
    auto *prefixo = new QLabel(QStringLiteral("R$ "));
    auto *coluna = qobject_cast<QVBoxLayout *>(limite_->layout());
    // The prefix belongs to the left of the input, so the field's own layout is searched for a
    // horizontal row in second place. The casts give null when the layout is built differently,
    // and the prefix then goes in as a trailing widget.
    auto *linha = coluna && coluna->count() > 1 ? qobject_cast<QHBoxLayout *>(coluna->itemAt(1)->layout()) : nullptr;
    if (linha) linha->insertWidget(0, prefixo);
    else limite_->addTrailing(prefixo);
    auto *bloco = new QWidget;
    bloco->setObjectName(QStringLiteral("bloco limite"));
    // The space in the object name has to be escaped in the selector. Selecting by name keeps the
    // border off the widgets inside the block.
    bloco->setStyleSheet(QStringLiteral("#bloco\\ limite { border-left: 3px solid palette(midlight); }"));
    auto *bl = new QVBoxLayout(bloco);
    bl->setContentsMargins(16, 0, 0, 0);
    bl->addWidget(limite_);
    auto *nota = new QLabel(QStringLiteral("Ao ultrapassar o limite, será necessária autorização de administrador."));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: palette(mid);"));
    bl->addWidget(nota);

    // An exception from save() skips the closing, so the page stays open with the user's input. In
    // first-steps mode the controller has already called the next step, and the page is not popped
    // here.
    form_->aoSalvar = [this] {
        controller_->save(primeirosPassos_);
        if (!primeirosPassos_)
            modular::Modular::popPage(this);
    };
    ScaffoldForm::Options so;
    // Loading replaces the store, so the field is filled from the new one. Blocking the edit's
    // signals keeps this from counting as typing, and the frame's change flag, separate from the
    // controller's, is cleared afterwards.
    so.afterLoad = [this] {
        QSignalBlocker b(limite_->edit());
        limite_->setText(ext::moneyWithoutSymbol(controller_->config.value()->limiteConsumo->valorLimiteConsumo.value()));
        form_->formChanged = false;
        atualizar();
    };
    if (primeirosPassos_) {
        so.bottomButtonText = QStringLiteral("Continuar");
        pular_ = new QPushButton(QStringLiteral("PULAR"));
        pular_->setObjectName(QStringLiteral("btn pular config mesas/comandas"));
        pular_->setFlat(true);
        connect(pular_, &QPushButton::clicked, this, [this] { pularEtapa(); });
        so.extraActions = {pular_};
    }
    scaffold_ = new ScaffoldForm(QStringLiteral("Mesas e comandas"), form_.get(),
                                 {habilitar_, tipo, mesas_, comandas_, taxas_, limitar_, bloco}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    // Shows the default store until the frame has loaded the record.
    atualizar();
}

ConfigMesasComandasPage::~ConfigMesasComandasPage() = default;

QRadioButton *ConfigMesasComandasPage::radioTipo(EnumTipoAtendimentoConfig tipo) const {
    return tipo == EnumTipoAtendimentoConfig::mesas ? radioMesas_ : radioComandas_;
}

// Copies the store to the widgets and has to be called after every change made to it, since
// nothing here is bound to the store. With the service switched off, both numbering buttons are
// hidden whatever the kind, while the kind rows and the fee button stay visible but disabled. The
// limit field follows its own switch alone.
void ConfigMesasComandasPage::atualizar() {
    const auto &cfg = *controller_->config.value();
    const bool on = cfg.habilitado.value();
    habilitar_->setChecked(on);
    radioMesas_->setChecked(cfg.isMesa());
    radioComandas_->setChecked(cfg.isComanda());
    for (auto *w : {static_cast<QWidget *>(radioMesas_), static_cast<QWidget *>(radioComandas_),
                    static_cast<QWidget *>(nomeMesas_), static_cast<QWidget *>(nomeComandas_)})
        w->setEnabled(on);
    mesas_->setVisible(on && cfg.isMesa());
    comandas_->setVisible(on && cfg.isComanda());
    taxas_->setEnabled(on);
    limitar_->setChecked(cfg.limiteConsumo->habilitado.value());
    limite_->setEnabledField(cfg.limiteConsumo->habilitado.value());
}

void ConfigMesasComandasPage::pularEtapa() {
    try {
        if (!controller_->formChanged.value()) {
            controller_->proximaEtapa();
            return;
        }
        auto *texto = new QLabel(QStringLiteral("Pular configuração de mesas e comandas?"));
        DefaultDialogOptions o;
        // The action needs the dialog, but the dialog is built from the options that hold the
        // action. The lambda therefore captures this pointer by reference, and it is filled in
        // before the dialog runs.
        DefaultDialog *dialog = nullptr;
        o.actions = QList<DialogAction>{DialogAction::text(
            QStringLiteral("PULAR"), [&dialog] { dialog->closeWith(true); },
            QStringLiteral("btn confirma pular config mesas/comandas"))};
        DefaultDialog d(texto, o, DefaultDialog::hostFor(this));
        dialog = &d;
        // Closing the dialog without a true answer keeps the user on the page.
        if (d.execAnswer().toBool()) controller_->proximaEtapa();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}
