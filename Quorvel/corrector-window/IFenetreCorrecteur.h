#pragma once

// What the corrector window's bars and side windows ask of the window that
// holds them: its actions and the buttons bound to them, the menus of a kind,
// the language menus and the other open corrector windows. The corrector
// window implements it; the bars know it only through it.
//
// GUI thread only.

class IFenetreCorrecteur {
public:
    IFenetreCorrecteur() = default;
    IFenetreCorrecteur(IFenetreCorrecteur const &) = delete;
    IFenetreCorrecteur &operator=(IFenetreCorrecteur const &) = delete;
    virtual ~IFenetreCorrecteur() = default;

    // ---- The control bar and the language control ----

    // ---- The favourites bar and the prisms ----
};
