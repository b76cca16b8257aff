#pragma once

#include <functional>

class QWidget;
class VendaItemStore;

// The item line shown inside the counter's dialogs (the price dialog and the
// bill review), drawn with every flag of the sale summary's line off. The
// counter page installs its own line; until it does, a plain line of
// description, quantity, unit price and total stands in.
namespace item_linha {
using Factory = std::function<QWidget *(VendaItemStore &item, QWidget *parent)>;
void setFactory(Factory factory);
// A line that follows the item's values while it is shown.
QWidget *criar(VendaItemStore &item, QWidget *parent = nullptr);
}  // namespace item_linha
