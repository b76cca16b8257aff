#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class SearchBarWidget;

// One fiscal code of a fixed list: the code as text (the goods origin's
// integer code in decimal) and its description.
struct FiscalCodigoItem {
    QString codigo;
    QString descricao;
    QString display() const { return codigo + QStringLiteral(" - ") + descricao; }
    bool operator==(const FiscalCodigoItem &) const = default;
};

namespace fiscal_codigos {
QList<FiscalCodigoItem> origemMercadoria();      // 0 to 8
QList<FiscalCodigoItem> csosnIcms();              // "102" ... "900"
QList<FiscalCodigoItem> cstPisCofins();           // "01" ... "99"
// The entries kept by a search: code containing the text as typed, or the
// description containing it in lower case; the list's order stays.
QList<FiscalCodigoItem> filtrar(const QList<FiscalCodigoItem> &itens, const std::optional<QString> &busca);
}  // namespace fiscal_codigos

// A page that lists fixed fiscal codes under a search bar and answers the one
// tapped (through the navigator's result, or onSelected when given).
class FiscalCodigoSearchWidget : public QWidget {
    Q_OBJECT
public:
    FiscalCodigoSearchWidget(const QString &title, const QString &hint, QList<FiscalCodigoItem> itens,
                             QWidget *parent = nullptr);
    void setBusca(const std::optional<QString> &busca);
    QList<FiscalCodigoItem> shown() const { return shown_; }
    QListWidget *list() const { return list_; }

    // Pushes the page on the navigator; onChosen gets the entry, or nothing.
    static void open(FiscalCodigoSearchWidget *page,
                     std::function<void(const std::optional<FiscalCodigoItem> &)> onChosen);

signals:
    void selected(const FiscalCodigoItem &item);

private:
    void refill();
    QList<FiscalCodigoItem> itens_;
    QList<FiscalCodigoItem> shown_;
    std::optional<QString> busca_;
    QListWidget *list_;
};

// "Orig. Mercadoria", "CSOSN ICMS" and "CST PIS/COFINS".
FiscalCodigoSearchWidget *OrigemMercadoriaSearchWidget(QWidget *parent = nullptr);
FiscalCodigoSearchWidget *SituacaoTributariaIcmsSearchWidget(QWidget *parent = nullptr);
FiscalCodigoSearchWidget *SituacaoTributariaPisCofinsSearchWidget(QWidget *parent = nullptr);

Q_DECLARE_METATYPE(FiscalCodigoItem)
