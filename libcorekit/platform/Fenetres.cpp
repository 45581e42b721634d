#include "libcorekit/platform/Fenetres.h"

#include <memory>
#include <mutex>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

SystemeFenetres &Systeme() { return SystemeFenetres::Courant(); }

QString Q(UniChaine const &u) { return static_cast<QString>(u); }

bool Correspond(SystemeFenetres const &systeme, IdFenetre fenetre, QString const &texteMinuscule)
{
    if (fenetre == 0)
        return false;
    // A window whose class cannot be read (gone, or no window) matches nothing.
    QString const classe = systeme.NomClasse(fenetre);
    return !classe.isEmpty() && classe.toLower().contains(texteMinuscule);
}

IdFenetre ChercheEnfant(SystemeFenetres const &systeme, IdFenetre parent, QString const &texte)
{
    for (IdFenetre f = systeme.PremierEnfant(parent); f != 0; f = systeme.Suivante(f)) {
        if (Correspond(systeme, f, texte))
            return f;
        if (systeme.PremierEnfant(f) != 0) {
            IdFenetre const trouvee = ChercheEnfant(systeme, f, texte);
            if (trouvee != 0)
                return trouvee;
        }
    }
    return 0;
}

void ChercheTous(SystemeFenetres const &systeme, IdFenetre parent, QString const &texte, std::vector<IdFenetre> &liste)
{
    for (IdFenetre f = systeme.PremierEnfant(parent); f != 0; f = systeme.Suivante(f)) {
        if (Correspond(systeme, f, texte))
            liste.push_back(f);
        ChercheTous(systeme, f, texte, liste);
    }
}

std::mutex verrouLecteurs;
std::function<QString(char16_t)> tableLecteurs;

} // namespace

bool DonneSiHwndRecherchay(IdFenetre fenetre, UniChaine const &texte)
{
    return Correspond(Systeme(), fenetre, Q(texte).toLower());
}

UniChaine DonneNomClasse(IdFenetre fenetre)
{
    return UniChaine(Systeme().NomClasse(fenetre));
}

UniChaine DonneTitreFenetre(IdFenetre fenetre)
{
    return UniChaine(Systeme().Titre(fenetre));
}

UniChaine DonneTitreFenetreAvecSendMessage(IdFenetre fenetre)
{
    if (fenetre == 0)
        return {};
    int64_t const longueur = Systeme().LongueurTexteParMessage(fenetre);
    if (longueur < 0 || longueur > 32767)
        return {};
    QString texte = Systeme().TexteParMessage(fenetre, static_cast<int>(longueur) + 1);
    // The buffer holds n + 1 characters before its terminating zero.
    if (texte.size() > longueur + 1)
        texte.truncate(static_cast<qsizetype>(longueur) + 1);
    return UniChaine(texte);
}

IdFenetre DonneHwndFenetreEnfant(IdFenetre parent, UniChaine const &texte)
{
    if (parent == 0)
        return 0;
    return ChercheEnfant(Systeme(), parent, Q(texte).toLower());
}

std::vector<IdFenetre> DonneEnsembleHwndFenetreEnfant(IdFenetre parent, UniChaine const &texte)
{
    std::vector<IdFenetre> liste;
    if (parent != 0)
        ChercheTous(Systeme(), parent, Q(texte).toLower(), liste);
    return liste;
}

std::vector<IdFenetre> DonneTousHWNDSelonHINSTANCE(std::uintptr_t instance)
{
    std::vector<IdFenetre> liste;
    if (instance == 0)
        return liste;
    SystemeFenetres const &systeme = Systeme();
    for (IdFenetre f = systeme.PremierEnfant(0); f != 0; f = systeme.Suivante(f))
        if (systeme.Instance(f) == instance)
            liste.push_back(f);
    return liste;
}

UniChemin DonneCheminProcessus(int64_t pid)
{
    if (pid <= 0)
        return {};
    QString const cible = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    return UniChemin(cible);
}

void MetsTableLecteurs(std::function<QString(char16_t)> table)
{
    std::lock_guard<std::mutex> garde(verrouLecteurs);
    tableLecteurs = std::move(table);
}

bool ConvertirCheminDeviceVersLettre(UniChaine &chemin)
{
    QString const texte = Q(chemin);
    qsizetype const premier = texte.indexOf(QLatin1Char('\\'));
    qsizetype const deuxieme = premier < 0 ? -1 : texte.indexOf(QLatin1Char('\\'), premier + 1);
    qsizetype const troisieme = deuxieme < 0 ? -1 : texte.indexOf(QLatin1Char('\\'), deuxieme + 1);
    if (troisieme < 0)
        return false;
    QString const peripherique = texte.left(troisieme);
    QString const reste = texte.mid(troisieme);
    std::function<QString(char16_t)> table;
    {
        std::lock_guard<std::mutex> garde(verrouLecteurs);
        table = tableLecteurs;
    }
    if (!table)
        return false;
    for (char16_t lettre = u'A'; lettre <= u'Z'; ++lettre) {
        if (table(lettre) == peripherique) {
            chemin = UniChaine(QString(QChar(lettre)) + QLatin1Char(':') + reste);
            return true;
        }
    }
    return false;
}

bool DonneNomEXEAPartirHWND(IdFenetre fenetre, UniChaine &nom, bool cheminComplet)
{
    nom = UniChaine();
    SystemeFenetres const &systeme = Systeme();
    if (!systeme.EstFenetre(fenetre))
        return false;
    int64_t const pid = systeme.Processus(fenetre);
    if (pid == 0)
        return false;
    nom = DonneCheminProcessus(pid);
    if (!nom.EstVide())
        ConvertirCheminDeviceVersLettre(nom);
    if (!nom.EstVide()) {
        if (!cheminComplet) {
            UniChaine dernier;
            RoutinesRepertoire::DonneNomDuFichier(nom, dernier);
            nom = dernier;
        }
        nom = UniChaine(Q(nom).toUpper());
    }
    return !nom.EstVide();
}

UniChaine DonneNomEXEAPartirPID(unsigned long const &pid)
{
    if (pid == 0)
        return {};
    UniChaine const chemin = DonneCheminProcessus(static_cast<int64_t>(pid));
    if (!chemin.EstVide()) {
        UniChaine nom;
        RoutinesRepertoire::DonneNomDuFichier(chemin, nom);
        return nom;
    }
    // Another user's process: its exe link is closed to us, its short name is not.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return UniChaine(QString::fromUtf8(comm.readAll()).trimmed());
}

bool DonneSiProcessus64BitsAPartirHWND(IdFenetre fenetre)
{
    SystemeFenetres const &systeme = Systeme();
    if (!systeme.EstFenetre(fenetre) || !RoutinesGeneralesQt::EstOS64Bits())
        return false;
    int64_t const pid = systeme.Processus(fenetre);
    if (pid <= 0)
        return false;
    QFile exe(QStringLiteral("/proc/%1/exe").arg(pid));
    if (!exe.open(QIODevice::ReadOnly))
        return false;
    QByteArray const entete = exe.read(5);
    // ELF magic, then the class byte: 2 is a 64-bit program.
    return entete.size() == 5 && entete.startsWith("\x7f" "ELF") && entete[4] == 2;
}

RectFenetre DonneRectDesktopMFCMultiMon(IdFenetre fenetre)
{
    RectFenetre zone;
    if (!Systeme().ZoneTravailFenetre(fenetre, zone))
        return {};
    return zone;
}

bool DonneRectDesktopMFCMultiMon(RectFenetre *rect, int x, int y)
{
    RectFenetre zone;
    if (!Systeme().ZoneTravailPoint(x, y, zone))
        return false;
    if (rect != nullptr)
        *rect = zone;
    return true;
}

RectFenetre DonneTailleDesktopMFCMonPrin()
{
    return Systeme().ZoneTravailPrincipale();
}

namespace {

// Moves [debut, fin] inside [min + marge, max - marge] along one axis.
void AjusteAxe(int32_t &debut, int32_t &fin, int32_t min, int32_t max)
{
    int32_t const taille = fin - debut;
    if (debut < min + kMargeZoneTravail) {
        int32_t const nouveauDebut = min + kMargeZoneTravail;
        if (nouveauDebut + taille <= max - kMargeZoneTravail) {
            debut = nouveauDebut;
            fin = nouveauDebut + taille;
        }
    } else if (fin > max - kMargeZoneTravail) {
        int32_t const nouvelleFin = max - kMargeZoneTravail;
        if (nouvelleFin - taille >= min + kMargeZoneTravail) {
            debut = nouvelleFin - taille;
            fin = nouvelleFin;
        }
    }
}

} // namespace

void AjusteRectFenMultiMon(RectFenetre *rect, IdFenetre fenetre, bool horizontal, bool vertical)
{
    if (rect == nullptr)
        return;
    SystemeFenetres const &systeme = Systeme();
    RectFenetre zone;
    bool trouve = systeme.ZoneTravailPoint(rect->gauche, rect->haut, zone) ||
                  systeme.ZoneTravailPoint(rect->gauche, rect->bas, zone) ||
                  systeme.ZoneTravailPoint(rect->droite, rect->haut, zone) ||
                  systeme.ZoneTravailPoint(rect->droite, rect->bas, zone);
    if (!trouve && fenetre != 0)
        trouve = systeme.ZoneTravailFenetre(fenetre, zone);
    if (!trouve)
        return;
    if (horizontal)
        AjusteAxe(rect->gauche, rect->droite, zone.gauche, zone.droite);
    if (vertical)
        AjusteAxe(rect->haut, rect->bas, zone.haut, zone.bas);
}

void AjusteRectFenMultiMonCascade(int *x, int *y, int *largeur, int *hauteur)
{
    if (x == nullptr || y == nullptr || largeur == nullptr || hauteur == nullptr)
        return;
    SystemeFenetres const &systeme = Systeme();
    int32_t const c = systeme.HauteurTitre();
    RectFenetre zone;
    if (systeme.ZoneTravailPoint(*x, *y, zone) || systeme.ZoneTravailPoint(*x, *y + c + 10, zone) ||
        systeme.ZoneTravailPoint(*x + *largeur, *y, zone) ||
        systeme.ZoneTravailPoint(*x + *largeur, *y + c + 10, zone))
        return;
    CascadeRectFen(x, y, largeur, hauteur);
}

void CascadeRectFen(EtatCascade &etat, int *x, int *y, int *largeur, int *hauteur)
{
    if (x == nullptr || y == nullptr || largeur == nullptr || hauteur == nullptr)
        return;
    SystemeFenetres const &systeme = Systeme();
    int32_t const c = systeme.HauteurTitre();
    if (!etat.initialise) {
        etat.dernierY = 2 * c;
        etat.initialise = true;
    }
    etat.dernierX += c;
    etat.dernierY += c;
    *x = etat.dernierX;
    *y = etat.dernierY;
    RectFenetre const zone = systeme.ZoneTravailPrincipale();
    if (*x + *largeur > zone.droite || *y + *hauteur > zone.bas) {
        int32_t const k = etat.redemarrages;
        etat.dernierX = 5 * k + c + 50;
        etat.dernierY = 5 * k + 3 * c;
        *x = etat.dernierX;
        *y = etat.dernierY;
        ++etat.redemarrages;
    }
}

void CascadeRectFen(int *x, int *y, int *largeur, int *hauteur)
{
    // Meant for the GUI thread; the lock only keeps a stray caller harmless.
    static std::mutex verrou;
    static EtatCascade etat;
    std::lock_guard<std::mutex> garde(verrou);
    CascadeRectFen(etat, x, y, largeur, hauteur);
}

UniChaine DonneNomObjetInstanceUnique(UniChaine const &nom, int numero, bool global)
{
    QString objet = global ? QStringLiteral("Global\\") : QStringLiteral("Local\\");
    objet += Q(nom);
    if (numero != -1)
        objet += QString::number(numero);
    objet += QStringLiteral("_Brenmar_");
    if (objet.size() > 259)
        objet = objet.right(259);
    return UniChaine(objet);
}

namespace {

// The lock file of an object name: the name itself when it makes a short file
// name ("/" cannot occur in one), else its hash.
QString CheminVerrou(QString const &objet, bool global)
{
    QString dossier = global ? QDir::tempPath() : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        dossier = QDir::tempPath();
    QString nomFichier = objet;
    nomFichier.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (nomFichier.toUtf8().size() > 200 || nomFichier.startsWith(QLatin1Char('.')))
        nomFichier = QString::fromLatin1(
            QCryptographicHash::hash(objet.toUtf8(), QCryptographicHash::Sha256).toHex());
    return dossier + QLatin1Char('/') + nomFichier + QStringLiteral(".verrou");
}

std::mutex verrouInstances;
std::vector<std::unique_ptr<QLockFile>> &VerrousGardes()
{
    static std::vector<std::unique_ptr<QLockFile>> verrous;
    return verrous;
}

} // namespace

bool ApplicationSingletonDejaEnExecution(bool garderObjet, UniChaine const &nom, int numero, bool global)
{
    QString const objet = Q(DonneNomObjetInstanceUnique(nom, numero, global));
    QString const chemin = CheminVerrou(objet, global);
    // A mere question takes no lock when no lock file is there: taking it, even
    // for an instant, can make a copy that starts at that moment conclude that
    // another copy runs. With a file there, the lock's own test tells a live
    // holder from a dead one (and then takes nothing from a live one).
    if (!garderObjet && !QFileInfo::exists(chemin))
        return false;
    auto verrou = std::make_unique<QLockFile>(chemin);
    // Only a dead holder makes a lock stale, never its age.
    verrou->setStaleLockTime(0);
    // Another program's test takes the lock for an instant: a holder-to-be
    // tries for a short while before it concludes that another copy runs.
    // QLockFile's own wait tries only twice in 250 ms, which a program that
    // tests in a loop can hit both times; short steps leave it no such chance.
    bool pris = verrou->tryLock(0);
    if (garderObjet) {
        QElapsedTimer attente;
        attente.start();
        while (!pris && verrou->error() == QLockFile::LockFailedError && attente.elapsed() < 250) {
            QThread::msleep(5);
            pris = verrou->tryLock(0);
        }
    }
    if (!pris)
        return true;
    if (garderObjet) {
        std::lock_guard<std::mutex> garde(verrouInstances);
        VerrousGardes().push_back(std::move(verrou));
    }
    return false;
}
