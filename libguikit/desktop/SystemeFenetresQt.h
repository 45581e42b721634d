#pragma once

// The window system that libguikit installs when it is loaded: the program's own
// top-level widgets by their native id, the screens' available geometries, the
// application clipboard, and the local channel's window endpoints (the
// singleton windows of the system's programs). Other programs' windows cannot
// be seen here (Wayland allows it no more than offscreen does): they get the
// null answers (no window, never frozen).
//
// The program's windows in window order: the active window first, then the
// others as the application lists them. A window's class name is its dynamic
// property "NomClasseFenetre" when set, else its Qt class name. Asked from
// another thread than the GUI thread, or before the application exists, it
// gives the null answers.

#include "libcorekit/platform/SystemeFenetres.h"
#include "libguikit/ExportGuikit.h"

class QWidget;

class LIBGUIKIT_TEST_EXPORT SystemeFenetresQt : public SystemeFenetres {
public:
    static constexpr char kProprieteNomClasse[] = "NomClasseFenetre";

    // The program's top-level widget of that native id, or null.
    static QWidget *FenetreDuProgramme(IdFenetre fenetre);

    bool EstFenetre(IdFenetre fenetre) const override;
    IdFenetre PremierEnfant(IdFenetre parent) const override;
    IdFenetre Suivante(IdFenetre fenetre) const override;
    IdFenetre Precedente(IdFenetre fenetre) const override;
    IdFenetre Parent(IdFenetre fenetre) const override;
    QString NomClasse(IdFenetre fenetre) const override;
    QString Titre(IdFenetre fenetre) const override;
    int64_t Processus(IdFenetre fenetre) const override;
    bool EstVisible(IdFenetre fenetre) const override;
    bool EstMinimisee(IdFenetre fenetre) const override;
    uint32_t Drapeaux(IdFenetre fenetre) const override;
    IdFenetre AvantPlan() const override;
    IdFenetre ControleEnFocus(IdFenetre fenetre) const override;

    bool Active(IdFenetre fenetre) override;
    bool Remonte(IdFenetre fenetre) override;
    bool MetsAuDessus(IdFenetre fenetre, bool auDessus) override;
    bool Minimise(IdFenetre fenetre) override;
    bool Restaure(IdFenetre fenetre) override;
    bool PlacementNormal(IdFenetre fenetre, RectFenetre &normal) const override;
    bool MetsPlacementNormal(IdFenetre fenetre, RectFenetre const &normal) override;

    bool ZoneTravailPoint(int32_t x, int32_t y, RectFenetre &zone) const override;
    bool ZoneTravailFenetre(IdFenetre fenetre, RectFenetre &zone) const override;
    RectFenetre ZoneTravailPrincipale() const override;
    int32_t HauteurTitre() const override;

    bool OuvrePressePapier() override;
    bool VidePressePapier() override;
    bool FermePressePapier() override;
};
