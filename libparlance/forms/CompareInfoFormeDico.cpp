#include "libparlance/forms/CompareInfoFormeDico.h"

#include <cassert>
#include <cstdlib>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/text/ElisionMots.h"

namespace rdico {

namespace {

// A comparison of an empty form is a caller's mistake: it stops a debug build
// at once and is refused in every build (never a null dereference).
void ExigeDeuxFormes(CompareInfoFormeDico::Forme const &a, CompareInfoFormeDico::Forme const &b)
{
    assert(a && b && "a comparison of dictionary forms needs two forms");
    if (!a || !b)
        throw nbk::exceptions::PointeurInvalide();
}

using Malgray = nbk::ChaineN::Malgray;

// The four cumulative comparison levels: exact, case, then accents and
// ligatures, then the typographic variants of the apostrophe and the space.
constexpr Malgray kNiveaux[] = {
    nbk::ChaineN::kMalgrayRien,
    nbk::ChaineN::kMalgrayCasse,
    nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayAccent | nbk::ChaineN::kMalgrayLigature,
    nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayAccent | nbk::ChaineN::kMalgrayLigature |
        nbk::ChaineN::kMalgrayBlancsEtPonct,
};
constexpr int kNbNiveaux = 4;

// +1 when a's key ranks a first, -1 when b's, 0 when equal.
template <typename T>
int PlusPetitDAbord(T a, T b)
{
    return a < b ? 1 : (b < a ? -1 : 0);
}
template <typename T>
int PlusGrandDAbord(T a, T b)
{
    return PlusPetitDAbord(b, a);
}
// A form whose flag is true ranks after one whose flag is false.
int FauxDAbord(bool a, bool b)
{
    return PlusPetitDAbord(a, b);
}

bool EstMotRetrograde(InfoFormeDico const &f)
{
    return f.Langue() == eLangue::Francais && f.DonneNoMot() == CompareInfoFormeDico::kNoMotRetrograde;
}

// The first level at which the text equals the reference; kNbNiveaux when none.
// The levels let more and more differences pass, so a text equal at one level is
// equal at every later one, and "the first level at which exactly one of two texts
// is equal" is the smaller of their two levels.
int NiveauEgalite(nbk::ChaineN const &texte, nbk::ChaineN const &reference)
{
    for (int i = 0; i < kNbNiveaux; ++i)
        if (texte.Egal(reference, kNiveaux[i]))
            return i;
    return kNbNiveaux;
}

// kNbNiveaux minus the first level at which the test succeeds; 0 when none does.
template <typename Test>
int Score(Test const &test)
{
    for (int i = 0; i < kNbNiveaux; ++i)
        if (test(kNiveaux[i]))
            return kNbNiveaux - i;
    return 0;
}

struct JetonsTrouves {
    bool tous;
    uint64_t nombre;
};

JetonsTrouves CompteJetons(nbk::ListeC<nbk::ChaineN> const &jetons, nbk::ChaineN const &texte)
{
    JetonsTrouves r{true, 0};
    for (auto const &p : CompareInfoFormeDico::PositionsJetonsDansTexte(jetons, texte)) {
        if (p.position == CompareInfoFormeDico::kPasTrouve)
            r.tous = false;
        else
            ++r.nombre;
    }
    return r;
}

// Step 11 as a key of one form. The rule it stands for: a form with PredicatForme3
// ranks after a form with PredicatForme1 or PredicatForme2. Read pair by pair, only
// between forms of one text, that rule is no order at all: a third form of another
// text that the frequency puts between the two closes a cycle, and sorting then
// reads out of its range. As a key of each form, applied between any two forms
// that the earlier steps tie: forms without PredicatForme3 first, then those that
// also have PredicatForme1 or PredicatForme2, then the others. Two forms to which
// the rule applies both ways tie.
int CleEtape11(InfoFormeDico const &f)
{
    if (!f.PredicatForme3())
        return 0;
    return f.PredicatForme1() || f.PredicatForme2() ? 1 : 2;
}

// Step 12 as a key: the frequency, a form with PredicatForme5 counting as 0. The
// rule it stands for ("the higher frequency first, unless both forms have
// PredicatForme5") skips pairs and so closes cycles through a third form; with the
// key, two PredicatForme5 forms still tie.
int CleEtape12(InfoFormeDico const &f)
{
    return f.PredicatForme5() ? 0 : f.Freq();
}

} // namespace

CompareInfoFormeDico::CompareInfoFormeDico(ContextePerso const &contexte_) : contexte(&contexte_) {}

CompareInfoFormeDico::CompareInfoFormeDico(ContextePerso const &contexte_, nbk::ChaineN reference_,
                                           TableOptions options_, bool anagrammes_)
    : reference(std::move(reference_)), anagrammes(anagrammes_), options(std::move(options_)), contexte(&contexte_),
      jetons(chaineling::JetonsSansSeparateurPourRechercheDicos(reference, true, false))
{
}

CompareInfoFormeDico::CompareInfoFormeDico(CompareInfoFormeDico const &autre)
    : reference(autre.reference), anagrammes(autre.anagrammes), options(autre.options), collation(autre.collation),
      categoriePreferee(autre.categoriePreferee), contexte(autre.contexte), jetons(autre.jetons)
{
    for (auto const &e : autre.comparateursLangues)
        comparateursLangues.Insere(e.first, e.second ? e.second->Clone() : nullptr);
}

CompareInfoFormeDico &CompareInfoFormeDico::operator=(CompareInfoFormeDico const &autre)
{
    if (this == &autre)
        return *this;
    reference = autre.reference;
    anagrammes = autre.anagrammes;
    options = autre.options;
    jetons = autre.jetons;
    comparateursLangues.Vide();
    clesParTexte.clear();
    textesCles.clear();
    return *this;
}

CompareInfoFormeDico::~CompareInfoFormeDico() = default;

std::shared_ptr<CompareInfoFormeDico> CompareInfoFormeDico::Clone() const
{
    return std::make_shared<CompareInfoFormeDico>(*this);
}

bool CompareInfoFormeDico::operator()(Forme const &a, Forme const &b) const
{
    ExigeDeuxFormes(a, b);
    if (anagrammes)
        return ComparePourAnagrammes(a, b);
    if (comparateursLangues.Taille() == 0)
        InitComparateursPourLangue();
    eLangue const langue = a->Langue();
    if (langue == b->Langue()) {
        // A language looked up for the first time keeps an empty entry, so that the
        // modules are not asked again.
        std::shared_ptr<CompareInfoFormeDico> const &module = comparateursLangues.TrouveOuInsere(langue);
        if (module)
            return (*module)(a, b);
    }
    return CompareLangueDifferente(a, b);
}

bool CompareInfoFormeDico::CompareLangueDifferente(Forme const &a, Forme const &b) const
{
    ExigeDeuxFormes(a, b);
    int const c = CompareCommun(a, b);
    if (c != 0)
        return c > 0;
    return CompareCollation(a, b) > 0;
}

bool CompareInfoFormeDico::ComparePourAnagrammes(Forme const &a, Forme const &b) const
{
    ExigeDeuxFormes(a, b);
    auto const longueurA = static_cast<int64_t>(a->DonneChaine().Longueur());
    auto const longueurB = static_cast<int64_t>(b->DonneChaine().Longueur());
    auto const longueurRef = static_cast<int64_t>(reference.Longueur());
    int c = PlusPetitDAbord(std::llabs(longueurA - longueurRef), std::llabs(longueurB - longueurRef));
    if (c == 0)
        c = PlusPetitDAbord(longueurA, longueurB);
    if (c == 0)
        c = PlusGrandDAbord(a->Freq(), b->Freq());
    if (c == 0)
        c = CompareCollation(a, b);
    return c > 0;
}

int CompareInfoFormeDico::CompareCollation(Forme const &a, Forme const &b) const
{
    int64_t const c = collation.ComparePrepares(DonneTexteTri(a->DonneChaine()), DonneTexteTri(b->DonneChaine()));
    return c < 0 ? 1 : (c > 0 ? -1 : 0);
}

int CompareInfoFormeDico::CompareCommun(Forme const &a, Forme const &b) const
{
    ExigeDeuxFormes(a, b);
    InfoFormeDico const &fa = *a;
    InfoFormeDico const &fb = *b;
    nbk::ChaineN const &ta = fa.DonneChaine();
    nbk::ChaineN const &tb = fb.DonneChaine();

    // 1. The demoted word after any other form.
    if (int c = FauxDAbord(EstMotRetrograde(fa), EstMotRetrograde(fb)))
        return c;
    // 2. The smaller sort rank first.
    if (int c = PlusPetitDAbord(fa.RangTri(), fb.RangTri()))
        return c;
    ClesTexte const &ca = DonneClesTexte(ta);
    ClesTexte const &cb = DonneClesTexte(tb);
    // 3. Equal to the reference at a stricter level first.
    if (int c = PlusPetitDAbord(ca.niveauEgalite, cb.niveauEgalite))
        return c;
    // 4. Containing the reference as a whole word or beginning with it, against
    //    doing neither. The scores decide only when exactly one form has one.
    {
        bool const unA = ca.contient != 0 || ca.commence != 0;
        bool const unB = cb.contient != 0 || cb.commence != 0;
        if (unA != unB) {
            if (int c = PlusGrandDAbord(ca.contient, cb.contient))
                return c;
            if (int c = PlusGrandDAbord(ca.commence, cb.commence))
                return c;
        }
    }
    // 5. The tokens of a reference of several words: all found first, then more found.
    if (jetons.Taille() > 1) {
        if (int c = PlusGrandDAbord(ca.tousJetons, cb.tousJetons))
            return c;
        if (int c = PlusGrandDAbord(ca.nombreJetons, cb.nombreJetons))
            return c;
    }
    // 6 to 8. Three marks that put a form after the others.
    if (int c = FauxDAbord(fa.PredicatForme4(), fb.PredicatForme4()))
        return c;
    if (int c = FauxDAbord(fa.EstACensurer(), fb.EstACensurer()))
        return c;
    if (int c = FauxDAbord(fa.PredicatForme7(), fb.PredicatForme7()))
        return c;
    // 9. The preferred category first, when there is one.
    if (categoriePreferee != 0) {
        auto const prefere = static_cast<unsigned int>(categoriePreferee);
        if (int c = PlusGrandDAbord(fa.DonneNoCateg() == prefere, fb.DonneNoCateg() == prefere))
            return c;
    }
    // 10. A mark that puts a form first.
    if (int c = PlusGrandDAbord(fa.PredicatForme6(), fb.PredicatForme6()))
        return c;
    // 11. See CleEtape11.
    if (int c = PlusPetitDAbord(CleEtape11(fa), CleEtape11(fb)))
        return c;
    // 12. The more frequent first; see CleEtape12.
    if (int c = PlusGrandDAbord(CleEtape12(fa), CleEtape12(fb)))
        return c;
    // 13. A last mark that puts a form after the others.
    return FauxDAbord(fa.PredicatForme8(), fb.PredicatForme8());
}

CompareInfoFormeDico::ClesTexte &CompareInfoFormeDico::EntreeTexte(nbk::ChaineN const &texte) const
{
    auto const trouve = clesParTexte.find(texte.Prete());
    if (trouve != clesParTexte.end())
        return trouve->second;
    nbk::ChaineN const &garde = textesCles.emplace_back(texte);
    return clesParTexte.emplace(garde.Prete(), ClesTexte()).first->second;
}

CompareInfoFormeDico::ClesTexte const &CompareInfoFormeDico::DonneClesTexte(nbk::ChaineN const &texte) const
{
    ClesTexte &cles = EntreeTexte(texte);
    if (cles.etapesPretes)
        return cles;
    cles.niveauEgalite = NiveauEgalite(texte, reference);
    cles.contient = Score([&](Malgray o) { return texte.ContientMotEntier(reference, nullptr, 0, o); });
    cles.commence = Score([&](Malgray o) { return texte.CommencePar(reference, o); });
    if (jetons.Taille() > 1) {
        JetonsTrouves const j = CompteJetons(jetons, texte);
        cles.tousJetons = j.tous;
        cles.nombreJetons = j.nombre;
    }
    cles.etapesPretes = true;
    return cles;
}

std::string const &CompareInfoFormeDico::DonneTexteTri(nbk::ChaineN const &texte) const
{
    ClesTexte &cles = EntreeTexte(texte);
    if (!cles.texteTriPret) {
        cles.texteTri = nbk::TriChaineNLocale::PrepareTri(texte);
        cles.texteTriPret = true;
    }
    return cles.texteTri;
}

void CompareInfoFormeDico::InitComparateursPourLangue() const
{
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        comparateursLangues.InsereOuRemplace(module->DonneLangue(),
                                             module->CreeComparateurInfoFormeDico(*contexte, *this));
}

nbk::ListeT<CompareInfoFormeDico::PositionJeton>
CompareInfoFormeDico::PositionsJetonsDansTexte(nbk::ListeC<nbk::ChaineN> const &jetons, nbk::ChaineN const &texte)
{
    constexpr Malgray kOptions = kNiveaux[3];
    nbk::ListeT<PositionJeton> positions(jetons.Taille() == 0 ? 1 : jetons.Taille());
    for (nbk::ChaineN const &jeton : jetons) {
        PositionJeton p{kPasTrouve, false};
        std::size_t debut = 0;
        nbk::ChaineN::Plage plage{};
        while (debut <= texte.Longueur() && texte.ContientMotEntier(jeton, &plage, debut, kOptions)) {
            bool const prise = positions.Contient([&](PositionJeton const &q) { return q.position == plage.position; });
            if (!prise) {
                p.position = plage.position;
                break;
            }
            debut = plage.position + 1;
        }
        positions.Ajoute(p);
    }
    return positions;
}

} // namespace rdico
