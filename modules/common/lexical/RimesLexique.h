#pragma once

// The rhymes of a word of a language module, from its phonetic file
// (phonetique.<langue>.qph: every key with the words that have it, and the keys
// reversed, so that the keys ending alike lie side by side) and the
// transcriptions of its dictionary (Merlace.11*).
//
// A key is cut into sounds; the nucleus is the last vowel (in English the last
// run of vowels, a diphthong being one nucleus; a syllabic consonant counts as
// one) and the rhyme is the nucleus with the consonants after it. A word rhymes
// when its key ends with the headword's rhyme; the groups are the endings it
// shares with the headword, the longer the richer: kind 0 when it shares more
// than the rhyme, 1 the rhyme of two sounds or more, 3 the vowel alone. Kind 2
// (a coda) and 4 (none) hold the imperfect rhymes: the nucleus replaced by its
// imperfect partner (é and è). The quasi-rhymes come from the language's sound
// classes: 5 the whole key with one sound replaced by a similar one, 6 a
// consonant of the rhyme (or the one before an open vowel) replaced by a
// similar one, 7 the nucleus by a similar one, 8 the nucleus kept with other
// consonants after it (assonance), 9 the consonants kept around another
// nucleus (contrassonance). Each word comes once, in the first group that holds
// it; a group holds at most kMotsParGroupe words that pass the filter (every
// candidate its walks collected when the filter asks for every result), and
// the structure then says it has more.
//
// One builder per look-up; the data it reads is read-only and may be shared by
// any number of threads.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/Rimes.h"
#include "modules/common/lexical/ServicesPhonetiquesModule.h"

namespace lexique {
class Lexique;
enum class Categorie : uint8_t;
} // namespace lexique
namespace phonetique {
class FichierPhonetique;
struct EntreePhonetique;
} // namespace phonetique

namespace modules {

class MemoireEntrees;
class PrononciationsLexique;
struct FormeMontree;

using ClassesRimes = LanguePhonetique::ClassesRimes;

// The sounds of a key: a character with the signs after it; in English a run of
// vowels is one sound.
std::vector<std::u16string> SonsDeCle(std::u16string_view cle, ClassesRimes const &classes);
// A vowel, a run of them or a syllabic consonant.
bool EstNoyau(std::u16string_view son, ClassesRimes const &classes);
// The position of the last nucleus among the sounds; the number of sounds when
// there is none.
std::size_t DernierNoyau(std::vector<std::u16string> const &sons, ClassesRimes const &classes);
// The number of sounds the key, cut as SonsDeCle cuts it, shares at its end
// with sons.
std::size_t SonsCommunsEnFin(std::u16string_view cle, std::vector<std::u16string> const &sons,
                             ClassesRimes const &classes);
// A feminine ending: in French a written form ending with a mute "e" ("-e",
// "-es", and "-ent" of a verb); in English a last stressed syllable followed by
// another one.
bool EstFinaleFeminine(eLangue langue, std::u16string_view ecrit, std::u16string_view transcription, bool verbe);
// The frequency shown and filtered by the rhymes, 0 to 100, of a frequency class
// of the lexicon (0 never met, then 1 to 15): 0, then 30 to 100.
int32_t FrequenceRimeDeClasse(uint8_t classe);

// A rhyming word of the lexicon: the forms of one dictionary entry that end
// alike.
class MotRimeLexique : public MotRimeImpl {
public:
    // formes: the entry's forms in the group (their transcriptions, keys and
    // readings), the first the word shown (only its reading is read);
    // transcriptions: what each form shows of its transcription (null: nothing),
    // the first form of each key giving the key's; ecrits: their written forms,
    // in the same order.
    MotRimeLexique(nbk::ListeT<sPhonInfoForme> const &formes,
                   std::vector<ListeTranscriptions const *> const &transcriptions,
                   std::span<std::u16string const> ecrits, nbk::ChaineN const &cleVedette,
                   std::vector<nbk::ChaineN> const &famille, eLangue langue, uint32_t noMot, int32_t frequence,
                   bool verbe, UniChaine categorie, UniChaine categoriePourFiltre, bool vedetteFeminine);

protected:
    // The rhyme gender: 1 masculine endings, 2 feminine, 3 the headword's, 4 the
    // other; any other value every word.
    bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &options) const override;
};

// What a look-up reads; everything stays the caller's and outlives the builder.
struct SourcesRimes {
    ContextePerso const &contexte;
    phonetique::FichierPhonetique const &fichier;
    lexique::Lexique const &lexique;
    PrononciationsLexique const &prononciations;
    dicophono::UtilitairePhonetique &services;
    ClassesRimes const &classes;
    eLangue langue;
    nbk::ChaineN identDico;
};

class ConstructeurRimes {
public:
    static constexpr std::size_t kMotsParGroupe = 150;

    explicit ConstructeurRimes(SourcesRimes const &sources);
    ~ConstructeurRimes();

    // The rhymes of the headword (entry noMot, written form ecrit) pronounced as
    // the transcription (the data's notation), the quasi-rhymes too when asked,
    // the imperfect rhymes unless told not to; words that fail the filter are
    // left out. The groups left out change none of the others: each word comes
    // in the first group that holds it, and the rhymes proper come first. Null
    // when the transcription has no vowel.
    StructureRimesImpl *Construis(uint32_t noMot, std::u16string const &ecrit, std::u16string const &transcription,
                                  OptionsTriRimes const &tri, OptionsFiltreRimes const &filtre, bool quasiRimes,
                                  bool avecImparfaites = true);

private:
    struct Candidats;

    // Walks the keys ending with fin (at most maximum) and gives the group the
    // words of those that garde accepts.
    template <class Garde>
    void Parcours(std::u16string const &fin, uint64_t maximum, Candidats &groupe, Garde const &garde);
    // The same walk for each character of avants before fin in turn, at most
    // maximum keys each.
    template <class Garde>
    void ParcoursChacun(std::u16string const &fin, std::u16string_view avants, uint64_t maximum, Candidats &groupe,
                        Garde const &garde);
    // The words of one exact key.
    void Exacte(std::u16string const &cle, Candidats &groupe);
    void AjouteEntrees(std::u16string const &cle, std::vector<phonetique::EntreePhonetique> const &entrees,
                       Candidats &groupe);
    // The frequency class of an entry's lemma.
    uint8_t ClasseMot(uint32_t noMot);
    // The group of the candidates whose words pass the filter; null when none
    // does.
    GroupeRimesImpl *FaisGroupe(Candidats &groupe, OptionsFiltreRimes const &filtre);
    // What a word shows of a form's pronunciation (its syllabified variants in
    // both alphabets, with the audio path): kept with the form when it is kept
    // (indice: the pronunciation's rank among the form's, npos for a
    // transcription of none of them), made in locales otherwise.
    MotRime::ListeTranscriptions const &TranscriptionsMontrees(FormeMontree const &forme, std::size_t indice,
                                                               std::u16string_view transcription,
                                                               std::deque<MotRime::ListeTranscriptions> &locales);
    // The token and the display text of a category.
    std::pair<UniChaine, UniChaine> const &TextesCategorie(lexique::Categorie categorie);

    SourcesRimes sources;
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    uint8_t regionUtilisateur = 0;
    // The audio folder of the user's region.
    UniChaine dossierAudio;
    // The preferences' filtering level, read once: a settings look-up per word
    // costs more than the rest of the filter.
    int32_t niveauFiltrage = 0;
    uint32_t noVedette = 0;
    std::u16string cleVedette;
    std::vector<std::u16string> sonsVedette;
    std::vector<nbk::ChaineN> famille;
    bool vedetteFeminine = false;
    int32_t frequenceMinimale = 0;
    bool plus = false;
    // Word numbers shown, asked about for every entry a walk meets: open
    // addressing over the numbers plus one (0 an empty place).
    class NosVus {
    public:
        bool Contient(uint32_t no) const;
        void Ajoute(uint32_t no);

    private:
        std::vector<uint32_t> places = std::vector<uint32_t>(64, 0);
        std::size_t nombre = 0;
    };
    NosVus vus;
    std::unordered_set<std::u16string> ecritsVus;
    // A category's token and its display text, by the category's number: the
    // same for every word of the look-up.
    std::vector<std::pair<int, std::pair<UniChaine, UniChaine>>> textesCategories;
    std::shared_ptr<MemoireEntrees> memoire;
};

} // namespace modules
