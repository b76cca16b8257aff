/*
 * Asks which operator attends to a sale's new items, or answers without asking when there is no
 * real choice. The static show() loads the operators behind a loading dialog, fills the controller
 * and opens the selection only for two or more. Each row knows just its index; a click resolves it
 * against the controller's list, stores the operator and closes the dialog, after which show()
 * reads the stored choice. The list must therefore stay unchanged while the dialog is open.
 */
#include "app/modules/pdv/components/operador/adicionar_operador_venda_item_dialog.h"

#include "app/app_controller.h"
#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Round 40x40 badge with a letter, drawn in place of a picture. An empty string leaves just the
// coloured circle.
class Inicial : public QWidget {
public:
    explicit Inicial(QString letra) : letra_(std::move(letra)) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::primary());
        p.drawEllipse(rect());
        p.setPen(Qt::white);
        p.setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
        p.drawText(rect(), Qt::AlignCenter, letra_);
    }

private:
    QString letra_;
};

}  // namespace

AdicionarOperadorVendaItemDialogController::AdicionarOperadorVendaItemDialogController(
    std::shared_ptr<IOperadorService> operadorService)
    : operadorService_(std::move(operadorService)) {}

// Calls the service directly in the caller's thread with no loading dialog; show() fetches the
// records itself and uses preencher() instead.
void AdicionarOperadorVendaItemDialogController::load() { preencher(operadorService_->getAll()); }

// Builds the whole list first and assigns it once, so observers never see it half filled and
// earlier operators are replaced, not added to.
void AdicionarOperadorVendaItemDialogController::preencher(const std::vector<OperadorDto> &registros) {
    QList<std::shared_ptr<OperadorStore>> lista;
    for (const auto &r : registros) lista.append(OperadorStoreFactory::fromDto(r));
    operadores = lista;
}

QString AdicionarOperadorVendaItemDialogController::toString() const {
    QStringList itens;
    for (const auto &o : operadores.value()) itens << o->toString();
    return QStringLiteral("operadores: [") + itens.join(QStringLiteral(", ")) + QStringLiteral("]");
}

AdicionarOperadorVendaItemDialog::AdicionarOperadorVendaItemDialog(
    std::shared_ptr<AdicionarOperadorVendaItemDialogController> controller, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("adicionar operador venda item dialog");
                        o.title = QStringLiteral("Selecione o ") + QStringLiteral("Atendente").toLower();
                        o.width = 500;
                        o.textCancelButton = QStringLiteral("CANCELAR");
                        // The rows bring their own scroll area, so the dialog is told not to
                        // scroll as well.
                        o.scrollable = false;
                        // There is no confirm action, as clicking a row is already the answer.
                        o.actions = QList<DialogAction>{};
                        return o;
                    }(),
                    parent),
      controller_(std::move(controller)) {
    auto *externo = new QVBoxLayout(content());
    externo->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *col = nullptr;
    QScrollArea *scroll = dialogo_pecas::listaRolavel(&col, 0);
    externo->addWidget(scroll);
    col->setSpacing(0);
    const auto operadores = controller_->operadores.value();
    for (int i = 0; i < operadores.size(); ++i) {
        // The line goes before each row except the first, so three operators get two dividers and
        // none hangs at the end.
        if (i > 0) {
            auto *divisor = new QFrame;
            divisor->setFrameShape(QFrame::HLine);
            divisor->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
            col->addWidget(divisor);
        }
        const auto &op = operadores[i];
        // The handler captures the index rather than the operator; escolher() looks it up again at
        // the time of the click.
        auto *linha = new dialogo_pecas::LinhaClicavel([this, i] { escolher(i); });
        linha->setObjectName(QStringLiteral("operador ") + op->login.value());
        auto *row = new QHBoxLayout(linha);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(12);
        row->addWidget(new Inicial(op->nome.value().left(1)));
        auto *textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto *nome = new QLabel(op->nome.value());
        nome->setFont(AppTheme::font(TextStyle::bodyLarge));
        auto *login = new QLabel(op->login.value());
        login->setFont(AppTheme::font(TextStyle::bodySmall));
        textos->addWidget(nome);
        textos->addWidget(login);
        row->addLayout(textos, 1);
        col->addWidget(linha);
    }
    col->addStretch(1);
    // Has to follow the adding of the rows, since it measures them. A content height of 180 gives
    // a minimum of 180; a height of 900 is capped at 480 and the rest is reached by scrolling.
    scroll->setMinimumHeight(qMin(scroll->widget()->sizeHint().height(), 480));
}

void AdicionarOperadorVendaItemDialog::escolher(int indice) {
    const auto operadores = controller_->operadores.value();
    // An index outside the list is ignored and the dialog stays open.
    if (indice < 0 || indice >= operadores.size()) return;
    // Stored before closing, so that the choice is already there when execAnswer() returns to
    // show().
    escolhido_ = operadores[indice];
    closeWith(indice);
}

std::shared_ptr<OperadorStore> AdicionarOperadorVendaItemDialog::show(QWidget *ctx,
                                                                     std::shared_ptr<IOperadorService> operadorService,
                                                                     const AppController &app) {
    auto controller = std::make_shared<AdicionarOperadorVendaItemDialogController>(operadorService);
    // The callback holds its own shared pointer to the service, which keeps it alive for as long
    // as the loading needs it.
    const auto registros = LoadingDialog::inProgress<std::vector<OperadorDto>>(
        ctx, QStringLiteral("Buscando usuários..."),
        [operadorService](LoadingDialogController &) { return operadorService->getAll(); });
    controller->preencher(registros);
    if (controller->operadores.value().size() > 1) {
        AdicionarOperadorVendaItemDialog d(controller, DefaultDialog::hostFor(ctx));
        // Tests whether there is an answer, not its value: the first operator answers 0, which
        // would read as false. Closing without a choice returns null and does not fall back to the
        // logged operator.
        if (!d.execAnswer().isValid()) return nullptr;
        return d.escolhido();
    }
    // Reached with no operator or just one. Even then the single loaded record isn't used: the
    // answer is whoever is logged in, or null.
    const auto logado = app.operador.value();
    return logado ? OperadorStoreFactory::fromDto(*logado) : nullptr;
}
