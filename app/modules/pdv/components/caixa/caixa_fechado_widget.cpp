/*
 * Paints the red strip that stands for a closed till and offers one button to open it. The
 * constructor lays padlock, text and button in a row 50 pixels high, and paintEvent fills a pale
 * rounded background behind them. A click only runs the callback handed in by the owner: the
 * widget neither opens the till nor hides itself, so the owner calls setVisivel when the till
 * changes state.
 */
#include "app/modules/pdv/components/caixa/caixa_fechado_widget.h"

#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
const QColor kVermelho(0xC6, 0x28, 0x28);

}  // namespace

QPixmap cadeadoPixmap(int s, const QColor &cor) { return app_icons::pixmap(AppIcon::lock, s, cor); }

QPixmap alfinetePixmap(int s, const QColor &cor) { return app_icons::pixmap(AppIcon::pushPin, s, cor); }

CaixaFechadoWidget::CaixaFechadoWidget(std::function<void()> onPressed, bool visible, QWidget *parent)
    : QWidget(parent), onPressed_(std::move(onPressed)) {
    setObjectName(QStringLiteral("caixa fechado"));
    setFixedHeight(50);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 6, 0);
    auto *icone = new QLabel;
    icone->setPixmap(cadeadoPixmap(22, kVermelho));
    row->addWidget(icone);
    auto *texto = new QLabel(QStringLiteral("Caixa fechado"));
    texto->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
    texto->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(kVermelho)));
    row->addWidget(texto);
    row->addStretch(1);
    auto *botao = new TextButton(QStringLiteral("ABRIR CAIXA"), [this] {
        // Calling an empty std::function throws std::bad_function_call, so a banner built without
        // a callback ignores the click.
        if (onPressed_) onPressed_();
    });
    botao->setObjectName(QStringLiteral("Btn Abrir Caixa"));
    botao->setTextColor(kVermelho);
    row->addWidget(botao);
    setVisivel(visible);
}

void CaixaFechadoWidget::setVisivel(bool visible) { setVisible(visible); }

void CaixaFechadoWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xEB, 0xEE));
    p.drawRoundedRect(rect(), 10, 10);
}
