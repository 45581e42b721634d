#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"

#include <string>

#include <QByteArray>
#include <QString>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

DJournalisation const kCategorieCompte(u"Compte");

constexpr char16_t kEntreeJetonReformulation[] = u"preferences/synchronisation/reformulation";
constexpr char16_t kEntreeSessionReformulation[] = u"preferences/synchronisation/sessionReformulation";
constexpr char16_t kEntreeJetonReformulationValide[] = u"preferences/synchronisation/jetonReformulationValide";

// The user's preferences, opened afresh for each access so that every store
// sees what the others wrote.
PrefsGeneralesQt PrefsUtilisateur()
{
    return PrefsGeneralesQt(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
}

// A journal line that names the entry, never its value.
void Journalise(eNiveauJournal niveau, char const *debut, char16_t const *entree, std::string const &suite = {})
{
    std::string ligne = debut;
    ligne += QString::fromUtf16(entree).toStdString();
    ligne += suite;
    Journalisation::AjouteEntree(kCategorieCompte, niveau, ligne.c_str());
}

} // namespace

std::unique_ptr<GestionnaireJetonAuthentification> CreeGestionnaireJetonAuthentification()
{
    return std::make_unique<GestionnaireJetonAuthentificationQt>();
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::LisEntreeSecrete(char16_t const *entree)
{
    std::lock_guard<std::mutex> garde(verrou);
    QByteArray octets;
    bool trouve = false;
    if (!DonneMagasinIdentifiants()->Lis(QString::fromUtf16(entree), octets, trouve)) {
        Journalise(NiveauErreur, "Problème lecture de jeton : ", entree);
        return std::nullopt;
    }
    if (!trouve || octets.isEmpty())
        return std::nullopt;
    return UniChaine(QString::fromUtf8(octets));
}

void GestionnaireJetonAuthentificationQt::EcrisEntreeSecrete(char16_t const *entree, UniChaine const &texte)
{
    std::lock_guard<std::mutex> garde(verrou);
    // An empty text reads back as no value, which every caller takes as no
    // token anyway.
    QByteArray const octets = QString(texte).toUtf8();
    QString raison;
    bool const ecrit = DonneMagasinIdentifiants()->Ecris(QString::fromUtf16(entree), octets, raison);
    std::string const suite = " --- " + std::to_string(texte.Longueur());
    if (ecrit)
        Journalise(NiveauDebug, "Sauvegarde de jeton : ", entree, suite);
    else
        Journalise(NiveauErreur, "Problème sauvegarde de jeton : ", entree, suite + " (" + raison.toStdString() + ")");
}

void GestionnaireJetonAuthentificationQt::DetruisEntreeSecrete(char16_t const *entree)
{
    std::lock_guard<std::mutex> garde(verrou);
    if (DonneMagasinIdentifiants()->Efface(QString::fromUtf16(entree)))
        Journalise(NiveauDebug, "Suppression de jeton : ", entree);
    else
        Journalise(NiveauErreur, "Problème suppression de jeton : ", entree);
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneJetonReformulation()
{
    return LisEntreeSecrete(kEntreeJetonReformulation);
}

void GestionnaireJetonAuthentificationQt::SauveJetonReformulation(UniChaine const &jeton)
{
    EcrisEntreeSecrete(kEntreeJetonReformulation, jeton);
    MetsJetonReformulationEstValide(true);
}

void GestionnaireJetonAuthentificationQt::SupprimeJetonReformulation()
{
    DetruisEntreeSecrete(kEntreeJetonReformulation);
    MetsJetonReformulationEstValide(false);
}

bool GestionnaireJetonAuthentificationQt::JetonReformulationEstValide() const
{
    bool valide = false;
    PrefsGeneralesQt prefs = PrefsUtilisateur();
    return prefs.DonneBooleen(UniChaine(kEntreeJetonReformulationValide), valide) && valide;
}

void GestionnaireJetonAuthentificationQt::MetsJetonReformulationEstValide(bool valide) const
{
    PrefsGeneralesQt prefs = PrefsUtilisateur();
    prefs.MetsBooleen(UniChaine(kEntreeJetonReformulationValide), valide);
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneSessionReformulation()
{
    return LisEntreeSecrete(kEntreeSessionReformulation);
}

void GestionnaireJetonAuthentificationQt::SauveSessionReformulation(UniChaine const &session)
{
    EcrisEntreeSecrete(kEntreeSessionReformulation, session);
}

void GestionnaireJetonAuthentificationQt::SupprimeSessionReformulation()
{
    DetruisEntreeSecrete(kEntreeSessionReformulation);
}
