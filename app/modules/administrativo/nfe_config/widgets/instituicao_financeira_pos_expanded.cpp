/*
 * Draws the POS section of the settings as a collapsible panel and rebuilds all of it when the
 * institution list, the NFC-e switch or the POS flag changes. Clicks do not edit the panel's
 * contents directly: they change the controller or the store, and the reactions draw the new
 * state. Since a rebuild discards the widgets on screen, changes that can start inside the panel
 * are drawn only after the current event ends.
 */
#include "app/modules/administrativo/nfe_config/widgets/instituicao_financeira_pos_expanded.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/administrativo/instituicao_financeira/components/adicionar_instituicao_financeira_dialog.h"
#include "app/modules/administrativo/nfe_config/exceptions/bloqueio_informacoes_pos.h"
#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

// The controller's list as the institution dialog works on it.
class InstituicaoFinanceiraPOSExpanded::Lista : public IInstituicoesFinanceirasLista {
public:
    // Keeps a plain reference, so the controller must outlive this object; the widget that owns it
    // also holds the controller by shared pointer.
    explicit Lista(NfeConfigController &c) : c_(c) {}
    QList<InstituicaoFinanceiraStorePtr> instituicoesFinanceiras() const override { return c_.instituicoesFinanceiras.value(); }
    // Additions and changes made by the dialog go straight to the controller, so this adapter
    // keeps no list that could differ from it.
    void adicionarInstituicaoFinanceira(const InstituicaoFinanceiraStorePtr &s) override { c_.adicionarInstituicaoFinanceira(s); }
    void alterarInstituicaoFinanceira(const InstituicaoFinanceiraStorePtr &s) override { c_.alterarInstituicaoFinanceira(s); }

private:
    NfeConfigController &c_;
};

namespace {
class LinhaInstituicao : public QWidget {
public:
    std::function<void()> onTap;
    explicit LinhaInstituicao(QWidget *parent = nullptr) : QWidget(parent) {
        // The action runs from the event loop, after the tap has been handled, because it opens a
        // dialog that can lead to this row being discarded. With the row as context, the call is
        // dropped if the row is gone by then.
        TapFilter::install(this, [this] {
            if (onTap) QTimer::singleShot(0, this, onTap);
        });
    }
};

// Changes a copy of the label's own font, so family and size stay as they were.
QLabel *negrito(const QString &t) {
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}  // namespace

// The controller must not be null: it is dereferenced for the list adapter before the body runs.
InstituicaoFinanceiraPOSExpanded::InstituicaoFinanceiraPOSExpanded(std::shared_ptr<NfeConfigController> controller,
                                                                   QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), lista_(std::make_unique<Lista>(*controller_)) {
    // Rows read this member at the moment of the click, so a replacement set after construction
    // also applies to rows already drawn.
    confirmarExclusao = [](QWidget *ctx, const QString &m) {
        return ConfirmDialog::confirm(ctx, std::nullopt, m, QStringLiteral("EXCLUIR"));
    };
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays at the end and the panel is inserted before it at index 0, which keeps the
    // panel at the top.
    layout_->addStretch(1);
    // Delays the rebuild to the next turn of the event loop. The POS box and the remove buttons
    // cause these changes from their own click handlers, and an immediate rebuild would discard
    // the widget still emitting the signal.
    auto adiar = [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); };
    NfeConfigStore &s = *controller_->nfeConfigStore;
    reacoes_ << observable::react(controller_->instituicoesFinanceiras, adiar);
    reacoes_ << observable::react(s.isNfcHabilitada, [this] { rebuild(); });  // the switch is elsewhere: at once
    reacoes_ << observable::react(s.informacoesPosHabilitado, adiar);
    rebuild();
}

// Defined here because destroying the unique pointer needs the full definition of Lista, which the
// header does not have.
InstituicaoFinanceiraPOSExpanded::~InstituicaoFinanceiraPOSExpanded() = default;

// On a POS device turning the option on is refused with a message, while turning it off is
// allowed.
void InstituicaoFinanceiraPOSExpanded::alternarPos(bool v) {
    if (controller_->isPOS() && v) {
        BloqueioInformacoesPOS::show(this);
        // The click has already marked the box, so it is unmarked by hand. setChecked does not
        // emit clicked, so this method is not entered again.
        if (habilitar_) habilitar_->setChecked(false);
        return;
    }
    controller_->marcarAlterado();
    controller_->nfeConfigStore->setInformacoesPosHabilitado(v);
}

// A null store opens the dialog for a new institution, otherwise for the one given. Errors are
// shown here because an exception must not escape into Qt's event loop.
void InstituicaoFinanceiraPOSExpanded::abrirDialogo(const std::shared_ptr<InstituicaoFinanceiraStore> &store) {
    try {
        AdicionarInstituicaoFinanceiraDialog::show(this, *lista_, store);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}

void InstituicaoFinanceiraPOSExpanded::rebuild() {
    // The open or closed state is read before the old panel is discarded, so a rebuild does not
    // reopen a panel the user closed. On the first call there is no panel and the initial state is
    // used.
    if (tile_) {
        expandido_ = tile_->isExpanded();
        modular::Modular::discard(tile_);
    }
    NfeConfigStore &s = *controller_->nfeConfigStore;
    // A missing value counts as off, as in the rest of the form.
    const bool nfc = s.isNfcHabilitada.value() == true;
    const bool pos = s.informacoesPosHabilitado.value();

    auto *corpo = new QWidget;
    auto *col = new QVBoxLayout(corpo);
    col->setContentsMargins(16, 0, 16, 8);
    col->setSpacing(6);
    auto *explicacao = new QLabel(
        QStringLiteral("Este recurso solicitará o preenchimento das informações de POS ao finalizar a venda."));
    explicacao->setWordWrap(true);
    QFont pequena = explicacao->font();
    // Nine tenths of the normal size: 10 points become 9.
    pequena.setPointSizeF(pequena.pointSizeF() * 0.9);
    explicacao->setFont(pequena);
    col->addWidget(explicacao);

    habilitar_ = new QCheckBox(QStringLiteral("Habilitar"));
    habilitar_->setObjectName(QStringLiteral("habilitar pos"));
    habilitar_->setChecked(pos);
    habilitar_->setEnabled(nfc);
    connect(habilitar_, &QCheckBox::clicked, this, [this](bool v) { alternarPos(v); });
    col->addWidget(habilitar_);

    col->addWidget(negrito(QStringLiteral("Campos obrigatórios:")));
    // Ties each required-field box to the property it shows and the setter it calls. The property
    // is a reference into the store and is read only during this rebuild.
    struct Campo {
        QString texto;
        QProperty<std::optional<bool>> &valor;
        std::function<void(bool)> definir;
    };
    const Campo campos[] = {
        {QStringLiteral("Instituição financeira"), s.obrigatorioInformarInstituicaoFinanceira,
         [&s](bool v) { s.setObrigatorioInformarInstituicaoFinanceira(v); }},
        {QStringLiteral("Bandeira do cartão"), s.obrigatorioInformarBandeiraCartao,
         [&s](bool v) { s.setObrigatorioInformarBandeiraCartao(v); }},
        {QStringLiteral("Número de autorização"), s.obrigatorioInformarNumeroAutorizacao,
         [&s](bool v) { s.setObrigatorioInformarNumeroAutorizacao(v); }},
    };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QCheckBox(campos[i].texto);
        b->setObjectName(campos[i].texto);
        b->setChecked(campos[i].valor.value() == true);
        // These boxes need both NFC-e and the POS option. While disabled they still show their
        // stored values.
        b->setEnabled(nfc && pos);
        // Copied because the array ends with this method while the click handler lives on. The
        // setter inside still refers to the store, which has to outlive the box.
        auto definir = campos[i].definir;
        connect(b, &QCheckBox::clicked, this, [this, definir](bool v) {
            controller_->marcarAlterado();
            definir(v);
        });
        obrigatorias_[i] = b;
        col->addWidget(b);
    }

    col->addWidget(negrito(QStringLiteral("Instituições financeiras:")));
    const auto lista = controller_->instituicoesFinanceiras.value();
    for (int i = 0; i < lista.size(); ++i) {
        // Each handler keeps its own shared pointer, so the institution stays valid even if the
        // list changes before the click.
        const auto inst = lista[i];
        // Lines go only between rows: three institutions get two, and a single one gets none.
        if (i > 0) {
            auto *div = new QFrame;
            div->setFrameShape(QFrame::HLine);
            div->setFrameShadow(QFrame::Plain);
            div->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
            col->addWidget(div);
        }
        auto *linha = new LinhaInstituicao;
        linha->setObjectName(QStringLiteral("instituicao"));
        linha->setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(0, 4, 0, 4);
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        textos->addWidget(new QLabel(inst->nome.value().value_or(QString())));
        auto *sub = new QLabel(inst->cnpj.value().value_or(QString()));
        sub->setStyleSheet(QStringLiteral("color: #757575;"));
        textos->addWidget(sub);
        row->addLayout(textos, 1);
        if (inst->padrao.value()) {
            auto *padrao = new QLabel(QStringLiteral("Padrão"));
            padrao->setObjectName(QStringLiteral("padrao"));
            padrao->setStyleSheet(QStringLiteral("background: #E3F2FD; color: #1565C0; border-radius: 8px; padding: 2px 8px;"));
            row->addWidget(padrao);
        }
        auto *excluir = new QToolButton;
        excluir->setObjectName(QStringLiteral("excluir"));
        excluir->setToolTip(QStringLiteral("Excluir"));
        excluir->setIcon(app_icons::icon(AppIcon::remove, QColor(0xC6, 0x28, 0x28)));
        excluir->setAutoRaise(true);
        row->addWidget(excluir);
        // The dialog edits a clone taken at the moment of the tap, so closing it without
        // confirming leaves the listed institution as it was.
        linha->onTap = [this, inst] { abrirDialogo(inst->clone()); };
        // Removal passes the listed institution itself, not a clone. The row disappears later,
        // through the delayed rebuild, so the button outlives its own click.
        connect(excluir, &QToolButton::clicked, this, [this, inst] {
            try {
                if (confirmarExclusao(this, QStringLiteral("Excluir instituição financeira?")))
                    controller_->removerInstituicaoFinanceira(inst);
            } catch (const std::exception &e) {
                ErrorDialog::show(this, QString::fromUtf8(e.what()));
            }
        });
        col->addWidget(linha);
    }
    adicionar_ = new ButtonAddItemWidget(QStringLiteral("Adicionar instituição financeira"), {},
                                         QStringLiteral("adicionar instituicao"));
    // With NFC-e off the button is disabled and also has no action. Passing null asks the dialog
    // for a new institution.
    if (nfc) adicionar_->setOnPressed([this] { abrirDialogo(nullptr); });
    adicionar_->setEnabled(nfc);
    col->addWidget(adicionar_, 0, Qt::AlignLeft);

    auto *cabecalho = new QWidget;
    auto *h = new QHBoxLayout(cabecalho);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(negrito(QStringLiteral("Informações POS")), 1);
    badge_ = new MenuItemHabilitadoWidget;
    badge_->setVisible(nfc && pos);
    h->addWidget(badge_);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::creditCard, 22, nfc ? grey::shade(800) : AppTheme::disabledColor()));
    ExpansionTileDefault::Options o;
    o.leading = icone;
    // Restores the state saved at the start of the rebuild.
    o.initiallyExpanded = expandido_;
    o.enabled = nfc;
    tile_ = new ExpansionTileDefault(cabecalho, {corpo}, o);
    tile_->setObjectName(QStringLiteral("informacoes pos"));
    layout_->insertWidget(0, tile_);
}
