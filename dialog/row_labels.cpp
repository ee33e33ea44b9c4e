#include "dialog/row_labels.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include "dialog/phase_rows.h"

void AddRowLabels(QGridLayout* grid, int firstRow, int count) {
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(QCoreApplication::translate("Tickora", kPhaseRows[i].caption));
        label->setObjectName(QStringLiteral("lbl_row%1").arg(i));
        if (kPhaseRows[i].colour.isValid()) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, kPhaseRows[i].colour);
            label->setPalette(p);
        }
        grid->addWidget(label, firstRow + i, 0);
    }
}
