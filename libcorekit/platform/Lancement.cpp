#include "libcorekit/platform/Lancement.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/LancementProcessus_p.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/Localisation.h"

namespace {

QString Q(UniChaine const &u) { return static_cast<QString>(u); }

// {1} and {2} filled in one pass, so a value holding "{2}" stays as it is.
QString Remplis(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale,
                QStringList const &valeurs)
{
    QString const modele = static_cast<QString>(LocalisateurContextuel(texte, contexte, locale));
    return RemplaceParametresNumerotes(modele, valeurs);
}

constexpr ChaineLocalisable kOuvertureImpossible(
    "Impossible d\xE2\x80\x99ouvrir le fichier suivant (code d'erreur {1}): {2}", "", "Noyau");
constexpr ChaineLocalisable kLecteurPDF(
    "Aucun programme ne peut afficher les documents PDF sur votre ordinateur. Veuillez installer un lecteur de "
    "documents PDF (www.adobe.com) puis r\xC3\xA9" "essayer.",
    "", "Noyau");
// The code given for a file that does not exist.
constexpr int kCodeFichierAbsent = -2146368476;

// Stops a program that outlived its time and collects it.
void Arrete(QProcess &processus)
{
    processus.kill();
    processus.waitForFinished(5000);
}

// The program behind a file name: an executable file, or a bare name found in
// the search path; empty when the file is not a program.
QString DonneProgramme(QString const &fichier)
{
    if (fichier.isEmpty())
        return {};
    if (!fichier.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(fichier);
    QFileInfo const info(fichier);
    if (info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    return {};
}

typValRetourShellExecute OuvreParDefaut(QString const &texte)
{
    QString const cible = DonneCibleOuvrable(texte);
    if (cible.isEmpty())
        return ValRetourEchec;
    return Ouvreur::Ouvre(cible) ? ValRetourLancaySansProcessus : ValRetourEchec;
}

} // namespace

QString DonneCibleOuvrable(QString const &texte)
{
    QString const t = texte.trimmed();
    if (t.isEmpty())
        return {};
    QString chemin;
    if (t.startsWith(QLatin1Char('/'))) {
        chemin = t;
    } else {
        QUrl const url(t, QUrl::TolerantMode);
        if (!url.isValid())
            return {};
        QString const schema = url.scheme().toLower();
        if (schema == QLatin1String("file")) {
            if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
                return {};
            chemin = url.toLocalFile();
        } else {
            for (char const *permis : kSchemasOuvrables)
                if (schema == QLatin1String(permis))
                    return url.toString(QUrl::FullyEncoded);
            return {};
        }
    }
    // A local file is handed over by its path, and only when it exists.
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return {};
    return QDir::cleanPath(chemin);
}

namespace LancementWin {

bool LanceCommande(UniChaine const &programme, QList<QString> const &arguments, int delaiMs, UniChaine *sortie,
                   int typeSortie)
{
    QProcess processus;
    processus.setProgram(Q(programme));
    processus.setArguments(arguments);
    processus.setProcessChannelMode(QProcess::SeparateChannels);
    processus.start(QIODevice::ReadWrite);
    if (!processus.waitForStarted())
        return false;
    processus.closeWriteChannel();
    if (!processus.waitForFinished(delaiMs)) {
        Arrete(processus);
        return false;
    }
    if (sortie != nullptr) {
        QByteArray const octets =
            typeSortie == 2 ? processus.readAllStandardError() : processus.readAllStandardOutput();
        *sortie = UniChaine(QString::fromUtf8(octets));
    }
    return true;
}

bool LanceCommandeDOS(UniChaine commande, UniChaine parametres, int delaiMs, UniChaine *sortie, int typeSortie)
{
    QStringList const arguments = QProcess::splitCommand(Q(parametres));
    return LanceCommande(commande, arguments, delaiMs, sortie, typeSortie);
}

typValRetourShellExecute LanceParShellSurFilCOM(bool eleve, IdFenetre, UniChaine const &fichier,
                                                UniChaine const &parametres, int attenteMs,
                                                unsigned long *codeSortie, UniChaine const &dossier)
{
    if (eleve && !RoutinesVista::DonneUtilisateurPeutExecuterElevay())
        return ValRetourElevationImpossible;
    QString const programme = DonneProgramme(Q(fichier));
    if (programme.isEmpty()) {
        // A document, folder or URL: the default program, which we do not own.
        return OuvreParDefaut(Q(fichier));
    }
    QStringList arguments = QProcess::splitCommand(Q(parametres));
    QString executable = programme;
    bool const parPkexec = eleve && !RoutinesVista::DonneEstEleve();
    if (parPkexec) {
        arguments.prepend(programme);
        executable = QStringLiteral("pkexec");
    }
    std::shared_ptr<FinProcessus> fin = DemarreProcessusSurveille(executable, arguments, Q(dossier), false);
    if (!fin)
        return ValRetourEchec;
    unsigned long code = kCodeEncoreActif;
    if (attenteMs != 0) {
        std::unique_lock<std::mutex> verrou(fin->verrou);
        auto const termine = [&] { return fin->fini; };
        if (attenteMs < 0)
            fin->signal.wait(verrou, termine);
        else
            fin->signal.wait_for(verrou, std::chrono::milliseconds(attenteMs), termine);
        if (fin->fini) {
            code = static_cast<unsigned long>(fin->code);
            // pkexec's own answers: the prompt was dismissed or refused.
            if (parPkexec && (fin->code == 126 || fin->code == 127))
                return ValRetourAnnulay;
        }
    }
    if (codeSortie != nullptr)
        *codeSortie = code;
    return ValRetourLancay;
}

typValRetourShellExecute LanceMoiSurFilCOM(bool eleve, UniChaine const &parametres, int attenteMs)
{
    UniChemin const chemin = RoutinesGeneralesQt::DonneCheminApplicationCourant();
    if (chemin.EstVide())
        return ValRetourEchec;
    return LanceParShellSurFilCOM(eleve, 0, chemin, parametres, attenteMs, nullptr, UniChaine());
}

typValRetourShellExecute LanceProgrammeDefautSurFilCOM(UniChaine const &fichier)
{
    typValRetourShellExecute const resultat =
        LanceParShellSurFilCOM(false, 0, fichier, UniChaine(), 0, nullptr, UniChaine());
    return resultat == ValRetourLancaySansProcessus ? ValRetourLancay : resultat;
}

bool LanceQProcessAvecRetourCommande(UniChaine const &programme, QList<QString> const &arguments, int delaiMs,
                                     UniChaine &sortie, int const &flux)
{
    std::unique_ptr<QProcess> processus =
        RoutinesGeneralesQt::LanceProcessus(programme, arguments, {}, UniChemin());
    processus->closeWriteChannel();
    bool const fini = processus->waitForFinished(delaiMs);
    if (!fini && processus->state() != QProcess::NotRunning)
        Arrete(*processus);
    if (flux != 1 && flux != 2)
        return false;
    QByteArray const octets = flux == 1 ? processus->readAllStandardOutput() : processus->readAllStandardError();
    sortie = UniChaine(QString::fromUtf8(octets));
    return fini;
}

typValRetourShellExecute LanceUrlParExplorer(UniChaine url, UniChaine parametres)
{
    if (parametres.EstVide())
        return OuvreParDefaut(Q(url)) == ValRetourEchec ? ValRetourEchec : ValRetourLancay;
    // A program given its parameters (a browser given its URL): the URL whole.
    QString const programme = DonneProgramme(Q(url));
    if (programme.isEmpty())
        return ValRetourEchec;
    return Ouvreur::Courant().Lance(programme, {Q(parametres)}) ? ValRetourLancay : ValRetourEchec;
}

typValRetourShellExecute LanceUrlParExplorer(UniChaine url)
{
    return LanceUrlParExplorer(std::move(url), UniChaine());
}

} // namespace LancementWin

void NettoyerChainePourTourneCmdSilencieusement(UniChaine &texte)
{
    QString t = Q(texte);
    t.replace(QStringLiteral("^"), QStringLiteral("^^"));
    t.replace(QStringLiteral("&"), QStringLiteral("^&"));
    texte = UniChaine(t);
}

bool OuvreDocAvecLogicielExterne(ContexteLocalisation const &contexte, DLocale locale, UniChaine const &fichier,
                                 UniChaine &message)
{
    QString const chemin = Q(fichier);
    int code = kCodeFichierAbsent;
    if (RoutinesFichier::FichierExiste(fichier)) {
        if (Ouvreur::Ouvre(QDir::cleanPath(QFileInfo(chemin).absoluteFilePath())))
            return true;
        // No program took it. For a PDF the user needs a reader installed.
        if (QFileInfo(chemin).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
            message = UniChaine(Remplis(kLecteurPDF, contexte, locale, {}));
            return false;
        }
        code = 31;
    }
    message = UniChaine(Remplis(kOuvertureImpossible, contexte, locale, {QString::number(code), chemin}));
    return false;
}

bool FiltreExterneMemeLongueur(UniChaine const &programme, nbk::ChaineN::Codage codage, nbk::ChaineN &texte)
{
    std::size_t taille = 0;
    std::unique_ptr<char const[]> const octets = texte.PreteCString(codage, 0, nullptr, &taille);
    if (!octets && taille != 0)
        return false;
    QProcess processus;
    processus.setProgram(Q(programme));
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.start(QIODevice::ReadWrite);
    if (!processus.waitForStarted())
        return false;
    // The process object writes the input and reads the output in the same
    // waits: a filter that answers as it reads can never block on a full pipe.
    qint64 const ecrits = processus.write(octets.get(), static_cast<qint64>(taille));
    processus.closeWriteChannel();
    if (ecrits != static_cast<qint64>(taille)) {
        Arrete(processus);
        return false;
    }
    if (!processus.waitForFinished(kDelaiFiltreExterneMs)) {
        Arrete(processus);
        return false;
    }
    QByteArray const sortie = processus.readAll();
    if (processus.exitStatus() != QProcess::NormalExit || sortie.isEmpty() ||
        sortie.size() != static_cast<qsizetype>(taille))
        return false;
    texte = nbk::ChaineN(sortie.constData(), codage, static_cast<std::size_t>(sortie.size()));
    return true;
}

bool EnregistreDLLCOM(UniChaine const &, bool, UniChaine const &)
{
    return false;
}

namespace RoutinesGeneralesWin {

bool ProcessusTermine(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    QByteArray const ligne = stat.readAll();
    // "pid (name) S ...": the state follows the last closing parenthesis.
    qsizetype const fin = ligne.lastIndexOf(')');
    return fin < 0 || fin + 2 >= ligne.size() || ligne[fin + 2] == 'Z' || ligne[fin + 2] == 'X';
}

namespace {

std::mutex verrouExecuteur;
ExecuteurRedemarrage executeurRedemarrage;

} // namespace

void TuerApplicationsViolemment(UniChaine const &titre, UniChaine const &nomFichier, unsigned long pidEpargne)
{
    if (titre.EstVide() && nomFichier.EstVide())
        return;
    std::vector<pid_t> pids;
    for (QString const &entree : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        unsigned long const pid = entree.toULong(&ok);
        if (ok && pid != 0 && pid != pidEpargne && pid != static_cast<unsigned long>(::getpid()))
            pids.push_back(static_cast<pid_t>(pid));
    }
    if (!nomFichier.EstVide()) {
        std::vector<pid_t> gardes;
        for (pid_t pid : pids) {
            UniChaine nom;
            RoutinesRepertoire::DonneNomDuFichier(DonneCheminProcessus(pid), nom);
            if (!nom.EstVide() && nom == nomFichier)
                gardes.push_back(pid);
        }
        pids.swap(gardes);
    }
    if (!titre.EstVide()) {
        SystemeFenetres const &systeme = SystemeFenetres::Courant();
        std::set<int64_t> avecTitre;
        for (IdFenetre f = systeme.PremierEnfant(0); f != 0; f = systeme.Suivante(f))
            if (systeme.Titre(f) == Q(titre))
                avecTitre.insert(systeme.Processus(f));
        std::vector<pid_t> gardes;
        for (pid_t pid : pids)
            if (avecTitre.count(pid) != 0)
                gardes.push_back(pid);
        pids.swap(gardes);
    }
    std::vector<pid_t> tues;
    for (pid_t pid : pids)
        if (::kill(pid, SIGKILL) == 0)
            tues.push_back(pid);
    for (pid_t pid : tues) {
        for (int essai = 0; essai < 500 && !ProcessusTermine(pid); ++essai)
            ::usleep(10000);
    }
}

void MetsExecuteurRedemarrage(ExecuteurRedemarrage executeur)
{
    std::lock_guard<std::mutex> garde(verrouExecuteur);
    executeurRedemarrage = std::move(executeur);
}

void RedemarrerLePoste(std::chrono::seconds delai)
{
    ExecuteurRedemarrage executeur;
    {
        std::lock_guard<std::mutex> garde(verrouExecuteur);
        executeur = executeurRedemarrage;
    }
    if (!executeur)
        executeur = [](QString const &programme, QList<QString> const &arguments) {
            return RoutinesGeneralesQt::LanceProcessusDetachay(UniChaine(programme), arguments);
        };
    long long const secondes = delai.count() < 0 ? 0 : static_cast<long long>(delai.count());
    QString const quand = secondes == 0 ? QStringLiteral("now") : QStringLiteral("+%1").arg((secondes + 59) / 60);
    executeur(QStringLiteral("shutdown"), {QStringLiteral("-r"), quand});
}

} // namespace RoutinesGeneralesWin
