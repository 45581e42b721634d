#include "libcorekit/platform/Identifiants.h"

#include <mutex>

#include <QEventLoop>
#include <QStringDecoder>

#include <qt6keychain/keychain.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"

namespace {

std::mutex verrouMagasin;
std::shared_ptr<MagasinIdentifiants> magasinChoisi;
std::mutex verrouExecuteur;
ExecuteurCommande executeurPaquets;

DJournalisation const kCategorie(u"Identifiants");

bool Utf8Valide(QByteArray const &octets, QString &texte)
{
    // Stateless: a sequence cut at the end is an error, not a wait for more.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    texte = decodeur(octets);
    return !decodeur.hasError();
}

// Runs a keychain job to its end on a local loop.
void Execute(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop boucle;
    QObject::connect(&job, &QKeychain::Job::finished, &boucle, &QEventLoop::quit);
    job.start();
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

ResultatCommande Lance(QString const &programme, QStringList const &arguments, int delaiMs)
{
    ExecuteurCommande executeur;
    {
        std::lock_guard<std::mutex> garde(verrouExecuteur);
        executeur = executeurPaquets;
    }
    if (!executeur)
        return {};
    return executeur(programme, arguments, delaiMs);
}

UniChaine RequetePaquets(QStringList const &arguments)
{
    if (!WindowsEstAuMoins(typWindows8))
        return UniChaine();
    QString const shell = QStringLiteral("powershell.exe");
    if (Lance(shell, {QStringLiteral("Get-Host")}, 30000).sortie.isEmpty())
        return UniChaine();
    QByteArray sortie = Lance(shell, arguments, 30000).sortie;
    int const zero = sortie.indexOf('\0');
    if (zero >= 0)
        sortie.truncate(zero);
    return UniChaine(QString::fromUtf8(sortie));
}

} // namespace

QByteArray MagasinIdentifiants::Code(QString const &utilisateur, QString const &secret)
{
    return utilisateur.toUtf8() + '\0' + secret.toUtf8();
}

bool MagasinIdentifiants::Decode(QByteArray const &donnees, QString &utilisateur, QString &secret)
{
    int const zero = donnees.indexOf('\0');
    if (zero < 0)
        return false;
    QString u, s;
    if (!Utf8Valide(donnees.left(zero), u) || !Utf8Valide(donnees.mid(zero + 1), s))
        return false;
    utilisateur = u;
    secret = s;
    return true;
}

bool MagasinIdentifiantsMemoire::Lis(QString const &cible, QByteArray &donnees, bool &trouve)
{
    auto const it = contenu.find(cible);
    trouve = it != contenu.end();
    if (trouve)
        donnees = it->second;
    return true;
}

bool MagasinIdentifiantsMemoire::Ecris(QString const &cible, QByteArray const &donnees, QString &raison)
{
    if (echecEcriture) {
        raison = QStringLiteral("écriture refusée");
        return false;
    }
    contenu[cible] = donnees;
    return true;
}

bool MagasinIdentifiantsMemoire::Efface(QString const &cible)
{
    return contenu.erase(cible) > 0;
}

MagasinIdentifiantsTrousseau::MagasinIdentifiantsTrousseau(QString s) : service(std::move(s)) {}

bool MagasinIdentifiantsTrousseau::Lis(QString const &cible, QByteArray &donnees, bool &trouve)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(cible);
    job.setInsecureFallback(false);
    Execute(job);
    trouve = false;
    if (job.error() == QKeychain::EntryNotFound)
        return true;
    if (job.error() != QKeychain::NoError)
        return false;
    trouve = true;
    donnees = job.binaryData();
    return true;
}

bool MagasinIdentifiantsTrousseau::Ecris(QString const &cible, QByteArray const &donnees, QString &raison)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(cible);
    // Never the plain-text settings file some back ends fall back to.
    job.setInsecureFallback(false);
    job.setBinaryData(donnees);
    Execute(job);
    if (job.error() == QKeychain::NoError)
        return true;
    raison = job.errorString();
    return false;
}

bool MagasinIdentifiantsTrousseau::Efface(QString const &cible)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(cible);
    job.setInsecureFallback(false);
    Execute(job);
    return job.error() == QKeychain::NoError;
}

void MetsMagasinIdentifiants(std::shared_ptr<MagasinIdentifiants> magasin)
{
    std::lock_guard<std::mutex> garde(verrouMagasin);
    magasinChoisi = std::move(magasin);
}

std::shared_ptr<MagasinIdentifiants> DonneMagasinIdentifiants()
{
    std::lock_guard<std::mutex> garde(verrouMagasin);
    if (!magasinChoisi)
        magasinChoisi = std::make_shared<MagasinIdentifiantsTrousseau>();
    return magasinChoisi;
}

void MetsExecuteurPaquets(ExecuteurCommande executeur)
{
    std::lock_guard<std::mutex> garde(verrouExecuteur);
    executeurPaquets = std::move(executeur);
}

namespace RoutinesGeneralesWin {

IdentifiantsCredentialManager DonneInfosCredentialManager(UniChaine cible)
{
    IdentifiantsCredentialManager compte;
    QByteArray donnees;
    bool trouve = false;
    if (!DonneMagasinIdentifiants()->Lis(QString(cible), donnees, trouve)) {
        // A store that fails or does not answer reads as no account.
        Journalisation::AjouteEntree(kCategorie, NiveauErreur,
                                     ("magasin illisible pour la cible " + QString(cible).toUtf8()).constData());
        return compte;
    }
    if (!trouve)
        return compte;
    QString utilisateur, secret;
    if (!MagasinIdentifiants::Decode(donnees, utilisateur, secret)) {
        Journalisation::AjouteEntree(kCategorie, NiveauErreur,
                                     ("compte illisible pour la cible " + QString(cible).toUtf8()).constData());
        return compte;
    }
    compte.utilisateur = UniChaine(utilisateur);
    compte.motDePasse = UniChaine(secret);
    compte.trouvay = true;
    return compte;
}

bool EnregistreInfosCredentialManager(IdentifiantsCredentialManager const &compte, UniChaine cible)
{
    QString const utilisateur = compte.utilisateur;
    QString raison;
    bool ecrit = false;
    if (utilisateur.contains(QChar(0)))
        raison = QStringLiteral("nom d'utilisateur invalide");
    else
        ecrit = DonneMagasinIdentifiants()->Ecris(QString(cible), MagasinIdentifiants::Code(utilisateur, compte.motDePasse),
                                                  raison);
    if (!ecrit)
        Journalisation::AjouteEntree(
            kCategorie, NiveauErreur,
            ("compte non enregistré pour la cible " + QString(cible) + QStringLiteral(" : ") + raison).toUtf8().constData());
    return ecrit;
}

UniChaine DonneInfosDeAppInstalleesProvenantDuMSStore(UniChaine nom)
{
    return RequetePaquets({QStringLiteral("Get-AppxPackage"), QStringLiteral("-name"), QString(nom)});
}

UniChaine DonneInfosSurLogicielsInstalleesProvenantDuMSStore()
{
    return RequetePaquets({QStringLiteral("Get-AppxPackage")});
}

} // namespace RoutinesGeneralesWin
