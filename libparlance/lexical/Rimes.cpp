/*
 * Builds the words of a rhyme result from runs of dictionary forms, then filters, groups, merges,
 * sorts and titles them. A structure owns its groups and a group owns its words, all through raw
 * pointers, so each transfer has to empty its source to avoid a double delete. Most structure-wide
 * steps reach their data by a dynamic_cast and pass over objects of other classes. Sorting
 * remembers its last options, so words added afterwards are put in order only by a forced sort.
 * The removal of redundant locutions depends on the order of the groups at that moment.
 */
#include "libparlance/lexical/Rimes.h"

#include <algorithm>
#include <list>
#include <map>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/ElisionMots.h"

#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

// The default minimum frequency depends on the language: 30 for value 1, 6 for the others.
OptionsFiltreRimes::OptionsFiltreRimes(eLangue langue) : frequenceMinimale(static_cast<int32_t>(langue) == 1 ? 30 : 6)
{
}

// drapeauFin is not a parameter; it starts false here.
OptionsFiltreRimes::OptionsFiltreRimes(bool drapeauDebut, UniChaine categorie, uint32_t nbSyllabes,
                                       uint32_t frequenceMinimale, eGenreRime genre, bool multiMotsPermis,
                                       bool memeFamillePermise, bool marquesPermises, bool rimesImparfaites,
                                       bool champLexicalSeulement)
    : drapeauDebut(drapeauDebut), categorie(std::move(categorie)), nbSyllabes(nbSyllabes),
      frequenceMinimale(frequenceMinimale), genre(genre), multiMotsPermis(multiMotsPermis),
      memeFamillePermise(memeFamillePermise), marquesPermises(marquesPermises), rimesImparfaites(rimesImparfaites),
      champLexicalSeulement(champLexicalSeulement), drapeauFin(false)
{
}

MotRime::FlexionVariante::~FlexionVariante() = default;
MotRime::InfoTranscriptionPhon::~InfoTranscriptionPhon() = default;
MotRime::~MotRime() = default;

MotRimeImpl::InfoTranscriptionPhonImpl::InfoTranscriptionPhonImpl(nbk::ChaineN const &api, nbk::ChaineN const &maison,
                                                                  nbk::ChaineN const &pourTri,
                                                                  nbk::ChaineN const &fichierAudio,
                                                                  uint32_t nbSyllabes)
    : api(T(api)), maison(T(maison)), pourTri(T(pourTri)), fichierAudio(T(fichierAudio)), nbSyllabes(nbSyllabes)
{
}

// The word's text is the base of its first flexion, so at least one must be present. None of the
// constructors below adds flexions; they have to be supplied before this is called.
UniChaine MotRimeImpl::DonneChaineMot() const
{
    return flexions[0]->DonneBase();
}

std::shared_ptr<MotRime::InfoTranscriptionPhon> MotRimeImpl::DonneTranscriptionPhon(uint32_t nbSyllabes) const
{
    // A count of 0 means no preference and takes the first transcription. Any other count takes
    // the first transcription with exactly that many syllables, or null if there is none.
    if (nbSyllabes == 0)
        return transcriptions[0];
    for (std::shared_ptr<InfoTranscriptionPhon> const &t : transcriptions)
        if (t && t->DonneNbSyllabes() == nbSyllabes)
            return t;
    return nullptr;
}

// The argument selects a transcription: asking for 3 gives 3 or 0, while asking for 0 gives the
// count of the first transcription.
uint32_t MotRimeImpl::DonneNbSyllabes(uint32_t nbSyllabes) const
{
    std::shared_ptr<InfoTranscriptionPhon> const t = DonneTranscriptionPhon(nbSyllabes);
    return t ? t->DonneNbSyllabes() : 0;
}

UniChaine MotRimeImpl::DonnePhonetiquePourTri(uint32_t nbSyllabes) const
{
    // A word without a transcription of that length gives an empty key rather than failing, so it
    // can still take part in a sort.
    std::shared_ptr<InfoTranscriptionPhon> const t = DonneTranscriptionPhon(nbSyllabes);
    return t ? t->DonnePhonetiquePourTri() : UniChaine();
}

bool MotRimeImpl::EstValideSelonFiltres(ContextePerso const &contexte, OptionsFiltreRimes const &options) const
{
    return EstValideSelonFiltresAuNiveau(static_cast<int32_t>(contexte.DonnePrefs().DonneNiveauFiltrage()), options);
}

// Every active filter has to pass. An empty category, 0 syllables and a minimum frequency of 0
// each switch their test off. The lexical-field option works the other way round from the
// permissions: it requires its bit, where they tolerate one.
bool MotRimeImpl::EstValideSelonFiltresAuNiveau(int32_t niveauFiltrage, OptionsFiltreRimes const &options) const
{
    if (niveauFiltrage == 1 && (caracteristiques & kcmrCensurable) != 0)
        return false;
    if (!options.categorie.EstVide() && !options.categorie.Egal(categPourFiltre))
        return false;
    if (options.nbSyllabes != 0 && !DonneTranscriptionPhon(options.nbSyllabes))
        return false;
    // Both sides are widened to 64 bits to keep the comparison signed. In unsigned 32-bit
    // arithmetic a frequency of -1 would become 4294967295 and pass any minimum.
    if (options.frequenceMinimale != 0 && static_cast<int64_t>(frequence) < int64_t{options.frequenceMinimale})
        return false;
    if (!options.multiMotsPermis && (caracteristiques & kcmrMultiMots) != 0)
        return false;
    if (!options.memeFamillePermise && (caracteristiques & kcmrMemeFamille) != 0)
        return false;
    if (!options.marquesPermises && (caracteristiques & kcmrMarque) != 0)
        return false;
    if (options.champLexicalSeulement && (caracteristiques & kcmrChampLexical) == 0)
        return false;
    // The tests that depend on the language come last, once the common ones have passed.
    return EstValideSelonFiltresLangue(options);
}

GroupeRimes::~GroupeRimes() = default;

// The group takes over the words. The exchange leaves the caller's vector empty, so the words have
// a single owner.
GroupeRimesImpl::GroupeRimesImpl(nbk::ChaineN rimeAPI, nbk::ChaineN rimeMaison, nbk::ChaineN rimeSansDiff,
                                 std::vector<MotRime *> &&mots, uint32_t nbPhonemes, uint32_t nbPhonemesCommuns,
                                 uint32_t nbPhonemesDifferents, UniChaine titre, eTypeRime type)
    : rimeAPI(std::move(rimeAPI)), rimeMaison(std::move(rimeMaison)), rimeSansDiff(std::move(rimeSansDiff)),
      mots(std::exchange(mots, {})), nbPhonemes(nbPhonemes), nbPhonemesCommuns(nbPhonemesCommuns),
      nbPhonemesDifferents(nbPhonemesDifferents), titre(std::move(titre)), type(type)
{
}

// Emptying the source's vector matters more than speed here: its destructor would otherwise delete
// words that now belong to the new group.
GroupeRimesImpl::GroupeRimesImpl(GroupeRimesImpl &&autre) noexcept
    : rimeAPI(std::move(autre.rimeAPI)), rimeMaison(std::move(autre.rimeMaison)),
      rimeSansDiff(std::move(autre.rimeSansDiff)), mots(std::exchange(autre.mots, {})), nbPhonemes(autre.nbPhonemes),
      nbPhonemesCommuns(autre.nbPhonemesCommuns), nbPhonemesDifferents(autre.nbPhonemesDifferents),
      titre(std::move(autre.titre)), type(autre.type)
{
}

GroupeRimesImpl &GroupeRimesImpl::operator=(GroupeRimesImpl &&autre) noexcept
{
    // Without this test, assigning a group to itself would delete its words before taking them
    // back.
    if (this != &autre) {
        Detruis();
        rimeAPI = std::move(autre.rimeAPI);
        rimeMaison = std::move(autre.rimeMaison);
        rimeSansDiff = std::move(autre.rimeSansDiff);
        mots = std::exchange(autre.mots, {});
        nbPhonemes = autre.nbPhonemes;
        nbPhonemesCommuns = autre.nbPhonemesCommuns;
        nbPhonemesDifferents = autre.nbPhonemesDifferents;
        titre = std::move(autre.titre);
        type = autre.type;
    }
    return *this;
}

GroupeRimesImpl::~GroupeRimesImpl()
{
    Detruis();
}

// Clearing after the deletes leaves no dangling pointers, so the group can be filled again, as the
// move assignment does, or destroyed later.
void GroupeRimesImpl::Detruis() noexcept
{
    for (MotRime *mot : mots)
        delete mot;
    mots.clear();
}

void GroupeRimesImpl::AjouteEtVideGroupeRimes(GroupeRimesImpl &autre)
{
    if (&autre == this)
        return;
    // The pointers are added before the other group forgets them, so if the insertion throws, the
    // other group still owns its words. This group keeps its own title, type and counts, and the
    // new words go after its own.
    mots.insert(mots.end(), autre.mots.begin(), autre.mots.end());
    autre.mots.clear();
}

StructureRimes::~StructureRimes() = default;

// Takes ownership of the groups and leaves the caller's vector empty.
StructureRimesImpl::StructureRimesImpl(std::vector<GroupeRimes *> &&groupes, bool contientQuasiRimes,
                                       nbk::ChaineN phonetiqueRecherchee, bool aPlusDeResultats)
    : contientQuasiRimes(contientQuasiRimes), aPlusDeResultats(aPlusDeResultats), groupes(std::exchange(groupes, {})),
      phonetiqueRecherchee(std::move(phonetiqueRecherchee))
{
}

// As with the groups, the source must end up holding nothing, because its destructor deletes
// whatever it still lists.
StructureRimesImpl::StructureRimesImpl(StructureRimesImpl &&autre) noexcept
    : fichierAudioMotVedette(std::move(autre.fichierAudioMotVedette)), contientQuasiRimes(autre.contientQuasiRimes),
      aPlusDeResultats(autre.aPlusDeResultats), groupes(std::exchange(autre.groupes, {})),
      dernierTri(autre.dernierTri), phonetiqueRecherchee(std::move(autre.phonetiqueRecherchee)),
      filtreRecherche(autre.filtreRecherche)
{
}

StructureRimesImpl::~StructureRimesImpl()
{
    // Deleting a group deletes its words too, so word pointers obtained from this structure die
    // with it.
    for (GroupeRimes *groupe : groupes)
        delete groupe;
}

void StructureRimesImpl::TriSelonOptions(OptionsTriRimes const &options, uint32_t valeur, bool force)
{
    // valeur is not part of this test. A new sort with the same options but another syllable
    // count, or after words were added, needs force.
    if (options == dernierTri && !force)
        return;
    // The options are remembered even when the key lies outside 1 to 4 and nothing is sorted.
    dernierTri = options;
    int32_t const cle = static_cast<int32_t>(options.type);
    if (cle < 1 || cle > 4)
        return;
    bool const croissant = static_cast<int32_t>(options.sens) == 1;
    // A strict weak order on one key; the direction swaps its arguments.
    auto avant = [cle, valeur](MotRime const *a, MotRime const *b) {
        // valeur chooses which transcription of each word is compared, 0 being the first. With a
        // fixed count, the words that have such a transcription all tie on key 1.
        switch (cle) {
        case 1:
            return a->DonneNbSyllabes(valeur) < b->DonneNbSyllabes(valeur);
        case 2:
            return a->DonneFrequence() < b->DonneFrequence();
        case 3:
            return a->DonneChaineMot().CompareLocale(b->DonneChaineMot()) < 0;
        default:
            return dicophono::ComparePhonetiqueRimes(a->DonnePhonetiquePourTri(valeur),
                                                     b->DonnePhonetiquePourTri(valeur)) < 0;
        }
    };
    // Only the words inside each group are reordered; the groups keep their places.
    for (GroupeRimes *g : groupes) {
        auto *groupe = dynamic_cast<GroupeRimesImpl *>(g);
        if (groupe == nullptr)
            continue;
        std::vector<MotRime *> &mots = groupe->DonneMotsRimes();
        // The descending order swaps the arguments instead of negating the result: a negation
        // would answer true for equal words, which std::sort does not allow. The sort is not
        // stable, so words with equal keys may change places.
        if (croissant)
            std::sort(mots.begin(), mots.end(), avant);
        else
            std::sort(mots.begin(), mots.end(), [&](MotRime const *a, MotRime const *b) { return avant(b, a); });
    }
}

void StructureRimesImpl::AjouteGroupesRimes(std::vector<GroupeRimes *> &&nouveaux)
{
    // A null pointer is dropped, and a group already held is not added a second time, since the
    // destructor would then delete it twice.
    for (GroupeRimes *g : nouveaux)
        if (g != nullptr && std::find(groupes.begin(), groupes.end(), g) == groupes.end())
            groupes.push_back(g);
    // The structure now owns the groups, so the caller's vector must not go on listing them.
    nouveaux.clear();
}

// The groups returned are no longer deleted by the structure; the caller must delete them or give
// them to another one. Both parts keep their order, and a null entry stays behind.
std::vector<GroupeRimes *> StructureRimesImpl::RetireGroupesQuasiRimes()
{
    std::vector<GroupeRimes *> quasi;
    std::vector<GroupeRimes *> restent;
    for (GroupeRimes *g : groupes)
        (g != nullptr && g->EstGroupeQuasiRimes() ? quasi : restent).push_back(g);
    groupes = std::move(restent);
    return quasi;
}

// Makes a group without words, texts or phoneme counts, for a given kind of rhyme.
GroupeRimesImpl::GroupeRimesImpl(eTypeRime type)
    : nbPhonemes(0), nbPhonemesCommuns(0), nbPhonemesDifferents(0), type(type)
{
}

void StructureRimesImpl::AjusteMotRimesPourChLex(std::set<IdMot> const &ids)
{
    // An empty set leaves the flags as they are; it does not clear them.
    if (ids.empty())
        return;
    for (GroupeRimes *groupe : groupes) {
        if (groupe == nullptr)
            continue;
        for (MotRime *mot : groupe->PreteMotsRimes()) {
            auto *impl = dynamic_cast<MotRimeImpl *>(mot);
            if (impl == nullptr)
                continue;
            // The bit is also removed from words outside the set, so a second call with other
            // identifiers replaces the earlier marking instead of adding to it.
            if (ids.count(impl->DonneIdMotChLex()))
                impl->AjouteCaracteristique(MotRime::kcmrChampLexical);
            else
                impl->RetireCaracteristique(MotRime::kcmrChampLexical);
        }
    }
}

// Keeps only the endings that are not contained in another one kept. From "s", "e" and "es", the
// sort gives "es", "e", "s", and only "es" remains. Duplicates disappear the same way.
void MotRimeImpl::FlexionVarianteImpl::FusionneTerminaisons()
{
    if (terminaisons.EstVide())
        return;
    std::vector<UniChaine> triees(terminaisons.begin(), terminaisons.end());
    // The longest must come first: an ending is compared only with those already kept, so a short
    // one taken early would stay beside the longer one that contains it.
    std::stable_sort(triees.begin(), triees.end(), [](UniChaine const &a, UniChaine const &b) {
        if (a.Longueur() != b.Longueur())
            return a.Longueur() > b.Longueur();
        return a.CompareLocale(b) < 0;
    });
    nbk::ListeC<UniChaine> gardees;
    for (UniChaine const &t : triees) {
        bool contenue = false;
        for (UniChaine const &g : gardees)
            if (g.Contient(t)) {
                contenue = true;
                break;
            }
        if (!contenue)
            gardees.Ajoute(t);
    }
    terminaisons = std::move(gardees);
}

void StructureRimesImpl::AjouteGroupesRimesMM(std::vector<GroupeRimes *> &&nouveaux, bool commeLocutions)
{
    // The caller's vector is emptied before any merging, since some of these groups are deleted
    // below.
    std::vector<GroupeRimes *> const arrivants = std::exchange(nouveaux, {});
    auto const bits = static_cast<uint16_t>(MotRime::kcmrMultiMots | (commeLocutions ? MotRime::kcmrLocution : 0));
    for (GroupeRimes *g : arrivants) {
        // A group the structure holds already is not taken twice.
        if (g == nullptr || std::find(groupes.begin(), groupes.end(), g) != groupes.end())
            continue;
        auto *nouveau = dynamic_cast<GroupeRimesImpl *>(g);
        if (nouveau == nullptr) {
            // Not ours to merge: the structure still takes it over.
            if (g != nullptr)
                groupes.push_back(g);
            continue;
        }
        // The words are marked before the merge, because afterwards they can no longer be told
        // from those already in the target group.
        for (MotRime *mot : nouveau->DonneMotsRimes())
            if (auto *impl = dynamic_cast<MotRimeImpl *>(mot))
                impl->AjouteCaracteristique(bits);
        GroupeRimesImpl *existant = nullptr;
        // A match needs both the same kind and the same rhyme text. Groups added earlier in this
        // call are searched too, so two arrivals with the same rhyme merge with each other.
        for (GroupeRimes *e : groupes) {
            auto *impl = dynamic_cast<GroupeRimesImpl *>(e);
            if (impl != nullptr && impl != nouveau && impl->DonneTypeRimes() == nouveau->DonneTypeRimes() &&
                impl->DonneChaineRimeMaison() == nouveau->DonneChaineRimeMaison()) {
                existant = impl;
                break;
            }
        }
        if (existant != nullptr) {
            existant->AjouteEtVideGroupeRimes(*nouveau);
            // The words have moved to the existing group, so this delete frees only the emptied
            // shell.
            delete nouveau;
        } else {
            groupes.push_back(nouveau);
        }
    }
}

void StructureRimesImpl::ConsolideStructure()
{
    // Groups the engine did not make keep no phoneme counts: they go last.
    std::sort(groupes.begin(), groupes.end(), [](GroupeRimes const *ga, GroupeRimes const *gb) {
        // The order is most phonemes in common, then fewest different, then the lower kind, then
        // the rhyme text. With counts written as common and different, 3 and 1 comes before 3 and
        // 2, which comes before 2 and 0.
        auto const *a = dynamic_cast<GroupeRimesImpl const *>(ga);
        auto const *b = dynamic_cast<GroupeRimesImpl const *>(gb);
        // Two groups of other classes compare as equal, which gives false both ways, as a strict
        // order requires.
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        if (a->DonneNbPhonemesCommuns() != b->DonneNbPhonemesCommuns())
            return a->DonneNbPhonemesCommuns() > b->DonneNbPhonemesCommuns();
        if (a->DonneNbPhonemesDifferents() != b->DonneNbPhonemesDifferents())
            return a->DonneNbPhonemesDifferents() < b->DonneNbPhonemesDifferents();
        if (a->DonneTypeRimes() != b->DonneTypeRimes())
            return a->DonneTypeRimes() < b->DonneTypeRimes();
        return a->DonneChaineRimeSansDiff().CompareLocale(b->DonneChaineRimeSansDiff()) < 0;
    });
}

namespace {

using FormesParType = std::map<UniChaine, GroupeRimesImpl::eTypeRime>;

// Whether the locution's last word, or one of its lemmas, is recorded with that kind.
bool DernierMotDejaListe(MotRime const &locution, FormesParType const &formes, GroupeRimesImpl::eTypeRime type,
                         InterfaceRovavo *analyseur, eLangue langue)
{
    std::vector<nbk::ChaineN> const morceaux = chaineling::SepareEnMots(nbk::ChaineN(locution.DonneChaineMot()), false);
    // The search runs from the end and skips pieces without a letter or digit, so a closing
    // question mark is not taken for the last word.
    auto const dernier = std::find_if(morceaux.rbegin(), morceaux.rend(), [](nbk::ChaineN const &m) {
        for (char16_t c : m.Prete())
            if (UniCaractere::EstAlphaNumerique(c))
                return true;
        return false;
    });
    // A text without any word has no last word to rhyme: the locution stays.
    if (dernier == morceaux.rend())
        return false;
    // The recorded forms are in lower case, so the word looked up must be too.
    UniChaine const mot = UniChaine(*dernier).Minusculise();
    auto const trouve = [&](UniChaine const &forme) {
        auto const it = formes.find(forme);
        // The kind must match as well: a last word listed under another kind of rhyme does not
        // make the locution redundant.
        return it != formes.end() && it->second == type;
    };
    // The direct lookup spares the dictionary analysis, which is needed only when the last word is
    // an inflected form whose lemma may be listed.
    if (trouve(mot))
        return true;
    if (analyseur == nullptr)
        return false;
    std::list<InterfaceRovavo_MotResultat *> resultats;
    // The language becomes a one-bit mask: the value 2 gives 4.
    analyseur->DonneListeMotsSansRecuperation(mot, resultats, false, false, true, false, true,
                                              1u << static_cast<unsigned>(langue));
    bool liste = false;
    // The loop continues after a match because this function has to delete each result; only the
    // lookup stops.
    for (InterfaceRovavo_MotResultat *r : resultats) {
        if (!liste && r != nullptr && trouve(r->FormeCanonique()))
            liste = true;
        delete r;
    }
    return liste;
}

void Enregistre(FormesParType &globale, FormesParType &locale, UniChaine const &forme,
                GroupeRimesImpl::eTypeRime type)
{
    // A map holds one kind per form, so recording the form again under another kind replaces the
    // earlier one.
    globale[forme] = type;
    locale[forme] = type;
}

} // namespace

void StructureRimesImpl::NettoieLocPasPlusRichesQueLeurDernierMot(InterfaceRovavo *analyseur, eLangue langue)
{
    // globale gathers the forms of the groups visited so far, while locale holds those of the
    // current group. A word in a later group therefore never removes a locution from an earlier
    // one.
    FormesParType globale;
    for (GroupeRimes *g : groupes) {
        auto *groupe = dynamic_cast<GroupeRimesImpl *>(g);
        if (groupe == nullptr)
            continue;
        GroupeRimesImpl::eTypeRime const type = groupe->DonneTypeRimes();
        FormesParType locale;
        // Removal waits because the loop is walking the very vector to be changed. A locution
        // enters either this list or plusTard, and leaves plusTard at most once, so it is deleted
        // only once.
        std::vector<MotRime *> aRetirer;
        std::vector<MotRime *> plusTard;
        for (MotRime *mot : groupe->DonneMotsRimes()) {
            if (mot == nullptr)
                continue;
            auto const *impl = dynamic_cast<MotRimeImpl const *>(mot);
            if (impl != nullptr && impl->EstLocution()) {
                if (DernierMotDejaListe(*mot, globale, type, analyseur, langue))
                    aRetirer.push_back(mot);
                else
                    plusTard.push_back(mot);
                continue;
            }
            for (std::shared_ptr<MotRime::FlexionVariante> const &fv : mot->PreteFlexionsEtVariantes()) {
                if (!fv)
                    continue;
                // The base and each base plus ending are recorded: "Grand" with the ending "e"
                // gives "grand" and "grande". A locution ending in either can then be found
                // without the analyser.
                UniChaine const base = fv->DonneBase().Minusculise();
                Enregistre(globale, locale, base, type);
                for (UniChaine const &terminaison : fv->PreteTerminaisons())
                    Enregistre(globale, locale, base + terminaison.Minusculise(), type);
            }
        }
        // Locutions met before their last word in the group get a second chance.
        for (MotRime *mot : plusTard)
            if (DernierMotDejaListe(*mot, locale, type, analyseur, langue))
                aRetirer.push_back(mot);
        if (aRetirer.empty())
            continue;
        std::vector<MotRime *> &mots = groupe->DonneMotsRimes();
        // The pointers leave the group before the words are deleted, so the group does not list a
        // dead word.
        std::erase_if(mots, [&](MotRime *m) { return std::find(aRetirer.begin(), aRetirer.end(), m) != aRetirer.end(); });
        for (MotRime *m : aRetirer)
            delete m;
    }
}

// ---- Building a rhyming word ----

namespace {

// The common prefix of the texts, a text starting the value again once it has
// become empty.
void RetiensPrefixeCommun(std::u16string &courant, std::u16string_view texte)
{
    if (courant.empty()) {
        courant.assign(texte);
        return;
    }
    // Counts the leading characters both texts share: "nom masculin" and "nom propre" keep the 4
    // characters of "nom " with its blank, which SansBlancsAuxBouts trims later.
    std::size_t n = 0;
    while (n < courant.size() && n < texte.size() && courant[n] == texte[n])
        ++n;
    courant.resize(n);
}

UniChaine SansBlancsAuxBouts(std::u16string const &texte)
{
    UniChaine t(texte);
    t.NettoieBlancs();
    return t;
}

std::u16string SansBalisesSyllabeSecondaire(std::u16string t)
{
    for (std::u16string_view balise : {std::u16string_view(u"<syllabe_sec>"), std::u16string_view(u"</syllabe_sec>")}) {
        std::size_t p;
        // The search starts from the beginning after each removal until the tag is gone, so
        // repeated tags are covered.
        while ((p = t.find(balise)) != std::u16string::npos)
            t.erase(p, balise.size());
    }
    return t;
}

} // namespace

void MotRimeImpl::AjouteTranscriptions(nbk::ChaineN const &phonetique, dicophono::Syllabation const &syllabation,
                                       dicophono::ConvertisseurPhonetique *convertisseur, UniChaine const &dossier,
                                       bool anglais, bool calculeAudio, ListeTranscriptions &liste)
{
    // The URL conversion fills this list as a second result. One transcription is made per entry,
    // so a pronunciation that can be split into syllables in several ways yields several.
    nbk::ListeT<dicophono::InfoSyllabation> syllabations;
    nbk::ChaineN const url = syllabation.ConvertirPhonetiqueVersURL(phonetique, &syllabations);
    // The audio path comes from the URL, not from the syllable split, so all transcriptions made
    // here share it. It stays empty unless calculeAudio is set.
    nbk::ChaineN audio;
    if (calculeAudio)
        audio = nbk::ChaineN(dicophono::DonneCheminPrononciationRime(
                                 dossier, UniChaine(syllabation.ConvertirURLVersFichier(url, nbk::ChaineN(), true)))
                                 .Texte());
    for (dicophono::InfoSyllabation const &s : syllabations) {
        nbk::ChaineN maison;
        nbk::ChaineN api;
        // Without a converter both texts and the sort key stay empty, but the transcription is
        // still added, so its syllable count remains usable for filtering.
        if (convertisseur) {
            maison = convertisseur->ConvertitMaison(s.DonnePhonSyllabay());
            api = convertisseur->ConvertitAPI(s.DonnePhonSyllabay());
        }
        // The tags must go before the reversal, after which they could no longer be recognised.
        std::u16string tri(maison.Prete());
        if (anglais)
            tri = SansBalisesSyllabeSecondaire(std::move(tri));
        // The sort key is the text backwards, so that it starts with the end of the word, the part
        // that rhymes: "abc" becomes "cba".
        std::reverse(tri.begin(), tri.end());
        liste.Ajoute(std::make_shared<InfoTranscriptionPhonImpl>(api, maison, nbk::ChaineN(tri), audio,
                                                                 s.DonneNbSyllabes()));
    }
}

MotRimeImpl::MotRimeImpl(ContextePerso const &contexte, nbk::ListeT<sPhonInfoForme> const &formes, uint64_t debut,
                         uint64_t fin, dicophono::ConvertisseurPhonetique *convertisseur,
                         dicophono::Syllabation const *syllabation, dicophono::UtilitairePhonetique const *utilitaire,
                         nbk::ChaineN const &cleVedette, std::vector<nbk::ChaineN> const &famille, bool calculeAudio)
{
    if (debut >= formes.Taille())
        nbk::exceptions::LanceIndexHorsBorne(debut, 0, formes.Taille() - 1);
    // The word covers the forms from debut up to but not including fin, and a fin past the end is
    // cut back to the list's size.
    fin = std::min<uint64_t>(fin, formes.Taille());
    sPhonInfoForme const &premiere = formes[debut];
    // The first form alone supplies the verb flag, the frequency and the lexical-field identifier.
    // If it has no dictionary information, those members keep their initial values.
    rdico::InfoFormeDico const *info = premiere.info.get();
    if (info) {
        estVerbe = info->EstVerbe();
        frequence = info->Freq();
    }

    // The category shown is what the labels of all the forms have in common: "n. m." and "n. f."
    // give "n. ", then "n." after trimming. Forms without information are left out.
    std::u16string courte;
    std::u16string longue;
    for (uint64_t i = debut; i < fin; ++i) {
        if (!formes[i].info)
            continue;
        RetiensPrefixeCommun(courte, formes[i].info->DonneChaineCategCourte(contexte, false).Prete());
        RetiensPrefixeCommun(longue, formes[i].info->DonneChaineCategLongue(contexte, false).Prete());
    }
    categ = SansBlancsAuxBouts(courte);
    categLongue = SansBlancsAuxBouts(longue);

    UniChaine dossier;
    if (utilitaire)
        dossier = UniChaine(utilitaire->DonneRegionUtilisateur(contexte).PreteIdentificateur());
    bool const anglais = info && static_cast<int32_t>(info->Langue()) == 2;
    std::vector<nbk::ChaineN> clesVues;
    // With no syllabation object the loop does not run, and the word has no transcriptions.
    for (uint64_t i = debut; i < fin && syllabation != nullptr; ++i) {
        sPhonInfoForme const &forme = formes[i];
        // Forms that sound alike share one set of transcriptions: the keys A, A, B lead to two
        // conversions, not three.
        if (std::find(clesVues.begin(), clesVues.end(), forme.clePrononciation) != clesVues.end())
            continue;
        clesVues.push_back(forme.clePrononciation);
        AjouteTranscriptions(forme.phonetique, *syllabation, convertisseur, dossier, anglais, calculeAudio,
                             transcriptions);
    }

    if (info)
        idMotChLex = IdMot(info->DonneCleChampLexical(), info->DonneNoChampLexical());
    RemplisCaracteristiques(cleVedette, formes, debut, fin, famille);
}

// Categories and frequency are given instead of derived, and the whole list counts as one word. No
// transcriptions are built here.
MotRimeImpl::MotRimeImpl(nbk::ListeT<sPhonInfoForme> const &formes, nbk::ChaineN const &cleVedette,
                         std::vector<nbk::ChaineN> const &famille, bool verbe, int32_t frequence_,
                         UniChaine categorie, UniChaine categorieLongue, UniChaine categoriePourFiltre)
    : estVerbe(verbe), categ(std::move(categorie)), categLongue(std::move(categorieLongue)),
      categPourFiltre(std::move(categoriePourFiltre)), frequence(frequence_)
{
    // An empty list is refused before the first form is read.
    if (formes.Taille() == 0)
        nbk::exceptions::LanceIndexHorsBorne(0, 0, 0);
    if (rdico::InfoFormeDico const *info = formes[0].info.get())
        idMotChLex = IdMot(info->DonneCleChampLexical(), info->DonneNoChampLexical());
    RemplisCaracteristiques(cleVedette, formes, 0, formes.Taille(), famille);
}

// Flexions and transcriptions are not copied: the new word starts without them and needs its own
// before its text or pronunciation is asked for.
MotRimeImpl::MotRimeImpl(MotRimeImpl const *autre)
    : estVerbe(autre->estVerbe), categ(autre->categ), categLongue(autre->categLongue),
      categPourFiltre(autre->categPourFiltre), frequence(autre->frequence), caracteristiques(autre->caracteristiques),
      marques(autre->marques), fragment(autre->fragment), idMot(autre->idMot), idMotFlexion(autre->idMotFlexion),
      idMotChLex(autre->idMotChLex)
{
}

void MotRimeImpl::RemplisCaracteristiques(nbk::ChaineN const &cleVedette, nbk::ListeT<sPhonInfoForme> const &formes,
                                          uint64_t debut, uint64_t fin, std::vector<nbk::ChaineN> const &famille)
{
    fin = std::min<uint64_t>(fin, formes.Taille());
    // One form pronounced like the headword is enough. This comes before the return below, so a
    // word is marked as homophone even when its first form has no dictionary information.
    for (uint64_t i = debut; i < fin; ++i)
        if (formes[i].clePrononciation == cleVedette) {
            AjouteCaracteristique(kcmrHomophone);
            break;
        }
    if (debut >= fin || !formes[debut].info)
        return;
    rdico::InfoFormeDico const &info = *formes[debut].info;
    std::u16string_view const ecrit = info.DonneChaine().Prete();
    std::u16string_view dernier = ecrit;
    // Only the last word is looked up in the family: "pomme de terre" gives "terre". If the last
    // space opens or closes the text, the whole text is used.
    std::size_t const espace = ecrit.rfind(u' ');
    if (espace != std::u16string_view::npos && espace != 0 && espace + 1 != ecrit.size())
        dernier = ecrit.substr(espace + 1);
    nbk::ChaineN const mot(dernier);
    // The binary search requires famille to be sorted by the string type's own order; in an
    // unsorted list, members could go unnoticed.
    auto const it = std::lower_bound(famille.begin(), famille.end(), mot);
    if (it != famille.end() && *it == mot)
        AjouteCaracteristique(kcmrMemeFamille);
    if (info.EstACensurer())
        AjouteCaracteristique(kcmrCensurable);
}

// ---- Group titles, category names, marked rhymes ----

UniChaine GroupeRimesImpl::DonneTitreGroupeSelonTypeRime(ContextePerso const &contexte, eTypeRime typeRime,
                                                         eLangue langue, uint32_t nombre) const
{
    static constexpr char kContexte[] = "Titre de section dans le dictionnaire de rimes.";
    // Only the kinds 5 to 9 have a title, and the others give the null string. nombre matters for
    // 6 and 7 alone, where it picks the singular or the plural.
    switch (static_cast<int32_t>(typeRime)) {
    case 5:
        return Localiser(contexte, langue, ChaineLocalisable("quasi-homophone", kContexte, "LingL"));
    case 6:
        return Localiser(contexte, langue,
                         ChaineLocalisablePluriel("consonne similaire", "consonnes similaires", kContexte, "LingL"),
                         nombre);
    case 7:
        return Localiser(contexte, langue,
                         ChaineLocalisablePluriel("voyelle similaire", "voyelles similaires", kContexte, "LingL"),
                         nombre);
    case 8:
        return Localiser(contexte, langue, ChaineLocalisable("assonance", kContexte, "LingL"));
    case 9:
        return Localiser(contexte, langue, ChaineLocalisable("contrassonance", kContexte, "LingL"));
    default:
        return kUniChaineNulle;
    }
}

UniChaine GroupeRimesImpl::DonneCategPourAffichageSelonLangue(ContextePerso const &contexte, uint32_t noCateg,
                                                              eLangue langue)
{
    static constexpr std::string_view kNoms[] = {
        "Noms",     "Adjectifs",     "Adverbes",  "Verbes",   "Conjonctions", "Prépositions", "Pronoms",
        "Interjections", "Proverbes", "Préfixes", "Suffixes", "Noms propres", "Déterminants",
    };
    // Categories count from 1, hence the index less one: 3 gives "Adverbes" and 13 the last name,
    // "Déterminants". These eleven are localised without the langue argument, which serves only
    // the names below.
    if (noCateg >= 3 && noCateg <= 13)
        return Localiser(contexte, ChaineLocalisable(kNoms[noCateg - 1], "", "LingL"));
    // 1 and 2 give "Noms" and "Adjectifs"; any number outside the table, such as 0 or 14, gives
    // "Autres".
    std::string_view const nom = (noCateg == 1 || noCateg == 2) ? kNoms[noCateg - 1] : std::string_view("Autres");
    return Localiser(contexte, langue, ChaineLocalisable(nom, "", "LingL"));
}

nbk::ChaineN GroupeRimesImpl::GenereChaineAvecDiff(nbk::ChaineN const &reference, nbk::ChaineN const &rime,
                                                   dicophono::ConvertisseurPhonetique *, uint32_t *nbDifferents,
                                                   uint32_t *nbCommuns) const
{
    if (nbDifferents && nbCommuns)
        *nbDifferents = *nbCommuns = 0;
    std::u16string_view const r = rime.Prete();
    std::u16string_view const ref = reference.Prete();
    // Characters are compared place by place with no attempt at alignment, so one extra character
    // near the start can make all that follows differ.
    std::size_t const n = std::min(r.size(), ref.size());
    // The marks are the shared texts of the rhymes (dicophono::kDiffCaractere and
    // kDiffReste), written out here around the characters themselves.
    std::u16string resultat;
    for (std::size_t i = 0; i < n; ++i) {
        // With the reference "abcd" and the rhyme "abxde", the x and the final e are marked, which
        // gives 3 in common and 2 different.
        if (r[i] == ref[i]) {
            resultat += r[i];
            if (nbCommuns)
                ++*nbCommuns;
        } else {
            resultat += u"<diff>";
            resultat += r[i];
            resultat += u"</diff>";
            if (nbDifferents)
                ++*nbDifferents;
        }
    }
    // A longer rhyme has its whole tail marked as one piece, yet each character of it counts. A
    // shorter one has nothing to mark, but the length it lacks still counts: "ab" against "abcd"
    // returns "ab" with 2 in common and 2 different.
    if (r.size() > n) {
        resultat += u"<diff>";
        resultat.append(r.substr(n));
        resultat += u"</diff>";
        if (nbDifferents)
            *nbDifferents += static_cast<uint32_t>(r.size() - n);
    } else if (ref.size() > n && nbDifferents) {
        *nbDifferents += static_cast<uint32_t>(ref.size() - n);
    }
    return nbk::ChaineN(resultat);
}
