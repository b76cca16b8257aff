#pragma once

#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/utils/uf.h"

#include <QUrl>

#include <functional>
#include <optional>

class QToolButton;

// "Telefone": masked "(##) #########", with optional call and WhatsApp buttons.
class TelefoneFormFieldWidget : public FormTextField {
    Q_OBJECT
public:
    struct Params {
        QString text;  // the number as the owner holds it
        bool required = false;
        std::function<void(const QString &)> onSaved = {};
        std::function<void(const QString &)> onChanged = {};
        bool visibilityCallButton = false;
        bool visibilityWhatsappButton = false;
    };
    explicit TelefoneFormFieldWidget(Params params, QWidget *parent = nullptr);

    // "tel:" and the digits of the number only, so that nothing typed can
    // change what the link does.
    static QUrl telUrl(const QString &text);
    // https://<WhatsApp host>/send?phone=55<digits>
    static QUrl whatsappUrl(const QString &text);
    static std::optional<QString> validar(const QString &text, bool required);

    // How the links are opened (the desktop's handler); tests record them.
    using Opener = std::function<bool(const QUrl &)>;
    static void setOpener(Opener opener);

private:
    void open(const QUrl &url, const QString &failure);
};

// "CEP": masked "#####-###"; every change goes to the owner, which looks the
// address up.
class CepFormFieldWidget : public FormTextField {
    Q_OBJECT
public:
    struct Params {
        QString text;
        bool required = false;
        std::function<void(const QString &)> onSaved = {};
        std::function<void(const QString &)> onChanged = {};
        bool enabled = true;
    };
    explicit CepFormFieldWidget(Params params, QWidget *parent = nullptr);
    static std::optional<QString> validar(const QString &text, bool required);
};

// "UF": the 27 federative units ("AC - Acre" first); without a value the first
// one is shown, and saved.
class UfFormFieldWidget : public DropDownButtonWidget {
    Q_OBJECT
public:
    UfFormFieldWidget(const std::optional<UF> &value, std::function<void(const UF &)> onSaved,
                      QWidget *parent = nullptr);
    UF current() const;
};
