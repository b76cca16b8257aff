/*
 * Shows one text about where an integrated order came from, built from the delivery store and
 * rebuilt by a reaction when the values it read change.
 */
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_informacoes_auxiliares.h"

#include "app/shared/values/styles/app_theme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

QString DeliveryPedidoInformacoesAuxiliares::texto(const VendaDeliveryStore &d) {
    const auto iFood = d.iFood.value();
    QStringList partes;
    partes << (iFood ? QStringLiteral("iFood") : QStringLiteral("Catálogo Online"));
    // The iFood code wins; an empty one falls back to codigoCatalogoOnline, and with neither the
    // part reads just "Código ".
    const QString codigo = iFood && !iFood->codigo.value().isEmpty() ? iFood->codigo.value()
                                                                     : d.codigoCatalogoOnline.value_or(QString());
    partes << QStringLiteral("Código ") + codigo;
    if (iFood && iFood->agendado.value().value_or(false)) partes << iFood->agendamentoDisplay();
    return partes.join(QStringLiteral(" | "));
}

DeliveryPedidoInformacoesAuxiliares::DeliveryPedidoInformacoesAuxiliares(DeliveryPtr delivery, QWidget *parent)
    : QWidget(parent), delivery_(std::move(delivery)), label_(new QLabel) {
    setObjectName(QStringLiteral("DeliveryPedidoInformacoesAuxiliares"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    label_->setObjectName(QStringLiteral("informacoesAuxiliares"));
    label_->setFont(AppTheme::font(TextStyle::bodyLarge));
    label_->setWordWrap(true);
    // Caps the label at two lines plus 2 pixels: a line spacing of 20 gives 42.
    label_->setMaximumHeight(QFontMetrics(label_->font()).lineSpacing() * 2 + 2);
    l->addWidget(label_);
    // Without a delivery the label stays empty and nothing is observed.
    if (!delivery_) return;
    reacao_ = observable::reaction([this] { return texto(*delivery_); }, [this](const QString &t) { label_->setText(t); });
    // Sets the first text directly rather than counting on the reaction to run at creation.
    label_->setText(texto(*delivery_));
}

QString DeliveryPedidoInformacoesAuxiliares::textoMostrado() const { return label_->text(); }
