#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class FormTextField;
class QLabel;

// The subdomain field: lower case while typing, the address it will have
// under it and, one second after typing stops, the availability answer
// ("Disponível" or the reason in red).
class SubdominioTextField : public QWidget {
    Q_OBJECT
public:
    // Asynchronous: answers an error text or nothing through the callback,
    // on the UI thread.
    using Validador = std::function<void(const QString &, std::function<void(std::optional<QString>)>)>;

    SubdominioTextField(QString subdominio, Validador validator, bool isCatalogoOnline,
                        std::function<void(const QString &)> onSaved, std::function<void(const QString &)> onChanged,
                        QWidget *parent = nullptr);

    FormTextField *campo() const { return campo_; }
    QLabel *endereco() const { return endereco_; }
    QLabel *situacao() const { return situacao_; }
    std::optional<QString> erro() const { return erro_; }

private:
    void alterado(const QString &texto);
    void redesenhar();
    Validador validator_;
    bool isCatalogoOnline_;
    std::function<void(const QString &)> onChanged_;
    FormTextField *campo_;
    QLabel *endereco_;
    QLabel *situacao_;
    std::optional<QString> erro_;
};
