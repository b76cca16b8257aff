#pragma once

#include <QString>

// How the customer of the online catalogue receives the order.
enum class EnumOpcaoEntrega { retirada, entrega, ambas };

int valorOpcaoEntrega(EnumOpcaoEntrega o);
QString descricaoOpcaoEntrega(EnumOpcaoEntrega o);
QString detalheOpcaoEntrega(EnumOpcaoEntrega o);
QString textoOpcaoEntrega(EnumOpcaoEntrega o);  // "EnumOpcaoEntrega.ambas"
// An unknown value is written to the message log and raises ErroEnumException.
EnumOpcaoEntrega opcaoEntregaGetByValue(int value);
