/*
 * Draws a sale's grouped items as a read-only list in a modal dialog. The constructor fetches the
 * merged items, draws one row per item or composition, and then sizes the list to its rows.
 */
#include "app/modules/pdv/components/atendente_conferencia/atendente_conferencia_dialog.h"

#include "app/modules/pdv/components/dialogs_item/dialogo_pecas.h"
#include "app/modules/pdv/components/dialogs_item/item_linha.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QScrollArea>
#include <QVBoxLayout>

// The merged items are new stores: the dialog keeps them while it shows them.
struct AtendenteConferenciaDialog::Dados {
    QList<VendaItemPtr> itens;
};

AtendenteConferenciaDialog::AtendenteConferenciaDialog(const VendaStore &venda, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.objectName = QStringLiteral("atendente conferencia dialog");
                        o.title = QStringLiteral("Conferência");
                        o.width = 500;
                        o.showCancelButton = false;
                        o.scrollable = false;
                        // Captures `this` while the base is still being built, which works because
                        // the action runs only on a later click.
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("FECHAR"), [this] { closeWith(true); }, QStringLiteral("Btn Fechar"))};
                        return o;
                    }(),
                    parent),
      dados_(std::make_unique<Dados>()) {
    dados_->itens = venda.itensAgrupados();
    auto *externo = new QVBoxLayout(content());
    externo->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *col = nullptr;
    QScrollArea *scroll = dialogo_pecas::listaRolavel(&col, 0);
    externo->addWidget(scroll);
    col->setSpacing(0);
    QList<std::optional<QString>> composicoes;
    for (const auto &item : dados_->itens) {
        if (item->composicao) {
            // Items of one composition share its id, and only the first draws a row. Two items of
            // composition 7 plus one loose item give two rows, and `linhas_` ends at 2.
            const auto id = item->composicao->base.id;
            if (composicoes.contains(id)) continue;
            composicoes.append(id);
        }
        auto *linha = item_linha::criar(*item, scroll->widget());
        // Rows ignore the mouse, so a click cannot start any item action.
        linha->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(linha);
        ++linhas_;
    }
    col->addStretch(1);
    // Sized to its content, up to a height that leaves the screen around it.
    scroll->setMinimumHeight(qMin(scroll->widget()->sizeHint().height(), 480));
}

// Defined here because the unique_ptr needs the complete `Dados` to delete it.
AtendenteConferenciaDialog::~AtendenteConferenciaDialog() = default;

void AtendenteConferenciaDialog::show(QWidget *ctx, const VendaStore &venda) {
    AtendenteConferenciaDialog d(venda, DefaultDialog::hostFor(ctx));
    d.execAnswer();
}
