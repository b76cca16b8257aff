/*
 * Frames a controller's record as an editable page: it builds the bars, the scrolling body and the
 * fields, then drives loading, validation, saving, deleting and leaving. The first show queues the
 * load, and the fields stay hidden until its result has been applied. Edits set the controller's
 * changed flag, which the back request reads to decide whether to ask. Saving and deleting share
 * one runner, which picks stepwise or whole execution, and std::exception errors from them end in
 * the error dialog. The controller is held by plain pointer and not deleted here, so it must
 * outlive the form's use of it.
 */
#include "app/shared/components/scaffolds/scaffold_form.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One query shared by all forms; while none is set, cloudOn() answers false and the progress texts
// are the plain ones.
std::function<bool()> &cloudQuery() {
    static std::function<bool()> q;
    return q;
}
bool cloudOn() { return cloudQuery() && cloudQuery()(); }

QToolButton *barButton(AppIcon icon, const QString &tooltip, const QString &name) {
    auto *b = new QToolButton;
    b->setIcon(app_icons::icon(icon, AppTheme::fontColor()));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tooltip);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(48, 48);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void showError(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }
}  // namespace

void ScaffoldForm::setCloudSyncQuery(std::function<bool()> query) { cloudQuery() = std::move(query); }

ScaffoldForm::ScaffoldForm(const QString &title, IScaffoldFormController *controller, QList<QWidget *> fields,
                           Options options, QWidget *parent)
    : QWidget(parent), controller_(controller), options_(std::move(options)), fields_(std::move(fields)) {
    setObjectName(QStringLiteral("scaffold form"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::backgroundColor());
    setPalette(pal);

    const bool bottom = options_.bottomButtonText && ext::notIsNullOrWhiteSpace(*options_.bottomButtonText);
    QList<QWidget *> actions = options_.extraActions;
    delete_ = barButton(AppIcon::deleteIcon, QStringLiteral("Excluir"), QStringLiteral("Btn excluir"));
    connect(delete_, &QToolButton::clicked, this, &ScaffoldForm::deleteFromAppBar);
    actions << delete_;
    // Absent text puts the save button in the app bar, and text with content puts it at the
    // bottom. A blank text gives neither, and `save_` stays null whenever the text is present.
    if (!options_.bottomButtonText) {
        save_ = barButton(AppIcon::check, QStringLiteral("Salvar"), QStringLiteral("Btn salvar"));
        connect(save_, &QToolButton::clicked, this, &ScaffoldForm::saveFromAppBar);
        actions << save_;
    }

    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(title, actions));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    auto *bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    loading_ = new LoadWidget(false, QString(), true);
    bodyCol->addWidget(loading_, 1);
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("form"));
    auto *formCol = new QVBoxLayout(form_);
    formCol->setContentsMargins(options_.insets);
    for (QWidget *f : fields_) {
        if (options_.fieldsAlignment) formCol->addWidget(f, 0, options_.fieldsAlignment);
        else formCol->addWidget(f);
    }
    // The stretch takes the spare height, so a short form stays at the top of the body.
    formCol->addStretch(1);
    bodyCol->addWidget(form_);
    scroll->setWidget(body);
    col->addWidget(scroll, 1);
    if (bottom) {
        auto *button = new ButtonWidget([this] { saveProcedure(); }, *options_.bottomButtonText,
                                        {.objectName = QStringLiteral("btn salvar bottom")});
        auto *box = new QWidget;
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(15, 15, 15, 15);
        l->addWidget(button);
        col->addWidget(box);
    }

    // The page never closes by itself on a back request: it asks first.
    auto *scope = new PopScopeWidget(false, [this](bool popped) {
        if (popped) return;
        // Put off to the next turn of the event loop, so the question and the pop do not run
        // inside the callback that reported the request. With `this` as context, the call is
        // dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] { requestBack(); });
    }, page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scope);

    // Matches `autovalidate_` starting as false: errors are not checked at every change until a
    // save has been refused.
    form::setValidateAlways(form_, false);
    // The connections are made once, to the inputs that exist now at any depth below `form_`; an
    // input created later is not watched unless this runs on it too.
    watchChanges(form_);
    // The notifier is a member because the subscription ends when it is destroyed; a local one
    // would stop at the end of the constructor.
    loadingNotifier_ = controller_->isLoading().addNotifier([this] { refreshLoading(); });
    refreshLoading();
}

void ScaffoldForm::refreshLoading() {
    // Before the first load is applied the page counts as loading even if the controller says it
    // is not, so the fields do not flash up empty.
    const bool loading = !loadApplied_ || controller_->isLoading().value();
    loading_->setLoading(loading);
    form_->setVisible(!loading);
    // Asked again at each refresh, since the answer can change once a record has been read.
    delete_->setVisible(controller_->canDelete());
}

void ScaffoldForm::watchChanges(QWidget *root) {
    auto changed = [this] {
        controller_->formChanged = true;
        if (autovalidate_) validateAll();
    };
    // textEdited is not emitted by setText, and the combo box's activated is not emitted by
    // setCurrentIndex, so filling those inputs from the record does not mark the form as changed.
    for (auto *e : root->findChildren<QLineEdit *>()) connect(e, &QLineEdit::textEdited, this, changed);
    for (auto *e : root->findChildren<QPlainTextEdit *>()) connect(e, &QPlainTextEdit::textChanged, this, changed);
    for (auto *e : root->findChildren<QTextEdit *>()) connect(e, &QTextEdit::textChanged, this, changed);
    for (auto *e : root->findChildren<QComboBox *>()) connect(e, &QComboBox::activated, this, changed);
    // The user's click, not toggled: the page sets its switches from the record it read.
    for (auto *e : root->findChildren<QAbstractButton *>())
        if (e->isCheckable()) connect(e, &QAbstractButton::clicked, this, changed);
}

void ScaffoldForm::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // A widget gets a show event every time it is shown again; without this flag a later one would
    // load the record over the user's edits.
    if (loaded_) return;
    loaded_ = true;
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->load();
        } catch (const std::exception &err) {
            // Done before the error is shown, so that the form and not the loading state stands
            // behind the dialog.
            markLoadApplied();
            showError(this, err);
            return;
        }
        if (!options_.afterLoad) {
            markLoadApplied();
            return;
        }
        // afterLoad gets a turn of the event loop of its own, after load() has returned.
        // `loadApplied_` is still false in between, so the fields stay hidden until it has
        // finished.
        QTimer::singleShot(0, this, [this] {
            try {
                options_.afterLoad();
            } catch (...) {
                markLoadApplied();
                throw;
            }
            markLoadApplied();
        });
    });
}

void ScaffoldForm::markLoadApplied() {
    loadApplied_ = true;
    refreshLoading();
}

void ScaffoldForm::validateAll() { form::validate(form_); }

// Each step needs the one before it: nothing is written to the owner's stores unless the whole
// form is valid, and the record is saved after the fields have handed over their values.
bool ScaffoldForm::saveProcedure() {
    if (!form::validate(form_)) {
        // From now on every change validates its field.
        autovalidate_ = true;
        form::setValidateAlways(form_, true);
        return false;
    }
    try {
        form::save(form_);
        if (options_.onSave) {
            options_.onSave();
        } else {
            // The steps are asked for here, after form::save, so they are made from the values
            // just written. A page with its own onSave skips this whole branch, progress included.
            executar(this, textoSalvando(), controller_->gravacaoEmEtapas(), [this] { controller_->save(); });
        }
        if (options_.afterSave) options_.afterSave();
    } catch (const std::exception &e) {
        showError(this, e);
        return false;
    }
    return true;
}

void ScaffoldForm::executar(QWidget *ctx, const QString &texto, GravacaoEmEtapas etapas,
                            const std::function<void()> &inteira) {
    // Steps without a network part, as the interface's default methods return, mean that the whole
    // operation runs through `inteira`.
    if (!etapas.naRede) {
        // `inteira` is held by reference, so the dialog has to run it before this call returns;
        // the callers count on that too, as they go on to afterSave or afterDelete straight away.
        LoadingDialog::inProgressOnUi<void>(ctx, texto, [&inteira](LoadingDialogController &) { inteira(); });
        return;
    }
    LoadingDialog::emEtapas(ctx, texto, std::move(etapas));
}

QString ScaffoldForm::textoSalvando() {
    return cloudOn() ? QStringLiteral("Salvando na nuvem...") : QStringLiteral("Salvando...");
}

// One progress per save: the frame's own around the controller's save, or the
// page's own save with its own (never one inside the other).
void ScaffoldForm::saveFromAppBar() { saveProcedure(); }

QString ScaffoldForm::textoDeletando() {
    return cloudOn() ? QStringLiteral("Deletando na nuvem...") : QStringLiteral("Deletando...");
}

void ScaffoldForm::deleteFromAppBar() {
    try {
        // A page's own onDelete replaces all that follows: the confirmation, the progress and
        // afterDelete are then its own business.
        if (options_.onDelete) {
            options_.onDelete();
            return;
        }
        if (!DeleteConfirmationWidget::show(this)) return;
        executar(this, textoDeletando(), controller_->exclusaoEmEtapas(), [this] { controller_->deleteRecord(); });
        if (options_.afterDelete) options_.afterDelete();
    } catch (const std::exception &e) {
        showError(this, e);
    }
}

bool ScaffoldForm::requestBack() {
    // Runs ahead of the question, so it is called even when the user then chooses to stay.
    if (options_.onBack) options_.onBack();
    // An unchanged form skips the question. When the question is shown, an answer of false keeps
    // the page open and left() is not emitted.
    if (controller_->formChanged && !FormConfirmationWidget::show(this, [this] { saveProcedure(); })) return false;
    // The frame may sit inside its page (a page with its own fields around it).
    if (modular::Navigator *nav = modular::Modular::navigator()) nav->popPage(nav->pageOf(this));
    emit left();
    return true;
}
