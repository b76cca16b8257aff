/*
 * Builds the payment page's order card and keeps its labels, colours and buttons in step with the
 * controller it was given. The controller holds status, loading and error; the widget stores none
 * of them and reads them afresh in atualizar(). Retry and delete start the controller's work and
 * repaint at once, then a shared callback repaints again when the work ends and tells the page
 * through aoAlterar_. The constructor starts a fetch by itself when the sale has a pending order.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_widget.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

OrdemPagamentoLoadWidget::OrdemPagamentoLoadWidget(std::shared_ptr<OrdemPagamentoLoadController> controller, VendaPtr venda,
                                                   std::function<void()> aoAlterar, QWidget *parent)
    : QWidget(parent), c_(std::move(controller)), venda_(std::move(venda)), aoAlterar_(std::move(aoAlterar)) {
    setObjectName(QStringLiteral("ordem pagamento"));
    // A QWidget subclass paints a style sheet background only with this attribute; without it the
    // colours set in atualizar() would not show.
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::qrCode, 32, QColor(0x1e, 0x98, 0x9e)));
    icone->setObjectName(QStringLiteral("icone"));
    row->addWidget(icone);
    auto *col = new QVBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Ordem de Pagamento"));
    titulo->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
    col->addWidget(titulo);
    subtitulo_ = new QLabel;
    subtitulo_->setObjectName(QStringLiteral("subtitulo"));
    subtitulo_->setWordWrap(true);
    subtitulo_->setMaximumHeight(40);
    col->addWidget(subtitulo_);
    row->addLayout(col, 1);
    estado_ = new QLabel;
    estado_->setObjectName(QStringLiteral("estado"));
    row->addWidget(estado_);
    tentar_ = new QToolButton;
    tentar_->setObjectName(QStringLiteral("Btn Tentar novamente"));
    tentar_->setToolTip(QStringLiteral("Tentar novamente"));
    tentar_->setIcon(app_icons::icon(AppIcon::refresh, AppTheme::primary()));
    tentar_->setAutoRaise(true);
    tentar_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(tentar_);
    excluir_ = new QToolButton;
    excluir_->setObjectName(QStringLiteral("Btn Excluir"));
    excluir_->setToolTip(QStringLiteral("Excluir"));
    excluir_->setIcon(app_icons::icon(AppIcon::remove, AppTheme::fontColor(), 20));
    excluir_->setAutoRaise(true);
    excluir_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(excluir_);
    // The work may end after the page has dropped this card; the QPointer is then null and the
    // callback does nothing, not even call aoAlterar_.
    QPointer<OrdemPagamentoLoadWidget> self(this);
    auto depois = [self] {
        if (!self) return;
        self->atualizar();
        if (self->aoAlterar_) self->aoAlterar_();
    };
    connect(tentar_, &QToolButton::clicked, this, [this, depois] {
        c_->load(venda_, depois);
        atualizar();
    });
    connect(excluir_, &QToolButton::clicked, this, [this, depois] {
        if (!ConfirmDialog::confirm(this, QStringLiteral("Excluir Ordem de Pagamento"),
                                    QStringLiteral("Deseja excluir a ordem de pagamento?\nEssa ação não poderá ser desfeita."),
                                    QStringLiteral("Excluir")))
            return;
        c_->removerOrdem(venda_, depois);
        atualizar();
    });
    // One pending order is enough to start the fetch; null entries in the list are skipped. This
    // comes after the labels and buttons exist, because atualizar() writes to them.
    bool pendente = false;
    for (const auto &o : venda_->ordensPagamento.value()) pendente = pendente || (o && o->pendente.value());
    if (pendente) c_->load(venda_, depois);
    atualizar();
}

void OrdemPagamentoLoadWidget::atualizar() {
    const bool erro = c_->hasError();
    setVisible(c_->status().toLower() != QLatin1String("excluida"));
    setStyleSheet(erro ? QStringLiteral("OrdemPagamentoLoadWidget { background: #fdecea; border-radius: 10px; }")
                       : QStringLiteral("OrdemPagamentoLoadWidget { background: #e0f2f1; border-radius: 10px; }"));
    // While a call runs, the status line takes the place of an earlier error, and the red text
    // style is reset with it.
    if (erro && !c_->loading()) {
        subtitulo_->setText(c_->erro());
        subtitulo_->setStyleSheet(QStringLiteral("color: #c62828;"));
    } else {
        subtitulo_->setText(c_->status());
        subtitulo_->setStyleSheet(QString());
    }
    // setText() also drops an earlier pixmap, so the check mark has to be set after it and
    // vanishes by itself once the order no longer counts as imported.
    estado_->setText(c_->loading() ? QStringLiteral("...") : QString());
    if (!c_->loading() && c_->importada()) estado_->setPixmap(app_icons::pixmap(AppIcon::check, 22, QColor(0x1e, 0x98, 0x9e)));
    const bool acoes = !c_->loading() && !c_->importada();
    tentar_->setVisible(acoes);
    excluir_->setVisible(acoes);
}
