#pragma once

// A page, dialog or widget a test keeps across a wait. The program may free it
// while the loop runs (a page that pops itself, a list that rebuilds its rows,
// a dialog that closes), so it is held weakly: it reads null once it is gone,
// and a new widget born at its address is not taken for it. Reading it through
// -> or * after it went stops the run naming its class, rather than reading
// freed memory; where it may go, test it first (if, ASSERT_TRUE).
#include <QPointer>
#include <QtGlobal>

#include <type_traits>

template <class T>
class Guardado : public QPointer<T> {
public:
    Guardado() = default;
    Guardado(T *p) : QPointer<T>(p) {}
    // The same widget held as one of its bases.
    template <class X, std::enable_if_t<std::is_convertible_v<X *, T *>, bool> = true>
    Guardado(const QPointer<X> &o) : QPointer<T>(o.data()) {}

    T *operator->() const { return vivo(); }
    T &operator*() const { return *vivo(); }

private:
    T *vivo() const {
        T *p = this->data();
        if (!p) qFatal("%s was read after it went away during a wait", T::staticMetaObject.className());
        return p;
    }
};
