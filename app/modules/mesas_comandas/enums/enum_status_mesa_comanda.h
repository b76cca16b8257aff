/*
 * Gives each status of a board card its display text and badge colour. Both switches cover the
 * whole enum without a default, so a compiler that warns about unhandled values points at them
 * when a status is added.
 */
#pragma once

#include <QString>

// The status of a card of the tables board; derived from its records, never stored.
enum class EnumStatusMesaComanda { livre, ocupada, aberta, emFechamento, bloqueada, atendimentoAvulso };

inline QString statusMesaComandaLabel(EnumStatusMesaComanda s) {
    switch (s) {
    case EnumStatusMesaComanda::livre: return QStringLiteral("Livre");
    case EnumStatusMesaComanda::ocupada: return QStringLiteral("Ocupada");
    case EnumStatusMesaComanda::aberta: return QStringLiteral("Aberta");
    case EnumStatusMesaComanda::emFechamento: return QStringLiteral("Em Fechamento");
    case EnumStatusMesaComanda::bloqueada: return QStringLiteral("Bloqueada");
    case EnumStatusMesaComanda::atendimentoAvulso: return QStringLiteral("Avulso");
    }
    // Reached only by a value cast from outside the enum, which gets an empty label.
    return {};
}

// Opaque badge colour, ARGB.
inline unsigned statusMesaComandaCor(EnumStatusMesaComanda s) {
    switch (s) {
    case EnumStatusMesaComanda::livre: return 0xFF1BA42B;
    case EnumStatusMesaComanda::ocupada: return 0xFFE82A04;
    case EnumStatusMesaComanda::aberta: return 0xFF0085FF;
    case EnumStatusMesaComanda::emFechamento: return 0xFF8F23D6;
    case EnumStatusMesaComanda::bloqueada: return 0xFF565656;
    case EnumStatusMesaComanda::atendimentoAvulso: return 0xFFFF7A00;
    }
    // Same grey as bloqueada, so a value outside the enum still gets a visible badge.
    return 0xFF565656;
}
