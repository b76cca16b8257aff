#include "app/shared/api/gravacao_incerta.h"

#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/exceptions/detalhe_para_log.h"
#include "app/shared/utils/logger.h"

bool podeTerGravado(const std::exception &e) {
    if (const auto *t = dynamic_cast<const TempoEsgotadoNuvemException *>(&e)) return t->enviada();
    if (const auto *f = dynamic_cast<const FalhaDeTransporteException *>(&e)) return f->talvezRecebida();
    const auto *a = dynamic_cast<const ApiException *>(&e);
    if (!a) return false;
    // No code: answered, but not as a success of the call (a 201, a reply
    // that could not be read); 204 where an answer was due: done all the same.
    return !a->code() || *a->code() < 400 || *a->code() >= 500;
}

bool podeAindaGravar(const std::exception &e) {
    if (const auto *t = dynamic_cast<const TempoEsgotadoNuvemException *>(&e)) return t->enviada();
    if (const auto *f = dynamic_cast<const FalhaDeTransporteException *>(&e)) return f->talvezRecebida();
    const auto *a = dynamic_cast<const ApiException *>(&e);
    return a && a->code() && (*a->code() == 502 || *a->code() == 503 || *a->code() == 504);
}

namespace gravacao_incerta {

void registrar(const QString &oQue, const std::exception &e) {
    Logger::saveLogFile(QStringLiteral("A nuvem não confirmou %1; conferindo o que ela gravou. Falha: %2")
                            .arg(oQue, exceptionText(e) +
                                           (dynamic_cast<const DetalheParaLog *>(&e)
                                                ? QStringLiteral(" ") + dynamic_cast<const DetalheParaLog &>(e).detalhe()
                                                : QString())),
                        std::nullopt, true);
}

void aindaPodeGravar(const QString &oQue) {
    throw GravacaoIncertaException(QStringLiteral("A nuvem não respondeu a tempo e ainda pode concluir %1. Confira em instantes: "
                                                  "a próxima sincronização traz o que a nuvem gravar.")
                                       .arg(oQue));
}

void naoConferida(const QString &oQue, const std::exception &leitura) {
    Logger::saveLogFile(leitura, std::nullopt);
    throw GravacaoIncertaException(QStringLiteral("A nuvem não confirmou %1 e não foi possível conferir agora o que ela "
                                                  "gravou. A alteração pode ter sido gravada: a próxima sincronização traz o "
                                                  "que a nuvem gravou.")
                                       .arg(oQue));
}

void comLimiteProprio(const std::function<void()> &leitura) {
    const LimiteDeTempoNuvem limite;
    leitura();
}

}  // namespace gravacao_incerta
