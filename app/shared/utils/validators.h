#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Field validators: each says whether a value is wrong and which message to show.
// A null QString is an absent value.
class Validator {
public:
    virtual ~Validator() = default;
    virtual bool hasError(const QString &value) const = 0;
    virtual QString getMessage() const = 0;
};

using ValidatorPtr = std::shared_ptr<const Validator>;

// Null or blank after trimming.
class RequiredValidator : public Validator {
public:
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
};

// Not blank and not a valid e-mail address.
class EmailValidator : public Validator {
public:
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
    // True when the text is blank or a valid address.
    static bool validate(const QString &text);
    // The address grammar alone (the empty text is invalid).
    static bool isValidAddress(const QString &text);
};

// Not empty and its digits fail the CPF check.
class CpfValidator : public Validator {
public:
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
    static bool isValid(const QString &value);
};

// Not empty and its digits fail the CNPJ check.
class CnpjValidator : public Validator {
public:
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
    static bool isValid(const QString &value);
};

// CPF check up to 11 digits, CNPJ check above.
class CnpjCpfValidator : public Validator {
public:
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
};

// Not null and not a pt_BR number.
class DoubleValidator : public Validator {
public:
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
};

// Not blank and above the maximum. A text that is not a number throws
// FormatException: put a DoubleValidator first.
class ValorMaximoValidator : public Validator {
public:
    explicit ValorMaximoValidator(double valorMaximo) : valorMaximo(valorMaximo) {}
    bool hasError(const QString &value) const override;
    QString getMessage() const override;
    const double valorMaximo;
};

// Not blank and not greater than the limit (equal is an error). Throws like ValorMaximoValidator.
class GreaterThanValidator : public Validator {
public:
    explicit GreaterThanValidator(double value) : value(value) {}
    bool hasError(const QString &v) const override;
    QString getMessage() const override;
    const double value;
};

// The test answers true when the value is wrong.
class CustomValidator : public Validator {
public:
    CustomValidator(std::function<bool(const QString &)> test, QString message)
        : test_(std::move(test)), message_(std::move(message)) {}
    bool hasError(const QString &value) const override { return test_(value); }
    QString getMessage() const override { return message_; }

private:
    std::function<bool(const QString &)> test_;
    QString message_;
};

// An optional "required" test followed by validators in order.
class InputValidator {
public:
    using Callback = std::function<std::optional<QString>(const QString &)>;

    InputValidator() = default;
    explicit InputValidator(std::vector<ValidatorPtr> validators, bool isRequired = false,
                            std::optional<QString> messageError = std::nullopt)
        : validators(std::move(validators)), isRequired(isRequired), messageError(std::move(messageError)) {}

    // The message to show, or nullopt when the value is acceptable.
    std::optional<QString> validate(const QString &value) const;
    // validate as a field's validation callback.
    Callback callback() const;

    static std::optional<QString> required(const QString &value, std::optional<QString> messageError = std::nullopt);

    std::vector<ValidatorPtr> validators;
    bool isRequired = false;
    std::optional<QString> messageError;
};
