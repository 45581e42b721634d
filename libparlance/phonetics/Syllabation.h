#pragma once

// The phonetics side of the engine's constants: the shared French and English
// syllabation objects, the clean-up of phonetic texts, the English conversion of a
// phonetic text into syllables for a pronunciation address, the French cutting into
// tokens, the marks of the phonetic generator and the collating order of rhymes.
// The syllabation classes themselves complete these classes.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
enum class eLangue : int32_t;

namespace dicophono {

// A shared object made once, by the first caller: a run-once guard, a factory that
// makes the object, stores it and deletes any object stored before, and the
// pointer, null until then. Concurrent first callers wait until the object exists
// and all get the same one. The slot deletes its object when it is destroyed (at
// unload for the syllabation slots).
template <typename T>
class EmplacementCommun {
public:
    EmplacementCommun() : fabrique([this] { instance.reset(new T); }) {}
    EmplacementCommun(EmplacementCommun const &) = delete;
    EmplacementCommun &operator=(EmplacementCommun const &) = delete;

    T *Donne()
    {
        garde(fabrique);
        return instance.get();
    }

private:
    nbk::OperationUnique garde;
    std::function<void()> fabrique;
    std::unique_ptr<T> instance;
};

// One syllable of an English phonetic text: its characters and its stress (0 none,
// 1 primary, 2 secondary).
struct InfoSyllabe {
    UniChaine texte;
    int accent = 0;
};

class LIBPARLANCE_EXPORT SyllabationFR {
public:
    // The shared instance, made by the first caller.
    static SyllabationFR *Commun();

    // The tokens of a phonetic text cut at hyphens and spaces (empty tokens
    // dropped), a token "j" joined with a following "a" or "à" when another token
    // comes after that one.
    static std::vector<UniChaine> DecoupeJetons(UniChaine const &phonetique);

    // The phonetic prefix of a conjugated form after its conjunction: "ke" when the
    // conjunction is exactly "que ", "k" when it is "qu'" (blanks and apostrophes
    // unified), else nothing.
    static UniChaine DonnePrefixeConjonction(UniChaine const &conjonction);
};

class LIBPARLANCE_EXPORT SyllabationEN {
public:
    static SyllabationEN *Commun();

    // The syllables of an English phonetic text for a pronunciation address: "("
    // before each syllable, its characters ("_" written "-"), then "1)" for primary
    // stress, "2)" for secondary stress, else "0)". A full stop closes the current
    // syllable; a stress mark (ˈ primary, ˌ secondary) opens a syllable, closing the
    // current one first unless it is the first character. An empty text gives "0)".
    // When syllabes is given, it receives the syllables first (replacing its content).
    static UniChaine ConvertirPhonetiqueVersURL(UniChaine const &phonetique,
                                                std::vector<InfoSyllabe> *syllabes = nullptr);
};

// A phonetic text made ready for comparison: without garderBlancsEtTirets every
// space and hyphen goes; then every part between "[" and "]", "{" and "}", or "("
// and ")", brackets included, goes (an opening without its closing stays).
LIBPARLANCE_EXPORT UniChaine NettoiePhonetique(UniChaine texte, bool garderBlancsEtTirets);

// The order of phonetic texts in the rhyme lists: character by character, by rank
// in "-aàâbdDeéÉèÈêëfgGiIjklmnNoòôöprsStTuUûvwxyÿzZ", a character outside it ranking
// after all the others (all such characters equal); a prefix first. -1, 0 or 1.
LIBPARLANCE_EXPORT int ComparePhonetiqueRimes(UniChaine const &a, UniChaine const &b);

// The path of a rhyme word's pronunciation file: folder, "/", file name, ".mp3".
LIBPARLANCE_EXPORT UniChaine DonneCheminPrononciationRime(UniChaine const &dossier, UniChaine const &fichier);

// Marks of a differing character, or of the differing remainder, of a rhyme.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kDiffCaractere; // "<diff>%c</diff>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kDiffReste;     // "<diff>%s</diff>"

// The phonetic-alphabet switch written at the start of a work's content and of an
// advanced-search result page, with the short and long labels of the link to the
// house alphabet of the language and of the link to the International Phonetic
// Alphabet, each passed through localise (the engine's localisation of a French
// message).
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kChaineAfficherAlpaPhon;
LIBPARLANCE_EXPORT UniChaine DonneXMLBasculeAlphabet(eLangue langue,
                                                     std::function<UniChaine(UniChaine const &)> const &localise);

} // namespace dicophono

namespace rdicophon {

// The base of the language modules' generators of candidate pronunciations for
// words the dictionaries lack. A copy shares the bounds of the traversal and the
// generation data with the generator copied from; the generation data is made
// once, on the first request, by the module's CreeDonneesGeneration, and kept.
class LIBPARLANCE_EXPORT GenerateurPhonetique {
public:
    // The module's own data: what bounds the traversal, and what generation reads.
    class BornesParcours;
    class DonneesGeneration;

    GenerateurPhonetique() = default;
    GenerateurPhonetique(GenerateurPhonetique const &) = default;
    GenerateurPhonetique &operator=(GenerateurPhonetique const &) = default;
    virtual ~GenerateurPhonetique();

    bool EstTrace() const { return trace; }
    void MetsTrace(bool valeur) { trace = valeur; }
    int32_t DonneValeur() const { return valeur; }
    void MetsValeur(int32_t nouvelle) { valeur = nouvelle; }
    std::shared_ptr<BornesParcours> const &PreteBornesParcours() const { return bornes; }
    void MetsBornesParcours(std::shared_ptr<BornesParcours> nouvelles) { bornes = std::move(nouvelles); }
    // The generation data, made by CreeDonneesGeneration on the first request.
    std::shared_ptr<DonneesGeneration> const &PreteDonneesGeneration();

    // Candidate pronunciations of a word the dictionaries may lack: pairs of a
    // probability and a transcription, best first, at most maximum of them. The
    // module's generator computes them; this base knows none.
    virtual nbk::ListeT<std::pair<double, nbk::ChaineN>> Genere(ContextePerso const &contexte,
                                                               nbk::ChaineN const &mot, int maximum);

    // The letter context of a word: "_" before and after its letters, "$" at the end.
    static UniChaine DonneContexteMot(UniChaine const &lettres);
    // A reduced context: a leading "_" removed, then trailing "_" and "$" removed
    // one by one.
    static UniChaine ReduisContexte(UniChaine contexte);

protected:
    virtual std::shared_ptr<DonneesGeneration> CreeDonneesGeneration() = 0;

private:
    bool trace = false;
    int32_t valeur = 0;
    std::shared_ptr<BornesParcours> bornes;
    std::shared_ptr<DonneesGeneration> donnees;
};

} // namespace rdicophon
