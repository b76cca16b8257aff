/*
 * Builds the drawer's header, sync label and entries once in the constructor; after that,
 * atualizar only shows or hides two of them according to what the controller answers at that
 * moment. The controller is not observed, so atualizar has to be called when the mode, the
 * operator or the cloud setting changes. Apart from full screen, which acts on the window
 * directly, the buttons just forward to callbacks that the owner sets. The buttons refuse focus,
 * so a click on them leaves the keyboard with whatever had it.
 */
#include "app/modules/mesas_comandas/components/menu_lateral_mesa_comanda_widget.h"

#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/os/main_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The button is created without a parent; adding it to the menu's layout gives it one, and with
// that its owner.
QPushButton *entrada(const QString &texto, const QString &nome) {
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px 16px; border: none; font-size: 14px; }"
                                    "QPushButton:hover { background: #F5F5F5; }"));
    return b;
}
}  // namespace

MenuLateralMesaComandaWidget::MenuLateralMesaComandaWidget(std::shared_ptr<MesasComandasController> controller,
                                                           QWidget *parent)
    : QFrame(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("MenuLateralMesaComandaWidget"));
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole background itself.
    setAutoFillBackground(false);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 8);
    col->setSpacing(0);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->setContentsMargins(16, 0, 8, 8);
    auto *titulo = new QLabel(QStringLiteral("Menu"));
    QFont f = titulo->font();
    f.setPixelSize(18);
    f.setWeight(QFont::Medium);
    titulo->setFont(f);
    cabecalho->addWidget(titulo, 1);
    auto *telaCheia = new QToolButton;
    telaCheia->setObjectName(QStringLiteral("btn tela cheia"));
    telaCheia->setIcon(app_icons::icon(AppIcon::fullscreen, AppTheme::fontColor()));
    telaCheia->setToolTip(QStringLiteral("Entrar/Sair do modo de tela cheia (F11)"));
    telaCheia->setFocusPolicy(Qt::NoFocus);
    telaCheia->setAutoRaise(true);
    // The state is asked at each click instead of remembered, so the button stays right when full
    // screen was changed by other means.
    connect(telaCheia, &QToolButton::clicked, this, [] { os::setFullScreen(!os::isFullScreen()); });
    cabecalho->addWidget(telaCheia);
    auto *fechar = new QToolButton;
    fechar->setObjectName(QStringLiteral("btn fechar menu"));
    fechar->setIcon(app_icons::icon(AppIcon::close, AppTheme::fontColor()));
    fechar->setToolTip(QStringLiteral("Fechar o menu"));
    fechar->setFocusPolicy(Qt::NoFocus);
    fechar->setAutoRaise(true);
    connect(fechar, &QToolButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a callback that was not set is skipped.
        if (onFechar) onFechar();
    });
    cabecalho->addWidget(fechar);
    col->addLayout(cabecalho);

    // The text never changes; being visible or not is what tells the state.
    sincronizacao_ = new QLabel(QStringLiteral("Sincronização com a nuvem ativa"));
    sincronizacao_->setObjectName(QStringLiteral("StatusSincronizacaoCaixa"));
    sincronizacao_->setContentsMargins(16, 4, 16, 4);
    col->addWidget(sincronizacao_);

    auto *divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    col->addWidget(divisor);
    auto *grupo = new QLabel(QStringLiteral("Atendimento"));
    grupo->setContentsMargins(16, 10, 16, 4);
    grupo->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    col->addWidget(grupo);

    auto *avulso = entrada(QStringLiteral("Novo atendimento avulso"), QStringLiteral("Novo atendimento avulso"));
    connect(avulso, &QPushButton::clicked, this, [this] {
        if (onNovoAtendimentoAvulso) onNovoAtendimentoAvulso();
    });
    col->addWidget(avulso);
    finalizar_ = entrada(QStringLiteral("Finalizar atendimentos"), QStringLiteral("Finalizar atendimentos"));
    connect(finalizar_, &QPushButton::clicked, this, [this] {
        if (onFinalizarAtendimentos) onFinalizarAtendimentos();
    });
    col->addWidget(finalizar_);
    // The stretch takes the spare height and keeps the entries at the top.
    col->addStretch(1);
    // Has to come after both sincronizacao_ and finalizar_ are created, since it uses the two
    // pointers unchecked.
    atualizar();
}

// Offered for tabs only, and false as well while the controller holds no configuration. With no
// operator known the entry is shown; a known one must be admin or caixa.
bool MenuLateralMesaComandaWidget::mostraFinalizarAtendimentos() const {
    if (!controller_->isComanda()) return false;
    const auto op = controller_->operador();
    return !op || op->funcao == EnumFuncaoOperador::admin || op->funcao == EnumFuncaoOperador::caixa;
}

void MenuLateralMesaComandaWidget::atualizar() {
    sincronizacao_->setVisible(controller_->cloudAtivada());
    finalizar_->setVisible(mostraFinalizarAtendimentos());
}

// Replaces the frame's own painting: a white ground and one grey line on the left, the side that
// borders the board.
void MenuLateralMesaComandaWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    p.drawLine(0, 0, 0, height());
}
