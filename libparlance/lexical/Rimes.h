#pragma once

// The rhyme dictionary's answer to a word, as the engine hands it out: a
// structure of groups of rhyming words (StructureRimes, GroupeRimes, MotRime with
// its inflections and phonetic transcriptions), and the user's choices as two
// plain values (OptionsFiltreRimes, OptionsTriRimes). The rhyme search of the
// language modules builds the structures and derives the word class; this file
// fixes the records: fields, ownership and the filter test.
//
// Ownership: a structure owns its groups and a group its words (deleted with
// them). Nothing copies a group or a structure, and their words cannot be cloned
// through the interface, so both are move-only: a copy would have deleted the
// same words twice. Words share their inflections and transcriptions (shared
// pointers) with their copies.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/ValeursDictionnaire.h"

class ContextePerso;
class InterfaceRovavo;

namespace rdico {
class InfoFormeDico;
} // namespace rdico

namespace dicophono {
class ConvertisseurPhonetique;
class Syllabation;
class UtilitairePhonetique;
} // namespace dicophono

// One dictionary form of a rhyming word: its transcription (internal notation),
// its pronunciation key (forms of one key share their transcriptions) and its
// dictionary information.
struct LIBPARLANCE_EXPORT sPhonInfoForme {
    nbk::ChaineN phonetique;
    nbk::ChaineN clePrononciation;
    std::shared_ptr<rdico::InfoFormeDico> info;
};

// The filter of a rhyme search. 0 for the syllable count and the minimum
// frequency means any. The gender, the imperfect-rhymes flag and the leading and
// trailing flags are read only by the language modules' part of the filter.
class LIBPARLANCE_EXPORT OptionsFiltreRimes {
public:
    enum eGenreRime : int32_t {};

    // Minimum frequency 30, marked words allowed, trailing flag set.
    OptionsFiltreRimes() = default;
    // As the default, with a minimum frequency of 30 for French and 6 for any
    // other language.
    explicit OptionsFiltreRimes(eLangue langue);
    // Fields in order; the trailing flag is then false.
    OptionsFiltreRimes(bool drapeauDebut, UniChaine categorie, uint32_t nbSyllabes, uint32_t frequenceMinimale,
                       eGenreRime genre, bool multiMotsPermis, bool memeFamillePermise, bool marquesPermises,
                       bool rimesImparfaites, bool champLexicalSeulement);

    // True when all eleven fields are equal.
    bool operator==(OptionsFiltreRimes const &autre) const = default;

    bool drapeauDebut = false;
    UniChaine categorie;
    uint32_t nbSyllabes = 0;
    uint32_t frequenceMinimale = 30;
    eGenreRime genre{};
    bool multiMotsPermis = false;
    bool memeFamillePermise = false;
    bool marquesPermises = true;
    bool rimesImparfaites = false;
    bool champLexicalSeulement = false;
    bool drapeauFin = true;
};

// One rhyming word.
class MotRimeImpl;

class LIBPARLANCE_EXPORT MotRime {
public:
    // Characteristic bits of a word.
    enum eCaracteristiqueMotRime : uint16_t {
        kcmrHomophone = 0x02,
        kcmrFinaleFeminine = 0x04,
        kcmrFinaleMemeGenre = 0x10,
        kcmrMultiMots = 0x40,       // a multi-word expression
        kcmrMemeFamille = 0x80,     // a word of the same family as the searched one
        kcmrMarque = 0x100,         // a word with a usage mark
        kcmrChampLexical = 0x200,   // a word of the searched word's lexical field
        kcmrCensurable = 0x400,     // hidden when the preferences filter content
        kcmrLocution = 0x800,
    };

    // An inflected form or variant: a base form and its endings.
    class LIBPARLANCE_EXPORT FlexionVariante {
    public:
        FlexionVariante() = default;
        FlexionVariante(FlexionVariante const &) = default;
        FlexionVariante &operator=(FlexionVariante const &) = default;
        virtual ~FlexionVariante();

        virtual UniChaine DonneBase() const = 0;
        virtual nbk::ListeC<UniChaine> const &PreteTerminaisons() const = 0;
    };

    // One pronunciation of the word.
    class LIBPARLANCE_EXPORT InfoTranscriptionPhon {
    public:
        InfoTranscriptionPhon() = default;
        InfoTranscriptionPhon(InfoTranscriptionPhon const &) = default;
        InfoTranscriptionPhon &operator=(InfoTranscriptionPhon const &) = default;
        virtual ~InfoTranscriptionPhon();

        virtual UniChaine DonnePhonetiqueAPI() const = 0;
        virtual UniChaine DonnePhonetiqueMaison() const = 0;
        virtual UniChaine DonnePhonetiquePourTri() const = 0;
        virtual UniChaine DonneFichierAudio() const = 0;
        virtual uint32_t DonneNbSyllabes() const = 0;
    };

    using ListeFlexions = nbk::ListeT<std::shared_ptr<FlexionVariante>>;
    using ListeTranscriptions = nbk::ListeT<std::shared_ptr<InfoTranscriptionPhon>>;

    MotRime() = default;
    MotRime(MotRime const &) = default;
    MotRime &operator=(MotRime const &) = default;
    virtual ~MotRime();

    virtual uint16_t DonneCaracteristiques() const = 0;
    virtual UniChaine DonneCategPourFiltre() const = 0;
    virtual UniChaine DonneChaineCateg() const = 0;
    virtual UniChaine DonneChaineCategLongue() const = 0;
    virtual UniChaine DonneChaineMot() const = 0;
    virtual UniChaine DonneFragmentEncoday() const = 0;
    virtual int32_t DonneFrequence() const = 0;
    virtual UniChaine DonneID() const = 0;
    virtual UniChaine DonneIdMot() const = 0;
    virtual UniChaine DonneIdMotFlexion() const = 0;
    virtual nbk::ListeT<UniChaineFormatee> const &DonneListeMarques() const = 0;
    virtual ListeTranscriptions const &DonneListeTranscriptionPhon() const = 0;
    virtual std::shared_ptr<InfoTranscriptionPhon> DonneTranscriptionPhon(uint32_t nbSyllabes) const = 0;
    virtual uint32_t DonneNbSyllabes(uint32_t nbSyllabes) const = 0;
    virtual UniChaine DonnePhonetiquePourTri(uint32_t nbSyllabes) const = 0;
    virtual bool EstFinaleFeminine() const = 0;
    virtual bool EstFinaleMemeGenre() const = 0;
    virtual bool EstUnHomophone() const = 0;
    virtual bool EstValideSelonFiltres(ContextePerso const &contexte, OptionsFiltreRimes const &options) const = 0;
    virtual bool EstVerbe() const = 0;
    // The engine's part of the word when it has one: the passes over every
    // word of a list reach it without a cast for each word.
    virtual MotRimeImpl const *DonneImpl() const { return nullptr; }
    virtual ListeFlexions const &PreteFlexionsEtVariantes() const = 0;
};

// The engine's part of a rhyming word; the language module's word class derives
// from it, fills the fields and supplies the language's part of the filter.
class LIBPARLANCE_EXPORT MotRimeImpl : public MotRime {
public:
    class LIBPARLANCE_EXPORT FlexionVarianteImpl : public FlexionVariante {
    public:
        explicit FlexionVarianteImpl(UniChaine base) : base(std::move(base)) {}

        UniChaine DonneBase() const override { return base; }
        nbk::ListeC<UniChaine> const &PreteTerminaisons() const override { return terminaisons; }
        nbk::ListeC<UniChaine> &PreteTerminaisons() { return terminaisons; }
        // An empty ending is not added.
        void AjouteTerminaison(UniChaine terminaison)
        {
            if (!terminaison.EstVide())
                terminaisons.Ajoute(std::move(terminaison));
        }
        // Keeps only the endings that no longer ending kept before contains, longest
        // first (equal lengths in the locale's order): "s", "es", "ent" become
        // "ent", "es".
        void FusionneTerminaisons();

    private:
        UniChaine base;
        nbk::ListeC<UniChaine> terminaisons;
    };

    class LIBPARLANCE_EXPORT InfoTranscriptionPhonImpl : public InfoTranscriptionPhon {
    public:
        InfoTranscriptionPhonImpl(nbk::ChaineN const &api, nbk::ChaineN const &maison, nbk::ChaineN const &pourTri,
                                  nbk::ChaineN const &fichierAudio, uint32_t nbSyllabes);

        UniChaine DonnePhonetiqueAPI() const override { return api; }
        UniChaine DonnePhonetiqueMaison() const override { return maison; }
        UniChaine DonnePhonetiquePourTri() const override { return pourTri; }
        UniChaine DonneFichierAudio() const override { return fichierAudio; }
        uint32_t DonneNbSyllabes() const override { return nbSyllabes; }

    private:
        UniChaine api;
        UniChaine maison;
        UniChaine pourTri;
        UniChaine fichierAudio;
        uint32_t nbSyllabes;
    };

    // Adds one transcription per syllabified variant of the pronunciation, in
    // both alphabets, with its sort text (the house form reversed, English
    // without its secondary-syllable marks) and, when calculeAudio, its audio
    // path in the folder.
    static void AjouteTranscriptions(nbk::ChaineN const &phonetique, dicophono::Syllabation const &syllabation,
                                     dicophono::ConvertisseurPhonetique *convertisseur, UniChaine const &dossier,
                                     bool anglais, bool calculeAudio, ListeTranscriptions &liste);

    uint16_t DonneCaracteristiques() const override { return caracteristiques; }
    UniChaine DonneCategPourFiltre() const override { return categPourFiltre; }
    // The same, without a copy, for the passes over every word of a list.
    UniChaine const &PreteCategPourFiltre() const { return categPourFiltre; }
    UniChaine DonneChaineCateg() const override { return categ; }
    UniChaine DonneChaineCategLongue() const override { return categLongue; }
    // The base of the first inflection; nbk::exceptions::IndexHorsBorne without one.
    UniChaine DonneChaineMot() const override;
    UniChaine DonneFragmentEncoday() const override { return fragment; }
    int32_t DonneFrequence() const override { return frequence; }
    UniChaine DonneID() const override { return id; }
    UniChaine DonneIdMot() const override { return idMot; }
    UniChaine DonneIdMotFlexion() const override { return idMotFlexion; }
    nbk::ListeT<UniChaineFormatee> const &DonneListeMarques() const override { return marques; }
    ListeTranscriptions const &DonneListeTranscriptionPhon() const override { return transcriptions; }
    // 0: the first transcription (nbk::exceptions::IndexHorsBorne without one);
    // n > 0: the first of n syllables, or an empty pointer.
    std::shared_ptr<InfoTranscriptionPhon> DonneTranscriptionPhon(uint32_t nbSyllabes) const override;
    // The syllable count of that transcription, 0 when there is none.
    uint32_t DonneNbSyllabes(uint32_t nbSyllabes) const override;
    // The sort text of that transcription, empty when there is none.
    UniChaine DonnePhonetiquePourTri(uint32_t nbSyllabes) const override;
    bool EstFinaleFeminine() const override { return (caracteristiques & kcmrFinaleFeminine) != 0; }
    bool EstFinaleMemeGenre() const override { return (caracteristiques & kcmrFinaleMemeGenre) != 0; }
    bool EstUnHomophone() const override { return (caracteristiques & kcmrHomophone) != 0; }
    // Rejects, in this order: a censurable word when the preferences filter
    // content (level 1); a category for filtering other than the option's (when
    // given); a word without a transcription of the asked syllable count (when
    // given); a frequency below the minimum (when given); a multi-word expression,
    // a word of the same family, a marked word when they are not allowed; a word
    // outside the lexical field when only those are asked for. Otherwise the
    // language's part decides.
    bool EstValideSelonFiltres(ContextePerso const &contexte, OptionsFiltreRimes const &options) const override;
    // The same filter with the preferences' filtering level read by the caller,
    // once for all the words of a look-up.
    bool EstValideSelonFiltresAuNiveau(int32_t niveauFiltrage, OptionsFiltreRimes const &options) const;
    bool EstVerbe() const override { return estVerbe; }
    MotRimeImpl const *DonneImpl() const override { return this; }
    ListeFlexions const &PreteFlexionsEtVariantes() const override { return flexions; }

    bool EstLocution() const { return (caracteristiques & kcmrLocution) != 0; }
    void AjouteCaracteristique(uint16_t bits) { caracteristiques = static_cast<uint16_t>(caracteristiques | bits); }
    void RetireCaracteristique(uint16_t bits) { caracteristiques = static_cast<uint16_t>(caracteristiques & ~bits); }
    IdMot DonneIdMotChLex() const { return idMotChLex; }

protected:
    MotRimeImpl() = default;
    // The word of the forms [debut, fin) of the list: verb flag, frequency and
    // lexical field of the first form; categories as the common prefix of the
    // forms' category texts; one transcription per syllabified variant of each
    // pronunciation key, with the audio path (region of the user, "/", file
    // name, ".mp3") when calculeAudio; the characteristics of
    // RemplisCaracteristiques. nbk::exceptions::IndexHorsBorne when debut is not
    // inside the list.
    MotRimeImpl(ContextePerso const &contexte, nbk::ListeT<sPhonInfoForme> const &formes, uint64_t debut,
                uint64_t fin, dicophono::ConvertisseurPhonetique *convertisseur,
                dicophono::Syllabation const *syllabation, dicophono::UtilitairePhonetique const *utilitaire,
                nbk::ChaineN const &cleVedette, std::vector<nbk::ChaineN> const &famille, bool calculeAudio);
    // The word of forms whose verb flag, frequency and category texts the
    // caller already has: no transcription (the caller adds its own); the
    // lexical field of the first form and the characteristics of
    // RemplisCaracteristiques, as above. nbk::exceptions::IndexHorsBorne when
    // the list is empty.
    MotRimeImpl(nbk::ListeT<sPhonInfoForme> const &formes, nbk::ChaineN const &cleVedette,
                std::vector<nbk::ChaineN> const &famille, bool verbe, int32_t frequence, UniChaine categorie,
                UniChaine categorieLongue, UniChaine categoriePourFiltre);
    // The categories, frequency, characteristics, marks, fragment, word
    // identifiers and lexical field of the other word; its identifier,
    // inflections and transcriptions stay empty for the builder.
    explicit MotRimeImpl(MotRimeImpl const *autre);
    // 0x0002 when a form has the headword's key; 0x0080 when the last word of the
    // first form's written form is in the family (sorted); 0x0400 when the first
    // form is content that the filtering preference hides.
    void RemplisCaracteristiques(nbk::ChaineN const &cleVedette, nbk::ListeT<sPhonInfoForme> const &formes,
                                 uint64_t debut, uint64_t fin, std::vector<nbk::ChaineN> const &famille);
    // Copies share the inflections and transcriptions with the word copied from.
    MotRimeImpl(MotRimeImpl const &) = default;
    MotRimeImpl &operator=(MotRimeImpl const &) = default;

    // The language's part of the filter, asked last with the whole options.
    virtual bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &options) const = 0;

    bool estVerbe = false;
    UniChaine categ;
    UniChaine categLongue;
    UniChaine categPourFiltre;
    int32_t frequence = 0;
    ListeFlexions flexions;
    uint16_t caracteristiques = 0;
    nbk::ListeT<UniChaineFormatee> marques;
    ListeTranscriptions transcriptions;
    UniChaine fragment;
    UniChaine id;
    UniChaine idMot;
    UniChaine idMotFlexion;
    IdMot idMotChLex;
};

// One group of rhyming words.
class LIBPARLANCE_EXPORT GroupeRimes {
public:
    GroupeRimes() = default;
    GroupeRimes(GroupeRimes const &) = default;
    GroupeRimes &operator=(GroupeRimes const &) = default;
    virtual ~GroupeRimes();

    virtual UniChaine DonneChaineRimeAPI() const = 0;
    virtual UniChaine DonneChaineRimeMaison() const = 0;
    virtual UniChaine DonneTitreGroupe() const = 0;
    virtual bool EstGroupeRimesImparfaites() const = 0;
    virtual bool EstGroupeQuasiRimes() const = 0;
    virtual std::vector<MotRime *> const &PreteMotsRimes() const = 0;
};

class LIBPARLANCE_EXPORT GroupeRimesImpl final : public GroupeRimes {
public:
    // The kind of rhyme a group holds, as titled by the rhyme search; 2 and 4 are
    // imperfect rhymes, 5 to 9 quasi-rhymes.
    enum eTypeRime : int32_t {
        ktrQuasiHomophone = 5,
        ktrConsonnesSimilaires = 6,
        ktrVoyellesSimilaires = 7,
        ktrAssonance = 8,
        ktrContrassonance = 9,
    };

    // Takes the words over (each deleted with the group).
    GroupeRimesImpl(nbk::ChaineN rimeAPI, nbk::ChaineN rimeMaison, nbk::ChaineN rimeSansDiff,
                    std::vector<MotRime *> &&mots, uint32_t nbPhonemes, uint32_t nbPhonemesCommuns,
                    uint32_t nbPhonemesDifferents, UniChaine titre, eTypeRime type);
    // An empty group of that kind: no words, empty rhyme strings and title, counts
    // at 0, for the rhyme search to fill.
    explicit GroupeRimesImpl(eTypeRime type);
    GroupeRimesImpl(GroupeRimesImpl const &) = delete;
    GroupeRimesImpl &operator=(GroupeRimesImpl const &) = delete;
    // Moves take the words over and leave the source without any.
    GroupeRimesImpl(GroupeRimesImpl &&autre) noexcept;
    GroupeRimesImpl &operator=(GroupeRimesImpl &&autre) noexcept;
    ~GroupeRimesImpl() override;

    UniChaine DonneChaineRimeAPI() const override { return T(rimeAPI); }
    UniChaine DonneChaineRimeMaison() const override { return T(rimeMaison); }
    UniChaine DonneTitreGroupe() const override { return titre; }
    bool EstGroupeRimesImparfaites() const override { return type == 2 || type == 4; }
    bool EstGroupeQuasiRimes() const override { return type >= 5 && type <= 9; }
    std::vector<MotRime *> const &PreteMotsRimes() const override { return mots; }

    UniChaine DonneChaineRimeSansDiff() const { return T(rimeSansDiff); }
    nbk::ChaineN const &DonneChaineNRimeSansDiff() const { return rimeSansDiff; }
    // The words, still owned by the group.
    std::vector<MotRime *> &DonneMotsRimes() { return mots; }
    uint32_t DonneNbPhonemes() const { return nbPhonemes; }
    uint32_t DonneNbPhonemesCommuns() const { return nbPhonemesCommuns; }
    uint32_t DonneNbPhonemesDifferents() const { return nbPhonemesDifferents; }
    eTypeRime DonneTypeRimes() const { return type; }
    // Appends the other group's words, which this group then owns, and leaves the
    // other group empty. A group given itself is left as it is.
    void AjouteEtVideGroupeRimes(GroupeRimesImpl &autre);

    // The section title of a kind in a language: kinds 5, 8 and 9 one title, 6
    // and 7 singular or plural by nombre; any other kind none (domain "LingL").
    UniChaine DonneTitreGroupeSelonTypeRime(ContextePerso const &contexte, eTypeRime type, eLangue langue,
                                            uint32_t nombre) const;
    // The name of a category (1 nouns to 13 determiners, any other "Autres"):
    // 1, 2 and the others in the language given, 3 to 13 in the interface's.
    static UniChaine DonneCategPourAffichageSelonLangue(ContextePerso const &contexte, uint32_t noCateg,
                                                        eLangue langue);
    // The rhyme with the characters that differ from the reference marked
    // "<diff>…</diff>" (its extra end in one mark). With both counters they are
    // set; a single one is only added to. The converter is not read.
    nbk::ChaineN GenereChaineAvecDiff(nbk::ChaineN const &reference, nbk::ChaineN const &rime,
                                      dicophono::ConvertisseurPhonetique *convertisseur,
                                      uint32_t *nbDifferents = nullptr, uint32_t *nbCommuns = nullptr) const;

private:
    void Detruis() noexcept;

    nbk::ChaineN rimeAPI;
    nbk::ChaineN rimeMaison;
    nbk::ChaineN rimeSansDiff;
    std::vector<MotRime *> mots;
    uint32_t nbPhonemes;
    uint32_t nbPhonemesCommuns;
    uint32_t nbPhonemesDifferents;
    UniChaine titre;
    eTypeRime type;
};

// The answer for one word.
class LIBPARLANCE_EXPORT StructureRimes {
public:
    StructureRimes() = default;
    StructureRimes(StructureRimes const &) = default;
    StructureRimes &operator=(StructureRimes const &) = default;
    virtual ~StructureRimes();

    virtual bool ContientQuasiRimes() const = 0;
    virtual bool APlusDeResultats() const = 0;
    virtual UniChaine DonneFichierAudioMotVedette() const = 0;
    virtual std::vector<GroupeRimes *> const &PreteGroupesRimes() const = 0;
    // Sorts the words of every group; does nothing when the options are the sort
    // last applied, unless forced.
    virtual void TriSelonOptions(OptionsTriRimes const &options, uint32_t valeur, bool force) = 0;
};

// The engine's rhyme structure, built by the language modules' rhyme search.
class LIBPARLANCE_EXPORT StructureRimesImpl : public StructureRimes {
public:
    // Takes the groups over (the vector is left empty).
    StructureRimesImpl(std::vector<GroupeRimes *> &&groupes, bool contientQuasiRimes,
                       nbk::ChaineN phonetiqueRecherchee, bool aPlusDeResultats);
    StructureRimesImpl(StructureRimesImpl const &) = delete;
    StructureRimesImpl &operator=(StructureRimesImpl const &) = delete;
    ~StructureRimesImpl() override;

    bool ContientQuasiRimes() const override { return contientQuasiRimes; }
    bool APlusDeResultats() const override { return aPlusDeResultats; }
    UniChaine DonneFichierAudioMotVedette() const override { return T(fichierAudioMotVedette); }
    std::vector<GroupeRimes *> const &PreteGroupesRimes() const override { return groupes; }
    // Sorts the words of every group by the key (1 syllables of the transcription
    // of valeur syllables, 2 frequency, 3 the word in the locale's order, 4 the
    // sort form in the rhyme order; any other key: no change), ascending for
    // direction 1, else descending. Not stable.
    void TriSelonOptions(OptionsTriRimes const &options, uint32_t valeur, bool force) override;

    // Appends groups, which the structure then owns; the vector is emptied, so no
    // pointer is left owned twice.
    void AjouteGroupesRimes(std::vector<GroupeRimes *> &&nouveaux);
    // Adds groups of multi-word expressions: their words are marked kcmrMultiMots
    // (and kcmrLocution when asked); a group whose house-alphabet sound and kind
    // match a group already there gives it its words and is deleted, the others
    // are appended. The vector is emptied: none of its pointers stays behind,
    // dangling or owned twice.
    void AjouteGroupesRimesMM(std::vector<GroupeRimes *> &&nouveaux, bool commeLocutions);
    // Orders the groups: more phonemes shared with the headword's rhyme first, then
    // fewer differing phonemes, then the lower kind, then the rhyme in the locale's
    // order.
    void ConsolideStructure();
    // Drops the locutions whose last word (or a lemma of it) is already listed as
    // a single word of the same kind, in the same group or an earlier one: they
    // rhyme no better than that word. Reads each word's text and inflections; a
    // locution whose text holds no word is kept.
    void NettoieLocPasPlusRichesQueLeurDernierMot(InterfaceRovavo *analyseur, eLangue langue);
    void MetsAPlusDeResultats(bool valeur) { aPlusDeResultats = valeur; }
    void MetsContientQuasiRimes(bool valeur) { contientQuasiRimes = valeur; }
    nbk::ChaineN const &PretePhonetiquePourRecherche() const { return phonetiqueRecherchee; }
    // Marks the words of the lexical fields: with an empty set nothing changes;
    // otherwise every word of every group whose lexical-field identity (dictionary
    // identifier and word number) is in the set gets kcmrChampLexical, and every
    // other word loses it, so that a new set replaces the previous marking. Words
    // that are not the engine's MotRimeImpl are left as they are.
    void AjusteMotRimesPourChLex(std::set<IdMot> const &ids);
    OptionsTriRimes const &DonneDernierTri() const { return dernierTri; }
    // The groups of quasi-rhymes, taken out of the structure, which no longer
    // owns them; the others stay in their order.
    std::vector<GroupeRimes *> RetireGroupesQuasiRimes();
    // The filter the builder searched with, so that groups added later obey it.
    OptionsFiltreRimes const &DonneFiltreRecherche() const { return filtreRecherche; }
    void MetsFiltreRecherche(OptionsFiltreRimes const &filtre) { filtreRecherche = filtre; }
    // Set by the builder.
    void MetsFichierAudioMotVedette(nbk::ChaineN fichier) { fichierAudioMotVedette = std::move(fichier); }

protected:
    // Moves take the groups over and leave the source without any.
    StructureRimesImpl(StructureRimesImpl &&autre) noexcept;

    nbk::ChaineN fichierAudioMotVedette;

private:
    bool contientQuasiRimes;
    bool aPlusDeResultats;
    std::vector<GroupeRimes *> groupes;
    OptionsTriRimes dernierTri{OptionsTriRimes::eTypeTri(0), OptionsTriRimes::eSensTri(0)};
    nbk::ChaineN phonetiqueRecherchee;
    OptionsFiltreRimes filtreRecherche;
};
