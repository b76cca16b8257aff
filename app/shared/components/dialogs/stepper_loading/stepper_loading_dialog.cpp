#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kGrey(0xBD, 0xBD, 0xBD);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xFF, 0x52, 0x52);

QWidget *statusIcon(const StepStore &step) {
    if (step.statusLoading()) return new ProgressRing(22);
    auto *l = new QLabel;
    l->setFixedSize(26, 26);
    l->setAlignment(Qt::AlignCenter);
    switch (step.status.value()) {
    case EnumStepStatus::pending: l->setPixmap(app_icons::pixmap(AppIcon::pending, 22, kGrey)); break;
    case EnumStepStatus::success: l->setPixmap(app_icons::pixmap(AppIcon::checkCircle, 22, kGreen)); break;
    case EnumStepStatus::error: l->setPixmap(app_icons::pixmap(AppIcon::warningRounded, 26, kRed)); break;
    case EnumStepStatus::loading: break;
    }
    return l;
}

QString statusText(const StepStore &step) {
    switch (step.status.value()) {
    case EnumStepStatus::pending: return step.label;
    case EnumStepStatus::loading: return step.labelLoading.value();
    case EnumStepStatus::success: return step.labelSuccess;
    case EnumStepStatus::error: return step.labelError;
    }
    return step.label;
}

}  // namespace

// The page stack while the dialog is open: pages above the ones it was opened
// over were opened by a step.
class StepperLoadingDialog::Paginas : public modular::RouteObserver {
public:
    Paginas(StepperLoadingDialog *dialog, modular::Navigator *nav)
        : dialog_(dialog), nav_(nav), base_(nav->routes().size()) {
        nav->addObserver(this);
    }
    ~Paginas() override {
        if (nav_) nav_->removeObserver(this);
    }
    void didPush(const modular::Route &route, const modular::Route *) override {
        if (route.isPage) rever();
    }
    void didPop(const modular::Route &, const modular::Route *) override { rever(); }
    void didReplace(const modular::Route *, const modular::Route *) override { rever(); }
    void didRemove(const modular::Route &, const modular::Route *) override { rever(); }
    QWidget *topo() const { return nav_ ? nav_->currentPage() : nullptr; }

private:
    void rever() {
        if (!nav_) return;
        if (nav_->routes().size() > base_) dialog_->afastar();
        else dialog_->retornar();
    }
    StepperLoadingDialog *dialog_;
    QPointer<modular::Navigator> nav_;
    qsizetype base_;
};

StepperLoadingDialog::StepperLoadingDialog(QList<StepPtr> steps, std::optional<QList<DialogAction>> actions,
                                           StepperLoadingController *controller, std::optional<bool> autoClose,
                                           QWidget *parent)
    : DefaultDialog(
          [] {
              auto *rows = new QWidget;
              rows->setObjectName(QStringLiteral("step rows"));
              auto *layout = new QVBoxLayout(rows);
              layout->setContentsMargins(0, 0, 0, 0);
              layout->setSpacing(0);
              return new PopScopeWidget(false, {}, rows);
          }(),
          [&] {
              DefaultDialogOptions o;
              o.showCancelButton = false;
              o.width = 400;
              o.scrollable = false;
              o.objectName = QStringLiteral("stepper loading dialog");
              QList<DialogAction> list;
              list << DialogAction([this](QWidget *parent) -> QWidget * {
                  auto *b = new TextButton(QStringLiteral("TENTAR NOVAMENTE"), [this] {
                      controller_->init(true);
                  }, parent);
                  b->setObjectName(QStringLiteral("btn tentar novamente step"));
                  return b;
              });
              if (actions) list << *actions;
              else
                  list << DialogAction([this](QWidget *parent) -> QWidget * {
                      auto *b = new TextButton(QStringLiteral("OK"), [this] { closeWith(QVariant()); }, parent);
                      b->setObjectName(QStringLiteral("btn fechar step"));
                      return b;
                  });
              o.actions = list;
              return o;
          }(),
          parent),
      steps_(std::move(steps)) {
    LoadingDialog::marcarComoProgresso(this);
    rows_ = findChild<QWidget *>(QStringLiteral("step rows"));
    rowsLayout_ = static_cast<QVBoxLayout *>(rows_->layout());
    retry_ = findChild<QPushButton *>(QStringLiteral("btn tentar novamente step"));
    close_ = findChild<QPushButton *>(QStringLiteral("btn fechar step"));
    // 1. The given controller, or one of our own.
    controller_ = controller ? controller
                             : new StepperLoadingController(autoClose.value_or(true), steps_.first(), steps_, this);
    // 2. Every step knows the controller that runs it.
    for (const StepPtr &s : steps_) s->controller = controller_;
    QPointer<StepperLoadingDialog> self(this);
    controller_->requestClose = [self] {
        if (self && self->isVisible()) self->closeWith(QVariant());
    };
    watch();
    refresh();
    // While a step runs, and while a finished run closes by itself, the keys
    // typed are for the screen that follows: they wait for it, and reach the
    // result a run leaves up for OK. A failed step offers its buttons to the
    // keys typed once it is up (see refresh).
    teclas_adiantadas::esperarEnquanto(this, [c = QPointer<StepperLoadingController>(controller_)] {
        if (!c) return false;
        const StepPtr atual = c->stepCurrent.value();
        return (atual && atual->statusLoading()) || (c->operacaoFinalizada.value() && c->autoClose);
    });
}

StepperLoadingDialog::~StepperLoadingDialog() = default;

void StepperLoadingDialog::show(QWidget *ctx, QList<StepPtr> steps, std::optional<QList<DialogAction>> actions,
                                bool autoClose) {
    StepperLoadingDialog d(std::move(steps), std::move(actions), nullptr, autoClose, ctx);
    runModal(&d);
}

void StepperLoadingDialog::watch() {
    auto again = [this] { refresh(); };
    notifiers_.push_back(controller_->stepCurrent.addNotifier(again));
    notifiers_.push_back(controller_->operacaoFinalizada.addNotifier(again));
    for (const StepPtr &s : steps_) {
        notifiers_.push_back(s->status.addNotifier(again));
        notifiers_.push_back(s->labelLoading.addNotifier(again));
        notifiers_.push_back(s->exception.addNotifier(again));
        notifiers_.push_back(s->showMore.addNotifier(again));
    }
}

void StepperLoadingDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    if (started_) return;
    started_ = true;
    seguirPaginas();
    // The first frame already shows the first step to run as running (and
    // the close button as the running step leaves it).
    for (const StepPtr &s : steps_)
        if (!s->statusSuccess()) {
            s->setStatus(EnumStepStatus::loading);
            break;
        }
    // A step may hold the database, which the window's own work waits for:
    // the steps run once the dialog is drawn on screen, or in a moment where
    // no frame comes (a dialog stepped aside at once).
    QTimer::singleShot(kEsperaPrimeiroQuadroMs, this, [this] { iniciar(); });
}

bool StepperLoadingDialog::event(QEvent *e) {
    const bool r = DefaultDialog::event(e);
    // The frame painted is put on screen before the next turn of the loop.
    if (e->type() == QEvent::Paint && started_ && !iniciado_) QTimer::singleShot(0, this, [this] { iniciar(); });
    return r;
}

void StepperLoadingDialog::iniciar() {
    if (iniciado_) return;
    iniciado_ = true;
    controller_->init(false);
}

int StepperLoadingDialog::exec() {
    // QDialog::exec would end as the dialog steps aside (hides): wait for its close instead.
    QPointer<StepperLoadingDialog> self(this);
    setAttribute(Qt::WA_ShowModal, true);
    setResult(0);
    modular::Modular::awaitAnswer(
        [this](const modular::ResultCallback &fim) {
            connect(this, &QDialog::finished, this, [fim] { fim({}); }, Qt::SingleShotConnection);
            connect(this, &QObject::destroyed, [fim] { fim({}); });
            show();
        },
        QEventLoop::DialogExec);
    return self ? result() : int(QDialog::Rejected);
}

void StepperLoadingDialog::done(int r) {
    // Closed is closed: a page leaving later does not bring it back.
    afastado_ = false;
    DefaultDialog::done(r);
}

void StepperLoadingDialog::seguirPaginas() {
    if (modular::Navigator *nav = modular::Modular::navigator()) paginas_ = std::make_unique<Paginas>(this, nav);
}

void StepperLoadingDialog::afastar() {
    if (afastado_ || !isVisible()) return;
    afastado_ = true;
    hide();
    // The page lies in the window beneath, which the modal dialog kept from the keyboard.
    if (QWidget *pagina = paginas_ ? paginas_->topo() : nullptr) {
        dialog_placement::takeKeyboard(pagina->window());
        pagina->window()->raise();
    }
}

void StepperLoadingDialog::retornar() {
    if (!afastado_) return;
    afastado_ = false;
    show();
    raise();
    dialog_placement::takeKeyboard(this);
}

QPushButton *StepperLoadingDialog::closeOffered() const {
    QPushButton *b = callerClose_ ? callerClose_.data() : close_;
    return b && !b->isHidden() && b->isEnabled() ? b : nullptr;
}

void StepperLoadingDialog::reject() {
    if (QPushButton *b = closeOffered()) b->click();
}

void StepperLoadingDialog::closeEvent(QCloseEvent *e) {
    if (QPushButton *b = isVisible() ? closeOffered() : nullptr) {
        e->ignore();
        b->click();
        return;
    }
    DefaultDialog::closeEvent(e);
}

void StepperLoadingDialog::keyPressEvent(QKeyEvent *e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QPushButton *b = enter && !e->isAutoRepeat() && controller_->operacaoFinalizada.value() && !anyActionHasFocus()
                         ? closeOffered()
                         : nullptr;
    if (b) {
        b->click();
        return;
    }
    DefaultDialog::keyPressEvent(e);
}

QString StepperLoadingDialog::messageShown(int step) const {
    auto *l = rows_->findChild<QLabel *>(QStringLiteral("step message %1").arg(step));
    if (!l) return {};
    if (l->textFormat() != Qt::RichText) return l->text();
    QTextDocument shown;
    shown.setHtml(l->text());
    return shown.toPlainText();
}

void StepperLoadingDialog::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    limparLista(rowsLayout_);
    const StepPtr current = controller_->stepCurrent.value();
    for (int i = 0; i < steps_.size(); ++i) {
        StepStore &step = *steps_[i];
        const bool last = i == steps_.size() - 1;
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("step %1").arg(i));
        auto *col = new QVBoxLayout(row);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);

        auto *head = new QHBoxLayout;
        head->setSpacing(12);
        auto *iconBox = new QWidget;
        iconBox->setFixedWidth(26);
        auto *iconLayout = new QVBoxLayout(iconBox);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        iconLayout->addWidget(statusIcon(step), 0, Qt::AlignCenter);
        head->addWidget(iconBox);
        auto *text = new QLabel(statusText(step));
        text->setObjectName(QStringLiteral("step label %1").arg(i));
        text->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
        text->setWordWrap(true);
        if (step.statusPending()) text->setStyleSheet(QStringLiteral("color:#ffbdbdbd;"));
        if (step.statusError()) text->setStyleSheet(QStringLiteral("color:#ffff5252;"));
        head->addWidget(text, 1);
        if (!step.statusSuccess())
            if (QWidget *trail = step.trailOptions()) head->addWidget(trail);
        col->addLayout(head);

        // Under the step: connector line and the message or the running view.
        auto *under = new QHBoxLayout;
        under->setContentsMargins(12, 0, 0, 0);
        under->setSpacing(24);
        const QString message = step.messageError();
        QWidget *load = step.statusLoading() ? step.loadDetails() : nullptr;
        const bool lineWanted = !last || step.statusError() || (step.statusLoading() && (!message.isEmpty() || load));
        auto *line = new QWidget;
        line->setFixedWidth(2);
        line->setMinimumHeight(30);
        if (lineWanted) line->setStyleSheet(QStringLiteral("background:#ffe0e0e0;"));
        auto *side = new QVBoxLayout;
        side->setContentsMargins(0, 4, 0, 8);
        if (load) {
            side->addWidget(load);
        } else {
            if (!message.trimmed().isEmpty()) {
                auto *m = new QLabel;
                m->setObjectName(QStringLiteral("step message %1").arg(i));
                m->setWordWrap(true);
                m->setFont(AppTheme::font(TextStyle::bodySmall));
                m->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
                if (step.statusLoading()) m->setStyleSheet(QStringLiteral("color:#ff9e9e9e;"));
                if (step.exibirVerMais()) {
                    QString html = message.toHtmlEscaped();
                    // With a line break before the link Qt would take the whole text as plain.
                    m->setTextFormat(Qt::RichText);
                    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                    const QString link = step.showMore.value() ? QStringLiteral("  Ver menos") : QStringLiteral("  Ver mais");
                    html += QStringLiteral("<a href=\"more\" style=\"color:%1;\">%2</a>")
                                .arg(AppTheme::css(AppTheme::primary()), link.toHtmlEscaped().replace(' ', "&nbsp;"));
                    m->setObjectName(QStringLiteral("step message %1").arg(i));
                    std::weak_ptr<StepStore> weak = steps_[i];
                    connect(m, &QLabel::linkActivated, this, [weak] {
                        if (auto s = weak.lock()) s->toggleShowMore();
                    });
                    m->setText(html);
                } else {
                    // Plain, or a message holding "<b>" or "&quot;" would be read as markup.
                    m->setTextFormat(Qt::PlainText);
                    m->setText(message);
                }
                side->addWidget(m);
            }
            if (QWidget *details = step.errorDetails()) side->addWidget(details);
        }
        if (lineWanted || side->count()) {
            under->addWidget(line);
            under->addLayout(side, 1);
            col->addLayout(under);
        } else {
            modular::Modular::discard(line);
            delete side;
            delete under;
        }
        rowsLayout_->addWidget(row);
    }
    const bool runningNow = current && current->statusLoading();
    // The error a run stops at was asked for by no key: those typed while
    // the steps ran are not for it.
    const bool falhou = current && current->statusError();
    if (falhou && !falhou_ && isVisible()) teclas_adiantadas::naoPedida(this);
    falhou_ = falhou;
    if (retry_) {
        retry_->setVisible(current && current->tentarNovamenteVisible);
        retry_->setEnabled(!runningNow && !controller_->operacaoFinalizada.value());
    }
    if (close_) {
        close_->setText(controller_->textButtonDisplay());
        close_->setEnabled(!runningNow);
    }
    refreshing_ = false;
    teclas_adiantadas::rever();
    holdContentSize();
    adjustSize();
    // The size hint does not follow wrapped messages: once the new rows are
    // laid out, give them the height their lines need at the width taken.
    QTimer::singleShot(0, this, [this] {
        if (QLayout *l = layout(); l && l->hasHeightForWidth()) {
            const int alto = l->totalHeightForWidth(width());
            if (alto > height()) resize(width(), alto);
        }
    });
}
