/*
 * Runs the engine over one whole text in a single blocking call and gathers everything it finds
 * into one result. The controller first analyses sentence by sentence, and a callback files each
 * finished analysis under its sentence's rank. Text-wide work follows: callbacks installed on the
 * container record inconsistencies straight into the result and paint margin markers on a map
 * indexed by global token number. That map is then turned back into sentence and character
 * positions, and the totals are counted. The callbacks must be in place before the incremental
 * loop runs, and the loop must end before the map is read.
 */
#include "LibQuorvel/corrector/CorrectionsPonctuelles.h"
#include "LibQuorvel/corrector/CorrectionsPonctuelles_p.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/icl/interval_map.hpp>
#include <boost/scope_exit.hpp>

#include "LibQuorvel/corrector/Identifiants.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/RegroupementIncremental.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/Incoherences.h"

namespace correcteur {

namespace {

using analyse::MasqueTypeMarqueur;
using incremental::IterateurJetonsTexte;

// The engine's client of a one-shot correction: the container's incremental
// computations on, every finished sentence handed to the callback.
class ClientCorrImpl : public ClientCorr {
public:
    using RappelPhrase = std::function<void(Phrase *, std::shared_ptr<ResAnalyse> const &)>;

    // The function must not be empty: FinPhrase calls it unchecked, and an empty std::function
    // throws std::bad_function_call.
    explicit ClientCorrImpl(RappelPhrase rappel) : rappel(std::move(rappel)) {}

    incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override { return 1; }
    // No lock is taken here, so the callback has to protect whatever it shares with the thread
    // that started the analysis.
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override { rappel(phrase, resultat); }

private:
    RappelPhrase rappel;
};

// Margin markers over token positions: the text's tokens numbered in text
// order, each stretch of equal kinds one entry. Adding a group sets its kinds
// over its closed interval, removing it clears them; positions left without a
// kind leave the map, and touching stretches of equal kinds join.
using CarteMarqueurs =
    boost::icl::interval_map<uint64_t, uint32_t, boost::icl::partial_absorber, std::less, boost::icl::inplace_bit_add,
                             boost::icl::inplace_bit_and, boost::icl::closed_interval<uint64_t>>;

// Kinds are bits, so groups of different kinds can overlap. With kind 1 over 0 to 9, adding kind 4
// over 4 to 6 gives 0-3 with 1, 4-6 with 5 and 7-9 with 1; removing that kind 4 again clears only
// its bit, and the three stretches join back into 0-9 with 1.
void MetsAJourCarte(CarteMarqueurs &carte, uint64_t premier, uint64_t dernier, uint32_t bits, bool ajout)
{
    // A reversed interval or an empty set of kinds changes nothing.
    if (dernier < premier || bits == 0)
        return;
    auto const troncon = std::make_pair(boost::icl::closed_interval<uint64_t>(premier, dernier), bits);
    if (ajout)
        carte.add(troncon);
    else
        carte.subtract(troncon);
}

// The global number of a token: its sentence's first token number plus its own.
class NumerotationJetons {
public:
    // Each sentence starts where the tokens of those before it end: counts of 3, 0 and 4 give
    // starts 0, 3 and 3. Sentences are recognised by address, so lookups work only for the very
    // objects held in this list.
    explicit NumerotationJetons(CtrlCorr::Phrases const &phrases)
    {
        uint64_t total = 0;
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            indexDe.emplace(phrases[i].get(), i);
            debuts.push_back(total);
            // A negative count is taken as zero, which keeps the starts in ascending order, as the
            // binary search in Position requires.
            total += static_cast<uint64_t>(std::max(phrases[i]->NbJetons(), 0));
        }
    }

    // Gives nothing for an iterator that designates no sentence, for a sentence outside the
    // numbered list, or for a negative token number.
    std::optional<uint64_t> Numero(IterateurJetonsTexte const &jeton) const
    {
        incremental::IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
        if (!phrase.EstValide())
            return std::nullopt;
        auto const it = indexDe.find(phrase.DonnePhrase());
        if (it == indexDe.end() || jeton.DonneNoJeton() < 0)
            return std::nullopt;
        return debuts[it->second] + static_cast<uint64_t>(jeton.DonneNoJeton());
    }

    // The sentence index and token number of a global number.
    std::pair<std::size_t, int32_t> Position(uint64_t numero) const
    {
        // The search finds the first start beyond the number, and the sentence is the one just
        // before it. With starts 0, 3 and 3, number 3 yields index 2, token 0: the empty sentence
        // sharing that start is passed over. Only numbers obtained from Numero may come in, since
        // stepping back by one needs at least one start at or below the number.
        auto const it = std::upper_bound(debuts.begin(), debuts.end(), numero);
        std::size_t const index = static_cast<std::size_t>(it - debuts.begin()) - 1;
        return {index, static_cast<int32_t>(numero - debuts[index])};
    }

private:
    std::unordered_map<Phrase const *, std::size_t> indexDe;
    std::vector<uint64_t> debuts;
};

// The first function paints a group's kinds on the map, the second wipes them. Both refer to carte
// and numeros rather than copying them, so they can be called only while those two exist.
std::pair<RegroupementIncremental::RappelGroupe, RegroupementIncremental::RappelGroupe>
DonneFonctionsMAJMarqueurs(CarteMarqueurs &carte, NumerotationJetons const &numeros, MasqueTypeMarqueur types)
{
    auto intervalle = [&numeros](RegroupementIncremental::Intervalle const &i)
        -> std::optional<boost::icl::closed_interval<uint64_t>> {
        std::optional<uint64_t> const premier = numeros.Numero(i.first);
        std::optional<uint64_t> const dernier = numeros.Numero(i.second);
        // A group reaching the end of the text designates no sentence.
        if (!premier || !dernier || *dernier < *premier)
            return std::nullopt;
        // Both ends are included: the second iterator of the group counts as its last token.
        return boost::icl::closed_interval<uint64_t>(*premier, *dernier);
    };
    uint32_t const bits = static_cast<uint32_t>(types);
    return {[&carte, intervalle, bits](RegroupementIncremental::Intervalle const &i) {
                if (auto const v = intervalle(i))
                    MetsAJourCarte(carte, boost::icl::lower(*v), boost::icl::upper(*v), bits, true);
            },
            [&carte, intervalle, bits](RegroupementIncremental::Intervalle const &i) {
                if (auto const v = intervalle(i))
                    MetsAJourCarte(carte, boost::icl::lower(*v), boost::icl::upper(*v), bits, false);
            }};
}

// The container may have no grouping of a given sort; its markers are then simply not produced.
// Otherwise the new pair replaces the callbacks already set.
void Installe(RegroupementIncremental *regroupement,
              std::pair<RegroupementIncremental::RappelGroupe, RegroupementIncremental::RappelGroupe> fonctions)
{
    if (regroupement == nullptr)
        return;
    regroupement->callbackNouveauGroupe = std::move(fonctions.first);
    regroupement->callbackDetruireGroupe = std::move(fonctions.second);
}

// Where a token starts (or ends) in its sentence's displayed text.
int32_t BorneJeton(Phrase const &phrase, ResAnalyse const *analyse, int32_t noJeton, bool fin)
{
    // Without an analysis the token stands for itself. With one, the token may belong to a wider
    // range, and the start is then taken from the range's first token and the end from its last.
    int debut = noJeton;
    int dernier = noJeton;
    if (analyse != nullptr)
        analyse->TrouveEtendueJetons(noJeton, debut, dernier);
    return fin ? phrase.FinJetonDansTexteAffiche(dernier, false) : phrase.DebutJetonDansTexteAffiche(debut);
}

// Copies the identifier's 16 bytes in order; the key must have room for all of them.
analyse::CleGroupe Cle(boost::uuids::uuid const &id)
{
    analyse::CleGroupe cle{};
    std::copy(id.begin(), id.end(), cle.begin());
    return cle;
}

// The variant's spelling, as the engine's variant records it.
nbk::ChaineN FormeDe(incremental::TypeIncoherence const &t)
{
    // A null variant, or one of another class, fails the cast and gets an empty spelling.
    if (auto const *v = dynamic_cast<VarianteImpl const *>(t.variante))
        return v->DonneForme();
    return nbk::ChaineN();
}

// The pointer leads into the vector and goes stale as soon as another group is added, so callers
// look the group up again by key each time instead of keeping it.
analyse::GroupeIncoherences *Groupe(analyse::ResultatAnalyseGlobale &r, analyse::CleGroupe const &cle)
{
    for (analyse::GroupeIncoherences &g : r.incoherences)
        if (g.cle == cle)
            return &g;
    return nullptr;
}

// Each group that becomes an incoherence gets a new identifier; its variants
// stand sorted by spelling (equal spellings side by side) and its occurrences
// under the first variant of their spelling.
incremental::Incoherences::FabriqueRappels DonneFabriqueGroupes(analyse::ResultatAnalyseGlobale &resultat)
{
    return [&resultat](incremental::GroupeIncoherences const &) {
        analyse::CleGroupe const cle = Cle(libquorvel::NouvelUuid());
        // The entry is created at once, empty, so that the two callbacks below have something to
        // find by key. They hold the key by value and the result by reference.
        resultat.incoherences.push_back({cle, {}});
        incremental::RappelsIncoherence rappels;
        rappels.varianteAjoutee = [&resultat, cle](incremental::TypeIncoherence const &t) {
            analyse::GroupeIncoherences *g = Groupe(resultat, cle);
            if (g == nullptr)
                return;
            nbk::ChaineN forme = FormeDe(t);
            // Stops at the first spelling not below the new one, which keeps the list sorted: "b"
            // added to "a", "c" goes between them, and an equal spelling goes just before its
            // twin.
            auto const place = std::find_if(g->variantes.begin(), g->variantes.end(),
                                            [&forme](analyse::OccurrencesVariante const &v) { return !(v.graphie < forme); });
            g->variantes.insert(place, {std::move(forme), {}});
        };
        rappels.occurrenceAjoutee = [&resultat, cle](incremental::TypeIncoherence const &t,
                                                     incremental::OccurrenceIncoherence const &o) {
            analyse::GroupeIncoherences *g = Groupe(resultat, cle);
            if (g == nullptr)
                return;
            nbk::ChaineN const forme = FormeDe(t);
            // Same search as for insertion, so it relies on the list being sorted.
            auto const variante = std::find_if(g->variantes.begin(), g->variantes.end(),
                                               [&forme](analyse::OccurrencesVariante const &v) { return !(v.graphie < forme); });
            if (variante == g->variantes.end())
                return;
            incremental::IterateurPhrases const &itPhrase = o.position.DonneIterateurPhrases();
            if (!itPhrase.EstValide())
                return;
            Phrase const *phrase = itPhrase.DonnePhrase();
            analyse::Occurrence occurrence;
            occurrence.idPhrase = phrase->DonneUUID();
            if (itPhrase->analyse) {
                // The engine's interval is in the zone; the result's in the sentence.
                occurrence.intervalle = itPhrase->analyse->DonneIntervalleCaracteres(o.position);
                // For a sentence starting at 40 in the zone, an occurrence at 45 to 49 becomes 5
                // to 9. Without an analysis the interval keeps its initial value and the
                // occurrence is still recorded.
                occurrence.intervalle.borneDebut -= phrase->DonneDebutPhDsTexteur();
                occurrence.intervalle.borneFin -= phrase->DonneDebutPhDsTexteur();
            }
            variante->occurrences.push_back(occurrence);
        };
        return rappels;
    };
}

} // namespace

namespace ponctuel {

// Replays the operations on an empty map, in the order given, which matters: adding kind 1 over 2
// to 5 and then removing it at 3 leaves 2-2 and 4-5, whereas the reverse order leaves 2-5 whole.
// The stretches come out in ascending order without overlap.
std::vector<TronconMarqueurs> AppliqueOperationsMarqueurs(std::vector<OperationMarqueurs> const &operations)
{
    CarteMarqueurs carte;
    for (OperationMarqueurs const &o : operations)
        MetsAJourCarte(carte, o.premier, o.dernier, o.types, o.ajout);
    std::vector<TronconMarqueurs> r;
    for (auto const &[intervalle, bits] : carte)
        r.push_back({boost::icl::lower(intervalle), boost::icl::upper(intervalle), bits});
    return r;
}

} // namespace ponctuel

analyse::ResultatAnalyseGlobale corriger(ContextePerso &perso, nbk::ChaineN const &texte,
                                         eReglagesPredefinis reglages)
{
    analyse::ResultatAnalyseGlobale resultat;
    // Done before the controller is created and before the active languages are read from the same
    // context further down.
    ReglagesServiceLibparlance::AppliqueReglagesLinguistiques(perso, reglages);

    // Guards resultat.phrases and analyses, which the callback fills while sentences finish.
    std::mutex mutex;
    std::vector<std::shared_ptr<ResAnalyse>> analyses;
    ClientCorrImpl client([&](Phrase *phrase, std::shared_ptr<ResAnalyse> const &analyse) {
        if (phrase == nullptr || !analyse)
            return;
        std::lock_guard verrou(mutex);
        // The rank is the slot in both vectors, so sentences may finish in any order; a rank
        // without a slot is dropped.
        std::size_t const rang = phrase->DonneRang();
        if (rang >= resultat.phrases.size())
            return;
        resultat.phrases[rang] = analyse->DonneAnalysePhrase().interface;
        // Kept because the marker positions computed at the end need each sentence's token ranges.
        analyses[rang] = analyse;
    });

    TexteACorriger const aCorriger(ZoneACorriger::TexteAttribue(texte), false);
    // The controller receives the bare address of client, which is declared earlier and therefore
    // destroyed later.
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(perso, &client, static_cast<eLangue>(0), nullptr));
    CarteMarqueurs marqueurs;
    CtrlCorr::Phrases phrases;
    // Every way out, an engine failure included, leaves no analysis running
    // and no marker behind.
    BOOST_SCOPE_EXIT_ALL(&) {
        marqueurs.clear();
        if (ctrl)
            ctrl->Raz();
        ctrl.reset();
    };
    incremental::ConteneurTexte &conteneur = ctrl->DonneConteneurTexte();
    {
        // The lock is held until both vectors have their final size. A sentence finishing on
        // another thread in the meantime waits here instead of finding no slot and losing its
        // result.
        std::lock_guard verrou(mutex);
        ChangementsTexte changements;
        changements.NotifieSansChangement = true;
        ctrl->PrendsTexteACorrigerAvecChangements(aCorriger, phrases, {}, changements);
        resultat.phrases.resize(phrases.size());
        analyses.resize(phrases.size());
    }
    // What follows reads the analyses without the mutex, which relies on this call returning only
    // once the sentences are done.
    ctrl->AnalyseEtAttendsFin(0);

    PrefsLing const &prefs = perso.DonnePrefsPrivees();
    bool const francais = prefs.LangueEstActive(eLangue::Francais);
    bool const anglais = prefs.LangueEstActive(eLangue::Anglais);
    eLangue secondaire = static_cast<eLangue>(0);
    // With both languages active, the secondary one is whichever does not dominate: English unless
    // English itself dominates. With a single one active it is the other, and with neither it
    // stays at 0, so no secondary language is set and no marker callback is installed for it.
    if (francais && anglais)
        secondaire = ctrl->DonneLangueDominante(std::nullopt) == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais;
    else if (francais)
        secondaire = eLangue::Anglais;
    else if (anglais)
        secondaire = eLangue::Francais;
    if (secondaire != static_cast<eLangue>(0))
        conteneur.MetsLangueSecondaire(secondaire);
    resultat.langueSecondaire = secondaire;

    // The group identifiers are drawn from the system's random source: a
    // failure throws before any text-wide work.
    (void)libquorvel::NouvelUuid();
    auto *incoherences = new incremental::Incoherences();
    incoherences->MetsFabriqueRappels(DonneFabriqueGroupes(resultat));
    // The container holds a raw pointer: the former object is deleted before being replaced, and
    // the new one is left to the container, as nothing here deletes it.
    delete conteneur.incoherences;
    conteneur.incoherences = incoherences;

    NumerotationJetons const numeros(phrases);
    // Kinds are separate bits: 1 for dialogues, 2 or 4 for a secondary language that is French or
    // English, 8 for the third grouping. A dialogue passage in secondary English thus carries 5.
    Installe(conteneur.regroupementDialogues, DonneFonctionsMAJMarqueurs(marqueurs, numeros, MasqueTypeMarqueur{1}));
    if (secondaire != static_cast<eLangue>(0))
        Installe(conteneur.regroupementLangueSecondaire,
                 DonneFonctionsMAJMarqueurs(marqueurs, numeros,
                                            MasqueTypeMarqueur{secondaire == eLangue::Francais ? 2u : 4u}));
    Installe(conteneur.regroupementLangue3, DonneFonctionsMAJMarqueurs(marqueurs, numeros, MasqueTypeMarqueur{8}));

    // Each call does one step and returns false when nothing is left. The callbacks installed
    // above fill the inconsistencies and the marker map during this loop.
    while (conteneur.EffectueTravailIncrementalSurUnePhrase({})) {
    }

    for (auto const &[intervalle, bits] : marqueurs) {
        // A stretch may cross sentences, so each end is located separately. With sentences of 5
        // and 4 tokens, stretch 3 to 6 runs from token 3 of the first to token 1 of the second.
        auto const [indexDebut, jetonDebut] = numeros.Position(boost::icl::lower(intervalle));
        auto const [indexFin, jetonFin] = numeros.Position(boost::icl::upper(intervalle));
        analyse::Marqueur m;
        m.intervalle.borneDebut = {phrases[indexDebut]->DonneUUID(),
                                   BorneJeton(*phrases[indexDebut], analyses[indexDebut].get(), jetonDebut, false)};
        m.intervalle.borneFin = {phrases[indexFin]->DonneUUID(),
                                 BorneJeton(*phrases[indexFin], analyses[indexFin].get(), jetonFin, true)};
        m.types = MasqueTypeMarqueur{bits};
        resultat.marqueurs.push_back(std::move(m));
    }

    resultat.partsLangues = ctrl->DonnePourcentagesLangues(std::nullopt);
    resultat.nbPhrases = static_cast<int64_t>(phrases.size());
    for (std::shared_ptr<Phrase> const &phrase : phrases) {
        auto *impl = dynamic_cast<PhraseImpl *>(phrase.get());
        // A sentence of another class adds no words or characters, though nbPhrases already
        // includes it.
        if (impl == nullptr)
            continue;
        resultat.nbMots += impl->CompteNbMotsDansTexteAffiche();
        std::optional<nbk::ChaineNAvecAttributs> const affiche = std::as_const(*impl).DonneTexteAffiche();
        // A sentence without displayed text counts for zero characters here, but what
        // CalculeRCFinaux returns is added all the same.
        resultat.nbCaracteres += static_cast<int64_t>(affiche ? affiche->Longueur() : 0) + impl->CalculeRCFinaux();
    }
    return resultat;
}

// The controller lives for this call only, and both masks reach it unchanged.
ResultatsVigimel vigimel(ContextePerso &perso, nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> const &texte,
                         uint32_t demandees, uint32_t attendues)
{
    CtrlCorrVigimel controleur(perso);
    return controleur.DonneDetectionsVigimel(texte, demandees, attendues);
}

nbk::ChaineN corrigerTexteReformulay(ContextePerso const &perso, nbk::ChaineN const &texte)
{
    CtrlCorrReformulation controleur(perso);
    return controleur.CorrigeReformulation(texte);
}

} // namespace correcteur
