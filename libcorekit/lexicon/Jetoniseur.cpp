/*
 * Cuts UTF-16 text at separators in two separate ways. The class template walks its own copy of
 * the text: ProchainJeton takes the piece up to the next delimiter and steps past it, and the
 * static forms repeat this while ResteDesJetons holds. The position runs from 0 to the length plus
 * one; only that last value means finished, since a position equal to the length still stands for
 * one empty token. The free functions at the end split on a single code unit instead, optionally
 * resolving backslash escapes, and UniChaineJoindre does the reverse.
 */
#include "libcorekit/lexicon/Jetoniseur.h"

#include <string>
#include <string_view>

namespace nbk {

namespace {

// The two overloads give both string types the same view, so that the template's search code is
// written once.
std::u16string_view Vue(ChaineN const &c)
{
    return c.Prete();
}

std::u16string_view Vue(UniChaine const &c)
{
    return c.Texte();
}

template <typename Chaine>
Chaine Construit(std::u16string_view v)
{
    return Chaine(v);
}

constexpr std::size_t kAucun = std::u16string_view::npos;

} // namespace

template <typename Chaine, typename Position, typename Car>
JetoniseurT<Chaine, Position, Car>::JetoniseurT(Chaine const &texte_, Chaine const &separateurs_, bool sequence_)
    : texte(texte_), separateurs(separateurs_), sequence(sequence_)
{
}

template <typename Chaine, typename Position, typename Car>
Chaine JetoniseurT<Chaine, Position, Car>::ProchainJeton(bool garderVides)
{
    std::u16string_view const v = Vue(texte);
    std::u16string_view const seps = Vue(separateurs);
    std::size_t const longueur = v.size();
    for (;;) {
        std::size_t const depart = static_cast<std::size_t>(position);
        if (depart > longueur)
            return Chaine();
        // Without a separator the delimiter is one past the end, which leaves the
        // position beyond the text once the last token is taken.
        std::size_t debutDelimiteur = longueur;
        std::size_t longueurDelimiteur = 1;
        // An empty sequence must not reach find, which would match at depart with a delimiter of
        // length 0: the position would stay put and the callers' loops would not end.
        if (!seps.empty()) {
            std::size_t const trouve = sequence ? v.find(seps, depart) : v.find_first_of(seps, depart);
            if (trouve != kAucun) {
                debutDelimiteur = trouve;
                longueurDelimiteur = sequence ? seps.size() : 1;
            }
        }
        Chaine jeton = Construit<Chaine>(v.substr(depart, debutDelimiteur - depart));
        // With "a,b" and a comma, the first token is [0, 1) and the position becomes 2; the second
        // finds no comma, takes [2, 3) and leaves 4, one past the length.
        position = static_cast<Position>(debutDelimiteur + longueurDelimiteur);
        // An empty token that is not wanted sends the loop round again. The position has grown by
        // at least one, so the loop ends with a token or with the return above.
        if (garderVides || !jeton.EstVide())
            return jeton;
    }
}

template <typename Chaine, typename Position, typename Car>
bool JetoniseurT<Chaine, Position, Car>::ResteDesJetons() const
{
    // Equality counts as a token left: it is the state of an empty text at the start, and of "a,"
    // once "a" has been taken.
    return static_cast<std::size_t>(position) <= Vue(texte).size();
}

template <typename Chaine, typename Position, typename Car>
Chaine JetoniseurT<Chaine, Position, Car>::ToutLeReste()
{
    Chaine reste = ToutLeResteSansAvancer();
    // One past the length, as the length itself would still promise an empty token. The rest is
    // read first because it depends on the old position.
    position = static_cast<Position>(Vue(texte).size() + 1);
    return reste;
}

template <typename Chaine, typename Position, typename Car>
Chaine JetoniseurT<Chaine, Position, Car>::ToutLeResteSansAvancer() const
{
    std::u16string_view const v = Vue(texte);
    std::size_t const depart = static_cast<std::size_t>(position);
    // Also covers the finished position, length plus one, for which substr would throw.
    if (depart >= v.size())
        return Chaine();
    return Construit<Chaine>(v.substr(depart));
}

template <typename Chaine, typename Position, typename Car>
std::vector<Chaine> JetoniseurT<Chaine, Position, Car>::Jetonise(Chaine const &texte, Chaine const &separateurs,
                                                                 bool garderVides, bool sequence)
{
    std::vector<Chaine> jetons;
    JetoniseurT jetoniseur(texte, separateurs, sequence);
    while (jetoniseur.ResteDesJetons()) {
        Chaine jeton = jetoniseur.ProchainJeton(garderVides);
        // The second test is needed for "a,": a position equal to the length lets the loop in,
        // ProchainJeton passes over the last empty token and returns an empty string that is no
        // token.
        if (garderVides || !jeton.EstVide())
            jetons.push_back(std::move(jeton));
    }
    return jetons;
}

template <typename Chaine, typename Position, typename Car>
std::vector<Chaine> JetoniseurT<Chaine, Position, Car>::Jetonise(Chaine const &texte, Car separateur,
                                                                 bool garderVides)
{
    return Jetonise(texte, Chaine(std::u16string_view(&separateur, 1)), garderVides, false);
}

// Same loop and same rule for empty tokens as Jetonise, for the other container: a change to one
// belongs in both.
template <typename Chaine, typename Position, typename Car>
ListeT<Chaine> JetoniseurT<Chaine, Position, Car>::JetoniseListeT(Chaine const &texte, Chaine const &separateurs,
                                                                  bool garderVides, bool sequence)
{
    ListeT<Chaine> jetons;
    JetoniseurT jetoniseur(texte, separateurs, sequence);
    while (jetoniseur.ResteDesJetons()) {
        Chaine jeton = jetoniseur.ProchainJeton(garderVides);
        if (garderVides || !jeton.EstVide())
            jetons.Ajoute(std::move(jeton));
    }
    return jetons;
}

template <typename Chaine, typename Position, typename Car>
ListeT<Chaine> JetoniseurT<Chaine, Position, Car>::JetoniseListeT(Chaine const &texte, Car separateur,
                                                                  bool garderVides)
{
    return JetoniseListeT(texte, Chaine(std::u16string_view(&separateur, 1)), garderVides, false);
}

// The member definitions live in this source file, so another combination of types would need its
// own line here to link.
template class JetoniseurT<ChaineN, uint64_t, char16_t>;
template class JetoniseurT<UniChaine, uint32_t, char16_t>;

} // namespace nbk

namespace {

constexpr char16_t kBarreOblique = u'\\';

// Every part between separators, empty ones included, in order.
std::vector<UniChaine> Decoupe(std::u16string_view v, char16_t separateur)
{
    std::vector<UniChaine> parties;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const fin = v.find(separateur, debut);
        if (fin == std::u16string_view::npos) {
            parties.emplace_back(v.substr(debut));
            return parties;
        }
        parties.emplace_back(v.substr(debut, fin - debut));
        // May equal the length, as after "a,": find then returns npos and substr gives the last
        // empty part. A text with n separators thus gives n + 1 parts.
        debut = fin + 1;
    }
}

// Callers use the parity of this count: backslashes pair up as escaped backslashes, so an odd run
// leaves one that applies to the unit that follows.
std::size_t BarresObliquesFinales(std::u16string_view v)
{
    std::size_t n = 0;
    while (n < v.size() && v[v.size() - 1 - n] == kBarreOblique)
        ++n;
    return n;
}

// An escaped separator or an escaped backslash becomes the bare character; any
// other backslash stays. One pass from the left, so that an escaped backslash
// is never read again as the start of another escape.
std::u16string DecodeEchappements(std::u16string_view v, char16_t separateur)
{
    std::u16string r;
    r.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept.
        if (v[i] == kBarreOblique && i + 1 < v.size() &&
            (v[i + 1] == kBarreOblique || v[i + 1] == separateur)) {
            r += v[i + 1];
            ++i;
        } else {
            r += v[i];
        }
    }
    return r;
}

// A backslash before every backslash and every separator.
std::u16string EncodeEchappements(std::u16string_view v, char16_t separateur)
{
    std::u16string r;
    r.reserve(v.size());
    for (char16_t c : v) {
        // The backslash needs escaping too: a part ending in one would otherwise swallow the
        // separator written after it.
        if (c == kBarreOblique || c == separateur)
            r += kBarreOblique;
        r += c;
    }
    return r;
}

void EnleveVides(std::vector<UniChaine> &parties)
{
    std::erase_if(parties, [](UniChaine const &s) { return s.EstVide(); });
}

} // namespace

std::vector<UniChaine> UniChaineJetonise(UniChaine const &chaine, char16_t separateur, bool garderVides,
                                         bool traiterEchappements)
{
    // The split ignores escapes at first; parts cut at an escaped separator are glued together
    // again below.
    std::vector<UniChaine> parties = Decoupe(chaine.Texte(), separateur);
    if (traiterEchappements) {
        std::vector<UniChaine> resolues;
        resolues.reserve(parties.size());
        for (std::size_t i = 0; i < parties.size(); ++i) {
            std::u16string courante(parties[i].Texte());
            while (i + 1 < parties.size() && BarresObliquesFinales(courante) % 2 == 1) {
                courante += separateur;
                courante += parties[++i].Texte();
            }
            // Decoding waits until the part is whole: done earlier, it would change the backslash
            // runs that the parity test relies on.
            resolues.emplace_back(std::u16string_view(DecodeEchappements(courante, separateur)));
        }
        parties = std::move(resolues);
    }
    if (!garderVides)
        EnleveVides(parties);
    return parties;
}

std::list<UniChaine> UniChaineJetoniseEnListe(UniChaine const &chaine, char16_t separateur, bool garderVides)
{
    std::vector<UniChaine> parties = UniChaineJetonise(chaine, separateur, garderVides, false);
    return std::list<UniChaine>(std::make_move_iterator(parties.begin()), std::make_move_iterator(parties.end()));
}

// No parts and a single empty part both give an empty text, so splitting the result cannot tell
// them apart.
UniChaine UniChaineJoindre(UniChaine const &separateur, std::vector<UniChaine> const &parties, bool echapper)
{
    // Escaping works on one code unit, as does the split that undoes it; the length test also
    // ensures that reading unit 0 below is valid.
    bool const echappe = echapper && separateur.Longueur() == 1;
    std::u16string r;
    for (std::size_t i = 0; i < parties.size(); ++i) {
        if (i > 0)
            r += separateur.Texte();
        if (echappe)
            r += EncodeEchappements(parties[i].Texte(), separateur.Texte()[0]);
        else
            r += parties[i].Texte();
    }
    return UniChaine(std::u16string_view(r));
}
