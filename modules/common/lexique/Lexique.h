#pragma once

// The reader of a lexicon file (layout in FORMAT.md): the readings of a form,
// the forms of a lemma with given features, and whether a form exists. The file
// is mapped and read in place; nothing is loaded up front beyond the header.
//
// Every count, offset and number read from the file is checked before use: a
// damaged or truncated file raises nbk::exceptions::TableNonValide (when it is
// opened, or at the look-up that meets the damage), never a read outside the
// mapping. Look-ups are const and may run on any number of threads at once.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "modules/common/lexique/TraitsLexique.h"

class UniChemin;

namespace nbk {
class AutomateAcycliqueMin;
class DonneesIndexeesParNo;
class FichierMMap;
class FluxEntreeMemoire;
class TamponMemoire;
} // namespace nbk

namespace lexique {

class Lexique {
public:
    // One reading of a form.
    struct Lecture {
        std::u16string forme; // as stored (a case-insensitive look-up gives the stored case)
        uint32_t noForme = 0;
        std::u16string lemme;
        uint32_t noLemme = 0;
        Categorie categorie = Categorie::Autre;
        uint32_t traits = 0; // mask of traits::k...
        Region region = Region::Partout;
        uint8_t classeFrequence = 0; // 0: never met in the corpora; 15: most frequent
        // The reading's dictionary entry (its lemma and category), from 1; in a
        // file without entries section, the lemma number + 1.
        uint32_t noEntree = 0;
    };
    // A reading of an entry's form as FormesEntreeVues gives it: its form a
    // view of the texts that the call filled, its lemma the entry's.
    struct LectureVue {
        std::u16string_view forme;
        uint32_t noForme = 0;
        Categorie categorie = Categorie::Autre;
        uint32_t traits = 0;
        Region region = Region::Partout;
        uint8_t classeFrequence = 0;
        uint32_t noEntree = 0;
    };
    // A dictionary entry: one (lemma, category) of the lexicon.
    struct Entree {
        uint32_t numero = 0;
        std::u16string lemme;
        uint32_t noLemme = 0;
        Categorie categorie = Categorie::Autre;
        // ProprietesVerbe.h; 0 for an entry that is no verb or has none.
        uint16_t proprietes = 0;
    };

    // Maps the file read-only. A file that cannot be opened raises
    // nbk::exceptions::OuvertureEchouee; a damaged one TableNonValide.
    explicit Lexique(UniChemin const &chemin);
    // Reads the whole of a stream that the caller owns and keeps alive as long as
    // this object (tests build files byte by byte this way).
    explicit Lexique(nbk::FluxEntreeMemoire *flux);
    Lexique(Lexique const &) = delete;
    Lexique &operator=(Lexique const &) = delete;
    ~Lexique();

    std::string Langue() const { return langue; }
    uint32_t NbFormes() const;
    uint32_t NbLemmes() const;
    // The number of readings the header announces (Verifie checks it).
    uint32_t NbLecturesAnnoncees() const { return nbLectures; }
    uint64_t TailleFichier() const { return taille; }
    // This object among every lexicon the process opened, never given to another:
    // a key for what callers derive from a lexicon and keep.
    uint64_t Ident() const { return ident; }

    // Appends the readings of every stored form that matches the word under the
    // comparison options (nbk::ChaineN::Malgray bits: 0 exact, kMalgrayCasse,
    // kMalgrayAccent, kMalgrayLigature, combined), form by form in the
    // automaton's order, each form's readings in stored order.
    void Lectures(nbk::ChaineN const &mot, std::vector<Lecture> &lectures, uint32_t malgray = 0) const;
    // Whether a stored form matches the word under the options.
    bool Existe(nbk::ChaineN const &mot, uint32_t malgray = 0) const;
    // Appends the readings of the lemma (exact) whose features include every bit
    // of traits (0: every reading), of that category when one is given; ordered
    // by form number. Nothing for an unknown lemma.
    void Formes(nbk::ChaineN const &lemme, uint32_t traits, std::vector<Lecture> &formes,
                std::optional<Categorie> categorie = std::nullopt) const;

    // The readings of the form numbered no (a number the forms' automaton gave),
    // appended in stored order; forme is the given text. A number outside the
    // lexicon raises TableNonValide.
    void LecturesDeForme(uint32_t no, nbk::ChaineN const &forme, std::vector<Lecture> &lectures) const;

    // ---- Dictionary entries ----
    // Whether the file numbers its entries (minor version 2 on). Without the
    // section, an entry number is a lemma number + 1 and every category of
    // the lemma shares it, with no properties.
    bool AEntrees() const { return entreesPresentes; }
    // The number of entries (numbers 1 to NbEntrees()).
    uint32_t NbEntrees() const;
    // The entry of a lemma number and category; 0 when the lexicon has none.
    uint32_t NoEntree(uint32_t noLemme, Categorie categorie) const;
    // The entry of a number; nothing for a number outside the lexicon.
    std::optional<Entree> EntreePourNo(uint32_t no) const;
    // Appends the readings of the entry's forms whose features include every
    // bit of traits, the lemma's own form first, then by form number.
    void FormesEntree(uint32_t no, uint32_t traits, std::vector<Lecture> &formes) const;
    // The same readings in the same order, without a string for each (a
    // verb's tables read dozens): the list and textes are replaced, the forms
    // are views of textes, valid while it is left as it is. A damaged record
    // leaves both empty.
    void FormesEntreeVues(uint32_t no, uint32_t traits, std::vector<LectureVue> &formes,
                          std::u16string &textes) const;
    // The same for an entry that EntreePourNo gave (a caller that holds it
    // spares a second look-up of the entry and its lemma).
    void FormesEntreeVues(Entree const &entree, uint32_t traits, std::vector<LectureVue> &formes,
                          std::u16string &textes) const;
    // The numbers of the entry's distinct forms in FormesEntree's order (the
    // lemma's own form first, then by form number), without their texts: a
    // form's rank here is its index in the phonetic data. Empty for a number
    // outside the lexicon.
    void NosFormesEntree(uint32_t no, std::vector<uint32_t> &nos) const;
    // The first reading of the entry that the form numbered noForme has, as
    // FormesEntree gives it; nothing when the form has none of that entry.
    std::optional<Lecture> LectureDeFormeEntree(uint32_t no, uint32_t noForme) const;
    // The automaton of the forms, for searches this class does not offer
    // (prefixes, patterns, anagrams, near words). Its form numbers are the ones
    // LecturesDeForme takes.
    nbk::AutomateAcycliqueMin const &AutomateFormes() const { return *automateFormes; }

    // Reads every record and checks the whole file: each form spells back to its
    // number, each reading's form is listed under its lemma and each listed
    // form has a reading of that lemma, the reading count matches the header.
    // Raises TableNonValide at the first fault.
    void Verifie() const;

private:
    struct Enregistrement;
    void Ouvre(unsigned char const *octets, uint64_t n);
    void LecturesEntree(Entree const &e, uint32_t traits, std::vector<LectureVue> &formes,
                        std::u16string &textes) const;
    void LisForme(uint32_t no, Enregistrement &enregistrement) const;
    // A form's record from the bytes its section lends (to the section's end).
    void LisForme(unsigned char const *octets, uint64_t taille, Enregistrement &enregistrement) const;
    void LisLemme(uint32_t no, std::vector<uint32_t> &formes) const;
    std::u16string TexteForme(uint32_t no) const;
    std::u16string TexteLemme(uint32_t no) const;
    // The raw entry k (from 0) of the entries section.
    void LisEntree(uint32_t k, uint32_t &noLemme, uint8_t &categorie, uint16_t &proprietes) const;

    std::unique_ptr<nbk::FichierMMap> fichier;
    std::unique_ptr<nbk::TamponMemoire> sectionFormes, sectionLemmes;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automateFormes, automateLemmes;
    std::unique_ptr<nbk::DonneesIndexeesParNo> donneesFormes, donneesLemmes;
    std::string langue;
    uint32_t nbLectures = 0;
    uint64_t taille = 0;
    // The entries section (8 bytes an entry), when the file has one.
    bool entreesPresentes = false;
    unsigned char const *entrees = nullptr;
    uint32_t nbEntrees = 0;
    // The features the file's minor version may hold.
    uint32_t traitsAdmis = traits::kTous;
    // This object among every lexicon the process opened (never reused), so
    // that a thread's memo of lemma texts cannot serve another lexicon that
    // lives at the same address later.
    uint64_t ident = 0;

    friend class LecturesMemorisees;
    // The readings every thread's memo (LecturesMemorisees) shares, of words
    // looked up case-insensitively; made on first use.
    struct LecturesPartagees;
    LecturesPartagees &Partagees() const;
    mutable std::unique_ptr<LecturesPartagees> partagees;
    mutable std::once_flag partageesFaites;
};

// The readings of words, each text looked up once while it is kept: the rules
// of a segment ask for the readings of the same words many times over (each
// family, and the reading choice for every neighbour it weighs), running text
// repeats its common words from one sentence to the next, and a look-up walks
// the forms automaton and decodes every reading. The answers are the
// lexicon's own (it never changes), so a rule reads the same readings with or
// without them. One object per thread (an analyser's); not shared.
//
// Each thread's analyser would otherwise look up the same common words again
// (eight workers on one document: eight times): the first kPartagesMax words
// any thread reads case-insensitively go into a table of the lexicon that
// every thread reads without a lock (its words are never changed nor dropped
// while the lexicon lives). The words past it are kept by the thread alone.
class LecturesMemorisees {
public:
    // Words kept at most by one thread: once full, all are forgotten, so that
    // a long text's rare words do not pile up.
    static constexpr std::size_t kMotsMax = 4096;
    // Words the lexicon's shared table keeps at most, for every thread.
    static constexpr std::size_t kPartagesMax = 4096;

    // lexique must outlive the object; malgray as for Lexique::Lectures.
    LecturesMemorisees(Lexique const &lexique, uint32_t malgray);

    // What Lexique::Lectures gives for mot; valid until the next call.
    std::vector<Lexique::Lecture> const &De(std::u16string const &mot);

private:
    Lexique const &lexique;
    uint32_t malgray;
    // The lexicon's shared table, for the case-insensitive look-up only.
    Lexique::LecturesPartagees *partagees = nullptr;
    std::unordered_map<std::u16string, std::vector<Lexique::Lecture>> lues;
};

} // namespace lexique
