/*
 * Gives a corrector controller a window without widgets, whose whole state is a string and a
 * highlight counter. Text changes, whether replacement, attributed insertion or deletion, all pass
 * through RemplaceIntervalle, which alone bounds the positions and edits the string. The read
 * methods then return what those edits left. Selection, undo, focus and menus have fixed answers
 * or empty bodies.
 */
#pragma once

// A corrector window for benchmarks that keeps only its text: the sentence
// displays' runs are inserted into it, the rest of the window does nothing.

#include <algorithm>

#include <QString>

#include "Quorvel/corrector/IFenCorrecteur.h"

namespace bancs {

class FenetreTexte : public IFenCorrecteur {
public:
    UniChaine DebuteMacroUndo(UniChaine const &libelle) override { return libelle; }
    void AjouteOperationUndo(OperationUndo *) override {}
    void TermineMacroUndo() override {}
    void IncrementeCompteurUndo() override {}
    // No operation is recorded above, so there is constantly nothing to undo and nothing to redo.
    bool RienAAnnuler() const override { return true; }
    bool PeutRetablir() const override { return false; }
    void VideUndo() override {}
    // An end of -1 is the end of the text.
    void RemplaceIntervalle(int debut, int fin, UniChaine const &nouveau, bool) override
    {
        int const n = static_cast<int>(texte.size());
        debut = std::clamp(debut, 0, n);
        // The start is bounded first because it is the lower limit for the end. In a text of 10,
        // start 4 with end -1 replaces the last six characters; start 4 with end 2 becomes 4 to 4,
        // a pure insertion.
        fin = fin < 0 ? n : std::clamp(fin, debut, n);
        texte.replace(debut, fin - debut, QString(nouveau));
    }
    void RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &t, int, int position) override
    {
        // Equal bounds make this an insertion that removes nothing; the attributes are dropped and
        // only the characters kept.
        RemplaceIntervalle(position, position, UniChaine(t.Chaine()), false);
    }
    void SupprimeTexte(int debut, int fin) override { RemplaceIntervalle(debut, fin, UniChaine(), false); }
    // The end is exclusive and mid wants a length: 3 and 8 give the five characters from index 3.
    UniChaine DonneTexte(int debut, int fin) const override { return UniChaine(texte.mid(debut, fin - debut)); }
    UniChaine DonneToutLeTexte() const override { return UniChaine(texte); }
    int DonneLongueurTexte() const override { return static_cast<int>(texte.size()); }
    UniChaine DonneTexteSelectionne() const override { return {}; }
    void DonneSelection(int &position, int &ancre) const override { position = ancre = 0; }
    void DeselectionneTexte() override {}
    void MetsLectureSeule(bool) override {}
    void DonneFocusTexte() override {}
    void MetsTitre(UniChaine const &) override {}
    bool EstVisible() const override { return true; }
    void DesactiveImpression() override {}
    void AjusteBoutonsEtMenus(eCommandesCorrecteur) override {}
    void ActualiseListeDetections() override {}
    void TermineMiseAJourGroupee() override {}
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return nullptr; }
    void AjouteSurlignement(int, int, CouleurSurlignage const &, OptionsSurlignage const &, ElementLDD *) override
    {
        // Positions and colours are ignored; the count shows how many highlights were requested.
        ++surlignements;
    }

    QString texte;
    int surlignements = 0;
};

} // namespace bancs
