/*
 * Talks to the X server directly through the xcb connection that Qt already holds. Each operation
 * begins with Connexion(), and a null connection makes it fall back to the same result as the
 * stubs used when VORLIA_X11 is not defined. Atome supplies the atoms for the window hints and for
 * the window manager check, and remembers them per connection. The connection belongs to Qt and is
 * not closed here.
 */
#include "platform/X11.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

#ifdef VORLIA_X11
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <xcb/xcb.h>
#endif

namespace Plateforme::X11 {

#ifdef VORLIA_X11
namespace {

xcb_connection_t* Connexion() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// An atom stays the same for the connection's life: asked for once, not at
// every window (each asking waits for the server).
xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    static std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t> connus;
    const auto cle = std::make_pair(c, std::string(nom));
    if (auto it = connus.find(cle); it != connus.end()) return it->second;
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    // Only a real atom is remembered, so a failed request is tried again at the next call.
    if (a != XCB_ATOM_NONE) connus.emplace(cle, a);
    return a;
}

// The Motif hints' flags, functions and decorations.
constexpr std::uint32_t IndiqueFonctions = 1, IndiqueDecorations = 2;
// In the Motif hints the value 1 means "all" and turns the other bits into exclusions, so it is
// kept out of both sets.
constexpr std::uint32_t FonctionRedimensionner = 2, FonctionDeplacer = 4, FonctionReduire = 8,
                        FonctionFermer = 32;
constexpr std::uint32_t DecorBordure = 2, DecorPoignees = 4, DecorTitre = 8, DecorMenu = 16,
                        DecorReduire = 32;

} // namespace

void DemanderCases(QWidget* f, bool fermeture, bool reduction, bool redimensionnable) {
    xcb_connection_t* c = Connexion();
    // Without a created native window, winId() further down would create one as a side effect.
    if (!c || !f->isWindow() || !f->testAttribute(Qt::WA_WState_Created)) return;
    std::uint32_t fonctions = FonctionDeplacer;
    std::uint32_t decorations = DecorBordure | DecorTitre;
    if (redimensionnable) {
        fonctions |= FonctionRedimensionner;
        decorations |= DecorPoignees;
    }
    if (fermeture) {
        fonctions |= FonctionFermer;
        decorations |= DecorMenu;
    }
    if (reduction) {
        fonctions |= FonctionReduire;
        decorations |= DecorReduire;
    }
    // Five 32-bit words: flags, functions, decorations, input mode and status. With only fermeture
    // set, the functions are 4 + 32 = 36 and the decorations 2 + 8 + 16 = 26.
    const std::uint32_t indications[5] = {IndiqueFonctions | IndiqueDecorations, fonctions,
                                          decorations, 0, 0};
    const xcb_atom_t motif = Atome(c, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(f->winId()), motif,
                        motif, 32, 5, indications);
    // xcb buffers its requests; without the flush the hints could stay unsent.
    xcb_flush(c);
}

bool GestionnaireFenetres() {
    xcb_connection_t* c = Connexion();
    if (!c) return true;
    // A window manager owns the selection WM_S<screen> (ICCCM); screen 0 here.
    const xcb_atom_t selection = Atome(c, "WM_S0");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool present = r && r->owner != xcb_window_t{XCB_NONE};
    std::free(r);
    return present;
}

void Synchroniser() {
    xcb_connection_t* c = Connexion();
    if (!c) return;
    // The answer itself is of no use: the server handles a connection's requests in order, so its
    // arrival shows that the earlier ones are done. The reply is ours to free.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

#else

void Synchroniser() {}
void DemanderCases(QWidget*, bool, bool, bool) {}
bool GestionnaireFenetres() {
    return true;
}

#endif

} // namespace Plateforme::X11
