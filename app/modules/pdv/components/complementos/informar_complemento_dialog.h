#pragma once

#include "app/modules/pdv/components/complementos/complementos_contexto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QPropertyNotifier>

#include <vector>

class QAbstractButton;
class QVBoxLayout;

// Picks the add-ons of a sale item among the options of its groups. It only
// flips the selection flags of the options it is given; on confirmation the
// item's add-on list (every flavour's, for a multi-flavour item) is rewritten.
class InformarComplementoDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Grupo {
        QString nome;
        QList<ComplementoItemPtr> opcoes;
    };

    // opcoes: the caller's list; options added here are appended to it.
    InformarComplementoDialog(VendaItemStore &item, QList<ComplementoItemPtr> &opcoes, ComplementosContexto contexto,
                              QWidget *parent = nullptr);
    ~InformarComplementoDialog() override;

    using DefaultDialog::show;
    // True when confirmed (the add-ons were rewritten), false otherwise.
    static bool show(QWidget *ctx, VendaItemStore &item, QList<ComplementoItemPtr> &opcoes,
                     ComplementosContexto contexto);

    const std::vector<Grupo> &grupos() const { return grupos_; }
    // Clicking an option's row.
    void escolher(const ComplementoItemPtr &opcao);
    // "Adicionar item" under a group.
    void adicionarItem(const QString &nomeGrupo);
    void confirmar();

    // The groups of a list of options, in case-insensitive order of their names.
    static std::vector<Grupo> agrupar(const QList<ComplementoItemPtr> &opcoes);
    // Throws the message of the first group out of its limits.
    static void validarLimites(std::vector<Grupo> &grupos);
    // Rewrites the add-on rows of the item (of every flavour of its
    // composition) from the chosen options, keeping stored rows' identities.
    static void aplicar(VendaItemStore &item, const QList<ComplementoItemPtr> &opcoes, const QDateTime &agora);

private:
    Grupo *grupo(const QString &nome);
    void montar();
    void sincronizar();

    VendaItemStore &item_;
    QList<ComplementoItemPtr> &opcoes_;
    ComplementosContexto contexto_;
    std::vector<Grupo> grupos_;
    QVBoxLayout *lista_;
    std::vector<std::pair<ComplementoItemPtr, QAbstractButton *>> controles_;
    std::vector<QPropertyNotifier> notifiers_;
};
