/*
 * Counts a text's words sentence by sentence, derives its principal lexical fields from the
 * counts, and keeps a mirror of the graph announced to a client: root, fields, joins carrying a
 * strength, words, occurrences. Inserting or removing a sentence changes the counts first, then
 * TraiteChampsLexicaux compares the new choice of fields with the previous one and gathers the
 * differences in one MajGraphe. The mirror changes through small helpers that record how to undo
 * themselves, so a failed update can be rolled back. Sentences inserted while sending is off wait
 * in a set and are taken in when it is turned on. The link vectors must stay sorted, since lookups
 * in them are binary searches.
 */
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include <boost/uuid/random_generator.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

using correcteur::analyse::AttributsChaine;
using correcteur::analyse::AttributsChampLexical;
using correcteur::analyse::AttributsFloat;
using correcteur::analyse::AttributsIdentPrisme;
using correcteur::analyse::AttributsOccurrence;
using correcteur::analyse::Lien;
using correcteur::analyse::MajGraphe;
using correcteur::analyse::Noeud;
using correcteur::incremental::IterateurInfoMotsTexte;
using correcteur::incremental::IterateurPhrases;

namespace {

// The principal fields of a text are at most this many.
constexpr std::size_t kNbMaxChampsPrincipaux = 15;
// A field whose score moves by no more than this keeps its announced score.
constexpr double kEcartScoreSignificatif = 0.0001;

// One generator per thread, because a boost generator must not be used by several threads at once
// without a lock.
boost::uuids::uuid TireUuidSysteme()
{
    // Draws from the system's cryptographic source; throws entropy_error on failure.
    thread_local boost::uuids::random_generator generateur;
    return generateur();
}

nbk::ChaineN VersChaineN(UniChaine const &texte)
{
    return nbk::ChaineN(std::u16string_view(texte.Donnees(), static_cast<std::size_t>(texte.Longueur())));
}

// Reads two bytes with the low one first: 0x34 then 0x12 gives 0x1234.
uint16_t Lis16(InfoMot::Etymologie const &e, int position)
{
    return static_cast<uint16_t>(e.octets[position] | (e.octets[position + 1] << 8));
}

bool EstVide(MajGraphe const &maj)
{
    return maj.suppressionRacines.empty() && maj.suppressionLiens.empty() && maj.suppressionNoeuds.empty() &&
           maj.nouveauxNoeuds.empty() && maj.nouveauxLiens.empty() && maj.nouvellesRacines.empty();
}

// The range of the links whose parent is the node (the nil UUID is the smallest).
std::pair<std::size_t, std::size_t> PlageEnfants(std::vector<GrapheMetadonnees::Lien> const &liens,
                                                 boost::uuids::uuid const &parent)
{
    // The vector is sorted by parent, then child, so the search with a nil child lands on the
    // parent's first link. A parent without links gives an empty range. Indices are returned
    // because callers erase from the same vector while they walk the range.
    auto const debut = std::lower_bound(liens.begin(), liens.end(), GrapheMetadonnees::Lien{parent, {}});
    auto fin = debut;
    while (fin != liens.end() && fin->first == parent)
        ++fin;
    return {static_cast<std::size_t>(debut - liens.begin()), static_cast<std::size_t>(fin - liens.begin())};
}

// Calls action(IdMot, first token, strength) for each word information of the
// sentence's current analysis whose word belongs to the field (as the lexical-field
// function gave it); a word met twice gives two calls. A sentence without analysis
// has no word.
template <typename Action>
void PourChaqueMotDuChampLexicalDansPhrase(AccumulateurMotsPourPrismeMots::ChampLexical const &champ, IterateurPhrases const &phrase,
                          Action &&action)
{
    ResAnalyse *analyse = phrase->analyse.get();
    if (analyse == nullptr || champ.empty())
        return;
    analyse->PourChaqueInfoMotArbreCourant([&](uint64_t, bool, int premierJeton, int, int, InfoMot *info) {
        if (info == nullptr)
            return;
        IdMot id;
        info->DonneIdentDicoEtNoMot(id, false);
        auto const trouve = champ.find(id);
        if (trouve != champ.end())
            action(trouve->first, premierJeton, trouve->second);
    });
}

} // namespace

// rappelOccurrences and rappelMotsRetires may be empty, as they are tested before use.
// rappelMajGraphe and the three functions are called without a test and must be set.
AccumulateurMotsPourPrismeMots::AccumulateurMotsPourPrismeMots(FctDonneChampLexical fctDonneChampLexical,
                                                               FctDonneNbMots fctDonneNbMots,
                                                               FctPreteMotRes fctPreteMotRes, Rappels rappels)
    : fctDonneChampLexical(std::move(fctDonneChampLexical)), fctDonneNbMots(std::move(fctDonneNbMots)),
      fctPreteMotRes(std::move(fctPreteMotRes)), rappelOccurrences(std::move(std::get<0>(rappels))),
      rappelMotsRetires(std::move(std::get<1>(rappels))), rappelMajGraphe(std::move(std::get<2>(rappels))),
      sourceUuid(TireUuidSysteme)
{
}

AccumulateurMotsPourPrismeMots::~AccumulateurMotsPourPrismeMots() = default;

// An empty source brings back the system draw, so sourceUuid can always be called. A source must
// give distinct identifiers: EntreNoeud replaces the data of a node whose identifier is already in
// use.
void AccumulateurMotsPourPrismeMots::MetsSourceUuid(SourceUuid source)
{
    sourceUuid = source ? std::move(source) : SourceUuid(TireUuidSysteme);
}

// ---- Sentences ----

void AccumulateurMotsPourPrismeMots::InserePhrase(IterateurPhrases phrase)
{
    // While sending is off, the sentence touches neither the counts nor the graph.
    if (!envoiDetectionsPrismesGlobales) {
        phrasesEnAttente.insert(phrase);
        return;
    }
    // One set serves all the fields of this sentence: a word belonging to two fields has a single
    // node, so its occurrences must be created once.
    EnsembleIdMot dejaTraites;
    InserePhraseReel(phrase, dejaTraites);
}

void AccumulateurMotsPourPrismeMots::InserePhraseReel(Phrase const &phrase, EnsembleIdMot &dejaTraites)
{
    // The counts come first: the choice of fields reads them, and the walk of a new field skips
    // any sentence that has no entry in motsParPhrase yet.
    AccumuleMotsPourPhrase(phrase);
    TraiteChampsLexicaux(phrase, dejaTraites, true);
}

void AccumulateurMotsPourPrismeMots::LiberePhrase(IterateurPhrases phrase)
{
    // A waiting sentence was never counted, so leaving the set is enough. One accumulated before
    // sending was turned off is not in the set and goes through the full removal.
    if (!envoiDetectionsPrismesGlobales && phrasesEnAttente.erase(phrase) != 0)
        return;
    LiberePhraseReel(phrase);
}

// The counts go first, so the fields are chosen as if the sentence were gone. Its analysis must
// still be present, because the graph update walks its words to find what to withdraw.
void AccumulateurMotsPourPrismeMots::LiberePhraseReel(Phrase const &phrase)
{
    OublieMotsPourPhrase(phrase);
    EnsembleIdMot dejaTraites;
    TraiteChampsLexicaux(phrase, dejaTraites, false);
}

void AccumulateurMotsPourPrismeMots::ChangeActivationEnvoiDetectionsPrismesGlobales(bool actif)
{
    if (actif == envoiDetectionsPrismesGlobales)
        return;
    envoiDetectionsPrismesGlobales = actif;
    if (!actif)
        return;

    // The root is announced alone and before any sentence is taken, since the links of the fields
    // sent later name it as their parent.
    MajGraphe racine;
    racine.nouveauxNoeuds.push_back(
        Noeud{graphe.racine, AttributsIdentPrisme{Prisme::FiltreChampsLexicaux()->DonneIdUnique()}});
    racine.nouvellesRacines.push_back(graphe.racine);
    rappelMajGraphe(std::move(racine));

    // Each waiting sentence is taken as if it were inserted now, with an update of
    // its own: the walks of new fields show the sentences accumulated so far, and
    // each later sentence adds its own occurrences. It leaves the waiting set as it
    // is taken, so that a failure never leaves an accumulated sentence waiting to
    // be accumulated again.
    while (!phrasesEnAttente.empty()) {
        // Copied, because the erase destroys the element held by the set.
        Phrase const phrase = *phrasesEnAttente.begin();
        phrasesEnAttente.erase(phrasesEnAttente.begin());
        EnsembleIdMot dejaTraites;
        InserePhraseReel(phrase, dejaTraites);
    }
}

// The graph mirror and champsPrincipaux are kept, as they describe what was already sent. The next
// sentence treated compares its fields with them and withdraws those no longer chosen.
void AccumulateurMotsPourPrismeMots::Raz()
{
    phrasesEnAttente.clear();
    nbOccurrencesMots.clear();
    motsParPhrase.clear();
}

// Looks at the graph side alone; word counts and waiting sentences have no part in the answer.
bool AccumulateurMotsPourPrismeMots::ChLexEstVide() const
{
    return graphe.metadonnees.empty() && graphe.liens.empty() && champsPrincipaux.empty() && noeudsChamps.empty() &&
           noeudsMots.empty() && liensMetadonnees.empty() && liensMotsChamps.empty();
}

AccumulateurMotsPourPrismeMots::ChampLexical
AccumulateurMotsPourPrismeMots::DonneMotsDuChampLexical(InterfaceRovavo_MotResultat &mot) const
{
    return fctDonneChampLexical(mot);
}

// Counts the words of the sentence's current analysis in the text's table and in the sentence's
// own, then hands their positions to rappelOccurrences, with details for the words new to the
// text.
void AccumulateurMotsPourPrismeMots::AccumuleMotsPourPhrase(Phrase const &phrase)
{
    std::vector<OccurrenceMotPourPrismeMots> occurrences;
    std::vector<DetailsMotPourPrismeMots> details;
    // The entry is created even for a sentence without analysis or words: its presence is what
    // marks a sentence as accumulated.
    auto &motsPhrase = motsParPhrase[phrase];

    if (ResAnalyse *analyse = phrase->analyse.get()) {
        analyse->PourChaqueInfoMotArbreCourant(
            [&](uint64_t, bool graphieChoisie, int premierJeton, int dernierJeton, int, InfoMot *info) {
                if (info == nullptr)
                    return;
                bool const sansGraphie = !graphieChoisie;
                eLangue const langue = info->DonneLangue();
                bool const pourPrisme = info->EstMotPourPrismeMots(sansGraphie);
                std::vector<EtymologieMot> etymologies;
                int const type = info->DonneTypeLexical();
                // Etymologies are asked for lexical types 1 to 5 in French or English; other words
                // keep an empty list and are retained only if they count for the prism.
                if (type >= 1 && type <= 5 && (langue == eLangue::Francais || langue == eLangue::Anglais)) {
                    std::vector<InfoMot::Etymologie> enregistrements;
                    info->DonneEtymologies(enregistrements, sansGraphie);
                    etymologies.reserve(enregistrements.size());
                    for (auto const &e : enregistrements)
                        etymologies.push_back(EtymologieMot{Lis16(e, 4), Lis16(e, 6), Lis16(e, 8)});
                }
                bool const aEtymologies = !etymologies.empty();
                // Either reason is enough to keep a word, so nbOccurrencesMots also holds words
                // that interest the etymologies alone.
                if (!pourPrisme && !aEtymologies)
                    return;

                // Every record of the word shares the key the text first knew it by.
                auto [compte, nouveau] = nbOccurrencesMots.try_emplace(sMotPourPrismeMots(sansGraphie, info), 0);
                sMotPourPrismeMots const &cle = compte->first;
                // Details go out once, when the word enters the table. If its count later drops to
                // 0 and it comes back, it is new again and they are sent again.
                if (nouveau)
                    details.push_back(
                        DetailsMotPourPrismeMots{cle, pourPrisme, aEtymologies, langue, std::move(etymologies)});
                ++compte->second;
                // This per-sentence count is what OublieMotsPourPhrase subtracts later, so it must
                // rise together with the text's count.
                ++motsPhrase[cle];
                occurrences.push_back(
                    OccurrenceMotPourPrismeMots{IterateurInfoMotsTexte(phrase, premierJeton), dernierJeton, cle});
            });
    }

    if (rappelOccurrences && !occurrences.empty())
        rappelOccurrences(phrase, occurrences, details);
}

// Undoes AccumuleMotsPourPhrase from the counts recorded then, without reading the analysis. A
// sentence that was never accumulated changes nothing and triggers no callback.
void AccumulateurMotsPourPrismeMots::OublieMotsPourPhrase(Phrase const &phrase)
{
    auto const entree = motsParPhrase.find(phrase);
    if (entree == motsParPhrase.end())
        return;
    std::vector<sMotPourPrismeMots> retires;
    for (auto const &[mot, nb] : entree->second) {
        auto const compte = nbOccurrencesMots.find(mot);
        if (compte == nbOccurrencesMots.end())
            continue;
        // A word counted 5 times in the text and 2 times here stays with 3; one counted 2 and 2
        // reaches 0, is erased and is reported as withdrawn.
        compte->second -= nb;
        if (compte->second < 1) {
            retires.push_back(mot);
            nbOccurrencesMots.erase(compte);
        }
    }
    // The callback runs whenever the sentence had words, even if none of them left the text and
    // the list is empty.
    if (rappelMotsRetires && !entree->second.empty())
        rappelMotsRetires(phrase, retires);
    // Erased last, since the loop and the test above read the entry.
    motsParPhrase.erase(entree);
}

// ---- Principal fields ----

std::vector<MotEtFrequence> AccumulateurMotsPourPrismeMots::DonneChampLexicauxPrincipaux() const
{
    // Scores the nouns seen at least twice, keeps the fifteen strongest and returns them sorted by
    // identifier, with scores scaled so that the best is 1000.
    uint32_t const nbMots = fctDonneNbMots();
    std::vector<MotEtFrequence> champs;
    champs.reserve(nbOccurrencesMots.size());
    // One field per dictionary word: the keys of a word read under two
    // categories (a proper noun and a common noun) are one field, the stronger.
    std::map<IdMot, std::size_t> champParId;
    double maximum = 0.0;
    for (auto const &[mot, nb] : nbOccurrencesMots) {
        if (nb <= 1)
            continue;
        eCategGrossiere const categ = mot.CategGrossiere();
        if (categ != kCategGrossiereNomPropre && categ != kCategGrossiereNomCommun)
            continue;
        if (!mot->EstMotDuMerlace())
            continue;
        // A word the lender has no result for cannot head a field.
        InterfaceRovavo_MotResultat *resultat = fctPreteMotRes(mot);
        if (resultat == nullptr)
            continue;
        double const score = resultat->DonneScorePertinence(static_cast<uint32_t>(nb), nbMots);
        if (score > 0.0) {
            auto const [place, nouveau] = champParId.try_emplace(resultat->DonneIdMot(), champs.size());
            if (nouveau)
                champs.push_back(MotEtFrequence{mot, resultat, score});
            else if (score > champs[place->second].frequence)
                champs[place->second] = MotEtFrequence{mot, resultat, score};
            // The maximum covers all the candidates. The strongest one always survives the cut to
            // fifteen, so a non-empty result contains a score of 1000.
            maximum = std::max(maximum, score);
        }
    }

    // The comparison is reversed on purpose: standard heaps put the greatest element in front, so
    // here the front is the weakest field kept.
    auto const plusFaible = [](MotEtFrequence const &a, MotEtFrequence const &b) { return a.frequence > b.frequence; };
    if (champs.size() > kNbMaxChampsPrincipaux) {
        // The first fifteen in word order, each later candidate taking the place of
        // the weakest kept one only when it scores strictly more.
        std::make_heap(champs.begin(), champs.begin() + kNbMaxChampsPrincipaux, plusFaible);
        for (std::size_t i = kNbMaxChampsPrincipaux; i < champs.size(); ++i) {
            if (champs[i].frequence > champs.front().frequence) {
                // pop_heap moves the weakest field to the last of the fifteen places, the swap
                // puts the candidate there, and push_heap restores the heap.
                std::pop_heap(champs.begin(), champs.begin() + kNbMaxChampsPrincipaux, plusFaible);
                std::swap(champs[kNbMaxChampsPrincipaux - 1], champs[i]);
                std::push_heap(champs.begin(), champs.begin() + kNbMaxChampsPrincipaux, plusFaible);
            }
        }
        champs.resize(kNbMaxChampsPrincipaux);
    }

    std::vector<std::pair<IdMot, MotEtFrequence>> parId;
    parId.reserve(champs.size());
    for (auto &champ : champs)
        parId.emplace_back(champ.resultat->DonneIdMot(), std::move(champ));
    // TraiteChampsLexicaux merges this list with the previous one and relies on both being in
    // identifier order.
    std::sort(parId.begin(), parId.end(), [](auto const &a, auto const &b) { return a.first < b.first; });
    champs.clear();
    for (auto &[id, champ] : parId) {
        // Scaled to the maximum and cut to a whole number: scores 10, 3 and 2.5 become 1000, 300
        // and 250. A change of the best score can therefore move the others too.
        champ.frequence =
            maximum != 0.0 ? static_cast<double>(static_cast<uint32_t>(champ.frequence * 1000.0 / maximum)) : 0.0;
        champs.push_back(std::move(champ));
    }
    return champs;
}

// Walks the old and new principal fields side by side, turns the differences into one update, and
// sends it if it holds anything. The sentence's counts must already be up to date.
void AccumulateurMotsPourPrismeMots::TraiteChampsLexicaux(Phrase const &phrase, EnsembleIdMot &dejaTraites,
                                                          bool insertion)
{
    std::vector<MotEtFrequence> const nouveaux = DonneChampLexicauxPrincipaux();
    MajGraphe maj;
    // Steps left from an earlier update must not be undone with this one.
    annulations.etapes.clear();
    std::vector<ChampPrincipal> remplaces;
    bool remplace = false;
    try {
        std::vector<IdMot> idsNouveaux;
        idsNouveaux.reserve(nouveaux.size());
        for (auto const &champ : nouveaux)
            idsNouveaux.push_back(champ.resultat->DonneIdMot());
        std::vector<IdMot> idsAnciens;
        idsAnciens.reserve(champsPrincipaux.size());
        for (auto const &champ : champsPrincipaux)
            idsAnciens.push_back(champ.mot->DonneIdMot());

        auto const retireAncien = [&](std::size_t j) {
            // A field whose word has no result any more leaves with the joins
            // recorded for it; the walk of the sentence needs the result.
            if (InterfaceRovavo_MotResultat *resultat = fctPreteMotRes(champsPrincipaux[j].mot))
                SupprimeChLex(phrase, *resultat, insertion, maj);
            else
                RetireJointuresEtChamp(idsAnciens[j], maj);
        };
        // A merge of two sorted lists: with old fields A and C and new fields B and C, A is
        // withdrawn, B is added and C is updated. At each step the smaller identifier goes first.
        std::size_t i = 0, j = 0;
        while (i < nouveaux.size() || j < champsPrincipaux.size()) {
            if (j >= champsPrincipaux.size() || (i < nouveaux.size() && idsNouveaux[i] < idsAnciens[j])) {
                AjouteNouveauChLex(phrase, *nouveaux[i].resultat, nouveaux[i].frequence, dejaTraites, insertion, maj);
                ++i;
            } else if (i >= nouveaux.size() || idsAnciens[j] < idsNouveaux[i]) {
                retireAncien(j);
                ++j;
            } else {
                // The node is announced again only when its score moved, but the sentence's words
                // are updated in either case.
                if (std::abs(nouveaux[i].frequence - champsPrincipaux[j].force) > kEcartScoreSignificatif)
                    MajChLexPrincipal(nouveaux[i], maj);
                MajChLex(phrase, *nouveaux[i].resultat, dejaTraites, insertion, maj);
                ++i;
                ++j;
            }
        }

        std::vector<ChampPrincipal> choix;
        choix.reserve(nouveaux.size());
        for (auto const &champ : nouveaux)
            choix.push_back(ChampPrincipal{champ.mot, champ.frequence});
        // The new choice is in place before the callback runs; the old one is kept aside so that a
        // throwing callback can be followed by a full return to the previous state.
        remplaces = std::exchange(champsPrincipaux, std::move(choix));
        remplace = true;
        if (!EstVide(maj))
            rappelMajGraphe(std::move(maj));
    } catch (...) {
        // Nothing was sent: the mirror goes back to what the client holds.
        Annule();
        if (remplace)
            champsPrincipaux = std::move(remplaces);
        throw;
    }
    // The update went through, so its undo steps no longer apply.
    annulations.etapes.clear();
}

// Announces the field again under its existing identifier with the new score. The mirror needs no
// change, since it stores the field's word and not its score.
void AccumulateurMotsPourPrismeMots::MajChLexPrincipal(MotEtFrequence const &champ, MajGraphe &maj)
{
    auto const noeud = noeudsChamps.find(champ.mot->DonneIdMot());
    if (noeud == noeudsChamps.end())
        return;
    maj.nouveauxNoeuds.push_back(
        Noeud{noeud->second, AttributsChampLexical{VersChaineN(champ.resultat->ChaineMot()), champ.frequence}});
}

// ---- Additions to the graph ----

void AccumulateurMotsPourPrismeMots::AjouteNouveauChLex(Phrase const &phrase, InterfaceRovavo_MotResultat &motChamp,
                                                        double score, EnsembleIdMot &dejaTraites, bool insertion,
                                                        MajGraphe &maj)
{
    // Creates the field's node, then walks the whole text, because the words of earlier sentences
    // were never attached to this field.
    IdMot const champ = motChamp.DonneIdMot();
    Uuid const noeudChamp = NouvelUuid();
    EntreNoeud(noeudChamp, champ);
    InserePaire(graphe.liens, graphe.racine, noeudChamp);
    // The field must be registered before the walk: AjouteMotAuChampLexical looks its node up with
    // at(), which throws when it is absent.
    if (!noeudsChamps.contains(champ))
        EntreNoeudId(noeudsChamps, champ, noeudChamp);
    maj.nouveauxNoeuds.push_back(Noeud{noeudChamp, AttributsChampLexical{VersChaineN(motChamp.ChaineMot()), score}});
    maj.nouveauxLiens.push_back(Lien{graphe.racine, noeudChamp});

    // true: the word's node existed before this walk.
    std::map<IdMot, bool> vus;
    ChampLexical const mots = fctDonneChampLexical(motChamp);
    correcteur::incremental::ConteneurTexte const *conteneur = phrase.DonneConteneurTexte();
    // On removal the leaving sentence is passed over although the container still holds it.
    for (IterateurPhrases s = conteneur->DebutTexte(), fin = conteneur->FinTexte(); s != fin; ++s) {
        // Only the accumulated sentences are shown: a waiting sentence, or one the
        // container has not handed over yet, shows its words when it is taken.
        if ((!insertion && s == phrase) || !motsParPhrase.contains(s))
            continue;
        bool const phraseInseree = insertion && s == phrase;
        PourChaqueMotDuChampLexicalDansPhrase(mots, s, [&](IdMot const &mot, int premierJeton, float force) {
            nbk::ChaineN const texte = VersChaineN(s->analyse->DonneGraphie(premierJeton));
            // The flag tells whether this call created the word's node, which decides how much of
            // the text has to be shown.
            auto const [noeudMot, cree] = AjouteMotAuChampLexical(champ, mot, force, maj, texte);
            bool montre = false;
            // The word had no node, so none of its occurrences is in the graph: this one and those
            // met later in the walk are all to be shown.
            if (cree) {
                vus.try_emplace(mot, false);
                montre = true;
            } else if (auto const vu = vus.find(mot); vu != vus.end()) {
                // A word that already had a node through another field already has its earlier
                // occurrences, so just those of the inserted sentence are missing. If sentence 4
                // is inserted and the word is also in sentence 1, a new word gets two occurrences
                // and a known one gets one.
                montre = !vu->second || phraseInseree;
            } else if (phraseInseree) {
                vus.emplace(mot, true);
                montre = true;
            }
            // A word handled for a previous field of this update already has its occurrences under
            // the shared node; it gets the join to this field and nothing more.
            if (montre && !dejaTraites.contains(mot))
                CreeOccurrence(noeudMot->second, s, premierJeton, maj);
        });
    }
    // Added after the walk, not during it, or the second occurrence of a word would be taken for
    // one already shown.
    for (auto const &[mot, existait] : vus)
        dejaTraites.insert(mot);
}

// Updates a field that remains principal, looking at the given sentence alone, since the rest of
// the text was attached when the field was added.
void AccumulateurMotsPourPrismeMots::MajChLex(Phrase const &phrase, InterfaceRovavo_MotResultat &motChamp,
                                              EnsembleIdMot &dejaTraites, bool insertion, MajGraphe &maj)
{
    IdMot const champ = motChamp.DonneIdMot();
    ChampLexical const mots = fctDonneChampLexical(motChamp);
    if (insertion) {
        // Kept apart from dejaTraites until the walk ends, so that a word met twice in the
        // sentence gets two occurrences, while the next fields do not create them again.
        EnsembleIdMot traites;
        PourChaqueMotDuChampLexicalDansPhrase(mots, phrase, [&](IdMot const &mot, int premierJeton, float force) {
            nbk::ChaineN const texte = VersChaineN(phrase->analyse->DonneGraphie(premierJeton));
            auto const noeudMot = AjouteMotAuChampLexical(champ, mot, force, maj, texte).first;
            if (!dejaTraites.contains(mot)) {
                CreeOccurrence(noeudMot->second, phrase, premierJeton, maj);
                traites.insert(mot);
            }
        });
        dejaTraites.insert(traites.begin(), traites.end());
    } else {
        PourChaqueMotDuChampLexicalDansPhrase(mots, phrase, [&](IdMot const &mot, int, float) {
            // One call removes all the occurrences of the word in the sentence, so a repeated word
            // is handled at its first token.
            if (dejaTraites.insert(mot).second)
                SupprimeOccurrences(champ, mot, phrase, maj);
        });
    }
}

// Makes sure the chain from field to join to word exists, creating what is missing in both the
// mirror and the update. Returns the word's entry, and true when its node was created here. The
// field must already be in noeudsChamps.
std::pair<std::map<IdMot, boost::uuids::uuid>::iterator, bool>
AccumulateurMotsPourPrismeMots::AjouteMotAuChampLexical(IdMot const &champ, IdMot const &mot, float force,
                                                        MajGraphe &maj, nbk::ChaineN const &texte)
{
    Uuid const noeudChamp = noeudsChamps.at(champ);
    LienMetadonnees const cle{champ, mot, {}};
    auto const place = std::lower_bound(liensMetadonnees.begin(), liensMetadonnees.end(), cle);
    // The search gives the first join not below the key, which may belong to another pair, so the
    // field and the word are both compared.
    bool const jointureNouvelle = place == liensMetadonnees.end() || place->champ != champ || place->mot != mot;
    Uuid jointure;
    if (!jointureNouvelle) {
        // An existing join keeps the strength it was created with; the one passed now is ignored.
        jointure = place->noeud;
    } else {
        // The index is also the sorted position at which the new join must be inserted.
        std::size_t const index = static_cast<std::size_t>(place - liensMetadonnees.begin());
        jointure = NouvelUuid();
        EntreNoeud(jointure, force);
        InserePaire(graphe.liens, noeudChamp, jointure);
        InsereLienMetadonnees(index, LienMetadonnees{champ, mot, jointure});
        maj.nouveauxNoeuds.push_back(Noeud{jointure, AttributsFloat{force}});
        maj.nouveauxLiens.push_back(Lien{noeudChamp, jointure});
    }

    auto noeudMot = noeudsMots.find(mot);
    if (noeudMot == noeudsMots.end()) {
        Uuid const noeud = NouvelUuid();
        EntreNoeud(noeud, mot);
        InserePaire(graphe.liens, jointure, noeud);
        // liensMotsChamps is the reverse index from word to fields. SupprimeMotDuChampLexical
        // counts these pairs to know whether the word's node can go.
        InserePaire(liensMotsChamps, noeud, noeudChamp);
        EntreNoeudId(noeudsMots, mot, noeud);
        // The node shows the spelling of the occurrence that created it; later spellings do not
        // replace it.
        maj.nouveauxNoeuds.push_back(Noeud{noeud, AttributsChaine{texte}});
        maj.nouveauxLiens.push_back(Lien{jointure, noeud});
        return {noeudsMots.find(mot), true};
    }
    // The word is known through another field, so the new join points to the same node, which then
    // has several parents.
    if (jointureNouvelle) {
        InserePaire(liensMotsChamps, noeudMot->second, noeudChamp);
        InserePaire(graphe.liens, jointure, noeudMot->second);
        maj.nouveauxLiens.push_back(Lien{jointure, noeudMot->second});
    }
    return {noeudMot, false};
}

// Adds one occurrence under the word's node. The sentence must have an analysis, which supplies
// the character interval.
void AccumulateurMotsPourPrismeMots::CreeOccurrence(Uuid const &noeudMot, Phrase const &phrase, int32_t premierJeton,
                                                    MajGraphe &maj)
{
    Uuid const noeud = NouvelUuid();
    IterateurInfoMotsTexte const position(phrase, premierJeton);
    // The mirror keeps the position in the text, by which SupprimeOccurrences recognises the
    // sentence, while the client receives the sentence's UUID and a character interval.
    EntreNoeud(noeud, position);
    InserePaire(graphe.liens, noeudMot, noeud);
    correcteur::analyse::Occurrence occurrence;
    occurrence.idPhrase = phrase.DonnePhrase()->DonneUUID();
    occurrence.intervalle = phrase->analyse->DonneIntervalleCaracteres(position);
    maj.nouveauxNoeuds.push_back(Noeud{noeud, AttributsOccurrence{occurrence}});
    maj.nouveauxLiens.push_back(Lien{noeudMot, noeud});
}

// ---- Removals from the graph ----

void AccumulateurMotsPourPrismeMots::SupprimeChLex(Phrase const &phrase, InterfaceRovavo_MotResultat &motChamp,
                                                   bool insertion, MajGraphe &maj)
{
    // Withdraws a field that is no longer principal: first the words of this sentence, then what
    // RetireJointuresEtChamp finds left from the rest of the text.
    IdMot const champ = motChamp.DonneIdMot();
    PourChaqueMotDuChampLexicalDansPhrase(fctDonneChampLexical(motChamp), phrase, [&](IdMot const &mot, int, float) {
        // When the sentence is leaving, its occurrences must go even if the word stays under
        // another field, a case in which SupprimeMotDuChampLexical keeps the node and its
        // occurrences.
        if (!insertion)
            SupprimeOccurrences(champ, mot, phrase, maj);
        // For a word repeated in the sentence, or already detached by SupprimeOccurrences, the
        // join is not found and the call does nothing.
        SupprimeMotDuChampLexical(champ, mot, maj);
    });
    RetireJointuresEtChamp(champ, maj);
}

void AccumulateurMotsPourPrismeMots::RetireJointuresEtChamp(IdMot const &champ, MajGraphe &maj)
{
    // equal_range compares in both directions, join with identifier and identifier with join, so
    // the comparison picks its form from the type of its first argument. The range is contiguous
    // because joins are sorted by field first.
    auto const duChamp = [&]() {
        return std::equal_range(
            liensMetadonnees.begin(), liensMetadonnees.end(), champ,
            [](auto const &a, auto const &b) {
                if constexpr (std::is_same_v<std::decay_t<decltype(a)>, IdMot>)
                    return a < b.champ;
                else
                    return a.champ < b;
            });
    };
    // The removals shift the vector, and a join whose word has no node is not
    // removed by them: walk a copy of the words, from the last to the first.
    auto [debut, fin] = duChamp();
    std::vector<IdMot> mots;
    for (auto it = debut; it != fin; ++it)
        mots.push_back(it->mot);
    for (auto mot = mots.rbegin(); mot != mots.rend(); ++mot)
        SupprimeMotDuChampLexical(champ, *mot, maj);

    auto const noeudChamp = noeudsChamps.find(champ);
    Uuid const c = noeudChamp != noeudsChamps.end() ? noeudChamp->second : Uuid{};
    // Joins left without a word node go with their field.
    for (;;) {
        // Searched again on each turn, since the erase below shifts the vector; each turn removes
        // one join, so the loop ends.
        auto const reste = duChamp().first;
        if (reste == liensMetadonnees.end() || reste->champ != champ)
            break;
        Uuid const jointure = reste->noeud;
        EffaceNoeud(jointure);
        EffacePaire(graphe.liens, c, jointure);
        EffaceLienMetadonnees(static_cast<std::size_t>(reste - liensMetadonnees.begin()));
        maj.suppressionLiens.push_back(Lien{c, jointure});
        maj.suppressionNoeuds.push_back(jointure);
    }

    if (noeudChamp == noeudsChamps.end())
        return;
    // The field's node goes last: SupprimeMotDuChampLexical needs it in noeudsChamps to find the
    // links it has to erase.
    EffaceNoeud(c);
    EffacePaire(graphe.liens, graphe.racine, c);
    EffaceNoeudId(noeudsChamps, champ);
    maj.suppressionLiens.push_back(Lien{graphe.racine, c});
    maj.suppressionNoeuds.push_back(c);
}

// Detaches a word from one field and deletes the word's node when no other field uses it. Returns
// the position after the erased join, or end() when the word has no node or no join with this
// field.
std::vector<LienMetadonnees>::iterator
AccumulateurMotsPourPrismeMots::SupprimeMotDuChampLexical(IdMot const &champ, IdMot const &mot, MajGraphe &maj)
{
    auto const noeudChamp = noeudsChamps.find(champ);
    Uuid const c = noeudChamp != noeudsChamps.end() ? noeudChamp->second : Uuid{};
    auto const noeudMot = noeudsMots.find(mot);
    if (noeudMot == noeudsMots.end())
        return liensMetadonnees.end();
    Uuid const n = noeudMot->second;
    LienMetadonnees const cle{champ, mot, {}};
    auto const place = std::lower_bound(liensMetadonnees.begin(), liensMetadonnees.end(), cle);
    if (place == liensMetadonnees.end() || place->champ != champ || place->mot != mot)
        return liensMetadonnees.end();
    std::size_t const index = static_cast<std::size_t>(place - liensMetadonnees.begin());
    Uuid const jointure = place->noeud;

    auto const [debutChamps, finChamps] = PlageEnfants(liensMotsChamps, n);
    // With two fields, the join and its two links go while the word and its occurrences stay; with
    // one, they all go.
    bool const seulChamp = finChamps - debutChamps == 1;
    if (seulChamp) {
        EffaceNoeud(n);
        maj.suppressionNoeuds.push_back(n);
        auto const [debut, fin] = PlageEnfants(graphe.liens, n);
        // The occurrences are read first while the range is intact; the links are then erased from
        // the last to the first, so the lower indices remain right.
        for (std::size_t i = debut; i < fin; ++i) {
            Uuid const occurrence = graphe.liens[i].second;
            EffaceNoeud(occurrence);
            maj.suppressionLiens.push_back(Lien{n, occurrence});
            maj.suppressionNoeuds.push_back(occurrence);
        }
        for (std::size_t i = fin; i > debut; --i)
            EffacePaireAIndex(graphe.liens, i - 1);
    }
    EffacePaire(graphe.liens, jointure, n);
    // Must come after the count of fields above, which reads this pair.
    EffacePaire(liensMotsChamps, n, c);
    maj.suppressionLiens.push_back(Lien{jointure, n});
    if (seulChamp)
        EffaceNoeudId(noeudsMots, mot);
    EffaceNoeud(jointure);
    EffacePaire(graphe.liens, c, jointure);
    maj.suppressionLiens.push_back(Lien{c, jointure});
    maj.suppressionNoeuds.push_back(jointure);
    EffaceLienMetadonnees(index);
    // Built anew from the index, because the erase invalidated the earlier iterator.
    return liensMetadonnees.begin() + static_cast<std::ptrdiff_t>(index);
}

void AccumulateurMotsPourPrismeMots::SupprimeOccurrences(IdMot const &champ, IdMot const &mot, Phrase const &phrase,
                                                         MajGraphe &maj)
{
    // Removes the word's occurrences that lie in the sentence, and detaches the word from the
    // field when none lies elsewhere.
    auto const noeudMot = noeudsMots.find(mot);
    if (noeudMot == noeudsMots.end())
        return;
    Uuid const n = noeudMot->second;
    auto const [debut, fin] = PlageEnfants(graphe.liens, n);
    bool toutesDansPhrase = true;
    // Going backwards lets links be erased on the way without shifting those still to be visited.
    for (std::size_t i = fin; i > debut; --i) {
        Uuid const occurrence = graphe.liens[i - 1].second;
        auto const meta = graphe.metadonnees.find(occurrence);
        auto const *position =
            meta != graphe.metadonnees.end() ? std::get_if<IterateurInfoMotsTexte>(&meta->second) : nullptr;
        if (position != nullptr && position->DonneIterateurPhrases() == phrase) {
            maj.suppressionLiens.push_back(Lien{n, occurrence});
            maj.suppressionNoeuds.push_back(occurrence);
            EffaceNoeud(occurrence);
            EffacePaireAIndex(graphe.liens, i - 1);
        } else {
            toutesDansPhrase = false;
        }
    }
    // Also true when the word had no occurrence at all, so a bare word node does not keep its join
    // to this field.
    if (toutesDansPhrase)
        SupprimeMotDuChampLexical(champ, mot, maj);
}

// ---- Changes of the state, undone when an update fails ----

boost::uuids::uuid AccumulateurMotsPourPrismeMots::NouvelUuid()
{
    return sourceUuid();
}

// Adds or replaces a node's data and records the opposite step. Replacing keeps a copy of the old
// data, taken before the assignment.
void AccumulateurMotsPourPrismeMots::EntreNoeud(Uuid const &id, MetadonneesNoeud meta)
{
    auto const place = graphe.metadonnees.find(id);
    if (place == graphe.metadonnees.end()) {
        graphe.metadonnees.emplace(id, std::move(meta));
        annulations.etapes.emplace_back([this, id] { graphe.metadonnees.erase(id); });
        return;
    }
    annulations.etapes.emplace_back(
        [this, id, ancienne = place->second]() mutable { graphe.metadonnees[id] = std::move(ancienne); });
    place->second = std::move(meta);
}

// An unknown node is ignored and records nothing. Otherwise the data is moved into the undo step,
// as the entry is erased just after.
void AccumulateurMotsPourPrismeMots::EffaceNoeud(Uuid const &id)
{
    auto const place = graphe.metadonnees.find(id);
    if (place == graphe.metadonnees.end())
        return;
    annulations.etapes.emplace_back(
        [this, id, meta = std::move(place->second)]() mutable { graphe.metadonnees.emplace(id, std::move(meta)); });
    graphe.metadonnees.erase(place);
}

// Inserts at the sorted place, the order on which PlageEnfants and EffacePaire depend.
void AccumulateurMotsPourPrismeMots::InserePaire(std::vector<GrapheMetadonnees::Lien> &liens, Uuid const &parent,
                                                 Uuid const &enfant)
{
    GrapheMetadonnees::Lien const lien{parent, enfant};
    auto const place = liens.insert(std::lower_bound(liens.begin(), liens.end(), lien), lien);
    // Undoing by index works because the steps run in reverse: when this one runs, the vector is
    // again as the insertion left it. The vector is held by reference and must outlive the step.
    annulations.etapes.emplace_back(
        [&liens, index = place - liens.begin()] { liens.erase(liens.begin() + index); });
}

// A pair that is not there is ignored, as when the field has no node and the parent is nil.
void AccumulateurMotsPourPrismeMots::EffacePaire(std::vector<GrapheMetadonnees::Lien> &liens, Uuid const &parent,
                                                 Uuid const &enfant)
{
    GrapheMetadonnees::Lien const lien{parent, enfant};
    auto const place = std::lower_bound(liens.begin(), liens.end(), lien);
    if (place != liens.end() && *place == lien)
        EffacePaireAIndex(liens, static_cast<std::size_t>(place - liens.begin()));
}

void AccumulateurMotsPourPrismeMots::EffacePaireAIndex(std::vector<GrapheMetadonnees::Lien> &liens,
                                                       std::size_t index)
{
    auto const place = liens.begin() + static_cast<std::ptrdiff_t>(index);
    // The step copies the pair before the erase, and puts it back at the same index so that the
    // order is restored.
    annulations.etapes.emplace_back([&liens, index, lien = *place] {
        liens.insert(liens.begin() + static_cast<std::ptrdiff_t>(index), lien);
    });
    liens.erase(place);
}

// An existing entry keeps its node; no step is recorded then, or undoing would erase an entry this
// update did not create.
void AccumulateurMotsPourPrismeMots::EntreNoeudId(std::map<IdMot, Uuid> &table, IdMot const &id, Uuid const &noeud)
{
    if (table.try_emplace(id, noeud).second)
        annulations.etapes.emplace_back([&table, id] { table.erase(id); });
}

void AccumulateurMotsPourPrismeMots::EffaceNoeudId(std::map<IdMot, Uuid> &table, IdMot const &id)
{
    auto const place = table.find(id);
    if (place == table.end())
        return;
    annulations.etapes.emplace_back([&table, id, noeud = place->second] { table.emplace(id, noeud); });
    table.erase(place);
}

// The index must be the sorted place given by a search, since this method does not check the
// order.
void AccumulateurMotsPourPrismeMots::InsereLienMetadonnees(std::size_t index, LienMetadonnees lien)
{
    liensMetadonnees.insert(liensMetadonnees.begin() + static_cast<std::ptrdiff_t>(index), std::move(lien));
    annulations.etapes.emplace_back(
        [this, index] { liensMetadonnees.erase(liensMetadonnees.begin() + static_cast<std::ptrdiff_t>(index)); });
}

void AccumulateurMotsPourPrismeMots::EffaceLienMetadonnees(std::size_t index)
{
    auto const place = liensMetadonnees.begin() + static_cast<std::ptrdiff_t>(index);
    annulations.etapes.emplace_back([this, index, lien = *place] {
        liensMetadonnees.insert(liensMetadonnees.begin() + static_cast<std::ptrdiff_t>(index), lien);
    });
    liensMetadonnees.erase(place);
}

// Brings the mirror back to its state before the current update.
void AccumulateurMotsPourPrismeMots::Annule()
{
    // In reverse order, each step finds the state it left.
    auto etapes = std::move(annulations.etapes);
    annulations.etapes.clear();
    // If pairs were inserted at index 3 and then at index 1, erasing index 1 first brings the
    // other pair back to index 3, where its own step expects it.
    for (auto etape = etapes.rbegin(); etape != etapes.rend(); ++etape)
        (*etape)();
}
