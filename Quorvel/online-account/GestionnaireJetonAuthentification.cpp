#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"

#include <string>

#include <QString>
#include <QStringDecoder>

#include "Quorvel/application-core/Appli.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

DJournalisation const kCategorieCompte(u"Compte brenmar");

// The format byte of a stored secret; a byte below the space is a format byte,
// which no text saved before it began with.
constexpr char kFormatTexte = '\x01';

// The kinds whose windows a change of a token's validity concerns (all).
constexpr unsigned int kToutesLesSortes = 31;

// The organisation word does not stand in the same place in the two validity
// entries: that is how they are named.
constexpr char16_t kJetonCompte[] = u"preferences/synchronisation/jetonCompte";
constexpr char16_t kJetonCompteOrganisation[] = u"preferences/synchronisation/jetonCompteOrganisation";
constexpr char16_t kJetonNuage[] = u"preferences/synchronisation/jetonNuage";
constexpr char16_t kJetonNuageOrganisation[] = u"preferences/synchronisation/jetonNuageOrganisation";
constexpr char16_t kJetonNuageValide[] = u"preferences/synchronisation/jetonNuageValide";
constexpr char16_t kJetonNuageValideOrganisation[] = u"preferences/synchronisation/jetonNuageOrganisationValide";
constexpr char16_t kInfosSession[] = u"preferences/synchronisation/infosSession";
constexpr char16_t kInfosSessionOrganisation[] = u"preferences/synchronisation/infosSessionOrganisation";
constexpr char16_t kReformulation[] = u"preferences/synchronisation/reformulation";
constexpr char16_t kReformulationOrganisation[] = u"preferences/synchronisation/reformulationOrganisation";
constexpr char16_t kReformulationValide[] = u"preferences/synchronisation/jetonReformulationValide";
constexpr char16_t kReformulationValideOrganisation[] =
    u"preferences/synchronisation/jetonReformulationValideOrganisation";
constexpr char16_t kSessionReformulation[] = u"preferences/synchronisation/sessionReformulation";
constexpr char16_t kSessionReformulationOrganisation[] =
    u"preferences/synchronisation/sessionReformulationOrganisation";

// The user's preferences, opened afresh for each access so that every store
// sees what the others wrote.
PrefsGeneralesQt PrefsUtilisateur()
{
    return PrefsGeneralesQt(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
}

bool PourOrganisation()
{
    Appli const *const appli = Appli::Instance();
    return appli != nullptr && appli->TravaillePourOrganisation();
}

// A journal line that names the entry, never its value.
void Journalise(eNiveauJournal niveau, char const *debut, QString const &entree, std::string const &suite = {})
{
    std::string ligne = debut;
    ligne += entree.toStdString();
    ligne += suite;
    Journalisation::AjouteEntree(kCategorieCompte, niveau, ligne.c_str());
}

} // namespace

std::unique_ptr<GestionnaireJetonAuthentification> CreeGestionnaireJetonAuthentification()
{
    return std::make_unique<GestionnaireJetonAuthentificationQt>();
}

QByteArray GestionnaireJetonAuthentificationQt::CodeSecret(UniChaine const &texte)
{
    QByteArray octets(1, kFormatTexte);
    octets += QString(texte).toUtf8();
    return octets;
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DecodeSecret(QByteArray const &octets)
{
    if (octets.isEmpty())
        return std::nullopt;
    QByteArrayView texte = octets;
    if (static_cast<unsigned char>(octets.front()) < 0x20) {
        if (octets.front() != kFormatTexte)
            return std::nullopt;
        texte = texte.sliced(1);
    }
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString const decode = decodeur.decode(texte);
    if (decodeur.hasError())
        return std::nullopt;
    return UniChaine(decode);
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::LisEntreeSecrete(Entree const &entree)
{
    QString const nom = QString::fromUtf16(PourOrganisation() ? entree.organisation : entree.simple);
    std::lock_guard<std::mutex> garde(verrou);
    QByteArray octets;
    bool trouve = false;
    if (!DonneMagasinIdentifiants()->Lis(nom, octets, trouve)) {
        Journalise(NiveauErreur, "Problème lecture de jeton : ", nom);
        return std::nullopt;
    }
    if (!trouve)
        return std::nullopt;
    std::optional<UniChaine> texte = DecodeSecret(octets);
    if (!texte.has_value() && !octets.isEmpty())
        Journalise(NiveauErreur, "Jeton illisible : ", nom, " --- " + std::to_string(octets.size()));
    return texte;
}

bool GestionnaireJetonAuthentificationQt::EcrisEntreeSecrete(Entree const &entree, UniChaine const &texte)
{
    QString const nom = QString::fromUtf16(PourOrganisation() ? entree.organisation : entree.simple);
    std::lock_guard<std::mutex> garde(verrou);
    QString raison;
    bool const ecrit = DonneMagasinIdentifiants()->Ecris(nom, CodeSecret(texte), raison);
    std::string const suite = " --- " + std::to_string(texte.Longueur());
    if (ecrit)
        Journalise(NiveauDebug, "Sauvegarde de jeton : ", nom, suite);
    else
        Journalise(NiveauErreur, "Problème sauvegarde de jeton : ", nom, suite + " (" + raison.toStdString() + ")");
    return ecrit;
}

void GestionnaireJetonAuthentificationQt::DetruisEntree(Entree const &entree)
{
    QString const nom = QString::fromUtf16(PourOrganisation() ? entree.organisation : entree.simple);
    std::lock_guard<std::mutex> garde(verrou);
    // Done when the entry no longer exists afterwards: a store may refuse to
    // remove what it does not hold.
    std::shared_ptr<MagasinIdentifiants> const magasin = DonneMagasinIdentifiants();
    QByteArray octets;
    bool trouve = true;
    if (magasin->Efface(nom) || (magasin->Lis(nom, octets, trouve) && !trouve))
        Journalise(NiveauDebug, "Suppression de jeton : ", nom);
    else
        Journalise(NiveauErreur, "Problème suppression de jeton : ", nom);
}

bool GestionnaireJetonAuthentificationQt::LisDrapeau(Entree const &entree)
{
    bool valide = false;
    PrefsGeneralesQt prefs = PrefsUtilisateur();
    return prefs.DonneBooleen(UniChaine(PourOrganisation() ? entree.organisation : entree.simple), valide) && valide;
}

void GestionnaireJetonAuthentificationQt::EcrisDrapeau(Entree const &entree, bool valeur)
{
    if (LisDrapeau(entree) != valeur) {
        // Run later on the main thread, so the refresh sees the new value.
        if (nbk::FileOperations *const principale = nbk::FileOperations::Principale()) {
            principale->LanceBlocOperation([] {
                if (Appli *const appli = Appli::Instance())
                    appli->MetsAJourFenDicoPersoSiOuverte(kToutesLesSortes);
            });
        }
    }
    PrefsGeneralesQt prefs = PrefsUtilisateur();
    prefs.MetsBooleen(UniChaine(PourOrganisation() ? entree.organisation : entree.simple), valeur);
}

namespace {
using Entree = GestionnaireJetonAuthentificationQt::Entree;
constexpr Entree kCompte{kJetonCompte, kJetonCompteOrganisation};
constexpr Entree kNuage{kJetonNuage, kJetonNuageOrganisation};
constexpr Entree kNuageValide{kJetonNuageValide, kJetonNuageValideOrganisation};
constexpr Entree kSession{kInfosSession, kInfosSessionOrganisation};
constexpr Entree kReformu{kReformulation, kReformulationOrganisation};
constexpr Entree kReformuValide{kReformulationValide, kReformulationValideOrganisation};
constexpr Entree kSessionReformu{kSessionReformulation, kSessionReformulationOrganisation};
} // namespace

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneJetonCompte()
{
    return LisEntreeSecrete(kCompte);
}

bool GestionnaireJetonAuthentificationQt::SauveJetonCompte(UniChaine const &jeton)
{
    return EcrisEntreeSecrete(kCompte, jeton);
}

void GestionnaireJetonAuthentificationQt::SupprimeJetonCompte() { DetruisEntree(kCompte); }

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneJetonNuvaris()
{
    return LisEntreeSecrete(kNuage);
}

bool GestionnaireJetonAuthentificationQt::SauveJetonNuvaris(UniChaine const &jeton)
{
    if (!EcrisEntreeSecrete(kNuage, jeton))
        return false;
    MetsJetonNuvarisEstValide(true);
    return true;
}

void GestionnaireJetonAuthentificationQt::SupprimeJetonNuvaris()
{
    DetruisEntree(kNuage);
    MetsJetonNuvarisEstValide(false);
}

bool GestionnaireJetonAuthentificationQt::JetonNuvarisEstValide() const { return LisDrapeau(kNuageValide); }

void GestionnaireJetonAuthentificationQt::MetsJetonNuvarisEstValide(bool valide) const
{
    EcrisDrapeau(kNuageValide, valide);
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneInfosSession()
{
    return LisEntreeSecrete(kSession);
}

bool GestionnaireJetonAuthentificationQt::SauveInfosSession(UniChaine const &infos)
{
    return EcrisEntreeSecrete(kSession, infos);
}

void GestionnaireJetonAuthentificationQt::SupprimeInfosSession() { DetruisEntree(kSession); }

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneJetonReformulation()
{
    return LisEntreeSecrete(kReformu);
}

bool GestionnaireJetonAuthentificationQt::SauveJetonReformulation(UniChaine const &jeton)
{
    if (!EcrisEntreeSecrete(kReformu, jeton))
        return false;
    MetsJetonReformulationEstValide(true);
    return true;
}

void GestionnaireJetonAuthentificationQt::SupprimeJetonReformulation()
{
    DetruisEntree(kReformu);
    MetsJetonReformulationEstValide(false);
}

bool GestionnaireJetonAuthentificationQt::JetonReformulationEstValide() const
{
    return LisDrapeau(kReformuValide);
}

void GestionnaireJetonAuthentificationQt::MetsJetonReformulationEstValide(bool valide) const
{
    EcrisDrapeau(kReformuValide, valide);
}

std::optional<UniChaine> GestionnaireJetonAuthentificationQt::DonneSessionReformulation()
{
    return LisEntreeSecrete(kSessionReformu);
}

bool GestionnaireJetonAuthentificationQt::SauveSessionReformulation(UniChaine const &session)
{
    return EcrisEntreeSecrete(kSessionReformu, session);
}

void GestionnaireJetonAuthentificationQt::SupprimeSessionReformulation() { DetruisEntree(kSessionReformu); }

