/*
 * Builds the form that voids a range of invoice numbers: model, series, first and last number, and
 * a justification. Edits go through callbacks straight into the object held by the controller's
 * notaInutilizada, and mostrarValores carries model, series and range the other way after a load
 * or a number search. Saving takes a record from the controller, runs the request inside
 * gravacao_na_nuvem::executar and hands the result back to the controller. The justification field
 * wraps a multi-line editor and keeps its own limit, counter and error label.
 */
#include "app/modules/nota_fiscal_inutilizacao/pages/cadastro/nota_fiscal_inutilizacao_cadastro_page.h"

#include "app/shared/api/gravacao_na_nuvem.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaximoJustificativa = 1000;

std::optional<QString> obrigatorio(const QString &texto) {
    if (texto.trimmed().isEmpty()) return QString::fromUtf8("Campo obrigatório");
    return std::nullopt;
}

// Empty text counts as 0, and so does text that toInt can't read or that overflows int, so the
// store's setters get a number for whatever is typed.
int inteiro(const QString &texto) { return texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt(); }
}  // namespace

JustificativaField::JustificativaField(std::function<void(const QString &)> onChanged, QWidget *parent)
    : FormFieldWidget(parent), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("Justificativa"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(new QLabel(QStringLiteral("Justificativa *")));
    edit_ = new QPlainTextEdit;
    edit_->setObjectName(QStringLiteral("Justificativa edit"));
    // Tab moves on to the next control instead of typing a tab character into the text.
    edit_->setTabChangesFocus(true);
    edit_->setFixedHeight(edit_->fontMetrics().lineSpacing() * 5 + 16);
    edit_->installEventFilter(this);
    col->addWidget(edit_);
    auto *baixo = new QHBoxLayout;
    erro_ = new QLabel;
    erro_->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    contador_ = new QLabel;
    contador_->setStyleSheet(QStringLiteral("color: #757575;"));
    contador_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves room for a four-digit count, the widest the limit allows, so the error label beside
    // it keeps its width when the counter appears or goes.
    contador_->setMinimumWidth(contador_->fontMetrics().horizontalAdvance(QString::fromUtf8("Nº de caracteres: 0000")) + 4);
    baixo->addWidget(erro_, 1);
    baixo->addWidget(contador_);
    col->addLayout(baixo);
    // Past the limit the text is cut and set again, which emits textChanged once more. That nested
    // run reports the text and updates the counter, so the outer run returns without doing either.
    // Pasting 1200 characters therefore leaves 1000 in the editor and in the callback.
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        QString t = edit_->toPlainText();
        if (t.size() > kMaximoJustificativa) {
            t.truncate(kMaximoJustificativa);
            edit_->setPlainText(t);
            // setPlainText leaves the cursor at the start, so it is moved to the end, where typing
            // would go on.
            edit_->moveCursor(QTextCursor::End);
            return;
        }
        if (onChanged_) onChanged_(t);
        atualizarContador();
        didChange();
    });
}

QString JustificativaField::erro() const { return erro_->text(); }

// Blank text and short text get different messages: 14 characters fail, 15 pass. setErrorText runs
// on success too, with an empty string, which clears the message of an earlier attempt.
bool JustificativaField::validate() {
    const QString t = edit_->toPlainText();
    QString e;
    if (t.trimmed().isEmpty()) e = QString::fromUtf8("Campo obrigatório");
    else if (t.size() < 15) e = QString::fromUtf8("Deve conter no mínimo 15 caracteres.");
    setErrorText(e);
    return e.isEmpty();
}

void JustificativaField::save() {
    if (onChanged_) onChanged_(edit_->toPlainText());
}

// The base class and the visible label are updated together. erro() reads the message back from
// the label, so the label has to be written here on each change.
void JustificativaField::setErrorText(const QString &text) {
    FormFieldWidget::setErrorText(text);
    erro_->setText(text);
}

// Focus changes are only observed here: the event still goes to the base class. Qt has already
// moved the focus when it sends them, so atualizarContador can rely on hasFocus().
bool JustificativaField::eventFilter(QObject *o, QEvent *e) {
    if (o == edit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) atualizarContador();
    return FormFieldWidget::eventFilter(o, e);
}

void JustificativaField::atualizarContador() {
    contador_->setText(edit_->hasFocus() ? QString::fromUtf8("Nº de caracteres: ") + QString::number(edit_->toPlainText().size())
                                         : QString());
}

NotaFiscalInutilizacaoCadastroPage::NotaFiscalInutilizacaoCadastroPage(std::shared_ptr<NotaFiscalInutilizacaoCadastroController> controller,
                                                                       QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QString::fromUtf8("Inutilização de nota fiscal"));
    // Reads the current object from the controller at each call instead of keeping a pointer, so
    // the callbacks below still write to the right one after the controller replaces it.
    auto store = [this] { return controller_->notaInutilizada.value(); };
    QList<DropDownButtonWidget::Entry> modelos{{modeloNumero(EnumModelo::NFe), modeloDescricao(EnumModelo::NFe)},
                                               {modeloNumero(EnumModelo::NFCe), modeloDescricao(EnumModelo::NFCe)}};
    DropDownButtonWidget::Options mo;
    mo.objectName = QStringLiteral("Modelo");
    mo.decoration.label = QStringLiteral("Modelo");
    mo.onChanged = [this, store](const QVariant &v) {
        store()->setModelo(modeloGetByValue(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt));
        controller_->formChanged = true;
    };
    modelo_ = new DropDownButtonWidget(modelos, QVariant(), mo);
    // Captures by reference, which is fine because it runs only inside this constructor. The
    // setter is copied into the callbacks, which outlive it.
    auto campoNumero = [&](const QString &rotulo, std::function<void(int)> set) {
        FormTextField::Options o;
        o.label = rotulo;
        o.required = true;
        o.objectName = rotulo;
        o.validator = &obrigatorio;
        o.formatters = {std::make_shared<DigitsOnlyFormatter>()};
        o.onChanged = [set](const QString &t) { set(inteiro(t)); };
        o.onSaved = [set](const QString &t) { set(inteiro(t)); };
        return new FormTextField(o);
    };
    serie_ = campoNumero(QString::fromUtf8("Série"), [store](int v) { store()->setSerie(v); });
    inicial_ = campoNumero(QString::fromUtf8("Nº inicial"), [store](int v) { store()->setNumeracaoInicial(v); });
    final_ = campoNumero(QString::fromUtf8("Nº final"), [store](int v) { store()->setNumeracaoFinal(v); });
    justificativa_ = new JustificativaField([store](const QString &t) { store()->setJustificativa(t); });

    auto *campos = new QWidget;
    grade_ = new QGridLayout(campos);
    grade_->setContentsMargins(0, 0, 0, 0);
    grade_->setHorizontalSpacing(12);

    buscar_ = new QToolButton;
    buscar_->setObjectName(QStringLiteral("Buscar numerações"));
    buscar_->setIcon(app_icons::icon(AppIcon::search, QColor(QStringLiteral("#212121"))));
    buscar_->setToolTip(QString::fromUtf8("Buscar numerações não utilizadas"));
    buscar_->setAutoRaise(true);
    connect(buscar_, &QToolButton::clicked, this, [this] { buscarNumeracoes(); });

    ScaffoldForm::Options so;
    so.extraActions = {buscar_};
    so.afterLoad = [this] { mostrarValores(); };
    so.onSave = [this] {
        // The authority's answer, not the cloud's: the record syncs later.
        const auto c = controller_;
        // The record is built before the work starts and captured by value along with a shared
        // pointer to the controller, so the request doesn't read the page or its fields. If
        // executar throws, aplicarInutilizacao isn't reached.
        const NotaFiscalInutilizacaoDto registro = controller_->prepararInutilizacao();
        controller_->aplicarInutilizacao(gravacao_na_nuvem::executar<NotaFiscalInutilizacaoDto>(
            this, QStringLiteral("Salvando..."), [c, registro] { return c->inutilizar(registro); }));
    };
    scaffold_ = new ScaffoldForm(QString::fromUtf8("Inutilização de nota fiscal"), controller_.get(), {campos, justificativa_}, so);
    if (scaffold_->deleteButton()) scaffold_->deleteButton()->hide();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(scaffold_);
    dispor();
}

void NotaFiscalInutilizacaoCadastroPage::dispor() {
    // Below 450 pixels the four fields form two rows of two; from 450 up they share one row.
    const bool estreito = width() < 450;
    // Without dispostoUmaVez_ a wide first call would stop here: at 800 pixels estreito is false,
    // the same as the initial estreito_, and the fields would never enter the grid.
    if (dispostoUmaVez_ && estreito == estreito_) return;
    dispostoUmaVez_ = true;
    estreito_ = estreito;
    // removeWidget only takes a field out of the layout; the widget and what was typed in it stay.
    // On the first call there is nothing to take out.
    for (QWidget *w : {static_cast<QWidget *>(modelo_), static_cast<QWidget *>(serie_), static_cast<QWidget *>(inicial_),
                       static_cast<QWidget *>(final_)})
        grade_->removeWidget(w);
    if (estreito) {
        grade_->addWidget(modelo_, 0, 0);
        grade_->addWidget(serie_, 0, 1);
        grade_->addWidget(inicial_, 1, 0);
        grade_->addWidget(final_, 1, 1);
    } else {
        grade_->addWidget(modelo_, 0, 0);
        grade_->addWidget(serie_, 0, 1);
        grade_->addWidget(inicial_, 0, 2);
        grade_->addWidget(final_, 0, 3);
    }
}

void NotaFiscalInutilizacaoCadastroPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    dispor();
}

void NotaFiscalInutilizacaoCadastroPage::mostrarValores() {
    const auto s = controller_->notaInutilizada.value();
    const auto m = s->modelo.value();
    // An invalid QVariant stands for no model chosen, as in the constructor.
    modelo_->setValue(m ? QVariant(modeloNumero(*m)) : QVariant());
    serie_->setText(QString::number(s->serie.value()));
    inicial_->setText(QString::number(s->numeracaoInicial.value()));
    final_->setText(QString::number(s->numeracaoFinal.value()));
}

void NotaFiscalInutilizacaoCadastroPage::buscarNumeracoes() {
    try {
        controller_->numeracaoNaoUtilizada();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
    // Runs after a failure too, so the fields show whatever the store holds once the error dialog
    // has been shown.
    mostrarValores();
}
