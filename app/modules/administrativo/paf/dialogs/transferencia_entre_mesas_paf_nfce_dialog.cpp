/*
 * Feeds the generic print-list dialog with transfers grouped by the table that received them. Each
 * group has a heading for the destination and one row per item, and the inherited code handles
 * loading, page changes and printing.
 */
#include "app/modules/administrativo/paf/dialogs/transferencia_entre_mesas_paf_nfce_dialog.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QVBoxLayout>

TransferenciaEntreMesasPAFNFCeDialog::TransferenciaEntreMesasPAFNFCeDialog(
    std::shared_ptr<TransferenciaEntreMesasPAFNFCeController> controller, QWidget *parent)
    : ListaImpressaoPAFNFCeDialog(
          [c = controller.get()] {
              auto l = ligacaoPAF(c, QStringLiteral("Transferências entre mesas"), QStringLiteral("Nenhuma transferência entre mesas realizada."));
              // Runs at each drawing of the content and reads the list as it is then.
              l.preencher = [c](QVBoxLayout *lista) {
                  bool primeiro = true;
                  for (const auto &g : c->transferenciaEntreMesas.value()) {
                      // Dividers go between groups only: three groups get two. A group without
                      // items still gets its heading.
                      if (!primeiro) lista->addWidget(divisorPAF());
                      primeiro = false;
                      auto *titulo = new QLabel(g.mesaContaClienteDestinoDisplay);
                      titulo->setObjectName(QStringLiteral("destino"));
                      titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
                      lista->addWidget(titulo);
                      // The title joins quantity, unit and description; the origin goes below and
                      // the unit price, not the total, at the right.
                      for (const auto &i : g.itens)
                          lista->addWidget(linhaPAF(ext::numberFormat(i.quantidade, i.casasDecimaisQuantidade) + QLatin1Char(' ') +
                                                        i.unidadeProduto + QLatin1Char(' ') + i.descricaoProduto,
                                                    QStringLiteral("Origem: ") + i.mesaContaClienteOrigemDisplay(), ext::money(i.valorUnitario)));
                  }
              };
              return l;
          }(),
          parent),
      c_(std::move(controller)) {
    setObjectName(QStringLiteral("TransferenciaEntreMesasPAFNFCeDialog"));
}

void TransferenciaEntreMesasPAFNFCeDialog::show(QWidget *ctx) {
    TransferenciaEntreMesasPAFNFCeDialog d(modular::Modular::get<TransferenciaEntreMesasPAFNFCeController>(), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}
