#pragma once

// Syllables of phonetic transcriptions and the names of their audio files: the
// syllabation interface with its French (rules) and English (marks) classes and
// their shared instances, the clean-up of phonetic texts, the marks of the
// phonetic generator, the collating order of rhymes and the alphabet switch.
// The notation they read is described in libparlance/phonetics/NOTATION.md.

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

class ChaineLocalisable;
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

class Syllabation;
class SyllabationFR;
class SyllabationEN;

// One syllabified variant of a transcription: its text with a hyphen between
// syllables and its syllable count.
class LIBPARLANCE_EXPORT InfoSyllabation {
public:
    InfoSyllabation() = default;
    // The count becomes 0 when the text is empty.
    InfoSyllabation(nbk::ChaineN phonetique, uint32_t nbSyllabes);
    void Init(nbk::ChaineN phonetique, uint32_t nbSyllabes);

    nbk::ChaineN const &DonnePhonSyllabay() const { return phonSyllabay; }
    uint32_t DonneNbSyllabes() const { return nbSyllabes; }
    void AjouteSyllabe() { ++nbSyllabes; }
    // Appends to sortie each syllable without the prefix it shares with the one
    // before it (no hyphens). True when some syllable repeats the one before but
    // for at most its last sound: a shared prefix longer than one sound, reaching
    // at least all but the last sound, in a syllable that holds a vowel.
    bool Minimise(nbk::ChaineN &sortie) const;

private:
    friend class SyllabationFR;
    nbk::ChaineN phonSyllabay;
    uint32_t nbSyllabes = 0;
};

// The pronouns around a conjugated form: the subject ("je", "nous"), the
// complement pronouns as written around the verb ("m'en ", "-toi"), the
// subordinating word ("que ", "qu'" or empty) and the written verb form, whose
// first character decides the elision.
struct LIBPARLANCE_EXPORT typInfoPronomConjug {
    UniChaine sujet;
    UniChaine pronoms;
    UniChaine subordonnant;
    UniChaine formeVerbe;
};

// The syllables, counts and audio file names of a language's transcriptions.
// Implementations hold immutable tables only, so one instance serves any thread.
class LIBPARLANCE_EXPORT Syllabation {
public:
    using TableCaracteres = std::vector<std::pair<char16_t, char16_t>>; // sorted by the first

    Syllabation() = default;
    Syllabation(Syllabation const &) = default;
    Syllabation &operator=(Syllabation const &) = default;
    virtual ~Syllabation();

    // One syllable count per variant of the transcription.
    virtual nbk::ListeT<unsigned> NbSyllabes(nbk::ChaineN const &phonetique) const = 0;
    // Appends the syllabified variants, word separators kept or removed.
    virtual void PhonetiqueSyllabeeAvecSep(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const = 0;
    virtual void PhonetiqueSyllabee(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const = 0;
    // The syllable string of the audio file of a transcription; infos, when given,
    // receives the syllabified variants.
    virtual nbk::ChaineN ConvertirPhonetiqueVersURL(nbk::ChaineN const &phonetique,
                                                    nbk::ListeT<InfoSyllabation> *infos = nullptr) const = 0;
    // The audio file name of a conjugated form with its pronouns.
    virtual nbk::ChaineN DonneNomFichierAvecPronom(nbk::ChaineN const &phonetiqueVerbe, typInfoPronomConjug const &info,
                                                   bool liaison) const = 0;
    // The pronounced form; the transcription unchanged here.
    virtual nbk::ChaineN DonnePrononciationCible(nbk::ChaineN const &phonetique) const;
    // The variants of the optional parts.
    virtual nbk::ListeT<nbk::ChaineN> ExplosePhonetique(nbk::ChaineN const &phonetique, bool garderSeparateurs) const = 0;

    // The file name of a syllable string: each character through the language's
    // table; then, with sousDossier and more than two characters, the characters
    // 1 and 2 and "/" before it; then, for a query, "?" query "?" with "." written
    // "-" and "&" written "??". A character that is neither in the table nor a
    // letter or digit of ASCII, "-", "_", "@" or "+" becomes "_", and so do "/"
    // and "\" of the query: no data character can make the name climb out of
    // the audio folder or into another one.
    nbk::ChaineN ConvertirURLVersFichier(nbk::ChaineN const &url, nbk::ChaineN const &requete, bool sousDossier) const;

protected:
    virtual TableCaracteres const &TableConversionCarURLFichier() const = 0;
};

// French transcriptions in the house notation (one character per sound):
// optional parts expanded into variants, syllables cut by 27 ordered rules,
// audio names with the pronouns of conjugated forms.
class LIBPARLANCE_EXPORT SyllabationFR : public Syllabation {
public:
    SyllabationFR();
    SyllabationFR(SyllabationFR const &) = default;
    SyllabationFR(SyllabationFR &&) = default;
    SyllabationFR &operator=(SyllabationFR const &) = default;
    SyllabationFR &operator=(SyllabationFR &&) = default;
    ~SyllabationFR() override;

    // The shared instance, made by the first caller.
    static SyllabationFR *Commun();

    nbk::ListeT<unsigned> NbSyllabes(nbk::ChaineN const &phonetique) const override;
    void PhonetiqueSyllabeeAvecSep(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const override;
    void PhonetiqueSyllabee(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const override;
    nbk::ChaineN ConvertirPhonetiqueVersURL(nbk::ChaineN const &phonetique,
                                            nbk::ListeT<InfoSyllabation> *infos = nullptr) const override;
    nbk::ChaineN DonneNomFichierAvecPronom(nbk::ChaineN const &phonetiqueVerbe, typInfoPronomConjug const &info,
                                           bool liaison) const override;
    // Without braces and without the parts in parentheses; brackets stay.
    nbk::ChaineN DonnePrononciationCible(nbk::ChaineN const &phonetique) const override;
    // The variant with every optional part first. Unbalanced brackets, or more
    // than kMaxPartiesOptionnelles optional parts, give the transcription alone.
    nbk::ListeT<nbk::ChaineN> ExplosePhonetique(nbk::ChaineN const &phonetique, bool garderSeparateurs) const override;

    // Replaces the list's content by one syllabified entry per variant.
    void DonneInfosSyllabations(nbk::ChaineN const &phonetique, nbk::ListeT<InfoSyllabation> &infos) const;

    // 2^8 variants at most: more optional parts would make the expansion explode.
    static constexpr unsigned kMaxPartiesOptionnelles = 8;

    struct Pronom {
        UniChaine forme;
        nbk::ChaineN phonetique;
        nbk::ChaineN phonetiqueDevantVoyelle;
    };

protected:
    TableCaracteres const &TableConversionCarURLFichier() const override { return tableFichier; }
    // Cuts the entry's text into syllables with the rules, in place.
    void DonneInfoSyllabation(InfoSyllabation &info) const;

private:
    TableCaracteres tableFichier;
    std::vector<Pronom> pronomsDevant;
    std::vector<Pronom> pronomsDerriere;
    std::vector<Pronom> sujets; // sorted by form
};

// English transcriptions in the international alphabet, whose syllable and
// stress marks are already written: nothing is expanded or cut.
class LIBPARLANCE_EXPORT SyllabationEN : public Syllabation {
public:
    SyllabationEN();
    SyllabationEN(SyllabationEN const &) = default;
    SyllabationEN(SyllabationEN &&) = default;
    SyllabationEN &operator=(SyllabationEN const &) = default;
    SyllabationEN &operator=(SyllabationEN &&) = default;
    ~SyllabationEN() override;

    static SyllabationEN *Commun();

    // One count read from the marks; an empty list for an empty transcription.
    nbk::ListeT<unsigned> NbSyllabes(nbk::ChaineN const &phonetique) const override;
    void PhonetiqueSyllabeeAvecSep(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const override;
    void PhonetiqueSyllabee(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const override;
    // One group per stress group, closed by 1 (primary), 2 (secondary) or 0; "_"
    // written "-"; "0)" for an empty transcription.
    nbk::ChaineN ConvertirPhonetiqueVersURL(nbk::ChaineN const &phonetique,
                                            nbk::ListeT<InfoSyllabation> *infos = nullptr) const override;
    // Always empty: English forms have no pronoun files.
    nbk::ChaineN DonneNomFichierAvecPronom(nbk::ChaineN const &phonetiqueVerbe, typInfoPronomConjug const &info,
                                           bool liaison) const override;
    nbk::ListeT<nbk::ChaineN> ExplosePhonetique(nbk::ChaineN const &phonetique, bool garderSeparateurs) const override;

protected:
    TableCaracteres const &TableConversionCarURLFichier() const override { return tableFichier; }
    // Appends one entry: the displayed form ("_" as ".") and the count.
    void DonneInfosSyllabations(nbk::ChaineN const &phonetique, nbk::ListeT<InfoSyllabation> &infos) const;

private:
    TableCaracteres tableFichier;
};

// A phonetic text made ready for comparison: without garderBlancsEtTirets every
// space and hyphen goes; then, for "[" "]", then "{" "}", then "(" ")", every span
// from an opening to the first closing after it goes, brackets included (an
// opening without its closing stays; brackets do not nest: [a[b]c] keeps c]).
LIBPARLANCE_EXPORT nbk::ChaineN NettoiePhonetique(nbk::ChaineN const &texte, bool garderBlancsEtTirets);

// The order of phonetic texts in the rhyme lists: character by character, by rank
// in "-aàâbdDeéÉèÈêëfgGiIjklmnNoòôöprsStTuUûvwxyÿzZ", a character outside it ranking
// after all the others (all such characters equal); a prefix first. -1, 0 or 1.
LIBPARLANCE_EXPORT int ComparePhonetiqueRimes(UniChaine const &a, UniChaine const &b);

// The path of a rhyme word's pronunciation file: folder, "/", file name, ".mp3".
// Every "\\" and ".." is written "_", and so is a "/" of the folder: the name may
// keep the subfolder ConvertirURLVersFichier gives it, never climb out.
LIBPARLANCE_EXPORT UniChaine DonneCheminPrononciationRime(UniChaine const &dossier, UniChaine const &fichier);

// Marks of a differing character, or of the differing remainder, of a rhyme.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kDiffCaractere; // "<diff>%c</diff>"
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kDiffReste;     // "<diff>%s</diff>"

// The phonetic-alphabet switch written at the start of a work's content and of an
// advanced-search result page: the short and long labels of the link to the house
// alphabet of the language (kind 1 French, 2 English; empty for any other kind)
// and of the link to the International Phonetic Alphabet, each passed through
// localise (domain "Ling", with its note for translators) and XML-escaped.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kChaineAfficherAlpaPhon;
LIBPARLANCE_EXPORT UniChaine DonneXMLBasculeAlphabet(int typeAlphabetMaison,
                                                     std::function<UniChaine(ChaineLocalisable const &)> const &localise);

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
