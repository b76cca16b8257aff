/*
 * Turns customer records into list rows and sets up the customer list page around them. The page
 * passes the row builder to the shared list base, which leaves searching, sorting and opening to
 * the controller.
 */
#include "app/modules/cliente/pages/cliente_busca/cliente_busca_page.h"

#include "app/shared/components/widgets/app_icons.h"
#include "platform/modular/modular.h"

#include <QPainter>
#include <QVBoxLayout>

QIcon ClienteBuscaPage::inicial(const QString &nome) {
    QPixmap p(40, 40);
    // A new pixmap has undefined content, so it is cleared first; the corners outside the circle
    // then stay see-through.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(0, 0, 40, 40);
    // The circle was drawn without a pen to avoid an outline, but text is drawn with the pen, so
    // it must be set again here. An empty name leaves just the grey disc.
    painter.setPen(Qt::black);
    QFont f = painter.font();
    f.setPixelSize(18);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, nome.left(1).toUpper());
    return QIcon(p);
}

DefaultListItem ClienteBuscaPage::item(const RecordPtr &record) {
    DefaultListItem i;
    const auto *c = dynamic_cast<const ClienteDto *>(record.get());
    // Another type of record gives an empty item, without even the value.
    if (!c) return i;
    const QString nome = c->nome.value_or(QString());
    i.title = nome;
    i.leading = inicial(nome);
    // CPF takes precedence over CNPJ, and an empty CPF counts as none, so the CNPJ still gets its
    // turn.
    if (c->cpf && !c->cpf->isEmpty()) i.subtitle = *c->cpf;
    else if (c->cnpj && !c->cnpj->isEmpty()) i.subtitle = *c->cnpj;
    i.value = record;
    i.key = c->fields.id.value_or(QString());
    return i;
}

ClienteBuscaPage::ClienteBuscaPage(std::shared_ptr<ClienteBuscaController> controller, bool modoSelecao, QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &ClienteBuscaPage::item, modoSelecao, QStringLiteral("Clientes"), {},
                          &PaginaListaCadastro::como<ClienteDto>, parent) {
    setObjectName(QStringLiteral("ClienteBuscaPage"));
}
