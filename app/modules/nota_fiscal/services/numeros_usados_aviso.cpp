/*
 * Announces the numbers the numbering passed over and words them for the shop. avisar raises the
 * signal of one shared object, which screens connect to. The text functions keep no state:
 * descrever groups the records into paragraphs and calls faixas to write the numbers of each.
 */
#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <map>

NumerosUsadosAviso &NumerosUsadosAviso::instancia() {
    static NumerosUsadosAviso *aviso = [] {
        // A queued signal copies its arguments, and Qt needs the type registered for that.
        qRegisterMetaType<NotaFiscalNumeroUsadoDto>();
        auto *a = new NumerosUsadosAviso;
        // The first call may come from a worker, whose thread would otherwise own the object.
        // Without an application yet, it stays with the thread that created it.
        if (QCoreApplication::instance()) a->moveToThread(QCoreApplication::instance()->thread());
        return a;
    }();
    return *aviso;
}

void NumerosUsadosAviso::avisar(const NotaFiscalNumeroUsadoDto &registro, bool descartada) {
    // Receivers live on the UI thread: from a worker the call is queued there.
    emit instancia().registrado(registro, descartada);
}

namespace numeros_usados_texto {

// Sorts and drops repeats, then walks run by run: 107, 102, 104, 103, 110, 102 becomes 102, 103,
// 104, 107, 110 and reads "102 a 104, 107 e 110". An empty list gives an empty text.
QString faixas(std::vector<int> numeros) {
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    QStringList partes;
    for (size_t i = 0; i < numeros.size();) {
        size_t j = i;
        while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1) ++j;
        // A run of two reads as two numbers.
        if (j == i + 1) partes << QString::number(numeros[i]) << QString::number(numeros[j]);
        else if (j > i) partes << QString::number(numeros[i]) + QStringLiteral(" a ") + QString::number(numeros[j]);
        else partes << QString::number(numeros[i]);
        i = j + 1;
    }
    // The join below needs at least two parts, since takeLast must not run on an empty list.
    if (partes.size() < 2) return partes.join(QString());
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

QString descrever(const std::vector<NotaFiscalNumeroUsadoDto> &registros, bool comChaves) {
    // By model, series and kind: notes the authority holds, or numbers it voided.
    std::map<std::tuple<int, int, bool>, std::vector<const NotaFiscalNumeroUsadoDto *>> grupos;
    // The groups point into `registros`, so they must not outlive it. The map's order is the order
    // of the paragraphs: model number, series, then held notes before voided numbers.
    for (const auto &r : registros)
        grupos[{modeloNumero(r.modelo), r.serie, r.codigo == QStringLiteral("206")}].push_back(&r);
    QStringList paragrafos;
    for (const auto &[chave, lista] : grupos) {
        const auto &[modelo, serie, inutilizados] = chave;
        std::vector<int> numeros;
        QStringList chaves;
        for (const auto *r : lista) {
            numeros.push_back(r->numero);
            // Several records may name the same key; it is listed once.
            if (r->chaveAcessoSefaz && !chaves.contains(*r->chaveAcessoSefaz)) chaves << *r->chaveAcessoSefaz;
        }
        const bool varios = numeros.size() > 1;
        QString p = modeloDescricao(lista.front()->modelo) + QString::fromUtf8(" série ") + QString::number(serie) + QStringLiteral(": ");
        if (inutilizados)
            p += (varios ? QString::fromUtf8("os números ") : QString::fromUtf8("o número ")) + faixas(numeros) +
                 (varios ? QString::fromUtf8(" estão inutilizados na SEFAZ.") : QString::fromUtf8(" está inutilizado na SEFAZ."));
        else
            p += (varios ? QString::fromUtf8("a SEFAZ já tem as notas de número ") : QString::fromUtf8("a SEFAZ já tem a nota de número ")) +
                 faixas(numeros) +
                 (varios ? QString::fromUtf8(", que não estão neste computador.") : QString::fromUtf8(", que não está neste computador."));
        if (comChaves && !chaves.isEmpty())
            p += (chaves.size() > 1 ? QString::fromUtf8("\nChaves de acesso: ") : QString::fromUtf8("\nChave de acesso: ")) +
                 chaves.join(QStringLiteral(", "));
        paragrafos << p;
    }
    return paragrafos.join(QStringLiteral("\n\n"));
}

}  // namespace numeros_usados_texto
