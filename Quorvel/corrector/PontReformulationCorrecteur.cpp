/*
 * Gives the rephrasing side its view of the corrector (sentences, visible range, selection,
 * analysis state, words to keep) and carries its highlights, alerts and replacements back. The
 * state belongs to the controller behind ctrl and to its window, which may be null. Ranges are in
 * the window's shown text, and DonneIntervalleRemplacable turns them into document positions while
 * refusing those the document does not let be replaced. That check runs when an answer's proposals
 * are built and again in EcrisTexteReformule just before writing. A write reaches the document
 * first, then the window, then the displays, so a refusal by the document stops before the window
 * is touched.
 */
#include "Quorvel/corrector/PontReformulationCorrecteur.h"

#include <algorithm>
#include <climits>

#include <QChar>
#include <QtGlobal>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"

Filtre const *PontReformulationCorrecteur::DonnePrismeCourant() const { return ctrl.prismeCourant; }

Filtre const *PontReformulationCorrecteur::DonnePrismeReformulationCorrespondant(Filtre const *prisme) const
{
    return ctrl.DonnePrismeReformulationPour(prisme);
}

bool PontReformulationCorrecteur::ReformulationEstActive() const
{
    // The rephrasing controller has a say only when it exists; without it the corrector's own
    // answer decides alone.
    return ctrl.ReformulationEstActive() && (ctrl.reformulation == nullptr || ctrl.reformulation->EstActive());
}

bool PontReformulationCorrecteur::ReformulationAccessible() const
{
    // Without a personal context there is no preference to read, and rephrasing counts as
    // accessible.
    return ctrl.contextePerso == nullptr || !ctrl.contextePerso->DonnePrefs().DesactiverReformulation();
}

// Gives the sentences that touch the range, both bounds included: one that starts exactly at fin,
// or whose trimmed end is exactly debut, is kept. Displays being destroyed are passed over.
std::vector<IntervallePos> PontReformulationCorrecteur::DonnePhrases(int debut, int fin) const
{
    std::vector<IntervallePos> phrases;
    if (ctrl.fenetre == nullptr)
        return phrases;
    int const longueur = ctrl.fenetre->DonneLongueurTexte();
    for (Affichage *a : ctrl.affichages) {
        if (a == nullptr || (a->DonneEtats() & Affichage::kEnDestruction) != 0)
            continue;
        int const s = a->DonneDebutDansTexte();
        // The end is held to the window's length, so a display that claims more text than the
        // window has is cut, and one that lies wholly past the end gets e <= s and is skipped.
        int e = std::min(s + a->DonneLongueurTexte(), longueur);
        // The loop may stop here only because the displays are kept in text order; in another
        // order, sentences further on would be missed.
        if (s > fin)
            break;
        if (e < debut || e <= s)
            continue;
        // To the end of its last word: the blanks and line ends after it
        // belong to no rephrasing.
        UniChaine const texte = ctrl.fenetre->DonneTexte(s, e);
        QString const t = texte;
        // Counts back over trailing blanks. With s = 10 and the text "Oui." followed by a space
        // and a line end, n goes from 6 to 4 and the sentence ends at 14.
        int n = static_cast<int>(t.size());
        while (n > 0 && t.at(n - 1).isSpace())
            --n;
        e = s + n;
        // Trimming can empty a sentence made of blanks, or bring its end back before debut, so
        // both tests are made a second time.
        if (e <= s || e < debut)
            continue;
        phrases.emplace_back(s, e);
    }
    return phrases;
}

IntervallePos PontReformulationCorrecteur::DonnePlageVisible() const
{
    int debut = 0;
    int fin = 0;
    ctrl.DonneZoneVisible(debut, fin);
    // The visible zone may reach past the text; only its end is brought back, the start is passed
    // on as the controller gave it.
    if (ctrl.fenetre != nullptr)
        fin = std::min(fin, ctrl.fenetre->DonneLongueurTexte());
    return IntervallePos(debut, fin);
}

int PontReformulationCorrecteur::DonneLongueurTexte() const
{
    return ctrl.fenetre != nullptr ? ctrl.fenetre->DonneLongueurTexte() : 0;
}

// Regroups the sentences that touch the interval, both bounds included. It needs the text
// container, and each display needs its sentence, because the container is entered through the
// sentence's iterator.
void PontReformulationCorrecteur::RevoitEtatPhrases(IntervallePos intervalle)
{
    if (ctrl.conteneurTexte == nullptr)
        return;
    for (Affichage *a : ctrl.affichages) {
        if (a == nullptr || (a->DonneEtats() & Affichage::kEnDestruction) != 0 || a->DonnePhrase() == nullptr)
            continue;
        int const s = a->DonneDebutDansTexte();
        if (s > intervalle.fin)
            break;
        if (s + a->DonneLongueurTexte() < intervalle.debut)
            continue;
        correcteur::incremental::IterateurPhrases const it = ctrl.conteneurTexte->DonneIterateurPhrases(a->DonnePhrase());
        if (!it.EstValide())
            continue;
        // Out and in again: each grouping asks the sentence's state anew.
        ctrl.conteneurTexte->LiberePhraseIncrementalReformulation(it);
        ctrl.conteneurTexte->InserePhraseIncrementalReformulation(it);
    }
}

std::pair<int, int> PontReformulationCorrecteur::DonneSelection() const
{
    // The interval's two ends may come in either order: 30 and 12 give {12, 30}, so callers can
    // rely on first <= second.
    return {std::min(ctrl.debutIntervalle, ctrl.finIntervalle), std::max(ctrl.debutIntervalle, ctrl.finIntervalle)};
}

UniChaine PontReformulationCorrecteur::DonneExtraitTexte(int debut, int fin) const
{
    return ctrl.DonneExtraitTexte(debut, fin, 0, false);
}

// A null range asks about the whole text. Otherwise a display counts as soon as it touches the
// range, bounds included, and the first one not yet analysed settles the answer.
bool PontReformulationCorrecteur::ResteAAnalyser(IntervallePos const *plage) const
{
    for (Affichage *a : ctrl.affichages) {
        if (a == nullptr || (a->DonneEtats() & Affichage::kEnDestruction) != 0)
            continue;
        int const s = a->DonneDebutDansTexte();
        int const e = s + a->DonneLongueurTexte();
        if (plage != nullptr && (e < plage->debut || s > plage->fin))
            continue;
        if (!a->EstAnalysee())
            return true;
    }
    return false;
}

std::vector<Affichage *> PontReformulationCorrecteur::DonneAffichages() const
{
    // A copy of the list as it stands, null entries and displays being destroyed included, unlike
    // the loops above that skip them. Callers must test each entry.
    std::vector<Affichage *> affichages;
    for (Affichage *a : ctrl.affichages)
        affichages.push_back(a);
    return affichages;
}

Affichage *PontReformulationCorrecteur::DonneAffichagePourPosition(int position) const
{
    return ctrl.DonneAffichagePourPosition(position, false, nullptr);
}

ElementLDD *PontReformulationCorrecteur::DonneElementPrisme(Filtre const *prisme) const
{
    return ctrl.DonneNoeudPrisme(prisme, eLangue::Invalide);
}

std::vector<std::shared_ptr<Reformulation>>
PontReformulationCorrecteur::DonneReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &unite,
                                                          std::vector<std::pair<nbk::ChaineN, double>> const &propositions)
{
    std::vector<std::shared_ptr<Reformulation>> records = ctrl.ReformulationsDeReponse(unite, propositions);
    // Each spot the document lets be replaced can take its proposal; the
    // writing of a proposal checks the document again.
    for (auto const &record : records)
        for (auto const &proposition : record->propositions)
            proposition->VerifieApplicabilite([](UniChaine const &) { return true; }, [this](IntervallePos i) {
                return DonneIntervalleRemplacable(i.debut, i.fin).valide;
            });
    return records;
}

// Erases, then adds. With toutEffacer everything goes, even when no new highlight follows; without
// it only the stretch spanned by the new ones is erased, and an empty list then changes nothing.
void PontReformulationCorrecteur::MetsSurlignements(std::vector<SurlignementReformulation> const &surlignements,
                                                    bool toutEffacer)
{
    IFenCorrecteur *fenetre = ctrl.fenetre;
    if (fenetre == nullptr)
        return;
    int const longueur = fenetre->DonneLongueurTexte();
    if (toutEffacer) {
        fenetre->SurligneIntervalle(-1, -1, true);
    } else if (!surlignements.empty()) {
        // A sentence drawn again (hovered, current, back to normal) replaces
        // its earlier highlights rather than piling new ones over them.
        int debut = INT_MAX;
        // The two bounds start at opposite extremes so that the first highlight sets both.
        // Highlights on [5, 9) and [20, 25) erase 5 to 25 in one call, the text between them
        // included.
        int fin = INT_MIN;
        for (SurlignementReformulation const &s : surlignements) {
            debut = std::min(debut, std::clamp(s.debut, 0, longueur));
            fin = std::max(fin, std::clamp(s.fin, 0, longueur));
        }
        if (debut <= fin)
            fenetre->SurligneIntervalle(debut, fin, false);
    }
    for (SurlignementReformulation const &s : surlignements) {
        int const debut = std::clamp(s.debut, 0, longueur);
        // The lower bound is the clamped start, so a reversed highlight becomes empty instead of
        // negative: 40 to 30 gives 40 to 40.
        int const fin = std::clamp(s.fin, debut, longueur);
        OptionsSurlignage options;
        options.rouge = s.second[0];
        options.vert = s.second[1];
        options.bleu = s.second[2];
        options.present = s.avecSecond;
        fenetre->AjouteSurlignement(debut, fin, CouleurSurlignage::RVB(s.fond[0], s.fond[1], s.fond[2]), options,
                                    s.element);
    }
}

void PontReformulationCorrecteur::ReporteModificationEnAttente() { ctrl.ReporteModificationEnAttente(); }

void PontReformulationCorrecteur::ActualiseStatistiques() { ctrl.ActualiseApresChangementStats(); }

void PontReformulationCorrecteur::TermineMiseAJourGroupee()
{
    if (ctrl.fenetre != nullptr)
        ctrl.fenetre->TermineMiseAJourGroupee();
}

void PontReformulationCorrecteur::MontreAlerte(UniChaine const &message, UniChaine const &explication, bool reessayer,
                                               std::function<void(bool)> reponse)
{
    QWidget *parent = ctrl.fenetre != nullptr ? ctrl.fenetre->DonneFenetreParente() : nullptr;
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement, message, explication, UniChaine());
    // With a single OK button there is nothing to decide, and reponse is not called on this path.
    if (!reessayer) {
        DAlerte(parent, alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
                [](DDialogue::eBoutons) {});
        return;
    }
    DAlerte(parent, alerte, DDialogue::kBoutonReessayer | DDialogue::kBoutonAnnuler, DDialogue::kBoutonReessayer,
            DDialogue::kBoutonAnnuler, [reponse](DDialogue::eBoutons bouton) {
                // Calling an empty std::function throws, hence the test. Retry answers true, any
                // other button false.
                if (reponse)
                    reponse(bouton == DDialogue::kBoutonReessayer);
            });
}

std::pair<uint64_t, uint64_t> PontReformulationCorrecteur::DonneNbMotsEtCaracteres() const
{
    // A negative total becomes 0; cast directly, -1 would turn into the largest 64-bit value.
    auto const compte = [](int64_t n) { return n < 0 ? uint64_t{0} : static_cast<uint64_t>(n); };
    return {compte(ctrl.statistiquesTotaux.nbMots), compte(ctrl.statistiquesTotaux.nbCaracteres)};
}

// Collects the words of the stretch found in the personal context and those unknown to the engine.
// Both lists hold positions counted from intervalle.debut, not from the start of the text. An
// empty or reversed interval gives empty lists.
CorrecteurPourReformulation::MotsAGarder PontReformulationCorrecteur::DonneMotsAGarder(IntervallePos intervalle) const
{
    MotsAGarder mots;
    if (intervalle.fin <= intervalle.debut)
        return mots;
    Affichage *premier = nullptr;
    Affichage *dernier = nullptr;
    ctrl.DonneAffichagesPourIntervalle(intervalle.debut, intervalle.fin, premier, dernier);
    if (premier == nullptr)
        return mots;
    if (dernier == nullptr)
        dernier = premier;
    // The sentences from the first to the last, in the order shown; a
    // display not among the shown ones stands alone.
    std::vector<Affichage const *> affichages{premier};
    if (dernier != premier) {
        int const de = premier->rangAffiche;
        int const jusqua = dernier->rangAffiche;
        // The ranks serve only when the first display is shown, the last comes after it and lies
        // within the table. Ranks 3 and 6 then add 4, 5 and 6 after the first; otherwise just the
        // two ends are taken.
        if (de >= 0 && jusqua > de && static_cast<uint64_t>(jusqua) < ctrl.affichagesAffiches.Taille())
            for (int rang = de + 1; rang <= jusqua; ++rang)
                affichages.push_back(ctrl.affichagesAffiches[static_cast<uint64_t>(rang)]);
        else
            affichages.push_back(dernier);
    }
    int const longueur = intervalle.fin - intervalle.debut;
    for (Affichage const *a : affichages) {
        Phrase const *phrase = a != nullptr ? a->DonnePhrase() : nullptr;
        if (phrase == nullptr || !a->AAnalyse())
            continue;
        // Turns a position in the sentence into one in the stretch. For a sentence at 100 and a
        // stretch from 110 the offset is -10: position 15 becomes 5, while position 4 becomes -6
        // and is left out.
        int const decalage = a->DonneDebutDansTexte() - intervalle.debut;
        // The tokens of the words the engine knows; those it has no word for
        // and that read as a word are the ones it does not know.
        std::vector<bool> connus(static_cast<std::size_t>(std::max(0, a->DonneNbJetons())), false);
        a->PourChaqueMotTenu([&](InfoMot const &mot, bool, int jeton, int dernierJeton, int) {
            // These tests keep the indexes into connus within its size, which is the display's
            // token count.
            if (mot.EstVide() || jeton < 0 || dernierJeton < jeton || dernierJeton >= a->DonneNbJetons())
                return;
            // A word may span several tokens, and each is marked. This comes before the tests on
            // the stretch, so a word that crosses its edge is not taken for an unknown one.
            for (int j = jeton; j <= dernierJeton; ++j)
                connus[static_cast<std::size_t>(j)] = true;
            int const debut = phrase->DebutJetonDansTexteAffiche(jeton) + decalage;
            int const fin = phrase->FinJetonDansTexteAffiche(dernierJeton, false) + decalage;
            // Only the words of the stretch, never past it.
            if (fin > debut && debut >= 0 && fin <= longueur && ctrl.contextePerso != nullptr &&
                mot.EstMotPerso(*ctrl.contextePerso))
                mots.perso.emplace_back(debut, fin);
        });
        for (int j = 0; j < a->DonneNbJetons(); ++j) {
            if (connus[static_cast<std::size_t>(j)])
                continue;
            int const debut = phrase->DebutJetonDansTexteAffiche(j) + decalage;
            int const fin = phrase->FinJetonDansTexteAffiche(j, false) + decalage;
            // A token that is empty or not wholly inside the stretch is left out, as for the
            // personal words.
            if (fin <= debut || debut < 0 || fin > longueur)
                continue;
            UniChaine const texte = DonneExtraitTexte(intervalle.debut + debut, intervalle.debut + fin);
            // The first character decides: a token such as "2024" or a comma has no known word
            // either, but does not belong among the unknown words.
            if (!texte.EstVide() && QChar(texte.Texte().front()).isLetter())
                mots.inconnus.emplace_back(debut, fin);
        }
    }
    return mots;
}

IntervalleRemplacable PontReformulationCorrecteur::DonneIntervalleRemplacable(int debut, int fin) const
{
    // Each early return hands back r as constructed; valide is set only once every test has
    // passed, so callers must read it before the other fields.
    IntervalleRemplacable r;
    if (ctrl.fenetre == nullptr || debut < 0 || fin < debut || fin > ctrl.fenetre->DonneLongueurTexte())
        return r;
    Affichage *premier = ctrl.DonneAffichagePourPosition(debut, false, nullptr);
    // fin is exclusive, so the last character is at fin - 1: for [10, 20) the displays of 10 and
    // 19 are asked, as 20 may belong to the next sentence. An empty range has no last character
    // and uses its start for both ends.
    Affichage *dernier = debut == fin ? premier : ctrl.DonneAffichagePourPosition(fin - 1, false, nullptr);
    // Both ends must lie in the same text zone, because the replacement is written into a single
    // one.
    if (premier == nullptr || dernier == nullptr || premier->DonneIndexZone() != dernier->DonneIndexZone())
        return r;
    int const zone = premier->DonneIndexZone();
    int const debutDocument = premier->ConvertisPositionVersTexteur(debut, true);
    int const finDocument = dernier->ConvertisPositionVersTexteur(fin, false);
    // The zone is tested for its sign and against the table's size before it serves as an index. A
    // conversion that gives a negative or reversed document range is refused too.
    if (debutDocument < 0 || finDocument < debutDocument || zone < 0 ||
        static_cast<std::size_t>(zone) >= ctrl.zonesTexte.size() || ctrl.zonesTexte[zone] == nullptr)
        return r;
    // Hidden markup, a read-only or closed document: not replaceable.
    if (!ctrl.zonesTexte[zone]->VerifieIntervalleRemplacable(debutDocument, finDocument))
        return r;
    r.valide = true;
    r.debut = debut;
    r.fin = fin;
    r.debutTexteur = debutDocument;
    r.finTexteur = finDocument;
    r.affichageDebut = premier;
    r.affichageFin = dernier;
    return r;
}

// kRefusee means the rephrasing was written nowhere, kDivergente that the document took it but the
// window did not, kEcrite that both did. An empty range is accepted and inserts. Later displays
// move by the new length less the old one: 12 characters over [40, 50) shift them by 2.
CorrecteurPourReformulation::Ecriture PontReformulationCorrecteur::EcrisTexteReformule(
    int debut, int fin, UniChaine const &texte, std::optional<nbk::ChaineN> const &origine)
{
    if (ctrl.fenetre == nullptr || debut < 0 || fin < debut || fin > ctrl.fenetre->DonneLongueurTexte())
        return Ecriture::kRefusee;
    // A typed edit still waiting would land after ours, at a stale place.
    ctrl.ReporteModificationEnAttente();
    // Resolved only after the waiting edit is through, since that edit can change the text and its
    // displays; the bounds are checked again in there for the same reason.
    IntervalleRemplacable const cible = DonneIntervalleRemplacable(debut, fin);
    if (!cible.valide) {
        qWarning("rephrasing not written: the document refuses [%d, %d)", debut, fin);
        return Ecriture::kRefusee;
    }
    // The first display's zone holds for the whole range, as a valid range has both ends in one
    // zone.
    int const zone = cible.affichageDebut->DonneIndexZone();
    int const debutDocument = cible.debutTexteur;
    int const finDocument = cible.finTexteur;
    // The document is written before the window: if it fails, the window still shows what it
    // showed.
    if (!ctrl.EcrisReformulationDansTexteur(zone, debutDocument, finDocument, texte, origine)) {
        qWarning("rephrasing not written: the document's write of [%d, %d) failed", debutDocument, finDocument);
        return Ecriture::kRefusee;
    }
    if (!ctrl.RemplaceDansFenetre(debut, fin, texte, false, true)) {
        // The document changed but the window did not: the window is made to
        // show the document again rather than left to diverge from it.
        ctrl.ResynchroniseAffichages(4);
        return Ecriture::kDivergente;
    }
    // The displays after the range stand where the window now holds their
    // text, as after a correction: the re-read then writes again only the
    // sentences the range touched, not the whole window.
    ctrl.DecaleAffichagesSuivants(cible.affichageFin, static_cast<int>(texte.Longueur()) - (fin - debut));
    // The engine takes the sentence's new text, as after an edit of the user.
    ctrl.ResynchroniseAffichages(0x68);
    return Ecriture::kEcrite;
}
