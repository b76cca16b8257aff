/*
 * Shows and confirms the form for one institution. conteudo builds the fields from the store, the
 * constructor finds them again and wires the keys, and confirmar takes the values back to the
 * store and hands it to the list. Nothing reaches the store before a confirmation with a valid
 * form. The list is held by reference, so it must outlive the dialog.
 */
#include "app/modules/administrativo/instituicao_financeira/components/adicionar_instituicao_financeira_dialog.h"

#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
// Reads the store only while building, to fill in the initial values. The name field is added
// before the CNPJ one, an order the constructor relies on.
QWidget *conteudo(const InstituicaoFinanceiraStore &store) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(15);

    FormTextField::Options no;
    no.label = QStringLiteral("Nome");
    no.required = true;
    no.objectName = QStringLiteral("nome");
    no.initialText = store.nome.value().value_or(QString());
    auto *nome = new FormTextField(no);
    // Sentence capitalisation, as typed.
    QObject::connect(nome->edit(), &QLineEdit::textEdited, nome, [nome](const QString &t) {
        // Only a lower-case first letter is touched. setText does not emit textEdited, so the
        // handler does not call itself; it does move the cursor to the end, which is why the
        // position is saved and put back. Without that, a letter typed at the start would throw
        // the cursor to the end.
        if (!t.isEmpty() && t.front().isLower()) {
            const int pos = nome->edit()->cursorPosition();
            nome->edit()->setText(t.front().toUpper() + t.mid(1));
            nome->edit()->setCursorPosition(pos);
        }
    });
    col->addWidget(nome);

    FormTextField::Options co;
    co.label = QStringLiteral("CNPJ");
    co.required = true;
    co.objectName = QStringLiteral("cnpj");
    co.initialText = store.cnpj.value().value_or(QString());
    co.formatters = {InputMasked::cnpj()};
    co.validator = InputValidator({std::make_shared<CnpjValidator>()}, true).callback();
    auto *cnpj = new FormTextField(co);
    // A hint for on-screen keyboards; it filters nothing by itself.
    cnpj->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    col->addWidget(cnpj);

    auto *padrao = new QCheckBox(QStringLiteral("Usar como padrão"));
    padrao->setObjectName(QStringLiteral("padrao"));
    padrao->setChecked(store.padrao.value());
    col->addWidget(padrao);
    return w;
}

// Makes names comparable: " Banco X " and "banco x" give the same text, and an absent name counts
// as empty.
QString normalizado(const std::optional<QString> &t) { return t.value_or(QString()).trimmed().toLower(); }
}  // namespace

DefaultDialogOptions AdicionarInstituicaoFinanceiraDialog::opcoes() {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Instituição financeira");
    o.width = 420;
    o.objectName = QStringLiteral("dialog instituicao financeira");
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("btn confirmar"))};
    return o;
}

// With no store given, the content is filled from a temporary new one, needed only while the
// fields are built, and store_ receives another. The parameter is read for the content before it
// is moved into store_.
AdicionarInstituicaoFinanceiraDialog::AdicionarInstituicaoFinanceiraDialog(IInstituicoesFinanceirasLista &lista,
                                                                           InstituicaoFinanceiraStorePtr store,
                                                                           QWidget *parent)
    : DefaultDialog(conteudo(store ? *store : *InstituicaoFinanceiraStoreFactory::novo()), opcoes(), parent),
      lista_(lista),
      store_(store ? std::move(store) : InstituicaoFinanceiraStoreFactory::novo()) {
    mostrarErro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
    form_ = content();
    // The fields' names sit on their line edits.
    const auto campos = form_->findChildren<FormTextField *>();
    // Fields are told apart by position: 0 is the name, 1 the CNPJ. Another FormTextField placed
    // ahead of them in conteudo would shift both.
    nome_ = campos.value(0);
    cnpj_ = campos.value(1);
    padrao_ = form_->findChild<QCheckBox *>(QStringLiteral("padrao"));
    // Starts off; confirmar turns it on once a confirmation finds the form invalid.
    form::setValidateAlways(form_, false);
    // Enter walks through the form: from the name to the CNPJ, and from there it confirms like the
    // button.
    connect(nome_->edit(), &QLineEdit::returnPressed, this, [this] { cnpj_->edit()->setFocus(); });
    connect(cnpj_->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    setInitialFocus(nome_->edit());
}

// The dialog lives on the stack for as long as execAnswer runs. Its answer is not used, since
// confirmar has already changed the list.
void AdicionarInstituicaoFinanceiraDialog::show(QWidget *ctx, IInstituicoesFinanceirasLista &lista,
                                                InstituicaoFinanceiraStorePtr store) {
    AdicionarInstituicaoFinanceiraDialog d(lista, std::move(store), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}

// The name is checked first, so an institution repeating both name and CNPJ gets the message about
// the name. Names are compared without case or outer blanks, the CNPJ exactly as stored.
void AdicionarInstituicaoFinanceiraDialog::verificarDuplicados(const IInstituicoesFinanceirasLista &lista,
                                                               const InstituicaoFinanceiraStore &store) {
    // Skips the entry with the same id, so an institution being edited does not clash with itself,
    // and skips deleted ones, whose name and CNPJ may be used again.
    const auto outras = [&](auto mesmo) {
        for (const auto &i : lista.instituicoesFinanceiras())
            if (i->base.id != store.base.id && !i->base.isDeleted() && mesmo(*i)) return true;
        return false;
    };
    if (outras([&](const InstituicaoFinanceiraStore &i) { return normalizado(i.nome.value()) == normalizado(store.nome.value()); }))
        throw AppException(QStringLiteral("Já foi adicionado uma instituição financeira com esse nome."));
    if (outras([&](const InstituicaoFinanceiraStore &i) { return i.cnpj.value() == store.cnpj.value(); }))
        throw AppException(QStringLiteral("Já foi adicionado uma instituição financeira com esse CNPJ."));
}

bool AdicionarInstituicaoFinanceiraDialog::confirmar() {
    if (!form::validate(form_)) {
        form::setValidateAlways(form_, true);
        return false;
    }
    // Written before the duplicate check, which reads them from the store. After a refusal the
    // store therefore holds the refused values, and this is why editing works on a clone.
    store_->setNome(nome_->text().trimmed());
    store_->setCnpj(cnpj_->text());
    store_->setPadrao(padrao_->isChecked());
    // Covers the list's own add and change as well as the check, so an exception from any of them
    // is shown and the dialog stays open.
    try {
        verificarDuplicados(lista_, *store_);
        // The id decides between changing and adding. Deleted entries count here, unlike in the
        // duplicate check.
        bool existe = false;
        for (const auto &i : lista_.instituicoesFinanceiras())
            if (i->base.id == store_->base.id) existe = true;
        if (existe) lista_.alterarInstituicaoFinanceira(store_);
        else lista_.adicionarInstituicaoFinanceira(store_);
    } catch (const std::exception &e) {
        mostrarErro(this, QString::fromUtf8(e.what()));
        return false;
    }
    // Reached only after the list call returned without an exception.
    closeWith(true);
    return true;
}
