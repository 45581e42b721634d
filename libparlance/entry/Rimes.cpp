/*
 * Holds the results of a rhyme search as a tree: a structure owns its groups, and a group owns its
 * words, all through raw pointers freed in the destructors. Vectors are therefore emptied whenever
 * their pointers are handed on, so that a word or group has one owner at a time. Words are tested
 * one by one against the filter options, the context's preferences and a language-specific check.
 * The lexical-field mark that one of these filters reads is set beforehand by
 * AjusteMotRimesPourChLex.
 */
#include "libparlance/entry/Rimes.h"

#include <utility>

#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

// The default threshold depends on the language: a word of frequency 20 is rejected under the 30
// of language value 1 but passes under the 6 used otherwise.
OptionsFiltreRimes::OptionsFiltreRimes(eLangue langue) : frequenceMinimale(static_cast<int32_t>(langue) == 1 ? 30 : 6)
{
}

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

UniChaine MotRimeImpl::DonneChaineMot() const
{
    // The headword is the base of the first inflection, so flexions must not be empty.
    return flexions[0]->DonneBase();
}

std::shared_ptr<MotRime::InfoTranscriptionPhon> MotRimeImpl::DonneTranscriptionPhon(uint32_t nbSyllabes) const
{
    // Zero means no particular syllable count: the first transcription is taken, so the list must
    // hold at least one entry.
    if (nbSyllabes == 0)
        return transcriptions[0];
    // The first match in list order wins and null entries are skipped. With transcriptions of 2
    // and 3 syllables, asking for 3 returns the second and asking for 4 returns null.
    for (std::shared_ptr<InfoTranscriptionPhon> const &t : transcriptions)
        if (t && t->DonneNbSyllabes() == nbSyllabes)
            return t;
    return nullptr;
}

uint32_t MotRimeImpl::DonneNbSyllabes(uint32_t nbSyllabes) const
{
    std::shared_ptr<InfoTranscriptionPhon> const t = DonneTranscriptionPhon(nbSyllabes);
    // For a non-zero request the answer is that same number or 0; for 0 it is the count of the
    // first transcription.
    return t ? t->DonneNbSyllabes() : 0;
}

UniChaine MotRimeImpl::DonnePhonetiquePourTri(uint32_t nbSyllabes) const
{
    std::shared_ptr<InfoTranscriptionPhon> const t = DonneTranscriptionPhon(nbSyllabes);
    return t ? t->DonnePhonetiquePourTri() : UniChaine();
}

bool MotRimeImpl::EstValideSelonFiltres(ContextePerso const &contexte, OptionsFiltreRimes const &options) const
{
    // This test comes from the user's preferences, not from the options: at filtering level 1 a
    // censurable word is refused whatever the search asks.
    if (static_cast<int32_t>(contexte.DonnePrefs().DonneNiveauFiltrage()) == 1 &&
        (caracteristiques & kcmrCensurable) != 0)
        return false;
    // An empty category, like a zero syllable count or a zero frequency below, switches its filter
    // off.
    if (!options.categorie.EstVide() && !options.categorie.Egal(categPourFiltre))
        return false;
    if (options.nbSyllabes != 0 && !DonneTranscriptionPhon(options.nbSyllabes))
        return false;
    // Both sides are compared as 64-bit signed values, so signed and unsigned never mix. The bound
    // is inclusive: with a minimum of 6, a frequency of 6 passes and 5 fails.
    if (options.frequenceMinimale != 0 && static_cast<int64_t>(frequence) < int64_t{options.frequenceMinimale})
        return false;
    if (!options.multiMotsPermis && (caracteristiques & kcmrMultiMots) != 0)
        return false;
    if (!options.memeFamillePermise && (caracteristiques & kcmrMemeFamille) != 0)
        return false;
    if (!options.marquesPermises && (caracteristiques & kcmrMarque) != 0)
        return false;
    // Unlike the flags above, which exclude a word that carries them, this one is required when
    // the option is on.
    if (options.champLexicalSeulement && (caracteristiques & kcmrChampLexical) == 0)
        return false;
    return EstValideSelonFiltresLangue(options);
}

GroupeRimes::~GroupeRimes() = default;

GroupeRimesImpl::GroupeRimesImpl(nbk::ChaineN rimeAPI, nbk::ChaineN rimeMaison, nbk::ChaineN rimeSansDiff,
                                 std::vector<MotRime *> &&mots, uint32_t nbPhonemes, uint32_t nbPhonemesCommuns,
                                 uint32_t nbPhonemesDifferents, UniChaine titre, eTypeRime type)
    : rimeAPI(std::move(rimeAPI)), rimeMaison(std::move(rimeMaison)), rimeSansDiff(std::move(rimeSansDiff)),
      mots(std::exchange(mots, {})), nbPhonemes(nbPhonemes), nbPhonemesCommuns(nbPhonemesCommuns),
      nbPhonemesDifferents(nbPhonemesDifferents), titre(std::move(titre)), type(type)
{
}

GroupeRimesImpl::GroupeRimesImpl(GroupeRimesImpl &&autre) noexcept
    : rimeAPI(std::move(autre.rimeAPI)), rimeMaison(std::move(autre.rimeMaison)),
      rimeSansDiff(std::move(autre.rimeSansDiff)), mots(std::exchange(autre.mots, {})), nbPhonemes(autre.nbPhonemes),
      nbPhonemesCommuns(autre.nbPhonemesCommuns), nbPhonemesDifferents(autre.nbPhonemesDifferents),
      titre(std::move(autre.titre)), type(autre.type)
{
}

GroupeRimesImpl &GroupeRimesImpl::operator=(GroupeRimesImpl &&autre) noexcept
{
    if (this != &autre) {
        // The words held so far are freed before the vector is overwritten, else they would leak;
        // the self-assignment test keeps a group from freeing its own words.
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

void GroupeRimesImpl::Detruis() noexcept
{
    for (MotRime *mot : mots)
        delete mot;
    // Clearing leaves no dangling pointers, so the group can be refilled or destroyed afterwards.
    mots.clear();
}

void GroupeRimesImpl::AjouteEtVideGroupeRimes(GroupeRimesImpl &autre)
{
    // Merging a group with itself would insert a vector's own range into itself, then drop every
    // pointer without freeing the words.
    if (&autre == this)
        return;
    mots.insert(mots.end(), autre.mots.begin(), autre.mots.end());
    // Ownership passes with the pointers: 3 words here and 2 in autre end as 5 and 0. The other
    // fields of both groups stay unchanged.
    autre.mots.clear();
}

StructureRimes::~StructureRimes() = default;

StructureRimesImpl::StructureRimesImpl(std::vector<GroupeRimes *> &&groupes, bool contientQuasiRimes,
                                       nbk::ChaineN phonetiqueRecherchee, bool aPlusDeResultats)
    : contientQuasiRimes(contientQuasiRimes), aPlusDeResultats(aPlusDeResultats), groupes(std::exchange(groupes, {})),
      phonetiqueRecherchee(std::move(phonetiqueRecherchee))
{
}

StructureRimesImpl::StructureRimesImpl(StructureRimesImpl &&autre) noexcept
    : fichierAudioMotVedette(std::move(autre.fichierAudioMotVedette)), contientQuasiRimes(autre.contientQuasiRimes),
      aPlusDeResultats(autre.aPlusDeResultats), groupes(std::exchange(autre.groupes, {})),
      dernierTri(autre.dernierTri), phonetiqueRecherchee(std::move(autre.phonetiqueRecherchee))
{
}

StructureRimesImpl::~StructureRimesImpl()
{
    for (GroupeRimes *groupe : groupes)
        delete groupe;
}

void StructureRimesImpl::TriSelonOptions(OptionsTriRimes const &options, uint32_t valeur, bool force)
{
    // Only the options are compared. A caller that changes valeur alone, or has added groups since
    // the last sort, must pass force to have the words sorted again.
    if (options == dernierTri && !force)
        return;
    dernierTri = options;
    TrieMots(options, valeur);
}

void StructureRimesImpl::AjouteGroupesRimes(std::vector<GroupeRimes *> &&nouveaux)
{
    // Takes over the groups and empties the caller's vector. Nothing is sorted here and the last
    // sort options stay recorded.
    groupes.insert(groupes.end(), nouveaux.begin(), nouveaux.end());
    nouveaux.clear();
}

// An empty group of the given type, which AjouteEtVideGroupeRimes can then fill.
GroupeRimesImpl::GroupeRimesImpl(eTypeRime type)
    : nbPhonemes(0), nbPhonemesCommuns(0), nbPhonemesDifferents(0), type(type)
{
}

void StructureRimesImpl::AjusteMotRimesPourChLex(std::set<IdMot> const &ids)
{
    // An empty set leaves the existing marks alone; it does not remove them.
    if (ids.empty())
        return;
    for (GroupeRimes *groupe : groupes) {
        if (groupe == nullptr)
            continue;
        for (MotRime *mot : groupe->PreteMotsRimes()) {
            auto *impl = dynamic_cast<MotRimeImpl *>(mot);
            if (impl == nullptr)
                continue;
            // The mark is set or removed for each word, so a second call with other identifiers
            // leaves no mark from the first.
            if (ids.count(impl->DonneIdMotChLex()))
                impl->AjouteCaracteristique(MotRime::kcmrChampLexical);
            else
                impl->RetireCaracteristique(MotRime::kcmrChampLexical);
        }
    }
}
