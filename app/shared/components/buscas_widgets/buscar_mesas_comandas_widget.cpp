/*
 * Lets the user type a table or tab identifier and hides the whole field while the settings do not
 * enable it. Typing flows one way, from the line edit into the controller; a later change of
 * identificador from elsewhere is not written back to the edit. The settings flow the other way:
 * load replaces config, and the reactions call refresh for the heading and the visibility. The
 * widget keeps a reference to the controller, which therefore has to outlive it.
 */
#include "app/shared/components/buscas_widgets/buscar_mesas_comandas_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

BuscarMesasComandasWidgetController::BuscarMesasComandasWidgetController(
    std::shared_ptr<IConfigMesasComandasService> service)
    : service_(std::move(service)) {
    // Reads the kind only while there are settings: a reaction, as a binding
    // cannot be trusted with a read that changes.
    tipo_ = observable::derive(isComandaOrMesa, [this] {
        // Without settings the result is false, which the widget shows as "Mesa".
        const auto &c = config.value();
        return c && c->tipoAtendimento.value() == EnumTipoAtendimentoConfig::comandas;
    });
}

void BuscarMesasComandasWidgetController::setIdentificador(const QString &value) {
    identificador = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

void BuscarMesasComandasWidgetController::load() {
    try {
        if (!service_) return;
        // An empty result from getFirst leaves config untouched, just like a missing service or an
        // exception.
        if (const auto dto = service_->getFirst()) config = ConfigMesasComandasStoreFactory::fromDto(*dto);
    } catch (const std::exception &) {
        // the settings stay as they were
    }
}

QString BuscarMesasComandasWidgetController::toString() const {
    const auto &c = config.value();
    return observable::Describe(QStringLiteral("BuscarMesasComandasWidgetController"))
        .field(QStringLiteral("identificador"), identificador.value())
        .field(QStringLiteral("habilitado"), c && c->habilitado.value())
        .field(QStringLiteral("isComandaOrMesa"), isComandaOrMesa.value())
        .text();
}

BuscarMesasComandasWidget::BuscarMesasComandasWidget(BuscarMesasComandasWidgetController &c, QWidget *parent)
    : QWidget(parent), controller_(c) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    heading_ = new QLabel(this);
    heading_->setFont(AppTheme::font(TextStyle::bodyMedium));
    col->addWidget(heading_);
    edit_ = new QLineEdit(this);
    col->addWidget(edit_);
    // Filled before the signal is connected, so the starting text is not sent back through
    // setIdentificador.
    edit_->setText(c.identificador.value().value_or(QString()));
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &t) { controller_.setIdentificador(t); });
    // Loading comes before the first refresh, so the heading and the visibility start from the
    // settings just read.
    c.load();
    refresh();
    reactions_ << observable::reaction(
        [&c] {
            const auto &cfg = c.config.value();
            return cfg && cfg->habilitado.value();
        },
        [this](bool) { refresh(); });
    reactions_ << observable::react(c.isComandaOrMesa, [this] { refresh(); });
}

void BuscarMesasComandasWidget::refresh() {
    const auto &cfg = controller_.config.value();
    heading_->setText(controller_.isComandaOrMesa.value() ? QStringLiteral("Comanda") : QStringLiteral("Mesa"));
    setVisible(cfg && cfg->habilitado.value());
}
