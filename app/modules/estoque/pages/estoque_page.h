#pragma once

#include <QWidget>

#include <memory>

class EstoqueController;

// The stock menu: the stock count, the purchase invoices and the manual entries.
class EstoquePage : public QWidget {
    Q_OBJECT
public:
    explicit EstoquePage(std::shared_ptr<EstoqueController> controller, QWidget *parent = nullptr);
    const std::shared_ptr<EstoqueController> &controller() const { return controller_; }

private:
    std::shared_ptr<EstoqueController> controller_;
};
