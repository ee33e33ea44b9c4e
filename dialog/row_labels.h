#pragma once
// The phase captions in the first column of an inner page's grid, from the one table of rows.
class QGridLayout;

void AddRowLabels(QGridLayout* grid, int firstRow, int count);
