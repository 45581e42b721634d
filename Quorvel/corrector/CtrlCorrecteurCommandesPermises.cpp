// The commands the user may run at this moment, and what each menu shows of them.
//
// The allowed set is made again from nothing after every change of selection,
// current detection or group of changes: it is cheap next to what the user
// does between two recomputations, and a set carried over would keep commands
// whose target went with a new analysis.

#include <algorithm>
#include <optional>
#include <vector>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/IdMot.h"

namespace {

constexpr bool A(eCommandesCorrecteur ensemble, eCommandesCorrecteur bit) { return (ensemble & bit) != cmdAucune; }

// The set of the bits numbered in the list.
constexpr eCommandesCorrecteur Bits(std::initializer_list<int> numeros)
{
    uint64_t e = 0;
    for (int n : numeros)
        e |= uint64_t(1) << n;
    return static_cast<eCommandesCorrecteur>(e);
}

// Whether the prism (with its ancestors) lies under one of the roots.
bool SousPrisme(Filtre const *prisme, Filtre const *racine)
{
    return prisme != nullptr && racine != nullptr && prisme->DescendantDeOuEgal(racine);
}

// The correction views (spelling, grammar, typography) and the groupings
// step through underlined tokens; the other prisms through marked intervals.
// Without a prism the corrector shows corrections.
bool EnModeCorrection(CtrlCorrecteur const &ctrl)
{
    Filtre const *f = ctrl.DonneFiltreAffichage();
    return f == nullptr || f->ModeCorrectionOuRegroupements();
}

// The correction, style and e-mail check prisms: those whose rows can be
// corrected, ignored and re-activated.
bool EnCorrectionOuStyle(CtrlCorrecteur const &ctrl)
{
    Filtre const *f = ctrl.prismeCourant;
    if (f == nullptr)
        return true;
    return f->ModeCorrectionOuStyle() || SousPrisme(f, Prisme::FiltreCorrection()) ||
           SousPrisme(f, Prisme::FiltreStyle()) || SousPrisme(f, Prisme::FiltreVigimel()) ||
           SousPrisme(f, Prisme::FiltreRegroupements());
}

bool EnPrismeStyle(CtrlCorrecteur const &ctrl)
{
    return SousPrisme(ctrl.prismeCourant, Prisme::FiltreStyle()) ||
           SousPrisme(ctrl.prismeCourant, Prisme::FiltreVigimel());
}

// The correction view includes language: the language prism, or language
// and typography as one.
bool VueAvecLangue(CtrlCorrecteur const &ctrl)
{
    int const type = ctrl.DonneTypeCorrectionCourant();
    return type == 1 || type == 3;
}

Prefs *PrefsProgramme() { return Prefs::Instance(); }

bool TraiteDetectionsMultiples()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->TraiteDetectionsMultiples();
}

// The token of the selection's start in the current display, -1 when none.
int JetonSelection(CtrlCorrecteur const &ctrl, Affichage const *affichage)
{
    if (affichage == nullptr || !affichage->AnalyseEnUsage())
        return -1;
    if (ctrl.detectionCourante && ctrl.indiceDetectionCourante >= 0)
        return ctrl.indiceDetectionCourante;
    int const jeton = affichage->NoJetonPourPosition(ctrl.debutIntervalle);
    return jeton >= 0 && jeton < affichage->DonneNbJetons() ? jeton : -1;
}

// The last word looked up while the commands are refreshed: one refresh asks
// for the current token's word up to three times, and nothing changes the
// analysis in between.
struct MemoMot {
    Affichage const *affichage = nullptr;
    int jeton = -1;
    InfoMot const *mot = nullptr;
};
MemoMot *memoMot = nullptr;

class StMemoMot {
public:
    StMemoMot() : avant(memoMot) { memoMot = &memo; }
    ~StMemoMot() { memoMot = avant; }
    StMemoMot(StMemoMot const &) = delete;
    StMemoMot &operator=(StMemoMot const &) = delete;

private:
    MemoMot memo;
    MemoMot *const avant;
};

// The word information of the word that covers the token; null when the
// token is not in a word the analysis read.
InfoMot const *InfoMotJeton(Affichage const *affichage, int jeton)
{
    if (affichage == nullptr || jeton < 0 || !affichage->AnalyseEnUsage())
        return nullptr;
    if (memoMot != nullptr && memoMot->affichage == affichage && memoMot->jeton == jeton)
        return memoMot->mot;
    InfoMot const *trouve = affichage->DonneMotCouvrant(jeton);
    if (memoMot != nullptr)
        *memoMot = {affichage, jeton, trouve};
    return trouve;
}

bool MotDansDicoPerso(CtrlCorrecteur const &ctrl, Affichage const *affichage, int jeton)
{
    InfoMot const *mot = InfoMotJeton(affichage, jeton);
    return mot != nullptr && ctrl.contextePerso != nullptr && mot->EstMotPerso(*ctrl.contextePerso);
}

// The replacement the engine proposes for the detection at its token; none
// for a row that is not a detection or without analysis.
std::optional<ModifCorr> PropositionRemplacement(Detection const *detection)
{
    Affichage *affichage = detection != nullptr ? detection->DonneAffichage() : nullptr;
    if (affichage == nullptr || !affichage->AAnalyse() || affichage->DonneResAnalyse() == nullptr)
        return std::nullopt;
    int const jeton = detection->DonnePosition();
    if (jeton < 0 || jeton >= affichage->DonneNbJetons())
        return std::nullopt;
    std::vector<ErrInfo *> entrees;
    affichage->DonneErreursJeton(jeton, entrees, detection);
    std::optional<ModifCorr> m =
        affichage->DonneResAnalyse()->DonnePropositionRemplacement(jeton, entrees, detection->DonneContexte());
    if (!m || !m->valide)
        return std::nullopt;
    return m;
}

// The row stands for several identical cases.
bool PlusieursCas(ElementLDD *element)
{
    if (element->DonneNbEnfantsPourTexte() > 1)
        return true;
    if (auto *d = dynamic_cast<Detection *>(element))
        if (DetectionMultiple *groupe = d->DonneGroupe())
            return groupe->DonneNbEnfantsPourTexte() > 1;
    return false;
}

// The current detection's token record lists detections of other prisms at
// the same place.
bool DetectionsSuperposees(CtrlCorrecteur const &ctrl, Affichage const *affichage)
{
    if (affichage == nullptr || !ctrl.detectionCourante || ctrl.indiceDetectionCourante < 0)
        return false;
    AffichageJeton const *record = affichage->DonneAffichageJeton(ctrl.indiceDetectionCourante);
    if (record == nullptr)
        return false;
    int n = 0;
    for (Detection const *d : record->DonneDetections())
        if (d->DonneParent() != nullptr)
            ++n;
    return n > 1;
}

// The word detections of the shown displays whose item lies inside the text
// selection, in text order.
std::vector<ElementLDD *> DetectionsDansSelection(CtrlCorrecteur const &ctrl)
{
    std::vector<ElementLDD *> trouvees;
    int const debut = ctrl.debutIntervalle;
    int const fin = ctrl.finIntervalle;
    if (fin <= debut)
        return trouvees;
    // The shown displays follow the text: the walk starts, by bisection, at
    // the first one that ends after the selection's start and stops at the
    // first one after its end, so that a change of selection reads a few
    // sentences, not all.
    uint64_t const n = ctrl.affichagesAffiches.Taille();
    uint64_t premier = 0;
    uint64_t au = n;
    while (premier < au) {
        uint64_t const milieu = premier + (au - premier) / 2;
        Affichage const *a = ctrl.affichagesAffiches[milieu];
        if (a->DonneDebutDansTexte() + a->DonneLongueurTexte() <= debut)
            premier = milieu + 1;
        else
            au = milieu;
    }
    for (uint64_t i = premier; i < n; ++i) {
        Affichage *affichage = ctrl.affichagesAffiches[i];
        int const debutAffichage = affichage->DonneDebutDansTexte();
        if (debutAffichage >= fin)
            break;
        if (!affichage->AnalyseEnUsage() || debutAffichage + affichage->DonneLongueurTexte() <= debut)
            continue;
        for (auto const &record : affichage->DonneJetons()) {
            int s = 0;
            int e = 0;
            record->DonneBornes(s, e);
            if (s < debut || e > fin || s >= e)
                continue;
            for (Detection *d : record->DonneDetections())
                if (d->DonneParent() != nullptr && !d->EstFiltreRuptures())
                    trouvees.push_back(d);
        }
    }
    return trouvees;
}

// Whether stepping back (forth) from the current detection would reach
// another one: the same walk as the navigation commands, without moving.
bool ADetectionVoisine(CtrlCorrecteur &ctrl, bool suivante)
{
    if (!EnModeCorrection(ctrl)) {
        int decalage = 0;
        CtrlCorrecteur::IntervalleNavigation intervalle;
        return suivante ? ctrl.DonneIntervalleSuivant(decalage, intervalle)
                        : ctrl.DonneIntervallePrecedent(decalage, intervalle);
    }
    int64_t const taille = static_cast<int64_t>(ctrl.affichagesAffiches.Taille());
    bool const avecCourant = ctrl.DonneAffichageCourant() != nullptr;
    int64_t const depart = avecCourant ? ctrl.curseurAffichageCourant.position - 1 : (suivante ? 0 : taille - 1);
    for (int64_t i = depart; suivante ? i < taille : i >= 0; i += suivante ? 1 : -1) {
        Affichage *a = ctrl.affichagesAffiches[static_cast<uint64_t>(i)];
        if (!a->AnalyseEnUsage())
            continue;
        bool const dansCourant = avecCourant && i == depart && ctrl.detectionCourante;
        int jeton = dansCourant ? ctrl.indiceDetectionCourante : (suivante ? -1 : a->DonneNbJetons());
        bool surRupture = dansCourant && ctrl.ruptureCourante;
        if (suivante ? a->ChercheJetonSuivantADetection(jeton, surRupture, false)
                     : a->ChercheJetonPrecedentADetection(jeton, surRupture, false))
            return true;
    }
    return false;
}

bool AvecBlanc(UniChaine const &texte)
{
    for (char16_t c : texte.Texte())
        if (UniCaractere::EstBlanc(c) || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

void CtrlCorrecteur::MetsAJourCommandesPermises()
{
    if (reconstructionAffichages)
        return;
    // Only while the commands are worked out: the window's answer may change
    // the text.
    std::optional<StMemoMot> memo;
    memo.emplace();
    articlesGuidesSecondaires.clear();
    indexArticleGuidesSecondaires = 0;
    eCommandesCorrecteur a = cmdAucune;
    Prefs *prefs = PrefsProgramme();
    bool const correction = EnModeCorrection(*this);
    Affichage *affichage = DonneAffichageCourant();
    EtatInfobulle const bulle = DonneEtatInfobulle();

    // 1. The bubble.
    if (bulle.visible && bulle.etat == 1)
        a |= cmdFermerExplication;
    else if (bulle.visible && bulle.etat == 2)
        a |= cmdFermerNatureEtFonction;
    // 2, 3. Stepping.
    if (ADetectionVoisine(*this, false))
        a |= cmdPrecedente;
    if (ADetectionVoisine(*this, true))
        a |= cmdSuivante;
    // 4.
    if ((affichage == nullptr || affichage->AnalyseEnUsage()) && !(bulle.visible && bulle.etat == 2))
        a |= cmdNatureEtFonction;
    // 5.
    if (!occupay && prefs != nullptr && prefs->OnPermetAjoutDicoPers())
        a |= cmdAjouterAuxDictionnaires;

    // 6. The rows selected in the detections list.
    std::vector<ElementLDD *> elements;
    Filtre const *principal = DonneFiltreAffichage();
    // Only rows the controller still holds: the list may still show rows
    // whose display went.
    if (fenetre != nullptr && (fenetre->LDDEstOuverte() || (principal != nullptr && principal->ModeFiltresParSection())))
        elements = DonneElementsSelectionnesVivants();
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    bool const elementsDansPrisme = !elements.empty() && (EnCorrectionOuStyle(*this) || EstPrismeReformulation());
    if (elementsDansPrisme) {
        if (elements.size() >= 2)
            a |= cmdPlusieursElements;
        for (ElementLDD *e : elements) {
            if (DetectionJeuDeVariantes *jeu = e->DonneJeuDeVariantes(); jeu != nullptr && !occupay) {
                int const etat = jeu->DonneEtat();
                if (etat == ElementLDD::kATraiter)
                    a |= cmdIgnorer;
                else if (etat == ElementLDD::kIgnoree)
                    a |= cmdReactiver;
                auto const *variante = dynamic_cast<DetectionVariante const *>(e);
                if (elements.size() == 1 && variante != nullptr && documentModifiable &&
                    jeu->AutreVarianteUtilisee(variante))
                    a |= cmdUniformiserGraphiesDifferentes;
            }
            DonneCommandesDetection(e, a, false, -1);
        }
    }

    // 7. In the rephrasing prisms, the steps to the rephrased passages on
    // either side. 8. The current detection, else the detections inside the
    // text selection.
    if (!elementsDansPrisme)
        a |= DonneCommandesReformulationVoisines();
    if (!elementsDansPrisme) {
        bool const listeOuverte = fenetre != nullptr && fenetre->LDDEstOuverte();
        if (detectionCourante && affichage != nullptr &&
            (elements.empty() || (!listeOuverte && !DetectionsSuperposees(*this, affichage)))) {
            if (!EstPrismeReformulation())
                if (ElementLDD *courante = DonneElementDetectionCourante(nullptr)) {
                    DonneCommandesDetection(courante, a, false, -1);
                    // The case in the text is one case, whatever its row
                    // in the list stands for.
                    a |= cmdCeCas;
                }
        } else if (selectionLibre && affichage != nullptr && !occupay) {
            std::vector<ElementLDD *> const dedans = DetectionsDansSelection(*this);
            if (dedans.size() >= 2)
                a |= cmdPlusieursElements;
            for (ElementLDD *e : dedans)
                DonneCommandesDetection(e, a, false, -1);
            if (dedans.size() == 1)
                a |= cmdCeCas;
        }
    }

    // 9. Dictionary look-ups.
    int const jetonSelection = JetonSelection(*this, affichage);
    // Whether the selection is one word without a blank, asked of the window
    // at most once a refresh (a whole document may be selected).
    std::optional<bool> motSeulSelectionne;
    auto const MotSeulSelectionne = [&] {
        if (!motSeulSelectionne.has_value()) {
            UniChaine const choisi = fenetre->DonneTexteSelectionne();
            motSeulSelectionne = !choisi.EstVide() && !AvecBlanc(choisi);
        }
        return *motSeulSelectionne;
    };
    if (A(a, cmdAjouterAuxDictionnaires)) {
        if (A(a, cmdMotAjoutable) || fenetre == nullptr || !elements.empty()) {
            if (detectionCourante && indiceDetectionCourante >= 0 &&
                MotDansDicoPerso(*this, affichage, indiceDetectionCourante))
                a |= cmdAfficherDansDictionnaires;
        } else if (affichage != nullptr) {
            if (!affichage->EstMotReconnu(jetonSelection) && MotSeulSelectionne())
                a |= cmdMotAjoutable;
            if (MotDansDicoPerso(*this, affichage, jetonSelection))
                a |= cmdAfficherDansDictionnaires;
        }
    }
    // 10. Personal alert rules.
    if (!A(a, cmdAfficherDansRegles) && !occupay && prefs != nullptr && prefs->OnPermetAjoutDicoAlerte() &&
        affichage != nullptr && affichage->EstMotReconnu(jetonSelection))
        a |= cmdAjouterAuxRegles;
    // 11. Typography at once.
    if (!affichagesAffiches.EstVide() && documentModifiable && !occupay) {
        if (ADetectionTypographie(cmdCorriger))
            a |= cmdToutCorrigerTypographie;
        else if (ADetectionTypographie(cmdRetablir))
            a |= cmdToutRetablirTypographie;
    }
    // 12.
    if (prismePrincipal != nullptr && prismePrincipal == Prisme::FiltreRegroupements())
        a |= cmdRetourCorrection;
    if (documentModifiable)
        a |= cmdModifierDansDocument;
    // 13, 14. Look-ups that need a word under the selection (or none selected).
    a |= cmdDictionnaires | cmdGuides;
    // Adding to the favourites needs a favourites controller to add to.
    if (DonneCtrlFavoris() != nullptr)
        a |= cmdAjouterAuxFavoris;
    bool const selectionVide = finIntervalle <= debutIntervalle;
    InfoMot const *motSelection = InfoMotJeton(affichage, jetonSelection);
    // A misspelling selected whole has no word of the analysis under it, and
    // it is the word a user most wants close words for: one selected word
    // without a blank is enough.
    bool const motSeulChoisi = !selectionVide && motSelection == nullptr && fenetre != nullptr && MotSeulSelectionne();
    if (correction && VueAvecLangue(*this) && (selectionVide || motSelection != nullptr || motSeulChoisi))
        a |= cmdMotsProches;
    if (motSelection != nullptr)
        a |= cmdSynonymes;
    // A selected passage offers its sentence's rephrasing while requests
    // can be sent (without a service or sign-in the command is not shown).
    if (!selectionVide && documentModifiable && !occupay && ReformulationEstActive() && reformulation != nullptr &&
        reformulation->EstActive() && reformulation->EstPretPourRequetes())
        a |= cmdReformuler;
    // 15. Forcing a language.
    if (!occupay) {
        a |= cmdForcerLangueTexte | kCommandesLangue;
        if (!selectionVide)
            a |= cmdForcerLangueSelection;
    }
    // 16.
    a |= cmdInhiberDansDialogues;
    if (EnCorrectionOuStyle(*this) && ADesDetectionsIgnorees())
        a |= cmdBasculerDetectionsIgnorees;
    // 17.
    memo.reset();
    commandesPermises = a;
    commandesAffichees = cmdAucune;
    if (fenetre != nullptr)
        fenetre->AjusteBoutonsEtMenus(commandesPermises);
    // 18.
    SauveEtatCorrectionSiEcheance();
}

void CtrlCorrecteur::DonneCommandesDetection(ElementLDD *element, eCommandesCorrecteur &commandes, bool infobulle,
                                             int)
{
    if (element == nullptr)
        return;
    // A group row that shows no member of its own stands for its only member:
    // the list hands the group, the rules are those of the detection.
    element = element->DonneElementEffectif();
    // A sentence break's occurrence offers the rephrasing of its sentence.
    if (Souligne const *occurrence = element->DonneSouligne(); occurrence != nullptr &&
        occurrence->DonneCodeEtat() == 1 && ReformulationEstActive() && PhrasePeutEtreReformulee(occurrence, false))
        commandes |= cmdReformuler;
    // A style, tone or inclusive-writing detection offers its sentence's
    // rephrasing outside the rephrasing prisms, while requests can be sent.
    if (!EstPrismeReformulation() && ReformulationEstActive() && reformulation != nullptr &&
        reformulation->EstActive() && reformulation->EstPretPourRequetes() &&
        reformulation->PeutReformulerElement(element))
        commandes |= cmdReformuler;
    // Rephrasing rows answer with their own pair: restore what was rephrased,
    // or replace by the rephrasing.
    if (element->EstElementReformulation() || EstPrismeReformulation()) {
        if (element->EstElementReformulation())
            commandes |= element->EstCorrigee() ? cmdRetablir : cmdRemplacer;
        // An ignored difference offers to stop ignoring it.
        if (auto const *difference = dynamic_cast<ElementReformulationDifference const *>(element);
            difference != nullptr && !occupay && difference->DonneDifferenceOuVide().ignoree)
            commandes |= cmdReactiver;
    }
    if (SousPrisme(prismeCourant, Prisme::FiltreInspection()))
        return;
    Affichage *affichage = element->DonneAffichage();
    auto *detection = dynamic_cast<Detection *>(element);
    if (detection == nullptr)
        if (auto *d = dynamic_cast<Detection *>(element->DonneRepresentant()))
            detection = d;
    Souligne *souligne = element->DonneSouligne();
    int const jeton = element->DonnePosition();
    // A display waiting only to be taken up again shows its analysis's rows:
    // they are offered the same commands.
    bool const analysee = affichage != nullptr && affichage->AnalyseEnUsage();
    bool const unique = !A(commandes, cmdPlusieursElements);
    int const etat = element->DonneEtat();

    // 4, 5, 6.
    if (analysee && affichage->APropositionsLexicales(jeton, element, souligne, -1))
        commandes |= cmdPropositionsDetection;
    bool const selectionVide = finIntervalle <= debutIntervalle;
    InfoMot const *mot = analysee ? InfoMotJeton(affichage, jeton) : nullptr;
    if (EnModeCorrection(*this) && VueAvecLangue(*this) && (selectionVide || mot != nullptr))
        commandes |= cmdMotsProches;
    if (mot != nullptr)
        commandes |= cmdSynonymes;
    if (!occupay && analysee && affichage->PermetAjoutDicoPerso(element, detection, souligne, -1))
        commandes |= cmdMotAjoutable;

    // 7. A single target: its guide articles, settings, rule and markers.
    if (unique) {
        if (!infobulle && analysee) {
            std::vector<IdArticle> regles;
            affichage->TrouveReglesActives(jeton, element, souligne, regles);
            for (IdArticle const &r : regles)
                if (r.EstValide())
                    articlesGuidesSecondaires.push_back(r.Encode());
            if (articlesGuidesSecondaires.empty() && EnPrismeStyle(*this) && !changementListe)
                if (IdArticle const article = element->DonneArticleGuides(); article.EstValide())
                    articlesGuidesSecondaires.push_back(article.Encode());
            if (!articlesGuidesSecondaires.empty())
                commandes |= cmdArticleGuides;
        }
        if (detection != nullptr) {
            if ((detection->DonneIdReglage().DonneMot() & 0x7u) != 0)
                commandes |= cmdReglageDetection;
            if (auto const *motDetection = dynamic_cast<DetectionMot const *>(detection);
                motDetection != nullptr && motDetection->EstAlertePerso())
                commandes |= cmdAfficherDansRegles;
        }
        if (!A(commandes, cmdExplication) && !A(commandes, cmdFermerExplication))
            commandes |= cmdExplication;
        bool const plusieurs = PlusieursCas(element);
        if (plusieurs)
            commandes |= cmdCasIdentiques;
        if (!plusieurs || infobulle)
            commandes |= cmdCeCas;
        if (VueAvecLangue(*this))
            commandes |= cmdMarqueLangue;
    }

    // 8. Ignoring and re-activating.
    if (!occupay) {
        if (etat == ElementLDD::kATraiter && (detection == nullptr || detection->PermetCommande(cmdIgnorer)))
            commandes |= cmdIgnorer;
        else if ((etat == ElementLDD::kIgnoree || etat == ElementLDD::kTaisee) && !EstPrismeReformulation())
            commandes |= cmdReactiver;
    }

    // 9. What changes the text.
    if (documentModifiable && !occupay) {
        auto const *occurrence = dynamic_cast<OccVariante const *>(element);
        DetectionJeuDeVariantes const *jeu = occurrence != nullptr ? element->DonneJeuDeVariantes() : nullptr;
        if (element->EstErreurMotAvecAnalyse()) {
            if (etat == ElementLDD::kATraiter || etat == ElementLDD::kIgnoree)
                commandes |= cmdCorriger;
            else if (etat == ElementLDD::kCorrigee)
                commandes |= cmdRetablir;
        } else if (occurrence != nullptr && jeu != nullptr && affichage != nullptr &&
                   !affichage->DonneGraphieVariante(occurrence, jeu->DonneMajoritaire()).EstVide()) {
            commandes |= cmdUniformiser;
        } else if (unique && etat != ElementLDD::kCorrigee) {
            if (std::optional<ModifCorr> const m = PropositionRemplacement(detection)) {
                commandes |= m->suppression || m->remplacement.EstVide() ? cmdSupprimer : cmdRemplacer;
                commandes |= cmdEditerTexte;
            }
        }
    }

    // 10. Silencing the word.
    if (!occupay && unique && etat == ElementLDD::kATraiter && analysee &&
        affichage->EstTaisable(jeton, detection, souligne, -1))
        commandes |= cmdTaire;
}

namespace {

// The listed detection an underline stands for: its own row, else the row of
// its token's detection of the same kind (a break or not); null for none.
ElementLDD *DetectionListeeDuSouligne(Souligne const *souligne)
{
    if (souligne == nullptr)
        return nullptr;
    if (souligne->DonneElement() != nullptr)
        return souligne->DonneElement();
    AffichageJeton const *record = souligne->DonneJeton();
    if (record == nullptr)
        return nullptr;
    bool const rupture = souligne->DonneNoSlot() == AffichageJeton::kSouligneRupture;
    for (Detection *d : record->DonneDetections())
        if (d != nullptr && d->DonneParent() != nullptr && d->EstFiltreRuptures() == rupture)
            return d;
    return nullptr;
}

} // namespace

std::vector<eCommandesCorrecteur> CtrlCorrecteur::DonneCommandesInfobulle(int variante)
{
    std::vector<eCommandesCorrecteur> liste;
    EtatInfobulle const bulle = DonneEtatInfobulle();
    // A bubble opened by pointing at an underline knows the underline, not
    // the row: its commands are the underline's detection's, never those of
    // the list's current row (which may be another fault, or none).
    ElementLDD *element = bulle.element;
    if (element == nullptr)
        element = DetectionListeeDuSouligne(bulle.souligne);
    if (element == nullptr)
        element = DonneElementDetectionCourante(nullptr);
    if (element == nullptr)
        return liste;
    std::vector<uint32_t> const articles = articlesGuidesSecondaires;
    eCommandesCorrecteur c = cmdAucune;
    DonneCommandesDetection(element, c, true, variante);
    articlesGuidesSecondaires = articles;
    bool const reformulationBulle = bulle.visible && bulle.etat == 3;
    Filtre const *filtre = element->DonneFiltreDetection();
    bool const synonymes = filtre != nullptr && filtre->ProposeSynonymes();
    auto const present = [&](eCommandesCorrecteur bit) {
        return A(c, bit) && (bit != cmdSynonymes || synonymes);
    };
    auto const pris = [&](eCommandesCorrecteur bit) {
        return std::find(liste.begin(), liste.end(), bit) != liste.end();
    };
    for (eCommandesCorrecteur bit : {cmdCorriger, cmdRetablir, cmdUniformiser, cmdRemplacer, cmdSupprimer,
                                     cmdMotAjoutable, cmdSynonymes, cmdEditerTexte})
        if (present(bit)) {
            liste.push_back(bit);
            break;
        }
    if (reformulationBulle && A(c, cmdEditerTexte) && !pris(cmdEditerTexte))
        liste.push_back(cmdEditerTexte);
    if (A(c, cmdMotAjoutable) && !pris(cmdMotAjoutable))
        liste.push_back(cmdMotAjoutable);
    if (A(c, cmdIgnorer))
        liste.push_back(cmdIgnorer);
    else if (A(c, cmdReactiver))
        liste.push_back(cmdReactiver);
    if (A(c, cmdTaire))
        liste.push_back(cmdTaire);
    if (A(c, cmdReformuler) && !reformulationBulle)
        liste.push_back(cmdReformuler);
    if (A(c, cmdPropositionsDetection))
        liste.push_back(cmdPropositionsDetection);
    else if (!articlesGuides.empty() && (reformulationBulle || !element->EstElementReformulation()))
        liste.push_back(cmdArticleGuides);
    return liste;
}

eCommandesCorrecteur CtrlCorrecteur::DonneCommandeReformulation(ElementLDD *element, int &debut, int &fin,
                                                                bool doubleClic, bool alt, bool ctrl) const
{
    if (element == nullptr)
        return cmdAucune;
    element->DonneIntervalleMarque(debut, fin);
    // The rephrasing list's leaves are its differences; its other rows are
    // original sentences, which a double click does not take. Which row the
    // rephrasing controller holds as current waits for that controller: no
    // row is taken as current here.
    bool const difference = element->EstFeuille();
    if (!difference && doubleClic)
        return cmdAucune;
    eCommandesCorrecteur const corriger = element->EstCorrigee() ? cmdRetablir : cmdRemplacer;
    eCommandesCorrecteur const ignorer = element->EstIgnoree() ? cmdReactiver : cmdIgnorer;
    if (doubleClic) {
        if (ctrl)
            return cmdAucune;
        return alt ? ignorer : corriger;
    }
    if (!ctrl)
        return cmdAucune;
    return alt ? ignorer : corriger;
}

eCommandesCorrecteur CtrlCorrecteur::DonneCommandesPermisesPourMenu(eTypeMenuC type, eCommandesCorrecteur &actives) const
{
    eCommandesCorrecteur const c = commandesPermises | commandesAffichees;
    bool const reformulationPrisme = EstPrismeReformulation();
    eCommandesCorrecteur s = cmdAucune;
    switch (type) {
    case kMenuCTexte:
        s = c & ~Bits({9, 10, 24, 25, 34, 41});
        break;
    case kMenuCListeAvecSelection:
        s = reformulationPrisme ? c & Bits({0, 1, 5, 6, 8, 45})
                                : c & Bits({0, 1, 2, 3, 5, 6, 7, 8, 12, 13, 14, 20, 21, 23, 24, 25, 26, 29, 33, 45, 46, 47});
        s &= ~cmdInhiberDansDialogues;
        break;
    case kMenuCListeDoubleClic: {
        s = c & Bits({0, 1, 2, 3, 5, 6, 7, 8, 12, 26, 29, 45, 46});
        bool const identiques = TraiteDetectionsMultiples();
        if (identiques && A(s, cmdCasIdentiques))
            s &= ~cmdCeCas;
        else if (!identiques && A(s, cmdCeCas))
            s &= ~cmdCasIdentiques;
        if (A(s, cmdUniformiserGraphiesDifferentes))
            s &= ~(cmdIgnorer | cmdTaire | cmdReactiver);
        s &= ~cmdInhiberDansDialogues;
        break;
    }
    case kMenuCListeSansSelection:
        s = reformulationPrisme ? c & ~cmdInhiberDansDialogues
                                : commandesPermises & (cmdRetourCorrection | cmdBasculerDetectionsIgnorees);
        break;
    case kMenuCBarreControle:
        s = c & Bits({0, 1, 2, 3, 5, 29, 45, 46});
        break;
    case kMenuCBarreControleSecond:
        s = c & Bits({0, 1, 2, 6, 7, 8});
        break;
    case kMenuCMarge:
        s = cmdInhiberDansDialogues;
        break;
    case kMenuCTout:
        s = c;
        break;
    default:
        s = c & ~cmdInhiberDansDialogues;
        break;
    }
    actives = s & commandesPermises;
    return s;
}

// ---- Forcing a language: the menu's check marks ----

namespace {

// The language masks of the engine's forced ranges: bit 0 automatic, 1 French,
// 2 English, 3 other; 0 for a command without language operand.
uint32_t MasqueLangueCommande(eCommandesCorrecteur commande)
{
    uint32_t masque = 0;
    if (A(commande, cmdLangueAutomatique))
        masque |= 1;
    if (A(commande, cmdLangueFrancais))
        masque |= 2;
    if (A(commande, cmdLangueAnglais))
        masque |= 4;
    if (A(commande, cmdLangueAutre))
        masque |= 8;
    return masque;
}

} // namespace

int CtrlCorrecteur::DonneEtatLangueForcee(eCommandesCorrecteur commande) const
{
    uint32_t const masque = MasqueLangueCommande(commande);
    PositionDansPhrase debut;
    PositionDansPhrase fin;
    if (masque == 0 || ctrlCorr == nullptr || !DonneBornesSelectionDansPhrases(debut, fin))
        return 0;
    uint32_t const forcees = ctrlCorr->DonneLanguesForceesIntervalle(debut, fin);
    if (forcees == masque)
        return 1;
    return (forcees & masque) != 0 ? -1 : 0;
}

bool CtrlCorrecteur::EstLangueForceeChoisie(eCommandesCorrecteur commande) const
{
    if (ctrlCorr == nullptr)
        return false;
    // The operand read as the forcing command reads it: other, overridden by
    // automatic, French, English.
    eLangue langue = eLangue::Autre;
    if (A(commande, cmdLangueAutomatique))
        langue = eLangue::Invalide;
    else if (A(commande, cmdLangueFrancais))
        langue = eLangue::Francais;
    else if (A(commande, cmdLangueAnglais))
        langue = eLangue::Anglais;
    else if (!A(commande, cmdLangueAutre))
        return false;
    std::optional<int32_t> zone;
    if (estMultiDocument)
        zone = documentCourant;
    return ctrlCorr->EstLangueChoisie(langue, zone);
}

bool CtrlCorrecteur::DonneBornesSelectionDansPhrases(PositionDansPhrase &debut, PositionDansPhrase &fin) const
{
    try {
        int const s = debutIntervalle;
        int const e = finIntervalle;
        // The recorded selection may be older than the window's text: a range
        // outside it names no sentence.
        int const longueur = fenetre != nullptr ? fenetre->DonneLongueurTexte() : -1;
        if (s < 0 || s > e || (longueur >= 0 && e > longueur))
            return false;
        bool const vide = s == e;
        Affichage *premier = DonneAffichagePourPosition(s, vide, nullptr);
        Affichage *dernier = vide ? premier : DonneAffichagePourPosition(e - 1, false, nullptr);
        if (premier == nullptr || dernier == nullptr)
            return false;
        int const texteurDebut = premier->ConvertisPositionVersTexteur(s, !vide);
        int const texteurFin = vide ? texteurDebut : dernier->ConvertisPositionVersTexteur(e, false);
        auto const position = [](Affichage const *a, int texteur, PositionDansPhrase &p) {
            Phrase const *phrase = a->DonnePhrase();
            if (phrase == nullptr)
                return false;
            nbk::ChaineN const texte = EtatDocumentCorrection::TexteDe(*phrase);
            p = PositionDansPhrase(texteur - a->DonneDebutPhDsTexteur(), phrase->DonneRang(),
                                   EtatDocumentCorrection::Cle(texte));
            return true;
        };
        return position(premier, texteurDebut, debut) && position(dernier, texteurFin, fin);
    } catch (...) {
        return false;
    }
}

// ---- The texts of the replacement and harmonisation entries ----

namespace {

UniChaine Nulle() { return UniChaine(); }

} // namespace

UniChaine CtrlCorrecteur::DonneTexteCommandeRemplacer() const
{
    if (EstPrismeReformulation())
        return UniChaine(A(commandesPermises, cmdPlusieursElements) ? TraduisTexteQuorvel("Remplacer ces cas")
                                                                     : TraduisTexteQuorvel("Remplacer ce cas"));
    if (DonneAffichageCourant() == nullptr || !detectionCourante)
        return Nulle();
    auto const *detection = dynamic_cast<Detection const *>(DonneElementDetectionCourante(nullptr));
    std::optional<ModifCorr> const m = PropositionRemplacement(detection);
    if (!m)
        return Nulle();
    if (m->suppression || m->remplacement.EstVide())
        return UniChaine(TraduisTexteQuorvel("Supprimer"));
    return FormateTexteQuorvel("Remplacer ce cas par «\u00a0{1}\u00a0»", m->graphie.EstVide() ? m->remplacement : m->graphie);
}

namespace {

// The rows the detections list has selected, when it is shown (or the prism
// shows its results by section).
std::vector<ElementLDD *> ElementsSelectionnes(CtrlCorrecteur const &ctrl)
{
    std::vector<ElementLDD *> elements;
    Filtre const *principal = ctrl.DonneFiltreAffichage();
    if (ctrl.fenetre != nullptr &&
        (ctrl.fenetre->LDDEstOuverte() || (principal != nullptr && principal->ModeFiltresParSection())))
        elements = ctrl.DonneElementsSelectionnesVivants();
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    return elements;
}

// The written form of a variant row, as the list shows it.
UniChaine GraphieVariante(ElementLDD const *variante) { return variante->DonneTexteSimple(0); }

} // namespace

UniChaine CtrlCorrecteur::DonneTexteCommandeUniformiserAutres() const
{
    std::vector<ElementLDD *> const elements = ElementsSelectionnes(*this);
    if (elements.size() != 1)
        return Nulle();
    auto const *variante = dynamic_cast<DetectionVariante const *>(elements.front());
    if (variante == nullptr)
        return Nulle();
    return FormateTexteQuorvel("Uniformiser les autres avec «\u00a0{1}\u00a0»", GraphieVariante(variante));
}

UniChaine CtrlCorrecteur::DonneTexteCommandeUniformiser(int commandes, int origine) const
{
    OccVariante const *occurrence = nullptr;
    std::vector<ElementLDD *> const elements = ElementsSelectionnes(*this);
    if (!elements.empty() && dynamic_cast<OccVariante const *>(elements.front()) != nullptr) {
        occurrence = static_cast<OccVariante const *>(elements.front());
        DetectionJeuDeVariantes const *jeu = occurrence->DonneJeuDeVariantes();
        for (ElementLDD const *e : elements)
            if (dynamic_cast<OccVariante const *>(e) == nullptr || e->DonneJeuDeVariantes() != jeu)
                return Nulle();
    } else if (Affichage *affichage = DonneAffichageCourant(); affichage != nullptr && detectionCourante) {
        for (OccVariante *o : affichage->DonneOccurrencesVariantesActuelles())
            if (o != nullptr && o->DonnePosition() == indiceDetectionCourante) {
                occurrence = o;
                break;
            }
    }
    if (occurrence == nullptr)
        return Nulle();
    uint64_t const c = static_cast<uint64_t>(static_cast<uint32_t>(commandes));
    if ((c & (cmdPlusieursElements | cmdCasIdentiques)) != 0) {
        ElementLDD const *variante = occurrence->DonneParent();
        UniChaine const graphie = variante != nullptr ? GraphieVariante(variante) : occurrence->DonneTexteSimple(0);
        if ((c & cmdPlusieursElements) != 0 || origine == 1 || origine == 2)
            return FormateTexteQuorvel("Uniformiser ces cas avec «\u00a0{1}\u00a0»", graphie);
        return FormateTexteQuorvel("Uniformiser les cas identiques avec «\u00a0{1}\u00a0»", graphie);
    }
    if (DonneAffichageCourant() == nullptr)
        return Nulle();
    UniChaine const texte = occurrence->DonneTexteSimple(0);
    if (texte.EstVide())
        return Nulle();
    return FormateTexteQuorvel("Remplacer ce cas par «\u00a0{1}\u00a0»", texte);
}
