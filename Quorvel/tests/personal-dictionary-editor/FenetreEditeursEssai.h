#pragma once

// The recording personal dictionaries window with the real entry editors, as
// the program's maker gives them: the panel of the selected document's kind
// shows the current entry when the controller asks and receives the messages
// the window forwards. The test drives the widgets as a user would.

#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"
#include "Quorvel/tests/soutien/FenDicoPersoEnregistreuse.h"

namespace essais_editeurs {

class FenetreEditeurs : public soutien_quorvel::FenDicoPersoEnregistreuse {
public:
    explicit FenetreEditeurs(ContextePerso *contexte) : FenDicoPersoEnregistreuse(contexte)
    {
        InscrisFabriquePanneauxEditionQt(CreePanneauxEditionQt);
        panneaux = DonneFabriquePanneauxEditionQt()(this, *this);
        resize(900, 900);
    }
    // The panels go before the controller, as the real window's children do.
    ~FenetreEditeurs() override
    {
        delete panneaux.widgetMot;
        delete panneaux.widgetRegle;
        delete panneaux.widgetVide;
    }

    PanneauEditionDicoPersoQt &Mot() { return *static_cast<PanneauEditionDicoPersoQt *>(panneaux.widgetMot); }
    PanneauEditionDicoAlerteQt &Regle() { return *static_cast<PanneauEditionDicoAlerteQt *>(panneaux.widgetRegle); }

    PanneauEditionAbs *PanneauCourant()
    {
        if (DonneCtrl() == nullptr)
            return nullptr;
        int const type = Ctrl().DonneTypeDocumentSelectionne();
        return type == 1 ? panneaux.mot : type == 2 ? panneaux.regle : panneaux.vide;
    }
    void MetsAJourPanneauEdition() override
    {
        FenDicoPersoEnregistreuse::MetsAJourPanneauEdition();
        PanneauEditionAbs *courant = PanneauCourant();
        // One panel at a time in the edit section.
        for (PanneauEditionAbs *p : {panneaux.mot, panneaux.regle, panneaux.vide})
            if (p != courant)
                p->Cache();
        if (courant != nullptr)
            courant->AfficheMot(Ctrl().DonneMotCourant());
    }
    void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &messages) override
    {
        if (PanneauEditionAbs *p = PanneauCourant())
            p->AfficheMessages(messages, Ctrl().AucunMotCourant() ? 0 : Ctrl().DonneMotCourant()->DonneEtat());
    }
    void EffaceMessagesPanneau() override
    {
        FenDicoPersoEnregistreuse::EffaceMessagesPanneau();
        if (PanneauEditionAbs *p = PanneauCourant())
            p->EffaceMessages();
    }
    void TransmetsAuPanneauEdition(bool, bool) override
    {
        if (PanneauEditionAbs *p = PanneauCourant())
            p->FermeListesFlottantes();
    }
    void DonneFocusPanneauEdition() override
    {
        FenDicoPersoEnregistreuse::DonneFocusPanneauEdition();
        if (PanneauEditionAbs *p = PanneauCourant())
            p->DonneFocus();
    }
    int NouvellesEntrees() const { return vueMots.remplacements; }

    PanneauxEditionQt panneaux;
};

} // namespace essais_editeurs
