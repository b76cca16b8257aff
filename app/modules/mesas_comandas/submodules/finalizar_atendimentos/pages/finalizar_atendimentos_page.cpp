/*
 * Shows the finalising screen: a search field with suggestions above the chosen entries, and a
 * button or F9 to finalise them. The widgets change only the controller's list; its notifier then
 * rebuilds the rows and refreshes the suggestions, so both follow from one state. Keyboard focus
 * normally rests on the page itself, which passes typed keys to the search, and it returns there
 * when the field loses it. Exceptions from the controller end here, mostly in an error dialog.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/pages/finalizar_atendimentos_page.h"

#include "app/modules/mesas_comandas/components/busca_por_teclado.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

BuscarAtendimentos::BuscarAtendimentos(std::shared_ptr<FinalizarAtendimentosController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("BuscarAtendimentos"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 4);
    col->setSpacing(2);
    auto *rotulo = new QLabel(QStringLiteral("Identificador"));
    rotulo->setStyleSheet(QStringLiteral("color: #616161; font-size: 12px;"));
    col->addWidget(rotulo);
    campo_ = new QLineEdit;
    campo_->setObjectName(QStringLiteral("Identificador"));
    campo_->setMinimumHeight(36);
    col->addWidget(campo_);
    auto *dica = new QLabel(QStringLiteral("[Identificador] + [Enter]"));
    dica->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 11px;"));
    col->addWidget(dica);
    sugestoes_ = new QListWidget;
    sugestoes_->setObjectName(QStringLiteral("sugestoes"));
    // A click on a suggestion leaves the keyboard focus where it was.
    sugestoes_->setFocusPolicy(Qt::NoFocus);
    sugestoes_->setMaximumHeight(160);
    sugestoes_->hide();
    col->addWidget(sugestoes_);
    aviso_ = new QLabel;
    aviso_->setObjectName(QStringLiteral("avisoSugestoes"));
    aviso_->setStyleSheet(QStringLiteral("color: #757575; font-size: 11px;"));
    aviso_->hide();
    col->addWidget(aviso_);
    connect(campo_, &QLineEdit::textChanged, this, [this] { atualizarSugestoes(); });
    connect(campo_, &QLineEdit::returnPressed, this, [this] { submeter(); });
    connect(sugestoes_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Rows and atuais_ share the same order, so the row number finds the entry.
        const int i = sugestoes_->row(item);
        if (i >= 0 && size_t(i) < atuais_.size()) onSelected(atuais_[size_t(i)]);
    });
}

// Blank text asks the service nothing. Other text is normalised as on Enter, so the suggestions
// for "007" are those for "7".
std::vector<FinalizacaoAtendimentoPtr> BuscarAtendimentos::getSuggestions(const QString &texto) {
    if (texto.trimmed().isEmpty()) return {};
    return controller_->buscarAtendimentos(FinalizarAtendimentosController::_trataNumeroFiltrado(texto));
}

void BuscarAtendimentos::atualizarSugestoes() {
    const QString t = campo_->text();
    sugestoes_->clear();
    try {
        atuais_ = getSuggestions(t);
    } catch (const std::exception &e) {
        // This runs on every change of the text, so a failed search empties the list and opens no
        // dialog. atuais_ is cleared with the rows because a click uses the row as its index.
        atuais_.clear();
    }
    for (const auto &a : atuais_)
        sugestoes_->addItem(a->identificadorDisplay() + QStringLiteral("    ") + a->valorTotalLiquidoDisplay());
    const bool branco = t.trimmed().isEmpty();
    // Blank text hides both list and notice; otherwise exactly one of the two shows.
    sugestoes_->setVisible(!branco && !atuais_.empty());
    aviso_->setText(branco ? QStringLiteral("Número do atendimento.") : QStringLiteral("Nenhum atendimento encontrado."));
    aviso_->setVisible(!branco && atuais_.empty());
}

// The reference may point into atuais_, which adicionar() replaces through the page's notifier, so
// it must not be read after that call.
void BuscarAtendimentos::onSelected(const FinalizacaoAtendimentoPtr &atendimento) {
    try {
        controller_->adicionar(atendimento);
        // Clearing triggers textChanged and so hides the suggestions. After a failure the text
        // stays in the field.
        campo_->clear();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void BuscarAtendimentos::submeter() {
    const QString t = campo_->text();
    if (t.trimmed().isEmpty()) return;
    try {
        const QString n = FinalizarAtendimentosController::_trataNumeroFiltrado(t);
        const auto encontrados = controller_->buscarAtendimentos(n);
        // An exact identifier wins over the other candidates, so "1" picks 1 even when 10 and 12
        // are also found.
        FinalizacaoAtendimentoPtr escolhido;
        for (const auto &a : encontrados)
            if (a->identificador().trimmed().toUpper() == n.trimmed().toUpper()) {
                escolhido = a;
                break;
            }
        // A single candidate is taken without an exact match: if "1" finds only 12, then 12 is
        // added. If it finds 10 and 12, nothing is added and the suggestions stay open for a
        // choice.
        if (!escolhido && encontrados.size() == 1) escolhido = encontrados.front();
        if (escolhido) onSelected(escolhido);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

FinalizarAtendimentosPage::FinalizarAtendimentosPage(std::shared_ptr<FinalizarAtendimentosController> controller,
                                                     QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("FinalizarAtendimentosPage"));
    fecharPaginaServida(controller_->ganchos().fecharTela, this);
    // Lets the page itself hold the focus, without which keyPressEvent would not get the keys
    // typed outside the field.
    setFocusPolicy(Qt::StrongFocus);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppBarWidget(QStringLiteral("Finalizar atendimentos")));
    busca_ = new BuscarAtendimentos(controller_);
    // The page has to see the field lose focus in order to take it back in eventFilter.
    busca_->campo()->installEventFilter(this);
    col->addWidget(busca_);

    auto *area = area_ = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    lista_ = new QWidget;
    linhas_ = new QVBoxLayout(lista_);
    linhas_->setContentsMargins(16, 8, 16, 8);
    linhas_->setSpacing(4);
    vazio_ = new QLabel(QStringLiteral("Nenhum atendimento adicionado."));
    vazio_->setObjectName(QStringLiteral("vazio"));
    vazio_->setAlignment(Qt::AlignCenter);
    vazio_->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    area->setWidget(lista_);
    col->addWidget(area, 1);
    // The list and this label have the same stretch and atualizarLista shows one of them at a
    // time, so the footer stays at the bottom.
    col->addWidget(vazio_, 1);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(16, 8, 16, 12);
    rodape->addStretch(1);
    finalizar_ = new QPushButton(QStringLiteral("F9 - Finalizar"));
    finalizar_->setObjectName(QStringLiteral("btn finalizar"));
    // Clicking the button does not take the focus from the page or the field.
    finalizar_->setFocusPolicy(Qt::NoFocus);
    finalizar_->setMinimumHeight(40);
    connect(finalizar_, &QPushButton::clicked, this, [this] { finalizar(); });
    rodape->addWidget(finalizar_);
    col->addLayout(rodape);

    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // Works wherever the focus is inside the page, including the search field.
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, [this] {
        // On an empty list F9 does nothing; without this test the controller would throw and a
        // dialog would open.
        if (controller_->temAtendimentos()) finalizar();
    });
    // The notifier is kept in a member because it unregisters when destroyed. It does not run on
    // registration, hence the first call below, which needs every widget above to exist.
    notifier_ = controller_->atendimentos.addNotifier([this] { atualizarLista(); });
    atualizarLista();
}

FinalizarAtendimentosPage::~FinalizarAtendimentosPage() = default;

void FinalizarAtendimentosPage::atualizarLista() {
    limparLista(linhas_);
    const auto lista = controller_->atendimentos.value();
    for (const auto &a : lista) {
        auto *linha = new QWidget;
        linha->setObjectName(QStringLiteral("Atendimento ") + a->identificador());
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 4, 0, 4);
        // Entries without items are drawn in red, the others in near black.
        const QString cor = a->possuiItens() ? QStringLiteral("#212121") : QStringLiteral("#E53935");
        auto *id = new QLabel(a->identificadorDisplay());
        id->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(cor));
        auto *valor = new QLabel(a->valorTotalLiquidoDisplay());
        valor->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(cor));
        auto *remover = new QToolButton;
        remover->setObjectName(QStringLiteral("btn remover"));
        app_icons::setButtonIcon(remover, AppIcon::removeCircle);
        remover->setToolTip(QStringLiteral("Remover"));
        remover->setAutoRaise(true);
        remover->setFocusPolicy(Qt::NoFocus);
        // The handler holds its own copy of the entry. Removing it rebuilds the rows, this button
        // included, so nothing here may use the button after the call.
        connect(remover, &QToolButton::clicked, this, [this, a] { controller_->removerAtendimento(a); });
        l->addWidget(id, 1);
        l->addWidget(valor);
        l->addWidget(remover);
        linhas_->addWidget(linha);
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    linhas_->addStretch(1);
    area_->setVisible(!lista.empty());
    vazio_->setVisible(lista.empty());
    finalizar_->setEnabled(controller_->temAtendimentos());
    // Suggestions leave out chosen entries, so each addition or removal can change them even when
    // the text does not.
    busca_->atualizarSugestoes();
}

void FinalizarAtendimentosPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Waits for the next pass of the event loop, when the page is shown. With the page as context,
    // the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

// Only watches the field: the event still goes on to it through the base class.
bool FinalizarAtendimentosPage::eventFilter(QObject *o, QEvent *e) {
    if (o == busca_->campo() && e->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] {
            if (!busca_->campo()->hasFocus() && isActiveWindow()) setFocus();
        });
    return QWidget::eventFilter(o, e);
}

// Button and F9 both end here. After a failure the chosen entries remain, so the user can try
// again.
void FinalizarAtendimentosPage::finalizar() {
    try {
        controller_->finalizarAtendimentos(this);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

// Takes keys typed while the page has the focus. Unlike Enter inside the field, it needs an exact
// identifier: if "1" finds only 12, an error is shown and the field is not cleared.
void FinalizarAtendimentosPage::onSubmitted(const QString &texto) {
    if (texto.trimmed().isEmpty()) return;
    try {
        controller_->adicionarAtendimento(texto);
        busca_->campo()->clear();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void FinalizarAtendimentosPage::keyPressEvent(QKeyEvent *e) {
    // Qt does not support exceptions passing through its event loop, so none may leave this
    // handler.
    try {
        if (e->key() == Qt::Key_F9) {
            if (controller_->temAtendimentos()) finalizar();
            e->accept();
            return;
        }
        QLineEdit *campo = busca_->campo();
        // With the focus in the field, the key has already been offered to it and must not be
        // handled a second time, so the search helper is skipped. Keys the helper does not take go
        // to the base class.
        if (campo->hasFocus() || !tratarTeclaDaBusca(e, campo, [this](const QString &t) { onSubmitted(t); }))
            QWidget::keyPressEvent(e);
    } catch (const std::exception &ex) {
        ErrorDialog::show(this, exceptionText(ex));
    }
}
