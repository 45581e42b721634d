/*
 * Builds, compares, merges and labels the entries of a multi-word search page, and copies the key
 * under which page generators are cached. An entry enters a list through AjouteElement, where
 * operator< decides whether it is new or joins the one already held. The label methods all go
 * through constant tables indexed by the stored type value, then localise the text found. The
 * identifier rule for types is shared by operator== and operator<, so a change to it affects both
 * equality and merging. Highlights gathered by merging are reduced and marked when the text is
 * prepared for display.
 */
#include "libparlance/articles/PagesMultiMots.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

using Element = XMLGenerateurMultiMotsImpl::ElementMultiMots;

// Locutions, definitions, faulty constructions and co-occurrences: one entry per
// text whatever the word it comes from.
bool TypeIgnoreIdMot(XMLGenerateurMultiMotsImpl::eTypeElementMultiMots type)
{
    // Types 6 and 7 are definitions too: the stored values go beyond the named ones.
    switch (static_cast<int32_t>(type)) {
    // Type 5 is absent, so two type 5 entries with the same text but different word identifiers
    // stay apart, while two of type 6 count as one.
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
    // Static storage matters here: the function returns pointers to these labels, which must stay
    // valid after it returns.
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

// Any language other than Anglais, including a value-initialised one that is not Anglais, gets the
// Canadian French locale.
DLocale LocalePourLangue(eLangue langue)
{
    return langue == eLangue::Anglais ? DLocale(DLocale::kAnglaisCanada) : DLocale(DLocale::kFrancaisCanada);
}

// The labels of the element types. For the translators: "Étiquette dans les
// resultats de la recherche multimot" (the translation's label carries the
// accent in its context).
constexpr std::string_view kContexteEtiquette = "Étiquette dans les resultats de la recherche multimot";
// The position in the table is the stored type value, so the order must not change. Slot 0 is a
// placeholder for "none", which EtiquetteDe refuses; value 9, for example, reads "cooccurrence".
constexpr ChaineLocalisable kEtiquettesTypeElement[] = {
    {},
    {"définition", kContexteEtiquette, "Ling"},
    {"synonyme", kContexteEtiquette, "Ling"},
    {"locution", kContexteEtiquette, "Ling"},
    {"construction fautive", kContexteEtiquette, "Ling"},
    {"autre", kContexteEtiquette, "Ling"},
    {"autre", kContexteEtiquette, "Ling"},
    {"autre", kContexteEtiquette, "Ling"},
    {"autre", kContexteEtiquette, "Ling"},
    {"cooccurrence", kContexteEtiquette, "Ling"},
    {"traduction", "Étiquette dans les résultats de la recherche multimot", "Ling"},
};
// Subtypes of elements and of lists share their labels.
constexpr ChaineLocalisable kEtiquettesSousType[] = {
    {},
    {"synonyme", kContexteEtiquette, "LingL"},
    {"hyperonyme", kContexteEtiquette, "LingL"},
    {"hyponyme", kContexteEtiquette, "LingL"},
    {"antonyme", kContexteEtiquette, "LingL"},
    {"traduction", kContexteEtiquette, "LingL"},
    {"traduction", kContexteEtiquette, "LingL"},
};
// Indexed by list type, 1 to 7. These values are numbered separately from the element types: 6 is
// "Cooccurrences" here, whereas co-occurrence is 9 among elements.
constexpr ChaineLocalisable kEtiquettesTypeListe[] = {
    {},
    {"Mot", kContexteEtiquette, "LingL"},
    {"Définitions", kContexteEtiquette, "LingL"},
    {"Locutions", kContexteEtiquette, "LingL"},
    {"Synonymes", kContexteEtiquette, "LingL"},
    {"Analogies", kContexteEtiquette, "LingL"},
    {"Cooccurrences", kContexteEtiquette, "LingL"},
    {"Traductions", kContexteEtiquette, "LingL"},
};

// N is deduced from the table, so the accepted range follows the table's size when a row is added.
// The pointer returned refers into the table, not to a copy.
template <std::size_t N>
ChaineLocalisable const *EtiquetteDe(ChaineLocalisable const (&table)[N], int32_t valeur)
{
    // For the element type table N is 11: values 1 to 10 pass, while 0, 11 and negative values
    // give null.
    if (valeur < 1 || static_cast<std::size_t>(valeur) >= N)
        return nullptr;
    return &table[valeur];
}

// An empty result means "no label for this value", and PreteCategEtiquettePourTri relies on it to
// fall back from the subtype to the type.
template <std::size_t N>
UniChaine EtiquetteLocalisee(ChaineLocalisable const (&table)[N], int32_t valeur, ContextePerso const &contexte,
                             eLangue langue)
{
    ChaineLocalisable const *texte = EtiquetteDe(table, valeur);
    if (!texte)
        return UniChaine();
    return Localiser(contexte, langue, *texte);
}

// Returns a reference and not a copy, so a non-empty argument must outlive the use made of the
// result.
UniChaine const &OuNulle(UniChaine const &nom)
{
    return nom.EstVide() ? kUniChaineNulle : nom;
}

} // namespace

XMLGenerateurMultiMots::~XMLGenerateurMultiMots() = default;

// The members not listed keep the defaults of their declarations, notably a priority of 2 and a
// position of INT32_MAX. In the initialisers, the name inside std::move is the parameter, which
// hides the member.
Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine)
    : langue(langue), type(type), chaine(std::move(chaine))
{
}

Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, eSousTypeElementMultiMots sousType,
                          UniChaine chaine)
    : langue(langue), type(type), sousType(sousType), chaine(std::move(chaine))
{
}

// Sets a combination number but neither category nor word identifier, so PreteCateg gives an empty
// text for these entries unless the type is 3, 4 or 9.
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

// Carries a word identifier but no subtype, which stays 0; the sort label then comes from the
// type.
Element::ElementMultiMots(eLangue langue, eTypeElementMultiMots type, UniChaine chaine, UniChaine clePrimaireMot,
                          UniChaine clePrimaireMotFlexion, UniChaine fragment, IdMot idMot,
                          UniChaine ouvrageRedirection, UniChaine surlignesRedirection)
    : langue(langue), type(type), chaine(std::move(chaine)), clePrimaireMot(std::move(clePrimaireMot)),
      clePrimaireMotFlexion(std::move(clePrimaireMotFlexion)), fragment(std::move(fragment)), idMot(std::move(idMot)),
      ouvrageRedirection(std::move(ouvrageRedirection)), surlignesRedirection(std::move(surlignesRedirection))
{
}

// The one constructor that fills the two category labels, the internal category and the prefix and
// suffix flags; no setter changes them afterwards.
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

// The type's label wins over a stored category: a type 3 entry given "nom" still answers with the
// localised "locution". The language is the entry's, not the interface's.
UniChaine Element::PreteCateg(ContexteLocalisation const &contexte) const
{
    if (ChaineLocalisable const *texte = CategDuType(type))
        return Localiser(*texte, contexte, LocalePourLangue(langue));
    return categ;
}

// Types 3, 4 and 9 have no separate short form, so this gives the same text as PreteCateg for
// them.
UniChaine Element::PreteCategCourte(ContexteLocalisation const &contexte) const
{
    if (ChaineLocalisable const *texte = CategDuType(type))
        return Localiser(*texte, contexte, LocalePourLangue(langue));
    return categCourte;
}

// Same choice as the overload above, but the language itself is passed and the user's context
// settles the locale.
UniChaine Element::PreteCateg(ContextePerso const &contexte) const
{
    if (ChaineLocalisable const *texte = CategDuType(type))
        return Localiser(contexte, langue, *texte);
    return categ;
}

UniChaine Element::PreteCategCourte(ContextePerso const &contexte) const
{
    if (ChaineLocalisable const *texte = CategDuType(type))
        return Localiser(contexte, langue, *texte);
    return categCourte;
}

UniChaine Element::PreteCategEtiquettePourTri(ContextePerso const &contexte) const
{
    // The interface language is used so that entries of different languages group under one label.
    // With type 2, subtype 3 gives "hyponyme", while subtype 0 gives an empty text and leads to
    // "synonyme".
    UniChaine etiquette = XMLGenerateurMultiMotsImpl::EtiquettePourSousTypeElement(
        contexte, sousType, contexte.DonneLocale().Langue());
    if (!etiquette.EstVide())
        return etiquette;
    // The entry's language passed here has no effect, since EtiquettePourTypeElement does not read
    // it; the context alone guides the localisation.
    return Localiser(contexte, XMLGenerateurMultiMotsImpl::EtiquettePourTypeElement(type, langue));
}

XMLGenerateurMultiMotsImpl::EnsembleSurlignements Element::EnleverIntervalleFautifs() const
{
    // Works on a copy, so the entry keeps its full set. With stretches 0 to 10 and 2 to 5, the
    // second is dropped; 0 to 5 and 3 to 8 only overlap, so both stay.
    EnsembleSurlignements gardees = surlignements;
    for (auto p = gardees.begin(); p != gardees.end();) {
        // The end is computed in 64 bits so that a large start plus length cannot overflow a
        // narrower type.
        int64_t const fin = int64_t{p->debut} + p->longueur;
        bool const couverte = std::any_of(gardees.begin(), gardees.end(), [&](PositionSurlignement const &autre) {
            // Comparing addresses keeps a stretch from covering itself. Two distinct positions
            // with the same stretch cover each other, but the first is erased before the second is
            // tested, so one remains.
            return &autre != &*p && autre.debut <= p->debut && int64_t{autre.debut} + autre.longueur >= fin;
        });
        // Erasing from a set invalidates just the erased iterator, and erase returns the next one;
        // advancing p after the erase would be undefined. What an erased stretch covered is also
        // covered by the one that contains it.
        p = couverte ? gardees.erase(p) : std::next(p);
    }
    return gardees;
}

UniChaine Element::PreteChaineAvecSurlignements() const
{
    if (surlignements.empty())
        return XMLGenerateurOuvrageImpl::EchappeChaineBrute(chaine, false, false, false);
    UniChaine surlignee;
    // The positions refer to the raw text, so marking must come before escaping, which can
    // lengthen the text and shift them.
    XMLGenerateurOuvrageImpl::SurligneVedetteAvecListePositionSurlignement(chaine, EnleverIntervalleFautifs(),
                                                                         surlignee, nullptr, nullptr);
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(surlignee, false, false, false);
}

// Bit 0x40 is tested first: a mask of 0xC0 gives the traditional spelling. With neither bit set,
// an earlier state is kept, so this does not reset it.
void Element::MetsTypeEtatRectificationSelonMasque(uint32_t masqueFormat)
{
    if (masqueFormat & 0x40)
        etatRectification = kterGraphieTraditionnelle;
    else if (masqueFormat & 0x80)
        etatRectification = kterGraphieRectifiee;
}

// Language, short category, highlights, frequency and the other unlisted fields do not count:
// entries that differ there are still equal.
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
    // The types were found equal above, so testing this entry's type answers for both and the
    // comparison stays symmetric.
    return TypeIgnoreIdMot(type);
}

// Each key decides only when those before it are equal. The fields read here must not change while
// an entry is in a set, which is why set elements are replaced and not edited.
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
    // Returning false in both directions makes the two entries equivalent: the same locution
    // reached from two words takes one place in a set, while a type 1 text with identifiers 1 and
    // 2 takes two.
    if (TypeIgnoreIdMot(type))
        return false;
    if (idMot.no != autre.idMot.no)
        return idMot.no < autre.idMot.no;
    return idMot.mot < autre.idMot.mot;
}

// On a merge, the new entry's frequency, flags, author and other fields are dropped; just its
// highlights are kept. References and iterators to the entry held before become invalid.
void XMLGenerateurMultiMotsImpl::ListeMultiMots::AjouteElement(ElementMultiMots const &element)
{
    auto const [place, ajoute] = elements.insert(element);
    if (ajoute)
        return;
    // The set's elements are constant; the merged entry replaces the one held (the
    // order is the same, so the place is too).
    ElementMultiMots fusion = *place;
    // The new highlights must be read before the erase below, since the argument may be a
    // reference to the very entry held in this list.
    fusion.AjouteSurlignements(element.PreteSurlignements());
    // The element after the erased one is the exact place of the merged entry, so passing it as a
    // hint spares a second search of the tree.
    auto const suivant = elements.erase(place);
    elements.insert(suivant, std::move(fusion));
}

bool XMLGenerateurMultiMotsImpl::ListeMultiMots::operator==(ListeMultiMots const &autre) const
{
    // The sizes are compared first because this form of std::equal reads the second range without
    // knowing its end. Entries are compared with operator==, so lists whose texts match but whose
    // flags differ are unequal.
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

// Virtual, so that the key's unique_ptr can destroy a derived object through this base.
CleGenerateurMultiMots::ObjetPossede::~ObjetPossede() = default;

// Takes ownership of the object, which may be null.
CleGenerateurMultiMots::CleGenerateurMultiMots(UniChaine chaine, InterfaceRovavo_OptionRecherche option,
                                               nbk::TableTriee<UniChaine, UniChaine> options, uint64_t valeur,
                                               std::unique_ptr<ObjetPossede> objet)
    : chaine(std::move(chaine)), option(option), options(std::move(options)), valeur(valeur), objet(std::move(objet))
{
}

// A unique_ptr cannot be copied, so the object is cloned and the new key owns the clone. A key
// without an object gives a copy without one.
CleGenerateurMultiMots::CleGenerateurMultiMots(CleGenerateurMultiMots const &autre)
    : chaine(autre.chaine), option(autre.option), options(autre.options), valeur(autre.valeur),
      objet(autre.objet ? autre.objet->Clone() : nullptr)
{
}

// The copy is completed before this key is touched, so an exception while cloning leaves it
// unchanged. The second assignment takes an rvalue and selects the move operator, so there is no
// recursion.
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
    // Evaluated at each call from the current results and flag: adding a result to a "def" page
    // turns its identifier into "multimot".
    return EstSlmtMotInconnu() && ProvientDeMotInconnu() ? UniChaine(u"def") : UniChaine(u"multimot");
}

UniChaine const &XMLGenerateurMultiMotsImpl::CstPourTypeElement(eTypeElementMultiMots type)
{
    // The cast carries the number over unchanged, so the two enumerations must keep the same
    // values for the same kinds; the three methods below depend on this too.
    return OuNulle(xmlmm::CstPourTypeElement(static_cast<xmlmm::eTypeElementMultiMots>(type)));
}

UniChaine const &XMLGenerateurMultiMotsImpl::CstPourSousTypeElement(eSousTypeElementMultiMots sousType)
{
    return OuNulle(xmlmm::CstPourSousTypeElement(static_cast<xmlmm::eSousTypeElementMultiMots>(sousType)));
}

UniChaine const &XMLGenerateurMultiMotsImpl::CstPourTypeListe(eTypeListeMultiMots type)
{
    return OuNulle(xmlmm::CstPourTypeListe(static_cast<xmlmm::eTypeListeMultiMots>(type)));
}

UniChaine const &XMLGenerateurMultiMotsImpl::CstPourSousTypeListe(eSousTypeListeMultiMots sousType)
{
    return OuNulle(xmlmm::CstPourSousTypeListe(static_cast<xmlmm::eSousTypeListeMultiMots>(sousType)));
}

// Returns the label unlocalised, by value; a value outside the table gives a default-constructed
// label instead of an error.
ChaineLocalisable XMLGenerateurMultiMotsImpl::EtiquettePourTypeElement(eTypeElementMultiMots type, eLangue)
{
    ChaineLocalisable const *texte = EtiquetteDe(kEtiquettesTypeElement, type);
    return texte ? *texte : ChaineLocalisable();
}

UniChaine XMLGenerateurMultiMotsImpl::EtiquettePourSousTypeElement(ContextePerso const &contexte,
                                                                   eSousTypeElementMultiMots sousType, eLangue langue)
{
    return EtiquetteLocalisee(kEtiquettesSousType, sousType, contexte, langue);
}

UniChaine XMLGenerateurMultiMotsImpl::EtiquettePourSousTypeListe(ContextePerso const &contexte,
                                                                 eSousTypeListeMultiMots sousType, eLangue langue)
{
    // Reads the same table as the element subtypes, so list subtypes 5 and 6 both give
    // "traduction".
    return EtiquetteLocalisee(kEtiquettesSousType, sousType, contexte, langue);
}

UniChaine XMLGenerateurMultiMotsImpl::EtiquettePourTypeListe(ContextePerso const &contexte, eTypeListeMultiMots type,
                                                             eLangue langue)
{
    // List type 2 gives "Définitions"; 0 and 8 fall outside the table and give an empty text.
    return EtiquetteLocalisee(kEtiquettesTypeListe, type, contexte, langue);
}

std::ostream &XMLGenerateurMultiMotsImpl::TraceEnsElement(std::ostream &sortie,
                                                          std::set<ElementMultiMots> const &elements)
{
    bool premier = true;
    for (ElementMultiMots const &e : elements) {
        if (!premier)
            sortie << ',';
        premier = false;
        sortie << "Element(" << static_cast<int32_t>(e.DonneType()) << ',' << to_string(e.PreteChaine()) << ',';
        // The stored category is written because no context is at hand to localise one. A type 1
        // entry "main" with category "nom" and identifier main, 2 gives
        // "Element(1,main,nom,main-2)"; without a category it gives "Element(1,main,main-2)".
        if (!e.PreteCategStockee().EstVide())
            sortie << to_string(e.PreteCategStockee()) << ',';
        sortie << to_string(e.PreteIdMot().mot) << '-' << e.PreteIdMot().no << ')';
    }
    return sortie;
}
