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
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

namespace observable {

namespace detail {
// The batches of this thread opened through Action; when the outermost ends,
// the reactions its changes touched run (see Seguidor).
void abrirLote();
void fecharLote();
// Runs `rodar(alvo)` once the current batch of property changes is over (at
// the end of the outermost Action, or on the next pass of the event loop)
// while `vivo` lasts.
void adiar(std::weak_ptr<void> vivo, void (*rodar)(void *), void *alvo);
// Keeps what Qt may still be notifying through until the event loop runs again
// (drops it at once when there is no application).
void soltar(std::shared_ptr<void> resto);
}  // namespace detail

// Batches every property write made while it lives: notifications and binding
// re-evaluations run once, when the outermost batch ends.
class Action {
public:
    Action() { detail::abrirLote(); }
    ~Action() { detail::fecharLote(); }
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

namespace detail {

template <class T>
bool iguais(const T &a, const T &b) {
    if constexpr (std::equality_comparable<T>) return a == b;
    else return false;  // as QProperty, a value without == always counts as changed
}

// Follows `expression`: the properties it reads are tracked like a binding's,
// and effect(value) runs after each change of its value.
//
// Qt 6.4 evaluates a binding again from inside the notification of one of its
// dependencies while it still holds a pointer into the binding's list of
// dependencies; when that evaluation reads more properties than the list has
// room for, the list moves and Qt goes on through the freed one. So the
// expression never runs in an evaluation of Qt's: each evaluation is a new
// binding, set from here, which tracks what the expression reads. When Qt
// evaluates it again (a dependency changed), it reads nothing and reports a
// change; the change handler then follows the expression with a new binding
// and runs the effect. However many properties the expression reads, and
// however much that number grows, no list Qt is walking through is touched.
// At the end of a batch Qt tells only the bindings that still read a changed
// property: a reaction evaluated there runs once the batch is over (adiar).
//
// A binding Qt has evaluated stays in the list of the notification under way
// (held by Qt) until that notification ends, which may be well after its own
// change handler ran: another reaction's effect, run from the same
// notification, can follow this expression again meanwhile. Freed before that
// notification ends, the binding is lost to Qt (never freed) or read after
// it went. So a binding left behind reads nothing from then on and goes when
// the event loop runs again (soltar), when no notification is under way.
template <class T, class Expression, class Effect>
class Seguidor {
public:
    Seguidor(Expression expression, Effect effect, bool efeitoInicial)
        : expression_(std::move(expression)), effect_(std::move(effect)) {
        seguir();
        atual_ = std::exchange(novo_, std::nullopt);
        if (efeitoInicial) effect_(*atual_);
    }
    ~Seguidor() {
        vivo_.reset();
        deixar(std::move(sinal_));
    }
    Seguidor(const Seguidor &) = delete;
    Seguidor &operator=(const Seguidor &) = delete;

private:
    struct Sinal {
        QProperty<int> valor;
        QPropertyNotifier notifier;
        bool avaliado = false;
        bool solto = false;  // left behind: reads nothing, tells nobody
    };

    static void deixar(std::unique_ptr<Sinal> s) {
        if (!s) return;
        s->solto = true;
        soltar(std::shared_ptr<void>(std::move(s)));
    }

    void seguir() {
        auto sinal = std::make_unique<Sinal>();
        Sinal *s = sinal.get();
        s->valor.setBinding([this, s] {
            if (s->solto) return 0;
            if (!std::exchange(s->avaliado, true)) {
                novo_.emplace(expression_());
                return 0;
            }
            // Qt's own evaluation: read nothing, report a change.
            sujo_ = true;
            adiar(vivo_, [](void *alvo) { static_cast<Seguidor *>(alvo)->seSujo(); }, this);
            return 1;
        });
        // A binding left behind may still be told of its last change: only the current one counts.
        s->notifier = s->valor.addNotifier([this, s] {
            if (!s->solto && sinal_.get() == s) mudou();
        });
        sinal_ = std::move(sinal);
    }

    void seSujo() {
        if (sujo_) mudou();
    }

    void mudou() {
        sujo_ = false;
        // Restores the flag when the effect ends, thrown out of included,
        // unless it let the reaction go.
        struct Passo {
            Seguidor *s;
            std::weak_ptr<void> vivo;
            bool efeito = false;
            ~Passo() {
                if (efeito && !vivo.expired()) s->noEfeito_ = false;
            }
        } passo{this, vivo_};
        deixar(std::move(sinal_));
        seguir();
        // A change met while the effect runs is delivered after it, from here.
        if (noEfeito_) return;
        noEfeito_ = passo.efeito = true;
        // An effect that keeps changing what it reads stops, as a binding loop does.
        for (int volta = 0; novo_ && volta < kVoltasMaximas; ++volta) {
            std::optional<T> valor = std::exchange(novo_, std::nullopt);
            if (iguais(*valor, *atual_)) continue;
            atual_ = std::move(valor);
            effect_(*atual_);
            if (passo.vivo.expired()) return;  // the effect let the reaction go
        }
        novo_.reset();
    }

    static constexpr int kVoltasMaximas = 100;
    Expression expression_;
    Effect effect_;
    std::optional<T> atual_, novo_;
    std::unique_ptr<Sinal> sinal_;
    bool noEfeito_ = false;
    bool sujo_ = false;
    std::shared_ptr<void> vivo_ = std::make_shared<int>(0);
};

}  // namespace detail

// Calls effect(value) whenever the value computed by `expression` changes;
// the properties that `expression` reads are tracked like a binding's, and
// their number may grow without bound (a list of any size). Inside an
// Action the effect runs once, when the batch ends.
template <class Expression, class Effect>
Reaction reaction(Expression expression, Effect effect) {
    using T = std::decay_t<decltype(expression())>;
    return Reaction(std::make_unique<detail::Seguidor<T, Expression, Effect>>(std::move(expression), std::move(effect), false));
}

// Keeps `target` equal to what `expression` computes, from now on, while the
// Reaction is held: a computed value over properties whose number may grow
// (a binding over a list's elements cannot be trusted to, see above).
template <class T, class Expression>
Reaction derive(QProperty<T> &target, Expression expression) {
    auto set = [&target](const T &v) { target = v; };
    return Reaction(std::make_unique<detail::Seguidor<T, Expression, decltype(set)>>(std::move(expression), std::move(set), true));
}

namespace detail {
// On in debug builds and in test runs (ZANTREL_TEST): bindings made through
// bind() check, on each evaluation, what they read against their first.
bool conferindoLigacoes();
// What a binding reads: the set of properties its first evaluation read.
struct Leituras {
    std::source_location onde;
    bool primeira = true;
    std::vector<const void *> lidas;
};
// Compares what the binding being evaluated has read with its first
// evaluation's; refuses (aborts, naming where the binding was made) a
// different set.
void conferir(Leituras &leituras);
}  // namespace detail

// Binds `target` (a QProperty of a store, or anything with setBinding) to
// `expression`: a computed value over a fixed set of properties. Qt 6.4 cannot
// be trusted with a binding whose reads change between evaluations (a loop
// over a list's rows, one that stops early, a branch that reads more): such a
// value is kept with derive(). In debug builds and tests a binding that reads
// another set than on its first evaluation is refused where it was made.
template <class Property, class Expression>
void bind(Property &target, Expression expression, std::source_location onde = std::source_location::current()) {
    using T = std::decay_t<decltype(target.value())>;
    if (!detail::conferindoLigacoes()) {
        target.setBinding([expression = std::move(expression)]() -> T { return expression(); });
        return;
    }
    auto leituras = std::make_shared<detail::Leituras>();
    leituras->onde = onde;
    target.setBinding([expression = std::move(expression), leituras]() -> T {
        T valor = expression();
        detail::conferir(*leituras);
        return valor;
    });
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
