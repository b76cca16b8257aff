/*
 * Offers fixed lists of fiscal codes as searchable pages and hands the picked entry to a callback.
 * The search bar's text goes through the filter into `shown_`, and the list widget is refilled
 * from it row by row, so a clicked row number leads back to its entry. Opening a page ties that
 * signal to the navigator: the entry becomes the pop result, and the push callback unwraps it for
 * the caller. The functions at the end pair a title and a hint with one of the lists.
 */
#include "app/shared/components/search/fiscal/fiscal_search_widget.h"

#include "app/shared/components/app_bar/search_bar_widget.h"
#include "platform/modular/modular.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace fiscal_codigos {
// The order here is the order on the page, since the filter keeps it and nothing sorts the rows
// later.
QList<FiscalCodigoItem> origemMercadoria() {
    return {
        {"0", "Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"},
        {"1", "Estrangeira - Importação direta, exceto a indicada no código 6"},
        {"2", "Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"},
        {"3", "Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70%"},
        {"4", "Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que "
              "tratam as legislações citadas nos Ajustes"},
        {"5", "Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%"},
        {"6", "Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX e gás natural"},
        {"7", "Estrangeira - Adquirida no mercado interno, sem similar nacional, constante lista CAMEX e gás natural"},
        {"8", "Nacional, mercadoria ou bem com Conteúdo de Importação superior a 70%"},
    };
}

QList<FiscalCodigoItem> csosnIcms() {
    return {
        {"102", "Tributada pelo Simples Nacional sem permissão de crédito"},
        {"103", "Isenção do ICMS no Simples Nacional para faixa de receita bruta"},
        {"300", "Imune"},
        {"400", "Não tributada pelo Simples Nacional"},
        {"500", "ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação"},
        {"900", "Outros"},
    };
}

// The codes are text, not numbers, so "01" keeps its leading zero on the page and in the search.
QList<FiscalCodigoItem> cstPisCofins() {
    return {
        {"01", "Operação Tributável (base de cálculo = valor da operação alíquota normal (cumulativo/não cumulativo))"},
        {"02", "Operação Tributável (base de cálculo = valor da operação (alíquota diferenciada))"},
        {"03", "Operação Tributável (base de cálculo = quantidade vendida x alíquota por unidade de produto)"},
        {"04", "Operação Tributável (tributação monofásica (alíquota zero))"},
        {"05", "Operação Tributável (Substituição Tributária)"},
        {"06", "Operação Tributável (alíquota zero)"},
        {"07", "Operação Isenta da Contribuição"},
        {"08", "Operação Sem Incidência da Contribuição"},
        {"09", "Operação com Suspensão da Contribuição"},
        {"99", "Outras Operações"},
    };
}

// An entry fits when its code or its description contains the text, anywhere in it. In csosnIcms
// "10" gives 102 and 103; in cstPisCofins "SUB" gives 05 through "Substituição". Case is ignored
// in descriptions but accents count, so "operacao" does not find "Operação".
QList<FiscalCodigoItem> filtrar(const QList<FiscalCodigoItem> &itens, const std::optional<QString> &busca) {
    // The text is not trimmed: a single blank is searched for like any other text, and does not
    // bring back the full list.
    if (!busca || busca->isEmpty()) return itens;
    const QString lower = busca->toLower();
    QList<FiscalCodigoItem> out;
    for (const auto &i : itens)
        if (i.codigo.contains(*busca) || i.descricao.toLower().contains(lower)) out << i;
    return out;
}
}  // namespace fiscal_codigos

FiscalCodigoSearchWidget::FiscalCodigoSearchWidget(const QString &title, const QString &hint,
                                                   QList<FiscalCodigoItem> itens, QWidget *parent)
    : QWidget(parent), itens_(std::move(itens)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new SearchBarWidget(title, hint, [this](const std::optional<QString> &b) { setBusca(b); }, {},
                                       nullptr, this));
    list_ = new QListWidget(this);
    list_->setWordWrap(true);
    list_->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid #e0e0e0; padding: 10px; }"));
    col->addWidget(list_, 1);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row is an index into `shown_`, not `itens_`: after a search, row 0 can be any entry
        // of the full list.
        const int row = list_->row(item);
        if (row >= 0 && row < shown_.size()) emit selected(shown_[row]);
    });
    // Fills the page before any search; `busca_` holds no text yet, so the full list is shown.
    refill();
}

void FiscalCodigoSearchWidget::setBusca(const std::optional<QString> &busca) {
    busca_ = busca;
    refill();
}

void FiscalCodigoSearchWidget::refill() {
    // Filters from the full list and not from the rows now shown, so deleting a letter brings
    // entries back. `shown_` and the widget's rows must change together, in the same order, or a
    // click would pick the wrong entry.
    shown_ = fiscal_codigos::filtrar(itens_, busca_);
    list_->clear();
    for (const auto &i : shown_) list_->addItem(i.display());
}

// Returns without waiting for the choice; the answer comes later through `onChosen`. Each call
// adds a connection to the page, so a page should be opened once.
void FiscalCodigoSearchWidget::open(FiscalCodigoSearchWidget *page,
                                    std::function<void(const std::optional<FiscalCodigoItem> &)> onChosen) {
    auto &nav = modular::Modular::to();
    // The page is also the context object, so the connection ends with it. `nav` is captured by
    // reference and has to live as long as the page can emit.
    connect(page, &FiscalCodigoSearchWidget::selected, page,
            [&nav, page](const FiscalCodigoItem &item) { nav.popPage(page, QVariant::fromValue(item)); });
    // `onChosen` is moved into the callback because it is needed after this function has returned.
    nav.pushPage(page, {}, [onChosen = std::move(onChosen)](const QVariant &r) {
        if (!onChosen) return;
        // Leaving without a choice brings no entry in the result, and the caller is then told with
        // nullopt, so it hears of both outcomes.
        if (r.canConvert<FiscalCodigoItem>() && r.isValid()) onChosen(r.value<FiscalCodigoItem>());
        else onChosen(std::nullopt);
    });
}

// Named like a class, but a function that creates a page: the widget belongs to `parent`, or to
// the caller while it has none.
FiscalCodigoSearchWidget *OrigemMercadoriaSearchWidget(QWidget *parent) {
    return new FiscalCodigoSearchWidget(QStringLiteral("Orig. Mercadoria"),
                                        QStringLiteral("Busque pelo código ou descrição..."),
                                        fiscal_codigos::origemMercadoria(), parent);
}
FiscalCodigoSearchWidget *SituacaoTributariaIcmsSearchWidget(QWidget *parent) {
    return new FiscalCodigoSearchWidget(QStringLiteral("CSOSN ICMS"), QStringLiteral("Digite para buscar"),
                                        fiscal_codigos::csosnIcms(), parent);
}
FiscalCodigoSearchWidget *SituacaoTributariaPisCofinsSearchWidget(QWidget *parent) {
    return new FiscalCodigoSearchWidget(QStringLiteral("CST PIS/COFINS"), QStringLiteral("Digite para buscar"),
                                        fiscal_codigos::cstPisCofins(), parent);
}
