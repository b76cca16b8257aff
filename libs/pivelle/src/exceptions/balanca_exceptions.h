#pragma once

// What a reading can fail with; what() is the text shown to the user.

#include <QString>

#include <stdexcept>

namespace pivelle {

class BalancaException : public std::runtime_error {
public:
    explicit BalancaException(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// No byte waiting after the request: retried by the reader.
class BalancaNoDataAvailableException : public BalancaException {
public:
    using BalancaException::BalancaException;
};

class LeituraBalancaErroPorta : public std::runtime_error {
public:
    LeituraBalancaErroPorta()
        : std::runtime_error(
              "Não foi possível iniciar a comunicação com a balança.\n\nVerifique:\n- Se a balança está conectada.\n- "
              "Se a porta de comunicação está correta.") {}
};

class LeituraBalancaException : public std::runtime_error {
public:
    LeituraBalancaException(const QString &mensagem, const QString &valorRetornado)
        : std::runtime_error((mensagem + QStringLiteral("\nValor retornado pela balança: \"") + valorRetornado +
                              QStringLiteral("\""))
                                 .toStdString()),
          mensagem_(mensagem), valorRetornado_(valorRetornado) {}
    const QString &mensagem() const { return mensagem_; }
    const QString &valorRetornado() const { return valorRetornado_; }

private:
    QString mensagem_;
    QString valorRetornado_;
};

// Unstable weight: retried by the reader.
class LeituraBalancaPesoInstavelException : public std::runtime_error {
public:
    LeituraBalancaPesoInstavelException() : std::runtime_error("Peso instável") {}
};

// The serial layer failed (opening aside): the system's text and code.
class SerialLibraryException : public std::runtime_error {
public:
    SerialLibraryException(const QString &mensagem, int codigo)
        : std::runtime_error(mensagem.toStdString()), codigo_(codigo) {}
    int codigo() const { return codigo_; }

private:
    int codigo_;
};

}  // namespace pivelle
