#include "libs/drovik/src/bluetooth/conexao_com_limite.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace drovik {

namespace {

// Waits for `eventos` on fd within what is left until `fim`; 0, or the errno.
int esperar(int fd, short eventos, std::chrono::steady_clock::time_point fim) {
    while (true) {
        const auto resta = std::chrono::ceil<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
        if (resta.count() <= 0) return ETIMEDOUT;
        pollfd p{fd, eventos, 0};
        const int n = ::poll(&p, 1, int(resta.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n > 0) return 0;
        // Timed out: the loop tells whether the limit has really passed.
    }
}

}  // namespace

int conectarComLimite(int fd, const sockaddr *endereco, socklen_t tamanho, std::chrono::milliseconds limite) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
    const auto fim = std::chrono::steady_clock::now() + limite;
    if (::connect(fd, endereco, tamanho) == 0) return 0;
    if (errno != EINPROGRESS && errno != EINTR) return errno;
    if (const int e = esperar(fd, POLLOUT, fim)) return e;
    int erro = 0;
    socklen_t len = sizeof erro;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &len) < 0) return errno;
    return erro;
}

int escreverComLimite(int fd, const char *dados, size_t tamanho, std::chrono::milliseconds limite) {
    size_t feito = 0;
    while (feito < tamanho) {
        const ssize_t n = ::send(fd, dados + feito, tamanho - feito, MSG_NOSIGNAL);
        if (n > 0) {
            feito += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const int e = esperar(fd, POLLOUT, std::chrono::steady_clock::now() + limite)) return e;
            continue;
        }
        return n < 0 ? errno : EIO;
    }
    return 0;
}

}  // namespace drovik
