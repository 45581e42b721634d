#include "libparlance/articles/PagesMultiMots.h"

#include <algorithm>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"

namespace {

using Element = XMLGenerateurMultiMotsImpl::ElementMultiMots;

// Locutions, definitions, faulty constructions and co-occurrences: one entry per
// text whatever the word it comes from.
bool TypeIgnoreIdMot(XMLGenerateurMultiMotsImpl::eTypeElementMultiMots type)
{
    // Types 6 and 7 are definitions too: the stored values go beyond the named ones.
    switch (static_cast<int32_t>(type)) {
    case 3: case 4: case 6: case 7: case 8: case 9:
        return true;
    default:
        return false;
    }
}

// The label of the types whose category is their type, else null. For the
// translators: "Catégorie possible dans les résultats de la recherche multimots".
ChaineLocalisable const *CategDuType(XMLGenerateurMultiMotsImpl::eTypeElementMultiMots type)
{
    static constexpr ChaineLocalisable kLocution("locution", "", "LingL");
    static constexpr ChaineLocalisable kFautive("construction à proscrire", "", "LingL");
    static constexpr ChaineLocalisable kCombi("cooccurrence", "", "LingL");
    switch (type) {
    case 3: return &kLocution;
    case 4: return &kFautive;
    case 9: return &kCombi;
    default: return nullptr;
    }
}

DLocale LocalePourLangue(eLangue langue)
{
    return langue == eLangue::Anglais ? DLocale(DLocale::kAnglaisCanada) : DLocale(DLocale::kFrancaisCanada);
}

} // namespace

XMLGenerateurMultiMots::~XMLGenerateurMultiMots() = default;

Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine)
    : langue(langue), type(type), chaine(std::move(chaine))
{
}

Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, eSousTypeElementMultiMots sousType,
                          UniChaine chaine)
    : langue(langue), type(type), sousType(sousType), chaine(std::move(chaine))
{
}

Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, eSousTypeElementMultiMots sousType,
                          UniChaine chaine, UniChaine clePrimaireMot, UniChaine clePrimaireMotFlexion,
                          UniChaine fragment, UniChaine ouvrageRedirection, UniChaine surlignesRedirection,
                          uint32_t noCombi)
    : langue(langue), type(type), sousType(sousType), chaine(std::move(chaine)),
      clePrimaireMot(std::move(clePrimaireMot)), clePrimaireMotFlexion(std::move(clePrimaireMotFlexion)),
      fragment(std::move(fragment)), ouvrageRedirection(std::move(ouvrageRedirection)),
      surlignesRedirection(std::move(surlignesRedirection)), noCombi(noCombi)
{
}

Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine, UniChaine clePrimaireMot,
                          UniChaine clePrimaireMotFlexion, UniChaine fragment, IdMot idMot,
                          UniChaine ouvrageRedirection, UniChaine surlignesRedirection)
    : langue(langue), type(type), chaine(std::move(chaine)), clePrimaireMot(std::move(clePrimaireMot)),
      clePrimaireMotFlexion(std::move(clePrimaireMotFlexion)), fragment(std::move(fragment)), idMot(std::move(idMot)),
      ouvrageRedirection(std::move(ouvrageRedirection)), surlignesRedirection(std::move(surlignesRedirection))
{
}

Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine, UniChaine categ,
                          UniChaine categCourte, UniChaine clePrimaireMot, UniChaine clePrimaireMotFlexion,
                          UniChaine fragment, IdMot idMot, int32_t categInterne, bool prefixe, bool suffixe,
                          UniChaine ouvrageRedirection, UniChaine surlignesRedirection)
    : langue(langue), type(type), chaine(std::move(chaine)), categ(std::move(categ)),
      categCourte(std::move(categCourte)), clePrimaireMot(std::move(clePrimaireMot)),
      clePrimaireMotFlexion(std::move(clePrimaireMotFlexion)), fragment(std::move(fragment)), idMot(std::move(idMot)),
      categInterne(categInterne), ouvrageRedirection(std::move(ouvrageRedirection)),
      surlignesRedirection(std::move(surlignesRedirection)), prefixe(prefixe), suffixe(suffixe)
{
}

UniChaine Element::PreteCateg(ContexteLocalisation const &contexte) const
{
    if (ChaineLocalisable const *texte = CategDuType(type))
        return Localiser(*texte, contexte, LocalePourLangue(langue));
    return categ;
}

UniChaine Element::PreteCategCourte(ContexteLocalisation const &contexte) const
{
    if (ChaineLocalisable const *texte = CategDuType(type))
        return Localiser(*texte, contexte, LocalePourLangue(langue));
    return categCourte;
}

void Element::MetsTypeEtatRectificationSelonMasque(uint32_t masqueFormat)
{
    if (masqueFormat & 0x40)
        etatRectification = kterGraphieTraditionnelle;
    else if (masqueFormat & 0x80)
        etatRectification = kterGraphieRectifiee;
}

bool Element::operator==(ElementMultiMots const &autre) const
{
    if (type != autre.type || sousType != autre.sousType)
        return false;
    if (!chaine.Egal(autre.chaine) || !categ.Egal(autre.categ))
        return false;
    if (dicoPerso != autre.dicoPerso || fautif != autre.fautif || exact != autre.exact || censuray != autre.censuray)
        return false;
    if (idMot.no == autre.idMot.no && idMot.mot == autre.idMot.mot)
        return true;
    return TypeIgnoreIdMot(type);
}

bool Element::operator<(ElementMultiMots const &autre) const
{
    if (!chaine.Egal(autre.chaine))
        return chaine.Compare(autre.chaine) < 0;
    if (!categ.Egal(autre.categ))
        return categ.Compare(autre.categ) < 0;
    if (type != autre.type)
        return type < autre.type;
    if (sousType != autre.sousType)
        return sousType < autre.sousType;
    if (TypeIgnoreIdMot(type))
        return false;
    if (idMot.no != autre.idMot.no)
        return idMot.no < autre.idMot.no;
    return idMot.mot < autre.idMot.mot;
}

void XMLGenerateurMultiMotsImpl::ListeMultiMots::AjouteElement(ElementMultiMots const &element)
{
    auto const [place, ajoute] = elements.insert(element);
    if (ajoute)
        return;
    // The set's elements are constant; the merged entry replaces the one held (the
    // order is the same, so the place is too).
    ElementMultiMots fusion = *place;
    fusion.AjouteSurlignements(element.PreteSurlignements());
    auto const suivant = elements.erase(place);
    elements.insert(suivant, std::move(fusion));
}

bool XMLGenerateurMultiMotsImpl::ListeMultiMots::operator==(ListeMultiMots const &autre) const
{
    return type == autre.type && elements.size() == autre.elements.size() &&
           std::equal(elements.begin(), elements.end(), autre.elements.begin());
}

XMLGenerateurMultiMotsImpl::XMLGenerateurMultiMotsImpl(ContextePerso &contexte) : XMLGenerateurOuvrageImpl(contexte)
{
}

XMLGenerateurMultiMotsImpl::XMLGenerateurMultiMotsImpl(ContextePerso &contexte, UniChaine const &chaineRecherchee)
    : XMLGenerateurOuvrageImpl(contexte, chaineRecherchee)
{
}

XMLGenerateurMultiMotsImpl::~XMLGenerateurMultiMotsImpl() = default;

CleGenerateurMultiMots::ObjetPossede::~ObjetPossede() = default;

CleGenerateurMultiMots::CleGenerateurMultiMots(UniChaine chaine, InterfaceRovavo_OptionRecherche option,
                                               nbk::TableTriee<UniChaine, UniChaine> options, uint64_t valeur,
                                               std::unique_ptr<ObjetPossede> objet)
    : chaine(std::move(chaine)), option(option), options(std::move(options)), valeur(valeur), objet(std::move(objet))
{
}

CleGenerateurMultiMots::CleGenerateurMultiMots(CleGenerateurMultiMots const &autre)
    : chaine(autre.chaine), option(autre.option), options(autre.options), valeur(autre.valeur),
      objet(autre.objet ? autre.objet->Clone() : nullptr)
{
}

CleGenerateurMultiMots &CleGenerateurMultiMots::operator=(CleGenerateurMultiMots const &autre)
{
    if (this != &autre) {
        CleGenerateurMultiMots copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

CleGenerateurMultiMots::~CleGenerateurMultiMots() = default;

UniChaine XMLGenerateurMultiMotsImpl::IdentifiantOuvrage() const
{
    return EstSlmtMotInconnu() && ProvientDeMotInconnu() ? UniChaine(u"def") : UniChaine(u"multimot");
}
