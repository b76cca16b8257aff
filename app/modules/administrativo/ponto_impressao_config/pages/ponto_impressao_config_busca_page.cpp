/*
 * Shows the printing points as list rows and lets the base page handle searching, choosing and
 * opening. item turns each record into a title, an avatar, an optional address and a status text,
 * and the constructor hands that function to PaginaListaCadastro together with the controller.
 */
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_busca_page.h"

#include "app/shared/values/styles/app_theme.h"

#include <QPainter>
#include <QPixmap>

namespace {
// The round avatar with the first letter of the name.
QIcon avatar(const QString &nome) {
    // Drawn on a transparent pixmap so that the corners outside the circle let the row's
    // background through. The name "cozinha" gives a white "C"; an empty name gives a plain
    // circle.
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(AppTheme::primary());
    p.setPen(Qt::NoPen);
    p.drawEllipse(pm.rect());
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, nome.left(1).toUpper());
    return QIcon(pm);
}
}  // namespace

DefaultListItem PontoImpressaoConfigBuscaPage::item(const RecordPtr &record) {
    DefaultListItem i;
    i.value = record;
    // A record of another type keeps its value but gets no texts, icon or key.
    if (const auto *p = dynamic_cast<const PontoImpressaoConfigDto *>(record.get())) {
        i.title = p->descricao.value_or(QString());
        i.leading = avatar(i.title);
        // The address appears only while printing is on.
        if (p->impressaoHabilitada)
            i.subtitle = QStringLiteral("Servidor: ") + p->servidor.value_or(QString()) + QStringLiteral(":") +
                         p->porta.value_or(QString());
        // A point also counts as enabled through its kitchen display, but that needs both the
        // switch and a link. With printing off and a linked, enabled display, the row says
        // "habilitado" without an address.
        if (p->impressaoHabilitada || (p->monitorKdsHabilitado && p->monitorKdsIdVinculacao))
            i.trailing = QStringLiteral("habilitado");
        i.key = p->fields.id.value_or(QString());
    }
    return i;
}

PontoImpressaoConfigBuscaPage::PontoImpressaoConfigBuscaPage(std::shared_ptr<PontoImpressaoConfigBuscaController> controller,
                                                             bool modoSelecao, QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &PontoImpressaoConfigBuscaPage::item, modoSelecao,
                          QStringLiteral("Pontos de impressão"), DefaultList::Options{},
                          &PaginaListaCadastro::como<PontoImpressaoConfigDto>, parent) {}
