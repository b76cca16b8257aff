/*
 * Shows the CPF/CNPJ entries allowed to obtain the XML in an expandable tile, with actions to add,
 * edit and delete. The tile is not updated piece by piece: rebuild discards it and creates another
 * from the controller's list and the NFC-e flag, and linha makes each row. Two reactions trigger
 * it, deferred for the list and immediate for the flag. Edits and deletions go through the dialog
 * or the controller, and the changed list then brings the rebuild.
 */
#include "app/modules/administrativo/nfe_config/widgets/autorizacao_obter_xml_expanded.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/administrativo/autorizacao_obter_xml/widgets/autorizacao_obter_xml_dialog.h"
#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "app/modules/produto/components/button_add_item_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {
// Drops the punctuation, so formatted and bare numbers count alike: "000.000.000-00" gives 11
// digits, "00.000.000/0000-00" gives 14.
QString digitos(const QString &t) {
    QString d;
    for (const QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

// A row that opens its entry on a click.
class LinhaAutorizada : public QWidget {
public:
    // May stay empty, in which case a click does nothing. The call is queued, so it runs after the
    // mouse event has been handled, and it is dropped if the row is destroyed first.
    std::function<void()> onTap;
    explicit LinhaAutorizada(QWidget *parent = nullptr) : QWidget(parent) {
        TapFilter::install(this, [this] {
            if (onTap) QTimer::singleShot(0, this, onTap);
        });
    }
};
}  // namespace

AutorizacaoObterXmlExpanded::AutorizacaoObterXmlExpanded(std::shared_ptr<NfeConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // Kept as a replaceable function and looked up at each click, so another way of asking can be
    // assigned after construction.
    confirmarExclusao = [](QWidget *ctx, const QString &m) {
        return ConfirmDialog::confirm(ctx, std::nullopt, m, QStringLiteral("EXCLUIR"));
    };
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last and takes the spare height; rebuild inserts the tile at index 0,
    // above it.
    layout_->addStretch(1);
    // A deletion changes the list while the clicked button's handler is still running, and rebuild
    // discards that very button. Waiting for the event loop lets the handler finish first; using
    // this as context cancels the call if the widget is gone.
    auto adiar = [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); };
    reacoes_ << observable::react(controller_->instituicoesAutorizadas, adiar);
    reacoes_ << observable::react(controller_->nfeConfigStore->isNfcHabilitada, [this] { rebuild(); });  // the switch is elsewhere: at once
    rebuild();
}

// Builds one row without a parent; the layout it is added to adopts it. The handlers hold the
// shared pointer, so the entry outlives its removal from the list for as long as the row exists.
QWidget *AutorizacaoObterXmlExpanded::linha(const std::shared_ptr<AutorizacaoObterXmlStore> &a) {
    auto *w = new LinhaAutorizada;
    w->setObjectName(QStringLiteral("autorizado"));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, grey::shade(200));
    w->setPalette(pal);
    w->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(12, 6, 6, 6);
    const QString texto = a->cpfCnpj.value().value_or(QString());
    // Eleven digits make a CPF; any other count, an empty text included, is labelled CNPJ.
    auto *rotulo = new QLabel((digitos(texto).size() == 11 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + texto);
    row->addWidget(rotulo, 1);
    auto *excluir = new QToolButton;
    excluir->setObjectName(QStringLiteral("excluir"));
    excluir->setToolTip(QStringLiteral("Excluir"));
    excluir->setIcon(app_icons::icon(AppIcon::deleteIcon, grey::shade(700)));
    excluir->setAutoRaise(true);
    row->addWidget(excluir);
    // The dialog edits a clone, so the listed entry is not the object being typed into. Errors are
    // shown here because exceptions must not pass through Qt's event loop.
    w->onTap = [this, a] {
        try {
            AutorizacaoObterXmlDialog::show(this, *controller_, a->clone());
        } catch (const std::exception &e) {
            ErrorDialog::show(this, QString::fromUtf8(e.what()));
        }
    };
    // Deletion passes the listed entry itself, not a clone, and only after the question is
    // accepted.
    connect(excluir, &QToolButton::clicked, this, [this, a] {
        try {
            if (confirmarExclusao(this, QStringLiteral("Excluir CPF/CNPJ autorizado?")))
                controller_->removerCpfCnpjAutorizadoObterXml(a);
        } catch (const std::exception &e) {
            ErrorDialog::show(this, QString::fromUtf8(e.what()));
        }
    });
    return w;
}

// Replaces the whole tile, so pointers to its earlier button or rows must not be kept across a
// call.
void AutorizacaoObterXmlExpanded::rebuild() {
    if (tile_) {
        // Read before the old tile is discarded and given to the new one below, so a list change
        // does not close a tile the user had opened.
        expandido_ = tile_->isExpanded();
        modular::Modular::discard(tile_);
    }
    // Both an empty flag and false count as disabled: the button and the tile are then disabled
    // and the icon is greyed.
    const bool nfc = controller_->nfeConfigStore->isNfcHabilitada.value() == true;
    QList<QWidget *> filhos;
    // Points to the button of the latest build, as each rebuild creates another one.
    adicionar_ = new ButtonAddItemWidget(QStringLiteral("CPF/CNPJ autorizado"), {}, QStringLiteral("adicionar autorizado"));
    if (nfc)
        adicionar_->setOnPressed([this] {
            try {
                AutorizacaoObterXmlDialog::show(this, *controller_);
            } catch (const std::exception &e) {
                ErrorDialog::show(this, QString::fromUtf8(e.what()));
            }
        });
    adicionar_->setEnabled(nfc);
    filhos << adicionar_;
    const auto lista = controller_->instituicoesAutorizadas.value();
    if (lista.isEmpty()) {
        auto *vazio = new QLabel(QStringLiteral("Nenhum CPF/CNPJ autorizado."));
        vazio->setObjectName(QStringLiteral("nenhum autorizado"));
        vazio->setContentsMargins(16, 4, 16, 8);
        filhos << vazio;
    } else {
        auto *caixa = new QWidget;
        auto *col = new QVBoxLayout(caixa);
        col->setContentsMargins(16, 0, 16, 8);
        col->setSpacing(4);
        for (const auto &a : lista) col->addWidget(linha(a));
        filhos << caixa;
    }
    auto *titulo = new QLabel(QStringLiteral("CPF/CNPJ autorizado a obter o XML"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    auto *icone = new QLabel;
    // The list's people, drawn with the kit's info pictogram.
    icone->setPixmap(app_icons::pixmap(AppIcon::infoOutline, 22, nfc ? grey::shade(800) : AppTheme::disabledColor()));
    ExpansionTileDefault::Options o;
    o.leading = icone;
    o.initiallyExpanded = expandido_;
    o.enabled = nfc;
    tile_ = new ExpansionTileDefault(titulo, filhos, o);
    tile_->setObjectName(QStringLiteral("autorizacao obter xml"));
    layout_->insertWidget(0, tile_);
}
