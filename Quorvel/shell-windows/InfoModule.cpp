/*
 * Builds the records of the two language modules and turns them into text. CreeListeModules
 * creates both records, and each constructor takes a snapshot of its module's state from the
 * modules-state source; nothing refreshes it later. DonneResumeModules then walks the list, takes
 * each record's text from DonneTexteEtat and chooses the markup from the same flags.
 */
#include "Quorvel/shell-windows/InfoModule.h"

#include <QString>
#include <QStringList>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "Quorvel/shell-windows/SourceEtatModules.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/personal/PrefsLing.h"
#include "libcorekit/settings/Localisation.h"

namespace {

// (major, minor, build) compared major first.
bool VersionPlusPetiteModules(int majeur, int mineur, int build, _typVersion const &autre)
{
    // The first part that differs decides: 1.2.9 is lower than 1.3.0, and 2.0.0 is not lower than
    // 1.9.9. Equal versions give false.
    if (majeur != autre.majeur)
        return majeur < autre.majeur;
    if (mineur != autre.mineur)
        return mineur < autre.mineur;
    return build < autre.build;
}

} // namespace

InfoModule::InfoModule(int index, UniChaine const &nom, UniChaine const &description, ImageCommune const &image)
    : index(index), nom(nom), description(description), image(image)
{
    SourceEtatModules const &source = DonneSourceEtatModules();
    // The cast checks no range, so the index must be one that CreeListeModules uses: 0 gives
    // language 1, 1 gives language 2.
    eLangue const langue = static_cast<eLangue>(index + 1);
    installe = source.EstInstallay(langue);
    if (installe) {
        _typVersion const version = source.DonneVersionModule(langue);
        versionMajeure = version.majeur;
        versionMineure = version.mineur;
        versionBuild = version.build;
    }
    libparlance::TableErreursChargement const erreurs = source.DonneErreursChargement();
    // A null result means that no module was refused, and endommage keeps its false.
    if (nbk::ListeC<eLangue> const *endommagees = erreurs.DonneValeur(libparlance::kErreurModuleRefuse))
        for (eLangue const l : *endommagees)
            if (l == langue)
                endommage = true;
    _typVersion const moteur = source.DonneVersionMoteur();
    // The build is left out: with an engine at 1.1.1, a module at 1.1.0 is compatible and also
    // ancien. A module that is not installed is compared as 0.0.0.
    compatible = versionMajeure == moteur.majeur && versionMineure == moteur.mineur;
    ancien = installe && VersionPlusPetiteModules(versionMajeure, versionMineure, versionBuild, moteur);
}

UniChaine InfoModule::DonneVersion() const
{
    return UniChaine(QStringLiteral("%1.%2.%3").arg(versionMajeure).arg(versionMineure).arg(versionBuild));
}

UniChaine InfoModule::DonneTexteEtat() const
{
    QString etat;
    // Installation is tested first because a module that is not installed carries version 0.0.0
    // and would usually pass for incompatible. A module both incompatible and damaged reads
    // "incompatible"; ancien has no word of its own, so an older compatible module reads
    // "installé".
    if (!installe)
        etat = TraduisPourApplication("non installé");
    else if (!compatible)
        etat = TraduisPourApplication("incompatible");
    else if (endommage)
        etat = TraduisPourApplication("endommagé");
    else
        etat = TraduisPourApplication("installé");
    QString const modele = TraduisPourApplication("{1} {2} ({3})");
    // With the untranslated model, a sound English module at 1.1.0 gives "Anglais 1.1.0
    // (installé)".
    return UniChaine(RemplaceParametresNumerotes(modele, {QString(nom), QString(DonneVersion()), etat}));
}

bool FrancaisEnPremierDansListeModules(bool francaisActif, bool anglaisActif, bool multilingue,
                                       eLangue langueInterface)
{
    // With both languages active and no multilingual preference, English comes first even under a
    // French interface; the interface language counts only for multilingual preferences.
    return (francaisActif && !anglaisActif) || (multilingue && langueInterface == eLangue::Francais);
}

ListeModules CreeListeModules(PrefsLingPub const &prefs)
{
    auto francais = std::make_unique<InfoModule>(
        0, UniChaine(QString(TraduisPourApplication("Français"))),
        UniChaine(QString(TraduisPourApplication(
            "Un correcteur linguistique, typographique et stylistique pour corriger vos textes français en "
            "harmonie avec votre Module Anglais, de multiples dictionnaires riches et puissants pour trouver le "
            "mot juste, et des guides expliquant les règles du français."))),
        ImageCommune(UniChaine(u":/Images/ModuleFrancais.png")));
    auto anglais = std::make_unique<InfoModule>(
        1, UniChaine(QString(TraduisPourApplication("Anglais"))),
        UniChaine(QString(TraduisPourApplication(
            "Un correcteur linguistique, typographique et stylistique pour corriger vos textes anglais en "
            "harmonie avec votre Module Français, de multiples dictionnaires riches et puissants pour trouver le "
            "mot juste, et des guides expliquant les règles de l’anglais."))),
        ImageCommune(UniChaine(u":/Images/ModuleAnglais.png")));
    bool const francaisDabord = FrancaisEnPremierDansListeModules(
        prefs.LangueEstActive(eLangue::Francais), prefs.LangueEstActive(eLangue::Anglais), prefs.DonneEstMultilingue(),
        Traductions::DonneLanguePourApplicationCourante());
    // The records are held by unique_ptr, which cannot be copied, so they are moved in one by one;
    // francais and anglais are null afterwards.
    ListeModules liste;
    if (francaisDabord) {
        liste.push_back(std::move(francais));
        liste.push_back(std::move(anglais));
    } else {
        liste.push_back(std::move(anglais));
        liste.push_back(std::move(francais));
    }
    return liste;
}

UniChaine DonneResumeModules(ListeModules const &liste)
{
    QStringList lignes;
    lignes.append(QStringLiteral("%1 %2\n").arg(QString(TraduisPourApplication("Quorvel français-anglais")),
                                                QString(DonneNomVersion())));
    for (std::unique_ptr<InfoModule> const &module : liste) {
        QString const etat = module->DonneTexteEtat();
        QString ligne = QStringLiteral("• ");
        // Same order of tests as in DonneTexteEtat, so that colour and state word agree; a change
        // to one needs the same change in the other.
        if (!module->installe)
            ligne += QStringLiteral("<gris>") + etat + QStringLiteral("</gris>");
        else if (!module->compatible || module->endommage)
            ligne += QStringLiteral("<r>") + etat + QStringLiteral("</r>");
        else
            ligne += etat;
        lignes.append(ligne);
    }
    return UniChaine(lignes.join(u'\n'));
}
