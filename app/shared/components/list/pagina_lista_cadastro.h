#pragma once

#include "app/shared/components/list/default_list.h"

#include <QVariant>
#include <QWidget>

#include <functional>

// A register's list page: the standard list over its controller; in choosing
// mode a tapped row closes the page answering the record as its own type
// (what the pickers wait for).
class PaginaListaCadastro : public QWidget {
    Q_OBJECT
public:
    using Resposta = std::function<QVariant(const RecordPtr &)>;
    PaginaListaCadastro(std::shared_ptr<IDefaultListController> controller, DefaultList::ItemBuilder item, bool modoSelecao,
                        const QString &titulo, DefaultList::Options options, Resposta resposta, QWidget *parent = nullptr);
    DefaultList *lista() const { return lista_; }

    // The typed answer of a record of type Dto (invalid for any other).
    template <class Dto>
    static QVariant como(const RecordPtr &r) {
        const auto *d = dynamic_cast<const Dto *>(r.get());
        return d ? QVariant::fromValue(*d) : QVariant();
    }

private:
    std::shared_ptr<IDefaultListController> controller_;
    DefaultList *lista_;
};
