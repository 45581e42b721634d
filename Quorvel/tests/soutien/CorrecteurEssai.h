#pragma once

// A corrector controller as the controller tests open one: on the personal
// context, with the recording window both ways, known to the corrector
// manager; taken out of the manager before it goes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "libparlance/corrector/PhraseImpl.h"

namespace soutien_quorvel {

inline std::unique_ptr<CtrlCorrecteur> CreeCorrecteur(ContextePerso &contexte, FenCorrecteurEnregistreuse &fenetre,
                                                      bool multiDocument = false)
{
    auto ctrl = std::make_unique<CtrlCorrecteur>(contexte, multiDocument);
    ctrl->fenetre = &fenetre;
    fenetre.MetsCtrlCorrecteur(ctrl.get());
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    return ctrl;
}

inline void DetruisCorrecteur(std::unique_ptr<CtrlCorrecteur> &ctrl)
{
    if (ctrl != nullptr)
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}

// The window's text, paragraph marks read as the document's.
inline std::u16string TexteFenetre(FenCorrecteurEnregistreuse const &fenetre)
{
    QString vue = fenetre.Texte();
    vue.replace(QChar(u'\r'), QChar(u'\n'));
    return vue.toStdU16String();
}

// What the engine's sentences hold of the document, in the displays' order.
inline std::u16string TexteMoteur(CtrlCorrecteur const &ctrl)
{
    std::u16string texte;
    for (Affichage *a : ctrl.affichages)
        if (auto *impl = dynamic_cast<PhraseImpl *>(a->DonnePhrase()))
            texte += impl->DonneTexteTexteur(true).Prete();
    return texte;
}

// The controller's totals against the counts of every shown display that
// holds an analysis, made again from zero (failures reported with the step's
// name). avecParagraphes: the paragraph count too.
inline void VerifieStatistiquesRecomptees(CtrlCorrecteur const &ctrl, char const *etape, bool avecParagraphes = true)
{
    SCOPED_TRACE(etape);
    sStats recompte;
    for (Affichage *a : ctrl.affichagesAffiches)
        if (a->AAnalyse())
            a->IncrementeStats(recompte, true);
    sStats const &totales = ctrl.statsTotales;
    if (avecParagraphes) {
        EXPECT_EQ(totales.nbParagraphes, recompte.nbParagraphes);
    }
    EXPECT_EQ(totales.nbErreurs, recompte.nbErreurs);
    EXPECT_EQ(totales.nbErreursNonIgnorees, recompte.nbErreursNonIgnorees);
    auto const compteurs = [](sStats const &s) {
        std::map<Filtre const *, std::vector<int32_t>> m;
        for (auto const &e : s.compteursParFiltre)
            if (e.second.total != 0 || e.second.aTraiter != 0 || e.second.corrigees != 0 || e.second.ignorees != 0)
                m[e.first] = {e.second.total, e.second.aTraiter, e.second.corrigees, e.second.ignorees};
        return m;
    };
    EXPECT_EQ(compteurs(totales), compteurs(recompte));
    auto const parFiltre = [](sStats const &s) {
        std::map<Filtre const *, int32_t> m;
        for (auto const &e : s.detectionsParFiltre)
            if (e.second != 0)
                m[e.first] = e.second;
        return m;
    };
    EXPECT_EQ(parFiltre(totales), parFiltre(recompte));
}

// A display's detections: its prism's, then its tokens'.
inline std::vector<Detection *> DetectionsAffichage(Affichage const &a)
{
    std::vector<Detection *> detections(a.DonneDetectionsPrisme().begin(), a.DonneDetectionsPrisme().end());
    for (auto const &record : a.DonneJetons())
        detections.insert(detections.end(), record->DonneDetections().begin(), record->DonneDetections().end());
    return detections;
}

// A detection's range in the window; false when its display cannot say.
inline bool BornesDansFenetre(Affichage const &a, Detection const &d, int &debut, int &fin)
{
    int premier = 0;
    int dernier = 0;
    d.DonneBornes(premier, dernier);
    return a.DonneBornesJetons(premier, dernier, debut, fin, false);
}

// The detection of the shown displays whose window text is the word and that
// allows the command (any, for cmdAucune); null when none. Analyses make the
// lists anew, so callers look again at each step.
inline Detection *DetectionSurMot(CtrlCorrecteur const &ctrl, FenCorrecteurEnregistreuse const &fenetre,
                                  std::u16string const &mot, eCommandesCorrecteur genre = cmdAucune)
{
    std::u16string const texte = TexteFenetre(fenetre);
    for (Affichage *a : ctrl.affichagesAffiches) {
        for (Detection *d : DetectionsAffichage(*a)) {
            int debut = 0;
            int fin = 0;
            if (!BornesDansFenetre(*a, *d, debut, fin) || debut < 0 || fin > static_cast<int>(texte.size()))
                continue;
            if (texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)) == mot &&
                (genre == cmdAucune || d->PermetCommande(genre)))
                return d;
        }
    }
    return nullptr;
}

// The detection becomes the controller's current one, as a click on it
// makes it (stepping passes over ignored detections).
inline void RendsCourante(CtrlCorrecteur &ctrl, Detection *d)
{
    ASSERT_NE(d, nullptr);
    Affichage *a = d->DonneAffichage();
    ASSERT_NE(a, nullptr);
    ctrl.curseurAffichageCourant.position = a->rangAffiche + 1;
    ctrl.SelectionneItem(d->DonnePosition(), true, true, true, true, false, true);
}

} // namespace soutien_quorvel
