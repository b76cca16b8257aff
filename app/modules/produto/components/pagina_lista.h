#pragma once

#include "app/shared/components/list/default_list.h"

#include <QVariant>
#include <QWidget>

#include "platform/modular/modular.h"

#include <functional>
#include <memory>

// A register's list page for the product screens: the standard list over its
// controller; in choosing mode a tapped row closes the page answering the
// record as its own type (what the pickers wait for).
class PaginaLista : public QWidget {
    Q_OBJECT
public:
    using Resposta = std::function<QVariant(const RecordPtr &)>;
    PaginaLista(std::shared_ptr<IDefaultListController> controller, DefaultList::ItemBuilder item, bool modoSelecao,
                const QString &titulo, DefaultList::Options options, Resposta resposta, QWidget *parent = nullptr);
    DefaultList *lista() const { return lista_; }

    template <class Dto>
    static QVariant como(const RecordPtr &r) {
        const auto *d = dynamic_cast<const Dto *>(r.get());
        return d ? QVariant::fromValue(*d) : QVariant();
    }

private:
    std::shared_ptr<IDefaultListController> controller_;
    DefaultList *lista_;
};

// Closes `page` when it is the page on top (a form after its save or delete).
void fecharSeNoTopo(QWidget *page);

// Builds a page around the controller its module gives: taken when the page
// is built, released when it is destroyed, so each visit gets a fresh one.
template <class Controller, class Build>
QWidget *comControlador(Build build) {
    auto dono = std::make_shared<modular::PageController<Controller>>();
    QWidget *page = build(dono->shared());
    QObject::connect(page, &QObject::destroyed, [dono]() {});
    return page;
}
