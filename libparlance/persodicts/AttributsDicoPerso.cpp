/*
 * Implements a tree of attributes: a group holds attributes, and an attribute holds one group of
 * sub-attributes. Trait listing, trait tests and documentation go down this tree by mutual calls
 * between the two classes, and stop at empty groups. The top-level list starts the same walks over
 * its groups. Apart from the tree, an attribute keeps the exchange strings, whose order decides
 * which one is returned when no language mask matches.
 */
#include "libparlance/persodicts/AttributsDicoPerso.h"

#include "libcorekit/foundation/RoutinesChaines.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"

namespace rdico {

namespace {

void Concatene(nbk::ListeC<uint32_t> &dans, nbk::ListeC<uint32_t> const &ajout)
{
    for (uint32_t const t : ajout)
        dans.Ajoute(t);
}

UniChaine Utf8(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// ChaineExportee returns a reference, so its empty answer needs an object that outlives the call.
UniChaine const kChaineNulle;

} // namespace

// ---- AttributsDicoPerso ----

AttributsDicoPerso::AttributsDicoPerso() = default;
AttributsDicoPerso::AttributsDicoPerso(eTypeGroupeAttributs type, Liste liste)
    : typeGroupe(type), attributs(std::move(liste))
{
}
// The special members are defaulted here because the group holds a list of AttributDicoPerso, a
// type that is only declared where the group class is defined in the header.
AttributsDicoPerso::AttributsDicoPerso(AttributsDicoPerso const &) = default;
AttributsDicoPerso::AttributsDicoPerso(AttributsDicoPerso &&) noexcept = default;
AttributsDicoPerso &AttributsDicoPerso::operator=(AttributsDicoPerso const &) = default;
AttributsDicoPerso &AttributsDicoPerso::operator=(AttributsDicoPerso &&) noexcept = default;
AttributsDicoPerso::~AttributsDicoPerso() = default;

void AttributsDicoPerso::MetsListeAttributs(Liste const &liste)
{
    attributs = liste;
}

// Leaves the group's kind and optional flag as they are, so a group that has just been created
// stays GroupeIndefini until they are set otherwise.
void AttributsDicoPerso::AjouteSousAttribut(AttributDicoPerso const &attribut)
{
    attributs.Ajoute(attribut);
}

void AttributsDicoPerso::AjouteSousAttribut(AttributDicoPerso const &attribut, eTypeGroupeAttributs type,
                                            bool estFacultatif)
{
    // The kind and the flag belong to the whole group and not to the added attribute: with
    // repeated calls, the last one decides for all.
    typeGroupe = type;
    facultatif = estFacultatif;
    attributs.Ajoute(attribut);
}

nbk::ListeC<uint32_t> AttributsDicoPerso::TousLesTraitsPossibles() const
{
    nbk::ListeC<uint32_t> traits;
    for (AttributDicoPerso const &a : attributs)
        Concatene(traits, a.TousLesTraitsPossibles());
    return traits;
}

bool AttributsDicoPerso::AdmetTrait(uint32_t t) const
{
    for (AttributDicoPerso const &a : attributs)
        if (a.AdmetTrait(t))
            return true;
    return false;
}

UniChaine AttributsDicoPerso::GenereDocumentation(uint64_t retrait) const
{
    UniChaine texte;
    // The attributes of a group are siblings and share one indentation; only an attribute that
    // prints its own line indents further.
    for (AttributDicoPerso const &a : attributs)
        texte += a.GenereDocumentation(retrait);
    return texte;
}

// ---- AttributDicoPerso ----

AttributDicoPerso::AttributDicoPerso() = default;
AttributDicoPerso::AttributDicoPerso(ChaineLocalisable const &etiquette, uint32_t trait, uint32_t second,
                                     ChaineLocalisable const &explication, UniChaine const &donnee)
    : donnee(donnee), etiquette(etiquette), explication(explication), trait(trait), second(second)
{
}
AttributDicoPerso::AttributDicoPerso(AttributDicoPerso const &) = default;
AttributDicoPerso::AttributDicoPerso(AttributDicoPerso &&) noexcept = default;
AttributDicoPerso &AttributDicoPerso::operator=(AttributDicoPerso const &) = default;
AttributDicoPerso &AttributDicoPerso::operator=(AttributDicoPerso &&) noexcept = default;
AttributDicoPerso::~AttributDicoPerso() = default;

UniChaine AttributDicoPerso::Etiquette(ContextePerso const &contexte) const
{
    UniChaine texte = Localiser(contexte, etiquette);
    nbk::AjusteChainePourInterface(texte);
    return texte;
}

UniChaine AttributDicoPerso::Explication(ContextePerso const &contexte) const
{
    UniChaine texte = Localiser(contexte, explication);
    nbk::AjusteChainePourInterface(texte);
    return texte;
}

// The order of the list matters twice: the first matching mask wins, and the first string is the
// fallback. With masks 1 and 2, asking for 2 gives the second string and asking for 4 gives the
// first. A mask of 0 matches nothing and so also gives the first.
UniChaine const &AttributDicoPerso::ChaineExportee(uint32_t masqueLangue) const
{
    for (ChaineExporteeMasque const &c : chainesExportees)
        if ((c.first & masqueLangue) != 0)
            return c.second;
    return chainesExportees.EstVide() ? kChaineNulle : chainesExportees[0].second;
}

UniChaine const &AttributDicoPerso::ChaineExportee(ContextePerso const &contexte) const
{
    int32_t const langue = static_cast<int32_t>(contexte.DonneLocale().Langue());
    // Shifting a 32-bit value is defined only for 0 to 31, so a language number outside that range
    // becomes the mask 0 and gets the fallback. Language 3, for instance, becomes the mask 8.
    return ChaineExportee(langue >= 0 && langue < 32 ? 1u << langue : 0u);
}

bool AttributDicoPerso::EstUneChaineExportee(UniChaine const &texte) const
{
    for (ChaineExporteeMasque const &c : chainesExportees)
        if (c.second == texte)
            return true;
    return false;
}

void AttributDicoPerso::MetsChaineExportee(UniChaine const &texte, uint32_t masque)
{
    // Setting replaces all earlier strings, it does not add to them.
    chainesExportees.Vide();
    chainesExportees.Ajoute(ChaineExporteeMasque(masque, texte));
}

void AttributDicoPerso::MetsChainesExportees(UniChaine const &a, uint32_t masqueA, UniChaine const &b,
                                             uint32_t masqueB)
{
    chainesExportees.Vide();
    // The string a must go in first, since it is the fallback for languages that neither mask
    // covers.
    chainesExportees.Ajoute(ChaineExporteeMasque(masqueA, a));
    chainesExportees.Ajoute(ChaineExporteeMasque(masqueB, b));
}

void AttributDicoPerso::MetsChainesExportees(UniChaine const &a, UniChaine const &b, uint32_t masque)
{
    // With one mask for both, ChaineExportee returns a for any language; b is still recognised by
    // EstUneChaineExportee and listed in the documentation.
    MetsChainesExportees(a, masque, b, masque);
}

void AttributDicoPerso::AjouteSousAttribut(AttributDicoPerso const &attribut)
{
    sousAttributs.AjouteSousAttribut(attribut);
}

void AttributDicoPerso::AjouteSousAttribut(AttributDicoPerso const &attribut,
                                           AttributsDicoPerso::eTypeGroupeAttributs type, bool facultatif)
{
    sousAttributs.AjouteSousAttribut(attribut, type, facultatif);
}

void AttributDicoPerso::MetsSousAttributs(AttributsDicoPerso const &groupe)
{
    sousAttributs = groupe;
}

nbk::ListeC<uint32_t> AttributDicoPerso::TousLesTraitsPossibles() const
{
    nbk::ListeC<uint32_t> traits = sousAttributs.TousLesTraitsPossibles();
    // A trait of 0 means that the attribute sets none, as a mere heading may. An attribute with
    // trait 5 and sub-attributes 7 and 8 gives 7, 8, 5.
    if (trait != 0)
        traits.Ajoute(trait);
    return traits;
}

bool AttributDicoPerso::AdmetTrait(uint32_t t) const
{
    // Without the test against 0, an attribute that has no trait would admit 0, and the answer
    // would differ from the list built by TousLesTraitsPossibles.
    return (t != 0 && t == trait) || sousAttributs.AdmetTrait(t);
}

// Writes one line with all the exported strings, whatever their language, then the sub-attributes
// one level deeper. With an indentation of 2, strings "a" and "b" give "    - a, b", and a
// sub-attribute "c" follows at six spaces.
UniChaine AttributDicoPerso::GenereDocumentation(uint64_t retrait) const
{
    UniChaine texte;
    uint64_t retraitSous = retrait;
    if (!chainesExportees.EstVide()) {
        for (uint64_t i = 0; i < retrait; ++i)
            texte += Utf8("  ");
        texte += Utf8("- ");
        bool premier = true;
        for (ChaineExporteeMasque const &c : chainesExportees) {
            if (!premier)
                texte += Utf8(", ");
            premier = false;
            texte += c.second;
        }
        texte += Utf8("\n");
        // The level rises only when a line was written: an attribute without exported strings is
        // invisible, and its sub-attributes take its place at the same indentation.
        retraitSous = retrait + 1;
    }
    texte += sousAttributs.GenereDocumentation(retraitSous);
    return texte;
}

// ---- ListeAttributsDicoPerso ----

nbk::ListeC<uint32_t> ListeAttributsDicoPerso::TousLesTraitsPossibles() const
{
    nbk::ListeC<uint32_t> traits;
    for (AttributsDicoPerso const &g : liste)
        Concatene(traits, g.TousLesTraitsPossibles());
    return traits;
}

bool ListeAttributsDicoPerso::AdmetTrait(uint32_t t) const
{
    for (AttributsDicoPerso const &g : liste)
        if (g.AdmetTrait(t))
            return true;
    return false;
}

nbk::ListeC<uint32_t> ListeAttributsDicoPerso::TousLesTraitsCaches() const
{
    nbk::ListeC<uint32_t> traits;
    // Only the kind of the top-level groups is examined. A hidden group gives the traits of its
    // whole subtree, while a hidden group nested under another kind is not picked out.
    for (AttributsDicoPerso const &g : liste)
        if (g.TypeGroupe() == AttributsDicoPerso::GroupeCache)
            Concatene(traits, g.TousLesTraitsPossibles());
    return traits;
}

UniChaine ListeAttributsDicoPerso::GenereDocumentation() const
{
    UniChaine texte;
    // The four spaces of this message match the indentation of 2 passed to the groups below. It
    // depends on the list having no group at all; groups without any exported string simply give
    // an empty text.
    if (liste.EstVide())
        texte += Utf8("    Aucun attribut n’est accepté\n");
    for (AttributsDicoPerso const &g : liste)
        texte += g.GenereDocumentation(2);
    return texte;
}

} // namespace rdico
