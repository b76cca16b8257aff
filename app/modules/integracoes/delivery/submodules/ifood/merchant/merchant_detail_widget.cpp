/*
 * Shows the store's iFood status as one clickable line and, on a click, the validations behind it
 * in a dialog. The widget keeps no copy of the data: notifiers on the store's properties call
 * redesenhar, which sets each changing part again from the current values. The refresh button only
 * starts the store's reload; the flag raised there comes back through the notifiers and swaps the
 * title for a placeholder. The dialog is built from the status as it stands at the click and does
 * not follow later changes.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/merchant/merchant_detail_widget.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char32_t kBlock = 0xe14b;
constexpr char32_t kSchedule = 0xe8b5;


// A missing message and a missing text both give an empty string, so callers need only one
// isEmpty() test.
QString tituloDe(const std::optional<MerchantIFoodStatusMessage> &m) { return m ? m->title.value_or(QString()) : QString(); }
QString subtituloDe(const std::optional<MerchantIFoodStatusMessage> &m) { return m ? m->subtitle.value_or(QString()) : QString(); }
QString descricaoDe(const std::optional<MerchantIFoodStatusMessage> &m) { return m ? m->description.value_or(QString()) : QString(); }

// iFood's texts are shown as they are, never read as markup.
QLabel *rotulo(const QString &texto, const QColor &cor, TextStyle estilo, int peso = -1) {
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(AppTheme::font(estilo, peso));
    l->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(cor)));
    return l;
}

QLabel *imagem(const QPixmap &p) {
    auto *l = new QLabel;
    l->setPixmap(p);
    // Keeps the icon beside the first line when the text next to it wraps or has several lines.
    l->setAlignment(Qt::AlignTop);
    return l;
}

// One validation of the store's first status.
QWidget *linhaValidacao(const MerchantIFoodStatusValidation &v) {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("validacao"));
    auto *row = new QHBoxLayout(w);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    // Tested before the OK check, because a closure by unavailability gets a neutral grey card and
    // not the error colour. State "CLOSED" with that code lands here; "CLOSED" with another code
    // goes to the else branch and shows the close icon in the error colour.
    if (v.fechadaPorIndisponibilidade()) {
        // The style sheet below selects by this name, with its space escaped, so the two must
        // change together. Selecting by name also keeps the background and the radius off the
        // labels inside.
        w->setObjectName(QStringLiteral("validacao fechada"));
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(QStringLiteral("#validacao\\ fechada{background:%1;border-radius:6px;}").arg(AppTheme::css(grey::shade(200))));
        row->setContentsMargins(10, 10, 10, 10);
        row->addWidget(imagem(glifoIFood(kSchedule, 22, grey::shade(700))));
        col->addWidget(rotulo(tituloDe(v.message), grey::shade(800), TextStyle::bodyLarge, QFont::Medium));
        if (!subtituloDe(v.message).isEmpty()) col->addWidget(rotulo(subtituloDe(v.message), grey::shade(800), TextStyle::bodyMedium));
        if (!descricaoDe(v.message).isEmpty()) col->addWidget(rotulo(descricaoDe(v.message), grey::shade(700), TextStyle::bodySmall));
    } else {
        // An exact match: a missing state, or any other text, is drawn as an error.
        const bool ok = v.state == QStringLiteral("OK");
        const QColor cor = ok ? MerchantDetailWidget::verde() : AppTheme::errorColor();
        row->setContentsMargins(0, 6, 0, 6);
        row->addWidget(imagem(app_icons::pixmap(ok ? AppIcon::checkCircle : AppIcon::close, 22, cor)));
        col->addWidget(rotulo(tituloDe(v.message), cor, TextStyle::bodyLarge, QFont::Medium));
        if (!subtituloDe(v.message).isEmpty()) col->addWidget(rotulo(subtituloDe(v.message), cor, TextStyle::bodyMedium));
    }
    // The stretch gives the text column the width left by the icon, which the wrapping labels
    // need.
    row->addLayout(col, 1);
    return w;
}

}  // namespace

// Draws a single character of the icon font centred on a transparent square and returns it as a
// pixmap. The font has to be loaded before its family name is asked for.
QPixmap glifoIFood(char32_t codigo, int tamanho, const QColor &cor) {
    app_icons::loadFont();
    const qreal dpr = 2;
    // Twice the pixels for the same logical size: tamanho 22 gives a 44 by 44 pixmap that is
    // painted and laid out as 22 by 22, and so stays sharp on dense screens.
    QPixmap p(QSize(tamanho, tamanho) * dpr);
    p.setDevicePixelRatio(dpr);
    // A new pixmap holds undefined pixels, so it is cleared before the glyph is painted.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(app_icons::fontFamily());
    f.setPixelSize(tamanho);
    g.setFont(f);
    g.setPen(cor);
    g.drawText(QRect(0, 0, tamanho, tamanho), Qt::AlignCenter, QString::fromUcs4(&codigo, 1));
    return p;
}

QColor MerchantDetailWidget::verde() { return QColor(0x2E, 0x7D, 0x32); }

bool MerchantDetailWidget::disponivel(const IFoodMerchantDataStore &store) {
    const auto &status = store.status.value();
    return !status.empty() && status.front().available.value_or(false);
}

MerchantDetailWidget::MerchantDetailWidget(std::shared_ptr<IFoodMerchantDataStore> store, QWidget *parent)
    : QWidget(parent), store_(std::move(store)) {
    setObjectName(QStringLiteral("MerchantDetailWidget"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(16);
    icone_ = new QLabel;
    icone_->setObjectName(QStringLiteral("icone loja"));
    row->addWidget(icone_);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    titulo_ = new QLabel;
    titulo_->setTextFormat(Qt::PlainText);
    titulo_->setObjectName(QStringLiteral("titulo loja"));
    titulo_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
    col->addWidget(titulo_);
    // Stands for the title while the store is read again.
    placeholder_ = new QWidget;
    placeholder_->setObjectName(QStringLiteral("placeholder loja"));
    placeholder_->setFixedSize(180, 16);
    placeholder_->setAttribute(Qt::WA_StyledBackground);
    placeholder_->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(AppTheme::css(grey::shade(300))));
    col->addWidget(placeholder_);
    subtitulo_ = new QLabel(QStringLiteral("Clique para mais detalhes"));
    subtitulo_->setFont(AppTheme::font(TextStyle::bodySmall));
    subtitulo_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(grey::shade(600))));
    col->addWidget(subtitulo_);
    row->addLayout(col, 1);
    recarregar_ = new QToolButton;
    recarregar_->setObjectName(QStringLiteral("btn recarregar loja"));
    recarregar_->setToolTip(QStringLiteral("Atualizar"));
    recarregar_->setAutoRaise(true);
    recarregar_->setIcon(app_icons::icon(AppIcon::refresh, AppTheme::fontColor()));
    recarregar_->setIconSize(QSize(22, 22));
    row->addWidget(recarregar_);
    connect(recarregar_, &QToolButton::clicked, this, [this] {
        // The store is shared and can outlive this widget, so the answer may arrive after the
        // widget is gone; the QPointer is null by then and the error is dropped.
        QPointer<MerchantDetailWidget> self(this);
        store_->reload([self](std::exception_ptr e) {
            if (!e || !self) return;
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &err) {
                ErrorDialog::show(self, exceptionText(err));
            }
        });
    });
    auto atualizar = [this] { redesenhar(); };
    // A notifier stops working when it is destroyed, so they are kept as members. notifiers_ is
    // declared last and therefore destroyed first, before the store and before the labels that
    // redesenhar writes to.
    notifiers_.push_back(store_->merchant.addNotifier(atualizar));
    notifiers_.push_back(store_->details.addNotifier(atualizar));
    notifiers_.push_back(store_->status.addNotifier(atualizar));
    notifiers_.push_back(store_->recarregando.addNotifier(atualizar));
    // Adding a notifier does not call it, so the first drawing is asked for here.
    redesenhar();
}

// Can run any number of times, as it sets each part from the store and depends on nothing from the
// previous run. One reload calls it several times: for the flag going up, for each value that
// changed and for the flag going down.
void MerchantDetailWidget::redesenhar() {
    const bool recarregando = store_->recarregando.value();
    const bool ok = disponivel(*store_);
    const QColor cor = ok ? verde() : grey::shade(600);
    const auto &status = store_->status.value();
    icone_->setVisible(!recarregando);
    icone_->setPixmap(ok ? app_icons::pixmap(AppIcon::checkCircle, 26, cor) : glifoIFood(kBlock, 26, cor));
    // With no status the line reads just "iFood - ", in grey.
    titulo_->setText(QStringLiteral("iFood - ") + (status.empty() ? QString() : tituloDe(status.front().message)));
    titulo_->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(cor)));
    titulo_->setVisible(!recarregando);
    placeholder_->setVisible(recarregando);
    subtitulo_->setVisible(!recarregando);
    // Locked while a read is running, so a second click cannot start another one.
    recarregar_->setEnabled(!recarregando);
}

void MerchantDetailWidget::mouseReleaseEvent(QMouseEvent *e) {
    QWidget::mouseReleaseEvent(e);
    // Releasing outside the widget cancels the click, and during a reload the dialog stays shut
    // because the status is about to be replaced. Clicks on the refresh button do not get here,
    // since the button takes its own mouse events.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || store_->recarregando.value()) return;
    StatusLojaDialog::show(this, store_->status.value());
}

// Both lambdas run at once, while the base class is being initialised, so the references to status
// are used only while it is alive. The button's action captures this but runs only on a click,
// when the dialog is complete.
StatusLojaDialog::StatusLojaDialog(const std::vector<MerchantIFoodStatus> &status, QWidget *parent)
    : DefaultDialog(
          [&] {
              auto *w = new QWidget;
              auto *col = new QVBoxLayout(w);
              col->setContentsMargins(0, 0, 0, 0);
              col->setSpacing(6);
              // With no status, or a first status without validations, the dialog shows only the
              // note.
              if (!status.empty() && status.front().validations)
                  for (const auto &v : *status.front().validations) col->addWidget(linhaValidacao(v));
              auto *nota = rotulo(QStringLiteral("Esta informação pode levar até 1 minuto para atualizar depois de ser alterada."),
                                  grey::shade(700), TextStyle::bodySmall);
              nota->setObjectName(QStringLiteral("nota status"));
              col->addSpacing(8);
              col->addWidget(nota);
              return w;
          }(),
          [&] {
              DefaultDialogOptions o;
              o.title = QStringLiteral("Status da loja");
              o.width = 450;
              o.showCancelButton = false;
              o.objectName = QStringLiteral("StatusLojaDialog");
              o.actions = QList<DialogAction>{
                  DialogAction::text(QStringLiteral("OK"), [this] { closeWith(true); }, QStringLiteral("btn ok"))};
              return o;
          }(),
          parent) {}

void StatusLojaDialog::show(QWidget *ctx, const std::vector<MerchantIFoodStatus> &status) {
    StatusLojaDialog d(status, DefaultDialog::hostFor(ctx));
    // The dialog lives on the stack, so it ends with this call. The answer is ignored, because OK
    // is the only action.
    d.execAnswer();
}
