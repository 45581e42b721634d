#include "libcorekit/platform/RoutinesRegistre.h"

#include <algorithm>

#include <QFile>
#include <QStringList>

#include "libcorekit/platform/EntreeDesktop.h"

namespace reg = nbk::registre;

namespace {

// The registry's own layout of a value's data.
QByteArray OctetsRegistre(reg::ValeurRegistre const &valeur)
{
    auto texteUtf16 = [](QString const &t) {
        QByteArray o;
        for (QChar const c : t) {
            o.append(static_cast<char>(c.unicode() & 0xFF));
            o.append(static_cast<char>(c.unicode() >> 8));
        }
        o.append(2, '\0');
        return o;
    };
    switch (valeur.type) {
    case reg::kTypeChaine:
    case reg::kTypeChaineExpansible:
        return texteUtf16(valeur.donnee.toString());
    case reg::kTypeMultiChaine: {
        QByteArray o;
        for (QString const &t : valeur.donnee.toStringList())
            o += texteUtf16(t);
        o.append(2, '\0');
        return o;
    }
    case reg::kTypeEntier32: {
        uint32_t const n = valeur.donnee.toUInt();
        QByteArray o;
        for (int i = 0; i < 4; ++i)
            o.append(static_cast<char>((n >> (8 * i)) & 0xFF));
        return o;
    }
    case reg::kTypeEntier64: {
        uint64_t const n = valeur.donnee.toULongLong();
        QByteArray o;
        for (int i = 0; i < 8; ++i)
            o.append(static_cast<char>((n >> (8 * i)) & 0xFF));
        return o;
    }
    default:
        return valeur.donnee.toByteArray();
    }
}

QString FichierDemarrage(bool parUtilisateur, QString const &nom)
{
    return (parUtilisateur ? EntreeDesktop::DossierDemarrageUtilisateur() : EntreeDesktop::DossierDemarrageMachine()) +
           u'/' + nom + QStringLiteral(".desktop");
}

QString EnChemin(char16_t const *texte)
{
    QString r = texte ? QString::fromUtf16(texte) : QString();
    r.replace(u'/', u'\\');
    return r;
}

void Parcours(reg::CleRegistre &cle, FonctionSurRegistre fonction, void *utilisateur, bool *continuer)
{
    QString const chemin = cle.DonneChemin();
    std::u16string const cheminU16 = chemin.toStdU16String();
    for (QString const &nom : cle.NomsValeurs()) {
        if (!*continuer)
            return;
        reg::ValeurRegistre valeur;
        if (cle.LisValeur(nom, valeur) != reg::kSucces)
            continue; // gone since the names were listed
        std::u16string const nomU16 = nom.toStdU16String();
        if (!fonction(cle, cheminU16.c_str(), nomU16.c_str(), valeur.type, utilisateur)) {
            *continuer = false;
            return;
        }
    }
}

void ParcoursRecursif(reg::Ruche racine, QString const &chemin, FonctionSurRegistre fonction, void *utilisateur,
                      bool *continuer)
{
    reg::CleRegistre cle;
    if (cle.Ouvre(racine, chemin) != reg::kSucces)
        return;
    Parcours(cle, fonction, utilisateur, continuer);
    QStringList sousCles = cle.NomsSousCles();
    std::sort(sousCles.begin(), sousCles.end());
    for (QString const &sousCle : sousCles) {
        if (!*continuer)
            return;
        ParcoursRecursif(racine, chemin + u'\\' + sousCle, fonction, utilisateur, continuer);
    }
}

} // namespace

int DonneValeurPourCleRegistre(reg::CleRegistre &cle, UniChaine nom, unsigned long *type,
                               std::vector<unsigned char> &donnees)
{
    reg::ValeurRegistre valeur;
    int const erreur = cle.LisValeur(QString(nom), valeur);
    if (erreur != reg::kSucces)
        return erreur;
    QByteArray const octets = OctetsRegistre(valeur);
    size_t taille = 250;
    while (taille < static_cast<size_t>(octets.size()))
        taille *= 2;
    donnees.assign(taille, 0);
    std::copy(octets.begin(), octets.end(), donnees.begin());
    if (type)
        *type = valeur.type;
    return reg::kSucces;
}

bool InscrisApplicationDsWindowsRun(bool parUtilisateur, UniChaine nom, UniChaine chemin, UniChaine arguments)
{
    QString const nomQ = nom;
    if (!EntreeDesktop::NomFichierSur(nomQ))
        return false;
    QString programme = chemin;
    programme.remove(u'"');
    QString commande = EntreeDesktop::CiteArgumentExec(programme);
    QString const args = arguments;
    if (!args.isEmpty())
        commande += u' ' + QString(args).replace(QStringLiteral("%"), QStringLiteral("%%"));

    QString const fichier = FichierDemarrage(parUtilisateur, nomQ);
    EntreeDesktop present;
    if (present.LisFichier(fichier) && present.Valeur(QStringLiteral("Exec")).compare(commande, Qt::CaseInsensitive) == 0)
        return true;

    EntreeDesktop entree;
    entree.Mets(QStringLiteral("Type"), QStringLiteral("Application"));
    entree.Mets(QStringLiteral("Name"), nomQ);
    entree.Mets(QStringLiteral("Exec"), commande);
    entree.Mets(QStringLiteral("X-GNOME-Autostart-enabled"), QStringLiteral("true"));
    return entree.EcrisFichier(fichier);
}

bool EnleveApplicationDeWindowsRun(bool parUtilisateur, UniChaine nom, UniChaine attendu)
{
    QString const nomQ = nom;
    if (!EntreeDesktop::NomFichierSur(nomQ))
        return false;
    QString const fichier = FichierDemarrage(parUtilisateur, nomQ);
    if (!QFile::exists(fichier))
        return false;
    QString const attenduQ = attendu;
    EntreeDesktop entree;
    if (!attenduQ.isEmpty() && entree.LisFichier(fichier)) {
        QString const commande = entree.Valeur(QStringLiteral("Exec"));
        if (!commande.isNull() && !commande.toUpper().contains(attenduQ.toUpper()))
            return false; // another program's entry
    }
    return QFile::remove(fichier);
}

void CreerCleSousClassesRoot(char16_t const *cle, char16_t const *sousCle, char16_t const *valeurDefaut)
{
    QString const chemin = EnChemin(cle);
    if (chemin.isEmpty())
        return;
    QString const sous = EnChemin(sousCle);
    reg::CleRegistre cleClasses;
    if (cleClasses.Cree(reg::kRucheClasses, chemin) != reg::kSucces)
        return;
    reg::CleRegistre cible;
    if (cible.Cree(reg::kRucheClasses, sous.isEmpty() ? chemin : chemin + u'\\' + sous) != reg::kSucces)
        return;
    if (valeurDefaut)
        cible.EcrisChaine(QString(), QString::fromUtf16(valeurDefaut));
}

void DetruisCleRegistre(reg::Ruche racine, char16_t const *chemin, char16_t const *sousCle)
{
    QString const sous = EnChemin(sousCle);
    if (sous.isEmpty())
        return;
    reg::CleRegistre cle;
    if (cle.Ouvre(racine, EnChemin(chemin), true) != reg::kSucces)
        return;
    cle.SupprimeSousCle(sous);
}

bool PossedeAppCompatFlags(UniChaine const &nomValeur)
{
    // The compatibility layers' key, machine hive first; this registry has one
    // view, so one look per hive. The system never writes it here: only someone
    // who sets it (an administrator, a test) turns the warning on.
    static QString const kCouches = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers");
    QString const nom = nomValeur;
    if (nom.isEmpty())
        return false;
    for (reg::Ruche const ruche : {reg::kRucheMachine, reg::kRucheUtilisateur}) {
        reg::CleRegistre cle;
        if (cle.Ouvre(ruche, kCouches) != reg::kSucces)
            continue;
        reg::ValeurRegistre valeur;
        if (cle.LisValeur(nom, valeur) == reg::kSucces)
            return true;
    }
    return false;
}

bool SubstitueHKCUaHKCR()
{
    reg::MetsEnregistrementParUtilisateur(true);
    return true;
}

bool RestaureHKCUetHKCR()
{
    reg::MetsEnregistrementParUtilisateur(false);
    return true;
}

void FuncSurTousLesRegistres(reg::Ruche racine, char16_t const *cheminCle, FonctionSurRegistre fonction,
                             void *utilisateur, bool *continuer, unsigned long)
{
    if (!fonction || !continuer)
        return;
    reg::CleRegistre cle;
    if (cle.Ouvre(racine, EnChemin(cheminCle)) != reg::kSucces)
        return;
    Parcours(cle, fonction, utilisateur, continuer);
}

void FuncSurTousLesRegistresRecursif(reg::Ruche racine, UniChaine const &cheminCle, FonctionSurRegistre fonction,
                                     void *utilisateur, bool *continuer, unsigned long)
{
    if (!fonction || !continuer)
        return;
    ParcoursRecursif(racine, QString(cheminCle).replace(u'/', u'\\'), fonction, utilisateur, continuer);
}

bool CopieLaCleEtSonContenu(reg::CleRegistre &cle, char16_t const *cheminCle, char16_t const *nomValeur,
                            unsigned long, void *utilisateur)
{
    if (!utilisateur || !cheminCle || !nomValeur)
        return false;
    QString destination = EnChemin(static_cast<char16_t const *>(utilisateur));
    while (destination.endsWith(u'\\'))
        destination.chop(1);
    int const finParent = destination.lastIndexOf(u'\\');
    qsizetype const longueurParent = finParent < 0 ? 0 : finParent;

    QString relatif = EnChemin(cheminCle).mid(longueurParent);
    while (relatif.startsWith(u'\\'))
        relatif.remove(0, 1);
    int const finPremier = relatif.indexOf(u'\\');
    relatif = finPremier < 0 ? QString() : relatif.mid(finPremier);

    reg::ValeurRegistre valeur;
    if (cle.LisValeur(QString::fromUtf16(nomValeur), valeur) != reg::kSucces)
        return false;
    reg::CleRegistre cible;
    if (cible.Cree(reg::kRucheUtilisateur, destination + relatif) != reg::kSucces)
        return false;
    return cible.EcrisValeur(QString::fromUtf16(nomValeur), valeur) == reg::kSucces;
}
