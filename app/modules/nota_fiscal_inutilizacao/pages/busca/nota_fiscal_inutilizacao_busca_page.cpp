/*
 * Shows the voided ranges through the shared list page, turning each record into a title, a
 * subtitle and a key. The controller supplies the records and their order; this code only words
 * them.
 */
#include "app/modules/nota_fiscal_inutilizacao/pages/busca/nota_fiscal_inutilizacao_busca_page.h"

#include <QLocale>

// A range of series 1 from 10 to 12 ends its title with "série 1 - faixa Nº 10 até 12". A record
// of another type keeps an empty title and carries only its value.
DefaultListItem NotaFiscalInutilizacaoBuscaPage::item(const RecordPtr &r) {
    DefaultListItem i;
    if (const auto *d = dynamic_cast<const NotaFiscalInutilizacaoDto *>(r.get())) {
        i.title = modeloDescricao(d->modelo) + QString::fromUtf8(" - série ") + QString::number(d->serie) +
                  QString::fromUtf8(" - faixa Nº ") + QString::number(d->numeracaoInicial) + QString::fromUtf8(" até ") +
                  QString::number(d->numeracaoFinal);
        i.subtitle = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d->dataInutilizacao.date(), QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" - ") + d->justificativa;
        // A record without an id gets an empty key.
        i.key = d->fields.id.value_or(QString());
    }
    i.value = r;
    return i;
}

NotaFiscalInutilizacaoBuscaPage::NotaFiscalInutilizacaoBuscaPage(std::shared_ptr<NotaFiscalInutilizacaoBuscaController> controller,
                                                                 QWidget *parent)
    : PaginaListaCadastro(std::move(controller), &NotaFiscalInutilizacaoBuscaPage::item, false, QString::fromUtf8("Inutilização de nota fiscal"),
                          [] {
                              // The controller's where returns the whole list whatever is typed,
                              // so a search field would have no effect.
                              DefaultList::Options o;
                              o.useSearch = false;
                              return o;
                          }(),
                          {}, parent) {
    setObjectName(QStringLiteral("NotaFiscalInutilizacaoBuscaPage"));
}
