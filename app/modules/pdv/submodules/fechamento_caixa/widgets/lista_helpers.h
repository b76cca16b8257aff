#pragma once

#include "app/shared/components/widgets/layout_pieces.h"

class QFrame;
class QLayout;

// The light divider between rows of the till lists.
QFrame *divisorLista();

