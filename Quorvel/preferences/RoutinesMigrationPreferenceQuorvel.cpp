/*
 * Copies stored settings from the keys of versions 8 to 11 into the version 12 key, moves them on
 * into the current settings set, and can hold the caller until a first pull ends. A Migration
 * object pairs a source key with the target key and counts refused writes; these go through Ecris,
 * which picks the installed writer or the registry. Guard values under "Installation" keep a
 * finished step from running again. Log lines pass through JournaliseMigration, which holds them
 * while the black box is not ready. The wait runs a nested event loop that a notification, the
 * pull's callback or a timer ends.
 */
#include "Quorvel/preferences/RoutinesMigrationPreferenceQuorvel.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/RoutinesGenerales.h"

using nbk::registre::CleRegistre;
using nbk::registre::ValeurRegistre;
using nbk::registre::kRucheUtilisateur;
using nbk::registre::kSucces;

namespace RoutinesMigrationPreferenceQuorvel {

namespace {

constexpr int kDelaiAttenteNuvarisDefaut = 15000;
int gDelaiAttenteNuvaris = kDelaiAttenteNuvarisDefaut;

// An empty function here means that Ecris uses the registry. Returned by reference, because
// MetsEcrivainMigration replaces this same object.
EcrivainMigration &EcrivainEssai()
{
    static EcrivainMigration ecrivain;
    return ecrivain;
}

// The lines written before the black box is open (the registry migration
// runs first thing in main), kept until it is.
QStringList &JournalEnAttente()
{
    static QStringList lignes;
    return lignes;
}

// Writes at once, so callers first check that the black box is ready; other code should log
// through JournaliseMigration.
void EcrisJournalMigration(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, texte.toUtf8().constData());
}

void VideJournalEnAttente()
{
    if (RoutinesGeneralesQt::PreteBoiteNoirePermanente() == nullptr)
        return;
    // The list is emptied before its lines are written, so no line can be written twice by a later
    // call.
    QStringList const lignes = std::exchange(JournalEnAttente(), {});
    for (QString const &ligne : lignes)
        EcrisJournalMigration(ligne);
}

void JournaliseMigration(QString const &texte)
{
    // While the box is not ready the line is only stored; once 200 lines are waiting, further ones
    // are dropped.
    if (RoutinesGeneralesQt::PreteBoiteNoirePermanente() == nullptr) {
        // A bound, should the box never open.
        if (JournalEnAttente().size() < 200)
            JournalEnAttente() << texte;
        return;
    }
    // Waiting lines go out before the new one, which keeps the log in chronological order.
    VideJournalEnAttente();
    EcrisJournalMigration(texte);
}

// The key of one version below the user hive, "\" separated.
QString CleVersion(char16_t const *version)
{
    QString chemin = QString(EnvironnementConnexion::DonneCleProduit(true, version));
    // Drops everything up to and including the first "/", so "A/B/C" becomes "B/C" and then "B\C".
    // Without any "/", indexOf gives -1, the count is 0 and nothing is removed.
    chemin.remove(0, chemin.indexOf(QLatin1Char('/')) + 1);
    chemin.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return chemin;
}

// A relative path of "/" separated keys joined below a key path.
QString Joins(QString const &base, QString const &relatif)
{
    // Returning the base alone avoids a trailing "\" when the value sits directly under the
    // version key.
    if (relatif.isEmpty())
        return base;
    return base + QLatin1Char('\\') + QString(relatif).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Creates the key when needed, then writes; the first code that is not kSucces is returned, and a
// key that cannot be created means no write is tried.
int EcrisValeurReelle(QString const &cle, QString const &nom, ValeurRegistre const &valeur)
{
    CleRegistre cible;
    int const code = cible.Cree(kRucheUtilisateur, cle);
    if (code != kSucces)
        return code;
    return cible.EcrisValeur(nom, valeur);
}

// Only writes are redirected: with a test writer installed, Migration still reads guards and
// sources from the real registry.
int Ecris(QString const &cle, QString const &nom, ValeurRegistre const &valeur)
{
    if (EcrivainEssai())
        return EcrivainEssai()(cle, nom, valeur);
    return EcrisValeurReelle(cle, nom, valeur);
}

// Stored as a 32-bit integer 1 or 0, the form in which Garde and later readers get it back through
// LisBool. The quint32 cast makes the QVariant hold an unsigned integer instead of a bool.
ValeurRegistre Booleen(bool valeur) { return {nbk::registre::kTypeEntier32, QVariant(quint32(valeur ? 1 : 0))}; }

// One migration from the key of an older version into the key of version 12.
class Migration {
public:
    // The target is fixed at 12.0, so building a Migration for "12.0" gives the same key on both
    // sides; MigrePreferencesLinguistiques does so to use the guard and the failure count.
    explicit Migration(char16_t const *version) : source(CleVersion(version)), cible(CleVersion(u"12.0")) {}

    // "Installation/<nom>" of the target, false when absent or unreadable.
    bool Garde(QString const &nom) const
    {
        CleRegistre cle;
        bool valeur = false;
        if (cle.Ouvre(kRucheUtilisateur, Joins(cible, QStringLiteral("Installation"))) != kSucces)
            return false;
        return cle.LisBool(nom, valeur) == kSucces && valeur;
    }
    // A refused guard write counts as a failure like any other, and the step will then run again
    // at the next call.
    void MetsGarde(QString const &nom) { EcrisCible(QStringLiteral("Installation"), nom, Booleen(true)); }

    // Every value under the source group, at any depth, written under the
    // target group with the same relative path.
    void CopieGroupe(QString const &groupeSource, QString const &groupeCible)
    {
        CleRegistre cle;
        // A version that was never installed has no such key: the copy then does nothing and
        // counts no failure.
        if (cle.Ouvre(kRucheUtilisateur, Joins(source, groupeSource)) != kSucces)
            return;
        for (auto const &[chemin, valeur] : cle.LisArborescence()) {
            if (chemin.isEmpty())
                continue;
            QStringList cles = chemin;
            // The last element of the path is the value's name and those before it are subkeys.
            // For the target group "Adaptateurs2", the path [a, b, v] writes the value v under
            // "<target>\Adaptateurs2\a\b".
            QString const nom = cles.takeLast();
            QString destination = Joins(cible, groupeCible);
            for (QString const &sousCle : cles)
                destination += QLatin1Char('\\') + sousCle;
            // An existing target value of the same name is overwritten, and a refused write does
            // not stop the loop.
            EcrisCle(destination, nom, valeur);
        }
    }
    void CopieGroupe(QString const &groupe) { CopieGroupe(groupe, groupe); }

    // The value at a "/" path of the source, written at the same path of the
    // target when it exists.
    void CopieValeur(QString const &chemin)
    {
        ValeurRegistre valeur;
        if (LisSource(chemin, valeur))
            EcrisCible(Parent(chemin), Nom(chemin), valeur);
    }

    bool LisSource(QString const &chemin, ValeurRegistre &valeur) const { return Lis(source, chemin, valeur); }
    bool LisCible(QString const &chemin, ValeurRegistre &valeur) const { return Lis(cible, chemin, valeur); }
    void EcrisCible(QString const &groupe, QString const &nom, ValeurRegistre const &valeur)
    {
        EcrisCle(Joins(cible, groupe), nom, valeur);
    }

    // "a/b/c" gives the parent "a/b" and the name "c". For a path without "/", lastIndexOf is -1;
    // qMax turns it into 0 and the parent is empty, whereas left(-1) would return the whole path.
    static QString Parent(QString const &chemin) { return chemin.left(qMax(0, chemin.lastIndexOf(QLatin1Char('/')))); }
    static QString Nom(QString const &chemin) { return chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1); }

    int DonneEchecs() const { return echecs; }

private:
    // False covers both a missing key and a missing or unreadable value, so callers cannot tell
    // these apart.
    static bool Lis(QString const &base, QString const &chemin, ValeurRegistre &valeur)
    {
        CleRegistre cle;
        return cle.Ouvre(kRucheUtilisateur, Joins(base, Parent(chemin))) == kSucces &&
               cle.LisValeur(Nom(chemin), valeur) == kSucces;
    }
    // Every write of the class ends here, which is what makes DonneEchecs complete for one
    // Migration object.
    void EcrisCle(QString const &cle, QString const &nom, ValeurRegistre const &valeur)
    {
        if (Ecris(cle, nom, valeur) != kSucces)
            ++echecs;
    }

    QString source;
    QString cible;
    int echecs = 0;
};

void DebutEtape(QString const &etape) { JournaliseMigration(QStringLiteral("Migration %1 : début").arg(etape)); }

// Step "8" with 3 refused writes logs "Migration 8 : fin, 3 écriture(s) refusée(s)".
void FinEtape(QString const &etape, int echecs)
{
    if (echecs == 0)
        JournaliseMigration(QStringLiteral("Migration %1 : fin").arg(etape));
    else
        JournaliseMigration(QStringLiteral("Migration %1 : fin, %2 écriture(s) refusée(s)").arg(etape).arg(echecs));
}

// Carries over a single value, whose path differs between the two versions, so CopieValeur cannot
// be used.
void MigreVersion8()
{
    static QString const garde = QStringLiteral("preferencesDejaImportayQ8");
    Migration migration(u"8.0");
    if (migration.Garde(garde))
        return;
    DebutEtape(QStringLiteral("8"));
    ValeurRegistre liste;
    // Only a non-empty text is taken. An expandable string is accepted too, but is written as a
    // plain string; any other type leaves the target untouched.
    if (migration.LisSource(QStringLiteral("preferences/emplacement/ListeDictionnairesPersonnels"), liste) &&
        (liste.type == nbk::registre::kTypeChaine || liste.type == nbk::registre::kTypeChaineExpansible) &&
        !liste.donnee.toString().isEmpty())
        migration.EcrisCible(QStringLiteral("Adaptateurs2/dicoPerso"), QStringLiteral("chaineDicoPerso"),
                             {nbk::registre::kTypeChaine, liste.donnee.toString()});
    // Set after the work, unlike versions 10 and 11: an interrupted run starts over, which only
    // writes the same value again.
    migration.MetsGarde(garde);
    FinEtape(QStringLiteral("8"), migration.DonneEchecs());
}

void MigreVersion9()
{
    static QString const garde = QStringLiteral("preferencesDejaImportayQ9");
    Migration migration(u"9.0");
    if (migration.Garde(garde))
        return;
    DebutEtape(QStringLiteral("9"));
    // Runs after version 8 and writes the same target value, so the list of version 9 wins when
    // both exist.
    migration.CopieValeur(QStringLiteral("Adaptateurs2/dicoPerso/chaineDicoPerso"));
    migration.CopieGroupe(QStringLiteral("Adaptateurs/favoris"));
    migration.MetsGarde(garde);
    FinEtape(QStringLiteral("9"), migration.DonneEchecs());
}

// Versions 10 and 11 differ in the favourites filter they carry and in where
// the personalisation flag of version 12 comes from.
void MigreVersion10Ou11(bool version11)
{
    QString const garde =
        version11 ? QStringLiteral("preferencesDejaImportayQ11") : QStringLiteral("preferencesDejaImportayQ10");
    QString const etape = version11 ? QStringLiteral("11") : QStringLiteral("10");
    Migration migration(version11 ? u"11.0" : u"10.0");
    if (migration.Garde(garde))
        return;
    // The guard first: a run stopped half-way is not merged again.
    migration.MetsGarde(garde);
    DebutEtape(etape);
    migration.CopieGroupe(QStringLiteral("Adaptateurs2"));
    migration.CopieGroupe(QStringLiteral("reglagesPrisme"));
    migration.CopieGroupe(QStringLiteral("preferences/synchronisation"));
    // Both groups land in the same target group. The backup is copied second, so its value
    // replaces one of the same name from the first copy.
    migration.CopieGroupe(QStringLiteral("preferences/synchronisationBackup"),
                          QStringLiteral("preferences/synchronisation"));
    migration.CopieValeur(version11 ? QStringLiteral("Adaptateurs/favoris/filtresFavoris3")
                                    : QStringLiteral("Adaptateurs/favoris/filtresFavoris2"));
    QString const groupeSynchro = QStringLiteral("Adaptateurs2/preferences/synchronisation");
    bool personnalisation = false;
    // For version 10 the flag stays false without any read; only version 11 has a value to look
    // up.
    if (version11) {
        CleRegistre cle;
        if (cle.Ouvre(kRucheUtilisateur, Joins(CleVersion(u"11.0"), groupeSynchro)) == kSucces &&
            cle.LisBool(QStringLiteral("personnalisationQ11"), personnalisation) != kSucces)
            personnalisation = false;
    }
    // Must follow the copy of "Adaptateurs2", which covers this same group and could otherwise
    // overwrite the flag with a copied value.
    migration.EcrisCible(groupeSynchro, QStringLiteral("personnalisationQ12"), Booleen(personnalisation));
    ValeurRegistre dicos;
    // Read from the target, not the source: the answer is also true when an earlier migration, or
    // version 12 itself, had already put the value there.
    bool const dicosMigres = migration.LisCible(groupeSynchro + QStringLiteral("/dicosPersos"), dicos);
    migration.EcrisCible(groupeSynchro, QStringLiteral("PossedePrefSynchroMigray"), Booleen(dicosMigres));
    FinEtape(etape, migration.DonneEchecs());
}

} // namespace

void MigreLocaleAffichage()
{
    QString const groupe = Joins(CleVersion(u"12.0"), QStringLiteral("Adaptateurs2/preferences/interfaceGenerale"));
    CleRegistre cle;
    // The key is opened, never created: without it there is no language to derive a locale from.
    if (cle.Ouvre(kRucheUtilisateur, groupe) != kSucces)
        return;
    uint32_t locale = 0;
    int const code = cle.LisEntier32(QStringLiteral("localeAffichage"), locale);
    // No guard is needed, since a locale other than 0 ends the function here on later calls.
    if (code == kSucces && locale != 0)
        return;
    // A missing value is treated like 0. Any other read error stops the migration, so that a value
    // which exists but cannot be read is not overwritten.
    if (code != kSucces && code != nbk::registre::kErreurIntrouvable)
        return;
    uint32_t langue = 0;
    if (cle.LisEntier32(QStringLiteral("langueAffichage"), langue) != kSucces)
        return;
    uint32_t nouvelle = 0;
    if (langue == 2)
        nouvelle = DLocale::kPrefFrancaisCanada;
    else if (langue == 3)
        nouvelle = static_cast<uint32_t>(DLocale::LocalePreferencesSelonPaysSysteme(eLangue::Anglais));
    else
        return;
    if (Ecris(groupe, QStringLiteral("localeAffichage"), {nbk::registre::kTypeEntier32, QVariant(quint32(nouvelle))}) !=
        kSucces)
        JournaliseMigration(QStringLiteral("Migration de la locale d'affichage : écriture refusée"));
}

void MigrePreferencesRegistre()
{
    // Lines kept by earlier calls are written even if every migration below finds its guard set
    // and logs nothing.
    VideJournalEnAttente();
    try {
        // The order matters: a later version overwrites what an earlier one wrote at the same
        // path, so the newest settings win. An exception skips the remaining steps; those whose
        // guard is still unset are tried at the next call.
        MigreVersion8();
        MigreVersion9();
        MigreVersion10Ou11(false);
        MigreVersion10Ou11(true);
        MigreLocaleAffichage();
    } catch (std::exception const &e) {
        JournaliseMigration(QStringLiteral("Migration des préférences : exception %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        JournaliseMigration(QStringLiteral("Migration des préférences : exception"));
    }
}

void MigrePreferencesLinguistiques()
{
    static QString const garde = QStringLiteral("preferencesMigrationLingQ10");
    Migration migration(u"12.0");
    if (migration.Garde(garde))
        return;
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    // Leaves before the guard is set, so a call made too early costs nothing and a later one can
    // still do the work.
    if (reglages == nullptr || prefs == nullptr || jeux == nullptr) {
        JournaliseMigration(QStringLiteral("Migration des réglages dans le jeu courant : préférences absentes"));
        return;
    }
    // The guard first: a run stopped half-way never imports the set twice.
    migration.MetsGarde(garde);
    DebutEtape(QStringLiteral("des réglages dans le jeu courant"));
    try {
        // The transfer goes through a separate object: it reads the registry settings, then writes
        // them into the current set, while the shared instance is not the one being filled.
        ReglagesQuorvel copie(*reglages);
        PrefsGeneralesQt &registre = prefs->DonnePrefsRegistre();
        copie.Deserialise(&registre);
        CtrlJeuxDeReglages::Jeu courant = jeux->DonneJeuCourant();
        copie.Serialise(courant.get(), static_cast<eFiltreSerialisation>(9), false);
        jeux->SauvegardeJeuCourant();
        // The reload makes the settings-sets controller afresh.
        prefs->RechargeJeuDeReglages();
        // Both the controller and the current set are fetched again, because the pointers taken
        // before the reload may no longer be the ones in use.
        jeux = CtrlJeuxDeReglages::Instance();
        if (jeux == nullptr)
            throw std::runtime_error("no settings-sets controller after the reload");
        courant = jeux->DonneJeuCourant();

        // This access goes straight to the key in read and write mode; its deletions do not pass
        // through Ecris and are not counted as failures.
        PrefsGeneralesQt direct(EnvironnementConnexion::DonneCleProduit(true) + UniChaine(u"/Adaptateurs2"),
                                eModeDirect, eAccesLectureEcriture);
        bool trouvee = false;
        char16_t const separateur = courant->DonneSeparateur();
        for (UniChaine const &cle : courant->DonneCles()) {
            // The set and the registry may separate key parts differently, so the key is converted
            // before it is used with either registry object.
            UniChaine const convertie = direct.ConvertisCle(cle, separateur);
            // The test has to come before the deletion below. One key found is enough, and the
            // remaining keys are still removed.
            if (!trouvee && direct.Existe(convertie))
                trouvee = true;
            direct.Detruit(convertie);
            // Passes the path of the group that held the key, "a/b" for "a/b/c", or an empty path
            // when the key has no "/".
            direct.DetruitEtElimineCleVides(
                UniChaine(QString(convertie).left(qMax(0, QString(convertie).lastIndexOf(QLatin1Char('/'))))));
            registre.Retire(convertie);
        }
        // With no key found there was nothing to carry over, and no imported set is created.
        if (trouvee) {
            UniChaine const nom =
                FormateTexteQuorvel("Importé de PC « {1} »", RoutinesGenerales::DonneNomMachineHote());
            UniChaine const identifiant = jeux->CreeJeuDepuisCourant(nom, UniChemin(), false);
            // An empty identifier means that the creation failed; the current set then keeps the
            // parent it had.
            if (!identifiant.EstVide())
                jeux->MetsJeuParent(identifiant);
            else
                JournaliseMigration(QStringLiteral("Migration des réglages : jeu importé non créé"));
        }
    } catch (std::exception const &e) {
        JournaliseMigration(QStringLiteral("Migration des réglages : exception %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        JournaliseMigration(QStringLiteral("Migration des réglages : exception"));
    }
    // Reached after an exception too. The count is 0 or 1 here, as the guard is the only write
    // made through this Migration.
    FinEtape(QStringLiteral("des réglages dans le jeu courant"), migration.DonneEchecs());
}

int DonneDelaiAttenteNuvaris() { return gDelaiAttenteNuvaris; }

void MetsDelaiAttenteNuvaris(int ms) { gDelaiAttenteNuvaris = ms > 0 ? ms : kDelaiAttenteNuvarisDefaut; }

void MetsEcrivainMigration(EcrivainMigration ecrivain) { EcrivainEssai() = std::move(ecrivain); }

void RecupereJeuReglagesNuvaris()
{
    Prefs *prefs = Prefs::Instance();
    if (prefs == nullptr || !prefs->EstSynchroJeuxDeReglagesActive())
        return;
    QEventLoop boucle;
    // The loop lives on this stack frame while callbacks may come later; the QPointer turns null
    // when the loop is destroyed, so they find nothing to end.
    QPointer<QEventLoop> garde(&boucle);
    auto termine = [garde] {
        if (garde)
            garde->quit();
    };
    ReceveurNotifNuvarisJeuxReglages receveur;
    // Notifications may come from any thread: the loop is ended from the GUI
    // thread's queue, if it still exists.
    receveur.AjouteRappel([garde] {
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application,
                [garde] {
                    if (garde)
                        garde->quit();
                },
                Qt::QueuedConnection);
    });
    auto hub = GestionnaireNotifications::Instance();
    hub->AjouteReceveur(&receveur, UniChaine(ReceveurNotifNuvarisJeuxReglages::kSujetPullComplete));
    hub->AjouteReceveur(&receveur, UniChaine(ReceveurNotifNuvarisJeuxReglages::kSujetArretNuvaris));
    // The delay starts before the client is initialised, so time spent there is part of the bound.
    // With the loop as context, the timer is dropped if the loop is destroyed first.
    QTimer::singleShot(gDelaiAttenteNuvaris, &boucle, &QEventLoop::quit);
    // What the pull's callback sees: it may run before the loop starts (nothing
    // to pull) or after this wait returned (a late answer), when it does nothing.
    auto etat = std::make_shared<int>(0); // 0 before the loop, 1 in it, 2 ended
    // Without an application object nothing can answer, so the state goes straight to 2 and the
    // wait is skipped.
    if (Appli *appli = Appli::Instance()) {
        appli->InitialiseClientNuvaris();
        appli->RecupereDonneesNuvaris([termine, etat] {
            if (*etat == 0)
                *etat = 2;
            else if (*etat == 1)
                termine();
        });
    } else {
        *etat = 2;
    }
    // Read before the state becomes 1. A quit sent before exec would be lost, because exec clears
    // it, and the wait would last until the time bound; state 2 skips the loop instead. Queued
    // notifications are not lost this way: exec delivers them.
    bool const rappelImmediat = *etat == 2;
    *etat = 1;
    if (!rappelImmediat)
        boucle.exec();
    *etat = 2;
    // The hub was given the address of a local object, which has to be withdrawn before this
    // function returns.
    hub->SupprimeReceveur(&receveur);
}

} // namespace RoutinesMigrationPreferenceQuorvel

// Runs the callbacks on the notifying thread, so a callback that touches GUI objects must queue
// its work itself.
void ReceveurNotifNuvarisJeuxReglages::RecoisNotification(UniChaine const &sujet)
{
    if (sujet != UniChaine(kSujetPullComplete) && sujet != UniChaine(kSujetArretNuvaris))
        return;
    for (auto const &rappel : rappels)
        rappel();
}
