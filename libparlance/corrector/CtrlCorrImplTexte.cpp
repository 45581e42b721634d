// Taking each version of the text: cutting its zones into sentences, finding
// what each zone leaves out of the analysis and whether it speaks to its
// reader, then keeping the sentences that did not change and telling the text
// container which sentences left, came and were touched. Also the other ways
// the sentence list is replaced: pre-cut sentences, truncation, re-submission
// and emptying.
//
// Every replacement of the list happens while no worker holds a task of the
// controller: the workers read the sentences, the zone records and the table
// of potential proper nouns without a lock.

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/MemesUnites.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseDecoupee.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/EnteteCourriel.h"

namespace {

using nbk::ChaineN;

// A sentence starting this close to either end of a zone is searched for
// interlocutor words first; the middle only when one of those speaks to the
// reader.
constexpr int32_t kBordInterlocuteur = 500;

// Words that announce a list in the sentence before its items.
std::array<ChaineN, 4> const kMotsListe = {ChaineN(u"liste"), ChaineN(u"listes"), ChaineN(u"Voici"),
                                           ChaineN(u"Voilà")};

int32_t BorneDansTexte(int32_t valeur, int32_t longueur)
{
    return valeur < 0 ? 0 : std::min(valeur, longueur);
}

int32_t LongueurBornee(uint64_t longueur)
{
    return static_cast<int32_t>(std::min<uint64_t>(longueur, std::numeric_limits<int32_t>::max()));
}

// The zone's text with every excluded character replaced by a letter, so that
// the cutter and the intron analysis see a word there and no punctuation;
// masquee tells whether any was.
ChaineN CopieSansTexteExclu(CtrlCorr::TexteAttribue const &texte, bool &masquee)
{
    ChaineN copie = texte.Chaine();
    masquee = false;
    for (auto const &intervalle : texte.DonneSetIntervallesPourAttribut(ZoneACorriger::kAttributExclu))
        for (uint64_t i = intervalle.lower(); i < intervalle.upper() && i < copie.Longueur(); ++i) {
            copie.MetsCarAIndex(u'A', i);
            masquee = true;
        }
    return copie;
}

// The intrusion level an intron mark leaves behind it: an opening mark enters
// one level deeper than its depth, a closing one returns to its depth.
int32_t NiveauApresMarque(sIntron const &marque, int32_t niveau)
{
    int32_t const p = marque.profondeur;
    if (marque.role == sIntron::kOuvrant)
        return p <= 0 ? 1 : (p == 1 ? 2 : 3);
    if (marque.role == sIntron::kFermant)
        return std::clamp(p, 0, 3);
    return niveau;
}

// Calls f(mot) on each run of letters and digits of a text, in order.
template <typename F>
void PourChaqueMotAlphanumerique(std::u16string_view t, F &&f)
{
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && !UniCaractere::EstAlphaNumerique(t[i]))
            ++i;
        std::size_t const debut = i;
        while (i < t.size() && UniCaractere::EstAlphaNumerique(t[i]))
            ++i;
        if (i > debut)
            f(t.substr(debut, i - debut));
    }
}

// What the list-indicator scan reads of a sentence's text without its
// trailing blanks.
PhraseImpl::BordsTexte BordsTexteDe(PhraseImpl const &phrase)
{
    ChaineN const &complet = phrase.DonneTexteTexteurInclBlancs();
    std::u16string_view const texte = complet.Prete().substr(
        0, std::min<std::size_t>(std::size_t(std::max(phrase.DonneLgDansTexteurExclBlancs(), 0)), complet.Longueur()));
    PhraseImpl::BordsTexte bords;
    bords.premier = texte.empty() ? u'\0' : texte.front();
    bords.dernier = texte.empty() ? u'\0' : texte.back();
    // Only a sentence ending with a colon can announce a list: only its
    // words are read.
    if (bords.dernier == u':')
        PourChaqueMotAlphanumerique(texte, [&](std::u16string_view mot) {
            // The comparison wants equal lengths: a word of another length
            // is none of them. Compared in place, as ChaineN::Egal compares.
            for (ChaineN const &m : kMotsListe)
                bords.annonceListe =
                    bords.annonceListe ||
                    (m.Longueur() == mot.size() && nbk::UniCarPtrEgalOption(mot.data(), 0, mot.size(), m.Prete().data(),
                                                                            0, m.Longueur(), ChaineN::kMalgrayCasse));
        });
    return bords;
}

// Whether a sentence's first character, as its edges record it, can set the
// list indicator: a dash or a bullet.
bool TiretEnTete(char16_t premier)
{
    return premier != u'\0' && UniCaractere::EstTiretOuTDU(premier);
}

// The words the proper-noun census counts in a sentence: those after its
// first that begin with a capital, in order.
std::vector<ChaineN> NomsPropresPotentielsDe(PhraseImpl const &phrase)
{
    std::vector<ChaineN> mots;
    ChaineN const &texte = phrase.DonneTexteTexteurInclBlancs();
    std::size_t const lg =
        std::min<std::size_t>(std::size_t(std::max(phrase.DonneLgDansTexteurExclBlancs(), 0)), texte.Longueur());
    chaineling::PourChaqueMotCapitaliseApresLePremier(
        texte.Prete().substr(0, lg),
        [](void *m, std::u16string_view mot) { static_cast<std::vector<ChaineN> *>(m)->emplace_back(mot); }, &mots);
    return mots;
}

// Same attribute spans, in order, with the same values.
bool MemesAttributsTexte(CtrlCorr::TexteAttribue const &a, CtrlCorr::TexteAttribue const &b)
{
    // Most texts have no map: nothing to read then.
    if (a.SansMapAttributs() && b.SansMapAttributs())
        return true;
    auto const &x = a.Attributs();
    auto const &y = b.Attributs();
    // Two texts without attributes share the one empty map.
    if (&x == &y)
        return true;
    if (x.iterative_size() != y.iterative_size())
        return false;
    return std::equal(x.begin(), x.end(), y.begin(),
                      [](auto const &u, auto const &v) { return u.first == v.first && u.second == v.second; });
}

// How far the attributes of two versions of a zone's text agree, read from
// the two maps' segments alone: from the start, the same sets at the same
// places up to debut; from the end, the new text's sets moved back by
// decalage, from finAncienne (in the old text's places) on.
struct BordsAttributs {
    uint64_t debut = 0;
    uint64_t finAncienne = 0;
};

template <typename Map>
BordsAttributs MesureBordsAttributs(Map const &x, Map const &y, int64_t decalage)
{
    using boost::icl::first;
    using boost::icl::last_next;
    BordsAttributs b;
    b.debut = std::numeric_limits<uint64_t>::max();
    for (auto ix = x.begin(), iy = y.begin();; ++ix, ++iy) {
        bool const finX = ix == x.end();
        bool const finY = iy == y.end();
        if (finX && finY)
            break;
        if (finX || finY) {
            b.debut = uint64_t(finX ? first(iy->first) : first(ix->first));
            break;
        }
        uint64_t const lx = uint64_t(first(ix->first)), ux = uint64_t(last_next(ix->first));
        uint64_t const ly = uint64_t(first(iy->first)), uy = uint64_t(last_next(iy->first));
        bool const memeSet = ix->second == iy->second;
        if (lx == ly && ux == uy && memeSet)
            continue;
        b.debut = lx == ly && memeSet ? std::min(ux, uy) : std::min(lx, ly);
        break;
    }
    auto const versAncien = [decalage](auto p) { return int64_t(p) - decalage; };
    int64_t fin = 0;
    for (auto rx = x.rbegin(), ry = y.rbegin();; ++rx, ++ry) {
        bool const finX = rx == x.rend();
        bool const finY = ry == y.rend();
        if (finX && finY)
            break;
        if (finX || finY) {
            fin = finX ? versAncien(last_next(ry->first)) : int64_t(last_next(rx->first));
            break;
        }
        int64_t const lx = int64_t(first(rx->first)), ux = int64_t(last_next(rx->first));
        int64_t const ly = versAncien(first(ry->first)), uy = versAncien(last_next(ry->first));
        bool const memeSet = rx->second == ry->second;
        if (lx == ly && ux == uy && memeSet)
            continue;
        fin = ux == uy && memeSet ? std::max(lx, ly) : std::max(ux, uy);
        break;
    }
    b.finAncienne = uint64_t(std::max<int64_t>(fin, 0));
    return b;
}

// Marks the sentences the interlocutor search of their zone always tests:
// those that start under kBordInterlocuteur characters from the zone's first
// sentence or end under that from the end of its last. They are a run at each
// end, found from the ends: a book-length zone's middle is not walked. The
// cutter leaves every mark down.
void MarqueBordsInterlocuteur(std::vector<CoupePhrase> &coupes)
{
    std::size_t debut = 0;
    for (int64_t avant = 0; debut < coupes.size() && avant < kBordInterlocuteur; ++debut) {
        coupes[debut].bord = true;
        avant += int64_t(coupes[debut].nombre);
    }
    std::size_t fin = coupes.size();
    for (int64_t apres = 0; fin > debut && apres < kBordInterlocuteur; --fin) {
        coupes[fin - 1].bord = true;
        apres += int64_t(coupes[fin - 1].nombre);
    }
}

// The nombre sentences of the list from premiere on, one after the other in
// its block; the last is read through the list's checked index, so a range the
// list does not hold throws rather than reads past it. Null for none.
std::shared_ptr<PhraseImpl> *PhrasesDeLaListe(nbk::ListeT<std::shared_ptr<PhraseImpl>> &liste, uint64_t premiere,
                                              uint64_t nombre)
{
    return nombre > 0 ? &liste[premiere + nombre - 1] - (nombre - 1) : nullptr;
}

// Appends to the new cut nombre old sentences kept as they stand, from
// source on (the first of them at premiereDansListe in the list), for the
// records of zone indexZone from rang on: a run at a time, since an edit
// keeps nearly all of a document's sentences. The pointers move out of the
// list, which the take replaces: a kept sentence costs no count of
// references on the way in and none when the old list goes. Until the take
// is through, a null in the list stands for the sentence the new cut holds at
// the place whose correspondence names it (RemetsPhrasesReprises puts them
// back when the take fails).
void ReprendsPhrases(std::shared_ptr<PhraseImpl> *source, std::size_t nombre, uint64_t premiereDansListe,
                     int32_t indexZone, std::size_t rang, std::vector<CoupePhrase> const &coupes,
                     std::vector<std::shared_ptr<PhraseImpl>> &nouvelles, RepriseLocale &reprise)
{
    if (nombre == 0)
        return;
    reprise.suites.push_back({indexZone, nouvelles.size(), nombre, premiereDansListe});
    nouvelles.insert(nouvelles.end(), std::make_move_iterator(source), std::make_move_iterator(source + nombre));
    std::size_t const n = reprise.correspondances.size();
    reprise.correspondances.resize(n + nombre);
    std::iota(reprise.correspondances.begin() + std::ptrdiff_t(n), reprise.correspondances.end(),
              static_cast<int>(premiereDansListe));
    reprise.origines.resize(reprise.origines.size() + nombre);
    auto origine = reprise.origines.end() - std::ptrdiff_t(nombre);
    std::size_t const m = reprise.debuts.size();
    reprise.debuts.resize(m + nombre);
    int32_t *debut = reprise.debuts.data() + m;
    for (std::size_t k = rang; k < rang + nombre; ++k, ++origine, ++debut) {
        *origine = {indexZone, static_cast<int32_t>(k)};
        *debut = coupes[k].debut;
    }
}

// Appends to the new cut the nombre old sentences of a zone given again
// unchanged, from source on, moved out of the list as ReprendsPhrases does.
// Their records in the new cut are left to make room for (AligneRecords),
// marked as no old sentence's (-1): the take moves such a zone into the new
// list as a block, and fills them in (CompleteZoneReprise) only to walk the
// zone one sentence at a time.
void ReprendsZoneEnBloc(std::shared_ptr<PhraseImpl> *source, std::size_t nombre,
                        std::vector<std::shared_ptr<PhraseImpl>> &nouvelles)
{
    if (nombre == 0)
        return;
    nouvelles.insert(nouvelles.end(), std::make_move_iterator(source), std::make_move_iterator(source + nombre));
}

// Makes room for the records of the sentences of the new cut that have none
// yet, those of the zones ReprendsZoneEnBloc took since the last call: one
// fill for a run of such zones, before anything appends records again.
void AligneRecords(RepriseLocale &reprise, std::size_t nbNouvelles)
{
    if (reprise.correspondances.size() < nbNouvelles)
        reprise.correspondances.resize(nbNouvelles, -1);
    if (reprise.origines.size() < nbNouvelles)
        reprise.origines.resize(nbNouvelles, {-1, -1});
    if (reprise.debuts.size() < nbNouvelles)
        reprise.debuts.resize(nbNouvelles, 0);
}

// The records ReprendsZoneEnBloc left to fill for zone r, from its cut: the
// same as ReprendsPhrases makes.
void CompleteZoneReprise(RepriseLocale &reprise, RepriseLocale::ZoneReprise const &r,
                         std::vector<CoupePhrase> const &coupes)
{
    for (std::size_t j = 0; j < r.nombre && j < coupes.size(); ++j) {
        std::size_t const i = r.debutNouveau + j;
        reprise.correspondances[i] = static_cast<int>(r.debutAncien + j);
        reprise.origines[i] = {r.zone, static_cast<int32_t>(j)};
        reprise.debuts[i] = coupes[j].debut;
    }
}

// Puts back into the old list the kept sentences that a take which failed had
// moved out of it: the runs of reprise.suites, which every move records. Each
// is still in the new cut, or, once the take has placed it, in the new list at
// its place in the cut (the list is filled from the cut one for one). Only
// empty places are filled.
void RemetsPhrasesReprises(nbk::ListeT<std::shared_ptr<PhraseImpl>> &liste,
                           std::vector<std::shared_ptr<PhraseImpl>> &nouvelles, RepriseLocale const &reprise,
                           nbk::ListeT<std::shared_ptr<PhraseImpl>> *placees)
{
    for (RepriseLocale::ZoneReprise const &r : reprise.suites)
        for (std::size_t j = 0; j < r.nombre; ++j) {
            std::size_t const i = r.debutNouveau + j;
            uint64_t const k = r.debutAncien + j;
            if (i >= nouvelles.size() || k >= liste.Taille() || liste[k] != nullptr)
                continue;
            if (nouvelles[i] != nullptr)
                liste[k] = std::move(nouvelles[i]);
            else if (placees != nullptr && i < placees->Taille())
                liste[k] = std::move((*placees)[i]);
        }
}

// How many sentences of the new cut, from its start and from its end, are
// old ones moved in from the same rank of the old list (counted from the same
// end), from the runs the take moved in.
void MesurePhrasesAuxMemesRangs(RepriseLocale const &reprise, std::size_t nbNouvelles, std::size_t nbAnciennes,
                                std::size_t &debut, std::size_t &fin)
{
    std::vector<RepriseLocale::ZoneReprise> const &suites = reprise.suites;
    debut = 0;
    for (std::size_t r = 0; r < suites.size() && suites[r].debutNouveau == debut && suites[r].debutAncien == debut &&
                            suites[r].nombre <= nbNouvelles - debut;
         ++r)
        debut += suites[r].nombre;
    fin = 0;
    int64_t const decalage = int64_t(nbAnciennes) - int64_t(nbNouvelles);
    for (std::size_t r = suites.size(); r > 0; --r) {
        RepriseLocale::ZoneReprise const &z = suites[r - 1];
        if (z.debutNouveau + z.nombre != nbNouvelles - fin ||
            int64_t(z.debutAncien) != int64_t(z.debutNouveau) + decalage || z.nombre > nbNouvelles - debut - fin)
            break;
        fin += z.nombre;
    }
}

// Runs its function when the scope is left by an exception.
template <typename F>
struct SiEchec {
    F f;
    int const enCours = std::uncaught_exceptions();
    ~SiEchec()
    {
        if (std::uncaught_exceptions() > enCours)
            f();
    }
};
template <typename F>
SiEchec(F) -> SiEchec<F>;

// The languages whose interlocutor words the search looks for: a change
// makes every zone be searched again.
uint32_t LanguesInterlocuteur(PrefsLingPub const &prefs)
{
    return (prefs.LangueEstActive(eLangue::Francais) ? 1u : 0u) | (prefs.LangueEstActive(eLangue::Anglais) ? 2u : 0u);
}

} // namespace

// ---- The operations of the owner ----

void CtrlCorrImpl::PrendsTexteACorriger(TexteACorriger const &texte, Phrases &phrases)
{
    DecoupeEtPrendsTexte(texte, phrases, true, {}, ChangementsTexte());
}

void CtrlCorrImpl::PrendsTexteACorrigerAvecChangements(TexteACorriger const &texte, Phrases &phrases,
                                                      std::set<Phrase *> const &changees, ChangementsTexte changements)
{
    DecoupeEtPrendsTexte(texte, phrases, true, changees, changements);
}

void CtrlCorrImpl::DecoupeTexteACorriger(TexteACorriger const &texte, Phrases &phrases)
{
    DecoupeEtPrendsTexte(texte, phrases, false, {}, ChangementsTexte());
}

void CtrlCorrImpl::DecoupeEtPrendsTexte(TexteACorriger const &texte, Phrases &phrases, bool prendre,
                                        std::set<Phrase *> const &changees, ChangementsTexte const &changements)
{
    NouvellesPhrases nouvelles;
    std::vector<InfoZone> zones;
    if (prendre) {
        ArreteSiAnalyseInachevee();
        zones.resize(texte.Zones.size());
        options.courriel = texte.EstCourriel;
    }
    bool const sauteTexteRepris = texte.EstCourriel && DonnePrefs().ExclusTexteReprisCourriel();
    bool const retourEstFin = contexte.DonneReglagesLing().RetourDeChariotEstFinDePhrase();

    // An edit usually changes one interval of one zone. The other zones,
    // given again unchanged, keep their sentences as they stand in the list,
    // without being cut, paired or searched again; in a changed zone, the
    // sentences before and after the change that kept their text are the old
    // ones themselves, and only those between are built and paired. The
    // record is invalid until this take is through, so a take that throws
    // leaves none.
    bool const reutilise = prendre && DecoupeGardeeReutilisable(texte, sauteTexteRepris, retourEstFin);
    DecoupeGardee ancienne;
    if (prendre)
        ancienne = std::exchange(d->decoupe, DecoupeGardee());
    bool const phrasesIntactes = reutilise && ancienne.textesChangesEnPlace == d->textesChangesEnPlace;
    // A correction or a rephrasing written into a sentence changes that one
    // in place: the others still read as the cut put them, and a changed
    // zone's walk reads only the changed ones and those between. Known only
    // while each change since the cut is listed (a few: a long run of them
    // is read whole, as before).
    std::vector<PhraseImpl const *> const &changeesEnPlace = d->changeesEnPlaceDepuisDecoupe;
    bool const changeesConnues = reutilise && !phrasesIntactes && changeesEnPlace.size() <= 64 &&
                                 ancienne.textesChangesEnPlace + changeesEnPlace.size() == d->textesChangesEnPlace;
    DecoupeGardee gardee;
    RepriseLocale reprise;
    reprise.phrasesIntactes = phrasesIntactes;
    // The kept sentences move out of the list into the new cut: a take that
    // fails puts them back.
    SiEchec const remetsSiEchec{[&] {
        if (reutilise)
            RemetsPhrasesReprises(d->phrases, nouvelles, reprise, nullptr);
    }};
    uint64_t premiereAncienne = 0;
    if (reutilise) {
        // An edit keeps about as many sentences: the lists grow once.
        std::size_t const attendues = std::size_t(d->phrases.Taille()) + 16;
        nouvelles.reserve(attendues);
        reprise.correspondances.reserve(attendues);
        reprise.origines.reserve(attendues);
        reprise.debuts.reserve(attendues);
        reprise.suites.reserve(texte.Zones.size() + 2);
        // The zones' records stay where they are: a zone given again
        // unchanged keeps its own, and only a changed zone's is replaced, once
        // it has been cut again from the old one.
        gardee.zones = std::move(ancienne.zones);
    }

    // A text taken afresh: its zones are independent of one another until
    // their sentences are placed, and a long text's are taken on several
    // threads first.
    std::vector<ZoneDecoupee> neuves;
    std::vector<NouvellesPhrases> phrasesNeuves;
    std::vector<NomsDesPhrases> nomsNeufs;
    std::size_t const filsDuPartage =
        prendre && !reutilise
            ? PrendsZonesNeuvesEnParallele(texte, sauteTexteRepris, zones, neuves, phrasesNeuves, nomsNeufs)
            : 0;
    bool const enParallele = filsDuPartage > 0;
    // The fresh sentences and their words, for the census.
    std::vector<PhraseImpl const *> lues;
    NomsDesPhrases noms;
    // Taken on several threads, the zones' records are this take's as they
    // stand, one for each zone in order: they move in at once.
    if (enParallele)
        gardee.zones = std::move(neuves);
    else if (prendre && !reutilise)
        gardee.zones.reserve(texte.Zones.size());
    // Taken on several threads, the text's sentences are all counted first:
    // each zone's run then has its place in the lists, and the same threads
    // move the runs there, each zone's whole, rather than the caller alone
    // reading every run the helpers wrote. Each thread lets go of the
    // emptied runs it moved, while their lines are at hand.
    std::vector<std::size_t> debutsNeufs;
    if (enParallele) {
        std::size_t const nbZones = phrasesNeuves.size();
        debutsNeufs.resize(nbZones + 1);
        std::vector<std::size_t> debutsNommees(nbZones + 1);
        std::vector<std::size_t> debutsTirets(nbZones + 1);
        for (std::size_t z = 0; z < nbZones; ++z) {
            debutsNeufs[z + 1] = debutsNeufs[z] + phrasesNeuves[z].size();
            debutsNommees[z + 1] = debutsNommees[z] + nomsNeufs[z].mots.size();
            debutsTirets[z + 1] = debutsTirets[z] + nomsNeufs[z].tirets.size();
        }
        nouvelles.resize(debutsNeufs[nbZones]);
        lues.resize(debutsNeufs[nbZones]);
        noms.mots.resize(debutsNommees[nbZones]);
        noms.tirets.resize(debutsTirets[nbZones]);
        CtrlFilsAnalyse::PartageTravail(nbZones, filsDuPartage, [&](std::size_t z, std::size_t) {
            NouvellesPhrases &locales = phrasesNeuves[z];
            NomsDesPhrases &nomsLocaux = nomsNeufs[z];
            std::size_t const premiere = debutsNeufs[z];
            std::shared_ptr<PhraseImpl> *const versNouvelles = nouvelles.data() + premiere;
            PhraseImpl const **const versLues = lues.data() + premiere;
            for (std::size_t k = 0; k < locales.size(); ++k) {
                versLues[k] = locales[k].get();
                versNouvelles[k] = std::move(locales[k]);
            }
            // Each from its rank in the zone to its rank in the list.
            NomsDUnePhrase *const versNommees = noms.mots.data() + debutsNommees[z];
            for (std::size_t k = 0; k < nomsLocaux.mots.size(); ++k) {
                versNommees[k].rang = premiere + nomsLocaux.mots[k].rang;
                versNommees[k].mots = std::move(nomsLocaux.mots[k].mots);
            }
            uint64_t *const versTirets = noms.tirets.data() + debutsTirets[z];
            for (std::size_t k = 0; k < nomsLocaux.tirets.size(); ++k)
                versTirets[k] = premiere + nomsLocaux.tirets[k];
            locales = NouvellesPhrases();
            nomsLocaux = NomsDesPhrases();
        });
    }

    for (std::size_t i = 0; i < texte.Zones.size(); ++i) {
        ZoneACorriger const &zone = texte.Zones[i];
        int32_t const indexZone = static_cast<int32_t>(i);
        ZoneDecoupee *avant = reutilise ? &gardee.zones[i] : nullptr;
        uint64_t const nbAnciennes = avant != nullptr ? avant->coupes.size() : 0;
        if (avant != nullptr && ZoneInchangee(zone, *avant, indexZone, premiereAncienne, phrasesIntactes)) {
            InfoZone &info = zones[i];
            info = avant->info;
            info.premierePhrase = static_cast<int32_t>(nouvelles.size());
            d->apostropheTypographique = avant->apostropheTypographique;
            if (nbAnciennes > 0) {
                reprise.zonesReprises.push_back({indexZone, nouvelles.size(), nbAnciennes, premiereAncienne});
                reprise.suites.push_back(reprise.zonesReprises.back());
                ReprendsZoneEnBloc(PhrasesDeLaListe(d->phrases, premiereAncienne, nbAnciennes), nbAnciennes,
                                   nouvelles);
            }
            info.finPhrases = static_cast<int32_t>(nouvelles.size());
            premiereAncienne += nbAnciennes;
            continue;
        }

        if (prendre && avant == nullptr) {
            InfoZone &info = zones[i];
            auto const ouvre = [&](ZoneDecoupee &enregistree, std::size_t premiere) {
                info.premierePhrase = static_cast<int32_t>(premiere);
                enregistree.info.premierePhrase = info.premierePhrase;
                info.epoqueSignes = ++d->epoquesSignes;
                enregistree.info.epoqueSignes = info.epoqueSignes;
                d->apostropheTypographique = enregistree.apostropheTypographique;
            };
            if (enParallele) {
                // The run is in the list already.
                ouvre(gardee.zones[i], debutsNeufs[i]);
                info.finPhrases = static_cast<int32_t>(debutsNeufs[i + 1]);
                continue;
            }
            auto const range = [&](ZoneDecoupee &enregistree, NouvellesPhrases &locales, NomsDesPhrases &nomsLocaux) {
                ouvre(enregistree, nouvelles.size());
                // A zone's run at a time: the vectors' ends are read once
                // a zone, not at each sentence.
                std::size_t const dejaLues = lues.size();
                lues.resize(dejaLues + locales.size());
                PhraseImpl const **const versLues = lues.data() + dejaLues;
                for (std::size_t k = 0; k < locales.size(); ++k)
                    versLues[k] = locales[k].get();
                nouvelles.insert(nouvelles.end(), std::make_move_iterator(locales.begin()),
                                 std::make_move_iterator(locales.end()));
                // Only the sentences with words, each from its rank in the
                // zone to its rank in the list.
                for (NomsDUnePhrase &n : nomsLocaux.mots)
                    noms.mots.push_back({dejaLues + n.rang, std::move(n.mots)});
                for (uint64_t rang : nomsLocaux.tirets)
                    noms.tirets.push_back(dejaLues + rang);
                info.finPhrases = static_cast<int32_t>(nouvelles.size());
            };
            ZoneDecoupee enregistree;
            NouvellesPhrases locales;
            NomsDesPhrases nomsLocaux;
            PrendsZoneNeuve(zone, sauteTexteRepris, indexZone, d->rovavo.get(), info, enregistree, locales,
                            nomsLocaux);
            range(enregistree, locales, nomsLocaux);
            gardee.zones.push_back(std::move(enregistree));
            continue;
        }

        TexteAttribue attribue = zone.Texte;
        int32_t const longueur = LongueurBornee(attribue.Longueur());
        int32_t const debut = BorneDansTexte(zone.Debut, longueur);
        int32_t const fin = BorneDansTexte(zone.Fin, longueur);
        bool masquee = true;
        ChaineN const copie = CopieSansTexteExclu(attribue, masquee);
        InfoZone *info = prendre ? &zones[i] : nullptr;
        // The two versions' common start and end, measured once: the pairing,
        // the cutter and the sentence matching all begin by them. The cutter
        // reads the texts up to where each cut ends, and the matching the
        // unmasked texts: the same strings only when the cuts run to the ends
        // and nothing is masked.
        std::optional<finphrase::BordsCommuns> communs;
        if (avant != nullptr && info != nullptr) {
            communs = finphrase::MesureBordsCommuns(avant->textePaire.Prete(), copie.Prete());
            int64_t const ancienne = int64_t(avant->textePaire.Longueur());
            int64_t const fin = ancienne - int64_t(communs->fin);
            if (phrasesIntactes && int64_t(communs->debut) <= fin) {
                reprise.modifications.resize(texte.Zones.size());
                reprise.modifications[i] = {true, int64_t(communs->debut), fin, int64_t(copie.Longueur()) - ancienne};
            }
        }
        bool const coupesEntieres = communs && avant->coupe.texte.Longueur() == avant->textePaire.Longueur() &&
                                    uint64_t(fin) >= copie.Longueur();
        bool const textesTelsQuels = communs && !avant->texteMasque && !masquee;
        std::size_t const premiere = nouvelles.size();
        sAppariementMemorise appariement;
        if (info != nullptr) {
            info->debut = debut;
            info->fin = fin;
            info->premierePhrase = static_cast<int32_t>(premiere);
            info->epoqueSignes = ++d->epoquesSignes;
            d->apostropheTypographique =
                avant != nullptr ? ReapparieIntrons(avant->textePaire, avant->info.introns, avant->appariement, copie,
                                                    info->introns, info->citations, appariement, &*communs)
                                 : ApparieIntrons(copie, info->introns, info->citations, appariement);
            // A number names the signs' values: paired again as they stood
            // (an edit that moves no sign), they keep the one the sentences'
            // witnesses name, and a kept sentence's witness then needs no
            // rewriting.
            if (avant != nullptr && i < d->zones.size()) {
                InfoZone const &tenue = d->zones[i];
                if (tenue.epoqueSignes != 0 && tenue.introns == info->introns && tenue.citations == info->citations)
                    info->epoqueSignes = tenue.epoqueSignes;
            }
            MarqueTexteExcluDansZone(attribue, *info);
        }
        bool const sautee =
            sauteTexteRepris && zone.PeutEtreTexteRepris && finphrase::EstDebutEnteteCourriel(zone.Texte.Chaine());
        if (!prendre) {
            if (!sautee)
                DecoupeZoneEnPhrases(indexZone, debut, fin, attribue, info, copie, nouvelles);
            continue;
        }

        // Only a zone of a kept cut gets here: its new record replaces the
        // old one once the old one has been read.
        ZoneDecoupee enregistree;
        enregistree.donnee = zone;
        enregistree.marquee = std::move(attribue);
        enregistree.apostropheTypographique = d->apostropheTypographique;
        enregistree.textePaire = copie;
        enregistree.texteMasque = masquee;
        enregistree.appariement = std::move(appariement);
        enregistree.info = *info;
        if (!sautee)
            enregistree.coupes = CoupeZone(debut, fin, enregistree.marquee.Longueur(), info, copie,
                                           avant != nullptr ? &avant->coupe : nullptr, &enregistree.coupe,
                                           coupesEntieres ? &*communs : nullptr);
        MarqueBordsInterlocuteur(enregistree.coupes);
        AligneRecords(reprise, nouvelles.size());
        info->interlocuteur = RecoupeZone(indexZone, *avant, premiereAncienne, enregistree, nouvelles, reprise,
                                          phrasesIntactes, textesTelsQuels ? &*communs : nullptr,
                                          changeesConnues ? &changeesEnPlace : nullptr);
        info->finPhrases = static_cast<int32_t>(nouvelles.size());
        enregistree.info.interlocuteur = info->interlocuteur;
        *avant = std::move(enregistree);
        premiereAncienne += nbAnciennes;
    }

    if (!prendre) {
        phrases.insert(phrases.end(), nouvelles.begin(), nouvelles.end());
        return;
    }
    if (reutilise)
        AligneRecords(reprise, nouvelles.size());
    options.avantPremierTexte = false;
    std::set<Phrase *> changeesCopie = changees;
    reprise.refais = [&](std::size_t n, PhraseImpl *precedenteDansLaCoupe) {
        auto const [z, rang] = reprise.origines[n];
        return RefaisPhrase(gardee.zones[std::size_t(z)], z, std::size_t(rang),
                            rang > 0 ? precedenteDansLaCoupe : nullptr);
    };
    reprise.completeZone = [&](RepriseLocale::ZoneReprise const &r) {
        CompleteZoneReprise(reprise, r, gardee.zones[std::size_t(r.zone)].coupes);
    };
    if (SynchroniseNouvellesPhrases(nouvelles, zones, changeesCopie, changements, reutilise ? &reprise : nullptr)) {
        d->zones = std::move(zones);
        RecenseNomsPropresEtListes(reutilise, &lues, &noms);
        d->conteneur.NouveauxSignesJumelesPourDecoupage();
    } else {
        // The same sentences, but the zones' signs may have moved (text
        // edited outside the part to cut): the sentences tokenised from now
        // on, the intrusion checks and the queries read this take's.
        bool const signesChanges =
            !std::equal(zones.begin(), zones.end(), d->zones.begin(), d->zones.end(),
                        [](InfoZone const &a, InfoZone const &b) { return a.introns == b.introns; });
        d->zones = std::move(zones);
        if (signesChanges)
            d->conteneur.NouveauxSignesJumelesPourDecoupage();
    }
    gardee.courriel = texte.EstCourriel;
    gardee.sauteTexteRepris = sauteTexteRepris;
    gardee.retourEstFin = retourEstFin;
    gardee.languesInterlocuteur = LanguesInterlocuteur(DonnePrefs());
    gardee.textesChangesEnPlace = d->textesChangesEnPlace;
    d->changeesEnPlaceDepuisDecoupe.clear();
    gardee.valide = true;
    d->decoupe = std::move(gardee);
    RemplacePhrasesEnPlace(phrases);
}

bool CtrlCorrImpl::RecoupeZone(int32_t indexZone, ZoneDecoupee const &avant, uint64_t premiereAncienne,
                               ZoneDecoupee &apres, NouvellesPhrases &nouvelles, RepriseLocale &reprise,
                               bool phrasesIntactes, finphrase::BordsCommuns const *communs,
                               std::vector<PhraseImpl const *> const *changees)
{
    std::size_t const nbAnciennes = avant.coupes.size();
    std::size_t const nbNouvelles = apres.coupes.size();
    // The zone's old sentences in the list, one after the other (the record
    // is reused only while the list holds them all).
    std::shared_ptr<PhraseImpl> *const anciennes = PhrasesDeLaListe(d->phrases, premiereAncienne, nbAnciennes);
    // How many of the old sentences, from the start and from the end, still
    // read as the old cut put them: all of them while none was changed in
    // place; else those before the first changed one and after the last.
    std::size_t teteIntacte = phrasesIntactes ? nbAnciennes : 0;
    std::size_t queueIntacte = teteIntacte;
    if (!phrasesIntactes && changees != nullptr) {
        std::size_t premiere = nbAnciennes;
        std::size_t derniere = 0;
        for (std::size_t k = 0; k < nbAnciennes; ++k)
            if (std::find(changees->begin(), changees->end(), anciennes[k].get()) != changees->end()) {
                premiere = std::min(premiere, k);
                derniere = k;
            }
        teteIntacte = premiere;
        queueIntacte = premiere < nbAnciennes ? nbAnciennes - 1 - derniere : nbAnciennes;
    }
    bool const sansAttributs = (avant.marquee.SansMapAttributs() || avant.marquee.Attributs().iterative_size() == 0) &&
                               (apres.marquee.SansMapAttributs() || apres.marquee.Attributs().iterative_size() == 0);
    std::u16string_view const texte = apres.marquee.Chaine().Prete();
    std::u16string_view const ancien = avant.marquee.Chaine().Prete();
    // The stretches the edit left alone, at the start and at the end of the
    // zone. While no sentence's text was changed in place, each old sentence
    // reads as the old zone's text where the old cut put it; a new record
    // with the same bounds inside one of these stretches reads the same.
    std::size_t communDebut = 0;
    std::size_t communFin = 0;
    if (teteIntacte > 0 || queueIntacte > 0) {
        finphrase::BordsCommuns const bords = communs != nullptr ? *communs : finphrase::MesureBordsCommuns(ancien, texte);
        communDebut = bords.debut;
        communFin = bords.fin;
    }
    int64_t const decalage = int64_t(texte.size()) - int64_t(ancien.size());
    uint64_t const debutFinCommune = ancien.size() - communFin;
    auto const memeTexte = [&](std::size_t ancienne, PhraseImpl const &p, CoupePhrase const &a, CoupePhrase const &c) {
        if (a.nombre == c.nombre && a.debut >= 0 && uint64_t(a.debut) + a.nombre <= ancien.size()) {
            if (ancienne < teteIntacte && a.debut == c.debut && uint64_t(a.debut) + a.nombre <= communDebut)
                return true;
            if (ancienne + queueIntacte >= nbAnciennes && int64_t(c.debut) == int64_t(a.debut) + decalage &&
                uint64_t(a.debut) >= debutFinCommune)
                return true;
        }
        return nbk::MemesUnites(p.DonneTexteTexteurInclBlancs().Prete(), texte.substr(std::size_t(c.debut), c.nombre));
    };
    // An old sentence stands for new record k when a new one would be paired
    // with it and find nothing to compare: the same text and attributes, the
    // same line breaks, the same place at the end of the zone or not, the
    // same intrusion level and type.
    auto const memePhrase = [&](std::size_t ancienne, std::size_t k) {
        PhraseImpl const &p = *anciennes[ancienne];
        CoupePhrase const &c = apres.coupes[k];
        CoupePhrase const &a = avant.coupes[ancienne];
        if (p.NbreDeRC() != c.nbRetours || p.EstDernierePhraseDuBloc() != (k + 1 == nbNouvelles) ||
            int32_t(p.DonneNiveauIntronPhrase()) != c.niveau || int32_t(p.DonneTypeIntronPhrase()) != c.type ||
            !memeTexte(ancienne, p, a, c))
            return false;
        if (sansAttributs)
            return true;
        return a.nombre == c.nombre &&
               MemesAttributsTexte(avant.marquee.SousChaine(uint64_t(a.debut), a.nombre),
                                   apres.marquee.SousChaine(uint64_t(c.debut), c.nombre));
    };
    // In a book-length zone nearly every sentence is kept: the stretches
    // before and after the change are first walked reading only the two
    // cuts' records, and memePhrase goes on from where that stops. An old
    // sentence holds the marks its old record gives: its line breaks, its
    // intrusion level and type, whether it ends the zone. A take places a
    // sentence built from its record, or one memePhrase found alike, or an
    // old one paired with a new one of the same level and type, which takes
    // the new one's line breaks and end (PhraseImpl::DoitEtreReanalysee); no
    // one else sets them, and a zone given again keeps its record and its
    // sentences. So the old record stands for the sentence, and a walk over
    // a book reads none of them.
    auto const memesMarques = [](CoupePhrase const &a, bool ancienneDerniere, CoupePhrase const &c, bool derniere) {
        return a.nbRetours == c.nbRetours && ancienneDerniere == derniere && a.niveau == c.niveau && a.type == c.type;
    };
    // With attributes, the stretches where both versions carry the same
    // sets at the same places (moved by the edit at the end): a sentence
    // there has the same attributes as its record's.
    uint64_t finDebutAttributs = std::numeric_limits<uint64_t>::max();
    uint64_t debutFinAttributs = 0;
    if (!sansAttributs) {
        BordsAttributs const bords = MesureBordsAttributs(avant.marquee.Attributs(), apres.marquee.Attributs(), decalage);
        finDebutAttributs = bords.debut;
        debutFinAttributs = bords.finAncienne;
    }
    CoupePhrase const *const recordsAnciens = avant.coupes.data();
    CoupePhrase const *const recordsNouveaux = apres.coupes.data();
    uint64_t const finDebutCommun = std::min({uint64_t(communDebut), uint64_t(ancien.size()), finDebutAttributs});
    uint64_t const debutFinCommuneEtAttributs = std::max(debutFinCommune, debutFinAttributs);
    std::size_t debut = 0;
    for (std::size_t const n = std::min({nbAnciennes, nbNouvelles, teteIntacte}); debut < n; ++debut) {
        CoupePhrase const &a = recordsAnciens[debut];
        CoupePhrase const &c = recordsNouveaux[debut];
        if (a.debut != c.debut || a.nombre != c.nombre || a.debut < 0 || uint64_t(a.debut) + a.nombre > finDebutCommun ||
            !memesMarques(a, debut + 1 == nbAnciennes, c, debut + 1 == nbNouvelles))
            break;
    }
    // Those first ones hold the same records at the same starts: the take
    // may move them as one run when it finds them as the last one left them.
    if (reprise.debutsGardes.size() <= std::size_t(indexZone))
        reprise.debutsGardes.resize(std::size_t(indexZone) + 1, 0);
    reprise.debutsGardes[std::size_t(indexZone)] = debut;
    while (debut < nbAnciennes && debut < nbNouvelles && memePhrase(debut, debut))
        ++debut;
    std::size_t fin = 0;
    for (; fin < queueIntacte && fin < nbAnciennes - debut && fin < nbNouvelles - debut; ++fin) {
        CoupePhrase const &a = recordsAnciens[nbAnciennes - 1 - fin];
        CoupePhrase const &c = recordsNouveaux[nbNouvelles - 1 - fin];
        if (int64_t(c.debut) != int64_t(a.debut) + decalage || a.nombre != c.nombre || a.debut < 0 ||
            uint64_t(a.debut) < debutFinCommuneEtAttributs || uint64_t(a.debut) + a.nombre > ancien.size() ||
            !memesMarques(a, fin == 0, c, fin == 0))
            break;
    }
    while (fin < nbAnciennes - debut && fin < nbNouvelles - debut &&
           memePhrase(nbAnciennes - 1 - fin, nbNouvelles - 1 - fin))
        ++fin;

    std::size_t const premiere = nouvelles.size();
    ReprendsPhrases(anciennes, debut, premiereAncienne, indexZone, 0, apres.coupes, nouvelles, reprise);
    std::size_t const premiereNouvelle = nouvelles.size();
    for (std::size_t k = debut; k < nbNouvelles - fin; ++k) {
        PhraseImpl *precedente = k > 0 ? nouvelles.back().get() : nullptr;
        nouvelles.push_back(RefaisPhrase(apres, indexZone, k, precedente, false));
        reprise.origines.emplace_back(-1, -1);
        reprise.debuts.push_back(apres.coupes[k].debut);
    }
    std::vector<int> const milieu = SynchroniseIntervalle(
        premiereAncienne + debut, static_cast<int32_t>(nbAnciennes - debut - fin), nouvelles, premiereNouvelle);
    reprise.correspondances.insert(reprise.correspondances.end(), milieu.begin(), milieu.end());
    ReprendsPhrases(anciennes + (nbAnciennes - fin), fin, premiereAncienne + (nbAnciennes - fin), indexZone,
                    nbNouvelles - fin, apres.coupes, nouvelles, reprise);

    // The interlocutor search as over fresh sentences: the old ones are
    // tested without being marked, as the fresh ones in their place would be
    // marked and then dropped. While no text was changed in place, an old
    // one reads as its old record, so what that record's test found holds
    // for it (the languages searched are the last take's). Each record keeps
    // what its test found, for the next take.
    PrefsLingPub const &prefs = DonnePrefs();
    auto const teste = [&](std::size_t k) {
        PhraseImpl &p = *nouvelles[premiere + k];
        CoupePhrase &c = apres.coupes[k];
        if (k >= debut && k < nbNouvelles - fin) {
            c.interlocuteur = MarqueSiInterlocuteur(p, prefs) ? 1 : 0;
        } else {
            std::size_t const ancienne = k < debut ? k : nbAnciennes - (nbNouvelles - k);
            int8_t const connu = phrasesIntactes ? avant.coupes[ancienne].interlocuteur : int8_t(-1);
            c.interlocuteur =
                connu >= 0 ? connu : (TexteContientInterlocuteur(p.DonneTexteTexteurInclBlancs(), prefs) ? 1 : 0);
        }
        return c.interlocuteur == 1;
    };
    // The marked sentences are a run at each end of the zone.
    bool parle = false;
    std::size_t finBordDebut = 0;
    for (; finBordDebut < nbNouvelles && apres.coupes[finBordDebut].bord; ++finBordDebut)
        if (teste(finBordDebut))
            parle = true;
    std::size_t debutBordFin = nbNouvelles;
    while (debutBordFin > finBordDebut && apres.coupes[debutBordFin - 1].bord)
        --debutBordFin;
    for (std::size_t k = debutBordFin; k < nbNouvelles; ++k)
        if (teste(k))
            parle = true;
    if (parle)
        for (std::size_t k = debut; k < nbNouvelles - fin; ++k)
            if (!apres.coupes[k].bord)
                teste(k);
    return parle;
}

bool CtrlCorrImpl::DecoupeGardeeReutilisable(TexteACorriger const &texte, bool sauteTexteRepris,
                                             bool retourEstFin) const
{
    DecoupeGardee const &gardee = d->decoupe;
    if (!gardee.valide || gardee.zones.size() != texte.Zones.size() || gardee.courriel != texte.EstCourriel ||
        gardee.sauteTexteRepris != sauteTexteRepris || gardee.retourEstFin != retourEstFin ||
        gardee.languesInterlocuteur != LanguesInterlocuteur(DonnePrefs()))
        return false;
    uint64_t total = 0;
    for (ZoneDecoupee const &zone : gardee.zones)
        total += zone.coupes.size();
    return total == d->phrases.Taille() && int64_t(total) == int64_t(d->nbPhrasesSynchro);
}

bool CtrlCorrImpl::ZoneInchangee(ZoneACorriger const &zone, ZoneDecoupee const &gardee, int32_t i,
                                 uint64_t premiere, bool phrasesIntactes) const
{
    ZoneACorriger const &avant = gardee.donnee;
    if (zone.Debut != avant.Debut || zone.Fin != avant.Fin || zone.PeutEtreTexteRepris != avant.PeutEtreTexteRepris ||
        zone.Texte.Chaine().Longueur() != avant.Texte.Chaine().Longueur() ||
        !nbk::MemesUnites(zone.Texte.Chaine().Prete(), avant.Texte.Chaine().Prete()) ||
        !MemesAttributsTexte(zone.Texte, avant.Texte))
        return false;
    // A sentence of the list may have been changed in place since (a
    // correction written into it): the zone is then cut again, and the cut
    // pairs the sentence as it would any other. While none was, each still
    // reads as the zone's text where the record cut it, and stands where it
    // put it: only a take places or moves a sentence, and it remakes the
    // record with the list (moving the sentences after one changed in place
    // counts as a change in place). Nothing of the sentences is read then.
    if (phrasesIntactes)
        return true;
    std::u16string_view const texte = gardee.marquee.Chaine().Prete();
    for (std::size_t k = 0; k < gardee.coupes.size(); ++k) {
        CoupePhrase const &coupe = gardee.coupes[k];
        PhraseImpl const &phrase = *d->phrases[premiere + k];
        if (phrase.IndexZone() != i || phrase.DonneDebutPhDsTexteur() != coupe.debut ||
            std::size_t(coupe.debut) > texte.size() ||
            !nbk::MemesUnites(phrase.DonneTexteTexteurInclBlancs().Prete(),
                              texte.substr(std::size_t(coupe.debut), coupe.nombre)))
            return false;
    }
    return true;
}

std::shared_ptr<PhraseImpl> CtrlCorrImpl::RefaisPhrase(ZoneDecoupee const &zone, int32_t indexZone, std::size_t rang,
                                                       PhraseImpl *precedente, bool marque) const
{
    CoupePhrase const &coupe = zone.coupes[rang];
    auto phrase = std::make_shared<PhraseImpl>(zone.marquee.SousChaine(uint64_t(coupe.debut), coupe.nombre),
                                               coupe.debut, precedente, coupe.nbRetours,
                                               const_cast<CtrlCorrImpl *>(this), indexZone,
                                               eNiveauIntron(coupe.niveau), eTypeIntron(coupe.type),
                                               coupe.decalageBlanc);
    phrase->MetsVientDUnCourriel(options.courriel);
    if (rang + 1 == zone.coupes.size())
        phrase->MetsEstDernierePhraseDuBloc(true);
    // The mark the zone's interlocutor search gives a fresh sentence.
    if (marque && (coupe.bord || zone.info.interlocuteur))
        MarqueSiInterlocuteur(*phrase, DonnePrefs());
    return phrase;
}

std::vector<CoupePhrase> CtrlCorrImpl::CoupeZone(int32_t debut, int32_t fin, uint64_t longueur, InfoZone const *info,
                                                 ChaineN const &copie, finphrase::CoupeMemorisee *ancienne,
                                                 finphrase::CoupeMemorisee *memoire,
                                                 finphrase::BordsCommuns const *communs, InterfaceRovavo *rovavo) const
{
    if (rovavo == nullptr)
        rovavo = d->rovavo.get();
    bool const retourEstFin = contexte.DonneReglagesLing().RetourDeChariotEstFinDePhrase();
    // The cut keeps the zone's copy itself when it runs to its end: no copy of
    // a book-length zone at each take.
    std::size_t const lu = std::min(std::size_t(std::max(fin, 0)), copie.Longueur());
    ChaineN const texte = copie.SousChaine(0, lu);
    finphrase::CoupeMemorisee coupe =
        ancienne != nullptr
            ? finphrase::RedecoupeTexte(rovavo, std::move(*ancienne), texte, debut, retourEstFin, nullptr, communs)
            : finphrase::DecoupeTexte(rovavo, texte, debut, retourEstFin);
    // The intrusion level and type come from the zone's marks as they stand
    // now, for the sentences the new cut kept from the old as for the others.
    std::vector<CoupePhrase> coupes(coupe.coupes.size());
    int32_t niveau = 0;
    int32_t type = 0;
    sIntron const *marque = info != nullptr ? info->introns.data() : nullptr;
    sIntron const *const finMarques = info != nullptr ? marque + info->introns.size() : nullptr;
    CoupePhrase *enregistree = coupes.data();
    for (finphrase::CoupeTexte const &c : coupe.coupes) {
        for (; marque != finMarques && marque->position < c.debut; ++marque) {
            niveau = NiveauApresMarque(*marque, niveau);
            type = marque->type;
        }
        enregistree->debut = c.debut;
        enregistree->nombre = std::min<uint64_t>(uint64_t(c.longueur), longueur - uint64_t(c.debut));
        enregistree->nbRetours = c.nbRetours;
        enregistree->decalageBlanc = c.decalageBlanc;
        enregistree->niveau = niveau;
        enregistree->type = type;
        ++enregistree;
    }
    if (memoire != nullptr)
        *memoire = std::move(coupe);
    return coupes;
}

void CtrlCorrImpl::PrendsZoneNeuve(ZoneACorriger const &zone, bool sauteTexteRepris, int32_t indexZone,
                                   InterfaceRovavo *rovavo, InfoZone &info, ZoneDecoupee &enregistree,
                                   NouvellesPhrases &phrases, NomsDesPhrases &noms) const
{
    TexteAttribue attribue = zone.Texte;
    int32_t const longueur = LongueurBornee(attribue.Longueur());
    info.debut = BorneDansTexte(zone.Debut, longueur);
    info.fin = BorneDansTexte(zone.Fin, longueur);
    bool masquee = true;
    ChaineN const copie = CopieSansTexteExclu(attribue, masquee);
    sAppariementMemorise appariement;
    bool const apostrophe = ApparieIntrons(copie, info.introns, info.citations, appariement);
    MarqueTexteExcluDansZone(attribue, info);
    bool const sautee =
        sauteTexteRepris && zone.PeutEtreTexteRepris && finphrase::EstDebutEnteteCourriel(zone.Texte.Chaine());

    enregistree.donnee = zone;
    enregistree.marquee = std::move(attribue);
    enregistree.apostropheTypographique = apostrophe;
    enregistree.textePaire = copie;
    enregistree.texteMasque = masquee;
    enregistree.appariement = std::move(appariement);
    enregistree.info = info;
    if (!sautee)
        enregistree.coupes = CoupeZone(info.debut, info.fin, enregistree.marquee.Longueur(), &info, copie, nullptr,
                                       &enregistree.coupe, nullptr, rovavo);
    MarqueBordsInterlocuteur(enregistree.coupes);
    phrases.reserve(enregistree.coupes.size());
    PhraseImpl *precedente = nullptr;
    for (std::size_t k = 0; k < enregistree.coupes.size(); ++k) {
        phrases.push_back(RefaisPhrase(enregistree, indexZone, k, precedente, false));
        precedente = phrases.back().get();
        PhraseImpl::BordsTexte const bords = BordsTexteDe(*precedente);
        if (TiretEnTete(bords.premier))
            noms.tirets.push_back(k);
        precedente->MemoriseBordsTexte(bords);
        EtatDocumentCorrection::MemoriseCle(*precedente);
        // Ranked in the zone's run; the caller moves the ranks to the list's.
        if (std::vector<ChaineN> mots = NomsPropresPotentielsDe(*precedente); !mots.empty())
            noms.mots.push_back({k, std::move(mots)});
    }
    info.interlocuteur = !sautee && RechercheInterlocuteurZone(phrases, 0);
    enregistree.info.interlocuteur = info.interlocuteur;
}

std::size_t CtrlCorrImpl::PrendsZonesNeuvesEnParallele(TexteACorriger const &texte, bool sauteTexteRepris,
                                                       std::vector<InfoZone> &infos, std::vector<ZoneDecoupee> &zones,
                                                       std::vector<NouvellesPhrases> &phrases,
                                                       std::vector<NomsDesPhrases> &noms) const
{
    // Below this many characters a text is taken before threads could start:
    // an editor's sentence or page never waits for one.
    constexpr uint64_t kCaracteresParFil = 64 * 1024;
    std::size_t const nbZones = texte.Zones.size();
    if (nbZones < 2)
        return 0;
    uint64_t total = 0;
    for (ZoneACorriger const &zone : texte.Zones)
        total += zone.Texte.Longueur();
    // As many threads as workers may then analyse the text, the caller's
    // among them: taking it is the part of a long check they cannot share.
    std::size_t const parTaille = std::min(nbZones, std::size_t(total / kCaracteresParFil));
    if (parTaille < 2)
        return 0;
    std::size_t const nbFils = std::min(NbFilsHorsAnalyse(), parTaille);
    if (nbFils < 2)
        return 0;

    zones.resize(nbZones);
    phrases.resize(nbZones);
    noms.resize(nbZones);
    // Each thread asks a lexicon interface of its own.
    std::vector<std::unique_ptr<InterfaceRovavo>> rovavos(nbFils);
    CtrlFilsAnalyse::PartageTravail(nbZones, nbFils, [&](std::size_t i, std::size_t fil) {
        if (!rovavos[fil])
            rovavos[fil] = InterfaceRovavoImpl::CreeInstanceUnique(contexte);
        PrendsZoneNeuve(texte.Zones[i], sauteTexteRepris, static_cast<int32_t>(i), rovavos[fil].get(), infos[i],
                        zones[i], phrases[i], noms[i]);
    });
    return nbFils;
}

void CtrlCorrImpl::DecoupeZoneEnPhrases(int32_t zone, int32_t debut, int32_t fin, TexteAttribue const &texte,
                                        InfoZone const *info, ChaineN const &copie, NouvellesPhrases &phrases)
{
    std::vector<CoupePhrase> const coupes = CoupeZone(debut, fin, texte.Longueur(), info, copie);
    PhraseImpl *precedente = nullptr;
    for (CoupePhrase const &c : coupes) {
        auto phrase = std::make_shared<PhraseImpl>(texte.SousChaine(uint64_t(c.debut), c.nombre), c.debut, precedente,
                                                   c.nbRetours, this, zone, eNiveauIntron(c.niveau),
                                                   eTypeIntron(c.type), c.decalageBlanc);
        phrase->MetsVientDUnCourriel(options.courriel);
        precedente = phrase.get();
        phrases.push_back(std::move(phrase));
    }
    if (!coupes.empty())
        phrases.back()->MetsEstDernierePhraseDuBloc(true);
}

void CtrlCorrImpl::MarqueTexteExcluDansZone(TexteAttribue &texte, InfoZone const &info)
{
    std::vector<sIntron> const &marques = info.introns;
    int64_t const longueur = static_cast<int64_t>(texte.Longueur());
    for (std::size_t i = 0; i < marques.size(); ++i) {
        sIntron const &m = marques[i];
        bool const accolade = m.type == eTypeIntronAccolades;
        if ((!accolade && m.type != eTypeIntronAccentGrave) || m.positionPartenaire < 0 || m.position < 0 ||
            m.position >= m.positionPartenaire || m.positionPartenaire >= longueur)
            continue;
        // Only a doubled brace counts: "{{" closed by "}}".
        if (accolade && (i + 1 >= marques.size() || marques[i + 1].type != eTypeIntronAccolades ||
                         marques[i + 1].positionPartenaire != m.positionPartenaire - 1))
            continue;
        std::size_t j = i + 1;
        while (j < marques.size() && marques[j].position < m.positionPartenaire)
            ++j;
        if (j < marques.size() && marques[j].position == m.positionPartenaire && marques[j].type == m.type) {
            texte.MetsAttribut(uint64_t(m.position), uint64_t(m.positionPartenaire - m.position + 1),
                               ZoneACorriger::kAttributExclu);
            i = j;
        }
    }
}

bool CtrlCorrImpl::RechercheInterlocuteurZone(NouvellesPhrases const &phrases, std::size_t premiere) const
{
    if (premiere >= phrases.size())
        return false;
    int64_t total = 0;
    for (std::size_t i = premiere; i < phrases.size(); ++i)
        total += phrases[i]->DonneLgDansTexteurInclBlancs();
    // The edges (the sentences that start under kBordInterlocuteur characters
    // from the first or end under that from the end of the last) and the
    // middle in one list, the edges from its front and the middle from its
    // back: each sentence is searched alone, so their order marks nothing
    // differently.
    std::vector<PhraseImpl *> groupes(phrases.size() - premiere);
    std::size_t nbBords = 0;
    std::size_t finMilieu = groupes.size();
    int64_t avant = 0;
    for (std::size_t i = premiere; i < phrases.size(); ++i) {
        int64_t const apres = total - avant - phrases[i]->DonneLgDansTexteurInclBlancs();
        if (avant < kBordInterlocuteur || apres < kBordInterlocuteur)
            groupes[nbBords++] = phrases[i].get();
        else
            groupes[--finMilieu] = phrases[i].get();
        avant += phrases[i]->DonneLgDansTexteurInclBlancs();
    }
    std::span<PhraseImpl *const> const tous(groupes);
    PrefsLingPub const &prefs = DonnePrefs();
    // On the caller's thread: a sentence's search costs less than handing it
    // to another thread and waiting for it, and the text is taken while the
    // caller waits.
    auto const cherche = [&prefs](std::span<PhraseImpl *const> groupe) {
        RechercheInterlocuteurMultifil(groupe, prefs);
        return std::any_of(groupe.begin(), groupe.end(),
                           [](PhraseImpl const *p) { return p->PhraseContientInterlocuteur(); });
    };
    if (!cherche(tous.first(nbBords)))
        return false;
    cherche(tous.subspan(nbBords));
    return true;
}

// ---- Synchronisation ----

void CtrlCorrImpl::ArreteSiAnalyseInachevee()
{
    // The options, the zone records, the document state and the old sentences
    // change while a text is taken, and the workers read them: none may still
    // be in a task. A finished analysis has no worker left and keeps running.
    if (d->nbPhrasesSynchro > 0 && !AnalyseEstTerminee())
        ArreteEtAttendsLesFils();
}

bool CtrlCorrImpl::SynchroniseNouvellesPhrases(NouvellesPhrases &nouvelles, std::vector<InfoZone> const &zones,
                                               std::set<Phrase *> &changees, ChangementsTexte const &changements,
                                               RepriseLocale const *reprise)
{
    ArreteSiAnalyseInachevee();
    ++d->numeroPrise;
    {
        // While no text was changed in place, a kept sentence at its old rank
        // (counted from the start, or from the end) has the text, and so the
        // key, the state holds there from the last take: the same sentence, or
        // one matched to it by its text.
        std::size_t memesDebut = 0;
        std::size_t memesFin = 0;
        std::size_t const ancienneTaille = std::size_t(d->phrases.Taille());
        if (reprise != nullptr && reprise->phrasesIntactes)
            MesurePhrasesAuxMemesRangs(*reprise, nouvelles.size(), ancienneTaille, memesDebut, memesFin);
        std::unique_lock const ecriture(d->mutexEtatDocument);
        d->etatDocument.MetsAJourPhrases(std::span<std::shared_ptr<PhraseImpl> const>(nouvelles), memesDebut,
                                         memesFin, ancienneTaille);
    }
    ResultatSynchro resultat;
    d->sortiesSynchro.clear();
    d->entreesSynchro.clear();
    if (reprise != nullptr) {
        try {
            PrendListeDePhrases(nouvelles, reprise->correspondances, zones, changees, changements, resultat, reprise);
        } catch (...) {
            RemetsPhrasesReprises(d->phrases, nouvelles, *reprise, &resultat.liste);
            throw;
        }
    } else
        PrendListeDePhrases(nouvelles, FaitLaSynchroParPhrases(nouvelles), zones, changees, changements, resultat);

    auto const action = [this] { AppliqueLanguesAAfficher(); };
    if (resultat.decoupageChange) {
        // The old list keeps the removed sentences alive through the notice.
        nbk::ListeT<std::shared_ptr<PhraseImpl>> ancienne(std::move(d->phrases));
        d->phrases = std::move(resultat.liste);
        d->nbPhrasesSynchro = static_cast<int32_t>(d->phrases.Taille());
        if (!SuitLaPrise(resultat))
            ReinitialiseTaches(zones);
        d->conteneur.NouveauDecoupagePhrases(resultat.retirees, resultat.ajoutees, changees, action);
    } else {
        // The same sentences in the same order: the new list is the old one,
        // but for the kept sentences, which the take moved out of the old one.
        if (reprise != nullptr)
            d->phrases = std::move(resultat.liste);
        if (!changees.empty() || changements.NotifieSansChangement)
            d->conteneur.NouveauDecoupagePhrases({}, {}, changees, action);
    }
    // The container orders its sentences by this rank: it moves only once
    // the container has dropped the removed ones. Every sentence of the list
    // was placed by this take, and the others already hold their rank.
    if (!resultat.rangsChanges.empty())
        d->conteneur.RangsVontChanger();
    for (PhraseImpl *p : resultat.rangsChanges)
        p->MajRangOrig();
    d->phrasesRetireesHorsNotification = false;
    changees.clear();
    return resultat.decoupageChange;
}

std::vector<int> CtrlCorrImpl::FaitLaSynchroParPhrases(NouvellesPhrases const &nouvelles) const
{
    return SynchroniseIntervalle(0, d->nbPhrasesSynchro, nouvelles, 0);
}

std::vector<int> CtrlCorrImpl::SynchroniseIntervalle(uint64_t debutAncien, int32_t nbAnciennes,
                                                     NouvellesPhrases const &nouvelles, std::size_t debutNouveau) const
{
    auto const texte = [&](Synchro::sequence s, int32_t i) -> ChaineN const & {
        return (s == Synchro::kPremiere ? d->phrases[debutAncien + uint64_t(i)]
                                        : nouvelles[debutNouveau + std::size_t(i)])
            ->DonneTexteTexteurInclBlancs();
    };
    int32_t const nbNouvelles = static_cast<int32_t>(nouvelles.size() - std::min(debutNouveau, nouvelles.size()));
    Synchro synchro(
        nbAnciennes, nbNouvelles,
        [&texte](Synchro::sequence a, int32_t i, Synchro::sequence b, int32_t j) {
            return texte(a, i).Egal(texte(b, j), ChaineN::kMalgrayRien);
        },
        [&texte](Synchro::sequence s, int32_t i) { return uint64_t(texte(s, i).hash()); });
    std::vector<int> correspondances = synchro.Synchronise();
    if (debutAncien > 0)
        for (int &k : correspondances)
            if (k >= 0)
                k += static_cast<int>(debutAncien);
    return correspondances;
}

namespace {

// How a sentence's share should be counted at its rank: its record but for
// the share itself, in one place for the take, which asks it of every
// sentence it places and needs the share only where the count changes, and
// for the analysis.
struct ComptageAttendu {
    uint64_t version = 0;
    int32_t zone = -1;
    bool comptee = false;
    bool moitieTexte = false;
    bool moitieZone = false;

    // Whether the record counts the share so, but for the share itself,
    // which the version stands for.
    bool Comme(PartLanguesComptee const &part) const
    {
        return comptee == part.comptee && version == part.version && zone == part.zone &&
               moitieTexte == part.moitieTexte && moitieZone == part.moitieZone;
    }
    // The record, with the sentence's share when counted: read after the
    // version, so that a change in between leaves a record that asks for the
    // share again.
    PartLanguesComptee Record(PhraseImpl const &phrase, bool avecPart) const
    {
        PartLanguesComptee attendue;
        attendue.comptee = comptee;
        attendue.version = version;
        if (avecPart && comptee)
            attendue.part = phrase.DonnePartLangues();
        attendue.moitieTexte = moitieTexte;
        attendue.zone = zone;
        attendue.moitieZone = moitieZone;
        return attendue;
    }
};

// Inlined: the take asks it of every sentence of a book.
[[gnu::always_inline]] inline ComptageAttendu ComptageAttenduDe(PhraseImpl const &phrase, uint32_t taches, int64_t rang,
                                                                int64_t nombre, std::vector<InfoZone> const &zones,
                                                                bool parZone)
{
    ComptageAttendu attendu;
    if ((taches & (uint32_t(1) << eTacheDetectionLangue)) == 0)
        return attendu;
    // Ranks count from 0: the first half of n sentences is the ranks below
    // n / 2, with the middle one when n is odd.
    auto const premiereMoitie = [](int64_t r, int64_t premier, int64_t n) { return 2 * (r - premier) < n; };
    attendu.comptee = true;
    attendu.version = phrase.DonneVersionSegments();
    attendu.moitieTexte = premiereMoitie(rang, 0, nombre);
    // Not through the table of virtual functions: the take asks this of every
    // sentence it places.
    int32_t const zone = phrase.PhraseImpl::IndexZone();
    if (parZone && zone >= 0 && std::size_t(zone) < zones.size()) {
        InfoZone const &info = zones[std::size_t(zone)];
        attendu.zone = zone;
        attendu.moitieZone = premiereMoitie(rang, info.premierePhrase, info.finPhrases - info.premierePhrase);
    }
    return attendu;
}

} // namespace

PartLanguesComptee CtrlCorrImpl::PartAttendue(PhraseImpl const &phrase, uint32_t taches, int64_t rang, int64_t nombre,
                                             std::vector<InfoZone> const &zones, bool parZone, bool avecPart) const
{
    return ComptageAttenduDe(phrase, taches, rang, nombre, zones, parZone).Record(phrase, avecPart);
}

// Moves the pointers out of nouvelles into resultat.liste: the cut is not
// read after this.
void CtrlCorrImpl::PrendListeDePhrases(NouvellesPhrases &nouvelles, std::vector<int> const &correspondances,
                                       std::vector<InfoZone> const &zones, std::set<Phrase *> &changees,
                                       ChangementsTexte const &changements, ResultatSynchro &resultat,
                                       RepriseLocale const *reprise)
{
    // Without old sentences no worker holds a task of the controller, but one
    // left running (a finished analysis keeps running, an empty text's too)
    // would hand out the tasks this take lists before the take is through,
    // and the workers read the zone records and the proper-noun table, which
    // it writes last: a take that changes the cut stops it all the same.
    bool interrompue = d->nbPhrasesSynchro == 0 && !AnalyseEnCours();
    auto const change = [&] {
        resultat.decoupageChange = true;
        if (!interrompue) {
            interrompue = true;
            ArreteEtAttendsLesFils();
        }
    };
    // What the statistics and the task lists need of each sentence is read
    // as it is placed: no worker runs meanwhile, so its completed tasks and
    // its share stay as read until the lists are refilled.
    auto const sortDesStatistiques = [&](PhraseImpl &ancienne) {
        if (ancienne.DonnePartComptee().comptee)
            resultat.partsRetirees.push_back(&ancienne);
    };
    auto const retire = [&](std::shared_ptr<PhraseImpl> const &ancienne) {
        change();
        ancienne->SuisLesChangements(false);
        d->sortiesSynchro.push_back(ancienne.get());
        ancienne->RompsLienAvecPhrasesQuiDependentDeMoi();
        sortDesStatistiques(*ancienne);
        if (!d->phrasesRetireesHorsNotification)
            resultat.retirees.push_back(ancienne.get());
    };

    // Most of an edited document's sentences are the old ones themselves,
    // in their old order, at their old starts (or after the change in their
    // zone, moved by it), in zones whose signs did not change (or moved with
    // them), each after the sentence it followed, which read as it did: the
    // check below would find nothing and only record their witness for this
    // take, which ResteCommeAuTemoin does without it. Only without positions
    // to compare, once the controller is past its first text.
    bool const intactes = reprise != nullptr && reprise->phrasesIntactes;
    bool const enPlacePossible = intactes && !changements.ComparePositions && !EstAvantPremierTexte();
    // Without that, no zone given again goes as a block: each is walked one
    // sentence at a time, from its records.
    if (reprise != nullptr && !enPlacePossible)
        for (RepriseLocale::ZoneReprise const &r : reprise->zonesReprises)
            reprise->completeZone(r);

    // Sized once: a book's list does not grow by doubling at each take.
    resultat.liste = nbk::ListeT<std::shared_ptr<PhraseImpl>>(std::max<std::size_t>(16, nouvelles.size()));
    resultat.nbPlacees = nouvelles.size();
    resultat.parZone = StatistiquesParZoneDemandees();
    resultat.masqueTaches =
        EstAnalyseVigimelSeulement() ? CtrlTachesAnalyse::kMasquePreparation : CtrlTachesAnalyse::kMasqueComplet;
    // Statistics not followed (a new controller's first text, or after a
    // truncation) are all counted again after the take, and the tasks listed
    // again from the list: what the take would gather for them is not read.
    // Only the caller sets them followed, so they stay unfollowed until
    // SuitLaPrise reads them.
    {
        nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
        resultat.listesSuivies = d->statistiquesSuivies;
    }
    bool const suivies = resultat.listesSuivies;
    // A first text's sentences are all new: each goes into the lists of
    // arrivals and ranks and, with nothing done yet and the statistics
    // followed, of tasks. Reserved once, they do not grow by doubling over a
    // book.
    if (d->nbPhrasesSynchro == 0) {
        std::size_t const n = nouvelles.size();
        resultat.ajoutees.reserve(n);
        d->entreesSynchro.reserve(n);
        resultat.rangsChanges.reserve(n);
        if (suivies) {
            resultat.aPreparer.reserve(n);
            resultat.aAnalyser.reserve(n);
        }
    }
    uint32_t const bitPreparation = uint32_t(1) << eTacheDetectionLangue;
    uint32_t const bitAnalyse = uint32_t(1) << eTacheAnalyseComplete;
    uint32_t const aPreparer = resultat.masqueTaches & bitPreparation;
    uint32_t const aAnalyser = resultat.masqueTaches & bitAnalyse;
    int64_t const nombre = static_cast<int64_t>(nouvelles.size());
    PhraseImpl *precedente = nullptr;
    uint32_t rang = 0;
    // Where the new cut puts its sentences: an old one standing in it still
    // holds its old start.
    auto const debutNouveau = [&](std::size_t i) -> int64_t {
        return reprise != nullptr && reprise->origines[i].first >= 0 ? reprise->debuts[i]
                                                                     : nouvelles[i]->DonneDebutPhDsTexteur();
    };
    // Where the next sentence should start after an edit the host described,
    // summed only when the host asks the positions to be compared.
    bool const suitEdition = changements.ComparePositions && changements.Edition.has_value();
    int64_t attendu = nouvelles.empty() || !suitEdition ? 0 : debutNouveau(0);
    // By zone of the new cut, the first sentence in the list that was not
    // kept in place or needed something (a rank, a task, a share recorded
    // again: read from the lists once they are filled); kAucuneAFaire for
    // none. The ranks rise as the sentences are placed: the first one marked
    // is the least. Such a sentence's changes need not move its zone's
    // counter of followed changes until the next take has read it again.
    constexpr uint32_t kAucuneAFaire = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> premieresAFaire(zones.size(), kAucuneAFaire);
    auto const aFaire = [&](PhraseImpl &p, uint32_t rg) {
        p.SuisLesChangements(false);
        std::size_t const z = static_cast<std::size_t>(p.IndexZone());
        if (z < premieresAFaire.size() && rg < premieresAFaire[z])
            premieresAFaire[z] = rg;
    };
    // What the list, the container and the statistics need of a sentence
    // placed at rang, after the sentence placed before.
    // The tasks a sentence placed at rg still needs and its share, while the
    // statistics are followed.
    auto const consigneTaches = [&](PhraseImpl &p, uint32_t rg) __attribute__((always_inline)) {
        if (!suivies)
            return;
        uint32_t const faites = p.DonneTachesCompletees();
        if ((faites & aPreparer) != aPreparer)
            resultat.aPreparer.push_back(&p);
        if ((faites & aAnalyser) != aAnalyser)
            resultat.aAnalyser.push_back(&p);
        // The share is summed again only when the count changes.
        ComptageAttendu const attendu = ComptageAttenduDe(p, faites, rg, nombre, zones, resultat.parZone);
        if (!attendu.Comme(p.DonnePartComptee()))
            resultat.partsChangees.emplace_back(&p, attendu.Record(p, true));
    };
    auto const consigne = [&](PhraseImpl &p) __attribute__((always_inline)) {
        if (p.DonneRangOrig() != rang)
            resultat.rangsChanges.push_back(&p);
        consigneTaches(p, rang);
        p.MetsRang(rang++);
        p.PrendsPhrasePrec(precedente);
        precedente = &p;
    };
    // A sentence is built knowing only the previous sentence of its zone; a
    // new one placed in the list takes its case and paragraph state from the
    // sentence really before it (the last of the zone before, for a zone's
    // first sentence), as a kept one does through its re-analysis check, or
    // that check would find it changed at every take. A kept one has its
    // state from the check already.
    // A pointer moved in costs no count of references, one copied two; it
    // goes into the list as given, moved or copied once.
    // A new sentence built after the one now placed before it read that
    // sentence's state then; it need not be adjusted again while that state
    // is unchanged. That holds for the last new sentence placed whose own
    // adjustment left its state as built (the sentence itself, else null):
    // the count of returns, the block's end and the texts a new sentence
    // holds do not change between its cut and its take.
    PhraseImpl const *neuveCommeConstruite = nullptr;
    // Adjusts a new sentence to the one placed before it unless that one is
    // its build-time predecessor, as built; gives what neuveCommeConstruite
    // becomes.
    auto const AjusteNeuve = [](PhraseImpl &p, PhraseImpl *avant, PhraseImpl const *commeConstruite)
        __attribute__((always_inline)) -> PhraseImpl const * {
        if (avant != nullptr && avant == commeConstruite && p.DonnePhrasePrec() == avant)
            return &p;
        bool const enDebut = p.EstEnDebutDeParagr();
        eCassePremierMot const casse = p.ForceCassePremierMot();
        eMarqueDebutParag const marque = p.DonneMarqueDebutParag();
        p.AjusteCasseEtParag(avant);
        return p.EstEnDebutDeParagr() == enDebut && p.ForceCassePremierMot() == casse &&
                       p.DonneMarqueDebutParag() == marque
                   ? &p
                   : nullptr;
    };
    auto const place = [&]<typename Pointeur>(Pointeur &&pointeur, bool nouvelle) {
        PhraseImpl &p = *pointeur;
        if (nouvelle)
            neuveCommeConstruite = AjusteNeuve(p, precedente, neuveCommeConstruite);
        aFaire(p, rang);
        consigne(p);
        if (suitEdition)
            attendu += p.DonneLgDansTexteurInclBlancs() + p.NbreDeRC();
        resultat.liste.Ajoute(std::forward<Pointeur>(pointeur));
    };

    // Whether the sentence placed last reads and stands as the last take left
    // it (the same object, the same texts, its case and paragraph state as
    // then): the next one, kept after it as it was then, then has its own
    // state already. Only the sentences a take reuses can be; a text changed
    // in place since, or an empty one (whose last character comes from the
    // analysis), is computed again.
    bool precedenteCommeAvant = false;
    // Whether a zone's signs are those the controller held at the last take,
    // compared once a zone.
    std::size_t zoneSignes = std::numeric_limits<std::size_t>::max();
    bool memesSignes = false;
    int64_t derniere = -1;
    int64_t const nbAnciennes = d->nbPhrasesSynchro;
    auto const signesInchanges = [&](std::size_t z) __attribute__((always_inline)) {
        if (z != zoneSignes) {
            zoneSignes = z;
            memesSignes = d->zones[z].introns == zones[z].introns;
        }
        return memesSignes;
    };
    // Whether the signs of a changed zone after its change are the old ones
    // after it, moved by the change, each partner where the move takes it
    // (none, before the change, or after it moved): over a sentence after the
    // change, moved alike, the intrusion check would read the same. Compared
    // once a zone.
    std::size_t zoneDecalee = std::numeric_limits<std::size_t>::max();
    bool signesDecales = false;
    auto const signesSuivantsDecales = [&](std::size_t z, RepriseLocale::Modification const &m) {
        if (z == zoneDecalee)
            return signesDecales;
        zoneDecalee = z;
        std::vector<sIntron> const &anciens = d->zones[z].introns;
        std::vector<sIntron> const &nouveaux = zones[z].introns;
        auto a = std::partition_point(anciens.begin(), anciens.end(),
                                      [&m](sIntron const &s) { return s.position < m.finAncienne; });
        auto b = std::partition_point(nouveaux.begin(), nouveaux.end(), [&m](sIntron const &s) {
            return s.position < m.finAncienne + m.decalage;
        });
        auto const partenaire = [&m](int64_t p) -> int64_t {
            if (p < 0 || p < m.debut)
                return p;
            return p >= m.finAncienne ? p + m.decalage : std::numeric_limits<int64_t>::min();
        };
        signesDecales = anciens.end() - a == nouveaux.end() - b &&
                        std::equal(a, anciens.end(), b, [&](sIntron const &x, sIntron const &y) {
                            int64_t const p = partenaire(x.positionPartenaire);
                            return int64_t(x.position) + m.decalage == y.position && x.type == y.type &&
                                   x.profondeur == y.profondeur && x.role == y.role && x.drapeaux == y.drapeaux &&
                                   p != std::numeric_limits<int64_t>::min() && p == y.positionPartenaire;
                        });
        return signesDecales;
    };
    ControleurPhrase const *const moi = this;
    // Read once: nothing the loop calls resizes these or moves the takes'
    // numbers, and the compiler cannot tell.
    std::size_t const nbNouvelles = nouvelles.size();
    std::size_t const nbCorrespondances = correspondances.size();
    std::size_t const nbZones = std::min(zones.size(), d->zones.size());
    uint64_t const nbListe = d->phrases.Taille();
    std::shared_ptr<PhraseImpl> const *const liste = d->phrases.Donnees();
    std::pair<int32_t, int32_t> const *const origines = reprise != nullptr ? reprise->origines.data() : nullptr;
    int32_t const *const debuts = reprise != nullptr ? reprise->debuts.data() : nullptr;
    // The numbers of the zones' signs at the last take and at this one, side
    // by side (z is below nbZones where they are read).
    std::vector<uint64_t> epoquesAvant(nbZones);
    std::vector<uint64_t> epoquesApres(nbZones);
    for (std::size_t z = 0; z < nbZones; ++z) {
        epoquesAvant[z] = d->zones[z].epoqueSignes;
        epoquesApres[z] = zones[z].epoqueSignes;
    }
    // Read through one pointer: the vector is not resized while the loop runs.
    std::shared_ptr<PhraseImpl> *const donnees = nouvelles.data();

    // A zone given again unchanged, its sentences those of the last take at
    // the same ranks in a list of the same length, each of which that take
    // found standing in place and needing nothing, and none changed since
    // (the zone's change counter stands where it stood when that take read
    // the zone): the in-place checks below and the record of each would find and do
    // nothing, and the whole run moves into the list at once. The counters
    // are read before any sentence is, so that a change made while the take
    // runs leaves the zone to be read again at the next.
    std::vector<PriseZone> const prisesAvant = std::exchange(d->prisesZones, {});
    d->phrasesEnTeteEnBloc = 0;
    // Only the counters of this cut's zones are ever read (each counter is
    // the sum of one cache line per band): a one-zone text reads one, not
    // all of them.
    std::array<uint64_t, kCompteursChangementsZones> changementsAuDebut{};
    std::array<uint64_t, kCompteursChangementsZones> changementsSuivisAuDebut{};
    std::size_t const nbCompteursLus = std::min(kCompteursChangementsZones, zones.size());
    for (std::size_t c = 0; c < nbCompteursLus; ++c) {
        changementsAuDebut[c] = d->changementsZones[c].load(std::memory_order_relaxed);
        changementsSuivisAuDebut[c] = d->changementsSuivisZones[c].load(std::memory_order_relaxed);
    }
    auto const compteurZone = [&](std::size_t z) { return changementsAuDebut[z % kCompteursChangementsZones]; };
    auto const compteurSuivisZone = [&](std::size_t z) {
        return changementsSuivisAuDebut[z % kCompteursChangementsZones];
    };
    std::size_t const nbReprises = reprise != nullptr ? reprise->zonesReprises.size() : 0;
    std::size_t prochaineReprise = 0;
    // Out of line: the loop's own calls stay inlined.
    auto const prendsEnBloc = [&](RepriseLocale::ZoneReprise const &r) __attribute__((noinline)) {
        std::size_t const debut = r.debutNouveau;
        std::size_t const fin = debut + r.nombre;
        std::size_t const z = static_cast<std::size_t>(r.zone);
        if (r.nombre == 0 || z >= prisesAvant.size() || z >= nbZones || fin > nbNouvelles || fin > nbListe)
            return false;
        PriseZone const &avant = prisesAvant[z];
        InfoZone const &info = zones[z];
        if (!avant.rienAFaire || avant.changements != compteurZone(z) || r.debutAncien != debut ||
            int64_t(debut) != derniere + 1 || avant.premiere != int32_t(debut) || avant.fin != int32_t(fin) ||
            avant.nombre != nbNouvelles || int64_t(avant.nombre) != nbAnciennes ||
            avant.masqueTaches != resultat.masqueTaches || avant.parZone != resultat.parZone ||
            info.premierePhrase != int32_t(debut) || info.finPhrases != int32_t(fin) || info.epoqueSignes == 0 ||
            info.epoqueSignes != d->zones[z].epoqueSignes || !signesInchanges(z))
            return false;
        PhraseImpl &premiere = *donnees[debut];
        PhraseImpl &derniereDuBloc = *donnees[fin - 1];
        if (liste[debut] != nullptr || liste[fin - 1] != nullptr ||
            premiere.IndexZone() != r.zone || derniereDuBloc.IndexZone() != r.zone ||
            premiere.DonnePhrasePrec() != precedente || (precedente != nullptr && !precedenteCommeAvant))
            return false;
        resultat.liste.AjouteDeplaces(donnees + debut, donnees + fin);
        premiere.PrendsPhrasePrecEnBloc(precedente, derniereDuBloc);
        precedente = &derniereDuBloc;
        rang += static_cast<uint32_t>(r.nombre);
        derniere = static_cast<int64_t>(fin) - 1;
        precedenteCommeAvant = true;
        return true;
    };

    // The first sentences of a zone cut again, from premier (the zone's
    // first) on, up to borne, as one run when the zone's record says what
    // prendsEnBloc's says of a whole zone, but only of those before the
    // first one that the last take found needing something: the same
    // sentences at the same ranks in a list of the same length, none of them
    // changed since (the zone's counter of the followed sentences' changes
    // stands where it stood; the others' changes do not move it), the cut's first records and starts as they
    // were, and the zone's signs under the number their witnesses name. The
    // in-place checks would then find each as placeEnPlace leaves it, and
    // record nothing. Gives how many were placed (none: nothing changed).
    auto const prendsDebutEnBloc = [&](std::size_t premier, std::size_t borne) __attribute__((noinline))
        -> std::size_t {
        if (reprise == nullptr || premier >= nbNouvelles || premier >= nbCorrespondances)
            return 0;
        PhraseImpl &premiere = *donnees[premier];
        std::size_t const z = static_cast<std::size_t>(premiere.IndexZone());
        if (z >= nbZones || z >= prisesAvant.size() || z >= reprise->debutsGardes.size())
            return 0;
        PriseZone const &avant = prisesAvant[z];
        InfoZone const &info = zones[z];
        if (info.premierePhrase != int32_t(premier) || avant.premiere != int32_t(premier) ||
            avant.fin != info.finPhrases || avant.premiereAFaire <= int32_t(premier) ||
            avant.changementsSuivis != compteurSuivisZone(z) || avant.nombre != nbNouvelles ||
            int64_t(avant.nombre) != nbAnciennes || avant.masqueTaches != resultat.masqueTaches ||
            avant.parZone != resultat.parZone || int64_t(premier) != derniere + 1 || info.epoqueSignes == 0 ||
            info.epoqueSignes != d->zones[z].epoqueSignes || !signesInchanges(z))
            return 0;
        std::size_t const n = std::min({std::size_t(avant.premiereAFaire) - premier, reprise->debutsGardes[z],
                                        borne - std::min(borne, premier), nbNouvelles - premier,
                                        nbCorrespondances - premier, std::size_t(nbListe) - std::min<std::size_t>(nbListe, premier)});
        if (n < 2)
            return 0;
        std::size_t const fin = premier + n;
        PhraseImpl &derniereDuBloc = *donnees[fin - 1];
        if (correspondances[premier] != int(premier) || correspondances[fin - 1] != int(fin - 1) ||
            origines[premier].first != int32_t(z) || origines[fin - 1].first != int32_t(z) ||
            liste[premier] != nullptr || liste[fin - 1] != nullptr || derniereDuBloc.IndexZone() != int32_t(z) ||
            premiere.DonneDebutPhDsTexteur() != debuts[premier] ||
            derniereDuBloc.DonneDebutPhDsTexteur() != debuts[fin - 1] || premiere.DonnePhrasePrec() != precedente ||
            (precedente != nullptr && !precedenteCommeAvant))
            return 0;
        resultat.liste.AjouteDeplaces(donnees + premier, donnees + fin);
        premiere.PrendsPhrasePrecEnBloc(precedente, derniereDuBloc);
        precedente = &derniereDuBloc;
        rang += static_cast<uint32_t>(n);
        d->phrasesEnTeteEnBloc += n;
        derniere = static_cast<int64_t>(fin) - 1;
        precedenteCommeAvant = true;
        return n;
    };

    // The kept sentences from premier on, up to borne, as long as each stays
    // in place: the sentence that follows the one placed last in both lists,
    // moved out of the old one, after the same previous sentence standing as
    // before, in a known zone, with a text; at its old start with the zone's
    // signs unchanged, or past the change, shifted with the signs after it;
    // and as its witness says. Each gets the records of consigne, in one loop
    // over locals, with what belongs to its zone read once a zone. An edit of a book-length zone keeps nearly every sentence
    // of it so, in a stretch before the change and one after. Stops before
    // the first sentence the checks would not keep in place, with nothing of
    // it changed: the loop below takes that one as it would have. Gives how
    // many were placed.
    auto const placeEnPlace = [&](std::size_t premier, std::size_t borne) __attribute__((noinline)) -> std::size_t {
        // Copied into locals: the loop writes into the sentences, and the
        // compiler would otherwise read every captured value again after
        // each write.
        int64_t k = derniere + 1;
        // The k-th old sentence is placed from the i-th new one on, k going up
        // with i: the old list's ends bound the walk as well as the new one's.
        int64_t const nbAnc = std::min<int64_t>(
            nbAnciennes, int64_t(std::min<uint64_t>(nbListe, uint64_t(std::numeric_limits<int64_t>::max()))));
        if (k >= nbAnc)
            return 0;
        std::size_t const fin = std::min({borne, nbNouvelles, nbCorrespondances, premier + std::size_t(nbAnc - k)});
        std::size_t const nbN = nbNouvelles;
        uint32_t const preparer = aPreparer;
        uint32_t const analyser = aAnalyser;
        uint32_t const faitesVoulues = preparer | analyser;
        bool const parZone = resultat.parZone;
        std::size_t const nbZ = nbZones;
        int64_t const total = nombre;
        int const *const corr = correspondances.data();
        std::pair<int32_t, int32_t> const *const orig = origines;
        int32_t const *const debs = debuts;
        std::shared_ptr<PhraseImpl> const *const lst = liste;
        std::shared_ptr<PhraseImpl> *const dn = donnees;
        uint64_t const *const avants = epoquesAvant.data();
        uint64_t const *const apres = epoquesApres.data();
        ControleurPhrase const *const ctrl = moi;
        std::vector<InfoZone> const &infos = zones;
        uint32_t *const premieres = premieresAFaire.data();
        RepriseLocale::Modification const *const modifications = reprise->modifications.data();
        std::size_t const nbModifications = reprise->modifications.size();
        uint32_t rg = rang;
        PhraseImpl *prec = precedente;
        bool precCommeAvant = precedenteCommeAvant;
        // What belongs to the zone of the sentences read last.
        std::size_t z = std::numeric_limits<std::size_t>::max();
        bool memes = false;
        RepriseLocale::Modification const *m = nullptr;
        int8_t decalables = -1;
        uint64_t epoqueAvant = 0;
        uint64_t epoqueApres = 0;
        std::size_t i = premier;
        for (; i < fin; ++i, ++k) {
            if (i + kAvancePrechargement < nbN)
                dn[i + kAvancePrechargement]->PrechargePourPlacement();
            if (corr[i] != k || orig[i].first < 0 || lst[k] != nullptr)
                break;
            PhraseImpl &p = *dn[i];
            std::size_t const zp = static_cast<std::size_t>(p.PhraseImpl::IndexZone());
            if (zp >= nbZ || p.PhraseImpl::DonnePhrasePrec() != prec || (prec != nullptr && !precCommeAvant) ||
                p.DonneTexteTexteurInclBlancs().EstVide())
                break;
            if (zp != z) {
                z = zp;
                memes = signesInchanges(z);
                m = z < nbModifications && modifications[z].connue ? &modifications[z] : nullptr;
                decalables = -1;
                epoqueAvant = avants[z];
                epoqueApres = apres[z];
            }
            int64_t const debut = p.PhraseImpl::DonneDebutPhDsTexteur();
            int64_t decalage = 0;
            if (debs[i] != debut || !memes) {
                if (m == nullptr || debut < m->finAncienne || debs[i] != debut + m->decalage)
                    break;
                if (decalables < 0)
                    decalables = signesSuivantsDecales(z, *m) ? 1 : 0;
                if (decalables == 0)
                    break;
                decalage = m->decalage;
            }
            if (!p.ResteCommeAuTemoin(ctrl, epoqueAvant, epoqueApres, decalage))
                break;
            // What consigne records of it; a sentence recorded leaves its
            // zone with something to do at the next take, from it on.
            bool recordee = false;
            if (p.PhraseImpl::DonneRangOrig() != rg) {
                resultat.rangsChanges.push_back(&p);
                recordee = true;
            }
            uint32_t const faites = p.DonneTachesCompletees();
            if ((faites & faitesVoulues) != faitesVoulues) {
                recordee = true;
                if ((faites & preparer) != preparer)
                    resultat.aPreparer.push_back(&p);
                if ((faites & analyser) != analyser)
                    resultat.aAnalyser.push_back(&p);
            }
            ComptageAttendu const attendu = ComptageAttenduDe(p, faites, rg, total, infos, parZone);
            if (!attendu.Comme(p.DonnePartComptee())) {
                resultat.partsChangees.emplace_back(&p, attendu.Record(p, true));
                recordee = true;
            }
            if (recordee && rg < premieres[zp])
                premieres[zp] = rg;
            p.SuisLesChangements(!recordee);
            p.MetsRang(rg++);
            p.PrendsPhrasePrec(prec);
            prec = &p;
            precCommeAvant = true;
        }
        std::size_t const placees = i - premier;
        if (placees == 0)
            return 0;
        resultat.liste.AjouteDeplaces(dn + premier, dn + i);
        derniere = k - 1;
        rang = rg;
        precedente = prec;
        precedenteCommeAvant = true;
        return placees;
    };
    // The first sentence placeEnPlace may take next: not one it just stopped
    // before.
    std::size_t prochainEssai = 0;

    // Without old sentences and without a kept cut, every sentence is new
    // and goes the way of a new one below, one after the other: the same
    // records in one loop, the lists written in place and the pointers moved
    // into the list at once.
    auto const placeToutesNouvelles = [&]() __attribute__((noinline)) {
        std::size_t const n = nbNouvelles;
        change();
        std::size_t const dejaAjoutees = resultat.ajoutees.size();
        std::size_t const dejaEntrees = d->entreesSynchro.size();
        std::size_t const dejaRangs = resultat.rangsChanges.size();
        resultat.ajoutees.resize(dejaAjoutees + n);
        d->entreesSynchro.resize(dejaEntrees + n);
        resultat.rangsChanges.resize(dejaRangs + n);
        Phrase **const ajoutees = resultat.ajoutees.data() + dejaAjoutees;
        PhraseImpl const **const entrees = d->entreesSynchro.data() + dejaEntrees;
        PhraseImpl **const rangs = resultat.rangsChanges.data() + dejaRangs;
        std::size_t nbRangs = 0;
        uint32_t *const marques = premieresAFaire.data();
        std::size_t const nbMarques = premieresAFaire.size();
        std::shared_ptr<PhraseImpl> *const dn = donnees;
        PhraseImpl *prec = precedente;
        PhraseImpl const *commeConstruite = neuveCommeConstruite;
        uint32_t rg = rang;
        for (std::size_t k = 0; k < n; ++k) {
            if (k + kAvancePrechargement < n)
                dn[k + kAvancePrechargement]->Precharge();
            PhraseImpl &p = *dn[k];
            ajoutees[k] = &p;
            entrees[k] = &p;
            commeConstruite = AjusteNeuve(p, prec, commeConstruite);
            std::size_t const z = static_cast<std::size_t>(p.IndexZone());
            if (z < nbMarques && rg < marques[z])
                marques[z] = rg;
            p.SuisLesChangements(false);
            if (p.DonneRangOrig() != rg)
                rangs[nbRangs++] = &p;
            consigneTaches(p, rg);
            p.MetsRang(rg++);
            p.PrendsPhrasePrec(prec);
            prec = &p;
        }
        resultat.rangsChanges.resize(dejaRangs + nbRangs);
        resultat.liste.AjouteDeplaces(dn, dn + n);
        precedente = prec;
        neuveCommeConstruite = commeConstruite;
        rang = rg;
        precedenteCommeAvant = false;
    };

    // Where the next zone given again unchanged begins in the new cut.
    std::size_t debutReprise =
        enPlacePossible && nbReprises > 0 ? reprise->zonesReprises[0].debutNouveau : nbNouvelles;
    // The sentences one at a time up to the next zone given again unchanged,
    // which is then taken as a block when it can be.
    std::size_t i = 0;
    if (reprise == nullptr && nbAnciennes == 0 && nbNouvelles > 0) {
        placeToutesNouvelles();
        i = nbNouvelles;
    }
    for (;;) {
        for (; i < debutReprise; ++i) {
            // Asked only where the first of its checks would pass.
            if (enPlacePossible && i >= prochainEssai && i < nbCorrespondances &&
                correspondances[i] == derniere + 1 && origines[i].first >= 0) {
                if (std::size_t const enBloc = prendsDebutEnBloc(i, debutReprise); enBloc > 0) {
                    i += enBloc - 1;
                    continue;
                }
                std::size_t const placees = placeEnPlace(i, debutReprise);
                // Not again at a sentence it stopped before. Stopped by the
                // bound, it judged none there: the first sentence of a zone
                // that does not go as a block is still its to take, or the
                // loop below would take it and mark its zone as needing
                // something, and that zone could not go as a block at the
                // next take either.
                prochainEssai = i + placees < debutReprise ? i + placees + 1 : i + placees;
                if (placees > 0) {
                    i += placees - 1;
                    continue;
                }
            }
            // Read in place: a kept sentence's pointer is copied once, into the
            // new list.
            if (i + kAvancePrechargement < nbNouvelles)
                donnees[i + kAvancePrechargement]->Precharge();
            std::shared_ptr<PhraseImpl> &donnee = donnees[i];
            int64_t const k = i < correspondances.size() ? correspondances[i] : -1;
            if (k < 0 || k >= nbAnciennes || k <= derniere) {
                change();
                resultat.ajoutees.push_back(donnee.get());
                d->entreesSynchro.push_back(donnee.get());
                place(std::move(donnee), true);
                precedenteCommeAvant = false;
                continue;
            }
            for (int64_t m = derniere + 1; m < k; ++m)
                retire(d->phrases[uint64_t(m)]);
            derniere = k;

            // A kept sentence was moved out of the old list into the cut.
            std::shared_ptr<PhraseImpl> const &dansLaListe = d->phrases[uint64_t(k)];
            std::shared_ptr<PhraseImpl> const &ancienne = dansLaListe != nullptr ? dansLaListe : donnee;
            PhraseImpl const &nouvelle = *donnee;
            if (ancienne->IndexZone() != nouvelle.IndexZone())
                change();
            int64_t debutAncien = ancienne->DonneDebutPhDsTexteur();
            ancienne->MetsIndexZone(nouvelle.IndexZone());
            ancienne->MetsDebutPhDsTexteur(static_cast<int32_t>(debutNouveau(i)));
            std::size_t const z = static_cast<std::size_t>(nouvelle.IndexZone());
            InfoZone const *info = z < zones.size() ? &zones[z] : nullptr;
            // The signs the sentence's last intrusion check read, while the
            // controller still holds them.
            PhraseImpl::TemoinIntrusions const &temoin = ancienne->DonneTemoinIntrusions();
            std::vector<sIntron> const *signesTemoin =
                temoin.epoque != 0 && temoin.zone >= 0 && std::size_t(temoin.zone) < d->zones.size() &&
                        d->zones[std::size_t(temoin.zone)].epoqueSignes == temoin.epoque
                    ? &d->zones[std::size_t(temoin.zone)].introns
                    : nullptr;
            PhraseImpl::DejaConnu connu;
            if (signesTemoin != nullptr && info != nullptr && std::size_t(temoin.zone) == z)
                connu.memesSignes = signesInchanges(z);
            bool const commeAvant = intactes && donnee == ancienne && !ancienne->DonneTexteTexteurInclBlancs().EstVide();
            connu.casseAJour = commeAvant && ancienne->DonnePhrasePrec() == precedente &&
                               (precedente == nullptr || precedenteCommeAvant);
            bool const enDebut = ancienne->EstEnDebutDeParagr();
            eCassePremierMot const casse = ancienne->ForceCassePremierMot();
            eMarqueDebutParag const marque = ancienne->DonneMarqueDebutParag();
            if (ancienne->DoitEtreReanalysee(precedente, nouvelle, info ? &info->introns : nullptr,
                                             info ? &info->citations : nullptr, signesTemoin,
                                             info ? info->epoqueSignes : 0, connu)) {
                precedenteCommeAvant = false;
                change();
                // An old sentence kept in the new cut gives way to a fresh one.
                // The sentence before it in the cut: still there unless its
                // pointer moved into the list, where it was placed last.
                PhraseImpl *const avantDansLaCoupe =
                    i == 0 ? nullptr : donnees[i - 1] ? donnees[i - 1].get() : resultat.liste.Dernier().get();
                std::shared_ptr<PhraseImpl> fraiche = donnee == ancienne && reprise != nullptr
                                                          ? reprise->refais(i, avantDansLaCoupe)
                                                          : std::move(donnee);
                ancienne->RompsLienAvecPhrasesQuiDependentDeMoi();
                ancienne->SuisLesChangements(false);
                fraiche->PrendsLangues(ancienne->DonneLangues());
                resultat.ajoutees.push_back(fraiche.get());
                d->entreesSynchro.push_back(fraiche.get());
                place(std::move(fraiche), true);
                sortDesStatistiques(*ancienne);
                d->sortiesSynchro.push_back(ancienne.get());
                if (!d->phrasesRetireesHorsNotification)
                    resultat.retirees.push_back(ancienne.get());
                continue;
            }
            if (changements.ComparePositions) {
                if (changements.Edition) {
                    if (debutAncien >= int64_t(changements.Edition->first))
                        debutAncien += changements.Edition->second;
                    if (debutAncien != attendu)
                        changees.insert(ancienne.get());
                } else {
                    changees.insert(ancienne.get());
                }
            }
            precedenteCommeAvant = commeAvant && ancienne->EstEnDebutDeParagr() == enDebut &&
                                   ancienne->ForceCassePremierMot() == casse &&
                                   ancienne->DonneMarqueDebutParag() == marque;
            // The cut may hold the old sentence itself: its pointer moves.
            if (donnee == ancienne)
                place(std::move(donnee), false);
            else
                place(ancienne, false);
        }
        if (i >= nbNouvelles)
            break;
        RepriseLocale::ZoneReprise const &r = reprise->zonesReprises[prochaineReprise++];
        debutReprise =
            prochaineReprise < nbReprises ? reprise->zonesReprises[prochaineReprise].debutNouveau : nbNouvelles;
        if (prendsEnBloc(r))
            i += r.nombre;
        else
            reprise->completeZone(r);
    }
    for (int64_t m = derniere + 1; m < nbAnciennes; ++m)
        retire(d->phrases[uint64_t(m)]);

    // Out of line, as above. Every sentence the lists hold has marked its
    // zone as it was recorded.
    [&]() __attribute__((noinline)) {
        std::vector<PriseZone> prises(zones.size());
        for (std::size_t z = 0; z < zones.size(); ++z) {
            PriseZone &prise = prises[z];
            prise.rienAFaire = enPlacePossible && premieresAFaire[z] == kAucuneAFaire;
            prise.premiereAFaire = !enPlacePossible ? zones[z].premierePhrase
                                   : premieresAFaire[z] == kAucuneAFaire
                                       ? zones[z].finPhrases
                                       : int32_t(std::min<uint32_t>(premieresAFaire[z], uint32_t(zones[z].finPhrases)));
            prise.changements = compteurZone(z);
            prise.changementsSuivis = compteurSuivisZone(z);
            prise.premiere = zones[z].premierePhrase;
            prise.fin = zones[z].finPhrases;
            prise.nombre = nbNouvelles;
            prise.masqueTaches = resultat.masqueTaches;
            prise.parZone = resultat.parZone;
        }
        d->prisesZones = std::move(prises);
    }();
}

// ---- After a new cut ----

void CtrlCorrImpl::RecenseNomsPropresEtListes(bool parPhrase, std::vector<PhraseImpl const *> const *lues,
                                              NomsDesPhrases *noms)
{
    // A sentence without a capitalised word after its first has no entry: a
    // book's worth of empty entries would cost a node each.
    auto const compte = [this](PhraseImpl const &phrase, std::vector<ChaineN> mots) {
        auto const deja = d->nomsParPhrase.find(&phrase);
        if (mots.empty()) {
            if (deja != d->nomsParPhrase.end())
                deja->second.clear();
            return;
        }
        for (ChaineN const &mot : mots)
            ++d->nomsPropresPotentiels[mot];
        if (deja != d->nomsParPhrase.end())
            deja->second = std::move(mots);
        else
            d->nomsParPhrase.emplace(&phrase, std::move(mots));
    };
    auto const decompte = [this](PhraseImpl const *phrase) {
        auto const it = d->nomsParPhrase.find(phrase);
        if (it == d->nomsParPhrase.end())
            return;
        for (ChaineN const &mot : it->second)
            if (int32_t *n = d->nomsPropresPotentiels.DonneValeur(mot); n != nullptr && --*n <= 0)
                d->nomsPropresPotentiels.Enleve(mot);
        d->nomsParPhrase.erase(it);
    };
    // Read from the sentence's record: the texts themselves are read again
    // only where they changed.
    auto const bordsDe = [](PhraseImpl const &phrase) -> PhraseImpl::BordsTexte const & {
        if (!phrase.DonneBordsTexteMemorises())
            phrase.MemoriseBordsTexte(BordsTexteDe(phrase));
        return *phrase.DonneBordsTexteMemorises();
    };
    // Only a sentence beginning with a dash can set the indicator. While the
    // list is followed from take to take, its other sentences are those of
    // the last walk, their texts as then: when none began with a dash, only
    // those that came or changed in place can. Read only where the walk
    // would run, so that the same records are kept.
    bool const sansTiret = parPhrase && d->nomsSuivis && d->sansTiretEnTete && !DonneIndicateurProtege() &&
                           std::none_of(d->entreesSynchro.begin(), d->entreesSynchro.end(),
                                        [&](PhraseImpl const *p) { return TiretEnTete(bordsDe(*p).premier); }) &&
                           std::none_of(d->textesModifies.begin(), d->textesModifies.end(),
                                        [&](PhraseImpl const *p) { return TiretEnTete(bordsDe(*p).premier); });
    // The sentences beginning with a dash, as the zones' takers found them,
    // when the list is the one they read.
    std::vector<uint64_t> tiretsLus;
    bool tiretsConnus = false;
    if (parPhrase && d->nomsSuivis) {
        for (PhraseImpl const *p : d->sortiesSynchro)
            decompte(p);
        for (PhraseImpl const *p : d->textesModifies)
            decompte(p);
        // The sentences that came are placed in list order, each once: the
        // list is walked only to put those changed in place among them.
        if (d->textesModifies.empty()) {
            for (PhraseImpl const *p : d->entreesSynchro)
                compte(*p, NomsPropresPotentielsDe(*p));
        } else {
            std::set<PhraseImpl const *> aCompter(d->entreesSynchro.begin(), d->entreesSynchro.end());
            aCompter.insert(d->textesModifies.begin(), d->textesModifies.end());
            std::shared_ptr<PhraseImpl> const *const liste = d->phrases.Donnees();
            for (uint64_t i = 0, n = d->phrases.Taille(); i < n; ++i)
                if (aCompter.contains(liste[i].get()))
                    compte(*liste[i], NomsPropresPotentielsDe(*liste[i]));
        }
    } else {
        d->nomsPropresPotentiels.Vide();
        d->nomsParPhrase.clear();
        // The words read as the zones were taken stand when the list kept
        // those very sentences.
        bool const dejaLus = lues != nullptr && noms != nullptr && lues->size() == d->phrases.Taille() &&
                             std::equal(lues->begin(), lues->end(), d->phrases.begin(),
                                        [](PhraseImpl const *a, std::shared_ptr<PhraseImpl> const &b) {
                                            return a == b.get();
                                        });
        // The table was just emptied: a sentence's entry is only ever added
        // here, and one found twice would bring the same words twice, so no
        // lookup is needed (a book's sentences have mostly none to add).
        auto const compteNouvelle = [this](PhraseImpl const &phrase, std::vector<ChaineN> &&mots) {
            if (mots.empty())
                return;
            for (ChaineN const &mot : mots)
                ++d->nomsPropresPotentiels[mot];
            d->nomsParPhrase.try_emplace(&phrase, std::move(mots));
        };
        std::shared_ptr<PhraseImpl> const *const liste = d->phrases.Donnees();
        uint64_t const nbPhrases = d->phrases.Taille();
        if (dejaLus) {
            // Ranked in list order: the same words counted in the same order
            // as a walk of the list, without reading the sentences that have
            // none.
            for (NomsDUnePhrase &n : noms->mots)
                if (n.rang < nbPhrases)
                    compteNouvelle(*liste[n.rang], std::move(n.mots));
            tiretsLus = std::move(noms->tirets);
            tiretsConnus = true;
        } else
            for (uint64_t i = 0; i < nbPhrases; ++i)
                compteNouvelle(*liste[i], NomsPropresPotentielsDe(*liste[i]));
    }
    if (noms != nullptr) {
        noms->mots.clear();
        noms->tirets.clear();
    }
    d->textesModifies.clear();
    d->nomsSuivis = true;

    // The indicator is only ever set here: once set, nothing below changes it.
    // The host may clear it, and the list is not followed meanwhile.
    if (DonneIndicateurProtege()) {
        d->sansTiretEnTete = false;
        return;
    }
    if (sansTiret)
        return;
    bool tiretTrouve = false;
    bool introduitListe = false;
    bool tiretVu = false;
    bool interrogationVue = false;
    // Walked through the block: a book's list, at every take, without a
    // bounds check per sentence. Nothing below resizes the list.
    std::shared_ptr<PhraseImpl> const *const liste = d->phrases.Donnees();
    uint64_t const nbPhrases = d->phrases.Taille();
    // A sentence beginning with a dash: whether the one before announced a
    // list, then its own edges.
    auto const tiret = [&](PhraseImpl::BordsTexte const &bords) {
        char16_t const premier = bords.premier;
        char16_t const dernier = bords.dernier;
        tiretTrouve = true;
        if (introduitListe)
            MetsIndicateurProtege(true);
        if (UniCaractere::EstTiretLong(premier) || UniCaractere::EstTiretCourt(premier))
            tiretVu = true;
        if (dernier == u'?')
            interrogationVue = true;
        bool const exceptionDialogue = UniCaractere::EstTDU(premier) && tiretVu;
        if (UniCaractere::EstAlphaNumerique(dernier) && !exceptionDialogue && !interrogationVue)
            MetsIndicateurProtege(true);
    };
    if (tiretsConnus) {
        // Only a sentence beginning with a dash moves the walk's state, and
        // it reads no other than the sentence just before it: those two are
        // read, in list order, and no other sentence.
        for (uint64_t const i : tiretsLus) {
            if (i >= nbPhrases)
                break;
            introduitListe = i > 0 && bordsDe(*liste[i - 1]).annonceListe;
            tiret(bordsDe(*liste[i]));
        }
    } else {
        for (uint64_t i = 0; i < nbPhrases; ++i) {
            PhraseImpl::BordsTexte const &bords = bordsDe(*liste[i]);
            if (TiretEnTete(bords.premier))
                tiret(bords);
            introduitListe = bords.annonceListe;
        }
    }
    d->sansTiretEnTete = !tiretTrouve;
}

// ---- Pre-cut sentences, truncation, re-submission, emptying ----

void CtrlCorrImpl::PrendsPhrasesDecoupees(std::vector<PhraseDecoupee> const &decoupees, Phrases &phrases)
{
    ArreteSiAnalyseInachevee();
    d->decoupe = DecoupeGardee();
    d->nomsSuivis = false;
    NouvellesPhrases nouvelles;
    nouvelles.reserve(decoupees.size());
    PhraseImpl *precedente = nullptr;
    for (PhraseDecoupee const &decoupee : decoupees) {
        auto phrase = std::make_shared<PhraseImpl>(TexteAttribue(decoupee.texte), decoupee.debutTexteur, precedente,
                                                   decoupee.nbRC, this, 0, eNiveauIntron(0), eTypeIntronAucun,
                                                   std::nullopt);
        phrase->MetsIDPhrase(decoupee.id);
        phrase->MetsEstDernierePhraseDuBloc(true);
        precedente = phrase.get();
        nouvelles.push_back(std::move(phrase));
    }
    std::vector<InfoZone> zones(1);
    zones[0].finPhrases = static_cast<int32_t>(nouvelles.size());
    zones[0].interlocuteur = RechercheInterlocuteurZone(nouvelles, 0);
    // Signs no intrusion check may rely on.
    d->zones = zones;
    options.avantPremierTexte = true;
    std::set<Phrase *> changees;
    SynchroniseNouvellesPhrases(nouvelles, zones, changees, ChangementsTexte());
    d->conteneur.NouveauxSignesJumelesPourDecoupage();
    RemplacePhrasesEnPlace(phrases);
}

void CtrlCorrImpl::TronqueApresPhrase(Phrase const *derniere)
{
    ArreteEtAttendsLesFils();
    d->decoupe = DecoupeGardee();
    d->nomsSuivis = false;
    uint64_t const n = d->phrases.Taille();
    uint64_t k = 0;
    if (derniere != nullptr) {
        k = n;
        for (uint64_t i = 0; i < n; ++i)
            if (d->phrases[i].get() == derniere) {
                k = i + 1;
                break;
            }
    }
    std::vector<std::shared_ptr<PhraseImpl>> retirees;
    std::vector<Phrase *> pointeurs;
    for (uint64_t i = k; i < n; ++i) {
        retirees.push_back(d->phrases[i]);
        pointeurs.push_back(d->phrases[i].get());
    }
    d->conteneur.NouveauDecoupagePhrases(pointeurs, {}, {}, {});
    d->phrases.RapetisseListe(k);
    d->nbPhrasesSynchro = static_cast<int32_t>(k);
    {
        // The statistics still hold the removed sentences until a full pass.
        nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
        d->statistiquesSuivies = false;
    }
    // The last sentence kept must not lead to a removed one, which is about to
    // be released: the container follows that link.
    if (k >= 1) {
        PhraseImpl &dernierePhrase = *d->phrases[k - 1];
        dernierePhrase.PrendsPhrasePrec(dernierePhrase.DonnePhrasePrec());
    }
    d->conteneur.NouveauxSignesJumelesPourDecoupage();
    d->taches.Init();
}

void CtrlCorrImpl::RepriseToutesLesPhrases()
{
    ArreteSiAnalyseInachevee();
    d->decoupe = DecoupeGardee();
    d->nomsSuivis = false;
    NouvellesPhrases copies;
    copies.reserve(d->phrases.Taille());
    PhraseImpl *precedente = nullptr;
    for (std::shared_ptr<PhraseImpl> const &p : d->phrases) {
        copies.push_back(std::make_shared<PhraseImpl>(*p, precedente));
        precedente = copies.back().get();
    }
    if (!copies.empty())
        copies.back()->MetsEstDernierePhraseDuBloc(true);
    std::set<Phrase *> changees;
    std::vector<InfoZone> const zones = d->zones;
    SynchroniseNouvellesPhrases(copies, zones, changees, ChangementsTexte());
}

void CtrlCorrImpl::Raz()
{
    ArreteEtAttendsLesFils();
    d->conteneur.Raz();
    d->phrases.Vide();
    d->decoupe = DecoupeGardee();
    d->nomsSuivis = false;
    ReinitialiseTaches();
    d->nbPhrasesSynchro = 0;
    RazAccumulationPrismeMots();
    d->alertesVigimel = 0;
    d->nbMotsVigimel = 0;
    d->nbSegmentsVigimel = 0;
    d->nbDetectionsAttenueesVigimel = 0;
}
