// The views that the words, lexical-fields, etymology, categories, quotations
// and languages prisms need of the controller: the lexical field of chosen
// words and the ranking of candidates for its panel, the categories panel's
// rows, the chosen words and origins, and the passages that span several
// sentences with their highlights.

#include <algorithm>
#include <iterator>
#include <cmath>
#include <optional>

#include <boost/container/flat_map.hpp>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// A chosen word always outranks the words of its field.
constexpr float kScoreMotChoisi = 1.1f;

// Lets std::lower_bound compare a stored pair with a bare identifier. The search is only valid on
// an array sorted by identifier, which scoresChampLexical is because it is filled from a flat_map.
bool AvantIdMot(std::pair<IdMot, float> const &a, IdMot const &b) { return a.first < b; }

// Whether the token is a quotation mark: the sentence reads it as one, or,
// where the analysis gives the mark no word of its own (a quotation that
// outlasts its sentence), its text is a single quotation sign.
bool EstJetonGuillemet(Affichage const &affichage, int jeton)
{
    bool guillemet = false;
    // The token range of a word is inclusive at both ends, so a mark inside a word of several
    // tokens also counts. The flag skips the remaining tests once a quotation word is found.
    affichage.PourChaqueMot([&guillemet, jeton](InfoMot const &mot, bool, int premier, int dernier, int) {
        if (!guillemet && premier <= jeton && jeton <= dernier && mot.EstGuillemet())
            guillemet = true;
    });
    if (guillemet)
        return true;
    static constexpr std::u16string_view kSignes = u"\"«»“”„‟‹›‘’‚‛";
    UniChaine const texte = affichage.DonneTexteJetons(jeton, jeton);
    // The fallback wants exactly one UTF-16 unit, so a sign joined to a letter or a space fails.
    // This list also holds single curly signs, which LisSigneGuillemet does not pair.
    return texte.Texte().size() == 1 && kSignes.find(texte.Texte().front()) != std::u16string_view::npos;
}

} // namespace

// ---- The lexical field ----

void CtrlCorrecteur::RecalculeChampLexical()
{
    OublieReprisesEpargnees();
    idMotChampsLexicaux = IdMot();
    idMotsChampsLexicaux.clear();
    // Sorted by identifier and free of duplicates. DonneScoreChampLexical depends on this order
    // for its binary search after the copy into scoresChampLexical.
    boost::container::flat_map<IdMot, float> scores;
    InterfaceRovavoImpl *interface = ctrlCorr != nullptr ? ctrlCorr->DonneInterfaceRovavo() : nullptr;
    for (sMotPourPrismeMots const &mot : motsChampLexicalChoisis) {
        InterfaceRovavo_MotResultat *resultat = DonneMotResultat(mot);
        if (resultat == nullptr)
            continue;
        // With no interface the field stays empty, yet the chosen word still receives its own
        // score below.
        boost::container::flat_map<IdMot, float> champ;
        if (interface != nullptr)
            interface->DonneMapIDMotScoreChampLex(resultat, champ);
        for (auto const &[id, score] : champ) {
            // A word found in several fields keeps its best score: 0.4 in one and 0.7 in another
            // gives 0.7 in either order. A chosen word already entered at 1.1 is likewise not
            // lowered by a smaller score from a later field.
            auto [place, nouveau] = scores.emplace(id, score);
            if (!nouveau && place->second < score)
                place->second = score;
        }
        // Set after the field, whatever the order of the chosen words: a
        // chosen word met earlier in another word's field still counts as
        // chosen.
        scores[resultat->DonneIdMotRepresentant()] = kScoreMotChoisi;
    }
    scoresChampLexical.assign(scores.begin(), scores.end());
    for (auto const &[id, score] : scoresChampLexical)
        idMotsChampsLexicaux.insert(id);

    // This named object lives until the function returns, so the displays, the statistics and the
    // list refresh below all run under it.
    StDrapeauSauve groupe(miseAJourGroupee, false);
    for (Affichage *affichage : affichages)
        affichage->CalculeMotsRecherche();
    ReporteModificationEnAttente();
    RecalculeStatistiquesPrismes();
    // The current prism's rows follow the new marks.
    for (Affichage *affichage : affichagesAffiches)
        if (affichage->EstAnalysee())
            affichage->RecreeDetectionsPrismeCourant();
    RedessineAffichages();
    if (noeudCourant != nullptr)
        noeudCourant->InvalideTout();
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

// Replaces the previous choice as a whole and drops null words. An empty vector is a valid way to
// clear the field: no scores are left, and DonneScoreChampLexical then returns 0 for every
// detection.
void CtrlCorrecteur::MetsMotsChampLexical(std::vector<sMotPourPrismeMots> const &mots)
{
    motsChampLexicalChoisis.clear();
    for (sMotPourPrismeMots const &mot : mots)
        if (!mot.EstNul())
            motsChampLexicalChoisis.insert(mot);
    RecalculeChampLexical();
}

// Finds the word that covers the detection, then looks its identifier up in the sorted scores. The
// result is 0 when there is no analysed display, no field, no word over exactly those tokens, or
// no entry for that word.
float CtrlCorrecteur::DonneScoreChampLexical(Detection const &detection) const
{
    Affichage const *affichage = detection.DonneAffichage();
    if (affichage == nullptr || scoresChampLexical.empty() || !affichage->AAnalyse())
        return 0.0f;
    int const premier = detection.DonneDebut();
    int const dernier = detection.DonneFin();
    // The word over exactly the detection's tokens.
    std::optional<IdMot> id;
    affichage->PourChaqueMot([&](InfoMot const &mot, bool sansCorrection, int p, int d, int) {
        // Both ends must match: for a detection over tokens 4 to 6, a word over 4 to 5 is passed
        // over. The first match wins, since a filled id makes later calls return at once.
        if (id || p != premier || d != dernier)
            return;
        IdMot trouve;
        mot.DonneIdentDicoEtNoMot(trouve, sansCorrection);
        id = trouve;
    });
    if (!id)
        return 0.0f;
    // lower_bound gives the first identifier that is not smaller, which may be another word or the
    // end, so equality is tested before the score is read.
    auto const place = std::lower_bound(scoresChampLexical.begin(), scoresChampLexical.end(), *id, AvantIdMot);
    return place != scoresChampLexical.end() && place->first == *id ? place->second : 0.0f;
}

std::vector<std::pair<std::size_t, int32_t>>
CtrlCorrecteur::ClasseCandidatsChampLexical(std::vector<double> const &pertinences)
{
    // The ranking carries indices into the input, not values. Relevances 2, NaN, 4, 0 and 1 give
    // the pairs (2, 1000), (0, 500) and (4, 250).
    std::vector<std::size_t> gardes;
    // NaN has to go before the sort, because it would break the ordering that the comparison must
    // provide. Keeping only positive values also means the division by the best one below is never
    // by zero.
    for (std::size_t i = 0; i < pertinences.size(); ++i)
        if (std::isfinite(pertinences[i]) && pertinences[i] > 0)
            gardes.push_back(i);
    // Stable, so candidates of equal relevance stay in the order in which they came.
    std::stable_sort(gardes.begin(), gardes.end(),
                     [&](std::size_t a, std::size_t b) { return pertinences[a] > pertinences[b]; });
    std::vector<std::pair<std::size_t, int32_t>> classement;
    if (gardes.empty())
        return classement;
    double const meilleur = pertinences[gardes.front()];
    classement.reserve(gardes.size());
    for (std::size_t i : gardes) {
        double const echelle = std::clamp(1000.0 * pertinences[i] / meilleur, 0.0, 1000.0);
        // The cast truncates: a candidate at two thirds of the best gets 666. One below a
        // thousandth of the best gets 0 but stays in the ranking.
        classement.emplace_back(i, static_cast<int32_t>(echelle));
    }
    return classement;
}

// Filters the document's words down to repeated common and proper nouns, scores each from its
// count and the total number of words, and hands the scores to ClasseCandidatsChampLexical. The
// indices that come back are turned into words again at the end.
std::vector<CtrlCorrecteur::CandidatChampLexical> CtrlCorrecteur::DonneMotsPourChampLexical()
{
    std::vector<sMotPourPrismeMots> mots;
    std::vector<double> pertinences;
    // Clamped before the narrowing, so a negative total becomes 0 and a huge one stays at the
    // maximum instead of wrapping round.
    uint32_t const nbMots = static_cast<uint32_t>(std::clamp<int64_t>(statistiquesTotaux.nbMots, 0, UINT32_MAX));
    for (auto const &entree : statsTotales.motsPrismeMots) {
        sMotPourPrismeMots const &mot = entree.first;
        if (entree.second < 2 || mot.EstNul())
            continue;
        eCategGrossiere const categorie = mot.CategGrossiere();
        if (categorie != kCategGrossiereNomPropre && categorie != kCategGrossiereNomCommun)
            continue;
        if (!mot->EstMotDuMerlace())
            continue;
        InterfaceRovavo_MotResultat *resultat = DonneMotResultat(mot);
        if (resultat == nullptr)
            continue;
        // mots and pertinences are parallel arrays: each word must be pushed together with its
        // relevance, or the indices of the ranking would name the wrong words.
        mots.push_back(mot);
        pertinences.push_back(resultat->DonneScorePertinence(static_cast<uint32_t>(entree.second), nbMots));
    }
    std::vector<CandidatChampLexical> candidats;
    for (auto const &[index, score] : ClasseCandidatsChampLexical(pertinences))
        candidats.push_back({mots[index], score});
    return candidats;
}

// ---- The categories panel ----

std::pair<UniChaine, UniChaine> CtrlCorrecteur::DonneLibellesCategories() const
{
    return {UniChaine(TraduisTexteQuorvel("Autres catégories")),
            UniChaine(TraduisTexteQuorvel("Moins de catégories"))};
}

// Returns null for an index out of range. The pointer leads into the vector of rows, so it holds
// only until rows are added or removed.
CtrlCorrecteur::LigneCategorie const *CtrlCorrecteur::TableCategories::Ligne(int64_t index) const
{
    if (index < 0 || index >= static_cast<int64_t>(lignes.size()))
        return nullptr;
    return &lignes[static_cast<std::size_t>(index)];
}

// Works in two passes, because a row's percentage needs the total of all rows. Rows and counts are
// added to what the table already holds, so a table that is not empty would mix two fillings.
void CtrlCorrecteur::RemplisCategories(bool toutes, TableCategories &table)
{
    Filtre const *categories = Prisme::FiltreCategories();
    if (categories == nullptr)
        return;
    // Counts are limited to the current document only when there are several documents and the
    // statistics are set to the current one.
    bool const parDocument = estMultiDocument && statsDocumentCourant;
    DLocale const locale = contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
    // The panel's language toggle chooses whose categories are counted: with
    // the text's main language alone, "Anglais" kept the French categories.
    eLangue const langueCategories = languePanneau != eLangue::Invalide ? languePanneau : langue;
    for (unsigned int i = 0; i < categories->NbEnfants(); ++i) {
        Filtre const *enfant = categories->EnfantALIndex(i);
        if (enfant == nullptr || !enfant->ActifPourLangue(langueCategories))
            continue;
        LigneCategorie ligne;
        ligne.prisme = enfant;
        // A hidden row is still built and counted, so the percentages do not change when the panel
        // switches between the main categories and all of them.
        ligne.visible = toutes || enfant->EstCategPrincipale();
        UniChaine nom(contextePerso != nullptr ? Localiser(*contextePerso, enfant->DonneChaine())
                                               : LocaliserPourApplication(enfant->DonneChaine()));
        ligne.libelle = nom.Minusculise();
        // A negative count is raised to 0, so it cannot lower the total from which the other rows
        // take their share.
        ligne.nombre = std::max(DonneNbActivesPrisme(enfant, parDocument, documentCourant), 0);
        ligne.texteNombre = UniChaine::DonneNombreFormatay(locale, ligne.nombre);
        table.total += ligne.nombre;
        ++table.nbLignesComptees;
        table.lignes.push_back(std::move(ligne));
    }
    for (LigneCategorie &ligne : table.lignes) {
        // With counts of 30, 50 and 20 the total is 100 and the first share is 0.3. When nothing
        // was counted the share is 0, which avoids dividing by zero.
        double const part = table.total > 0 ? static_cast<double>(ligne.nombre) / static_cast<double>(table.total) : 0;
        ligne.textePourcentage =
            UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(), locale, part, 1, false);
    }
}

// ---- Chosen words and languages ----

void CtrlCorrecteur::MotsChoisisDansListe(std::vector<ElementLDD *> const &elements)
{
    // A set, because a word's row and several of its detections may be selected together and must
    // give the word once.
    std::unordered_set<sMotPourPrismeMots, HacheMotPrismeMots> mots;
    for (ElementLDD *element : elements) {
        if (auto const *noeud = dynamic_cast<NoeudPrismeMots const *>(element)) {
            mots.insert(*noeud->DonneMotPrismeMots());
            continue;
        }
        // An element without children stands as its own single leaf. For a parent, that entry is
        // cleared and replaced by the parent's leaves, of which only word detections are kept.
        std::vector<ElementLDD *> feuilles{element};
        if (auto *parent = dynamic_cast<ElementLDDParent *>(element)) {
            feuilles.clear();
            parent->DonneFeuilles(feuilles);
        }
        for (ElementLDD *feuille : feuilles)
            if (auto const *detection = dynamic_cast<DetectionPrismeMots const *>(feuille))
                mots.insert(*detection->DonneMotPrismeMots());
    }
    // An unchanged choice stops here, before MetsMotsChoisis remakes the marks and moves the
    // selection in the list.
    if (mots == motsChoisis)
        return;
    MetsMotsChoisis(mots);
    if (niveauActualisationStats == 0 && miseAJourGroupee && fenetre != nullptr)
        fenetre->DemandeMiseAJourDifferee();
}

// Replaces the whole choice, then brings the rows, the displays' marks, the statistics views and
// the list selection into line with it.
void CtrlCorrecteur::MetsMotsChoisis(std::unordered_set<sMotPourPrismeMots, HacheMotPrismeMots> const &mots)
{
    motsChoisis = mots;
    // One key may hold several nodes, so each node is tested by its own word. All of them are
    // visited, including those whose word has just left the choice, so that their selected state
    // is cleared.
    for (auto const &[hache, memes] : noeudsMots)
        for (NoeudPrismeMots *noeud : memes) {
            noeud->MetsSelectionne(ContientMot(*noeud->DonneMotPrismeMots()) ? 1 : 0);
            noeud->MarqueChange();
        }
    // The words' highlights are the displays' marks of the prism: redrawing
    // would only paint the marks made for the words chosen before.
    RefaisMarquesAffichages(nullptr, nullptr);
    ActualiseApresChangementStats();
    SelectionnePremierElementListe();
}

void CtrlCorrecteur::PrendsMotsChoisis(std::vector<sMotPourPrismeMots> const &mots)
{
    std::unordered_set<sMotPourPrismeMots, HacheMotPrismeMots> ensemble;
    for (sMotPourPrismeMots const &mot : mots)
        if (!mot.EstNul())
            ensemble.insert(mot);
    MetsMotsChoisis(ensemble);
    // Must come after MetsMotsChoisis, which ends by selecting the first element of the list; this
    // call then moves to the row of a chosen word.
    SelectionneMotChoisi();
}

// Searches the rows under the words prism for the first one whose word is chosen and shows it.
// When no row matches, the list is left as it was.
void CtrlCorrecteur::SelectionneMotChoisi()
{
    Filtre const *mots = Prisme::FiltreMots();
    if (mots == nullptr)
        return;
    ElementLDD *choisi = PremierElementListe(DonneNoeudPrisme(mots, eLangue::Invalide), [this](ElementLDD const *e) {
        auto const *noeud = dynamic_cast<NoeudPrismeMots const *>(e);
        return noeud != nullptr && ContientMot(*noeud->DonneMotPrismeMots());
    });
    if (choisi != nullptr)
        MontreElementDansListe(choisi, true);
}

void CtrlCorrecteur::MetsOptionPrismeMots(int32_t valeur)
{
    // Stored before the prism change so that the change already runs with the new mode. The chosen
    // word's row is looked for only afterwards, among the rows that result.
    modePrismeMots = valeur;
    ChangePrismeCourant(Prisme::FiltreMots(), true, false);
    SelectionneMotChoisi();
}

void CtrlCorrecteur::MetsOptionEtymologie(int valeur)
{
    // Kept even when there is no etymology filter; only the prism change and the search for a
    // chosen origin's row are then skipped.
    optionEtymologie = valeur;
    Filtre const *etymologie = Prisme::FiltreEtymologie();
    if (etymologie == nullptr)
        return;
    ChangePrismeCourant(etymologie, true, false);
    ElementLDD *choisie = PremierElementListe(DonneNoeudPrisme(etymologie, eLangue::Invalide), [this](ElementLDD const *e) {
        auto const *noeud = dynamic_cast<NoeudLangueEtymo const *>(e);
        return noeud != nullptr && originesChoisies.count(noeud->DonneCodeOrigine()) != 0;
    });
    if (choisie != nullptr)
        MontreElementDansListe(choisie, true);
}

// Rows that are not origin rows are ignored, so a selection made only of such rows, or an empty
// one, clears the chosen origins. The same set as before causes no work.
void CtrlCorrecteur::LanguesChoisiesDansListe(std::vector<ElementLDD *> const &elements)
{
    std::set<uint16_t> origines;
    for (ElementLDD *element : elements)
        if (auto const *noeud = dynamic_cast<NoeudLangueEtymo const *>(element))
            origines.insert(noeud->DonneCodeOrigine());
    if (origines == originesChoisies)
        return;
    originesChoisies = std::move(origines);
    RefaisMarquesAffichages(nullptr, nullptr);
    ActualiseApresChangementStats();
}

// ---- Passages over several sentences ----

void CtrlCorrecteur::SupprimePassage::operator()(DetectionIntervalleMultiphrase *passage) const { delete passage; }

// Orders passages by start display, first token, end display, last token and prism. Displays are
// compared by creation number, not by address, so the order does not depend on memory layout.
// Passages with equal keys count as the same one, so none of these values may change while a
// passage is stored.
bool CtrlCorrecteur::OrdrePassages::operator()(Passage const &a, Passage const &b) const
{
    auto const cle = [](DetectionIntervalleMultiphrase const &p) {
        Affichage const *debut = p.DonneAffichage();
        Affichage const *fin = p.DonneAffichageFin();
        return std::make_tuple(debut != nullptr ? debut->DonneNumeroCreation() : 0ull, p.DonneDebut(),
                               fin != nullptr ? fin->DonneNumeroCreation() : 0ull, p.DonneFin(),
                               p.DonneFiltreDetection() != nullptr ? IdPrisme(p.DonneFiltreDetection()).DonneMot()
                                                                    : uint16_t(0));
    };
    return cle(*a) < cle(*b);
}

// Returns the stored passage, whether new or already present, or null when the bounds are refused.
// The collection keeps ownership, so the pointer holds only until the passage is erased.
DetectionIntervalleMultiphrase *CtrlCorrecteur::AjouteDetectionIntervalle(Affichage *debut, Affichage *fin,
                                                                          int premier, int dernier,
                                                                          Filtre const *prisme)
{
    if (debut == nullptr || fin == nullptr || prisme == nullptr || premier < 0 || dernier < 0)
        return nullptr;
    // Token numbers belong to a display, so their order means something only within one. Tokens 7
    // to 3 are refused in the same display, but are fine from token 7 of one display to token 3 of
    // another.
    if (debut == fin && dernier < premier)
        return nullptr;
    Passage nouveau(new DetectionIntervalleMultiphrase(debut, fin, premier, dernier, prisme));
    // After the move nouveau must not be used, even if the insertion was refused; the code below
    // goes through place.
    auto const [place, insere] = detectionsMultiphrases.insert(std::move(nouveau));
    // Done before the early return, so that a passage which already existed is also recorded as
    // found.
    if (passagesRetrouves != nullptr)
        passagesRetrouves->insert(place->get());
    if (!insere)
        return place->get();
    // Reached only for a new passage, since a repeated one already went through this step and
    // would be added to its node twice.
    if (ElementLDDParent *noeud = DonneNoeudDetection(**place))
        noeud->AjouteEnfant(place->get());
    return place->get();
}

namespace {

// The kind of a quotation sign for pairing: which closing sign answers which
// opening one. Single curly quotes are left out: "’" is far more often an
// apostrophe than a closing quote, and pairing it would join unrelated words.
enum class SorteGuillemet { Aucune, Francais, FrancaisSimple, Anglais, Droit };

struct SigneGuillemet {
    SorteGuillemet sorte = SorteGuillemet::Aucune;
    bool ouvrant = false;
    bool fermant = false;
};

// The opening signs “ and „ share one kind, so ” closes either. The straight quote is both opening
// and closing, which leaves the choice to the caller. Any other character gives the kind Aucune
// and is skipped.
SigneGuillemet LisSigneGuillemet(char16_t c)
{
    switch (c) {
    case u'«': return {SorteGuillemet::Francais, true, false};
    case u'»': return {SorteGuillemet::Francais, false, true};
    case u'‹': return {SorteGuillemet::FrancaisSimple, true, false};
    case u'›': return {SorteGuillemet::FrancaisSimple, false, true};
    case u'“':
    case u'„': return {SorteGuillemet::Anglais, true, false};
    case u'”': return {SorteGuillemet::Anglais, false, true};
    case u'"': return {SorteGuillemet::Droit, true, true};
    default: return {};
    }
}

} // namespace

// A closing sign answers the innermost open sign of its kind; the signs
// opened inside it and never closed are dropped. A straight quote closes the
// innermost open straight quote, or opens one. Quotations may run over
// several sentences and paragraphs; one still open at the document's end
// makes no pair.
void CtrlCorrecteur::CalculeGuillemetsDocuments()
{
    struct Ouvert {
        SorteGuillemet sorte;
        int32_t position;
    };
    // Grouped by document, so an opening sign left open in one document cannot be closed by a sign
    // in the next.
    std::unordered_map<int32_t, std::vector<Affichage *>> parDocument;
    for (Affichage *affichage : affichages)
        if (affichage != nullptr && affichage->EstAnalysee())
            parDocument[affichage->DonneIndexZone()].push_back(affichage);
    guillemetsParDocument.clear();
    for (auto &[document, liste] : parDocument) {
        // Pairing depends on meeting the signs in text order, so the displays are sorted by their
        // start before any token is read.
        std::stable_sort(liste.begin(), liste.end(), [](Affichage const *a, Affichage const *b) {
            return a->DonneDebutDansTexte() < b->DonneDebutDansTexte();
        });
        std::vector<Ouvert> ouverts;
        std::vector<std::pair<int32_t, int32_t>> paires;
        for (Affichage *affichage : liste) {
            for (int jeton = 0; jeton < affichage->DonneNbJetons(); ++jeton) {
                UniChaine const texte = affichage->DonneTexteJetons(jeton, jeton);
                if (texte.Texte().size() != 1)
                    continue;
                SigneGuillemet const signe = LisSigneGuillemet(texte.Texte().front());
                if (signe.sorte == SorteGuillemet::Aucune || !EstJetonGuillemet(*affichage, jeton))
                    continue;
                int debut = 0;
                int fin = 0;
                if (!affichage->DonneBornesJetons(jeton, jeton, debut, fin, false))
                    continue;
                auto const ouvert = std::find_if(ouverts.rbegin(), ouverts.rend(),
                                                 [&signe](Ouvert const &o) { return o.sorte == signe.sorte; });
                // Closing is tried before opening because a straight quote can do both; the other
                // order would never close one. A purely closing sign with no partner is ignored.
                if (signe.fermant && ouvert != ouverts.rend()) {
                    paires.emplace_back(ouvert->position, debut);
                    // The base of a reverse iterator lies one past its element, hence std::prev.
                    // With « open at 5 and “ at 12, a » at 30 records (5, 30) and erases both, so
                    // a later ” does not pair with the one at 12.
                    ouverts.erase(std::prev(ouvert.base()), ouverts.end());
                } else if (signe.ouvrant) {
                    ouverts.push_back({signe.sorte, debut});
                }
            }
        }
        // Inner quotations close first and are recorded first: (12, 20) comes before (5, 30).
        // Sorting puts the pairs back in order of their opening sign.
        std::sort(paires.begin(), paires.end());
        if (!paires.empty())
            guillemetsParDocument.emplace(document, std::move(paires));
    }
}

void CtrlCorrecteur::AjouteGuillemetsAffichage(Affichage *affichage, bool depuisDebut)
{
    Filtre const *prisme = Prisme::FiltreEntreGuillemets();
    if (affichage == nullptr || prisme == nullptr || !affichage->EstAnalysee())
        return;
    auto const paires = guillemetsParDocument.find(affichage->DonneIndexZone());
    if (paires == guillemetsParDocument.end())
        return;
    int const debutAffichage = affichage->DonneDebutCourant();
    int const finAffichage = debutAffichage + affichage->DonneLongueurTexte();
    // The mark's token, when the position lies on a quotation mark of an
    // analysed display; -1 otherwise.
    auto const jetonGuillemet = [this](int position, Affichage *&porteur) {
        porteur = DonneAffichagePourPosition(position, false, nullptr);
        if (porteur == nullptr || !porteur->EstAnalysee())
            return -1;
        int const jeton = porteur->NoJetonPourPosition(position);
        if (jeton < 0 || jeton >= porteur->DonneNbJetons() || !EstJetonGuillemet(*porteur, jeton))
            return -1;
        return jeton;
    };
    for (auto const &[ouverture, fermeture] : paires->second) {
        if (fermeture <= ouverture || fermeture <= debutAffichage || ouverture >= finAffichage)
            continue;
        // For a display covering 100 to 150, a pair (90, 120) is taken only with depuisDebut,
        // while (120, 170) is taken either way.
        if (ouverture < debutAffichage && !depuisDebut)
            continue;
        Affichage *premier = nullptr;
        Affichage *dernier = nullptr;
        // The stored positions are checked again against the displays' present tokens. A pair with
        // an end that does not fall on a quotation mark makes no passage.
        int const jetonOuvrant = jetonGuillemet(ouverture, premier);
        int const jetonFermant = jetonGuillemet(fermeture, dernier);
        if (jetonOuvrant < 0 || jetonFermant < 0)
            continue;
        // A quotation that touches several displays may be offered once for each;
        // AjouteDetectionIntervalle then returns the passage already stored.
        AjouteDetectionIntervalle(premier, dernier, jetonOuvrant, jetonFermant, prisme);
    }
}

void CtrlCorrecteur::AjoutePassagesLangueDocument(int document)
{
    if (ctrlCorr == nullptr || languesAffichees == 0)
        return;
    // The main language is the one with the larger share of the document;
    // none while neither has a share.
    std::optional<int32_t> const zone = estMultiDocument ? std::optional<int32_t>(document) : std::nullopt;
    std::vector<double> const parts = ctrlCorr->DonnePourcentagesLangues(zone);
    eLangue principale = eLangue::Invalide;
    // Index 1 is the French share and index 2 the English one. At 70 against 30, French is the
    // main language and only English passages are made; at equal shares neither is left out.
    if (parts.size() >= 3 && parts[1] != parts[2])
        principale = parts[1] > parts[2] ? eLangue::Francais : eLangue::Anglais;
    for (eLangue l : {eLangue::Francais, eLangue::Anglais}) {
        if ((languesAffichees & (1 << static_cast<int>(l))) == 0 || l == principale)
            continue;
        std::vector<std::pair<int32_t, int32_t>> passages;
        // The engine reads window positions from its sentences.
        AppliqueDecalageEnAttente();
        ctrlCorr->DonneEmpansLangueIntervalle(l, passages, static_cast<int32_t>(affichages.Taille()),
                                              static_cast<uint32_t>(languesAAfficher), document);
        for (auto const &[a, b] : passages) {
            if (b <= a)
                continue;
            Affichage *premier = nullptr;
            Affichage *dernier = nullptr;
            DonneAffichagesPourIntervalle(a, b, premier, dernier);
            if (premier == nullptr || dernier == nullptr)
                continue;
            // The end b is exclusive, so the last token is found from b - 1: a range from 10 to 25
            // uses positions 10 and 24. A negative token number is refused by
            // AjouteDetectionIntervalle.
            AjouteDetectionIntervalle(premier, dernier, premier->NoJetonPourPosition(a),
                                      dernier->NoJetonPourPosition(b - 1), Prisme::FiltreLangues());
        }
    }
}

void CtrlCorrecteur::AjoutePassagesLangue()
{
    if (!estMultiDocument) {
        AjoutePassagesLangueDocument(documentCourant);
        return;
    }
    // Many displays share a document, so the set makes each document's passages be computed once,
    // at its first display.
    std::set<int> vus;
    for (Affichage *affichage : affichages)
        if (vus.insert(affichage->DonneIndexZone()).second)
            AjoutePassagesLangueDocument(affichage->DonneIndexZone());
}

void CtrlCorrecteur::VideDetectionsMultiphrases() { detectionsMultiphrases.clear(); }

void CtrlCorrecteur::OubliePassagesDe(Affichage const *affichage)
{
    // A passage is tied to the displays of its two ends. A display lying wholly between them does
    // not match, here or in APassageDans.
    OubliePassagesSi([affichage](DetectionIntervalleMultiphrase const &passage) {
        return passage.DonneAffichage() == affichage || passage.DonneAffichageFin() == affichage;
    });
}

bool CtrlCorrecteur::APassageDans(Affichage const *affichage) const
{
    return std::any_of(detectionsMultiphrases.begin(), detectionsMultiphrases.end(), [affichage](Passage const &p) {
        return p->DonneAffichage() == affichage || p->DonneAffichageFin() == affichage;
    });
}

void CtrlCorrecteur::OubliePassagesSi(std::function<bool(DetectionIntervalleMultiphrase const &)> const &accepte)
{
    for (auto it = detectionsMultiphrases.begin(); it != detectionsMultiphrases.end();) {
        if (!accepte(**it)) {
            ++it;
            continue;
        }
        // The row goes with its passage: the list must not keep it selected.
        if (elementSelectionneListe == it->get())
            elementSelectionneListe = nullptr;
        // Erasing destroys the passage, so the selection had to be compared and cleared first.
        // erase returns the next element, which is why the iterator advances by hand only when a
        // passage is kept.
        it = detectionsMultiphrases.erase(it);
        passagesModifies = true;
    }
}

// Highlights the stored passages of the prism in view. With premier null the whole current
// document is covered; with only dernier null, the range is that of premier alone.
void CtrlCorrecteur::SurligneIntervallesPrisme(Affichage const *premier, Affichage const *dernier)
{
    Filtre const *principal = DonneFiltreAffichage();
    if (principal == nullptr)
        return;
    // The quotations prism is a section of its main filter: its passages show
    // while that filter is current and the section's box is ticked.
    Filtre const *guillemets = Prisme::FiltreEntreGuillemets();
    Filtre const *prisme = nullptr;
    if (guillemets != nullptr && guillemets->DescendantDeOuEgal(principal) &&
        DonneEtatCochePrisme(guillemets->DonneId()) != 0)
        prisme = guillemets;
    else if (principal == Prisme::FiltreLangues() && languesAffichees != 0)
        prisme = principal;
    if (prisme == nullptr)
        return;
    int debutPlage = 0;
    int finPlage = 0;
    if (premier != nullptr) {
        debutPlage = premier->DonneDebutCourant();
        Affichage const *fin = dernier != nullptr ? dernier : premier;
        finPlage = fin->DonneDebutCourant() + fin->DonneLongueurTexte();
    }
    CouleurSurlignage couleur = kSansCouleur;
    if (prisme->EstColore()) {
        CouleurFiltre const c = prisme->DonneCouleurSurlignes();
        couleur = CouleurSurlignage::RVB(c.rouge, c.vert, c.bleu);
    }
    for (Passage const &passage : detectionsMultiphrases) {
        // A passage with a non-zero state is left out only while ignored detections are hidden.
        if (passage->DonneFiltreDetection() != prisme || (MasqueDetectionsIgnorees() && passage->DonneEtat() != 0))
            continue;
        if (!AffichageDuDocumentCourant(passage->DonneAffichage()))
            continue;
        int debut = 0;
        int fin = 0;
        passage->DonneBornesDansPhraseDetection(debut, fin);
        if (fin <= debut)
            continue;
        // The ranges are half-open: for 100 to 150, a passage starting at 150 is skipped. One from
        // 140 to 170 is kept and highlighted over its full length, not cut at 150.
        if (premier != nullptr && (fin <= debutPlage || debut >= finPlage))
            continue;
        SurligneIntervalle(debut, fin, couleur, OptionsSurlignage{}, passage.get());
    }
}

// ---- The free search's text ----

void CtrlCorrecteur::MetsTexteRechercheLibre(UniChaine const &texte)
{
    // The order matters: the statistics are recomputed for the new text before the views are
    // refreshed, which would otherwise show the counts of the previous search.
    texteRecherche = texte;
    RecalculeStatistiquesPrismes();
    ActualiseApresChangementStats();
}
