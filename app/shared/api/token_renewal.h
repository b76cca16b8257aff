#pragma once

// Runs a call; when the service rejects the token (Rejection) and renewals are
// left, obtains a new token and repeats the call exactly once. A second
// rejection reaches the caller: never a loop.
template <class Rejection, class Call, class Renew>
auto callWithRenewal(int tentativasAutenticacao, Call call, Renew renew) {
    try {
        return call();
    } catch (const Rejection &) {
        if (tentativasAutenticacao <= 0) throw;
    }
    renew();
    return call();
}
