/*
 * Cuts normalised text into WordPiece tokens, and reads and writes the binary vocabulary behind
 * them. Construction reads the string-to-identifier table, builds a compact hash index from it,
 * then resolves the unknown, CLS and SEP identifiers. Jetonise hands a normalised text and its
 * position map to CoupeTexte, which emits punctuation tokens itself and passes the other runs to
 * JetoniseUnMot for greedy cutting. Identifiers come from the index when the object is exactly
 * this class and the index could be built, otherwise from the virtual JetonAId, so both routes
 * must agree.
 */
#include "libparlance/models/JetoniseurWP.h"

#include <algorithm>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniCaractere.h"

namespace AnalyseNeuronale {

namespace {

constinit nbk::ChaineN const kJetonSeparateurWordpiece(u"<sep>", TagStatique{});
constinit nbk::ChaineN const kPointsSuspensionWordpiece(u"\u2026", TagStatique{});
constinit nbk::ChaineN const kVirguleWordpiece(u",", TagStatique{});
constinit nbk::ChaineN const kPrefixeSuiteWordpiece(u"##", TagStatique{});

// Throws the type that the constructor catches in order to put the file's path before the reason.
[[noreturn]] void RefuseVocabulaireWordpiece(char const *raison)
{
    throw nbk::exceptions::ErreurDeserialisation(UniChaine(std::string(raison), UniChaine::kCodageUTF8));
}

} // namespace

// The ASCII ranges take in symbols such as $ (0x24) and + (0x2B), which Unicode does not class as
// punctuation, so "a+b" is cut at the plus sign.
bool EstPonctuationWordpiece(char16_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E) || UniCaractere::EstPonctuation(c);
}

JetoniseurWordpiece::JetoniseurWordpiece(UniChemin const &vocabulaire, bool minuscules, nbk::ChaineN const &inconnu,
                                         nbk::ChaineN const &cls, nbk::ChaineN const &sep, int longueurMax)
    : ChaineInconnu(inconnu), ChaineCLS(cls), ChaineSEP(sep), Minuscules(minuscules), LongueurMaxMot(longueurMax)
{
    {
        // Opened outside the inner try, so a failure to open keeps its own exception; damaged
        // contents are rethrown with the path added.
        nbk::Fichier fichier(vocabulaire, nbk::Fichier::kLecture);
        try {
            Vocabulaire = LisVocabulaire(fichier);
        } catch (nbk::exceptions::ErreurDeserialisation const &e) {
            throw nbk::exceptions::ErreurDeserialisation(vocabulaire + UniChaine(u": ") + e.Explication());
        }
    }
    Index.Construis(Vocabulaire);
    auto const inc = Vocabulaire.find(ChaineInconnu);
    // Must be set before the JetonAId calls below, which return it for a missing string. Those
    // calls run this class's version even while a subclass is being built, as virtual calls in a
    // constructor do.
    IdInconnu = inc != Vocabulaire.end() ? inc->second : 0;
    IdCLS = JetonAId(ChaineCLS);
    IdSEP = JetonAId(ChaineSEP);
    JetonsSpeciaux = nbk::ListeT<nbk::ChaineN>{kJetonSeparateurWordpiece};
}

JetoniseurWordpiece::JetoniseurWordpiece(JetoniseurWordpiece const &) = default;
// Moving the base first takes the base part alone, so the members read from autre afterwards are
// still intact.
JetoniseurWordpiece::JetoniseurWordpiece(JetoniseurWordpiece &&autre) noexcept
    : Jetoniseur(std::move(autre)), ChaineInconnu(std::move(autre.ChaineInconnu)), ChaineCLS(std::move(autre.ChaineCLS)),
      ChaineSEP(std::move(autre.ChaineSEP)), Minuscules(autre.Minuscules), LongueurMaxMot(autre.LongueurMaxMot),
      Vocabulaire(std::move(autre.Vocabulaire)), IdInconnu(autre.IdInconnu), IdCLS(autre.IdCLS), IdSEP(autre.IdSEP),
      Index(std::move(autre.Index))
{
    // A moved-from map has unspecified contents, so it is emptied explicitly. The index is reset
    // with it, which sends later lookups on the source to the empty vocabulary instead of to a
    // stale table.
    autre.Vocabulaire.clear();
    autre.Index = IndexVocabulaire();
}
JetoniseurWordpiece &JetoniseurWordpiece::operator=(JetoniseurWordpiece const &) = default;
JetoniseurWordpiece &JetoniseurWordpiece::operator=(JetoniseurWordpiece &&autre) noexcept
{
    // Without this test a self-move would clear the object's own vocabulary.
    if (this != &autre) {
        ChaineInconnu = std::move(autre.ChaineInconnu);
        ChaineCLS = std::move(autre.ChaineCLS);
        ChaineSEP = std::move(autre.ChaineSEP);
        Minuscules = autre.Minuscules;
        LongueurMaxMot = autre.LongueurMaxMot;
        Vocabulaire = std::move(autre.Vocabulaire);
        autre.Vocabulaire.clear();
        IdInconnu = autre.IdInconnu;
        IdCLS = autre.IdCLS;
        IdSEP = autre.IdSEP;
        JetonsSpeciaux = std::move(autre.JetonsSpeciaux);
        Index = std::move(autre.Index);
        autre.Index = IndexVocabulaire();
    }
    return *this;
}
JetoniseurWordpiece::~JetoniseurWordpiece() = default;

JetoniseurWordpiece::TableVocabulaire JetoniseurWordpiece::LisVocabulaire(nbk::FluxEntree &flux)
{
    uint64_t premier = 0;
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &premier);
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // Every string takes at least its zero byte.
    uint64_t const restants = flux.DonneNbOctetsRestants();
    if (premier > restants || n > restants)
        RefuseVocabulaireWordpiece("vocabulary count larger than the file");
    TableVocabulaire vocabulaire;
    // The check above bounds n by the bytes left, and so bounds this reservation too.
    vocabulaire.reserve(static_cast<std::size_t>(n));
    nbk::ChaineN chaine;
    for (uint64_t i = 0; i < n; ++i) {
        if (flux.EstALaFin())
            RefuseVocabulaireWordpiece("vocabulary cut short");
        // A string that runs off the end becomes a deserialisation error, the one type the
        // constructor completes with the path.
        try {
            chaine.Lis(flux);
        } catch (nbk::exceptions::OperationInvalide const &) {
            RefuseVocabulaireWordpiece("vocabulary string without its end");
        }
        // For the strings a, b, a the table holds a = 2 and b = 1: identifiers stay file
        // positions, and the table can be smaller than n.
        vocabulaire[chaine] = static_cast<int>(i);
    }
    return vocabulaire;
}

void JetoniseurWordpiece::EcrisVocabulaire(nbk::FluxSortie &flux, std::vector<nbk::ChaineN> const &chaines)
{
    uint64_t const n = chaines.size();
    // The count is written twice because the reader expects two numbers; it checks both against
    // the bytes left, and the second drives its loop.
    nbk::SerialiseurVarElias::Ecris(flux, n);
    nbk::SerialiseurVarElias::Ecris(flux, n);
    for (nbk::ChaineN const &c : chaines)
        c.Ecris(flux);
}

std::string JetoniseurWordpiece::OctetsVocabulaire(std::vector<nbk::ChaineN> const &chaines)
{
    nbk::TamponMemoire tampon;
    EcrisVocabulaire(tampon, chaines);
    return tampon.ConvertisEnString();
}

namespace {

// FNV-1a over the units, folded to 32 bits.
uint32_t HacheIndex(std::u16string_view v)
{
    uint64_t h = 14695981039346656037ULL;
    for (char16_t c : v) {
        // Mixes in a whole UTF-16 unit per step, not a byte, so the results differ from a bytewise
        // FNV-1a. They are kept in memory and not written to the file.
        h ^= static_cast<uint64_t>(c);
        h *= 1099511628211ULL;
    }
    // Folds the high half into the low bits, which choose the slot in the table.
    return static_cast<uint32_t>(h ^ (h >> 32));
}

} // namespace

// Rebuilds the index from scratch. The entries refer to textes by offset, so the index can be
// copied or moved without repair.
void JetoniseurWordpiece::IndexVocabulaire::Construis(TableVocabulaire const &vocabulaire)
{
    textes.clear();
    longueurMax = 0;
    // A power of two lets a mask replace the modulo, and at least half the slots stay empty, so
    // probing ends: 8 strings fit in 16 slots, 9 strings need 32.
    std::size_t taille = 16;
    while (taille < 2 * vocabulaire.size())
        taille *= 2;
    cases.assign(taille, Case());
    std::size_t const masque = taille - 1;
    for (auto const &[chaine, id] : vocabulaire) {
        std::u16string_view const v = chaine.Prete();
        if (textes.size() + v.size() >= kVide || v.size() >= kVide) {
            // Beyond what the entries can place: the table is left empty and the
            // lookups go to the vocabulary itself.
            cases.clear();
            textes.clear();
            return;
        }
        uint32_t const h = HacheIndex(v);
        std::size_t i = h & masque;
        // Linear probing to the next free slot. The map's keys are unique, so no test for an equal
        // string is needed.
        while (cases[i].longueur != kVide)
            i = (i + 1) & masque;
        // The offset is taken before the string is appended: after "ab", the string "cde" gets
        // debut 2 and longueur 3.
        cases[i] = Case{h, static_cast<uint32_t>(textes.size()), static_cast<uint32_t>(v.size()), id};
        textes.append(v);
        longueurMax = std::max(longueurMax, v.size());
    }
}

// Needs a built table: with cases empty the mask would wrap and the first access would be out of
// bounds, so callers test cases.empty() first. An empty slot ends the search, as entries are not
// removed one by one.
std::optional<int> JetoniseurWordpiece::IndexVocabulaire::Trouve(std::u16string_view v) const
{
    std::size_t const masque = cases.size() - 1;
    uint32_t const h = HacheIndex(v);
    for (std::size_t i = h & masque;; i = (i + 1) & masque) {
        Case const &c = cases[i];
        if (c.longueur == kVide)
            return std::nullopt;
        // Hash and length are compared first, so the text is compared just for likely matches.
        if (c.hache == h && c.longueur == v.size() && std::u16string_view(textes).substr(c.debut, c.longueur) == v)
            return c.id;
    }
}

// A missing string and the unknown string itself give the same result, so the cutting code reads
// IdInconnu as no match.
int JetoniseurWordpiece::JetonAId(nbk::ChaineN const &jeton) const
{
    auto const it = Vocabulaire.find(jeton);
    return it != Vocabulaire.end() ? it->second : IdInconnu;
}

int JetoniseurWordpiece::IdJetonVirgule() const
{
    return JetonAId(kVirguleWordpiece);
}

Jeton JetoniseurWordpiece::JetonPointsDeSuspension() const
{
    return Jeton(0, 0, JetonAId(kPointsSuspensionWordpiece), kPointsSuspensionWordpiece);
}

std::vector<int> JetoniseurWordpiece::JetonsAIds(nbk::ListeT<nbk::ChaineN> const &jetons) const
{
    std::vector<int> ids;
    ids.reserve(jetons.Taille());
    for (nbk::ChaineN const &j : jetons)
        ids.push_back(JetonAId(j));
    return ids;
}

void JetoniseurWordpiece::Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const
{
    CadreJetonise(resultat, textes, false, [&](TexteNormalise const &normalise, Jetons &liste, nbk::ChaineN const &) {
        CoupeTexte(normalise.texte, normalise.carte, liste, ajouteCLSetSEP);
    });
}

void JetoniseurWordpiece::CoupeTexte(nbk::ChaineN const &texte, Carte const &carte, Jetons &liste,
                                     bool ajouteCLSetSEP) const
{
    std::u16string_view const t = texte.Prete();
    std::size_t const L = t.size();
    // As in JetoniseUnMot.
    bool const parLaTable = !Index.cases.empty() && typeid(*this) == typeid(JetoniseurWordpiece);
    // Special tokens get an empty interval at their position.
    auto const special = [&](std::size_t debut, nbk::ChaineN const &s) {
        AjouteJeton(liste, debut, debut, JetonAId(s), s, carte);
    };
    if (ajouteCLSetSEP)
        AjouteJeton(liste, 0, 0, IdCLS, ChaineCLS, carte);
    std::size_t f = 0;
    while (f < L) {
        // When this returns true, f must have moved past the token, or the loop would not end.
        if (JetoniseJetonSpecial(texte, f, special))
            continue;
        char16_t const c = t[f];
        if (UniCaractere::EstBlanc(c)) {
            ++f;
        } else if (EstPonctuationWordpiece(c)) {
            nbk::ChaineN const signe(c);
            int const id = parLaTable ? Index.Trouve(t.substr(f, 1)).value_or(IdInconnu) : JetonAId(signe);
            AjouteJeton(liste, f, f + 1, id, signe, carte);
            ++f;
        } else {
            // The run stops before a blank or punctuation: "can't stop" yields the word "can", the
            // apostrophe, then "t" and "stop".
            std::size_t k = f + 1;
            while (k < L && !EstPonctuationWordpiece(t[k]) && !UniCaractere::EstBlanc(t[k]))
                ++k;
            JetoniseUnMot(liste, f, nbk::ChaineN(t.substr(f, k - f)), carte);
            f = k;
        }
    }
    if (ajouteCLSetSEP)
        AjouteJeton(liste, L, L, IdSEP, ChaineSEP, carte);
}

// Takes the longest known piece at each position and moves on from its end. With "play" and
// "##ing" known, "playing" gives "play" over units 0 to 4 and "##ing" over 4 to 7.
void JetoniseurWordpiece::JetoniseUnMot(Jetons &liste, std::size_t debut, nbk::ChaineN const &mot,
                                        Carte const &carte) const
{
    std::size_t const n = mot.Longueur();
    if (n == 0)
        return;
    // The sign is tested before the cast, which would turn a negative limit into a huge one; a
    // negative limit makes each non-empty word unknown.
    if (LongueurMaxMot < 0 || n > static_cast<std::size_t>(LongueurMaxMot)) {
        AjouteJeton(liste, debut, debut + n, IdInconnu, ChaineInconnu, carte);
        return;
    }
    // Lowering case is one unit for one, so the pieces of the lowered word are
    // the lowered pieces.
    nbk::ChaineN const forme = Minuscules ? mot.Minusculise() : mot;
    std::u16string_view const f = forme.Prete();
    // Marks where this word's tokens begin, so that a failed cut can remove them without touching
    // earlier words.
    uint64_t const avant = liste.Taille();
    // A subclass may give identifiers of its own: only this class's lookup is
    // known to be the table's, which can then skip pieces longer than any of its
    // strings and look pieces up without making a string of each.
    bool const parLaTable = !Index.cases.empty() && typeid(*this) == typeid(JetoniseurWordpiece);
    std::u16string candidat;
    candidat.reserve(n + 2);
    std::size_t debutPiece = 0;
    while (debutPiece < n) {
        std::size_t fin = n;
        int id = IdInconnu;
        nbk::ChaineN pris;
        if (parLaTable) {
            // A later piece spends two units on "##". If the longest string has 5 units, a first
            // piece tries at most 5 units of the word and a later one at most 3.
            std::size_t const prefixe = debutPiece > 0 ? kPrefixeSuiteWordpiece.Longueur() : 0;
            std::size_t const place = Index.longueurMax > prefixe ? Index.longueurMax - prefixe : 0;
            fin = std::min(n, debutPiece + place);
        }
        while (debutPiece < fin) {
            candidat.clear();
            if (debutPiece > 0)
                candidat += kPrefixeSuiteWordpiece.Prete();
            candidat += f.substr(debutPiece, fin - debutPiece);
            if (parLaTable) {
                id = Index.Trouve(candidat).value_or(IdInconnu);
                if (id != IdInconnu) {
                    pris = nbk::ChaineN(std::u16string_view(candidat));
                    break;
                }
            } else {
                nbk::ChaineN const c(candidat);
                id = JetonAId(c);
                if (id != IdInconnu) {
                    pris = c;
                    break;
                }
            }
            --fin;
        }
        // No piece fits here, so the pieces already added are withdrawn and one unknown token
        // covers the whole word.
        if (debutPiece == fin) {
            while (liste.Taille() > avant)
                liste.EnleveDernier();
            AjouteJeton(liste, debut, debut + n, IdInconnu, ChaineInconnu, carte);
            return;
        }
        // The text keeps its "##" prefix, but the interval counts the word's own units alone.
        AjouteJeton(liste, debut + debutPiece, debut + fin, id, pris, carte);
        debutPiece = fin;
    }
}

} // namespace AnalyseNeuronale
