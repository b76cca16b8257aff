#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/modules/pdv/submodules/venda/venda_dependencias.h"
#include "platform/observable/observable.h"

#include <QList>
#include <QProperty>

#include <charconv>
#include <memory>
#include <string>
#include <list>
#include <type_traits>

// Text form of the sale stores: "name: value" entries joined by ",\n" and
// closed by "\n    ". The sale's change test hashes it, so it must be the same
// for the same state and differ for different states.
namespace texto_store {

// Set while the sale's change test renders the text: display values that tick
// on their own (the elapsed time of a delivery) are then left out.
inline thread_local bool paraComparacao = false;

// SHA-512 of a text, as raw bytes.
std::string digest(const std::string &texto);

// SHA-512 of a text written in pieces: while one is open on a text, the text
// written so far goes into the digest whenever it has grown large, and the
// text starts again empty (a party order's is megabytes). The digest is that
// of the whole text.
class DigestEmPartes {
public:
    explicit DigestEmPartes(std::string &texto);
    ~DigestEmPartes();
    DigestEmPartes(const DigestEmPartes &) = delete;
    DigestEmPartes &operator=(const DigestEmPartes &) = delete;
    // Takes in what is left of the text and answers the digest.
    std::string fim();
    // Called between two entries of a text: passes `s` on when it is the open one and large.
    static void talvezPassar(std::string &s) {
        if (aberto_ && &s == aberto_->texto_ && s.size() >= kPedaco) aberto_->passar();
    }

private:
    static constexpr size_t kPedaco = size_t(1) << 16;
    void passar();
    std::string *texto_;
    void *contexto_;
    DigestEmPartes *anterior_;
    static inline thread_local DigestEmPartes *aberto_ = nullptr;
};


inline void valor(std::string &s, bool v) { s += v ? "true" : "false"; }
inline void valor(std::string &s, int v) { s += std::to_string(v); }
inline void valor(std::string &s, qint64 v) { s += std::to_string(v); }

// Shortest text that reads back to the same double, always with a fraction.
inline void valor(std::string &s, double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view t(buf, r.ptr - buf);
    s += t;
    if (t.find_first_of(".enai") == std::string_view::npos) s += ".0";
}

inline void valor(std::string &s, const QString &v) { s += v.toStdString(); }
inline void valor(std::string &s, const std::string &v) { s += v; }
inline void valor(std::string &s, const char *v) { s += v; }

inline void valor(std::string &s, const QDateTime &v) {
    s += v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

// The common record fields never show their id or times.
inline void valor(std::string &s, const BaseStoreFields &) { s += "Instance of 'BaseStoreFields'"; }

// The address store writes its own text form.
inline void valor(std::string &s, const std::shared_ptr<EnderecoStore> &e) {
    if (e) s += e->toString().toStdString();
    else s += "null";
}

template <class E>
    requires std::is_enum_v<E> && requires { EnumInfo<E>::nomeEnum; }
void valor(std::string &s, E e) {
    s += enumTexto(e);
}

template <class T> void valor(std::string &s, const std::optional<T> &v);
template <class T> void valor(std::string &s, const std::shared_ptr<T> &v);
template <class T> void valor(std::string &s, T *v);
template <class T> void valor(std::string &s, const QList<T> &v);
template <class T> void valor(std::string &s, const std::vector<T> &v);

template <class T> void valor(std::string &s, const std::optional<T> &v) {
    if (v) valor(s, *v);
    else s += "null";
}

// A nested store writes its own text.
template <class T> void valor(std::string &s, const std::shared_ptr<T> &v) {
    if (v) v->appendTexto(s);
    else s += "null";
}

template <class T> void valor(std::string &s, T *v) {
    if (v) v->appendTexto(s);
    else s += "null";
}

template <class L> void valorLista(std::string &s, const L &lista) {
    s += '[';
    bool primeiro = true;
    for (const auto &e : lista) {
        if (!primeiro) s += ", ";
        primeiro = false;
        valor(s, e);
        DigestEmPartes::talvezPassar(s);
    }
    s += ']';
}

template <class T> void valor(std::string &s, const QList<T> &v) { valorLista(s, v); }
template <class T> void valor(std::string &s, const std::vector<T> &v) { valorLista(s, v); }

// Writes the entries of one store.
class Texto {
public:
    explicit Texto(std::string &s) : s_(s) {}
    template <class T> Texto &add(const char *nome, const T &v) {
        if (!primeiro_) s_ += ",\n";
        primeiro_ = false;
        s_ += nome;
        s_ += ": ";
        valor(s_, v);
        return *this;
    }
    template <class T> Texto &add(const char *nome, const QProperty<T> &p) { return add(nome, p.value()); }
    void fim() { s_ += "\n    "; }

private:
    std::string &s_;
    bool primeiro_ = true;
};

}  // namespace texto_store


// Observable list helpers: a list field is replaced as a whole so that
// observers see the change.
// Appending does not copy the list: the field lets go of its share first (in
// one update group, so observers only see the longer list), which keeps an
// import of thousands of lines linear.
template <class T> void listaAdicionar(QProperty<QList<T>> &lista, T valor) {
    observable::Action lote;
    QList<T> l = lista.value();
    lista.setValue(QList<T>());
    l.append(std::move(valor));
    lista.setValue(std::move(l));
}

// Counts the writes of a store's fields, so that a text built from them can be
// reused until one of them changes. The notifiers live and die with the store.
class RevisaoStore {
public:
    template <class... P> void observar(P &...props) { (notificadores_.push_back(props.addNotifier([this] { ++revisao_; })), ...); }
    quint64 revisao() const { return revisao_; }

private:
    quint64 revisao_ = 1;
    std::list<QPropertyNotifier> notificadores_;
};

#define VENDA_NAO_COPIAVEL(Classe)                                                                                     \
    Classe(const Classe &) = delete;                                                                                   \
    Classe &operator=(const Classe &) = delete
