#pragma once

// Helpers for stores and controllers built on Qt bindable properties.
//
//   class VendaStore {
//   public:
//       QProperty<double> total;
//       QProperty<QString> senha;
//       void setAll(double t, QString s) {
//           observable::Action batch;          // observers see one change
//           total = t; senha = s;
//       }
//       QString toString() const {
//           return observable::Describe("VendaStore").field("total", total).secret("senha", senha).text();
//       }
//   };
//   observable::Reaction r = observable::react(store.total, [](double t) { ... });
//
// Writing a value equal to the current one notifies nobody (QProperty compares
// with operator==). Stores are touched on the UI thread only.

#include <QList>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace observable {

// Batches every property write made while it lives: notifications and binding
// re-evaluations run once, when the outermost batch ends.
class Action {
public:
    Action() { Qt::beginPropertyUpdateGroup(); }
    ~Action() { Qt::endPropertyUpdateGroup(); }
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;
};

// Runs f as one batched action and answers its result.
template <class F>
auto action(F &&f) {
    Action batch;
    return std::forward<F>(f)();
}

// A live subscription: the callback runs on each change for as long as the
// Reaction is held; destroying (or reset()) it unsubscribes. Movable.
class Reaction {
public:
    Reaction() = default;
    template <class Holder>
    explicit Reaction(std::unique_ptr<Holder> holder) : holder_(std::move(holder)) {}
    Reaction(Reaction &&) noexcept = default;
    Reaction &operator=(Reaction &&) noexcept = default;
    void reset() { holder_.reset(); }
    bool active() const { return holder_ != nullptr; }

private:
    std::shared_ptr<void> holder_;
};

// Calls f(newValue) after each change of `property` (QProperty,
// QObjectBindableProperty, QBindable...). The property must outlive the Reaction.
template <class Property, class F>
Reaction react(Property &property, F f) {
    struct Holder {
        QPropertyNotifier notifier;
    };
    auto holder = std::make_unique<Holder>();
    Property *p = &property;
    holder->notifier = property.addNotifier([p, f = std::move(f)]() mutable {
        if constexpr (std::is_invocable_v<F &, decltype(p->value())>) f(p->value());
        else f();
    });
    return Reaction(std::move(holder));
}

// Calls effect(value) whenever the value computed by `expression` changes;
// the properties that `expression` reads are tracked like a binding's.
template <class Expression, class Effect>
Reaction reaction(Expression expression, Effect effect) {
    using T = std::decay_t<decltype(expression())>;
    struct Holder {
        QProperty<T> derived;
        QPropertyNotifier notifier;
    };
    auto holder = std::make_unique<Holder>();
    holder->derived.setBinding(std::move(expression));
    QProperty<T> *d = &holder->derived;
    holder->notifier = d->addNotifier([d, effect = std::move(effect)]() mutable { effect(d->value()); });
    return Reaction(std::move(holder));
}

// Several reactions held together (a page's or a store's subscriptions).
class Reactions {
public:
    void add(Reaction r) { items_.push_back(std::move(r)); }
    Reactions &operator<<(Reaction r) {
        add(std::move(r));
        return *this;
    }
    void clear() { items_.clear(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<Reaction> items_;
};

// ---- toString ---------------------------------------------------------

template <class T>
QString valueText(const T &value);

namespace detail {
template <class T>
concept HasToString = requires(const T &t) {
    { t.toString() } -> std::convertible_to<QString>;
};
template <class T>
concept HasValue = requires(const T &t) { t.value(); };
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

// Text of one field's value: "null" for absent values, true/false, numbers
// in C locale, lists as [a, b], objects through their toString().
template <class T>
QString valueText(const T &value) {
    if constexpr (std::is_same_v<T, QString>) return value.isNull() ? QStringLiteral("null") : value;
    else if constexpr (std::is_same_v<T, bool>) return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_enum_v<T>) return QString::number(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>) return QString::number(value);
    else if constexpr (std::is_floating_point_v<T>) return QString::number(value, 'g', 15);
    else if constexpr (std::is_convertible_v<T, const char *>) return QString::fromUtf8(value);
    else if constexpr (detail::IsOptional<T>::value) return value ? valueText(*value) : QStringLiteral("null");
    else if constexpr (detail::IsSharedPtr<T>::value) return value ? valueText(*value) : QStringLiteral("null");
    else if constexpr (std::is_pointer_v<T>) return value ? valueText(*value) : QStringLiteral("null");
    else if constexpr (detail::IsList<T>::value) {
        QStringList parts;
        for (const auto &item : value) parts << valueText(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else if constexpr (std::is_same_v<T, QVariant>) return value.isNull() ? QStringLiteral("null") : value.toString();
    else if constexpr (detail::HasToString<T>) return value.toString();
    else if constexpr (detail::HasValue<T>) return valueText(value.value());  // QProperty and friends
    else static_assert(sizeof(T) == 0, "valueText: no text for this type; give it a toString()");
}

// Builds "Name(field: value, other: value)". Secret fields (passwords, keys,
// tokens, certificate bytes) are listed with a mask and never with their value.
class Describe {
public:
    explicit Describe(QString name) : name_(std::move(name)) {}

    template <class T>
    Describe &field(const QString &field, const T &value) {
        parts_ << field + QStringLiteral(": ") + valueText(value);
        return *this;
    }
    template <class T>
    Describe &secret(const QString &field, const T &) {
        parts_ << field + QStringLiteral(": ") + kMask;
        return *this;
    }
    QString text() const { return name_ + QLatin1Char('(') + parts_.join(QStringLiteral(", ")) + QLatin1Char(')'); }
    operator QString() const { return text(); }

    static inline const QString kMask = QStringLiteral("***");

private:
    QString name_;
    QStringList parts_;
};

}  // namespace observable
