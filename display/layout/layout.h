#pragma once
// Window modes, the button bar, dragging and layout adjustment as plain computations over rectangles,
// sizes and js.ini values. Nothing here touches a widget; the main window applies the answers:
//
//  Settings load:   s = ReadWindowModeSettings(ini); load the GIF when the mode is not time only; measure
//                   the labels; r = ApplyWindowMode(s, {primary screen, all monitors, sizes by tag,
//                   digit colour});
//                   setGeometry(r.geometry); move each element with r.positions[tag], show/hide those with
//                   r.visible[tag]; place the buttons from r.buttons (when !fits: message kButtonsTooSmall,
//                   tick "按钮", run N_buttonClick); set the menu items, hints, window flags (stay on top,
//                   Qt::Tool for no taskbar button), opacity r.alpha when r.alphaBlend, the shape mask
//                   when r.colourKey; then the gradient styles. Every label ends with its effect
//                   transparency on. adjust.ResetByLoad(mode).
//                   Later: PlaceOnSecondMonitor(SecondMonitorSwitch(...), screens) -> setGeometry.
//  Screens changed: setGeometry(BringOntoScreens(geometry(), screens, mode == full screen)).
//  Mouse:           PolicyForPress on a press; after a move ClampMovedWindow then ApplyWrites(WritesAfterMove);
//                   HitResizeZone -> EdgesOf -> startSystemResize; adjust.Press / adjust.DragTo for elements.
//  Keys:            FormKeyDown(adjust, key, ctrl, mode, screen, centre, target) -> move or set font size.
//  Adjust:          adjust.N_adjustClick(...) -> apply hints, note, buttons, marks; when saveLayout:
//                   ApplyWrites(ini, SaveLayout(snapshot)). N_smartClick(client, measure) likewise.
// ApplyWrites may throw SettingsWriteError; the window shows it and the routine ends there.
#include "display/layout/adjust_mode.h"
#include "display/layout/layout_keys.h"
#include "display/layout/layout_texts.h"
#include "display/layout/popup_menu.h"
#include "display/layout/save_layout.h"
#include "display/layout/smart_adjust.h"
#include "display/layout/window_drag.h"
#include "display/layout/window_mode.h"
