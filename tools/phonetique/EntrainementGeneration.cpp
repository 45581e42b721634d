/*
 * Learns how letters are pronounced from transcribed words and stores the result as a text model.
 * PrepareExemples sets some words aside and turns the rest into pairs of letters and sound
 * symbols. Entraine aligns a sample of them by expectation-maximisation, derives the set of letter
 * units, then cuts all the examples greedily with Decoupe and counts each unit's sounds under
 * contexts of several lengths. TexteModele writes that model and LisModele reads it back under
 * strict checks. The marks "_", "$" and "!" stand for filling, word end and empty context, so they
 * may not occur in the sounds.
 */
#include "tools/phonetique/EntrainementGeneration.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace phonetique_outils {

namespace {

// The kinds of alignment piece: letters → sounds.
constexpr int kNbTypes = 7;
// Read in parallel with kSons and kAPriori: kind 3 is two letters for no sound, with prior 0.1.
// Aretes uses these lengths as offsets in rows of kTailleUniteMax, so no entry may exceed it.
constexpr std::array<uint8_t, kNbTypes> kLettres{1, 1, 1, 2, 2, 3, 3};
constexpr std::array<uint8_t, kNbTypes> kSons{0, 1, 2, 0, 1, 0, 1};
// What each kind is worth before any count: a letter for a sound first. Without
// it a rare long unit, seen one way only, would take the whole of its letters.
constexpr std::array<double, kNbTypes> kAPriori{0.3, 1.0, 0.3, 0.1, 0.3, 0.05, 0.1};
// Must equal the largest entry of kSons: it sizes the sound tables and bounds the lattice.
constexpr uint8_t kSonsMax = 2;
// The groupings' context lengths, the most specific first.
std::vector<uint8_t> const kLongueurs{3, 2, 1, 0};
// This limit and the next keep the lattice positions within the uint8_t fields of Arete; neither
// may go beyond 255.
constexpr std::size_t kLettresMax = 40;
constexpr std::size_t kSonsExempleMax = 60;
constexpr std::size_t kEchantillonMax = 60000;
constexpr int kIterations = 5;
constexpr int kToursDecoupe = 3;

// Multiplies the prior of a piece that has no learned weight, so that it wins only where nothing
// better fits.
constexpr double kPlancher = 1e-9;

// Returns 0 for a pairing outside the table, such as two letters for two sounds.
double APriori(std::size_t lettres, std::size_t sons)
{
    for (int t = 0; t < kNbTypes; ++t)
        if (kLettres[t] == lettres && kSons[t] == sons)
            return kAPriori[t];
    return 0.0;
}

// Works on single UTF-16 units, so a letter outside the basic plane, which takes two surrogates,
// is refused, as are digits and spaces.
bool LettreEntrainable(char16_t c)
{
    return QChar(c).isLetter() || c == u'\'' || c == u'-' || c == u'\u2019';
}

std::u16string Fin(std::u16string_view texte, uint8_t l)
{
    return std::u16string(texte.size() > l ? texte.substr(texte.size() - l) : texte);
}

// Brings a context to exactly l units: with l 3, "ab" becomes "_ab" and an empty one "__!". Length
// 0 must stay empty, as it is the context that matches anywhere.
void Complete(std::u16string &contexte, uint8_t l)
{
    if (l == 0)
        return;
    if (contexte.empty())
        contexte.assign(1, u'!');
    if (contexte.size() < l)
        contexte.insert(0, l - contexte.size(), u'_');
}

// Gives each distinct text a dense number from 0 in order of first appearance, so numbers can
// index vectors and textes gives the text back.
class Numeros {
public:
    uint32_t Numero(std::u16string const &texte)
    {
        // The number offered is the index the text will have in textes; the push_back below must
        // follow for the two to stay in step.
        auto const [it, nouveau] = numeros.try_emplace(texte, uint32_t(textes.size()));
        if (nouveau)
            textes.push_back(texte);
        return it->second;
    }
    // UINT32_MAX when unknown.
    uint32_t Cherche(std::u16string const &texte) const
    {
        auto const it = numeros.find(texte);
        return it == numeros.end() ? UINT32_MAX : it->second;
    }
    std::u16string const &Texte(uint32_t n) const { return textes[n]; }
    std::size_t Nombre() const { return textes.size(); }

private:
    std::unordered_map<std::u16string, uint32_t> numeros;
    std::vector<std::u16string> textes;
};

// A step of the lattice from (i letters, j sounds) consumed to (i2, j2); paire indexes the weights
// in Alignement.
struct Arete {
    uint32_t paire;
    uint8_t i, j, i2, j2;
};

// The alignment's parameters: (letters, sounds) pieces and their weights.
class Alignement {
public:
    // The edges of an example's lattice, sources in increasing letter order;
    // creer: new pieces are numbered, else unknown ones are left out.
    std::vector<Arete> Aretes(ExempleGeneration const &e, bool creer)
    {
        std::vector<Arete> aretes;
        std::size_t const n = e.lettres.size(), m = e.sons.size();
        // The numbers of the letter pieces (i, size) and sound pieces (j, size).
        std::vector<uint32_t> noLettres(n * kTailleUniteMax, UINT32_MAX), noSons((m + 1) * (kSonsMax + 1), UINT32_MAX);
        // Slots for pieces that would run past the end of the word keep UINT32_MAX.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t s = 1; s <= kTailleUniteMax && i + s <= n; ++s)
                noLettres[i * kTailleUniteMax + s - 1] =
                    creer ? unites.Numero(e.lettres.substr(i, s)) : unites.Cherche(e.lettres.substr(i, s));
        // Size 0 gives the empty piece, which stands for silent letters and is numbered like the
        // others.
        for (std::size_t j = 0; j <= m; ++j) {
            std::u16string piece;
            for (std::size_t t = 0; t <= kSonsMax && j + t <= m; ++t) {
                if (t > 0)
                    piece += e.sons[j + t - 1];
                noSons[j * (kSonsMax + 1) + t] = creer ? sons.Numero(piece) : sons.Cherche(piece);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            // i letters can have produced at most kSonsMax * i sounds, so states beyond that are
            // unreachable.
            for (std::size_t j = 0; j <= m && j <= kSonsMax * i; ++j) {
                for (int t = 0; t < kNbTypes; ++t) {
                    std::size_t const i2 = i + kLettres[t], j2 = j + kSons[t];
                    // Drops an edge after which the remaining letters cannot absorb the remaining
                    // sounds. With 3 letters and 5 sounds, one silent letter first leaves 5 sounds
                    // for 2 letters, which take at most 4.
                    if (i2 > n || j2 > m || m - j2 > kSonsMax * (n - i2))
                        continue;
                    uint32_t const u = noLettres[i * kTailleUniteMax + kLettres[t] - 1];
                    uint32_t const s = noSons[j * (kSonsMax + 1) + kSons[t]];
                    if (u == UINT32_MAX || s == UINT32_MAX)
                        continue;
                    uint32_t const p = creer ? NumeroPaire(u, s, kAPriori[t]) : ChercheePaire(u, s);
                    if (p == UINT32_MAX)
                        continue;
                    // Each piece takes at least one letter, so this order puts the edges into a
                    // state before those that leave it. Attends and Meilleur need that to work in
                    // a single pass.
                    aretes.push_back(Arete{p, uint8_t(i), uint8_t(j), uint8_t(i2), uint8_t(j2)});
                }
            }
        }
        return aretes;
    }

    uint32_t NumeroPaire(uint32_t u, uint32_t s, double aPriori)
    {
        // The two numbers share one 64-bit key, letters in the high half. The pair's number is its
        // index in poids, aPrioris and pieces, which must grow together.
        auto const [it, nouvelle] = paires.try_emplace((uint64_t(u) << 32) | s, uint32_t(poids.size()));
        if (nouvelle) {
            poids.push_back(1.0);
            aPrioris.push_back(aPriori);
            pieces.emplace_back(u, s);
        }
        return it->second;
    }
    uint32_t ChercheePaire(uint32_t u, uint32_t s) const
    {
        auto const it = paires.find((uint64_t(u) << 32) | s);
        return it == paires.end() ? UINT32_MAX : it->second;
    }
    uint32_t NumeroUnite(std::u16string const &lettres) const { return unites.Cherche(lettres); }
    uint32_t NumeroSons(std::u16string const &piece) const { return sons.Cherche(piece); }
    // The weight of a piece; 0 when unknown.
    double Poids(uint32_t u, uint32_t s) const
    {
        if (u == UINT32_MAX || s == UINT32_MAX)
            return 0.0;
        uint32_t const p = ChercheePaire(u, s);
        return p == UINT32_MAX ? 0.0 : Valeur(p);
    }

    // Adds the expected counts of the example's pieces.
    void Attends(ExempleGeneration const &e, std::vector<Arete> const &aretes, std::vector<double> &comptes) const
    {
        // Forward-backward: avant sums the weights of the paths from the start to a state, apres
        // those from a state to the end. With two whole paths weighing 0.3 and 0.1, the pieces of
        // the first gain 0.75 and those of the second 0.25.
        std::size_t const n = e.lettres.size(), m = e.sons.size(), l = m + 1;
        std::vector<double> avant((n + 1) * l, 0.0), apres((n + 1) * l, 0.0);
        avant[0] = 1.0;
        for (Arete const &a : aretes)
            avant[a.i2 * l + a.j2] += avant[a.i * l + a.j] * Valeur(a.paire);
        apres[n * l + m] = 1.0;
        // Edges are read in reverse so that a state's value is complete before an earlier state
        // uses it.
        for (auto it = aretes.rbegin(); it != aretes.rend(); ++it)
            apres[it->i * l + it->j] += Valeur(it->paire) * apres[it->i2 * l + it->j2];
        // An example with no complete path adds nothing, which also avoids dividing by zero.
        double const total = avant[n * l + m];
        if (!(total > 0.0))
            return;
        for (Arete const &a : aretes)
            comptes[a.paire] += avant[a.i * l + a.j] * Valeur(a.paire) * apres[a.i2 * l + a.j2] / total;
    }

    // How each unit sounds: the weights of a unit's pieces add up to 1.
    void Maximise(std::vector<double> const &comptes)
    {
        // A unit counted 3 times with one sound and once with another gets weights 0.75 and 0.25.
        // A unit with no count gets 0 everywhere, and AligneDecoupe then falls back on its floor.
        std::vector<double> parUnite(unites.Nombre(), 0.0);
        for (std::size_t k = 0; k < poids.size(); ++k)
            parUnite[pieces[k].first] += comptes[k];
        for (std::size_t k = 0; k < poids.size(); ++k) {
            double const total = parUnite[pieces[k].first];
            poids[k] = total > 0.0 ? comptes[k] / total : 0.0;
        }
    }

    // The most probable pieces (letters, sounds) of the example; empty when none.
    std::vector<std::pair<std::u16string, std::u16string>> Meilleur(ExempleGeneration const &e,
                                                                    std::vector<Arete> const &aretes) const
    {
        // Same lattice as Attends, but keeps the best path instead of the sum. origine holds the
        // edge that gave a state its best value; on a tie the first edge stays.
        std::size_t const n = e.lettres.size(), m = e.sons.size(), l = m + 1;
        std::vector<double> meilleur((n + 1) * l, 0.0);
        std::vector<int64_t> origine((n + 1) * l, -1);
        meilleur[0] = 1.0;
        for (std::size_t k = 0; k < aretes.size(); ++k) {
            Arete const &a = aretes[k];
            double const v = meilleur[a.i * l + a.j] * Valeur(a.paire);
            if (v > meilleur[a.i2 * l + a.j2]) {
                meilleur[a.i2 * l + a.j2] = v;
                origine[a.i2 * l + a.j2] = int64_t(k);
            }
        }
        std::vector<std::pair<std::u16string, std::u16string>> resultat;
        if (!(meilleur[n * l + m] > 0.0))
            return resultat;
        // Walks back from the final state to state 0. A state with a positive value other than 0
        // has an origin, and each edge gives back at least one letter, so the walk ends.
        for (std::size_t etat = n * l + m; etat != 0;) {
            Arete const &a = aretes[std::size_t(origine[etat])];
            resultat.emplace_back(unites.Texte(pieces[a.paire].first), sons.Texte(pieces[a.paire].second));
            etat = a.i * l + a.j;
        }
        std::reverse(resultat.begin(), resultat.end());
        return resultat;
    }

    std::size_t NbPieces() const { return poids.size(); }

private:
    Numeros unites, sons;
    std::unordered_map<uint64_t, uint32_t> paires;
    // pieces, poids and aPrioris are indexed by the pair numbers held in paires.
    std::vector<std::pair<uint32_t, uint32_t>> pieces;
    std::vector<double> poids, aPrioris;

    // The prior is multiplied in at each use and never learned, so it keeps its pull through all
    // the iterations.
    double Valeur(uint32_t p) const { return poids[p] * aPrioris[p]; }
};

// The letters the search cuts: a word shorter than the first unit size is
// filled with "_" before it.
std::u16string MotDecoupe(std::u16string const &lettres)
{
    // With a largest size of 3, "ou" becomes "_ou"; longer words are unchanged.
    std::u16string mot = lettres;
    if (mot.size() < kTailleUniteMax)
        mot.insert(0, kTailleUniteMax - mot.size(), u'_');
    return mot;
}

// The free alignment's pieces as the search names its units: the filling "_"
// on the first, "$" on the last.
std::vector<std::pair<std::u16string, std::u16string>> Decore(std::u16string const &lettres,
                                                              std::vector<std::pair<std::u16string, std::u16string>> p)
{
    // No alignment stays empty, since front and back need an element. With a largest size of 3,
    // "ou" aligned as "o" and "u" gives "_o" and "u$"; aligned as one piece it gives "_ou$".
    if (p.empty())
        return p;
    if (lettres.size() < kTailleUniteMax)
        p.front().first.insert(0, kTailleUniteMax - lettres.size(), u'_');
    p.back().first.push_back(u'$');
    return p;
}

// Gives back the bare letters under which Alignement numbers its units: "_ou$" becomes "ou".
std::u16string SansDecoration(std::u16string unite)
{
    while (!unite.empty() && unite.back() == u'$')
        unite.pop_back();
    std::size_t debut = 0;
    while (debut < unite.size() && unite[debut] == u'_')
        ++debut;
    return unite.substr(debut);
}

// The search's cut of a word: at each position the largest unit size whose
// piece is a known unit.
std::vector<std::u16string> Decoupe(std::u16string const &lettres, std::unordered_set<std::u16string> const &connues)
{
    // Greedy, without going back: with "ch", "a" and "t$" known, "chat" gives exactly those three.
    // The result is empty if no size fits at some position, as for a short word whose filled
    // beginning is unknown.
    std::u16string reste = MotDecoupe(lettres);
    std::vector<std::u16string> unites;
    while (!reste.empty()) {
        bool trouvee = false;
        for (std::size_t s = kTailleUniteMax; s >= 1 && !trouvee; --s) {
            std::u16string piece = reste.substr(0, std::min(s, reste.size()));
            // A size longer than the rest is filled with "_" and gets no "$". The units gathered
            // by Entraine have no filling after their letters, so the loop moves on to a shorter
            // size.
            if (piece.size() < s)
                piece.insert(unites.empty() ? piece.begin() : piece.end(), s - piece.size(), u'_');
            if (reste.size() == s)
                piece.push_back(u'$');
            if (connues.count(piece) != 0) {
                unites.push_back(std::move(piece));
                reste.erase(0, std::min(s, reste.size()));
                trouvee = true;
            }
        }
        if (!trouvee)
            return {};
    }
    return unites;
}

// The best sounds for a fixed cut; empty when the cut allows none.
std::vector<std::pair<std::u16string, std::u16string>> AligneDecoupe(Alignement const &alignement,
                                                                     std::vector<std::u16string> const &unites,
                                                                     std::vector<std::u16string> const &sons)
{
    // Dynamic programming over (units used, sounds used). The cut is fixed, so only the number of
    // sounds given to each unit is chosen, and longueur remembers it.
    std::size_t const k = unites.size(), m = sons.size(), l = m + 1;
    std::vector<double> meilleur((k + 1) * l, 0.0);
    std::vector<int> longueur((k + 1) * l, -1);
    meilleur[0] = 1.0;
    std::vector<uint32_t> noSons((m + 1) * (kSonsMax + 1), UINT32_MAX);
    for (std::size_t j = 0; j <= m; ++j) {
        std::u16string piece;
        for (std::size_t t = 0; t <= kSonsMax && j + t <= m; ++t) {
            if (t > 0)
                piece += sons[j + t - 1];
            noSons[j * (kSonsMax + 1) + t] = alignement.NumeroSons(piece);
        }
    }
    for (std::size_t u = 0; u < k; ++u) {
        std::u16string const lettres = SansDecoration(unites[u]);
        uint32_t const noUnite = alignement.NumeroUnite(lettres);
        // The same limits as the table of kinds: two sounds for a single letter, one for a longer
        // unit. A cut into "ch" and "a" can therefore hold at most 3 sounds, and an example with 4
        // has no alignment.
        uint8_t const maximum = lettres.size() == 1 ? kSonsMax : 1;
        for (std::size_t j = 0; j <= m; ++j) {
            if (!(meilleur[u * l + j] > 0.0))
                continue;
            for (uint8_t t = 0; t <= maximum && j + t <= m; ++t) {
                // A piece the alignment never weighed still fits, far behind.
                double const poids = std::max(alignement.Poids(noUnite, noSons[j * (kSonsMax + 1) + t]),
                                              kPlancher * APriori(lettres.size(), t));
                double const v = meilleur[u * l + j] * poids;
                if (v > meilleur[(u + 1) * l + j + t]) {
                    meilleur[(u + 1) * l + j + t] = v;
                    longueur[(u + 1) * l + j + t] = t;
                }
            }
        }
    }
    std::vector<std::pair<std::u16string, std::u16string>> resultat;
    if (!(meilleur[k * l + m] > 0.0))
        return resultat;
    std::size_t j = m;
    // Goes back from the last unit, taking from the end of the sounds the number recorded for it.
    // The units keep their marks, as the model stores them.
    for (std::size_t u = k; u > 0; --u) {
        int const t = longueur[u * l + j];
        std::u16string piece;
        for (std::size_t x = j - std::size_t(t); x < j; ++x)
            piece += sons[x];
        resultat.emplace_back(unites[u - 1], std::move(piece));
        j -= std::size_t(t);
    }
    std::reverse(resultat.begin(), resultat.end());
    return resultat;
}

// Each field is a number from its own Numeros in Entraine, so numbers of different fields cannot
// be compared.
struct CleLigne {
    uint32_t unite, graphique, phonetique, son;
    friend bool operator==(CleLigne const &, CleLigne const &) = default;
};
struct HacheCle {
    std::size_t operator()(CleLigne const &c) const
    {
        // The shifted fields may overlap for large numbers; that costs only collisions, because
        // equality compares all four fields.
        uint64_t h = (uint64_t(c.unite) << 40) ^ (uint64_t(c.graphique) << 20) ^ c.phonetique;
        h = h * 0x9E3779B97F4A7C15ULL ^ c.son;
        return std::size_t(h ^ (h >> 29));
    }
};

} // namespace

// Returns an empty text to refuse a transcription: one with a space or hyphen, or with a mark the
// model reserves. English first loses its separators and stress marks and writes "ʒ" as "Z", so
// "ˈvɪʒ.ən" becomes "vɪZən".
std::u16string NotationGeneration(Langue langue, std::u16string_view transcription)
{
    std::u16string sortie;
    for (char16_t c : transcription) {
        if (c == u' ' || c == u'-')
            return {};
        if (langue == Langue::Anglais) {
            if (c == u'_' || c == u'.' || c == u'\u02C8' || c == u'\u02CC')
                continue;
            if (c == u'\u0292')
                c = u'Z';
        }
        // Comes after the English branch, which has already dropped "_"; in other languages that
        // character refuses the whole transcription.
        if (c == u'_' || c == u'!' || c == u'$')
            return {};
        sortie.push_back(c);
    }
    return sortie;
}

// Undoes only the English "Z"; the stress marks and separators that were dropped do not come back.
std::u16string DepuisNotationGeneration(Langue langue, std::u16string_view notation)
{
    std::u16string sortie(notation);
    if (langue == Langue::Anglais)
        std::replace(sortie.begin(), sortie.end(), u'Z', u'\u0292');
    return sortie;
}

std::vector<std::u16string> Symboles(std::u16string_view notation)
{
    // A length mark or combining accent joins the symbol before it, so "aːb" gives "aː" and "b".
    // At the very start it has nothing to join and becomes a symbol itself.
    std::vector<std::u16string> symboles;
    for (char16_t c : notation) {
        bool const marque = c == u'\u02D0' || (c >= 0x0300 && c <= 0x036F);
        if (marque && !symboles.empty())
            symboles.back().push_back(c);
        else
            symboles.emplace_back(1, c);
    }
    return symboles;
}

// Depends on the word number alone, so all the forms of a word fall on the same side and the
// choice repeats from run to run. About one word in ten is set aside.
bool EstReserve(uint32_t noMot)
{
    // splitmix64's finaliser: a fixed, well-spread choice of words.
    uint64_t z = uint64_t(noMot) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z % 10 == 0;
}

Preparation PrepareExemples(Langue langue, std::vector<Ligne> const &lignes)
{
    Preparation p;
    std::set<std::tuple<std::u16string, std::u16string>> vus;
    for (Ligne const &l : lignes) {
        // English trains on region 1 only; lines of other regions are left out of the reserve and
        // of the ignored count too.
        if (langue == Langue::Anglais && l.region != 1)
            continue;
        // Tested before the filters below, so the reserve keeps the original lines, even those
        // training would ignore.
        if (EstReserve(l.noMot)) {
            p.reserve.push_back(l);
            continue;
        }
        std::u16string const lettres =
            QString::fromUtf8(l.forme.data(), qsizetype(l.forme.size())).toLower().toStdU16String();
        std::u16string const notation = NotationGeneration(
            langue, QString::fromUtf8(l.transcription.data(), qsizetype(l.transcription.size())).toStdU16String());
        bool const lettresValides = !lettres.empty() && lettres.size() <= kLettresMax
                                 && std::all_of(lettres.begin(), lettres.end(), LettreEntrainable);
        std::vector<std::u16string> sons = Symboles(notation);
        // sons is empty when the notation was refused. The upper limits protect the narrow fields
        // of Arete.
        if (!lettresValides || sons.empty() || sons.size() > kSonsExempleMax) {
            ++p.ignorees;
            continue;
        }
        // A repeated pair of spelling and notation is skipped without being counted as ignored;
        // the first word's number stands for both.
        if (!vus.emplace(lettres, notation).second)
            continue;
        p.entrainement.push_back(ExempleGeneration{lettres, std::move(sons), l.noMot});
    }
    return p;
}

// The filling is removed before the context is completed again, so a beginning made only of "_"
// counts as empty: with l 2, "__" gives "_!". After "ch" and "a", l 2 gives "ha".
std::u16string ContexteGraphique(std::u16string_view unitesTraitees, uint8_t l)
{
    std::u16string c = Fin(unitesTraitees, l);
    std::size_t debut = 0;
    while (debut < c.size() && c[debut] == u'_')
        ++debut;
    c.erase(0, debut);
    while (!c.empty() && (c.back() == u'_' || c.back() == u'$'))
        c.pop_back();
    Complete(c, l);
    return c;
}

// Lengths count UTF-16 units, not symbols: with l 1, "aː" leaves only "ː". When the units so far
// are all silent the context is the same as at the start of the word.
std::u16string ContextePhonetique(std::u16string_view sonsChoisis, uint8_t l)
{
    std::u16string c = Fin(sonsChoisis, l);
    Complete(c, l);
    return c;
}

Modele Entraine(std::vector<ExempleGeneration> const &exemples, BilanEntrainement &bilan)
{
    bilan = BilanEntrainement{};
    bilan.exemples = exemples.size();
    Modele modele;
    // One grouping per unit size, the largest first, as in Decoupe.
    for (uint8_t taille = kTailleUniteMax; taille >= 1; --taille)
        modele.regroupements.emplace_back(taille, kLongueurs);

    // The expectation-maximisation over an evenly spread sample.
    Alignement alignement;
    // The step is rounded up to keep the sample within its limit: 150000 examples give a step of 3
    // and 50000 samples. The minimum of 1 keeps the loop moving when there are no examples.
    std::size_t const pas = std::max<std::size_t>(1, (exemples.size() + kEchantillonMax - 1) / kEchantillonMax);
    std::vector<std::size_t> echantillon;
    std::vector<std::vector<Arete>> treillis;
    for (std::size_t k = 0; k < exemples.size(); k += pas) {
        echantillon.push_back(k);
        // The lattices are built once, because their edges hold pair numbers and only the weights
        // change. All must exist before NbPieces sizes the counts.
        treillis.push_back(alignement.Aretes(exemples[k], true));
    }
    bilan.echantillon = echantillon.size();
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        std::vector<double> comptes(alignement.NbPieces(), 0.0);
        for (std::size_t k = 0; k < echantillon.size(); ++k)
            alignement.Attends(exemples[echantillon[k]], treillis[k], comptes);
        alignement.Maximise(comptes);
        ++bilan.iterations;
    }
    // The units the search may take: every single letter, and a longer piece
    // only where it is mostly aligned as one unit, since the search takes it
    // wherever its letters stand.
    std::unordered_map<std::u16string, uint64_t> alignees, presentes;
    // alignees counts how often a unit was chosen, presentes how often its letters occur. Both use
    // the same marks, otherwise the lookup below would not match.
    for (std::size_t k = 0; k < echantillon.size(); ++k) {
        ExempleGeneration const &e = exemples[echantillon[k]];
        for (auto const &[unite, son] : Decore(e.lettres, alignement.Meilleur(e, treillis[k])))
            ++alignees[unite];
        std::u16string const mot = MotDecoupe(e.lettres);
        for (std::size_t i = 0; i < mot.size(); ++i) {
            for (std::size_t s = 2; s <= kTailleUniteMax && i + s <= mot.size(); ++s) {
                std::u16string piece = mot.substr(i, s);
                if (i + s == mot.size())
                    piece.push_back(u'$');
                ++presentes[piece];
            }
        }
    }
    treillis.clear();
    treillis.shrink_to_fit();
    // Every letter is a unit of its own, so that every word can be cut.
    std::unordered_set<std::u16string> connues;
    // Covers all the examples, not only the sample, since all of them are cut in the final count.
    for (ExempleGeneration const &e : exemples) {
        for (char16_t c : e.lettres)
            connues.insert(std::u16string(1, c));
        if (e.lettres.size() >= kTailleUniteMax)
            connues.insert(std::u16string{e.lettres.back(), u'$'});
    }
    for (auto const &[unite, n] : alignees) {
        std::size_t const taille = unite.size() - (unite.back() == u'$' ? 1 : 0);
        auto const it = presentes.find(unite);
        bool const remplie = unite.find(u'_') != std::u16string::npos;
        // Single letters and filled units stay unconditionally. A longer unit needs two alignments
        // and at least half of its occurrences: seen 100 times, it stays with 50 and goes with 49.
        if (taille <= 1 || remplie || (n >= 2 && it != presentes.end() && 2 * n >= it->second))
            connues.insert(unite);
    }

    // A longer unit that the search's cut cannot align more often than it can
    // (on the sample) leaves the units, and the examples are cut again: the model then holds
    // the units the search takes, aligned as it takes them.
    auto const longue = [](std::u16string const &u) {
        // Single letters and filled units are exempt from removal, as shorter pieces might not
        // replace them.
        return u.find(u'_') == std::u16string::npos && u.size() - (u.back() == u'$' ? 1 : 0) > 1;
    };
    for (int tour = 0; tour < kToursDecoupe; ++tour) {
        std::unordered_map<std::u16string, std::pair<uint64_t, uint64_t>> issues; // aligned, not aligned
        for (std::size_t k : echantillon) {
            ExempleGeneration const &e = exemples[k];
            std::vector<std::u16string> const cut = Decoupe(e.lettres, connues);
            bool const aligne = !cut.empty() && !AligneDecoupe(alignement, cut, e.sons).empty();
            // A failed word counts against all its longer units, since nothing tells which one
            // blocked it.
            for (std::u16string const &u : cut)
                if (longue(u))
                    ++(aligne ? issues[u].first : issues[u].second);
        }
        uint64_t retirees = 0;
        for (auto const &[u, n] : issues) {
            // An equal number of successes and failures keeps the unit. Removing one changes the
            // cut of other words, hence another round until nothing is removed or the rounds run
            // out.
            if (n.first < n.second) {
                connues.erase(u);
                ++retirees;
            }
        }
        if (retirees == 0)
            break;
    }

    // The counts under the search's cut; an example it cannot align teaches
    // nothing the search would use.
    Numeros unites, graphiques, phonetiques, sons;
    std::unordered_map<CleLigne, uint64_t, HacheCle> comptes;
    for (std::size_t k = 0; k < exemples.size(); ++k) {
        ExempleGeneration const &e = exemples[k];
        std::vector<std::pair<std::u16string, std::u16string>> pieces;
        // Cut again with the final set, over all the examples; pieces the sample never showed get
        // the floor weight.
        std::vector<std::u16string> const cut = Decoupe(e.lettres, connues);
        if (!cut.empty())
            pieces = AligneDecoupe(alignement, cut, e.sons);
        if (pieces.empty()) {
            ++bilan.sansAlignement;
            continue;
        }
        std::u16string traitees, choisis;
        for (auto const &[unite, son] : pieces) {
            uint32_t const u = unites.Numero(unite), s = sons.Numero(son);
            // Each piece is counted once per context length, the same length for letters and
            // sounds. The contexts are taken before the piece is appended below, so they hold only
            // what precedes it.
            for (uint8_t l : kLongueurs) {
                CleLigne const cle{u, graphiques.Numero(ContexteGraphique(traitees, l)),
                                   phonetiques.Numero(ContextePhonetique(choisis, l)), s};
                ++comptes[cle];
            }
            traitees += unite;
            choisis += son;
        }
    }

    // A long context seen once says little: the shorter ones stand for it.
    std::unordered_map<uint64_t, uint64_t> totaux;
    // Leaves out the sound, to total a context over all its sounds. Keys stay distinct as long as
    // the context numbers fit in 21 bits.
    auto const contexte = [](CleLigne const &c) {
        return (uint64_t(c.unite) << 42) ^ (uint64_t(c.graphique) << 21) ^ c.phonetique;
    };
    for (auto const &[cle, n] : comptes)
        totaux[contexte(cle)] += n;
    std::set<std::u16string> unitesGardees;
    for (auto const &[cle, n] : comptes) {
        std::u16string const &g = graphiques.Texte(cle.graphique);
        // Complete pads contexts to their length, so this size is l: only lengths 2 and 3 are
        // pruned. A context seen twice with two different sounds totals 2 and keeps both rows.
        if (g.size() >= 2 && totaux[contexte(cle)] < 2) {
            ++bilan.contextesRetires;
            continue;
        }
        modele.lignes.push_back(LigneModele{unites.Texte(cle.unite), g, phonetiques.Texte(cle.phonetique),
                                            sons.Texte(cle.son), n});
        unitesGardees.insert(unites.Texte(cle.unite));
    }
    bilan.unites = unitesGardees.size();
    // The counts come from a hash table in no defined order; sorting on the four texts, which are
    // unique together, makes the result repeatable.
    std::sort(modele.lignes.begin(), modele.lignes.end(), [](LigneModele const &a, LigneModele const &b) {
        return std::tie(a.unite, a.graphique, a.phonetique, a.son) < std::tie(b.unite, b.graphique, b.phonetique, b.son);
    });
    return modele;
}

// The groupings must precede the rows, as LisModele refuses them afterwards. entete must fit on
// one line, since the reader takes what follows the first line break as data.
std::string TexteModele(std::string const &entete, Modele const &modele)
{
    auto const u8 = [](std::u16string const &t) { return QString::fromStdU16String(t).toStdString(); };
    std::string texte = "# " + entete + "\n";
    for (auto const &[taille, longueurs] : modele.regroupements) {
        texte += "=\t" + std::to_string(unsigned(taille));
        for (uint8_t l : longueurs)
            texte += "\t" + std::to_string(unsigned(l));
        texte += '\n';
    }
    for (LigneModele const &l : modele.lignes)
        texte += u8(l.unite) + '\t' + u8(l.graphique) + '\t' + u8(l.phonetique) + '\t' + u8(l.son) + '\t'
               + std::to_string(l.frequence) + '\n';
    return texte;
}

Modele LisModele(std::string_view texte, std::string const &nomFichier)
{
    uint64_t numero = 1;
    // Always throws, so the code after a failed check can rely on the condition; numero gives the
    // line to report.
    auto const erreur = [&](std::string const &raison) {
        throw ErreurModele(nomFichier + ":" + std::to_string(numero) + ": " + raison);
    };
    auto const nombre = [&](std::string_view v, uint64_t maximum) {
        uint64_t valeur = 0;
        // The whole field must be digits: a sign, a space, an overflow or trailing text is
        // refused.
        auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), valeur);
        if (v.empty() || ec != std::errc() || fin != v.data() + v.size() || valeur > maximum)
            erreur("not a number in range: \"" + std::string(v) + "\"");
        return valeur;
    };
    auto const texte16 = [&](std::string_view v) {
        QString const s = QString::fromUtf8(v.data(), qsizetype(v.size()));
        // Qt replaces ill-formed bytes instead of failing, so the text is encoded again and
        // compared with the input.
        if (s.toUtf8() != QByteArray(v.data(), qsizetype(v.size())))
            erreur("ill-formed UTF-8");
        return s.toStdU16String();
    };
    if (texte.rfind("# ", 0) != 0)
        erreur("no header line");
    Modele modele;
    std::size_t position = texte.find('\n');
    if (position == std::string_view::npos)
        erreur("no end of line");
    ++position;
    while (position < texte.size()) {
        ++numero;
        std::size_t const fin = texte.find('\n', position);
        // The last line needs its line break too, so a file cut off in the middle of a line is
        // refused.
        if (fin == std::string_view::npos)
            erreur("no end of line");
        std::string_view const ligne = texte.substr(position, fin - position);
        position = fin + 1;
        std::vector<std::string_view> champs;
        for (std::size_t debut = 0;;) {
            std::size_t const tab = ligne.find('\t', debut);
            // Empty fields are kept, because a context of length 0 and a silent unit are written
            // that way.
            champs.push_back(ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut));
            if (tab == std::string_view::npos)
                break;
            debut = tab + 1;
        }
        if (!champs.empty() && champs[0] == "=") {
            // The line "=", 3, 3, 2, 1, 0 has 6 fields and gives units of 3 letters with contexts
            // 3, 2, 1 and 0. At least one length is required, and at most 16 lengths and 16
            // groupings are taken.
            if (!modele.lignes.empty() || champs.size() < 3 || champs.size() > 2 + 16 || modele.regroupements.size() >= 16)
                erreur("misplaced or ill-formed grouping");
            std::vector<uint8_t> longueurs;
            for (std::size_t k = 2; k < champs.size(); ++k)
                longueurs.push_back(uint8_t(nombre(champs[k], 8)));
            modele.regroupements.emplace_back(uint8_t(nombre(champs[1], 8)), std::move(longueurs));
            if (modele.regroupements.back().first == 0)
                erreur("a unit of no letter");
            continue;
        }
        if (champs.size() != 5)
            erreur("expected 5 fields");
        // Braces evaluate the fields from left to right, so the first bad one is reported.
        LigneModele l{texte16(champs[0]), texte16(champs[1]), texte16(champs[2]), texte16(champs[3]),
                      nombre(champs[4], UINT32_MAX)};
        if (l.unite.empty() || l.frequence == 0)
            erreur("an empty unit or a count of 0");
        modele.lignes.push_back(std::move(l));
    }
    // A model with groupings but no rows is accepted.
    if (modele.regroupements.empty())
        erreur("no grouping");
    return modele;
}

} // namespace phonetique_outils
