/*
 * Builds the screens for groups and subgroups: the two lists, the form and the description dialog
 * they share. In the form, ListaSubgrupoWidget edits subgroup stores held by the form controller,
 * and its notifiers redraw the rows when the group or its list of subgroups is replaced. In the
 * subgroup picker, adding a subgroup stores it while the dialog is still open, so a failure leaves
 * the typed text in place. Validation runs in the dialog before a text is accepted, and exceptions
 * raised by the controllers end up in an error dialog.
 */
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_pages.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void mostrarErro(QWidget *ctx, const std::exception &e) { ErrorDialog::show(ctx, exceptionText(e), captureStackTrace()); }

// Runs f and turns a std::exception into an error dialog over ctx. The click handlers below go
// through it because an exception must not leave a slot and travel through Qt's event loop.
// Whatever f had not yet done when it threw stays undone.
template <class F>
void protegido(QWidget *ctx, F f) {
    try {
        f();
    } catch (const std::exception &e) {
        mostrarErro(ctx, e);
    }
}
}  // namespace

ProdGrupoListagemPage::ProdGrupoListagemPage(std::shared_ptr<ProdGrupoController> controller, bool modoSelecao, QWidget *parent)
    : PaginaLista(std::move(controller), &ProdGrupoListagemPage::item, modoSelecao, QStringLiteral("Grupos e subgrupos"), {},
                  &PaginaLista::como<ProdGrupoDto>, parent) {
    setObjectName(QStringLiteral("ProdGrupoListagemPage"));
}

// Static, so the constructor can pass it to PaginaLista as a plain function. A record that is not
// a ProdGrupoDto gives a blank item instead of failing, and an absent description or id becomes an
// empty string.
DefaultListItem ProdGrupoListagemPage::item(const RecordPtr &record) {
    DefaultListItem i;
    const auto *g = dynamic_cast<const ProdGrupoDto *>(record.get());
    if (!g) return i;
    i.title = g->descricao.value_or(QString());
    i.subtitle = g->prodSubgruposDisplay();
    i.value = record;
    i.key = g->fields.id.value_or(QString());
    return i;
}

// Blocks until the dialog is answered. Both the button and Enter run enviar, which checks the
// field, then asks aceitar, and only then closes with the text.
std::optional<QString> dialogoDescricaoSubgrupo(QWidget *parent, const QString &inicial, FieldValidator validar,
                                                std::function<bool(const QString &)> aceitar, const QString &objectName) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(0, 0, 0, 0);
    auto *campo = new FormTextField({.label = QStringLiteral("Descrição do subgrupo"),
                                     .required = true,
                                     .validator = std::move(validar),
                                     .objectName = QStringLiteral("Descrição do subgrupo"),
                                     .initialText = inicial});
    col->addWidget(campo);
    // The action needs the dialog, but the dialog is built from options that already hold the
    // action. The lambda therefore captures this pointer by reference, and it is filled in once d
    // exists, before execAnswer lets a click arrive.
    DefaultDialog *dialog = nullptr;
    auto enviar = [&dialog, conteudo, campo, aceitar] {
        // A failed check keeps the dialog open and switches the form to constant validation from
        // then on.
        if (!form::validate(conteudo)) {
            form::setValidateAlways(conteudo, true);
            return;
        }
        // aceitar may do the real work, such as storing the subgroup. When it answers false the
        // dialog stays open for another try; an empty function accepts the text as it is.
        if (aceitar && !aceitar(campo->text())) return;
        dialog->closeWith(campo->text());
    };
    DefaultDialogOptions o;
    o.title = QStringLiteral("Adicionar subgrupo");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("ADICIONAR"), enviar, QStringLiteral("Btn Confirmar"))};
    o.objectName = objectName;
    DefaultDialog d(conteudo, o, parent);
    dialog = &d;
    d.setInitialFocus(campo->edit());
    QObject::connect(campo->edit(), &QLineEdit::returnPressed, &d, enviar);
    const QVariant r = d.execAnswer();
    // An invalid QVariant means the dialog went away without closeWith, so a cancelled entry
    // differs from an accepted text.
    if (!r.isValid()) return std::nullopt;
    return r.toString();
}

ListaSubgrupoWidget::ListaSubgrupoWidget(std::shared_ptr<ProdGrupoCadastroController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ListaSubgrupoWidget"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 0);
    auto *titulo = new QLabel(QStringLiteral("Subgrupos"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    col->addWidget(titulo);
    linhas_ = new QVBoxLayout;
    col->addLayout(linhas_);
    auto *add = new QPushButton(QStringLiteral("+  Adicionar subgrupo"));
    add->setObjectName(QStringLiteral("Btn add"));
    add->setFlat(true);
    connect(add, &QPushButton::clicked, this, [this] { adicionar(); });
    col->addWidget(add, 0, Qt::AlignLeft);
    // Two levels are watched: the property that holds the group store, and the subgroup list
    // inside the current store. When the store is swapped, n2_ has to be attached to the new
    // store's list, or later additions there would not redraw the rows. Assigning n2_ drops its
    // earlier subscription.
    n1_ = controller_->grupo.addNotifier([this] {
        n2_ = controller_->grupo.value()->subgruposOriginal.addNotifier([this] { refazer(); });
        refazer();
    });
    n2_ = controller_->grupo.value()->subgruposOriginal.addNotifier([this] { refazer(); });
    // addNotifier reports later changes only, so the first rows are drawn by hand.
    refazer();
}

// Discards the rows and builds them again from the group's current subgroups, so no row has to be
// matched to an old one.
void ListaSubgrupoWidget::refazer() {
    limparLista(linhas_);
    for (const auto &s : controller_->grupo.value()->subgrupos()) {
        auto *linha = new QWidget;
        linha->setObjectName(QStringLiteral("subgrupo ") + s->descricao.value().value_or(QString()));
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        auto *texto = new QPushButton(s->descricao.value().value_or(QString()));
        texto->setFlat(true);
        texto->setStyleSheet(QStringLiteral("text-align: left"));
        // The handler holds its own shared pointer to the subgroup, not an index, so it still
        // names the right one if positions change.
        connect(texto, &QPushButton::clicked, this, [this, s] { editar(s); });
        auto *rem = new QToolButton;
        rem->setObjectName(QStringLiteral("Btn remover"));
        app_icons::setButtonIcon(rem, AppIcon::removeCircle);
        rem->setToolTip(QStringLiteral("Remover"));
        rem->setAutoRaise(true);
        connect(rem, &QToolButton::clicked, this, [this, s] { remover(s); });
        l->addWidget(texto, 1);
        l->addWidget(rem);
        linhas_->addWidget(linha);
    }
}

namespace {
// Refuses the description of another live subgroup of the form's group.
FieldValidator validadorSubgrupo(std::shared_ptr<ProdGrupoCadastroController> c, const QString &inicial) {
    // The text the dialog opened with is let through, because the subgroup being edited would
    // otherwise clash with itself. Case and outer blanks do not count: with "Sucos" as inicial, "
    // sucos " becomes "SUCOS" on both sides and existeSubgrupo is not asked. When adding, inicial
    // is empty, so a filled-in text goes on to the duplicate check.
    return [c, inicial](const QString &t) -> std::optional<QString> {
        if (auto e = InputValidator::required(t)) return e;
        if (t.toUpper().trimmed() != inicial.toUpper().trimmed() && c->existeSubgrupo(t))
            return QStringLiteral("Já existe um subgrupo com esta descrição.");
        return std::nullopt;
    };
}
}  // namespace

void ListaSubgrupoWidget::adicionar() {
    protegido(this, [this] {
        const auto texto = dialogoDescricaoSubgrupo(this, {}, validadorSubgrupo(controller_, {}));
        if (!texto) return;
        // Checks again outside the dialog. The method returns nothing, so a refusal can only come
        // as an exception; protegido shows it and no store is created.
        controller_->validaDescricaoSubgrupo(*texto);
        auto s = ProdSubgrupoStoreFactory::novo();
        s->setDescricao(*texto);
        controller_->adicionarSubgrupo(s);
    });
}

// Opens the dialog with the present description and writes to the store only when a text comes
// back; cancelling changes nothing.
void ListaSubgrupoWidget::editar(const std::shared_ptr<ProdSubgrupoStore> &s) {
    protegido(this, [this, s] {
        const QString atual = s->descricao.value().value_or(QString());
        if (const auto texto = dialogoDescricaoSubgrupo(this, atual, validadorSubgrupo(controller_, atual))) {
            s->setDescricao(*texto);
            // The notifiers watch the group and its list, not the description inside a subgroup,
            // so a rename has to redraw the rows itself.
            refazer();
        }
    });
}

// Asks for confirmation, then leaves the decision to the controller. A refusal thrown there, for a
// subgroup still in use, reaches the user through protegido.
void ListaSubgrupoWidget::remover(const std::shared_ptr<ProdSubgrupoStore> &s) {
    protegido(this, [this, s] {
        auto *texto = new QLabel(QStringLiteral("Deletar subgrupo \"") + s->descricao.value().value_or(QString()) +
                                 QStringLiteral("\"?"));
        DefaultDialog *dialog = nullptr;
        DefaultDialogOptions o;
        o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("DELETAR"), [&dialog] { dialog->closeWith(true); },
                                                           QStringLiteral("Btn Deletar"))};
        o.objectName = QStringLiteral("DeletarSubgrupoDialog");
        DefaultDialog d(texto, o, this);
        dialog = &d;
        // Dismissing the dialog gives an invalid QVariant, which toBool reads as false, so only
        // the DELETAR button goes on to the removal.
        if (!d.execAnswer().toBool()) return;
        controller_->removerSubgrupo(s);
    });
}

ProdGrupoCadastroPage::ProdGrupoCadastroPage(std::shared_ptr<ProdGrupoCadastroController> controller,
                                             std::optional<ProdGrupoDto> grupo, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ProdGrupoCadastroPage"));
    // Must come before the widgets are built: the description field takes its initial text from
    // this store, and the subgroup list draws its first rows from it.
    if (grupo) controller_->grupo = ProdGrupoStoreFactory::fromDto(*grupo);
    auto c = controller_;
    // Typing does not touch the store; onSaved copies the text into it. The store is looked up at
    // that moment, so the text goes to the one the controller holds then.
    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .validator = [](const QString &t) { return InputValidator::required(t); },
                                    .onSaved = [c](const QString &t) { c->grupo.value()->setDescricao(t); },
                                    .objectName = QStringLiteral("Descrição"),
                                    .initialText = c->grupo.value()->descricao.value().value_or(QString())});
    subgrupos_ = new ListaSubgrupoWidget(controller_);
    controller_->aoConcluir = [this] { fecharSeNoTopo(this); };
    scaffold_ = new ScaffoldForm(QStringLiteral("Grupo"), controller_.get(), {descricao_, subgrupos_}, {}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    descricao_->edit()->setFocus();
}

ProdSubgrupoListagemPage::ProdSubgrupoListagemPage(ProdGrupoDto grupo, std::shared_ptr<ProdGrupoService> service, QWidget *parent)
    : ProdSubgrupoListagemPage(std::make_shared<ProdSubgrupoController>(std::move(service), std::move(grupo)), parent) {}

// The base class takes a copy of the pointer and reads the group's description for the title
// before controller_ is initialised, so the move at the end of the list comes after the last use
// of the parameter.
ProdSubgrupoListagemPage::ProdSubgrupoListagemPage(std::shared_ptr<ProdSubgrupoController> controller, QWidget *parent)
    : PaginaLista(controller, &ProdSubgrupoListagemPage::item, true,
                  QStringLiteral("Subgrupos - ") + controller->grupo().descricao.value_or(QString()),
                  DefaultList::Options{.floatingActionButton = [] {
                      auto *b = new QToolButton;
                      b->setObjectName(QStringLiteral("Btn add"));
                      app_icons::setButtonIcon(b, AppIcon::add);
                      b->setToolTip(QStringLiteral("Adicionar"));
                      b->setFixedSize(56, 56);
                      b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 16px; background: #6a1b9a; color: white; font-size: 24px; }"));
                      return b;
                  }()},
                  &PaginaLista::como<ProdSubgrupoDto>, parent),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("ProdSubgrupoListagemPage"));
    // The add button is made while the base class is being constructed, before this page's slots
    // can be used. It is found by its object name here and connected now.
    if (auto *b = findChild<QToolButton *>(QStringLiteral("Btn add")))
        connect(b, &QToolButton::clicked, this, [this] { adicionar(); });
}

DefaultListItem ProdSubgrupoListagemPage::item(const RecordPtr &record) {
    DefaultListItem i;
    const auto *s = dynamic_cast<const ProdSubgrupoDto *>(record.get());
    if (!s) return i;
    i.title = s->descricao.value_or(QString());
    i.value = record;
    i.key = s->fields.id.value_or(QString());
    return i;
}

// Stores the new subgroup from inside the dialog, so the dialog closes only after the write has
// succeeded.
void ProdSubgrupoListagemPage::adicionar() {
    auto c = controller_;
    // Compares against the group the controller holds at the time of the check, ignoring case and
    // outer blanks: "Sucos" and " sucos" count as the same.
    auto validar = [c](const QString &t) -> std::optional<QString> {
        if (auto e = InputValidator::required(t)) return e;
        for (const auto &s : c->grupo().prodSubgrupos)
            if (s.descricao.value_or(QString()).trimmed().toLower() == t.trimmed().toLower())
                return QStringLiteral("Já existe um subgrupo com esta descrição.");
        return std::nullopt;
    };
    auto salvar = [this, c](const QString &t) {
        try {
            ProdSubgrupoDto novo;
            novo.idProdGrupo = c->grupo().fields.id;
            novo.descricao = t;
            const QString texto = BaseDtoFields::cloudSyncActive() ? QStringLiteral("Salvando na nuvem") : QStringLiteral("Salvando");
            // The group goes to the cloud from a worker, under the cloud's time limit.
            auto grupo = std::make_shared<std::optional<ProdGrupoDto>>();
            // gravar runs in the worker because it changes nothing held. Its result crosses back
            // through the shared optional, which must be filled before the next line dereferences
            // it; aplicar then updates the held group outside the worker.
            LoadingDialog::emEtapas(this, texto, {[c, novo, grupo] { grupo->emplace(c->gravar(novo)); }});
            const ProdSubgrupoDto salvo = c->aplicar(**grupo, novo);
            // The list is given the subgroup aplicar answered, not novo, which is only the input
            // to the write.
            c->notifyOnDataChanged(std::make_shared<ProdSubgrupoDto>(salvo), false);
            return true;
        } catch (const std::exception &e) {
            mostrarErro(this, e);
            return false;
        }
    };
    // The returned text is not needed, as salvar has already stored the subgroup.
    dialogoDescricaoSubgrupo(this, {}, validar, salvar, QStringLiteral("AdicionarSubgrupoProdutoDialog"));
}
