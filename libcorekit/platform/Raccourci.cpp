/*
 * Creates, deletes and checks the .desktop files that serve as shortcuts. File names go through
 * NomFichierRaccourci, so that creation, deletion and lookup agree on them, and paths below the
 * programs folder must pass SousDossierSur before Joins builds the full path. EntreeDesktop holds
 * the keys and does the reading and writing. VerifierRaccourci takes the program back out of the
 * "Exec" line with PremierArgumentExec and compares it with the expected one.
 */
#include "libcorekit/platform/Raccourci.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "libcorekit/platform/EntreeDesktop.h"

namespace Raccourci {

namespace {

// A relative path of plain components (empty allowed).
bool SousDossierSur(QString const &sousDossier)
{
    if (QDir::isAbsolutePath(sousDossier))
        return false;
    // Only a whole ".." component is refused: "a/../b" fails while "a..b" passes. A NUL is refused
    // because the system's path calls would end the path there.
    for (QString const &composant : sousDossier.split(u'/', Qt::SkipEmptyParts))
        if (composant == u".." || composant.contains(QChar(0)))
            return false;
    return true;
}

QString Joins(QString const &dossier, QString const &nom)
{
    // cleanPath folds ".." away, so SousDossierSur has to run on the relative part before it is
    // joined, not on the result.
    return nom.isEmpty() ? dossier : QDir::cleanPath(dossier + u'/' + nom);
}

// The program named by an "Exec" line: its first argument, quotes and escapes
// removed; null when the line has none.
QString PremierArgumentExec(QString const &exec)
{
    QString r;
    int i = 0;
    while (i < exec.size() && exec[i] == u' ')
        ++i;
    if (i == exec.size())
        return QString();
    if (exec[i] == u'"') {
        // A backslash takes the next character as it is, so an escaped quote does not end the
        // argument. "/opt/My App/run" -v gives /opt/My App/run.
        for (++i; i < exec.size(); ++i) {
            if (exec[i] == u'\\' && i + 1 < exec.size())
                r += exec[++i];
            else if (exec[i] == u'"')
                return r.replace(QStringLiteral("%%"), QStringLiteral("%"));
            else
                r += exec[i];
        }
        return QString(); // no closing quote
    }
    for (; i < exec.size() && exec[i] != u' '; ++i)
        r += exec[i];
    // "%%" is how an "Exec" line writes one percent sign: /opt/100%%/run gives /opt/100%/run.
    return r.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString Nom(QString const &fichier)
{
    // Drops only the last suffix: "My.App.desktop" is shown as "My.App".
    return QFileInfo(fichier).completeBaseName();
}

} // namespace

UniChaine NomFichierRaccourci(UniChaine const &nom)
{
    QString n = nom;
    // "Site.URL" loses four characters and becomes "Site.desktop", while "Quorvel.desktop" stays
    // as it is. An empty name becomes ".desktop", so callers that refuse empty names must test the
    // text they were given.
    if (n.endsWith(QStringLiteral(".lnk"), Qt::CaseInsensitive) || n.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive))
        n.chop(4);
    if (!n.endsWith(QStringLiteral(".desktop")))
        n += QStringLiteral(".desktop");
    return UniChaine(n);
}

void CreerRaccourciInternet(UniChaine const &url, UniChaine const &dossier, UniChaine const &nomFichier,
                            UniChaine const &description)
{
    QString const nom = NomFichierRaccourci(nomFichier);
    if (!EntreeDesktop::NomFichierSur(QString(nomFichier)) || QString(dossier).isEmpty() || QString(url).isEmpty())
        return;
    EntreeDesktop entree;
    entree.Mets(QStringLiteral("Type"), QStringLiteral("Link"));
    entree.Mets(QStringLiteral("Name"), Nom(nom));
    entree.Mets(QStringLiteral("URL"), url);
    if (!description.EstVide())
        entree.Mets(QStringLiteral("Comment"), description);
    entree.Mets(QStringLiteral("Icon"), QStringLiteral("text-html"));
    entree.EcrisFichier(Joins(dossier, nom));
}

void CreerRaccourciProgrammes(UniChaine const &cible, UniChaine const &sousDossier, UniChaine const &nomFichier,
                              UniChaine const &description, UniChaine const &idApplication)
{
    QString const programme = cible;
    if (programme.isEmpty() || !QFileInfo::exists(programme) || !EntreeDesktop::NomFichierSur(QString(nomFichier)) ||
        !SousDossierSur(sousDossier))
        return;
    QString const nom = NomFichierRaccourci(nomFichier);
    EntreeDesktop entree;
    entree.Mets(QStringLiteral("Type"), QStringLiteral("Application"));
    entree.Mets(QStringLiteral("Name"), Nom(nom));
    // PremierArgumentExec undoes this quoting when the shortcut is verified; a change to one side
    // needs the matching change to the other.
    entree.Mets(QStringLiteral("Exec"), EntreeDesktop::CiteArgumentExec(programme));
    if (!description.EstVide())
        entree.Mets(QStringLiteral("Comment"), description);
    if (!idApplication.EstVide())
        entree.Mets(QStringLiteral("StartupWMClass"), idApplication);
    entree.EcrisFichier(Joins(Joins(DonneDossierMenuDemarrerProgrammes(), sousDossier), nom));
}

void DetruisRaccourciProgrammes(UniChaine const &sousDossier, UniChaine const &motif)
{
    QString const m = motif;
    if (!SousDossierSur(sousDossier) || m.isEmpty() || m.contains(u'/'))
        return;
    QDir const dossier(Joins(DonneDossierMenuDemarrerProgrammes(), sousDossier));
    // The pattern gets the same suffix as a name: "Quorvel*" becomes "Quorvel*.desktop", so even
    // "*" leaves files of other kinds alone.
    QStringList const noms = dossier.entryList({QString(NomFichierRaccourci(motif))}, QDir::Files | QDir::Hidden);
    for (QString const &nom : noms)
        QFile::remove(dossier.filePath(nom));
}

UniChaine DonneDossierMenuDemarrerProgrammes()
{
    return UniChaine(EntreeDesktop::DossierApplicationsUtilisateur());
}

bool RaccourciProgrammesExiste(InfosPourRaccourci infos)
{
    QString const relatif = NomFichierRaccourci(infos.cheminRelatif);
    // The suffix has already made relatif non-empty, hence the emptiness test on the path as
    // given.
    if (QString(infos.cheminRelatif).isEmpty() || !SousDossierSur(relatif))
        return false;
    return QFileInfo::exists(Joins(DonneDossierMenuDemarrerProgrammes(), relatif));
}

bool VerifierRaccourci(UniChemin const &cible, UniChaine const &cheminRelatif, UniChaine const &description,
                       UniChaine const &idApplication, bool &trouve)
{
    // Set before the first return, so that each early exit leaves the caller a defined value.
    trouve = false;
    QString const relatif = NomFichierRaccourci(cheminRelatif);
    if (!SousDossierSur(relatif))
        return true;
    EntreeDesktop entree;
    if (!entree.LisFichier(Joins(DonneDossierMenuDemarrerProgrammes(), relatif)))
        return true;
    trouve = true;
    QString const programme = PremierArgumentExec(entree.Valeur(QStringLiteral("Exec")));
    if (programme.isNull())
        return true;
    // Both paths are cleaned, so "/opt//app/run" equals "/opt/app/run"; this works on the text
    // alone and does not resolve symbolic links.
    return QDir::cleanPath(programme) == QDir::cleanPath(QString(cible)) &&
           entree.Valeur(QStringLiteral("Comment")) == QString(description) &&
           entree.Valeur(QStringLiteral("StartupWMClass")) == QString(idApplication);
}

} // namespace Raccourci
