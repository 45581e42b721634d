/*
 * Keeps two process-wide catalogues of criterion descriptions, one for language 2 and one for the
 * other languages, and answers questions about a criterion from them. The locale picks the
 * catalogue, which is filled at its first use, and a linear search by identifier then finds the
 * description. A description turns itself into a criterion with default parameters and localises
 * the labels of its operators and values. Lookups return references into the catalogue or to a
 * static blank object, so callers get no null but must not keep a reference across a rebuild.
 */
#include "libparlance/searchcriteria/DescriptionCritere.h"

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/OrdreChargement.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/OperateurRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

// Handed out by reference when an enumeration identifier is unknown, also while a description is
// being constructed, so it has to exist before the first such lookup.
PARLANCE_CHARGE(kOrdreClesOptions) ValeurEnumerationCritere const ValeurEnumerationCritere::Nulle;

namespace {

// One catalogue instance: its run-once guard and the list it owns.
struct InstanceCatalogueCriteres {
    nbk::OperationUnique garde;
    std::unique_ptr<ListeDescriptionsCritere> liste;

    // The guard must run before the list is read, since the pointer is null until the first fill.
    ListeDescriptionsCritere const &Donne()
    {
        garde([this] {
            auto nouvelle = std::make_unique<ListeDescriptionsCritere>(16);
            InitialiseDescriptionCritere(*nouvelle);
            // The list is filled in a local first, so a fill that throws leaves the member as it
            // was. After a reset of the guard, this assignment destroys the former list and every
            // reference into it.
            liste = std::move(nouvelle);
        });
        return *liste;
    }
};

// A function-local static is constructed at the first call, safely even with several threads, so
// the catalogue does not depend on the initialisation order of other source files.
InstanceCatalogueCriteres &CatalogueCriteresAnglais()
{
    static InstanceCatalogueCriteres instance;
    return instance;
}

// Several languages can share this instance because labels stay localisable strings until a label
// method is given a locale.
InstanceCatalogueCriteres &CatalogueCriteresAutres()
{
    static InstanceCatalogueCriteres instance;
    return instance;
}

// Static so that the reference returned for an unknown criterion stays valid after the call.
DescriptionCritere const &DescriptionCritereVide()
{
    static DescriptionCritere const vide;
    return vide;
}

} // namespace

DescriptionCritere::DescriptionCritere(UniChaine const &ident, ChaineLocalisable nom, ChaineLocalisable etiquette,
                                       ListeOperateurs operateurs, eTypeResultatAttendu type, int valeurMin,
                                       int valeurMax, unsigned int optionsEntree, ListeValeurs valeurs,
                                       ListeTris const &tris, ValeurRechercheAvancee const &valeurDefaut,
                                       TableOptions optionsRechercheDefaut, unsigned int langues)
    : ident(ident), nom(nom), etiquette(etiquette), langues(langues), operateurs(std::move(operateurs)), type(type),
      minimum(valeurMin), maximum(valeurMax), optionsEntree(optionsEntree), valeurs(std::move(valeurs)),
      valeurDefaut(valeurDefaut), optionsRechercheDefaut(std::move(optionsRechercheDefaut))
{
    // Builds one ordered value list per language sort. In this body the names valeurs and
    // operateurs mean the parameters, already moved from, so values are found through the member
    // function, which reads the filled member. The identifiers "b", "", "a" give the value b, a
    // separator, then a; an unknown identifier adds Nulle, so the list keeps one entry per
    // identifier.
    for (TriPourLangue const &tri : tris) {
        ListeValeurs ordonnees(tri.Idents().Taille());
        for (UniChaine const &identValeur : tri.Idents())
            ordonnees.Ajoute(identValeur.EstVide() ? ValeurEnumerationCritere(ValeurEnumerationCritere::kSeparateur)
                                                   : ValeurEnumerationCriterePourIdent(identValeur));
        valeursParLangue.Ajoute({tri.Langue(), std::move(ordonnees)});
    }
}

DescriptionCritere::ListeValeurs const &DescriptionCritere::ValeursEnumerations(eLangue langue) const
{
    // The first sort for the language wins, and a second one for the same language would not be
    // reached. A language without a sort gets the values in their declared order.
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

// Makes an independent criterion at each call, so changing its parameters does not touch the
// shared description.
std::shared_ptr<CritereSimpleRechercheAvancee> DescriptionCritere::CreerCritere(PrefsLingPub const &prefs) const
{
    CritereSimpleRechercheAvancee::TableParametres parametres;
    // The order of declaration matters: the first operator is the default one. A description
    // without operators gives a criterion with no operator entry.
    if (operateurs.Taille() > 0)
        parametres[kParametreOperateur] = ValeurRechercheAvancee(operateurs[0].Ident());
    // Left out when empty, so code that reads the parameters must accept a missing options entry.
    if (optionsRechercheDefaut.Taille() > 0)
        parametres[kParametreOptionsRecherche] = ValeurRechercheAvancee(optionsRechercheDefaut);
    // The result type only supplies a starting value when the description declares none.
    if (valeurDefaut.EstNulle()) {
        switch (type) {
        case eTypeResultatAttendu::kMot: parametres[kParametreResultatAttendu] = ValeurRechercheAvancee::MotVide; break;
        case eTypeResultatAttendu::kChaine:
            parametres[kParametreResultatAttendu] = ValeurRechercheAvancee::ChaineVide;
            break;
        case eTypeResultatAttendu::kNombre: parametres[kParametreResultatAttendu] = ValeurRechercheAvancee(0); break;
        case eTypeResultatAttendu::kEnumeration: {
            // Takes the first value of the order for language 0, or of the declared order when
            // that language has no sort. The choice therefore does not depend on the user's
            // language, but reordering the values changes it.
            ListeValeurs const &neutres = ValeursEnumerations(static_cast<eLangue>(0));
            parametres[kParametreResultatAttendu] =
                neutres.Taille() > 0 ? ValeurRechercheAvancee(neutres[0].Ident()) : ValeurRechercheAvancee();
            break;
        }
        }
    } else if (ident == kCritereRegion) {
        // The region in the preferences replaces the declared default, which remains the fallback
        // when the preference is empty. This branch is reached only if the description declares a
        // default.
        UniChaine const region = prefs.DonneRegionPourRA(static_cast<eLangue>(2));
        parametres[kParametreResultatAttendu] = region.EstVide() ? valeurDefaut : ValeurRechercheAvancee(region);
    } else {
        parametres[kParametreResultatAttendu] = valeurDefaut;
    }
    return std::make_shared<CritereSimpleRechercheAvancee>(ident, std::move(parametres));
}

UniChaine DescriptionCritere::PreteEtiquetteOperateurCritere(ContexteLocalisation const &localisation, DLocale locale,
                                                             UniChaine const &identOperateur) const
{
    for (OperateurCritere const &o : operateurs)
        if (o.Ident() == identOperateur)
            return Localiser(o.Etiquette(), localisation, locale);
    // An unknown operator gives back its identifier, so the caller still has a text to show.
    return identOperateur;
}

UniChaine DescriptionCritere::PreteEtiquetteOperateurCritere(ContextePerso const &contexte,
                                                             UniChaine const &identOperateur) const
{
    return PreteEtiquetteOperateurCritere(contexte.DonneContexteLocalisation(), contexte.DonneLocale(),
                                          identOperateur);
}

UniChaine DescriptionCritere::PreteEtiquetteValeurEnumerationCritere(ContexteLocalisation const &localisation,
                                                                     DLocale locale,
                                                                     UniChaine const &identValeur) const
{
    // Searches the full declared list rather than the order of one language, so a value that a
    // language sort leaves out still gets its label.
    for (ValeurEnumerationCritere const &v : valeurs)
        if (v.Ident() == identValeur)
            return Localiser(v.Etiquette(), localisation, locale);
    return identValeur;
}

UniChaine DescriptionCritere::PreteEtiquetteValeurEnumerationCritere(ContextePerso const &contexte,
                                                                     UniChaine const &identValeur) const
{
    return PreteEtiquetteValeurEnumerationCritere(contexte.DonneContexteLocalisation(), contexte.DonneLocale(),
                                                  identValeur);
}

UniChaine DescriptionCritere::PreteEtiquetteAbregeeValeurEnumerationCritere(ContextePerso const &contexte,
                                                                            UniChaine const &identValeur) const
{
    for (ValeurEnumerationCritere const &v : valeurs)
        if (v.Ident() == identValeur)
            return Localiser(contexte, v.EtiquetteAbregee());
    // Falls back to the identifier, not to the full label.
    return identValeur;
}

ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(DLocale locale)
{
    // Only the catalogue that is asked for gets filled; a locale of language 2 does not build the
    // other one.
    return (locale.Langue() == static_cast<eLangue>(2) ? CatalogueCriteresAnglais() : CatalogueCriteresAutres())
        .Donne();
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
    // A caller that must tell an unknown criterion from a known one has to compare the identifier,
    // since the result is a reference in both cases.
    return DescriptionCritereVide();
}

DescriptionCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte, UniChaine const &identCritere)
{
    return PreteDescriptionsCritereCommun(contexte.DonneLocale(), identCritere);
}

ListeDescriptionsCritere const &PreteDescriptionsCritere(ContextePerso const &contexte)
{
    return PreteDescriptionsCritereCommun(contexte);
}

DescriptionCritere const &PreteDescriptionsCritere(ContextePerso const &contexte, UniChaine const &identCritere)
{
    return PreteDescriptionsCritereCommun(contexte, identCritere);
}

// Gives one sentence for each language the criterion covers whose main dictionaries are present
// but hold no data for it. The result is empty when there is nothing to report.
UniChaine PreteNoteSansDonneesCritere(ContextePerso const &contexte, DescriptionCritere const &description)
{
    struct Langue {
        eLangue langue;
        ChaineLocalisable phrase;
    };
    static Langue const kLangues[] = {
        {eLangue::Francais, {"Pas de données pour ce critère en français : il n’y sélectionne aucun mot.",
                             "note d’un critère de la recherche avancée sans données dans une langue", "Ling"}},
        {eLangue::Anglais, {"Pas de données pour ce critère en anglais : il n’y sélectionne aucun mot.",
                            "note d’un critère de la recherche avancée sans données dans une langue", "Ling"}},
    };
    rdico::GestionnaireRechercheDico const &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    std::u16string note;
    for (Langue const &l : kLangues) {
        // Language codes are bit positions: code 2 gives the mask 4, which is tested against the
        // description's languages and then selects the dictionaries.
        uint32_t const masque = uint32_t(1) << static_cast<uint32_t>(l.langue);
        if ((description.Langues() & masque) == 0)
            continue;
        bool principal = false, donnees = false;
        for (rdico::InterfaceRechercheDico *d : gestionnaire.RecherchesDicos(masque, rdico::GestionnaireRechercheDico::eDicoPrincipal)) {
            principal = true;
            // A source that is not an advanced-search operator counts as a main dictionary without
            // data.
            auto const *operateur = dynamic_cast<OperateurRechercheAvancee const *>(d);
            donnees = donnees || (operateur != nullptr && operateur->ADesDonneesPour(description.Ident()));
        }
        // Without a main dictionary in this language nothing is said, as there is no source to
        // judge by. A single source with data is enough to drop the sentence.
        if (!principal || donnees)
            continue;
        // The space goes in only before a second sentence, so the note neither starts nor ends
        // with one.
        if (!note.empty())
            note += u' ';
        note += std::u16string(UniChaine(Localiser(contexte, l.phrase)));
    }
    return UniChaine(note);
}

bool DoitChangerLangue(ContextePerso const &contexte, UniChaine const &identCritere)
{
    return (PreteDescriptionsCritereCommun(contexte, identCritere).OptionsEntreeValeur() & kEntreeAutreLangue) != 0;
}

// Resets the guards only: the old lists stay until the next access refills each catalogue.
// References to descriptions taken before must not be used after that access.
void ReconstruisCataloguesCriteresPourTests()
{
    CatalogueCriteresAnglais().garde.Reinitialise();
    CatalogueCriteresAutres().garde.Reinitialise();
}
