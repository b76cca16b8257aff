#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RestaurarBackupController;

// "Restaurar backup": from a local file, or from a download link.
class RestaurarBackupPage : public QWidget {
    Q_OBJECT
public:
    explicit RestaurarBackupPage(std::shared_ptr<RestaurarBackupController> controller, QWidget *parent = nullptr);

    QPushButton *botaoLocal() const { return local_; }
    QPushButton *botaoNuvem() const { return nuvem_; }
    QLineEdit *campoLink() const { return link_; }
    QLabel *erroLink() const { return erro_; }

    // The link's rule: no blank inside, not empty; empty text when valid.
    static QString validarLink(const QString &texto);

private:
    void restaurar(std::function<void()> trabalho);
    void revalidar();

    std::shared_ptr<RestaurarBackupController> controller_;
    QPushButton *local_ = nullptr;
    QPushButton *nuvem_ = nullptr;
    QLineEdit *link_ = nullptr;
    QToolButton *colar_ = nullptr;
    QLabel *erro_ = nullptr;
    bool validando_ = false;
};
