/*
 * Supplies the title, empty text and row builder for open tables to the generic print-list dialog,
 * which does the loading, page changes and printing.
 */
#include "app/modules/administrativo/paf/dialogs/mesas_abertas_paf_nfce_dialog.h"

#include "app/shared/extensions/date_extensions.h"
#include "platform/modular/modular.h"

#include <QVBoxLayout>

// The lambda is called at once, while controller still holds its pointer; the base is initialised
// before c_ takes it over.
MesasAbertasPAFNFCeDialog::MesasAbertasPAFNFCeDialog(std::shared_ptr<MesasAbertasPAFNFCeController> controller, QWidget *parent)
    : ListaImpressaoPAFNFCeDialog(
          [c = controller.get()] {
              auto l = ligacaoPAF(c, QStringLiteral("Mesas abertas"), QStringLiteral("Nenhuma mesa aberta."));
              l.preencher = [c](QVBoxLayout *lista) {
                  // A table without dataHoraCriado keeps its row, with nothing after "Abertura: ".
                  for (const auto &m : c->mesasAbertas.value())
                      lista->addWidget(linhaPAF(m.numeroDaMesaOuContaClienteDisplay(),
                                                QStringLiteral("Abertura: ") + (m.dataHoraCriado ? ext::formatted(*m.dataHoraCriado) : QString())));
              };
              return l;
          }(),
          parent),
      c_(std::move(controller)) {
    setObjectName(QStringLiteral("MesasAbertasPAFNFCeDialog"));
}

void MesasAbertasPAFNFCeDialog::show(QWidget *ctx) {
    MesasAbertasPAFNFCeDialog d(modular::Modular::get<MesasAbertasPAFNFCeController>(), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}
