#include "desktop/x11/x11_above_full_screen.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uint32_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const uint32_t atom = reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

X11AboveFullScreen::X11AboveFullScreen(QWindow& window, xcb_connection_t* connection)
    : window_(window),
      connection_(connection),
      typeAtom_(Atom(connection, "_NET_WM_WINDOW_TYPE")),
      criticalAtom_(Atom(connection, "_KDE_NET_WM_WINDOW_TYPE_CRITICAL_NOTIFICATION")) {
    window_.installEventFilter(this);
}

X11AboveFullScreen::~X11AboveFullScreen() {
    window_.removeEventFilter(this);
}

bool X11AboveFullScreen::Keep(bool above) {
    wanted_ = above;
    return window_.isVisible() && shownWith_ != above;
}

bool X11AboveFullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        WriteType();
        shownWith_ = wanted_;
    }
    return false;
}

void X11AboveFullScreen::WriteType() {
    if (!window_.handle() || typeAtom_ == XCB_ATOM_NONE || criticalAtom_ == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window_.winId());
    // Qt writes the list when it creates the window or its flags change; an earlier show may have added to it.
    std::vector<uint32_t> types;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, id, typeAtom_, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (reply) {
        const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        types.assign(atoms, atoms + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    const bool has = !types.empty() && types.front() == criticalAtom_;
    if (has == wanted_)
        return;
    std::erase(types, criticalAtom_);
    if (wanted_)
        types.insert(types.begin(), criticalAtom_);
    if (types.empty())
        xcb_delete_property(connection_, id, typeAtom_);
    else
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, typeAtom_, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(types.size()), types.data());
    xcb_flush(connection_);
}
