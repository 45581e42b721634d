#pragma once

#include <cstdint>
#include <memory>

#include <QString>

// The window system as the platform routines see it: other programs' windows,
// their order, state and kind, the front window, the monitors' work areas and
// the clipboard. libcorekit has no window system of
// its own (it links Qt Core only): the installed implementation is null (no
// window, no monitor, a clipboard that never opens) until a GUI library or a
// test replaces it. The rules built on it (matching, search orders, rectangle
// adjustment, cascade) are the same whichever implementation answers.

// A window of any program; 0 is no window.
using IdFenetre = std::uintptr_t;

// Screen rectangle in pixels: left, top, right, bottom.
struct RectFenetre {
    int32_t gauche = 0;
    int32_t haut = 0;
    int32_t droite = 0;
    int32_t bas = 0;
    int32_t Largeur() const { return droite - gauche; }
    int32_t Hauteur() const { return bas - haut; }
    bool operator==(RectFenetre const &) const = default;
};

// What kind of window it is, as the window-order rules test it.
enum DrapeauFenetre : uint32_t {
    kFenetreOutil = 1u << 0,       // a tool window, kept out of the task bar
    kFenetreAuDessus = 1u << 1,    // always above the others
    kFenetreCalque = 1u << 2,      // layered (drawn with its own transparency)
    kFenetrePopUp = 1u << 3,       // a pop-up window (no caption of its own)
    kFenetreMenuSysteme = 1u << 4, // has a system menu
    kFenetreApplication = 1u << 5, // put in the task bar whatever its kind
    kFenetreStyleHaut = 1u << 6,   // the highest bit of the extended style
};

class SystemeFenetres {
public:
    virtual ~SystemeFenetres() = default;

    virtual bool EstFenetre(IdFenetre fenetre) const;
    // The first child of a window; with 0, the first top-level window.
    virtual IdFenetre PremierEnfant(IdFenetre parent) const;
    // The next window of the same level, in window order (front to back); 0
    // after the last. The previous one; 0 before the first.
    virtual IdFenetre Suivante(IdFenetre fenetre) const;
    virtual IdFenetre Precedente(IdFenetre fenetre) const;
    // The window that owns or contains it; 0 for a top-level window.
    virtual IdFenetre Parent(IdFenetre fenetre) const;
    virtual bool EstVisible(IdFenetre fenetre) const;
    virtual bool EstMinimisee(IdFenetre fenetre) const;
    // DrapeauFenetre bits.
    virtual uint32_t Drapeaux(IdFenetre fenetre) const;
    // The window the user works in; 0 for none.
    virtual IdFenetre AvantPlan() const;
    // The control of the window that has the keyboard focus; 0 for none.
    virtual IdFenetre ControleEnFocus(IdFenetre fenetre) const;
    // The window's program does not take its messages (it is hung), and
    // whether it answers a message within the delay. Unknown windows are never
    // hung and always answer.
    virtual bool EstGelee(IdFenetre fenetre) const;
    virtual bool RepondDansLeDelai(IdFenetre fenetre, int delaiMs) const;

    // Window actions; whether the window system took them.
    virtual bool Active(IdFenetre fenetre);
    virtual bool Remonte(IdFenetre fenetre);
    virtual bool MetsAuDessus(IdFenetre fenetre, bool auDessus);
    virtual bool Minimise(IdFenetre fenetre);
    virtual bool Restaure(IdFenetre fenetre);

    // A window shown normally (neither maximised nor minimised) gives its normal
    // rectangle; false otherwise. Moving it there.
    virtual bool PlacementNormal(IdFenetre fenetre, RectFenetre &normal) const;
    virtual bool MetsPlacementNormal(IdFenetre fenetre, RectFenetre const &normal);
    virtual QString NomClasse(IdFenetre fenetre) const;
    virtual QString Titre(IdFenetre fenetre) const;
    // The text length a control answers when asked by message (it may be
    // anything, negative included), and its text read with that capacity.
    virtual int64_t LongueurTexteParMessage(IdFenetre fenetre) const;
    virtual QString TexteParMessage(IdFenetre fenetre, int capacite) const;
    // The module instance that created the window (0 for none).
    virtual std::uintptr_t Instance(IdFenetre fenetre) const;
    // The id of the process that owns the window (0 for none).
    virtual int64_t Processus(IdFenetre fenetre) const;

    // The work area of the monitor holding the point or the window; false when
    // no monitor does.
    virtual bool ZoneTravailPoint(int32_t x, int32_t y, RectFenetre &zone) const;
    virtual bool ZoneTravailFenetre(IdFenetre fenetre, RectFenetre &zone) const;
    virtual RectFenetre ZoneTravailPrincipale() const;
    // The height of a window caption in pixels.
    virtual int32_t HauteurTitre() const;

    // One attempt at each clipboard operation; whether it succeeded. The null
    // clipboard holds nothing, so it opens, empties and closes at once.
    virtual bool OuvrePressePapier();
    virtual bool VidePressePapier();
    virtual bool FermePressePapier();

    // The installed implementation (the null one unless replaced).
    static SystemeFenetres &Courant();
    // Replaces it; null puts the null one back. Returns the previous
    // replacement. Replaced at start-up and shut-down (and by tests) only.
    static std::unique_ptr<SystemeFenetres> Remplace(std::unique_ptr<SystemeFenetres> systeme);
};
