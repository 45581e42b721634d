#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/TagStatique.h"
#include "libcorekit/strings/UniChaine.h"

class QString;

namespace nbk {

class FluxEntree;
class FluxSortie;
class MapPos;
class ConvertisseurChaineN;
template <typename T>
class ListeC;
template <typename T, int kCroissance, int kIncrement, typename TailleT, typename Alloc>
class ListeT;
template <typename T>
struct FonctionPlusPetit;
template <typename T>
struct FonctionEgalite;
template <typename T, typename PlusPetit, typename Egal>
class EnsembleTriay;

// The shared block of a nbk::ChaineN: two header words followed directly by
// `capacite` UTF-16 units (the terminator's slot included). One malloc'd
// allocation; the holder whose release takes the count from 1 to 0 frees it.
class StockageDynamique {
public:
    StockageDynamique() : capacite(0), nbReferences(0) {}
    explicit StockageDynamique(std::size_t capacite) : capacite(capacite), nbReferences(1) {}
    StockageDynamique(StockageDynamique const &) = delete;
    StockageDynamique &operator=(StockageDynamique const &autre)
    {
        capacite = autre.capacite;
        nbReferences.store(autre.nbReferences.load());
        return *this;
    }
    StockageDynamique &operator=(StockageDynamique &&autre) { return *this = static_cast<StockageDynamique const &>(autre); }

    StockageDynamique *AjouteReference()
    {
        nbReferences.fetch_add(1);
        return this;
    }
    // True when the caller released the last reference and must free the block.
    bool EnleveReference() { return nbReferences.fetch_sub(1) == 1; }

    char16_t *Cars() { return reinterpret_cast<char16_t *>(this + 1); }
    char16_t const *Cars() const { return reinterpret_cast<char16_t const *>(this + 1); }

    std::size_t Capacite() const { return capacite; }
    uint64_t NbReferences() const { return nbReferences.load(); }

    std::size_t capacite;
    std::atomic<uint64_t> nbReferences;
};

static_assert(sizeof(StockageDynamique) == 16, "the units follow two 64-bit header words");

// The engine's working string: UTF-16 units, copy on write. A value is 32 bytes:
// up to 11 units live in the value itself, literals can be borrowed without a
// copy, longer texts live in a block shared by all copies until one writes.
class ChaineN {
public:
    enum Codage {
        kCodageMacRoman = 0,
        kCodageLatin9 = 1,
        kCodageWinLatin1 = 2,
        kCodageDOS = 3,
        kCodageUTF8 = 4,
        kCodageUTF16LE = 5,
        kCodageUTF16BE = 6,
    };
    static constexpr Codage kCodageDefautPlateforme = kCodageWinLatin1;

    // Kept in the two high bits of the length-and-kind word.
    enum TypeStockage : uint64_t {
        kStockageNul = 0,
        kStockageStatique = 1,
        kStockageLocal = 2,
        kStockageDynamique = 3,
    };

    // Units of the in-value buffer, terminator included.
    static constexpr std::size_t kSeuilStockageLocalOptimisay = 12;
    static constexpr std::size_t kLongueurMax = (uint64_t(1) << 62) - 1;

    using iterator = char16_t *;
    using const_iterator = char16_t const *;

    // Construction and destruction.
    constexpr ChaineN() noexcept : stockage{}, longueurEtType(0) {}
    ChaineN(char16_t c);
    ChaineN(char16_t const *texte);
    ChaineN(char16_t const *texte, std::size_t n);
    ChaineN(std::u16string_view v);
    // Borrow a text of static lifetime: nothing is copied or allocated, and
    // constants built so need no code at load.
    constexpr ChaineN(char16_t const *texte, TagStatique)
        : ChaineN(texte, std::char_traits<char16_t>::length(texte), TagStatique())
    {
    }
    constexpr ChaineN(char16_t const *texte, std::size_t n, TagStatique)
        : stockage{.statique = texte}, longueurEtType((uint64_t(kStockageStatique) << kDecalageType) | (n & kMasqueLongueur))
    {
    }
    constexpr ChaineN(std::u16string_view v, TagStatique) : ChaineN(v.data(), v.size(), TagStatique()) {}
    // Adopts the caller's reference to bloc, whose units and terminator are written.
    ChaineN(StockageDynamique *bloc, std::size_t longueur);
    ChaineN(ChaineN const &autre);
    ChaineN(ChaineN &&autre) noexcept;
    ~ChaineN();

    // 8-bit text in a code page; a length of bytes, or up to the first zero byte.
    ChaineN(char const *texte, Codage codage);
    ChaineN(char const *octets, Codage codage, std::size_t n);
    ChaineN(std::string const &s, Codage codage);
    ChaineN(QString const &q);

    // Assignment and reset.
    ChaineN &operator=(ChaineN const &autre);
    ChaineN &operator=(ChaineN &&autre) noexcept;
    void Mets(ChaineN const &autre);
    void Mets(char16_t const *texte);
    void Mets(char16_t const *texte, std::size_t n);
    void Mets(char const *texte, Codage codage);
    void Mets(char const *octets, Codage codage, std::size_t n);
    void Vide();

    static StockageDynamique *AlloueStockageDynamique(std::size_t n);
    void Reserve(std::size_t n);

    // Access.
    std::size_t Longueur() const { return static_cast<std::size_t>(longueurEtType & kMasqueLongueur); }
    std::size_t size() const { return Longueur(); }
    bool empty() const { return Longueur() == 0; }
    bool EstVide() const { return Longueur() == 0; }
    ChaineN const &Chaine() const { return *this; }
    char16_t const *PreteUniCString() const { return Cars(); }
    char16_t operator[](std::size_t i) const { return DonneUniCar(i); }
    char16_t PremierCar() const;
    char16_t DernierCar() const;
    char16_t CarDepuisFin(std::size_t k) const;
    void MetsCarAIndex(char16_t c, std::size_t i);

    // Views, copies, iterators, hash.
    std::u16string_view Prete() const { return std::u16string_view(Cars(), Longueur()); }
    std::u16string DonneWCString() const;
    iterator begin();
    iterator end();
    const_iterator begin() const { return Cars(); }
    const_iterator end() const { return Cars() + Longueur(); }
    std::size_t hash() const;

    // Code pages. With a caller's buffer (tampon not null, tailleTampon > 0)
    // the conversion fills it and an empty pointer is returned; with tampon null
    // a new buffer holding the whole conversion is returned.
    std::unique_ptr<char const[]> PreteCString(Codage codage, std::size_t tailleTampon = 0, char *tampon = nullptr,
                                               std::size_t *tailleConvertie = nullptr, MapPos *map = nullptr) const;
    std::unique_ptr<char const[]> PreteMacRoman(std::size_t tailleTampon = 0, char *tampon = nullptr,
                                                std::size_t *tailleConvertie = nullptr, MapPos *map = nullptr) const;
    std::unique_ptr<char const[]> PreteUTF8(std::size_t tailleTampon = 0, char *tampon = nullptr,
                                            std::size_t *tailleConvertie = nullptr, MapPos *map = nullptr) const;
    std::size_t NbOctetsMaxParCar(Codage codage) const;
    static ChaineN DepuisCodePointUTF16(unsigned int codePoint);
    // Index just past the character at position: a base (one unit or a pair)
    // followed by at most one variation selector or one skin-tone modifier.
    std::size_t DonneFinDuCaractere(std::size_t position) const;
    static char DonneCarMacRomanPourUniCar(char16_t c);
    static char16_t DonneUniCarPourCarMacRoman(char c);

    // ---- Comparison, options and ligature matchers ----
    // Differences that a comparison, search or replacement lets pass; the values
    // shared with UniChaine::Malgray have the same bits. Values combine by
    // bitwise or.
    enum Malgray : uint32_t {
        kMalgrayRien = 0,          // exact comparison of the code units
        kMalgrayLigature = 1,      // oe, OE, ae, AE equal their ligature, in either string
        kMalgrayAccent = 2,        // each unit taken without its accent
        kMalgrayCasse = 4,         // each unit taken in small letters
        kMalgrayBlancsEtPonct = 8, // blanks, apostrophes, hyphens and dashes unified
        kMalgrayBlancs = 16,       // blanks unified
        kMalgrayBlancsMultiples = 32, // extra blanks inside a run of blanks, in either string, passed over
        kMalgrayTDUEspace = 64,       // a hyphen of the text searched in equals a space of the other
        // Read by the joker look-ups of the lexicon tables only; passed on and
        // otherwise ignored.
        kMalgrayJokerTousCaracteres = 128,
        kMalgrayJokerDureeLimitee = 256,
    };
    friend constexpr Malgray operator|(Malgray a, Malgray b)
    {
        return static_cast<Malgray>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
    }

    // Equality under the options (see ComparaisonMalgray.h for the character rule).
    bool Egal(ChaineN const &autre, Malgray options) const;
    bool Egal(char16_t const *texte, uint64_t n, Malgray options) const;
    bool operator==(ChaineN const &autre) const { return Egal(autre, kMalgrayRien); }
    bool operator!=(ChaineN const &autre) const { return !Egal(autre, kMalgrayRien); }
    // Order of the code units as unsigned numbers, each string read up to its
    // first zero unit: -1, 0 or 1.
    int64_t Compare(ChaineN const &autre) const;
    bool operator<(ChaineN const &autre) const { return Compare(autre) < 0; }
    bool operator<=(ChaineN const &autre) const { return Compare(autre) < 1; }
    bool operator>(ChaineN const &autre) const { return Compare(autre) > 0; }
    bool operator>=(ChaineN const &autre) const { return Compare(autre) >= 0; }
    // ---- end comparison ----

    // ---- Search and character-class predicates ----
    // A range found by a search: its start and the units of this string it covers
    // (under options this may differ from the motif's length).
    struct Plage {
        uint64_t position;
        uint64_t longueur;
    };

    // Searches under options. Nothing is written through a pointer when the answer
    // is false. limite bounds a window from the start: only units from debut to
    // debut + limite may take part in a match; negative means up to the end. A
    // start at or past the end finds nothing.
    bool Contient(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options,
                  int64_t limite = -1) const;
    bool Contient(ChaineN const &motif, std::size_t *position, std::size_t debut, Malgray options,
                  int64_t limite = -1) const;
    bool Contient(ChaineN const &motif, Malgray options = kMalgrayRien, int64_t limite = -1) const;
    bool Contient(char16_t c, std::size_t *position, std::size_t debut, Malgray options, int64_t limite = -1) const;
    // First index of texte (n units, or up to its zero unit) holding c under the
    // options; nonLu is not read.
    static bool Contient(char16_t const *texte, std::size_t n, char16_t c, std::size_t *position, uint64_t nonLu,
                         Malgray options);
    static bool Contient(char16_t const *texte, char16_t c, std::size_t *position, uint64_t nonLu, Malgray options);

    // The motif (or motif[debutMotif, debutMotif + nbMotif)) matches from position
    // inside the window; *nb receives the units matched. A position past the length
    // or a motif part outside the motif throws IndexHorsBorne.
    bool ContientALaPos(ChaineN const &motif, std::size_t position, Malgray options, std::size_t *nb = nullptr,
                        int64_t limite = -1) const;
    bool ContientALaPos(std::size_t position, ChaineN const &motif, std::size_t debutMotif, std::size_t nbMotif,
                        Malgray options, std::size_t *nb = nullptr, int64_t limite = -1) const;
    bool CommencePar(ChaineN const &motif, Malgray options = kMalgrayRien, std::size_t *nb = nullptr) const;
    bool TerminePar(ChaineN const &motif, Malgray options = kMalgrayRien) const;
    // The units just before fin end with the motif; a fin past the length throws.
    bool TermineALaPos(ChaineN const &motif, std::size_t fin, Malgray options, std::size_t *nb = nullptr) const;
    // Backward searches from debut (-1: from the last unit). A debut past the
    // length throws IndexHorsBorne.
    bool TrouveDernier(ChaineN const &motif, std::size_t *position, std::size_t debut, Malgray options) const;
    bool TrouveDernier(char16_t c, std::size_t *position, std::size_t debut, Malgray options) const;
    bool TrouveUnCarDeVersLArriere(ChaineN const &ensemble, std::size_t *position, std::size_t debut,
                                   Malgray options) const;
    bool ContientUnCarDe(ChaineN const &ensemble, std::size_t *position, std::size_t debut, Malgray options,
                         int64_t limite = -1) const;
    // The motif standing as a whole word (see UniChaine::ContientMotEntier).
    bool ContientMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options) const;
    bool CommenceMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options) const;
    bool TermineMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options) const;
    // The string starts with the motif followed by its end or a word separator.
    bool CommenceParMotEntier(ChaineN const &motif, Malgray options) const;

    bool ContientMajuscule() const;
    bool EstToutEnMajuscules() const;
    bool EstToutEnMinuscules() const;
    // Capitals except the last unit (one or two units: all of them); false when empty.
    bool EstToutEnMajusculesSaufDerniereLettre() const;
    bool EstToutEnMinusculesSaufPremiereLettre() const;
    bool CommenceParMajuscule() const;
    // Holds one of the four ligatures.
    bool EstLigaturay() const;
    // Holds, under the options, the two letters of one of the four ligatures.
    bool EstLigaturable(Malgray options) const;
    // Equal leading and trailing units; a zero unit ends the leading count.
    uint64_t LongueurPrefixeCommun(ChaineN const &autre) const;
    uint64_t LongueurSuffixeCommun(ChaineN const &autre) const;

protected:
    bool RechercheMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options, bool testeDebut,
                            bool testeFin) const;

public:
    // ---- end search ----

    // ---- Editing, case, accents, blanks, replacement, ligatures ----
    // Each operation that has a const form returns a changed copy (sharing storage
    // until written) and leaves this string alone. Every position is checked before
    // anything changes: out of range throws exceptions::IndexHorsBorne.
    ChaineN &AjouteFin(ChaineN const &s);
    ChaineN AjouteFin(ChaineN const &s) const;
    ChaineN &AjouteFin(char const *texte, Codage codage);
    ChaineN AjouteFin(char const *texte, Codage codage) const;
    ChaineN &AjouteFin(char const *octets, Codage codage, std::size_t nbOctets);
    ChaineN AjouteFin(char const *octets, Codage codage, std::size_t nbOctets) const;
    ChaineN &AjouteFin(char16_t const *texte);
    ChaineN AjouteFin(char16_t const *texte) const;
    ChaineN &AjouteFin(char16_t const *texte, std::size_t n);
    ChaineN AjouteFin(char16_t const *texte, std::size_t n) const;
    ChaineN &AjouteFin(std::u16string_view v);
    ChaineN AjouteFin(std::u16string_view v) const;
    ChaineN &AjouteFin(char16_t c);
    ChaineN AjouteFin(char16_t c) const;
    ChaineN &AjouteFin(char16_t c, std::size_t n);
    ChaineN AjouteFin(char16_t c, std::size_t n) const;
    ChaineN &operator+=(ChaineN const &s) { return AjouteFin(s); }
    friend ChaineN operator+(ChaineN gauche, ChaineN const &droite);

    ChaineN &AjouteDebut(ChaineN const &s);
    ChaineN AjouteDebut(ChaineN const &s) const;
    ChaineN &AjouteDebut(char const *texte, Codage codage);
    ChaineN AjouteDebut(char const *texte, Codage codage) const;
    ChaineN &AjouteDebut(char const *octets, Codage codage, std::size_t nbOctets);
    ChaineN AjouteDebut(char const *octets, Codage codage, std::size_t nbOctets) const;
    ChaineN &AjouteDebut(char16_t const *texte);
    ChaineN AjouteDebut(char16_t const *texte) const;
    ChaineN &AjouteDebut(char16_t const *texte, std::size_t n);
    ChaineN AjouteDebut(char16_t const *texte, std::size_t n) const;
    ChaineN &AjouteDebut(std::u16string_view v);
    ChaineN AjouteDebut(std::u16string_view v) const;
    ChaineN &AjouteDebut(char16_t c);
    ChaineN AjouteDebut(char16_t c) const;

    ChaineN &AjouteSousChaine(ChaineN const &source, std::size_t position, std::size_t nombre);
    ChaineN AjouteSousChaine(ChaineN const &source, std::size_t position, std::size_t nombre) const;
    ChaineN &AjouteSousChaine(ChaineN const &source, std::size_t position);
    ChaineN AjouteSousChaine(ChaineN const &source, std::size_t position) const;
    ChaineN SousChaine(std::size_t position, std::size_t nombre) const;
    ChaineN SousChaine(std::size_t position) const;

    ChaineN &EnleveDebut(std::size_t nombre);
    ChaineN EnleveDebut(std::size_t nombre) const;
    ChaineN &EnleveFin(std::size_t nombre);
    ChaineN EnleveFin(std::size_t nombre) const;
    ChaineN &EnleveIntervalle(std::size_t position, std::size_t nombre);
    ChaineN EnleveIntervalle(std::size_t position, std::size_t nombre) const;
    // distance counts back from the end: EnleveDepuisFin(3, 2) on "abcdef" leaves "abcf".
    ChaineN &EnleveDepuisFin(std::size_t distance, std::size_t nombre);
    ChaineN EnleveDepuisFin(std::size_t distance, std::size_t nombre) const;

    ChaineN &Remplace(std::size_t position, std::size_t nombre, ChaineN const &s);
    ChaineN Remplace(std::size_t position, std::size_t nombre, ChaineN const &s) const;
    ChaineN &Remplace(std::size_t position, std::size_t nombre, char16_t c);
    ChaineN Remplace(std::size_t position, std::size_t nombre, char16_t c) const;
    ChaineN &RemplaceDepuisFin(std::size_t distance, std::size_t nombre, ChaineN const &s);
    ChaineN RemplaceDepuisFin(std::size_t distance, std::size_t nombre, ChaineN const &s) const;
    ChaineN &RemplaceDepuisFin(std::size_t distance, std::size_t nombre, char16_t c);
    ChaineN RemplaceDepuisFin(std::size_t distance, std::size_t nombre, char16_t c) const;
    ChaineN &RemplaceFin(std::size_t nombre, ChaineN const &s);
    ChaineN RemplaceFin(std::size_t nombre, ChaineN const &s) const;
    ChaineN &RemplaceFin(std::size_t nombre, char16_t c);
    ChaineN RemplaceFin(std::size_t nombre, char16_t c) const;
    ChaineN &RemplaceRCParBlancs();

    // Every occurrence under the options at or after debut, left to right; text
    // just inserted is never searched again. An empty searched text inserts the
    // replacement before each unit from debut on and once at the end. A debut past
    // the length throws IndexHorsBorne, unless searched text and replacement are
    // identical, which changes nothing.
    ChaineN &Remplace(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                      std::size_t debut = 0);
    ChaineN Remplace(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                     std::size_t debut = 0) const;
    // Every unit equal to cherche under the options, from debut on, becomes remplacement.
    ChaineN &Remplace(char16_t cherche, char16_t remplacement, Malgray options, std::size_t debut = 0);
    ChaineN Remplace(char16_t cherche, char16_t remplacement, Malgray options, std::size_t debut = 0) const;
    // Every occurrence of mot standing as a whole word, compared exactly.
    ChaineN &RemplaceMotEntier(ChaineN const &mot, ChaineN const &remplacement);
    ChaineN RemplaceMotEntier(ChaineN const &mot, ChaineN const &remplacement) const;

    ChaineN &Inverse();
    ChaineN Inverse() const;
    // This string is the separator.
    ChaineN Joindre(ListeC<ChaineN> const &liste) const;
    ChaineN Joindre(ListeT<ChaineN, 2, 1, std::size_t, std::allocator<ChaineN>> const &liste) const;
    ChaineN Joindre(std::vector<ChaineN> const &liste) const;
    // Cuts or lengthens to longueur, filling new positions with remplissage.
    void Agrandis(std::size_t longueur, char16_t remplissage);

    // Case and accents, unit by unit from the character table; only the units that
    // change are written, so a string already in the target form stays shared.
    ChaineN &Majusculise();
    ChaineN Majusculise() const;
    ChaineN &Minusculise();
    ChaineN Minusculise() const;
    ChaineN &MajusculisePremiereLettre();
    ChaineN MajusculisePremiereLettre() const;
    ChaineN &MinusculisePremiereLettre();
    ChaineN MinusculisePremiereLettre() const;
    ChaineN &MinusculiseDeuxiemeLettre();
    ChaineN MinusculiseDeuxiemeLettre() const;
    ChaineN &Desaccentue();
    ChaineN Desaccentue() const;
    ChaineN &MinusculiseSansAccent();
    ChaineN MinusculiseSansAccent() const;
    ChaineN &NormaliseVarianteMinusculiseSansAccent();
    ChaineN NormaliseVarianteMinusculiseSansAccent() const;

    // Apostrophes, blanks or spaces become cible (strings of under two units are kept).
    ChaineN &NormaliseApostrophe(char16_t cible);
    ChaineN NormaliseApostrophe(char16_t cible) const;
    ChaineN &NormaliseBlanc(char16_t cible);
    ChaineN NormaliseBlanc(char16_t cible) const;
    ChaineN &NormaliseEspaces(char16_t cible);
    ChaineN NormaliseEspaces(char16_t cible) const;
    // Composed canonical form (NFC on the library's own tables; code units beyond
    // the tables, such as surrogate pairs and Hangul, are left alone).
    ChaineN &NormaliseNFC();
    ChaineN NormaliseNFC() const;
    // garderPremier false: every run of blanks becomes one space; true: runs of two
    // or more blanks shrink to their first unit.
    ChaineN &ConsolideBlancs(bool garderPremier);
    ChaineN ConsolideBlancs(bool garderPremier) const;
    ChaineN &ConsolideBlancsMemeTypes();
    ChaineN ConsolideBlancsMemeTypes() const;
    ChaineN &NettoieBlancs();
    ChaineN NettoieBlancs() const;
    ChaineN &EnleveBlancs();
    ChaineN EnleveBlancs() const;
    ChaineN &EnleveTDU();
    ChaineN EnleveTDU() const;
    ChaineN &EnleveCarNonAlpha();
    ChaineN EnleveCarNonAlpha() const;
    // Only the letters of [premierePosition, premierePosition + nombre) stay; a range
    // past the end throws IndexHorsBorne before anything is removed.
    ChaineN &EnleveCarNonAlpha(std::size_t nombre, std::size_t premierePosition);
    // Every unit equal under the options to some unit of ensemble is removed.
    ChaineN &EnleveLesCarsDe(ChaineN const &ensemble, Malgray options);
    ChaineN EnleveLesCarsDe(ChaineN const &ensemble, Malgray options) const;

    // Ligatures œ, Œ, æ, Æ and their two letters (exact case: "Oe" is not joined).
    using EnsembleCars = EnsembleTriay<char16_t, FonctionPlusPetit<char16_t>, FonctionEgalite<char16_t>>;
    ChaineN &Ligature();
    ChaineN Ligature() const;
    ChaineN &Deligature();
    ChaineN Deligature() const;
    // The text, then its fully split form when that differs. ligatures, when given,
    // receives the small form of every ligature met.
    ListeC<ChaineN> FormeDeligaturee(EnsembleCars *ligatures = nullptr) const;
    // Every form with each ligature kept or split, the unchanged text first; every
    // form with each place where one could be formed joined or not. Beyond
    // kNbMaxSitesLigatureDeveloppes places only the unchanged and the fully
    // converted forms are given, so no text can make the list explode.
    static constexpr std::size_t kNbMaxSitesLigatureDeveloppes = 8;
    ListeC<ChaineN> FormesDeligatureesPossibles(EnsembleCars *ligatures = nullptr) const;
    ListeC<ChaineN> FormesLigatureesPossibles(EnsembleCars *ligatures = nullptr) const;

protected:
    // The one-pass strategies of the replacement of every occurrence. Each answers
    // false, changing nothing, when it does not apply to the lengths given, and
    // true once it has done the whole replacement (also when nothing was found).
    bool RemplaceEnLot(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options, std::size_t debut);
    bool RemplaceEnLotChainePlusCourte(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                                       std::size_t debut);
    bool RemplaceEnLotChainePlusLongue(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                                       std::size_t debut);
    bool RemplaceEnLotChaineVide(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                                 std::size_t debut);

    // Replaces nombre units at position by n units of texte (which may lie in this string).
    void Remplace(std::size_t position, std::size_t nombre, char16_t const *texte, std::size_t n);
    // Makes the content texte (longueur units) padded to largeur with '0' or ' ',
    // before it or after it.
    void AjoutePadding(char16_t const *texte, std::size_t longueur, std::size_t largeur, bool zeros, bool apres);
    // Writes forme(c) over each unit c of [debut, fin) where that differs; the
    // storage is unshared at the first change only. Defined where it is used.
    template <typename Forme>
    void TransformeUnites(Forme forme, std::size_t debut, std::size_t fin);

public:
    // ---- end editing ----

    // ---- Three-way merge ----
    // As UniChaine::AppliqueDiff3: true and the merge, or false on a conflict with
    // this string unchanged.
    bool AppliqueDiff3(ChaineN const &base, ChaineN const &autre);
    // ---- end merge ----

    // ---- Numbers, formatting and escapes ----
    // Integers in a base from 2 to 16 (capital digits), filled to a width with
    // "0" or spaces, before the text (and its sign) or after it. Another base
    // throws exceptions::IndexHorsBorne(base, 2, 16).
    static ChaineN DepuisNombre(int valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite);
    static ChaineN DepuisNombre(unsigned int valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite);
    static ChaineN DepuisNombre(int64_t valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite);
    static ChaineN DepuisNombre(uint64_t valeur, std::size_t base, std::size_t largeur, bool zeros, bool aDroite);
    // Fixed notation with that many decimals, rounded half away from zero after
    // scaling by ten once per decimal; filled to the width (the sign is put in
    // front afterwards and not counted). Values too large for that scaling are
    // written exactly; infinities and not-a-number as "inf", "-inf", "nan",
    // filled with spaces.
    static ChaineN DepuisNombre(double valeur, std::size_t decimales, std::size_t largeur, bool zeros, bool aDroite);

    // Readers, never affected by the process locale: see UniChaine.
    int DonneEntier() const;
    int DonneEntierHex() const;
    double DonneDouble() const;

    // Printf-like formatting over ChaineN text: as UniChaine::Format, plus a
    // precision (".digits", for "f"), "*" (the width from the next argument, a
    // negative one filling on the right), "l" and "ll" (accepted; the argument's
    // own type decides its width), "%s" filled to the width; capital hexadecimal
    // digits, and "%p" as the whole address.
    template <typename... A>
    ChaineN &Format(ChaineN format, A const &...arguments)
    {
        ArgumentFormat const liste[sizeof...(A) + 1] = {ArgumentFormat(arguments)..., ArgumentFormat(0)};
        return vFormat(std::move(format), ListeArgumentsFormat{liste, sizeof...(A)});
    }
    ChaineN &vFormat(ChaineN format, ListeArgumentsFormat arguments);
    // The same over a C argument list, read with the type of each conversion
    // (64 bits with "l" or "ll").
    ChaineN &vFormat(ChaineN format, va_list arguments);
    template <typename... A>
    ChaineN(Codage codage, char const *format, A const &...arguments) : ChaineN()
    {
        Format(ChaineN(format ? format : "", codage), arguments...);
    }

    // Escapes: HTML reserved characters (see UniChaine), JSON string escapes
    // (the quotation mark and backslash escaped, controls as "\u00xx"; decoding
    // reads those and "\uXXXX"), tag removal.
    ChaineN &EncodeCaracteresReservesHTML();
    ChaineN EncodeCaracteresReservesHTML() const;
    ChaineN &DecodeCaracteresReservesHTML();
    ChaineN DecodeCaracteresReservesHTML() const;
    ChaineN &EncodeCaracteresReservesJSON();
    ChaineN EncodeCaracteresReservesJSON() const;
    ChaineN &DecodeCaracteresReservesJSON();
    ChaineN DecodeCaracteresReservesJSON() const;
    ChaineN &NettoieHTML();
    ChaineN NettoieHTML() const;
    // Percent-encoding: the units of kCarsNonEchappesPourcent and of aGarder
    // stay unless aEchapper names them; others become the "%XX" of their UTF-8
    // bytes. An empty string gives the null string.
    ChaineN DonneChaineEchappayPourcent(ChaineN const &aGarder, ChaineN const &aEchapper) const;
    // "%" and two units give one byte (a non-hexadecimal unit counts as 0); a "%"
    // too near the end stays. The bytes are read back as UTF-8.
    ChaineN DonneChaineDesechappeePourcent() const;
    // ---- end numbers, formatting and escapes ----

    // ---- Typography and line breaks ----
    // The engine's text keeps its typographic characters and line breaks: both
    // leave the string unchanged.
    void ConvertisCarsTypographiques(Codage codage);
    void ConvertisRetoursDeCharriot(Codage codage);
    // ---- end typography and line breaks ----

    // Stream form: the characters in a code page followed by one zero character.
    void Lis(FluxEntree &flux);
    void Lis(FluxEntree &flux, Codage codage);
    // Returns the position at which the string starts in the stream.
    std::size_t Ecris(FluxSortie &flux) const;
    std::size_t Ecris(FluxSortie &flux, Codage codage) const;

protected:
    static constexpr uint64_t kMasqueLongueur = (uint64_t(1) << 62) - 1;
    static constexpr int kDecalageType = 62;

    TypeStockage DonneTypeStockage() const { return static_cast<TypeStockage>(longueurEtType >> kDecalageType); }
    void MetsTypeEtLongueur(TypeStockage type, std::size_t longueur)
    {
        longueurEtType = (static_cast<uint64_t>(type) << kDecalageType) | (longueur & kMasqueLongueur);
    }
    // Stores a new length, keeping the kind bits.
    void MetsLongueur(std::size_t longueur)
    {
        longueurEtType = (longueurEtType & ~kMasqueLongueur) | (longueur & kMasqueLongueur);
    }
    // The reference count of the block, 0 when the string has none.
    uint64_t NbReferences() const;

    // Room for n units and a terminator in owned storage; the length is kept.
    void Assure(std::size_t n);
    // Owned, unshared storage.
    void AssureAccesExclusif();
    std::size_t Capacite() const;
    // Writable units; on a null or borrowed string this is an internal error
    // (raised as the int 1) that the writing protocol never lets happen.
    char16_t *Cars();
    char16_t const *Cars() const;

    char16_t DonneUniCar(std::size_t i) const;
    char16_t const *DonneUniCarPtr(std::size_t i) const;
    void MetsUniCar(std::size_t i, char16_t c);
    void VerifieDebordement(std::size_t i, std::size_t marge) const;

    // Appends n units (the writing protocol); texte may lie inside this string.
    void AjouteUniCars(char16_t const *texte, std::size_t n);

private:
    friend class ConvertisseurChaineN;

    void Libere();
    void CopieChamps(ChaineN const &autre);
    // Append 8-bit text: up to its zero character, or n bytes.
    void AjouteTexte(char const *texte, Codage codage);
    void AjouteOctets(char const *octets, Codage codage, std::size_t n);
    // Whether p points into the units this string holds (its storage, owned or borrowed).
    bool PointeDansStockage(char16_t const *p) const;
    // A new block of the given capacity holding the current units and a terminator.
    void PasseEnBloc(std::size_t capacite);

    // The storage area: 12 local units, or a borrowed text, or a block.
    union Stockage {
        char16_t local[kSeuilStockageLocalOptimisay];
        char16_t const *statique;
        StockageDynamique *bloc;
    } stockage;
    // Low 62 bits: the length in units; high 2 bits: the TypeStockage.
    uint64_t longueurEtType;
};

static_assert(sizeof(ChaineN) == 32, "a ChaineN is the storage area and the length-and-kind word");

// The empty string, constant from load to unload.
extern ChaineN const kChaineNNulle;

// Text output: UTF-8. operator<< stops at an embedded zero unit; to_string keeps it.
std::ostream &operator<<(std::ostream &o, ChaineN const &c);
std::string to_string(ChaineN const &c);
// Diagnostic form for test output: quoted, with ", line feed and carriage return escaped.
void PrintTo(ChaineN const &c, std::ostream *o);

} // namespace nbk

// Conversions between the two string classes (the units are copied) and between
// their code enums, which number UTF-8 and code page 850 differently.
nbk::ChaineN T(UniChaine const &u);
UniChaine T(nbk::ChaineN const &c);
nbk::ChaineN::Codage T(UniChaine::Codage codage);
UniChaine::Codage T(nbk::ChaineN::Codage codage);
