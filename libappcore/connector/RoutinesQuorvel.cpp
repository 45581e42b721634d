#include "libappcore/connector/RoutinesQuorvel.h"

#include <mutex>

#include <QDate>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/OutilsConnexion_p.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/Lancement.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace dossiers_quorvel {

using namespace outils_connexion;

UniChaine CleInstallation(bool parUtilisateur, char16_t const *version = u"12.0")
{
    return EnvironnementConnexion::DonneCleProduit(parUtilisateur, version) + UniChaine(u"/Installation");
}

// Whether the running executable is the main program and lives in `candidat`:
// its own folder is the installation even before the configuration program is
// installed beside it (a staged or copied tree). A test program pointed at a
// folder by its environment is not the main program.
bool EstDossierDuProgrammeCourant(QString const &candidat)
{
    // The running executable does not change: its folder is read once.
    static QString const dossierProgramme = [] {
        QFileInfo const programme(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
        return programme.fileName() == QLatin1String("Quorvel") ? programme.absolutePath() : QString();
    }();
    return !dossierProgramme.isEmpty() && QFileInfo(candidat).canonicalFilePath() == dossierProgramme;
}

bool Essaie(QString const &candidat, UniChaine &dossier, bool programmeCourant = false)
{
    if (candidat.isEmpty())
        return false;
    if (!RoutinesConnexionQuorvel::EstDossierInstallationQuorvel(UniChaine(candidat)) &&
        !(programmeCourant && EstDossierDuProgrammeCourant(candidat)))
        return false;
    UniChaine propre(candidat);
    RoutinesRepertoire::NettoieRepertoire(propre);
    dossier = propre;
    return true;
}

QString Programme()
{
    return RoutinesConnexionQuorvel::DonneDossierQuorvel(false);
}

// The program folder's parent and grand-parent; empty without a program folder.
QString DossierConfiguration()
{
    QString const parent = Parent(Programme());
    return parent.isEmpty() ? QString() : Joins(parent, QStringLiteral("Config"));
}

QString DossierBase()
{
    return Parent(Parent(Programme()));
}

QString SousBase(QString const &chemin)
{
    QString const base = DossierBase();
    return base.isEmpty() ? QString() : Joins(base, chemin);
}

QString DossierDocumentation()
{
    QString const base = DossierBase();
    if (base.isEmpty())
        return {};
    return Joins(base, QStringLiteral("Documents/Documentation-") + QString(DonneLangueEnFormatISO(eLangue::Invalide)) +
                           u'/');
}

// The launch state is 0 or 1040 (also when absent); anything unreadable is not.
bool EtatLancementReussi(UniChaine const &cle)
{
    bool lisible = true;
    std::optional<int64_t> const etat = LisEntier(cle, QStringLiteral("EtatDernierLancement"), &lisible);
    if (!lisible)
        return false;
    return !etat || *etat == 0 || *etat == 1040;
}

} // namespace dossiers_quorvel

namespace RoutinesConnexionQuorvel {

using namespace outils_connexion;
using namespace dossiers_quorvel;

bool EstDossierInstallationQuorvel(UniChaine const &dossier)
{
    for (char16_t const *nom : {u"GesQorv32", u"GesQorv", u"QuorvelConfig"})
        if (FichierExiste(UniChaine(nom), dossier))
            return true;
    return false;
}

bool DonneDossierQuorvelSelonCleRegistre(UniChaine &dossier, bool parUtilisateur)
{
    QString const valeur = parUtilisateur ? LisChaine(CleInstallation(true), QStringLiteral("DossierQuorvelPrive"))
                                          : LisChaine(EnvironnementConnexion::DonneCleRacineProduit(false),
                                                      QStringLiteral("DossierQuorvelPrive"));
    dossier = UniChaine(DossierAbsolu(valeur));
    return !dossier.EstVide();
}

bool ChercheDossierQuorvel(UniChaine &dossier, bool avecAnciennesVersions, bool pourLancement)
{
    bool const sansValeursUtilisateur = pourLancement && EnvironnementConnexion::ProcessusEstRoot();
    if (Essaie(DossierAbsolu(RoutinesGeneralesQt::DonneDossierApplicationCourant()), dossier, true))
        return true;
    UniChaine valeur;
    if (!avecAnciennesVersions && !sansValeursUtilisateur && DonneDossierQuorvelSelonCleRegistre(valeur, true) &&
        Essaie(valeur, dossier))
        return true;
    if (DonneDossierQuorvelSelonCleRegistre(valeur, false) && Essaie(valeur, dossier))
        return true;
    if (!avecAnciennesVersions)
        return false;
    if (!sansValeursUtilisateur) {
        struct Ancienne {
            char16_t const *version;
            char const *valeur;
        };
        static constexpr Ancienne kAnciennes[] = {
            {u"12.0", "DossierQuorvelPrive"}, {u"11.0", "DossierQuorvelPrive"}, {u"10.0", "DossierQuorvelPrive"},
            {u"9.0", "DossierQuorvel"},       {u"8.0", "DossierQuorvel"},       {u"7.0", "DossierQuorvel"},
            {u"6.0", "DossierQuorvel"},       {u"5.0", "DossierQuorvel"},
        };
        for (Ancienne const &a : kAnciennes)
            if (Essaie(DossierAbsolu(LisChaine(CleInstallation(true, a.version), QString::fromLatin1(a.valeur))),
                       dossier))
                return true;
    }
    return Essaie(DossierAbsolu(LisChaine(EnvironnementConnexion::DonneCleRacineProduit(false),
                                          QStringLiteral("DossierQuorvel"))),
                  dossier);
}

UniChaine DonneDossierQuorvel(bool)
{
    UniChaine dossier;
    ChercheDossierQuorvel(dossier, false);
    return dossier;
}

UniChaine DonneDossierQuorvelPourLancement()
{
    UniChaine dossier;
    ChercheDossierQuorvel(dossier, false, true);
    return dossier;
}

UniChemin DonneCheminVersDossierQuorvelInstallayJusquaPrisme()
{
    UniChaine dossier;
    ChercheDossierQuorvel(dossier, true);
    return UniChemin(dossier);
}

UniChemin DonneDossierConfig()
{
    return UniChemin(DossierConfiguration());
}

UniChaine DonneDossierEtNomQuorvel(bool)
{
    QString dossier = Programme();
    if (!dossier.endsWith(u'/'))
        dossier += u'/';
    return UniChaine(dossier + QStringLiteral("Quorvel"));
}

UniChaine DonneDossierUtilisateurQuorvel()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
}

CstConnexionQuorvel::eEtatInstallationQuorvel DonneEtatInstallationQuorvel()
{
    try {
        QString const dossier = Programme();
        UniChaine const programme(Joins(dossier, QStringLiteral("Quorvel")));
        if (dossier.isEmpty() || !QFileInfo(QString(programme)).isFile())
            return CstConnexionQuorvel::kExecutableIntrouvable;
        // The record is read as the installation check does; a program without
        // one still counts as installed.
        CVersionInfo const info(programme, UniChaine(), UniChaine(), false);
        (void)info;
        return DernierLancementReussi() ? CstConnexionQuorvel::kInstallayLancementReussi
                                        : CstConnexionQuorvel::kInstallayLancementEchouay;
    } catch (...) {
        return CstConnexionQuorvel::kAucunEtat;
    }
}

_typVersion TrouveDossierEtDonneInfosVersionQuorvel()
{
    QString const dossier = DonneCheminVersDossierQuorvelInstallayJusquaPrisme();
    if (dossier.isEmpty())
        return {};
    UniChaine const programme(Joins(dossier, QStringLiteral("Quorvel")));
    if (!FichierExiste(programme, UniChaine()))
        return {};
    return CVersionInfo::DonneVersionFichier(programme);
}

bool DernierLancementReussi()
{
    // The main program writes its state under the version's key; older
    // installations left theirs on the root key.
    return EtatLancementReussi(CleInstallation(true)) &&
           EtatLancementReussi(EnvironnementConnexion::DonneCleRacineProduit(true));
}

} // namespace RoutinesConnexionQuorvel

namespace RoutinesQuorvel {

using namespace outils_connexion;
using namespace dossiers_quorvel;

UniChaine DonneCheminAffichageDictionnaires()
{
    // Kept for the program's folder it was found from: a process that moves
    // to another installation (a test's product folder) finds that one's.
    static std::mutex verrou;
    static UniChaine garde;
    static UniChaine gardePour;
    std::lock_guard<std::mutex> g(verrou);
    UniChaine const application = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    if (garde.EstVide() || !(gardePour == application)) {
        garde = UniChaine(SousBase(QStringLiteral("Ling/AffichageDictionnaires")));
        gardePour = application;
    }
    return garde;
}

UniChaine DonneCheminDocumentation()
{
    return UniChaine(DossierDocumentation());
}

void EnregistreEtatLorsAppelQuorvel(int etat)
{
    EcrisEntier(CleInstallation(true), QStringLiteral("EtatDernierLanceOutil"), etat);
}

} // namespace RoutinesQuorvel

namespace RoutinesQuorvelQt {

using namespace outils_connexion;
using namespace dossiers_quorvel;

void AjouteAuElementRecent(UniChemin chemin)
{
    QString const texte = chemin;
    if (texte.isEmpty() || !FichierExiste(chemin, UniChaine()))
        return;
    bool const dossier = QFileInfo(texte).isDir();
    UniChaine const cle =
        dossier ? EnvironnementConnexion::DonneCleProduit(true) : EnvironnementConnexion::DonneCleVorlink(true);
    UniChaine const nom = dossier ? UniChaine(u"ElementsRecents/Dossiers") : UniChaine(u"ElementsRecents/Fichiers");
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLectureEcriture);
    QVariant const lu = prefs.Donne(nom);
    QStringList liste;
    // A value of another type is replaced; empty entries name nothing.
    if (lu.typeId() == QMetaType::QStringList)
        for (QString const &e : lu.toStringList())
            if (!e.isEmpty() && e != texte)
                liste.append(e);
    liste.prepend(texte);
    while (liste.size() > 4)
        liste.removeLast();
    prefs.Mets(nom, QVariant(liste));
}

UniChaine DonneDossierAffichageDictionnaires()
{
    return UniChaine(SousBase(QStringLiteral("Ling/AffichageDictionnaires")));
}

UniChaine DonneDossierDictionnaires()
{
    return UniChaine(SousBase(QStringLiteral("Ling")));
}

UniChaine DonneDossierConfiguration()
{
    return UniChaine(DossierConfiguration());
}

UniChemin DonneCheminMentionsLegales()
{
    return UniChemin(SousBase(QStringLiteral("Documents/Legal.html")));
}

UniChemin DonneCheminNouveautees()
{
    QString const config = DossierConfiguration();
    if (config.isEmpty())
        return {};
    bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
    return UniChemin(Joins(config, francais ? QStringLiteral("Nouveautés.html") : QStringLiteral("What's New.html")));
}

UniChemin DonneCheminModuleDossierTex()
{
    QString const programme = Programme();
    return programme.isEmpty() ? UniChemin() : UniChemin(Joins(programme, QStringLiteral("ZovizezIzE")));
}

UniChaine DonneDossierVisuel()
{
    QString dossier =
        LisChaine(EnvironnementConnexion::DonneCleMaker(false) + UniChaine(u"/visuel"), QStringLiteral("cheminVisuel"));
    if (dossier.isEmpty())
        dossier = Joins(RoutinesRepertoire::DonneDossierProgrammes(true), QStringLiteral("Brenmar/Dodavi intégré"));
    return FichierExiste(UniChaine(dossier), UniChaine()) ? UniChaine(dossier) : UniChaine();
}

UniChaine DonneNomFichierDocumentationSelonLangue(eFichierDocumentation fichier, eLangue langue,
                                                  eTypeDocumentExterne &type)
{
    QString const documentation = DossierDocumentation();
    bool const anglais = langue == eLangue::Anglais;
    switch (fichier) {
    case kLisezMoi:
        type = kDocumentLocal;
        if (documentation.isEmpty())
            return {};
        return UniChaine(
            Joins(Parent(documentation), anglais ? QStringLiteral("Read Me.html") : QStringLiteral("Lisez-moi.html")));
    case kRaccourcis:
        type = kDocumentLocal;
        if (documentation.isEmpty())
            return {};
        return UniChaine(
            Joins(documentation, anglais ? QStringLiteral("Shortcuts.html") : QStringLiteral("Raccourcis.html")));
    }
    return {};
}

UniChemin DonneNomFichierEvaluationSelonLangue(unsigned type)
{
    QString const base = DossierBase();
    if (base.isEmpty())
        return {};
    QString code;
    if (type == 6)
        code = DonneLangueEnFormatISO(eLangue::Invalide);
    else if (type == 2)
        code = QStringLiteral("fr");
    else if (type == 4)
        code = QStringLiteral("en");
    QString const dossier = Joins(base, QStringLiteral("Documents/Evaluation-") + code);
    switch (type) {
    case 6:
        return UniChemin(Joins(dossier, DonneELangueValide(eLangue::Invalide) == eLangue::Francais
                                            ? QStringLiteral("Exemple de texte bilingue.html")
                                            : QStringLiteral("Sample bilingual text.html")));
    case 2:
        return UniChemin(Joins(dossier, QStringLiteral("Demonstration de correction.html")));
    case 4:
        return UniChemin(Joins(dossier, QStringLiteral("Correction Demo.html")));
    default:
        return UniChemin(dossier);
    }
}

int64_t DonneNombreDeJoursAvantDate(int annee, int mois, int jour)
{
    QDate const date(annee, mois, jour);
    if (!date.isValid())
        return 0;
    int64_t const jours = QDate::currentDate().daysTo(date);
    return jours < 0 ? -1 : jours;
}

void EnregistreErreur(int code, UniChaine message)
{
    EcrisEntier(CleInstallation(true), QStringLiteral("DerniereErreur"), code);
    if (JournalAbs *journal = RoutinesGeneralesQt::PreteBoiteNoirePermanente())
        journal->AjouteEntree(message, true, true);
}

} // namespace RoutinesQuorvelQt

namespace RoutinesVorlinkQt {

using namespace outils_connexion;

UniChaine DonneDossierConfiguration()
{
    QString const programmes = RoutinesConnexionVorlink::DonneDossierVorlink(true);
    QString const parent = Parent(programmes);
    // No connector: no folder, rather than a "Config" of the working folder.
    return parent.isEmpty() ? UniChaine() : UniChaine(Joins(parent, QStringLiteral("Config")));
}

} // namespace RoutinesVorlinkQt

bool EnregistreDLLCOM_Quorvel(char16_t const *dll, bool enregistrer, bool)
{
    return EnregistreDLLCOM(dll ? UniChaine(dll) : UniChaine(), enregistrer,
                            RoutinesConnexionQuorvel::DonneDossierQuorvel(false));
}

bool LisBoolContournementQuorvelPourOfficeP400(UniChaine nom)
{
    bool reponse = false;
    PrefsGeneralesQt prefs(dossiers_quorvel::CleInstallation(false), eModeDirect, eAccesLecture);
    QVariant const valeur = prefs.Donne(nom);
    // Only a DWORD of exactly 1: a text "1" or a QWORD does not switch it on.
    if (valeur.typeId() == QMetaType::Int && valeur.toInt() == 1)
        reponse = true;
    bool surcharge = false;
    if (Contournement::LisBool(UniChaine(u"Choix"), nom, surcharge))
        reponse = surcharge;
    return reponse;
}
