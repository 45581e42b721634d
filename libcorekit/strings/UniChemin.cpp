/*
 * Joins, cuts and compares paths as UTF-16 text. The cutting methods look for two indexes, the
 * last separator and the point that starts the extension, and pass a half-open range to one helper
 * that makes the new path. The methods that append in place first copy what they need from their
 * argument, since it may be the path itself; their const forms work on a copy. Separators are
 * never rewritten, so prefix tests see the text as given.
 */
#include "libcorekit/strings/UniChemin.h"

#include <QString>

#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/tables/OrdreChargement.h"

COREKIT_CONSTINIT_CHAINE UniChemin const kUniCheminNul;

namespace {

constexpr char16_t kSeparateur = u'/';
constexpr char16_t kPoint = u'.';
constexpr std::size_t kAucun = std::u16string::npos;

// The units of s from debut to fin as a path.
UniChemin Morceau(UniChaine const &s, std::size_t debut, std::size_t fin = kAucun)
{
    std::u16string_view const v(s.Texte());
    if (fin == kAucun || fin > v.size())
        fin = v.size();
    // An empty range gives an empty path: for "a/" the last component would start at 2, which is
    // also the end.
    if (debut >= fin)
        return UniChemin();
    return UniChemin(v.substr(debut, fin - debut));
}

std::size_t DernierSeparateur(UniChaine const &s)
{
    return s.Texte().rfind(kSeparateur);
}

// The point that starts the extension: the last one of the last component. A point
// in a folder name is not one: taking it would turn "/home/u.v/notes" into an
// extension of "v/notes" and cut the folder's name when the extension is removed.
std::size_t PointExtension(UniChaine const &s)
{
    std::size_t const e = s.Texte().rfind(kPoint);
    if (e == kAucun)
        return kAucun;
    std::size_t const p = DernierSeparateur(s);
    // The point counts only after the last separator: in "/home/u.v/notes" it is at 7 and the
    // separator at 9, so there is no extension.
    return p == kAucun || e > p ? e : kAucun;
}

} // namespace

UniChemin::~UniChemin() = default;

UniChemin::UniChemin(char const *) {}
UniChemin::UniChemin(char *) {}

UniChemin::operator QString() const
{
    return QString::fromStdU16String(NormaliseSeparateurs().Texte());
}

UniChemin UniChemin::NormaliseSeparateurs() const
{
    return *this;
}

UniChemin UniChemin::DonneUniChaineSeparationChemin()
{
    static UniChemin const separateur(std::u16string_view(u"/"));
    return separateur;
}

UniChemin UniChemin::DonneUniCheminSeparationExtension()
{
    static UniChemin const point(std::u16string_view(u"."));
    return point;
}

UniChemin &UniChemin::AjouteComposantChemin(UniChemin const &composant)
{
    // Read the component first: it may be this very path.
    std::u16string_view v(composant.Texte());
    std::size_t debut = 0;
    while (debut < v.size() && v[debut] == kSeparateur)
        ++debut;
    // An own copy, because v looks into the component's text, which the appends below change when
    // it is this path. "/a" with "//b" gives "/a/b"; an empty path with "/b" gives "b"; "/a" with
    // an empty component gives "/a/".
    std::u16string const reste(v.substr(debut));
    if (!EstVide() && DernierCar() != kSeparateur)
        AjouteFin(kSeparateur);
    AjouteFin(UniChaine(std::u16string_view(reste)));
    return *this;
}

UniChemin UniChemin::DonneChaineEnAjoutantComposantChemin(UniChemin const &composant) const
{
    UniChemin copie(*this);
    copie.AjouteComposantChemin(composant);
    return copie;
}

UniChemin &UniChemin::AjouteExtension(UniChemin const &extension)
{
    if (extension.EstVide())
        return *this;
    // Copied before the point is added, or a path used as its own extension would gain that point
    // too.
    UniChaine const ext(extension);
    // Only the end of the path is tested, so the extension is passed without its point: "a" with
    // ".txt" gives "a..txt".
    if (DernierCar() != kPoint)
        AjouteFin(kPoint);
    AjouteFin(ext);
    return *this;
}

UniChemin UniChemin::AjouteExtension(UniChemin const &extension) const
{
    UniChemin copie(*this);
    copie.AjouteExtension(extension);
    return copie;
}

UniChemin UniChemin::DonneChaineEnAjoutantExtension(UniChaine const &extension) const
{
    UniChemin copie(*this);
    copie.AjouteFin(kPoint);
    copie.AjouteFin(extension);
    return copie;
}

UniChemin UniChemin::DonneChaineEnEnlevantDernierComposantChemin() const
{
    std::size_t const p = DernierSeparateur(*this);
    if (p == kAucun)
        return UniChemin();
    // The root is its own case, since the range 0 to 0 would give an empty path. The parent of "/"
    // is "/" again, so a loop that climbs an absolute path must stop there.
    if (p == 0)
        return DonneUniChaineSeparationChemin();
    return Morceau(*this, 0, p);
}

UniChemin UniChemin::DonneChaineEnEnlevantExtension() const
{
    std::size_t const e = PointExtension(*this);
    return e == kAucun ? *this : Morceau(*this, 0, e);
}

UniChemin UniChemin::DonneExtension() const
{
    std::size_t const e = PointExtension(*this);
    // Skips the point itself. A name ending in a point, such as "a.", gives the empty path, just
    // like a name without one.
    return e == kAucun ? kUniCheminNul : Morceau(*this, e + 1);
}

UniChemin UniChemin::DonneDernierComposantChemin() const
{
    std::size_t const p = DernierSeparateur(*this);
    return p == kAucun ? *this : Morceau(*this, p + 1);
}

UniChemin UniChemin::DonneDernierComposantCheminSaufExtension() const
{
    std::size_t const p = DernierSeparateur(*this);
    std::size_t const s = p == kAucun ? 0 : p + 1;
    std::size_t const e = PointExtension(*this);
    // The strict test keeps a name whose only point comes first: in "/.profile" both s and e are
    // 1, so the whole name is returned.
    if (e != kAucun && s < e)
        return Morceau(*this, s, e);
    return Morceau(*this, s);
}

std::vector<UniChemin> UniChemin::DonneLesComposantsChemin() const
{
    std::vector<UniChaine> const parties = UniChaineJetonise(*this, kSeparateur, true, false);
    std::vector<UniChemin> composants;
    composants.reserve(parties.size());
    for (UniChaine const &partie : parties)
        composants.emplace_back(partie);
    return composants;
}

UniChemin UniChemin::DonneCheminLong() const
{
    return *this;
}

UniChemin UniChemin::RetireCheminAuDebut(UniChemin const &chemin, UniChemin const &debut, bool entoure)
{
    UniChemin const c = chemin.NormaliseSeparateurs();
    UniChemin d = debut.NormaliseSeparateurs();
    // Compared before a separator is added to d, which would make equal paths differ.
    if (c == d)
        return kUniCheminNul;
    // The closing separator makes the prefix end at a whole component: "/a" becomes "/a/", which
    // "/abc" does not start with.
    if (d.DernierCar() != kSeparateur)
        d.AjouteFin(kSeparateur);
    // The views are taken only now, as the append to d may move its text.
    std::u16string_view const vc(c.Texte());
    std::u16string_view const vd(d.Texte());
    if (vd.size() < vc.size() && vc.starts_with(vd)) {
        UniChemin r(vc.substr(vd.size()));
        // The strict size test above leaves at least one unit in r. For "/a/b/c" under "/a", r is
        // "b/c" and becomes "/b/c/".
        if (entoure) {
            if (r.PremierCar() != kSeparateur)
                r = UniChemin(DonneUniChaineSeparationChemin() + r);
            if (r.DernierCar() != kSeparateur)
                r.AjouteFin(kSeparateur);
        }
        return r;
    }
    return chemin;
}
