/*
 * Draws a round export button that opens a dial with a PDF and a CSV choice. Opening puts a dimmed
 * layer over the whole window, holding the choices and a close button placed exactly over this
 * one. Each way out, whether a choice, an outside click, Esc, the close button or hiding the
 * button, goes through fechar(), except destruction, which deletes the layer directly. dial_ is
 * the only state: set means open.
 */
#include "app/modules/relatorios/components/exportar_button_widget.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kTamanho = 56;
constexpr int kTamanhoOpcao = 44;

// Covers the window while the dial is open; a click outside the choices, or
// Esc, closes it.
class CamadaDial : public QWidget {
public:
    CamadaDial(QWidget *janela, std::function<void()> fechar) : QWidget(janela), fechar_(std::move(fechar)) {
        setObjectName(QStringLiteral("exportar dial"));
        setAttribute(Qt::WA_StyledBackground, false);
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(janela->rect());
        // The layer is in no layout, so it watches the window's resize events to keep covering it.
        janela->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 110));
    }
    void mousePressEvent(QMouseEvent *e) override {
        // Accepting the press keeps it from passing on to the window beneath.
        e->accept();
        // This hands the layer itself over to be discarded, so nothing of it is used afterwards.
        if (fechar_) fechar_();
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (e->key() == Qt::Key_Escape && fechar_) {
            e->accept();
            fechar_();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == parent() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // The event is only observed; the window still handles its own resize.
        return QWidget::eventFilter(o, e);
    }

private:
    std::function<void()> fechar_;
};

// One choice: its label on a white chip and its small round button.
QPushButton *opcaoDial(QWidget *pai, const QString &texto, AppIcon icone, const QString &nome) {
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    // The button has no text of its own, the caption being a child label, so the name is given for
    // screen readers.
    b->setAccessibleName(texto);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *l = new QHBoxLayout(b);
    l->setContentsMargins(0, 0, 6, 0);
    l->setSpacing(12);
    auto *rotulo = new QLabel(texto);
    // Lets clicks on the caption fall through to the button; the icon label does the same.
    rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    rotulo->setFont(AppTheme::font(TextStyle::bodyMedium));
    rotulo->setStyleSheet(QStringLiteral("QLabel { background: white; color: #212121; border-radius: 6px; padding: 6px 10px; }"));
    auto *icone_ = new QLabel;
    icone_->setAttribute(Qt::WA_TransparentForMouseEvents);
    icone_->setFixedSize(kTamanhoOpcao, kTamanhoOpcao);
    icone_->setAlignment(Qt::AlignCenter);
    icone_->setPixmap(app_icons::pixmap(icone, 22, AppTheme::secondary()));
    // Half of the 44 px side gives a radius of 22, which turns the square label into a circle.
    icone_->setStyleSheet(QStringLiteral("QLabel { background: white; border-radius: %1px; }").arg(kTamanhoOpcao / 2));
    l->addStretch(1);
    l->addWidget(rotulo);
    l->addWidget(icone_);
    // A QPushButton takes its size hint from its own text and icon, not from a layout inside it,
    // so the height is fixed: 44 + 4 = 48.
    b->setFixedHeight(kTamanhoOpcao + 4);
    return b;
}

}  // namespace

ExportarButtonWidget::ExportarButtonWidget(bool visible, std::function<void()> onPdf, std::function<void()> onCsv,
                                           QWidget *parent)
    : QPushButton(parent), onPdf_(std::move(onPdf)), onCsv_(std::move(onCsv)) {
    setObjectName(QStringLiteral("Exportar"));
    setToolTip(QStringLiteral("Exportar relatório"));
    setAccessibleName(QStringLiteral("Exportar relatório"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kTamanho, kTamanho);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] { dial_ ? fechar() : abrir(); });
    setVisible(visible);
}

// The layer is a child of the window, not of this button, and its callbacks use this button, so it
// must go first. Deleting null does nothing.
ExportarButtonWidget::~ExportarButtonWidget() { delete dial_.data(); }

void ExportarButtonWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundo = AppTheme::secondary();
    if (isDown()) fundo = fundo.darker(115);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow has the same 52 px size as the disc but sits 2 px lower, so only its lower rim
    // shows.
    p.drawEllipse(rect().adjusted(2, 4, -2, 0));
    p.setBrush(fundo);
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
    const QPixmap icone = app_icons::pixmap(AppIcon::fileUpload, 24, AppTheme::colors().fontOnSecondary);
    p.drawPixmap((width() - 24) / 2, (height() - 24) / 2, icone);
}

void ExportarButtonWidget::hideEvent(QHideEvent *e) {
    // Without this the layer would stay over the window after its button has gone.
    fechar();
    QPushButton::hideEvent(e);
}

// Finds a choice by the object name given in abrir(), so the names must stay in step. Index 0 is
// PDF, any other is CSV; null while the dial is closed.
QPushButton *ExportarButtonWidget::opcao(int indice) const {
    if (!dial_) return nullptr;
    return dial_->findChild<QPushButton *>(indice == 0 ? QStringLiteral("exportar pdf") : QStringLiteral("exportar csv"));
}

void ExportarButtonWidget::abrir() {
    // An open dial is not stacked with a second one, and a hidden button opens none.
    if (dial_ || !isVisible()) return;
    QWidget *janela = window();
    auto *camada = new CamadaDial(janela, [this] { fechar(); });
    dial_ = camada;
    // The choices stand over the button, the first nearest to it.
    auto *coluna = new QWidget(camada);
    auto *l = new QVBoxLayout(coluna);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    auto *csv = opcaoDial(coluna, QStringLiteral("Exportar para CSV"), AppIcon::tableChart, QStringLiteral("exportar csv"));
    auto *pdf = opcaoDial(coluna, QStringLiteral("Exportar para PDF"), AppIcon::pictureAsPdf, QStringLiteral("exportar pdf"));
    l->addWidget(csv);
    l->addWidget(pdf);
    connect(pdf, &QPushButton::clicked, this, [this] { escolher(onPdf_); });
    connect(csv, &QPushButton::clicked, this, [this] { escolher(onCsv_); });
    coluna->adjustSize();
    // Top right corner of the button in window coordinates, which are also the layer's, as it
    // starts at the window's origin.
    const QPoint canto = mapTo(janela, QPoint(width(), 0));
    // The hint leaves out the captions inside the buttons, so 220 serves as a minimum width.
    const int largura = std::max(coluna->sizeHint().width(), 220);
    const int altura = coluna->sizeHint().height();
    // With a 56 px button the two 6 px terms cancel, so the column ends at the button's right
    // edge. The 6 px right margin of each choice then centres its 44 px icon over the button. Two
    // choices take 48 + 10 + 48 = 106 px: for a button top at 600 the column starts at 600 - 106 -
    // 12 = 482. A negative result becomes 0.
    coluna->setGeometry(canto.x() - largura - (width() - kTamanhoOpcao) / 2 + 6, std::max(0, canto.y() - altura - 12), largura,
                        altura);
    // Where the button was, over the dimmed layer: the one that closes the dial.
    auto *fecharBotao = new QPushButton(camada);
    fecharBotao->setObjectName(QStringLiteral("exportar fechar"));
    fecharBotao->setToolTip(QStringLiteral("Fechar"));
    fecharBotao->setCursor(Qt::PointingHandCursor);
    fecharBotao->setIcon(app_icons::icon(AppIcon::close, AppTheme::colors().fontOnSecondary));
    fecharBotao->setIconSize(QSize(24, 24));
    // The radius, 56 / 2 - 2 = 26, is half of the 52 px side set below, which makes a circle.
    fecharBotao->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; background: %2; }")
                                   .arg(kTamanho / 2 - 2)
                                   .arg(AppTheme::secondary().name()));
    fecharBotao->setGeometry(QRect(mapTo(janela, QPoint(0, 0)), size()).adjusted(2, 2, -2, -2));
    connect(fecharBotao, &QPushButton::clicked, this, [this] { fechar(); });
    camada->show();
    camada->raise();
    // Esc reaches the layer only while it has the keyboard focus.
    camada->setFocus(Qt::OtherFocusReason);
}

void ExportarButtonWidget::fechar() {
    if (!dial_) return;
    QWidget *camada = dial_;
    // Cleared before the layer is discarded, so a nested call returns at once and the next click
    // opens a new dial.
    dial_ = nullptr;
    modular::Modular::discard(camada);
}

void ExportarButtonWidget::escolher(const std::function<void()> &acao) {
    // The dial closes before the action runs, so it does not cover a dialog the action may open.
    fechar();
    // An empty callback just closes the dial.
    if (!acao) return;
    // This runs inside a Qt slot, and exceptions must not escape into the event loop, so a
    // std::exception ends in a dialog here.
    try {
        acao();
    } catch (const std::exception &e) {
        ErrorDialog::show(window(), exceptionText(e), captureStackTrace());
    }
}
