#include "libparlance/searchcriteria/DescriptionCritere.h"

#include "libcorekit/foundation/OperationUnique.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/OrdreChargement.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

PARLANCE_CHARGE(kOrdreClesOptions) ValeurEnumerationCritere const ValeurEnumerationCritere::Nulle;

namespace {

// The value a new enumerated criterion starts with, by criterion code.
UniChaine const *IdentValeurDefaut(int32_t codeCritere)
{
    switch (codeCritere) {
    case 2: return &kCategorieGrammaticaleVerbe;
    case 4: return &kDomaineEconomie;
    case 5: return &kDonneesEncyclopediquesPays;
    case 10: return &kRegionCanada;
    case 11: return &kNiveauDeLangueFamilier;
    case 12: return &kNombreInvariable;
    case 13: return &kGenreEpicene;
    case 14: return &kGraphieRectifieeOui;
    case 15: return &kPositifNegatifPositif;
    case 16: return &kFortFaibleFort;
    case 19: return &kLangueOrigineLatin;
    default: return nullptr;
    }
}

DescriptionCritere Decris(InfoCritere const &info)
{
    DescriptionCritere d;
    d.ident = *info.ident;
    d.nom = info.etiquette;
    d.etiquette = info.etiquette;
    d.langues = info.langues;
    for (UniChaine const *o : info.operateurs) {
        if (!o) {
            d.operateurs.Ajoute(OperateurCritere(true, UniChaine(), ChaineLocalisable()));
            continue;
        }
        d.operateurs.Ajoute(OperateurCritere(false, *o, EtiquetteOperateur(info, *InfoOperateurPourIdent(*o))));
    }
    d.type = info.type;
    d.minimum = info.minimum;
    d.maximum = info.maximum;
    d.optionsEntree = info.optionsEntree;
    for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(info.code))
        d.valeurs.Ajoute(ValeurEnumerationCritere(ValeurEnumerationCritere::kValeur, v.bloc, *v.ident, v.etiquette,
                                                  v.etiquetteAbregee));
    switch (info.type) {
    case eTypeResultatAttendu::kMot: d.valeurDefaut = ValeurRechercheAvancee::MotVide; break;
    case eTypeResultatAttendu::kChaine: d.valeurDefaut = ValeurRechercheAvancee::ChaineVide; break;
    case eTypeResultatAttendu::kNombre: d.valeurDefaut = ValeurRechercheAvancee::DepuisNombre(0); break;
    case eTypeResultatAttendu::kEnumeration:
        if (UniChaine const *defaut = IdentValeurDefaut(info.code))
            d.valeurDefaut = ValeurRechercheAvancee::DepuisEnumeration(*defaut);
        break;
    }
    if (info.ident == &kCritereMot)
        d.optionsRechercheDefaut.Insere(rdico::AccepteNonAlpha, 1);
    else if (info.ident == &kCritereRime)
        d.optionsRechercheDefaut.Insere(rdico::FusionneSlmtFlexionAvecMemePhonetique, 1);
    else if (info.ident == &kCritereProverbe)
        d.optionsRechercheDefaut.Insere(rdico::SlmtFormeCanonique, 1);
    return d;
}

// A catalogue slot: its guard, its creation function and its list.
nbk::VariableParesseuse<ListeDescriptionsCritere *> gCatalogueAnglais(
    [](std::unique_ptr<ListeDescriptionsCritere> &liste) {
        liste = std::make_unique<ListeDescriptionsCritere>();
        InitialiseDescriptionCritere(*liste);
    });
nbk::VariableParesseuse<ListeDescriptionsCritere *> gCatalogueAutres(
    [](std::unique_ptr<ListeDescriptionsCritere> &liste) {
        liste = std::make_unique<ListeDescriptionsCritere>();
        InitialiseDescriptionCritere(*liste);
    });

DescriptionCritere const gDescriptionVide;

} // namespace

DescriptionCritere::ListeValeurs const &DescriptionCritere::ValeursEnumerations(eLangue langue) const
{
    for (auto const &parLangue : valeursParLangue)
        if (parLangue.first == langue)
            return parLangue.second;
    return valeurs;
}

ValeurEnumerationCritere const &DescriptionCritere::ValeurEnumerationCriterePourIdent(
    UniChaine const &identValeur) const
{
    for (ValeurEnumerationCritere const &v : valeurs)
        if (v.Ident() == identValeur)
            return v;
    return ValeurEnumerationCritere::Nulle;
}

std::shared_ptr<CritereSimpleRechercheAvancee> DescriptionCritere::CreerCritere(
    UniChaine const &regionPreferences) const
{
    auto critere = std::make_shared<CritereSimpleRechercheAvancee>(ident);
    for (OperateurCritere const &o : operateurs)
        if (!o.EstSeparateur()) {
            critere->MetsParametre(kParametreOperateur, ValeurRechercheAvancee::DepuisChaine(o.Ident()));
            break;
        }
    if (!optionsRechercheDefaut.EstVide())
        critere->MetsParametre(kParametreOptionsRecherche,
                               ValeurRechercheAvancee::DepuisOptionsRecherche(optionsRechercheDefaut));
    if (ident == kCritereRegion && !regionPreferences.EstVide())
        critere->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee::DepuisEnumeration(regionPreferences));
    else
        critere->MetsParametre(kParametreResultatAttendu, valeurDefaut);
    return critere;
}

void DescriptionCritere::AjouteValeursParLangue(nbk::ListeT<TriPourLangue> const &tris)
{
    for (TriPourLangue const &tri : tris) {
        ListeValeurs ordonnees(tri.Idents().Taille());
        for (UniChaine const &identValeur : tri.Idents()) {
            if (identValeur.EstVide())
                ordonnees.Ajoute(ValeurEnumerationCritere(ValeurEnumerationCritere::kSeparateur, 0, UniChaine(),
                                                          ChaineLocalisable(), ChaineLocalisable()));
            else
                ordonnees.Ajoute(ValeurEnumerationCriterePourIdent(identValeur));
        }
        valeursParLangue.Ajoute({tri.Langue(), std::move(ordonnees)});
    }
}

void InitialiseDescriptionCritere(ListeDescriptionsCritere &descriptions)
{
    for (InfoCritere const &info : DonneInfosCriteres())
        descriptions.Ajoute(Decris(info));
}

ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(DLocale locale)
{
    auto &emplacement = locale.Langue() == eLangue::Anglais ? gCatalogueAnglais : gCatalogueAutres;
    ListeDescriptionsCritere const *liste = emplacement.Donne();
    static ListeDescriptionsCritere const kVide;
    // Null only once the library is being unloaded.
    return liste ? *liste : kVide;
}

ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte)
{
    return PreteDescriptionsCritereCommun(contexte.DonneLocale());
}

DescriptionCritere const &PreteDescriptionsCritereCommun(DLocale locale, UniChaine const &identCritere)
{
    for (DescriptionCritere const &d : PreteDescriptionsCritereCommun(locale))
        if (d.Ident() == identCritere)
            return d;
    return gDescriptionVide;
}

DescriptionCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte, UniChaine const &identCritere)
{
    return PreteDescriptionsCritereCommun(contexte.DonneLocale(), identCritere);
}

bool DoitChangerLangue(ContextePerso const &contexte, UniChaine const &identCritere)
{
    return (PreteDescriptionsCritereCommun(contexte, identCritere).OptionsEntreeValeur() & kEntreeAutreLangue) != 0;
}

ListeDescriptionsCritere const &PreteDescriptionsCritere(DLocale locale)
{
    return PreteDescriptionsCritereCommun(locale);
}

ListeDescriptionsCritere const &PreteDescriptionsCritere(ContextePerso const &contexte)
{
    return PreteDescriptionsCritereCommun(contexte);
}

DescriptionCritere const &PreteDescriptionsCritere(DLocale locale, UniChaine const &identCritere)
{
    return PreteDescriptionsCritereCommun(locale, identCritere);
}

DescriptionCritere const &PreteDescriptionsCritere(ContextePerso const &contexte, UniChaine const &identCritere)
{
    return PreteDescriptionsCritereCommun(contexte, identCritere);
}
