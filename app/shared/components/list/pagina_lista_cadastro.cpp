/*
 * Puts a DefaultList into a page and turns its recordChosen signal into the page's answer.
 */
#include "app/shared/components/list/pagina_lista_cadastro.h"

#include "platform/modular/modular.h"

#include <QVBoxLayout>

PaginaListaCadastro::PaginaListaCadastro(std::shared_ptr<IDefaultListController> controller, DefaultList::ItemBuilder item,
                                         bool modoSelecao, const QString &titulo, DefaultList::Options options,
                                         Resposta resposta, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // The member is passed here, since the parameter was moved from in the initialiser list and is
    // null by now.
    lista_ = new DefaultList(controller_, std::move(item), modoSelecao, titulo, options);
    col->addWidget(lista_);
    connect(lista_, &DefaultList::recordChosen, this, [this, resposta = std::move(resposta)](const RecordPtr &r) {
        const QVariant valor = resposta(r);
        // An invalid answer, such as como gives for a record of another type, leaves the page
        // open.
        if (!valor.isValid()) return;
        modular::Modular::popPage(this, valor);
    });
}
