#pragma once

class QScrollArea;
class QVBoxLayout;

// A frameless scroll area over a column of rows set edge to edge; `linhas`
// receives the column the rows go into.
QScrollArea *listaRolavel(QVBoxLayout *&linhas);
