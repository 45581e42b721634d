// Saving, loading, comparing and converting the catalogue together with its
// language objects.

#include <exception>

#include <QLoggingCategory>

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/ConteneurPrefs.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

Q_LOGGING_CATEGORY(lcChargementReglages, "quorvel.parlance.reglages")

// Mother-tongue values: not answered, French, another language.
constexpr int kLangueMaternelleNonRepondue = 0;
constexpr int kLangueMaternelleFrancais = 2;
constexpr int kLangueMaternelleAutre = 8;
// Display language: not chosen, the system's.
constexpr int kLangueAffichageAucune = 0;
constexpr int kLangueAffichageSysteme = 1;
// What a comparison adds when the other side is not shaped like this catalogue.
constexpr unsigned int kImpactStructureDifferente = 0x40;

// Written by older versions only: read by the mother tongue's conversion, never
// written again.
constexpr char16_t kCleNonFrancophone[] = u"reglages.auteur.nonFrancophone";
constexpr char16_t kCleExclureTexteVigimel[] = u"vigimel/exclureTexte";
constexpr char16_t kCleTexteAExclureVigimel[] = u"vigimel/texteAExclure";
constexpr char16_t kCleLocaleAffichage[] = u"preferences/interfaceGenerale/localeAffichage";
constexpr char16_t kCleDossierEtatsCorrection[] = u"preferences/correcteur/caches/cheminDossier";

} // namespace

void ReglagesLing::Serialise(boost::property_tree::ptree &arbre, bool sousRacineSeulement) const
{
    Reglages::Serialise(arbre, sousRacineSeulement);
    for (ReglagesMonolingues *langue : DonneReglagesMonolingues())
        langue->Serialise(arbre, sousRacineSeulement);
}

void ReglagesLing::Serialise(ConteneurPrefs *conteneur, eFiltreSerialisation filtre, bool) const
{
    // The language objects' settings hang under panels that are only placed in
    // the window's tree later: with the ancestor test most of them would be lost.
    Reglages::Serialise(conteneur, filtre, false);
    for (ReglagesMonolingues *langue : DonneReglagesMonolingues())
        langue->Serialise(conteneur, filtre, false);
}

void ReglagesLing::Deserialise(boost::property_tree::ptree const &arbre)
{
    Reglages::Deserialise(arbre);
    for (ReglagesMonolingues *langue : DonneReglagesMonolingues())
        langue->Deserialise(arbre);
}

void ReglagesLing::Deserialise(ConteneurPrefs *conteneur)
{
    Reglages::Deserialise(conteneur);
    for (ReglagesMonolingues *langue : DonneReglagesMonolingues())
        langue->Deserialise(conteneur);
    ConvertisReglageLangueMaternelle(conteneur);
    ConvertisReglageExclureTexteVigimel(conteneur);
    ValideLangueAffichage();

    Reglage *dossier = ReglagePourCle(UniChaine(kCleDossierEtatsCorrection));
    ContextePerso const *contexte = DonneContextePerso();
    if (dossier == nullptr || contexte == nullptr)
        return;
    UniChaine const actuel = dossier->ValeurChaine();
    if (!actuel.EstVide() && RoutinesRepertoire::RepertoireExiste(actuel))
        return;
    try {
        dossier->MetsValeur(UniChaine(EmplacementFichiers::RepDocumentsTravail(*contexte)));
    } catch (std::exception const &e) {
        // The user has been told the personal folder is unknown; loading goes on
        // with the stored value.
        qCWarning(lcChargementReglages) << "No working-documents folder for the correction states:" << e.what();
    }
}

void ReglagesLing::ConvertisReglageLangueMaternelle(ConteneurPrefs *conteneur)
{
    Reglage *langueMaternelle = ReglageLangueMaternelle();
    if (conteneur == nullptr || langueMaternelle == nullptr ||
        langueMaternelle->ValeurEntier() != kLangueMaternelleNonRepondue)
        return;
    // An integer the setting refused (0 among them) still says the question was
    // answered: with a language the choices do not name.
    int stocke = 0;
    if (conteneur->DonneEntier(langueMaternelle->DonneCle(conteneur->DonneSeparateur()), stocke)) {
        langueMaternelle->MetsValeur(kLangueMaternelleAutre);
        return;
    }
    bool nonFrancophone = false;
    if (conteneur->DonneBooleen(conteneur->ConvertisCle(UniChaine(kCleNonFrancophone), u'.'), nonFrancophone))
        langueMaternelle->MetsValeur(nonFrancophone ? kLangueMaternelleAutre : kLangueMaternelleFrancais);
}

void ReglagesLing::ConvertisReglageExclureTexteVigimel(ConteneurPrefs *conteneur)
{
    Reglage *exclure = ReglagePourCle(UniChaine(kCleExclureTexteVigimel));
    Reglage *texte = ReglagePourCle(UniChaine(kCleTexteAExclureVigimel));
    if (conteneur == nullptr || exclure == nullptr || texte == nullptr || exclure->ValeurBooleen())
        return;
    char16_t const separateur = conteneur->DonneSeparateur();
    // A stored switch is the user's choice, whatever the list holds.
    bool stocke = false;
    if (conteneur->DonneBooleen(exclure->DonneCle(separateur), stocke))
        return;
    // The list may still stand under its former key, which loading took it
    // from: those words were excluded then and stay excluded.
    ConteneurPrefs::ListeChaines liste;
    bool trouvee = conteneur->DonneListeChaines(texte->DonneCle(separateur), liste);
    UniChaine const ancienne = texte->DonneAncienneCle(separateur);
    if (!trouvee && !ancienne.EstVide())
        trouvee = conteneur->DonneListeChaines(ancienne, liste);
    if (trouvee && liste.Taille() > 0)
        exclure->MetsValeur(true);
}

void ReglagesLing::ValideLangueAffichage()
{
    Reglage *langue = ReglagePourCle(UniChaine(kCleLocaleAffichage));
    if (langue != nullptr && langue->ValeurEntier() == kLangueAffichageAucune)
        langue->MetsValeur(kLangueAffichageSysteme);
}

void ReglagesLing::MetsReglagesLingJSON(UniChaine const &json)
{
    ReglagesDeDefaut();
    DeserialiseDeJSON(json);
}

bool ReglagesLing::Egal(Reglages const &autre) const
{
    auto const *catalogue = dynamic_cast<ReglagesLing const *>(&autre);
    if (catalogue == nullptr || !Reglages::Egal(autre))
        return false;
    std::vector<ReglagesMonolingues *> const miennes = DonneReglagesMonolingues();
    std::vector<ReglagesMonolingues *> const siennes = catalogue->DonneReglagesMonolingues();
    if (miennes.size() != siennes.size())
        return false;
    for (std::size_t i = 0; i < miennes.size(); ++i)
        if (!miennes[i]->Egal(*siennes[i]))
            return false;
    return true;
}

unsigned int ReglagesLing::CalculeChgmtReglages(Reglages const &autre, std::vector<Reglage *> *changes) const
{
    unsigned int impact = Reglages::CalculeChgmtReglages(autre, changes);
    auto const *catalogue = dynamic_cast<ReglagesLing const *>(&autre);
    std::vector<ReglagesMonolingues *> const miennes = DonneReglagesMonolingues();
    if (catalogue == nullptr)
        return impact | kImpactStructureDifferente;
    std::vector<ReglagesMonolingues *> const siennes = catalogue->DonneReglagesMonolingues();
    if (miennes.size() != siennes.size())
        return impact | kImpactStructureDifferente;
    for (std::size_t i = 0; i < miennes.size(); ++i)
        impact |= miennes[i]->CalculeChgmtReglages(*siennes[i], changes);
    return impact;
}
