#pragma once

#include <sys/socket.h>

#include <chrono>

namespace drovik {

// connect(2) that gives up after `limite`: the socket is made non-blocking and
// stays so. Answers 0 once connected, or the errno of the failure (ETIMEDOUT
// when the limit passed with no answer, ECONNREFUSED for a peer that refused).
int conectarComLimite(int fd, const sockaddr *endereco, socklen_t tamanho, std::chrono::milliseconds limite);

// Writes all of `tamanho` bytes to a non-blocking socket, waiting at most
// `limite` for each chance to write. Answers 0 or the errno of the failure.
int escreverComLimite(int fd, const char *dados, size_t tamanho, std::chrono::milliseconds limite);

}  // namespace drovik
