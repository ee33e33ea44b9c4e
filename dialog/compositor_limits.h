#pragma once
// On a native Wayland window the compositor decides stacking, places, input regions and monitors: the
// dialog's options for those are greyed out and say why, so nobody sets them in vain. Their stored values
// stay as they are.
class QWidget;

void AnnotateCompositorLimits(QWidget& dialog);
