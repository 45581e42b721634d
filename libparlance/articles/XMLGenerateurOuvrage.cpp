/*
 * Reads the parameters of a page link into typed structures and gives access to the shared
 * constants for display mode, content variants and platform names. A structure is filled by groups
 * of parameters: a group is taken whole or not at all, so a partly formed link never leaves half a
 * position. The tooltip structure also translates a type name into its enumerator through a table
 * that has to follow the enumeration. The variant constants themselves belong to
 * XMLGenerateurOuvrageImpl and are only handed on from here.
 */
#include "libparlance/articles/XMLGenerateurOuvrage.h"

#include <array>
#include <optional>
#include <utility>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/constants/VocabulaireOuvrage.h"

namespace {

// By value of ePhylactereTypeContenu, from 1.
constexpr char16_t const *kTypesPhylactere[] = {
    u"locutionAugmentee",
    u"legendePhonetique",
    u"variantePhonetique",
    u"varianteFlexionnelle",
    u"marque",
    u"infoEtymon",
    u"infoLiaison",
    u"infoFrequence",
    u"traductionExemple",
    u"traductionMultiMots",
    u"conjugTablePhonetique",
    u"definitionSens",
    u"defsOuLocsSurlignees",
    u"definitionsMultiples",
    u"definitionsLocutionsSecondaires",
    u"colonnePrecisionsAugmentee",
    u"filtresRA",
    u"filtresMultimot",
    u"prononciations",
    u"explicationSansTraduction",
    u"phonetiqueNonTrouvee",
};

// The values of the keys, or nothing when one of them is absent.
template <std::size_t N>
std::optional<std::array<UniChaine, N>> Valeurs(ParametresLien const &parametres, UniChaine const *const (&cles)[N])
{
    std::array<UniChaine, N> valeurs;
    for (std::size_t i = 0; i < N; ++i) {
        // An empty value still counts as present; only a missing key makes the whole group fail.
        std::optional<UniChaine> v = TrouveValeurParametreDeLien(parametres, *cles[i]);
        if (!v)
            return std::nullopt;
        // Each value keeps the index of its key, which the constructors below rely on when they
        // read by position.
        valeurs[i] = std::move(*v);
    }
    return valeurs;
}

} // namespace

// The enumeration starts at 1 and the table at 0, hence the added one: "marque" stands at index 4
// and gives the value 5. A name inserted in the table without its enumerator at the same place
// would shift the types after it. The match is exact, case included, and an unknown name gives
// ptcAucun.
XMLGenerateurOuvrage::ePhylactereTypeContenu XMLGenerateurOuvrage::DonneTypePhylacterePourChaine(UniChaine const &nom)
{
    for (std::size_t i = 0; i < std::size(kTypesPhylactere); ++i)
        if (nom.Texte() == kTypesPhylactere[i])
            return static_cast<ePhylactereTypeContenu>(i + 1);
    return ptcAucun;
}

// If one of the four parameters is missing, none is used and the members stay as they were
// initialised.
XMLGenerateurOuvrage::InfoCoordonnees::InfoCoordonnees(ParametresLien const &parametres)
{
    using namespace vocabulaireouvrage;
    UniChaine const *const cles[] = {&kParamCoordonnayX, &kParamCoordonnayY, &kParamLargeur, &kParamHauteur};
    if (auto v = Valeurs(parametres, cles)) {
        x = (*v)[0].DonneEntier();
        y = (*v)[1].DonneEntier();
        largeur = (*v)[2].DonneEntier();
        hauteur = (*v)[3].DonneEntier();
    }
}

// Reads two independent groups, so a link may fill the position, the locution, both or neither.
// The first group is stricter than InfoCoordonnees: a link with the four coordinates but no
// element identifier fills nothing from it.
XMLGenerateurOuvrage::InfoLienPhylactere::InfoLienPhylactere(ParametresLien const &parametres)
{
    using namespace vocabulaireouvrage;
    UniChaine const *const cles[] = {&kParamCoordonnayX, &kParamCoordonnayY, &kParamLargeur,   &kParamHauteur,
                                     &kParamPosition,    &kParamTypePhylactere, &kNomParamElementId};
    if (auto v = Valeurs(parametres, cles)) {
        x = (*v)[0].DonneEntier();
        y = (*v)[1].DonneEntier();
        largeur = (*v)[2].DonneEntier();
        hauteur = (*v)[3].DonneEntier();
        positions = (*v)[4].DonneEntier();
        // An unknown type name does not reject the group: the coordinates are kept and the type
        // becomes ptcAucun.
        typeContenu = DonneTypePhylacterePourChaine((*v)[5]);
        identificateur = (*v)[6];
    }
    // The values follow the order of this array, in which the section type comes before the
    // position; changing it means changing the indexes below too.
    UniChaine const *const clesLocution[] = {&kParamIndexLoc, &kParamTypeSection, &kParamPositionLoc};
    if (auto v = Valeurs(parametres, clesLocution)) {
        indexLocution = (*v)[0].DonneEntier();
        typeSection = (*v)[1].DonneEntier();
        posLocution = (*v)[2].DonneEntier();
    }
}

// Only noMots, noDefs and noSens are taken from the source, which is left with empty ones; the
// other members are copied and stay readable there. As the members are listed by hand, a new one
// must be added both here and in the move assignment, or it would silently be lost.
XMLGenerateurOuvrage::InfoLienPhylactere::InfoLienPhylactere(InfoLienPhylactere &&autre) noexcept
    : x(autre.x), y(autre.y), largeur(autre.largeur), hauteur(autre.hauteur), positions(autre.positions),
      typeContenu(autre.typeContenu), fragment(autre.fragment), identificateur(autre.identificateur),
      noMots(std::exchange(autre.noMots, {})), noDefs(std::exchange(autre.noDefs, {})),
      noSens(std::exchange(autre.noSens, {})), indexLocution(autre.indexLocution), posLocution(autre.posLocution),
      typeSection(autre.typeSection)
{
}

// Treats the members as the move constructor does: the three lists are taken and the rest copied.
// Assigning an object to itself changes nothing.
XMLGenerateurOuvrage::InfoLienPhylactere &
XMLGenerateurOuvrage::InfoLienPhylactere::operator=(InfoLienPhylactere &&autre) noexcept
{
    if (this != &autre) {
        x = autre.x;
        y = autre.y;
        largeur = autre.largeur;
        hauteur = autre.hauteur;
        positions = autre.positions;
        typeContenu = autre.typeContenu;
        fragment = autre.fragment;
        identificateur = autre.identificateur;
        noMots = std::exchange(autre.noMots, {});
        noDefs = std::exchange(autre.noDefs, {});
        noSens = std::exchange(autre.noSens, {});
        indexLocution = autre.indexLocution;
        posLocution = autre.posLocution;
        typeSection = autre.typeSection;
    }
    return *this;
}

XMLGenerateurOuvrage::InfoCoordonnees XMLGenerateurOuvrage::DonneInfoCoordonnees(ParametresLien const &parametres)
{
    return InfoCoordonnees(parametres);
}

XMLGenerateurOuvrage::InfoLienPhylactere XMLGenerateurOuvrage::DonneInfoLienPhylactere(ParametresLien const &parametres)
{
    return InfoLienPhylactere(parametres);
}

XMLGenerateurOuvrage::ModeAffichage const XMLGenerateurOuvrage::kModeAffichageCompact("compact", UniChaine::kCodageUTF8,
                                                                                     -1);

XMLGenerateurOuvrage::ModeAffichage const &XMLGenerateurOuvrage::ModeAffichageCompact()
{
    return kModeAffichageCompact;
}

// Covers three variants: the two accepted by EstVarianteDevinerMot and the slide show. A variant
// added to that method therefore counts here as well, while the tooltip variants do not.
bool XMLGenerateurOuvrage::VarianteContenu::EstVarianteDecouverte() const
{
    return EstVarianteDevinerMot() || Egal(XMLGenerateurOuvrageImpl::kVarianteDiaporama);
}

bool XMLGenerateurOuvrage::VarianteContenu::EstVarianteDevinerMot() const
{
    return Egal(XMLGenerateurOuvrageImpl::kVarianteDevinerMot) ||
           Egal(XMLGenerateurOuvrageImpl::kVarianteDevinerMotPatrimoine);
}

// This accessor and the four after it return references to static constants, so no copy is made
// and callers may keep the reference.
XMLGenerateurOuvrage::VarianteContenu const &XMLGenerateurOuvrage::VarianteDevinerMot()
{
    return XMLGenerateurOuvrageImpl::kVarianteDevinerMot;
}

XMLGenerateurOuvrage::VarianteContenu const &XMLGenerateurOuvrage::VarianteDevinerMotPatrimoine()
{
    return XMLGenerateurOuvrageImpl::kVarianteDevinerMotPatrimoine;
}

XMLGenerateurOuvrage::VarianteContenu const &XMLGenerateurOuvrage::VarianteDiaporama()
{
    return XMLGenerateurOuvrageImpl::kVarianteDiaporama;
}

XMLGenerateurOuvrage::VarianteContenu const &XMLGenerateurOuvrage::VariantePhylactere()
{
    return XMLGenerateurOuvrageImpl::kVariantePhylactere;
}

XMLGenerateurOuvrage::VarianteContenu const &XMLGenerateurOuvrage::VariantePhylactereGuide()
{
    return XMLGenerateurOuvrageImpl::kVariantePhylactereGuide;
}

// These names are compared as whole texts, so their lower-case spelling is part of the contract
// with the code that tests the platform.
UniChaine const XMLGenerateurOuvrage::kPlateformeiPad("ipad", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurOuvrage::kPlateformeiPhone("iphone", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurOuvrage::kPlateformeWin("windows", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurOuvrage::kPlateformeLinux("linux", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurOuvrage::kPlateformeMac("mac", UniChaine::kCodageUTF8, -1);

// A value without a case of its own is given the Mac name. A new platform therefore needs a case
// here, since the default branch would otherwise accept it without any sign.
UniChaine const &XMLGenerateurOuvrage::DonneNomPlateforme(typPlateforme plateforme)
{
    switch (plateforme) {
    case plIPad:
        return kPlateformeiPad;
    case plIPhone:
        return kPlateformeiPhone;
    case plWindows:
        return kPlateformeWin;
    case plLinux:
        return kPlateformeLinux;
    default:
        return kPlateformeMac;
    }
}

// The three destructors are defaulted here rather than in the class, so their code is generated
// once, in this file.
XMLGenerateurOuvrage::~XMLGenerateurOuvrage() = default;
XMLGenerateurGuide::~XMLGenerateurGuide() = default;
XMLGenerateurHistorique::~XMLGenerateurHistorique() = default;
