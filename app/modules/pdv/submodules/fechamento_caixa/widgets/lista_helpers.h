#pragma once

class QFrame;
class QLayout;

// The light divider between rows of the till lists.
QFrame *divisorLista();
// Empties a layout that is rebuilt on every change. Its widgets leave the
// tree at once and are deleted later, as one of them may be the sender.
void limparLista(QLayout *layout);
