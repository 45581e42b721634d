// The n-gram model's side of the language identifier: n-gram extraction,
// scoring against the table, priors, cue words, frequent words and
// normalisation.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/IdentificateurLangue.h"
#include "libparlance/text/LecteurModeleLangues.h"
#include "libparlance/text/TestsCaracteres.h"
#include "libparlance/text/UnitesASCII.h"

namespace {

using nbk::ChaineN;
using UC = UniCaractere;
using identlangue::kLangueModeleAnglais;
using identlangue::kLangueModeleFrancais;
using identlangue::ListeBornesTexte;

using identlangue::kPenaliteAbsentNgramme;
// Capitalised words (names) weigh less.
constexpr float kFacteurCapitalise = 0.2f;

// A token of a text cut at its token boundaries.
struct Jeton {
    uint64_t debut;
    uint64_t fin;
};

std::vector<Jeton> Jetons(ListeBornesTexte const &bornes)
{
    std::vector<Jeton> jetons;
    for (uint64_t k = 0; k + 1 < bornes.Taille(); ++k)
        jetons.push_back({bornes[k], bornes[k + 1]});
    return jetons;
}

// A token is a word when it starts with a letter that follows neither "."
// nor "/" (the pieces of an abbreviation or of a path are not words).
bool EstMot(std::u16string_view t, Jeton j)
{
    if (j.debut >= t.size() || !UC::EstLettre(t[j.debut]))
        return false;
    return j.debut == 0 || (t[j.debut - 1] != u'.' && t[j.debut - 1] != u'/');
}

bool Dans(identlangue::EnsembleMots const &ensemble, ChaineN const &mot)
{
    return !ensemble.EstVide() && ensemble.Contient(mot);
}

// Skips uppercase tokens in a text that is not all capitals: names and
// acronyms are no evidence of French.
bool JetonIgnorePourFrancais(std::u16string_view t, std::u16string_view jeton, Jeton j, bool toutEnMajuscules)
{
    if (toutEnMajuscules)
        return false;
    if (j.debut > 0 && UC::EstMajuscule(t[j.debut]))
        return true;
    // A token that starts with a small letter, or of one unit that is no
    // letter, has not only capitals: the token is made a string only for the
    // others.
    if (!jeton.empty() && (UC::EstLettre(jeton[0]) ? UC::EstMinuscule(jeton[0]) : jeton.size() == 1))
        return false;
    return chaineling::ASlmtDesMajuscules(ChaineN(jeton, TagStatique()));
}

// Whether the units of ASCII that UC::EstAlphaNumerique holds are exactly the
// digits and the letters without accent, so that eight of them can be told
// by ranges at once: checked once, from the table itself.
bool AlphaNumeriquesAsciiParPlages()
{
    static bool const plages = [] {
        for (char16_t c = 0; c < 0x80; ++c) {
            bool const attendu = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if (UC::EstAlphaNumerique(c) != attendu)
                return false;
        }
        return true;
    }();
    return plages;
}

} // namespace

namespace identlangue {

// One token of the text that some cue-word count looks at: its rank among the
// text's tokens, its place, its text as it stands and in small letters,
// whether it is a word and whether the French counts skip it. The two texts
// are views: of the text's units, and for the lower-case one when some unit
// changes, of the worker's copy of the text in small letters; both outlive
// the counts.
struct JetonIndice {
    uint64_t rang = 0;
    Jeton place;
    std::u16string_view original;
    std::u16string_view minuscule;
    bool mot = false;
    bool ignorePourFrancais = false;
    // For a word: the built-in sets that hold its lower-case form, and whether
    // the English months hold it as it stands.
    uint8_t ensembles = 0;
    bool moisAnglais = false;
};

// The text's tokens that the three cue-word counts look at, each prepared
// once, in the text's order. The counts look only at a token that is "I", or
// "j", "l", "or" or "et" in small letters, or a word that a built-in set holds
// (in small letters, or as it stands for the English months): any other
// token adds to no count, and is left out. The table is the worker's, kept
// from one text to the next.
struct JetonsIndices {
    // The tokens cut in the same walk: the text's token boundaries, those of
    // chaineling::JetonisePourRechercheDico, are written to bornes (empty)
    // while the tokens are looked at. A token of units that are not
    // alphanumeric is no word; it is looked at only when its first unit, as
    // it stands or in small letters, is a single cue's first unit.
    JetonsIndices(ChaineN const &texte, ListeBornesTexte &bornes, IndexIndices const &index)
        : jetons(Table()), nbBornes(0)
    {
        Examen examen(*this, texte, index);
        std::u16string_view const t = texte.Prete();
        if (t.empty())
            return;
        // A text of n units has n + 1 boundaries at most: the list is made
        // that long once, the boundaries written in place, and the list cut
        // to those written at the end.
        uint64_t const dejaLa = bornes.Taille();
        bornes.MetsTailleSansInitialiser(dejaLa + t.size() + 1);
        uint64_t *const borne = bornes.Donnees();
        uint64_t nb = dejaLa;
        auto const ajouteBorne = [borne, &nb](std::size_t i) { borne[nb++] = i; };
        ajouteBorne(0);
        std::size_t debutJeton = 0;
        uint64_t k = 0;
        bool avant = UC::EstAlphaNumerique(t[0]);
        // Most tokens that are no word are one space, which starts no cue.
        static bool const espacePeutCommencer = examen.PeutCommencerUnIndiceSimple(u' ');
        auto const finJeton = [&](std::size_t fin) {
            char16_t const c = t[debutJeton];
            Jeton const place{debutJeton, fin};
            if (avant ? examen.PeutGarderAlphaNumerique(place)
                      : (c == u' ' ? espacePeutCommencer : examen.PeutCommencerUnIndiceSimple(c)))
                examen(k, place);
            ++k;
            debutJeton = fin;
        };
        auto const pas = [&](std::size_t i) {
            bool const classe = UC::EstAlphaNumerique(t[i]);
            if (classe != avant) {
                ajouteBorne(i);
                finJeton(i);
            }
            avant = classe;
        };
        std::size_t i = 1;
        if (AlphaNumeriquesAsciiParPlages()) {
            // Eight ASCII units at a time: their classes as eight bits, the
            // class changes (each unit against the one before it) found from
            // them. A block with a unit beyond ASCII is read unit by unit.
            __m128i const zero = _mm_setzero_si128();
            for (; i + 8 <= t.size(); i += 8) {
                __m128i const u = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t.data() + i));
                __m128i const ascii = _mm_cmpeq_epi16(_mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
                if (_mm_movemask_epi8(ascii) != 0xFFFF) {
                    for (std::size_t j = i; j < i + 8; ++j)
                        pas(j);
                    continue;
                }
                unsigned const classes = unites_ascii::MasqueAlnum8(t.data() + i);
                unsigned changements = (classes ^ ((classes << 1) | (avant ? 1u : 0u))) & 0xFFu;
                while (changements != 0) {
                    std::size_t const j = i + static_cast<std::size_t>(__builtin_ctz(changements));
                    changements &= changements - 1;
                    ajouteBorne(j);
                    // The token that ends at j is of the class before it.
                    finJeton(j);
                    avant = !avant;
                }
                avant = (classes & 0x80u) != 0;
            }
        }
        for (; i < t.size(); ++i)
            pas(i);
        ajouteBorne(t.size());
        finJeton(t.size());
        bornes.RapetisseListe(nb);
        nbBornes = bornes.Taille();
    }
    // The plain form, over boundaries cut beforehand: every token looked at.
    struct Decoupees {};
    JetonsIndices(ChaineN const &texte, ListeBornesTexte const &bornes, IndexIndices const &index, Decoupees)
        : jetons(Table()), nbBornes(bornes.Taille())
    {
        Examen examen(*this, texte, index);
        for (uint64_t k = 0; k + 1 < bornes.Taille(); ++k)
            examen(k, Jeton{bornes[k], bornes[k + 1]});
    }

    // Looks at the tokens of one text, in order, and keeps those a count may
    // read.
    class Examen {
    public:
        Examen(JetonsIndices &jetonsIndices, ChaineN const &texte, IndexIndices const &indexIndices)
            : cible(jetonsIndices), source(texte), t(texte.Prete()), index(indexIndices)
        {
            cible.jetons.clear();
            // A token's small letters stand at its own place in this copy (a
            // unit's small letter is one unit), written for the tokens short
            // enough to be looked at, each place written before it is read:
            // the copy is only made long enough, not cleared.
            std::u16string &minuscules = Minuscules();
            if (minuscules.size() < t.size())
                minuscules.resize(t.size());
            copie = minuscules.data();
            // The single cue words, of a few units, are looked at beside every
            // token that is no word; no set holds a longer word than its longest.
            longueurSimples = std::max({i.size(), j.size(), l.size(), ou.size(), et.size()});
            longueurMax = std::max(index.LongueurMax(), longueurSimples);
        }

        // Whether a token of units that are not alphanumeric, starting with
        // c, may be kept. Only a word (which starts with a letter) or a
        // single cue word is kept, and the cue's first unit is the token's,
        // as it stands ("I") or in small letters.
        bool PeutCommencerUnIndiceSimple(char16_t c) const
        {
            char16_t const b = UC::Minuscule(c);
            auto const premiere = [](std::u16string_view cue, char16_t u) { return !cue.empty() && cue[0] == u; };
            return UC::EstLettre(c) || premiere(i, c) || premiere(j, b) || premiere(l, b) || premiere(ou, b) ||
                   premiere(et, b);
        }

        // Whether a token of alphanumeric units may be kept, by a weaker form
        // of the first test of the look below, made here so that most words,
        // which no set can hold, are left without the call: a token longer
        // than every single cue is kept only as a word that a set may hold by
        // its first unit, as it stands or in small letters, and its length
        // (for an ASCII unit, the small letter of a letter is the unit with
        // 0x20 set; a unit that is no letter is no word's first). True may be
        // wrong; false never is.
        // When its first two units are ASCII (its one unit, for a token of
        // one), the filter of a set word's or a single cue's first two units
        // serves instead, for every length.
        bool PeutGarderAlphaNumerique(Jeton place) const
        {
            std::size_t const n = place.fin - place.debut;
            char16_t const c0 = t[place.debut];
            char16_t const c1 = t[place.debut + (n > 1 ? 1 : 0)];
            if (parPaires && (c0 | c1) < 0x80)
                return index.PeutEtreJetonGarde(c0, c1, n);
            if (n <= longueurSimples)
                return true;
            return c0 >= 0x80 || index.PeutTenirAsciiUneCasse(c0, n);
        }

        void operator()(uint64_t k, Jeton place)
        {
            std::u16string_view const v = t.substr(place.debut, place.fin - place.debut);
            if (v.empty() || v.size() > longueurMax)
                return;
            bool const mot = EstMot(t, place);
            if (!mot && v.size() > longueurSimples)
                return;
            // A single cue word's first unit is looked at before its text (the
            // token is not empty).
            auto const premiere = [](std::u16string_view a, std::u16string_view b) { return !b.empty() && a[0] == b[0]; };
            // A token is kept only for a set that holds it (as it stands or in
            // small letters) or as a single cue word: one whose first unit
            // and length, either way, are those of no set word and of no
            // single cue is left before its small letters are written.
            {
                char16_t const c0 = v[0];
                char16_t const b0 = UC::Minuscule(c0);
                std::size_t const n = v.size();
                auto const simple = [&](std::u16string_view cue, char16_t c) {
                    return cue.size() == n && cue[0] == c;
                };
                // (no single cue is longer than longueurSimples)
                bool const peutEtreGarde = (mot && (index.PeutTenir(b0, n) || index.PeutTenir(c0, n))) ||
                                           (n <= longueurSimples && (simple(i, c0) || simple(j, b0) || simple(l, b0) ||
                                                                     simple(ou, b0) || simple(et, b0)));
                if (!peutEtreGarde)
                    return;
            }
            // A token that is no word is kept only as a single cue word: one
            // whose first unit, as it stands or in small letters, is no single
            // cue's first unit is left before its small letters are written.
            if (!mot) {
                std::u16string_view const bas0(&copie[place.debut], 1);
                copie[place.debut] = UC::Minuscule(v[0]);
                if (!premiere(v, i) && !premiere(bas0, j) && !premiere(bas0, l) && !premiere(bas0, ou) &&
                    !premiere(bas0, et))
                    return;
            }
            char16_t *const bas = copie + place.debut;
            bool change = false;
            for (std::size_t u = 0; u < v.size(); ++u) {
                bas[u] = UC::Minuscule(v[u]);
                change = change || bas[u] != v[u];
            }
            std::u16string_view const minuscule = change ? std::u16string_view(bas, v.size()) : v;
            uint8_t ensembles = 0;
            bool moisAnglais = false;
            if (mot) {
                ensembles = index.Ensembles(minuscule);
                uint8_t const telQuel = change ? index.Ensembles(v) : ensembles;
                moisAnglais = (telQuel & IndexIndices::kMoisAnglais) != 0;
            }
            bool const garde =
                ensembles != 0 || moisAnglais ||
                (v.size() <= longueurSimples &&
                 (premiere(v, i) || premiere(minuscule, j) || premiere(minuscule, l) || premiere(minuscule, ou) ||
                  premiere(minuscule, et)) &&
                 (v == i || minuscule == j || minuscule == l || minuscule == ou || minuscule == et));
            if (!garde)
                return;
            if (toutEnMajuscules < 0)
                toutEnMajuscules = chaineling::ASlmtDesMajuscules(source) ? 1 : 0;
            JetonIndice &e = cible.jetons.emplace_back();
            e.rang = k;
            e.place = place;
            e.original = v;
            e.minuscule = minuscule;
            e.mot = mot;
            e.ignorePourFrancais = JetonIgnorePourFrancais(t, v, place, toutEnMajuscules != 0);
            e.ensembles = ensembles;
            e.moisAnglais = moisAnglais;
        }

    private:
        JetonsIndices &cible;
        ChaineN const &source;
        std::u16string_view const t;
        IndexIndices const &index;
        char16_t *copie = nullptr;
        int toutEnMajuscules = -1; // worked out for the first token kept
        // The cue words' texts, constants out of line, read once for the
        // process rather than once a text: the views are kept by value.
        struct Simples {
            std::u16string_view i, j, l, ou, et;
        };
        static Simples const &LesSimples()
        {
            static Simples const simples{kIndiceI.Prete(), kIndiceJ.Prete(), kIndiceL.Prete(), kIndiceOr.Prete(),
                                         kIndiceEt.Prete()};
            return simples;
        }
        Simples const simples = LesSimples();
        std::u16string_view const i = simples.i;
        std::u16string_view const j = simples.j;
        std::u16string_view const l = simples.l;
        std::u16string_view const ou = simples.ou;
        std::u16string_view const et = simples.et;
        std::size_t longueurSimples = 0;
        std::size_t longueurMax = 0;

        // Whether, for every ASCII unit, its small letter is ASCII and agrees
        // with it in the five low bits, as IndexIndices::PeutEtreJetonGarde
        // needs: checked once, from the table itself.
        static bool CasseAsciiSurCinqBits()
        {
            static bool const oui = [] {
                for (char16_t c = 0; c < 0x80; ++c)
                    if (UC::Minuscule(c) >= 0x80 || (UC::Minuscule(c) & 31) != (c & 31))
                        return false;
                return true;
            }();
            return oui;
        }
        bool const parPaires = CasseAsciiSurCinqBits();
    };

    JetonsIndices(JetonsIndices const &) = delete;
    JetonsIndices &operator=(JetonsIndices const &) = delete;
    static std::vector<JetonIndice> &Table()
    {
        thread_local std::vector<JetonIndice> table;
        return table;
    }
    static std::u16string &Minuscules()
    {
        thread_local std::u16string minuscules;
        return minuscules;
    }
    std::vector<JetonIndice> &jetons;
    uint64_t nbBornes;
};

} // namespace identlangue

namespace identlangue {

std::vector<JetonIndiceLu> JetonsIndicesLus(ChaineN const &texte, IndexIndices const &index, bool rapide,
                                            std::vector<uint64_t> &bornes)
{
    ListeBornesTexte liste(texte.Longueur() + 1);
    if (!rapide)
        chaineling::JetonisePourRechercheDico(texte, liste);
    JetonsIndices const jetons = rapide ? JetonsIndices(texte, liste, index)
                                        : JetonsIndices(texte, liste, index, JetonsIndices::Decoupees{});
    bornes.assign(liste.begin(), liste.end());
    std::vector<JetonIndiceLu> lus;
    for (JetonIndice const &e : jetons.jetons)
        lus.push_back(JetonIndiceLu{e.rang, e.place.debut, e.place.fin, std::u16string(e.original),
                                    std::u16string(e.minuscule), e.mot, e.ignorePourFrancais, e.ensembles,
                                    e.moisAnglais});
    if (jetons.nbBornes != liste.Taille()) {
        // A count of boundaries that is not the list's, as one more token.
        JetonIndiceLu faux;
        faux.rang = jetons.nbBornes;
        lus.push_back(faux);
    }
    return lus;
}

} // namespace identlangue

namespace {

// Calls traite(k, j, jeton) for each token k of the text that the French counts
// look at, jeton being its lower-case form.
template <typename Traite>
void PourChaqueJetonFrancais(identlangue::JetonsIndices const &jetons, Traite traite)
{
    for (identlangue::JetonIndice const &e : jetons.jetons)
        if (!e.ignorePourFrancais)
            traite(e.rang, e, e.minuscule);
}

} // namespace

namespace {

// The sliding window of PourChaqueNgramme: at most n units, in a buffer of
// 2n + 1 so that dropping the first unit moves nothing (the units go back to
// the buffer's start only when its end is reached). For n of four units or
// fewer it also keeps the short index's key of its units (HacheCle's packing),
// updated as units come and go.
class FenetreNgramme {
public:
    explicit FenetreNgramme(std::size_t n) : capacite(2 * n + 1), cles(n <= identlangue::kLongueurCourteMax)
    {
        if (capacite > std::size(pile)) {
            tas.resize(capacite);
            unites = tas.data();
        }
    }
    FenetreNgramme(FenetreNgramme const &) = delete;
    FenetreNgramme &operator=(FenetreNgramme const &) = delete;
    std::size_t Taille() const { return fin - debut; }
    std::u16string_view Vue() const { return {unites + debut, fin - debut}; }
    // The units packed, the first lowest; 0 when the window is longer than the
    // short index holds.
    uint64_t Cle() const { return cle; }
    void Ajoute(char16_t c)
    {
        if (fin == capacite) {
            std::copy(unites + debut, unites + fin, unites);
            fin -= debut;
            debut = 0;
        }
        if (cles)
            cle |= uint64_t(c) << (16 * (fin - debut));
        unites[fin++] = c;
    }
    void RetirePremiere()
    {
        ++debut;
        cle >>= 16;
    }
    void Vide()
    {
        debut = fin = 0;
        cle = 0;
    }

private:
    char16_t pile[16];
    std::vector<char16_t> tas;
    char16_t *unites = pile;
    std::size_t capacite;
    std::size_t debut = 0;
    std::size_t fin = 0;
    bool cles;
    uint64_t cle = 0;
};

// What PourChaqueMot asks of an ASCII unit, worked out once from the same
// tests: most units of most texts are ASCII, and one look replaces four.
struct ClasseAscii {
    bool apostrophe = false;
    bool separateur = false; // before the hyphen's exception, which needs the next unit
    bool tdu = false;
    char16_t bas = 0; // the unit as a word keeps it
};
using ClassesAscii = std::array<ClasseAscii, 0x80>;

ClassesAscii const &LesClassesAscii()
{
    static ClassesAscii const classes = [] {
        ClassesAscii t{};
        for (char16_t c = 0; c < 0x80; ++c) {
            ClasseAscii &e = t[c];
            e.apostrophe = UC::EstApostrophe(c);
            e.separateur = (UC::EstPonctuationOuBlanc(c) || UC::EstChiffre(c) || UC::EstSymbole(c)) && c != u'\'';
            e.tdu = UC::EstTDU(c);
            e.bas = UC::EstMajuscule(c) ? UC::Minuscule(c) : c;
        }
        return t;
    }();
    return classes;
}

// The key of a word in RangsDesMots (FNV-1a over its units), built unit by
// unit as the word is written.
constexpr uint32_t kHacheMotVide = 2166136261u;
inline uint32_t HacheMotSuivante(uint32_t h, char16_t c)
{
    return (h ^ c) * 16777619u;
}
uint32_t HacheMot(std::u16string_view mot)
{
    uint32_t h = kHacheMotVide;
    for (char16_t const c : mot)
        h = HacheMotSuivante(h, c);
    return h;
}

// The units that, inside a word, PourChaqueMot only writes (in small letters)
// and hashes: an ASCII unit that, read as NormaliseApostrophe leaves it, is
// no separator whatever follows it. Inside a word the text has two units at
// least, so its apostrophes are always read as U+0027. The hyphen's
// exception, which needs the next unit, is no such unit (a hyphen is a
// separator unless a letter follows).
struct SuiteAscii {
    bool simple = false;
    char16_t bas = 0;
};
using SuitesAscii = std::array<SuiteAscii, 0x80>;

SuitesAscii const &LesSuitesAscii()
{
    static SuitesAscii const suites = [] {
        ClassesAscii const &ascii = LesClassesAscii();
        SuitesAscii t{};
        for (char16_t c = 0; c < 0x80; ++c) {
            char16_t const lu = ascii[c].apostrophe ? u'\'' : c;
            t[c].simple = !ascii[lu].separateur;
            t[c].bas = ascii[lu].bas;
        }
        return t;
    }();
    return suites;
}

// PourChaqueMot with mot(units, capitalised, closed, key), key being
// HacheMot(units). The plain form reads each unit through the whole test and
// hashes each word again once it is cut; the fast one passes the run of plain
// ASCII units inside a word (most of a text's units) through one look at a
// table, and hashes each unit as it writes it. Both give the same words.
template <bool kRapide, typename F>
void PourChaqueMotSelon(ChaineN const &texte, std::u16string &unites, F &&mot)
{
    if (texte.EstVide())
        return;
    ClassesAscii const &ascii = LesClassesAscii();
    SuitesAscii const &suites = LesSuitesAscii();
    // The text is read in place as NormaliseApostrophe(u'\'') would leave it
    // (every apostrophe U+0027 when it has two units or more), followed by
    // "_": no copy is made.
    std::u16string_view const source = texte.Prete();
    bool const apostrophes = source.size() >= 2;
    auto const unite = [&](std::size_t i) {
        if (i == source.size())
            return u'_';
        char16_t const c = source[i];
        bool const apostrophe = c < 0x80 ? ascii[c].apostrophe : UC::EstApostrophe(c);
        return apostrophes && apostrophe ? u'\'' : c;
    };
    std::size_t const taille = source.size() + 1;
    if (unites.size() < taille)
        unites.resize(taille);
    char16_t *const debut = unites.data();
    std::size_t longueur = 0;
    bool dansMot = false;
    bool capitalise = false;
    uint32_t hache = kHacheMotVide;
    auto const cle = [&] { return kRapide ? hache : HacheMot(std::u16string_view(debut, longueur)); };
    for (std::size_t i = 0; i < taille; ++i) {
        if constexpr (kRapide) {
            // Inside a word, the plain ASCII units that follow: each is
            // written and hashed as the full test below would leave it.
            if (dansMot) {
                std::size_t const n = source.size();
                while (i < n && source[i] < 0x80 && suites[source[i]].simple) {
                    char16_t const b = suites[source[i]].bas;
                    debut[longueur++] = b;
                    hache = HacheMotSuivante(hache, b);
                    ++i;
                }
            }
        }
        char16_t const c = unite(i);
        bool const separateur =
            c < 0x80 ? ascii[c].separateur && !(ascii[c].tdu && i + 1 < taille && UC::EstLettre(unite(i + 1)))
                     : (UC::EstPonctuationOuBlanc(c) || UC::EstChiffre(c) || UC::EstSymbole(c)) && c != u'\'' &&
                           !(UC::EstTDU(c) && i + 1 < taille && UC::EstLettre(unite(i + 1)));
        if (separateur) {
            if (dansMot) {
                mot(std::u16string_view(debut, longueur), capitalise, true, cle());
                dansMot = false;
            }
            continue;
        }
        if (!dansMot) {
            dansMot = true;
            longueur = 0;
            capitalise = false;
            hache = kHacheMotVide;
            if (i > 0 && UC::EstMajuscule(c) && i + 1 < taille && UC::EstMinuscule(unite(i + 1))) {
                if (i == 1) {
                    capitalise = true;
                } else {
                    // After an enumeration number ("1. Maison"), a capital is
                    // no name. The ranges end before i, in the text itself:
                    // neither the apostrophes nor the final "_" are digits.
                    char16_t const avant = unite(i - 2);
                    bool const enumeration = (avant == u'.' || avant == u')') && i - 2 > 0 &&
                                             chaineling::ContientJusteDesChiffres(texte, 0, i - 2);
                    capitalise = !enumeration && !chaineling::ContientJusteDesChiffres(texte, 0, i - 1);
                }
            }
        }
        char16_t const b = c < 0x80 ? ascii[c].bas : (UC::EstMajuscule(c) ? UC::Minuscule(c) : c);
        debut[longueur++] = b;
        if constexpr (kRapide)
            hache = HacheMotSuivante(hache, b);
    }
    if (dansMot)
        mot(std::u16string_view(debut, longueur), capitalise, false, cle());
}

// Calls mot(units, capitalised, closed, key) for each word of the text as the
// n-gram model reads it, in order: its units in small letters, whether it is
// capitalised, and whether a separator ends it (the text's final "_" does,
// when it is one). The units are written in unites, made as long as the text
// at least, which the call reads; the key is HacheMot(units).
template <typename F>
void PourChaqueMot(ChaineN const &texte, std::u16string &unites, F &&mot)
{
    PourChaqueMotSelon<true>(texte, unites, std::forward<F>(mot));
}

// Calls f(n-gram, key) for each n-gram of one word of PourChaqueMot, in order:
// the window of n units slides over "_", the word's units and, when the word
// is closed, "_". The key is FenetreNgramme's.
template <typename F>
void PourChaqueNgrammeDuMot(FenetreNgramme &fenetre, std::size_t n, std::u16string_view mot, bool ferme, F &&f)
{
    fenetre.Vide();
    fenetre.Ajoute(u'_');
    for (char16_t const c : mot) {
        fenetre.Ajoute(c);
        f(fenetre.Vue(), fenetre.Cle());
        if (fenetre.Taille() >= n)
            fenetre.RetirePremiere();
    }
    if (ferme) {
        fenetre.Ajoute(u'_');
        f(fenetre.Vue(), fenetre.Cle());
    }
}

// Calls f(n-gram, capitalised, key) for each n-gram of the text, in order,
// without keeping them: scoring reads each once. The key is FenetreNgramme's.
template <typename F>
void PourChaqueNgramme(ChaineN const &texte, int n, F &&f)
{
    if (texte.EstVide() || n < 1)
        return;
    FenetreNgramme fenetre(static_cast<std::size_t>(n));
    std::u16string unites;
    PourChaqueMot(texte, unites, [&](std::u16string_view mot, bool capitalise, bool ferme, uint32_t) {
        PourChaqueNgrammeDuMot(fenetre, static_cast<std::size_t>(n), mot, ferme,
                               [&](std::u16string_view g, uint64_t cle) { f(g, capitalise, cle); });
    });
}

} // namespace

namespace {

// The unit's weight grows by its n-grams, those of capitalised words counting
// half (rounded up); when some are, by one at least.
void AjoutePoids(UnSegmentAIdentifier &unite, std::size_t nbNgrammes, uint64_t nbCapitalises)
{
    int64_t w = static_cast<int64_t>(nbNgrammes);
    if (nbCapitalises > 0) {
        int64_t const b = static_cast<int64_t>(nbCapitalises);
        w = std::max<int64_t>(1, w - b + static_cast<int64_t>(std::ceil(b * 0.5)));
    }
    unite.poidsNgrammes += static_cast<int32_t>(w);
}

// The n-grams of ScoreNgrammes, at most kTaille units each.
constexpr std::size_t kTaille = 4;
static_assert(kTaille <= identlangue::kLongueurCourteMax);

// One n-gram of the text as ScoreNgrammes reads it.
struct NgrammeLu {
    char16_t unites[kTaille];
    uint32_t longueur;
    bool capitalise;
    identlangue::PlaceNgramme place;
    std::size_t premiere;
    std::size_t derniere;
};

// The worker's list, kept from one text to the next. Out of line: inlined,
// the compiler computes the thread's copy again at each n-gram added (a call
// each time in a shared library).
[[gnu::noinline]] std::vector<NgrammeLu> &NgrammesLus()
{
    thread_local std::vector<NgrammeLu> ngrammes;
    return ngrammes;
}

// The rank of the row of additions of an n-gram packed as FenetreNgramme
// packs it (AjoutsCourts' row, as a rank).
uint32_t RangCourt(identlangue::ModeleLangues const &modele, uint64_t cle, uint64_t longueur)
{
    uint64_t const plage = identlangue::SlotCourt(modele, cle, longueur, identlangue::PrechargeCourt(modele, cle, longueur));
    return plage == 0 ? static_cast<uint32_t>(modele.debutsNgrammes.size()) : static_cast<uint32_t>(plage);
}

// Whether every row's first addition has a place (rank * kNbLanguesModele)
// that 32 bits hold: the worker's table keeps places, not ranks, so that the
// sums read a row with no multiplication.
bool PlacesDeLignesTiennent(identlangue::ModeleLangues const &modele)
{
    return modele.ajoutsNgrammes.size() <= std::size_t(UINT32_MAX);
}

using Quatre = float __attribute__((vector_size(16)));

// Whether this processor has AVX, asked once.
bool AvecAVX()
{
    static bool const oui = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return oui;
}

// Set by the tests to run the SSE2 sums where AVX would serve.
std::atomic<bool> sommesSSE2Seules{false};

// The rows of n n-grams added in order to the 20 sums held in q (five
// vectors of four), each lane alone, a capitalised word's rows multiplied by
// the factor first: the additions of the SSE2 form, lane for lane, in eight,
// eight and four lanes, so three loads and three adds a row instead of five.
// No FMA: the product and the sum stay two roundings. The rows are given by
// their places in ajouts (rank * kNbLanguesModele), and read two at a time,
// the first one's additions made first.
template <bool kCapitalise>
__attribute__((target("avx"))) void AjouteLignesAVX(Quatre *q, float const *ajouts, uint32_t const *places,
                                                    std::size_t n)
{
    using Huit = float __attribute__((vector_size(32)));
    Huit r0, r1;
    std::memcpy(&r0, q, sizeof r0);
    std::memcpy(&r1, q + 2, sizeof r1);
    Quatre r2 = q[4];
    auto const ajoute = [&](float const *ligne) {
        Huit a0, a1;
        Quatre a2;
        std::memcpy(&a0, ligne, sizeof a0);
        std::memcpy(&a1, ligne + 8, sizeof a1);
        std::memcpy(&a2, ligne + 16, sizeof a2);
        if constexpr (kCapitalise) {
            a0 *= kFacteurCapitalise;
            a1 *= kFacteurCapitalise;
            a2 *= kFacteurCapitalise;
        }
        r0 += a0;
        r1 += a1;
        r2 += a2;
    };
    std::size_t k = 0;
    for (; k + 2 <= n; k += 2) {
        ajoute(ajouts + places[k]);
        ajoute(ajouts + places[k + 1]);
    }
    if (k < n)
        ajoute(ajouts + places[k]);
    std::memcpy(q, &r0, sizeof r0);
    std::memcpy(q + 2, &r1, sizeof r1);
    q[4] = r2;
}

// Whether the n units at a and b are the same. Inline, four units at a time
// then one by one: the words are short, and the library's compare cost a call
// per word met.
inline bool MemesUnitesCourtes(char16_t const *a, char16_t const *b, std::size_t n)
{
    for (; n >= 4; a += 4, b += 4, n -= 4) {
        uint64_t x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y)
            return false;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b)
            return false;
    return true;
}

// What the scoring by rows keeps on each worker from one text to the next:
// for each word met (as PourChaqueMot gives it, of kLongueurMax units or
// fewer), the places of its n-grams' rows of additions (each row's rank times
// kNbLanguesModele), the closing n-gram's last. A word's n-grams, and so their
// rows, depend on its units alone: a word met again reads its places here
// instead of the model's index, whose slots are scattered over far more
// memory than the caches hold. The places
// serve the index they were read from only (its generation); the table is
// emptied when the index changes, and when it is full.
class RangsDesMots {
public:
    static constexpr std::size_t kLongueurMax = 24;

    void Prends(identlangue::ModeleLangues const &m)
    {
        if (m.generationIndex != generation) {
            Vide();
            generation = m.generationIndex;
        }
    }

    // The places of the rows of the word's n-grams, its length plus one;
    // valid until the next call. h is HacheMot(mot), made as the word was cut.
    uint32_t const *Places(identlangue::ModeleLangues const &m, std::u16string_view mot, uint32_t h)
    {
        if (mot.size() > kLongueurMax) {
            rangsLong.clear();
            Calcule(m, mot, rangsLong);
            return rangsLong.data();
        }
        if (cases.empty())
            Redimensionne(kCasesInitiales);
        std::size_t k = h & masque;
        for (;; k = (k + 1) & masque) {
            Case const &c = cases[k];
            if (c.longueur == 0)
                break;
            if (c.hache == h && c.longueur == mot.size() &&
                MemesUnitesCourtes(mot.data(), cles.data() + c.debutCle, mot.size()))
                return rangs.data() + c.debutRangs;
        }
        // At most half full, so that a probe meets a free slot soon.
        if ((nombre + 1) * 2 > cases.size()) {
            if (cases.size() >= kCasesMax)
                Vide();
            else
                Redimensionne(cases.size() * 2);
            k = h & masque;
            while (cases[k].longueur != 0)
                k = (k + 1) & masque;
        }
        Case &c = cases[k];
        c.hache = h;
        c.longueur = static_cast<uint16_t>(mot.size());
        c.debutCle = static_cast<uint32_t>(cles.size());
        c.debutRangs = static_cast<uint32_t>(rangs.size());
        ++nombre;
        cles.insert(cles.end(), mot.begin(), mot.end());
        Calcule(m, mot, rangs);
        return rangs.data() + c.debutRangs;
    }

    // The worker's buffer for PourChaqueMot.
    std::u16string unites;

private:
    static constexpr std::size_t kCasesInitiales = 1024;
    static constexpr std::size_t kCasesMax = 32768;

    struct Case {
        uint32_t hache = 0;
        uint32_t debutCle = 0;
        uint32_t debutRangs = 0;
        uint16_t longueur = 0; // 0: a free slot
    };

    static void Calcule(identlangue::ModeleLangues const &m, std::u16string_view mot, std::vector<uint32_t> &sortie)
    {
        FenetreNgramme fenetre(kTaille);
        PourChaqueNgrammeDuMot(fenetre, kTaille, mot, true, [&](std::u16string_view g, uint64_t cle) {
            sortie.push_back(RangCourt(m, cle, std::min(g.size(), kTaille)) *
                             static_cast<uint32_t>(identlangue::kNbLanguesModele));
        });
    }

    void Vide()
    {
        std::fill(cases.begin(), cases.end(), Case());
        nombre = 0;
        cles.clear();
        rangs.clear();
    }

    void Redimensionne(std::size_t taille)
    {
        std::vector<Case> anciennes = std::move(cases);
        cases.assign(taille, Case());
        masque = taille - 1;
        for (Case const &c : anciennes) {
            if (c.longueur == 0)
                continue;
            std::size_t k = c.hache & masque;
            while (cases[k].longueur != 0)
                k = (k + 1) & masque;
            cases[k] = c;
        }
    }

    uint64_t generation = 0;
    std::vector<Case> cases;
    std::size_t masque = 0;
    std::size_t nombre = 0;
    std::vector<char16_t> cles;
    std::vector<uint32_t> rangs;
    std::vector<uint32_t> rangsLong;
};

// The worker's table, out of line as NgrammesLus.
[[gnu::noinline]] RangsDesMots &LesRangsDesMots()
{
    thread_local RangsDesMots rangs;
    return rangs;
}

} // namespace

std::vector<identlangue::MotModele> identlangue::MotsModele(ChaineN const &texte, bool rapide)
{
    std::vector<MotModele> mots;
    std::u16string unites;
    auto const ajoute = [&mots](std::u16string_view mot, bool capitalise, bool ferme, uint32_t cle) {
        mots.push_back(MotModele{std::u16string(mot), capitalise, ferme, cle});
    };
    if (rapide)
        PourChaqueMotSelon<true>(texte, unites, ajoute);
    else
        PourChaqueMotSelon<false>(texte, unites, ajoute);
    return mots;
}

void identlangue::SommesSSE2Seules(bool oui)
{
    sommesSSE2Seules.store(oui, std::memory_order_relaxed);
}

bool identlangue::MemesUnitesMot(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && MemesUnitesCourtes(a.data(), b.data(), a.size());
}

identlangue::ListeNgrammes IdentificateurLangue::ExtraisNgrammes(ChaineN texte, int n)
{
    identlangue::ListeNgrammes liste;
    PourChaqueNgramme(texte, n, [&liste](std::u16string_view g, bool capitalise, uint64_t) {
        liste.Ajoute(identlangue::Ngramme{ChaineN(g), capitalise});
    });
    return liste;
}

void IdentificateurLangue::ScoreNgrammes(UnSegmentAIdentifier &unite, ScoresLangues &scores) const
{
    ChaineN const &t = TexteModele(unite);
    std::vector<identlangue::EntreeNgramme> const &table = modele.tableNgrammes;
    // The entries' scores, from the compact copy when it was made for this table.
    bool const compacts = modele.scoresNgrammes.size() == table.size() && modele.tableIndexee == table.data() &&
                          modele.tailleIndexee == table.size();
    uint64_t nbCapitalises = 0;
    // With the model's rows of additions, one row per n-gram and 20 sums, in
    // the text's order: the same floats added to each sum as the entries
    // give below, with no pass over the entries. The rows of a word's
    // n-grams are found once per worker (RangsDesMots).
    if (identlangue::IndexCourtSert(modele) && scores.Taille() == identlangue::kNbLanguesModele &&
        identlangue::AjoutsCourtsServent(modele) && PlacesDeLignesTiennent(modele) && modele.generationIndex != 0) {
        RangsDesMots &memo = LesRangsDesMots();
        memo.Prends(modele);
        float const *const ajouts = modele.ajoutsNgrammes.data();
        // Four sums at a time, held in registers across a word's n-grams (the
        // compiler left the 20 additions one by one): each lane multiplies and
        // adds alone, as the single-float operations do.
        constexpr int kQuatres = identlangue::kNbLanguesModele / 4;
        static_assert(kQuatres * 4 == identlangue::kNbLanguesModele);
        static_assert(kQuatres == 5);
        // The rows of n n-grams added to the sums q in order, each lane alone.
        // The sums are held in five named values over the word's rows: kept in
        // an array, the compiler wrote them back to memory at every row.
        auto const AjouteLignes = [](Quatre *q, float const *ajoutsModele, uint32_t const *placesMot, std::size_t n,
                                     auto pondere) {
            Quatre r0 = q[0], r1 = q[1], r2 = q[2], r3 = q[3], r4 = q[4];
            for (std::size_t k = 0; k < n; ++k) {
                float const *const ligne = ajoutsModele + placesMot[k];
                auto const lis = [ligne](int j) {
                    Quatre a;
                    std::memcpy(&a, ligne + 4 * j, sizeof a);
                    return a;
                };
                r0 += pondere(lis(0));
                r1 += pondere(lis(1));
                r2 += pondere(lis(2));
                r3 += pondere(lis(3));
                r4 += pondere(lis(4));
            }
            q[0] = r0;
            q[1] = r1;
            q[2] = r2;
            q[3] = r3;
            q[4] = r4;
        };
        // The list holds the model's languages exactly (tested above): read
        // and written in place, with no bound checked at each entry.
        ScoreLangue *const entrees = scores.Donnees();
        float sommes[identlangue::kNbLanguesModele];
        for (int k = 0; k < identlangue::kNbLanguesModele; ++k)
            sommes[k] = entrees[k].score;
        Quatre q[kQuatres];
        std::memcpy(q, sommes, sizeof q);
        std::size_t nbNgrammes = 0;
        bool const avx = AvecAVX() && !sommesSSE2Seules.load(std::memory_order_relaxed);
        // Out of line, a word's rows are added to the sums held in registers,
        // loaded and stored once a word; inlined in the walk, the compiler kept
        // the sums in memory and wrote them back at every row.
        auto const ajouteMot = [&](std::u16string_view mot, bool capitalise, bool ferme,
                                   uint32_t cle) __attribute__((noinline)) {
            uint32_t const *const places = memo.Places(modele, mot, cle);
            std::size_t const n = mot.size() + (ferme ? 1 : 0);
            nbNgrammes += n;
            nbCapitalises += capitalise ? n : 0;
            // A word not capitalised adds its rows as they are: 1 * a is a,
            // bit for bit, so the product is left out.
            if (avx) {
                if (capitalise)
                    AjouteLignesAVX<true>(q, ajouts, places, n);
                else
                    AjouteLignesAVX<false>(q, ajouts, places, n);
            } else if (capitalise) {
                Quatre const facteur = {kFacteurCapitalise, kFacteurCapitalise, kFacteurCapitalise,
                                        kFacteurCapitalise};
                AjouteLignes(q, ajouts, places, n, [&](Quatre a) { return facteur * a; });
            } else {
                AjouteLignes(q, ajouts, places, n, [](Quatre a) { return a; });
            }
        };
        PourChaqueMot(t, memo.unites, ajouteMot);
        std::memcpy(sommes, q, sizeof q);
        for (int k = 0; k < identlangue::kNbLanguesModele; ++k)
            entrees[k].score = sommes[k];
        AjoutePoids(unite, nbNgrammes, nbCapitalises);
        return;
    }
    // The n-grams first, each one's index slot asked for as it comes; then
    // their entries, asked for in turn; then the sums, in the text's order as
    // always. The table is far larger than the caches: waiting for each slot
    // and entry one after the other was most of the scoring's time.
    std::vector<NgrammeLu> &ngrammes = NgrammesLus();
    ngrammes.clear();
    ngrammes.reserve(t.Longueur() + 2);
    // The short index (the model's, made at loading) is read here, from the
    // window's key, with no call per n-gram; any other table through
    // PlageNgramme.
    bool const court = identlangue::IndexCourtSert(modele);
    auto const lis = [&](std::u16string_view v, bool capitalise, uint64_t cle) {
        NgrammeLu &g = ngrammes.emplace_back();
        // The window never holds more than the n-gram's size, nor less than a unit.
        g.longueur = static_cast<uint32_t>(std::min(v.size(), kTaille));
        g.capitalise = capitalise;
        if (court) {
            g.place.cle = cle;
            g.place.emplacement = identlangue::PrechargeCourt(modele, cle, g.longueur);
        } else {
            std::copy_n(v.data(), g.longueur, g.unites);
            g.place = identlangue::PrechargeNgramme(modele, std::u16string_view(g.unites, g.longueur));
        }
    };
    PourChaqueNgramme(t, static_cast<int>(kTaille), lis);
    for (NgrammeLu &g : ngrammes) {
        std::tie(g.premiere, g.derniere) =
            court ? identlangue::PlageCourte(modele, g.place.cle, g.longueur, g.place.emplacement)
                  : identlangue::PlageNgramme(modele, std::u16string_view(g.unites, g.longueur), g.place);
        if (g.premiere < g.derniere) {
            if (compacts)
                __builtin_prefetch(modele.scoresNgrammes.data() + g.premiere);
            else
                __builtin_prefetch(table.data() + g.premiere);
        }
    }
    // The sums of the model's languages are kept apart while the n-grams are
    // added, each with the same additions in the same order.
    uint64_t const nbScores = scores.Taille();
    uint64_t const nbSommes = std::min<uint64_t>(nbScores, identlangue::kNbLanguesModele);
    float sommes[identlangue::kNbLanguesModele] = {};
    for (uint64_t k = 0; k < nbSommes; ++k)
        sommes[k] = scores[k].score;
    // The sums over either copy of the entries, chosen once for the text.
    auto const somme = [&](auto const *entrees) {
        for (NgrammeLu const &g : ngrammes) {
            float const f = g.capitalise ? kFacteurCapitalise : 1.0f;
            nbCapitalises += g.capitalise ? 1 : 0;
            // The entries of one n-gram are adjacent. Their minimum first,
            // which gives what each absent language adds; then one addition
            // per language, its own entry's or the absent one, with no test in
            // the loop over the languages: each sum still gets the same
            // additions in the same order.
            float minimum = 0.0f;
            for (std::size_t i = g.premiere; i < g.derniere; ++i)
                if (entrees[i].langue < nbScores)
                    minimum = std::min(minimum, entrees[i].logProbabilite);
            float ajouts[identlangue::kNbLanguesModele];
            std::fill_n(ajouts, nbSommes, f * (minimum - kPenaliteAbsentNgramme));
            bool present[identlangue::kNbLanguesModele] = {};
            for (std::size_t i = g.premiere; i < g.derniere; ++i) {
                uint16_t const l = entrees[i].langue;
                if (l >= nbScores)
                    continue;
                float const p = entrees[i].logProbabilite;
                if (l < nbSommes) {
                    // A second entry of the language: the first one's addition is made first.
                    if (present[l])
                        sommes[l] += ajouts[l];
                    ajouts[l] = f * p;
                    present[l] = true;
                } else {
                    scores[l].score += f * p;
                }
            }
            for (uint64_t k = 0; k < nbSommes; ++k)
                sommes[k] += ajouts[k];
        }
    };
    if (compacts)
        somme(modele.scoresNgrammes.data());
    else
        somme(table.data());
    for (uint64_t k = 0; k < nbSommes; ++k)
        scores[k].score = sommes[k];
    AjoutePoids(unite, ngrammes.size(), nbCapitalises);
}

ChaineN const &IdentificateurLangue::TexteModele(UnSegmentAIdentifier &unite)
{
    if (!unite.texteModeleFait || unite.texteModeleSource != unite.texte) {
        unite.texteModele = unite.texte;
        NettoiePourModele(unite.texteModele);
        unite.texteModeleSource = unite.texte;
        unite.texteModeleFait = true;
    }
    return unite.texteModele;
}

ScoresLangues IdentificateurLangue::ScoresSegment(UnSegmentAIdentifier &unite) const
{
    ScoresLangues scores = NouveauxScoresLangues();
    if (!unite.A(UnSegmentAIdentifier::kMarqueReference))
        ScoreNgrammes(unite, scores);
    return scores;
}

ScoresLangues IdentificateurLangue::ScoresContexte(nbk::ListeT<UnSegmentAIdentifier> &unites, int32_t &poids) const
{
    ScoresLangues scores = NouveauxScoresLangues();
    poids = 0;
    for (UnSegmentAIdentifier &u : unites) {
        ScoreNgrammes(u, scores);
        poids += u.poidsNgrammes;
    }
    return scores;
}

ScoresLangues IdentificateurLangue::ScoresContexte(ContextePartageIdentification *partage,
                                                   nbk::ListeT<UnSegmentAIdentifier> &unites, int32_t &poids) const
{
    if (partage == nullptr)
        return ScoresContexte(unites, poids);
    if (!partage->scoree) {
        partage->scores = ScoresContexte(partage->unites, partage->poids);
        partage->scoree = true;
    }
    // Scored on from the shared part's sums: the same additions, in the same
    // order, as scoring every text in one list.
    ScoresLangues scores = partage->scores;
    poids = partage->poids;
    for (UnSegmentAIdentifier &u : unites) {
        ScoreNgrammes(u, scores);
        poids += u.poidsNgrammes;
    }
    return scores;
}

void IdentificateurLangue::NormaliseScores(ScoresLangues &scores)
{
    if (scores.EstVide())
        return;
    // Over the list's block, in its order: every identification normalises
    // twenty scores at least once.
    ScoreLangue *const debut = scores.Donnees();
    ScoreLangue *const fin = debut + scores.Taille();
    float meilleur = debut->score;
    for (ScoreLangue const *s = debut; s != fin; ++s)
        meilleur = std::max(meilleur, s->score);
    for (ScoreLangue *s = debut; s != fin; ++s)
        s->scoreNormalise = s->score == 0.0f ? 1.0f : meilleur / s->score;
}

namespace {

// The token boundaries of the text whose scores are adjusted, the worker's:
// an adjustment, which never starts another, fills and reads it. Kept only
// for texts of fewer units than this (a sentence, a paragraph), so that a
// worker never holds on to the block of a whole document.
constexpr uint64_t kUnitesBornesDuFil = 4096;
ListeBornesTexte &BornesDuFil()
{
    thread_local ListeBornesTexte bornes(0);
    return bornes;
}

} // namespace

void IdentificateurLangue::AjusteScores(UnSegmentAIdentifier &unite, ScoresLangues &scores) const
{
    if (scores.Taille() < identlangue::kNbLanguesModele)
        return;
    ChaineN const &t = TexteModele(unite);
    bool const anglais = unite.AOption(UnSegmentAIdentifier::kOptionAnglais);
    bool const francais = unite.AOption(UnSegmentAIdentifier::kOptionFrancais);
    // Every language of the model but the active ones takes the other
    // languages' prior: added to the whole block in one plain loop, the
    // active ones' scores kept aside and put back untouched, then given their
    // own prior (each score sees the same one addition as a test per entry
    // would give it).
    {
        ScoreLangue *const s = scores.Donnees();
        float const scoreAnglais = s[kLangueModeleAnglais].score;
        float const scoreFrancais = s[kLangueModeleFrancais].score;
        float const autre = identlangue::kPriorAutreLangue;
        for (int k = 0; k < identlangue::kNbLanguesModele; ++k)
            s[k].score += autre;
        if (anglais)
            s[kLangueModeleAnglais].score = scoreAnglais + identlangue::kPriorAnglaisActif;
        if (francais)
            s[kLangueModeleFrancais].score = scoreFrancais + identlangue::kPriorFrancaisActif;
    }

    // A text of n units has n + 1 token boundaries at most: the list, the
    // worker's, kept from one text to the next, is emptied and made long
    // enough, never grown while it is filled. The text is cut into tokens in
    // the walk that prepares them for the cue-word counts.
    ListeBornesTexte locale(0);
    ListeBornesTexte &bornes = t.Longueur() < kUnitesBornesDuFil ? BornesDuFil() : locale;
    if (bornes.Capacite() < t.Longueur() + 1)
        bornes.Vide(t.Longueur() + 1);
    else
        bornes.Vide();
    identlangue::JetonsIndices const jetons(t, bornes, modele.indexIndices);
    bool const texteLong = unite.poidsNgrammes >= 50;
    identlangue::EtatRecherchePerso etat;

    uint32_t nombre = 0;
    if (CompteIndicesAnglais(t, unite.texte, jetons, nombre, texteLong, etat)) {
        scores[kLangueModeleAnglais].score *= 0.7f;
        unite.indicesAnglais = nombre;
    }
    uint32_t nombreFrancais = 0;
    uint32_t nombreArticles = 0;
    if (CompteIndicesFrancais(t, unite.texte, jetons, nombreFrancais, texteLong, etat))
        scores[kLangueModeleFrancais].score *= 0.7f;
    if (unite.AOption(UnSegmentAIdentifier::kOptionMotsCourts) &&
        CompteIndicesArticlesFrancais(t, jetons, nombreArticles, texteLong, etat))
        scores[kLangueModeleFrancais].score *= 0.8f;
    unite.indicesFrancais = nombreFrancais + nombreArticles;
    if (unite.indicesFrancais == 2)
        scores[kLangueModeleFrancais].score *= 0.8f;
    else if (unite.indicesFrancais > 2)
        scores[kLangueModeleFrancais].score *= 0.3f;

    if (unite.poidsNgrammes < 50 && unite.AOption(UnSegmentAIdentifier::kOptionMotsCourts)) {
        std::u16string_view const v = t.Prete();
        unite.texteCourt = bornes.Taille() < 5 || (bornes.Taille() == 5 && !v.empty() && UC::EstPonctuation(v.back()));
        float const s = unite.texteCourt ? 0.6f : 0.9f;
        int32_t const d = CompteMotsFrequents(t, bornes, kLangueModeleFrancais);
        unite.motsFrequentsFrancais = d;
        if (d > 0)
            scores[kLangueModeleFrancais].score *= std::max(0.1f, s - static_cast<float>(d) / 10.0f);
        int32_t const e = CompteMotsFrequents(t, bornes, kLangueModeleAnglais);
        unite.motsFrequentsAnglais = e;
        if (e > 0)
            scores[kLangueModeleAnglais].score *= std::max(0.1f, s - static_cast<float>(e) / 10.0f);
    }
    NormaliseScores(scores);
}

bool IdentificateurLangue::CompteIndicesAnglais(ChaineN const &texte, ChaineN const &brut,
                                                identlangue::JetonsIndices const &jetons, uint32_t &nombre,
                                                bool texteLong, identlangue::EtatRecherchePerso &etat) const
{
    nombre = 0;
    std::u16string_view const t = texte.Prete();
    std::u16string_view const b = brut.Prete();
    if (t.size() >= 2 && t[0] == u'I' && t[1] == u' ' && (t.size() == 2 || UC::EstLettre(t[2])))
        ++nombre;
    for (identlangue::JetonIndice const &e : jetons.jetons) {
        Jeton const j = e.place;
        std::u16string_view const v = e.original;
        if (e.rang > 0 && v == identlangue::kIndiceI.Prete() && j.fin < t.size() && t[j.fin] == u' ')
            ++nombre;
        if (!e.mot)
            continue;
        auto couvert = [&] {
            return EstCouvertParMotPerso(texte, !texteLong, j.debut, j.fin, etat, jetons.nbBornes);
        };
        if (e.moisAnglais) {
            std::size_t const p = b.find(v);
            if (p != std::u16string_view::npos) {
                std::size_t const apres = p + v.size();
                bool const date = (apres + 1 < b.size() && UC::EstChiffre(b[apres + 1])) ||
                                  (p >= 2 && b[p - 1] == u' ' &&
                                   (UC::EstChiffre(b[p - 2]) || (p >= 4 && UC::EstChiffre(b[p - 4]))));
                if (date && !couvert())
                    ++nombre;
            }
        }
        bool const indice = (e.ensembles & identlangue::IndexIndices::kIndiceAnglais) != 0 ||
                            (e.minuscule == identlangue::kIndiceOr.Prete() && FrancaisActif() && !AnglaisActif());
        if (indice && !couvert())
            ++nombre;
    }
    return nombre != 0;
}

bool IdentificateurLangue::CompteIndicesFrancais(ChaineN const &texte, ChaineN const &brut,
                                                 identlangue::JetonsIndices const &jetons, uint32_t &nombre,
                                                 bool texteLong, identlangue::EtatRecherchePerso &etat) const
{
    nombre = 0;
    std::u16string_view const t = texte.Prete();
    std::u16string_view const b = brut.Prete();
    if (t.size() >= 2 && t[0] == u'J' && UC::EstApostrophe(t[1]))
        ++nombre;
    PourChaqueJetonFrancais(jetons, [&](std::size_t k, identlangue::JetonIndice const &e, std::u16string_view jeton) {
        Jeton const j = e.place;
        if (k > 0 && jeton == identlangue::kIndiceJ.Prete() && j.fin < t.size() && UC::EstApostrophe(t[j.fin]))
            ++nombre;
        if (!e.mot)
            return;
        auto couvert = [&] {
            return EstCouvertParMotPerso(texte, !texteLong, j.debut, j.fin, etat, jetons.nbBornes);
        };
        if (e.ensembles & identlangue::IndexIndices::kIndiceFrancais) {
            if (!couvert())
                ++nombre;
        } else if (e.ensembles & identlangue::IndexIndices::kMoisFrancais) {
            std::size_t const p = b.find(jeton);
            if (p != std::u16string_view::npos && p > 1 && b[p - 1] == u' ' &&
                (UC::EstChiffre(b[p - 2]) ||
                 (p >= 4 && ChaineN(b.substr(p - 4, 3)).Egal(identlangue::kIndicePremier, ChaineN::kMalgrayCasse))) &&
                !couvert())
                ++nombre;
        }
    });
    return nombre != 0;
}

bool IdentificateurLangue::CompteIndicesArticlesFrancais(ChaineN const &texte, identlangue::JetonsIndices const &jetons,
                                                         uint32_t &nombre, bool texteLong,
                                                         identlangue::EtatRecherchePerso &etat) const
{
    nombre = 0;
    std::u16string_view const t = texte.Prete();
    bool trouve = t.size() >= 2 && t[0] == u'L' && UC::EstApostrophe(t[1]);
    PourChaqueJetonFrancais(jetons, [&](std::size_t k, identlangue::JetonIndice const &e, std::u16string_view jeton) {
        Jeton const j = e.place;
        if (k > 0 && !trouve && jeton == identlangue::kIndiceL.Prete() && j.fin < t.size() &&
            UC::EstApostrophe(t[j.fin]))
            trouve = true;
        if (!e.mot)
            return;
        // Only a function word or "et" counts: the personal dictionaries are
        // asked about those alone.
        bool const outil = (e.ensembles & identlangue::IndexIndices::kMotOutilFrancais) != 0;
        if (!outil && jeton != identlangue::kIndiceEt.Prete())
            return;
        if (EstCouvertParMotPerso(texte, !texteLong, j.debut, j.fin, etat, jetons.nbBornes))
            return;
        if (outil) {
            trouve = true;
            if (!(e.ensembles & identlangue::IndexIndices::kMotCourtAmbigu))
                ++nombre;
        } else {
            bool const etAl = j.debut + 5 <= t.size() && t.substr(j.debut + 3, 2) == std::u16string_view(u"al");
            if (!etAl) {
                trouve = true;
                ++nombre;
            }
        }
    });
    return trouve;
}

int32_t IdentificateurLangue::CompteMotsFrequents(ChaineN texte, ListeBornesTexte const &bornes, int langueModele) const
{
    uint64_t const noEnsemble = langueModele == kLangueModeleFrancais ? 1 : 0;
    if (modele.ensemblesMotsFrequents.Taille() <= noEnsemble)
        return 0;
    identlangue::EnsembleMots const &ensemble = modele.ensemblesMotsFrequents[noEnsemble];
    {
        std::u16string_view const v = texte.Prete();
        if (v.size() > 1 && v.find(u' ') == std::u16string_view::npos &&
            v.substr(0, v.size() - 1).find(u'.') != std::u16string_view::npos)
            return 0; // an abbreviation or an address
    }
    texte.Minusculise();
    std::u16string_view const t = texte.Prete();
    std::vector<Jeton> const jetons = Jetons(bornes);
    int32_t nombre = 0;
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        Jeton const j = jetons[k];
        if (j.fin > t.size())
            break;
        std::u16string_view mot = t.substr(j.debut, j.fin - j.debut);
        if (langueModele == kLangueModeleFrancais) {
            if (!EstMot(t, j))
                continue;
            if (j.fin + 1 < t.size() && UC::EstApostrophe(t[j.fin]) && UC::EstLettre(t[j.fin + 1]) &&
                k + 2 < jetons.size()) {
                // l'homme is looked up whole
                mot = t.substr(j.debut, jetons[k + 2].fin - j.debut);
            } else if (j.fin + 1 < t.size() && UC::EstTDU(t[j.fin]) && UC::EstLettre(t[j.fin + 1]) &&
                       mot.size() <= 3) {
                bool ignore = false;
                for (ChaineN const &court : identlangue::kMotsCourtsAvantTrait)
                    ignore = ignore || ChaineN(mot).Egal(court, ChaineN::kMalgrayCasse);
                if (ignore)
                    continue;
            }
        } else {
            bool const apostrophe = mot.size() == 1 && UC::EstApostrophe(mot[0]) && j.debut > 0 &&
                                    UC::EstLettre(t[j.debut - 1]) && j.fin < t.size() && UC::EstLettre(t[j.fin]) &&
                                    k + 1 < jetons.size();
            if (apostrophe) {
                mot = t.substr(j.debut, jetons[k + 1].fin - j.debut); // 't of don't
                ++k;
            } else if (!EstMot(t, j)) {
                continue;
            }
        }
        if (Dans(ensemble, ChaineN(mot)))
            ++nombre;
    }
    return nombre;
}
