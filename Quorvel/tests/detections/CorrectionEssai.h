#pragma once

// A correction as the controller core will run it, for the sentence displays'
// tests: the engine's controller on the staged modules cuts a text, each
// sentence gets its display on a real corrector controller with the recording
// window, the displays are placed and shown in text order, the engine analyses
// on its worker threads and the test's client hands each analysed sentence to
// its display (PrendsAnalyse, as ClientCorr::FinPhrase will); the GUI thread
// then takes the displays up.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseDecoupee.h"
#include "libparlance/corrector/TexteACorriger.h"

namespace essais_affichages {

// Hands each analysed sentence to its display, on the engine's thread.
class ClientAffichages : public ClientCorr {
public:
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        if (auto *affichage = static_cast<Affichage *>(phrase->DonneInfo()))
            affichage->PrendsAnalyse(resultat);
        livrees.fetch_add(1);
    }
    std::atomic<int> livrees{0};
};

class CorrectionEssai {
public:
    // The zones of the text (one document).
    explicit CorrectionEssai(std::vector<std::u16string> const &zones)
        : ctrl(*soutien_quorvel::MoteurCorrecteur::Contexte(), false)
    {
        ctrl.fenetre = &fenetre;
        fenetre.MetsCtrlCorrecteur(&ctrl);
        moteur.reset(CtrlCorr::CreeInstance(*soutien_quorvel::MoteurCorrecteur::Contexte(), &client,
                                            eLangue::Invalide, nullptr));
        TexteACorriger texte;
        for (std::u16string const &zone : zones)
            texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(zone)));
        moteur->PrendsTexteACorriger(texte, phrases);
        for (std::shared_ptr<Phrase> const &phrase : phrases) {
            auto *affichage = new Affichage(phrase, &ctrl);
            phrase->MetsInfo(affichage);
            affichage->rang = static_cast<int>(ctrl.affichages.Taille());
            ctrl.affichages.Ajoute(affichage);
        }
    }

    // Sentences an agent hands already cut (the engine does not cut them again).
    struct PreDecoupees {};
    CorrectionEssai(PreDecoupees, std::vector<PhraseDecoupee> const &decoupees)
        : ctrl(*soutien_quorvel::MoteurCorrecteur::Contexte(), false)
    {
        ctrl.fenetre = &fenetre;
        fenetre.MetsCtrlCorrecteur(&ctrl);
        moteur.reset(CtrlCorr::CreeInstance(*soutien_quorvel::MoteurCorrecteur::Contexte(), &client,
                                            eLangue::Invalide, nullptr));
        moteur->PrendsPhrasesDecoupees(decoupees, phrases);
        for (std::shared_ptr<Phrase> const &phrase : phrases) {
            auto *affichage = new Affichage(phrase, &ctrl);
            phrase->MetsInfo(affichage);
            affichage->rang = static_cast<int>(ctrl.affichages.Taille());
            ctrl.affichages.Ajoute(affichage);
        }
    }

    ~CorrectionEssai()
    {
        // The engine stops before the displays it hands results to go.
        moteur.reset();
    }

    // Places and shows every display after the previous one.
    void Affiche(bool selonZoneVisible = false)
    {
        Affichage *precedent = nullptr;
        for (Affichage *affichage : ctrl.affichages) {
            affichage->CalculeRC(precedent);
            affichage->MetsDebutBloc(precedent == nullptr ? 0
                                                          : precedent->DonneDebutDansTexte() +
                                                                precedent->DonneLongueurTexte() +
                                                                precedent->DonneNbRCFinaux());
            affichage->rangAffiche = static_cast<int>(ctrl.affichagesAffiches.Taille());
            ctrl.affichagesAffiches.Ajoute(affichage);
            affichage->AfficheTexte(selonZoneVisible);
            affichage->estAffichee = true;
            precedent = affichage;
        }
    }

    // Analyses on the engine's threads and waits for the end.
    void Analyse() { moteur->AnalyseEtAttendsFin(0); }

    // The GUI thread's part: every display with a delivered analysis is taken
    // up. The number taken up.
    int PrendsLesAnalyses()
    {
        int n = 0;
        for (Affichage *affichage : ctrl.affichages) {
            int const etat = affichage->PrendsAnalyseEnAttente();
            if (etat != Affichage::kRienAPrendre) {
                affichage->TraiteAnalyseRecue(etat);
                ++n;
            }
        }
        return n;
    }

    // Shows, analyses and takes every display up.
    void AfficheEtAnalyse()
    {
        Affiche(false);
        Analyse();
        PrendsLesAnalyses();
    }

    // The expected window text: each sentence's displayed text after its
    // leading breaks, then its final breaks.
    QString TexteAttendu() const
    {
        QString attendu;
        for (Affichage *affichage : ctrl.affichages) {
            attendu += QString(affichage->ChaineRC(affichage->DonneNbRCDevant()));
            attendu += QString(affichage->DonneTexteAffiche());
            attendu += QString(affichage->ChaineRC(affichage->DonneNbRCFinaux()));
        }
        return attendu;
    }

    Affichage *A(int i) const { return ctrl.affichages[static_cast<uint64_t>(i)]; }
    int Nb() const { return static_cast<int>(ctrl.affichages.Taille()); }

    ClientAffichages client;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    CtrlCorrecteur ctrl;
    std::unique_ptr<CtrlCorr> moteur;
    CtrlCorr::Phrases phrases;
};

// The first shown underline (state 4 and up) of the kind in the display, and
// its token; null and -1 without one.
inline Souligne *PremierSouligne(Affichage const &a, int genre, int &jeton)
{
    for (auto const &record : a.DonneJetons())
        if (Souligne *s = record->DonneSouligne(genre); s != nullptr && s->DonneCodeEtat() >= 4) {
            jeton = record->DonneNoJeton();
            return s;
        }
    jeton = -1;
    return nullptr;
}

} // namespace essais_affichages
