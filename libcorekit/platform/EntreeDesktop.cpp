#include "libcorekit/platform/EntreeDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr char kGroupe[] = "[Desktop Entry]";

QString PremierDossierAbsolu(char const *variable, QString const &defaut, bool liste)
{
    QString const valeur = qEnvironmentVariable(variable);
    QStringList const dossiers = liste ? valeur.split(u':', Qt::SkipEmptyParts) : QStringList{valeur};
    for (QString const &d : dossiers)
        if (!d.isEmpty() && QDir::isAbsolutePath(d))
            return QDir::cleanPath(d);
    return defaut;
}

QString DossierPersonnel(QString const &sousDossier)
{
    return QDir::homePath() + u'/' + sousDossier;
}

} // namespace

bool EntreeDesktop::LisFichier(QString const &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Desktop files are small; a huge one is not one of ours.
    if (f.size() > (1 << 20))
        return false;
    return LisOctets(f.readAll());
}

bool EntreeDesktop::LisOctets(QByteArray const &octets)
{
    cles.clear();
    // Stateless: a sequence cut at the end is an error, not a wait for more.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString const texte = decodeur(octets);
    if (decodeur.hasError() || texte.contains(QChar(0)))
        return false;
    bool dansGroupe = false, groupeVu = false;
    std::vector<std::pair<QString, QString>> lues;
    for (QString ligne : texte.split(u'\n')) {
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        QString const nette = ligne.trimmed();
        if (nette.isEmpty() || nette.startsWith(u'#'))
            continue;
        if (nette.startsWith(u'[')) {
            if (!nette.endsWith(u']'))
                return false;
            dansGroupe = nette == QLatin1String(kGroupe);
            if (dansGroupe) {
                if (groupeVu)
                    return false; // a second group of the same name
                groupeVu = true;
            }
            continue;
        }
        int const egal = ligne.indexOf(u'=');
        if (egal <= 0)
            return false;
        if (!dansGroupe)
            continue;
        QString const cle = ligne.left(egal).trimmed();
        if (cle.isEmpty())
            return false;
        lues.emplace_back(cle, Desechappe(ligne.mid(egal + 1).trimmed()));
    }
    if (!groupeVu)
        return false;
    cles = std::move(lues);
    return true;
}

QByteArray EntreeDesktop::Octets() const
{
    QString texte = QLatin1String(kGroupe) + u'\n';
    for (auto const &[cle, valeur] : cles)
        texte += cle + u'=' + Echappe(valeur) + u'\n';
    return texte.toUtf8();
}

bool EntreeDesktop::EcrisFichier(QString const &chemin) const
{
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
        return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray const octets = Octets();
    if (f.write(octets) != octets.size())
        return false;
    return f.commit();
}

QString EntreeDesktop::Valeur(QString const &cle) const
{
    for (auto const &[c, v] : cles)
        if (c == cle)
            return v.isNull() ? QStringLiteral("") : v;
    return QString();
}

void EntreeDesktop::Mets(QString const &cle, QString const &valeur)
{
    for (auto &[c, v] : cles)
        if (c == cle) {
            v = valeur;
            return;
        }
    cles.emplace_back(cle, valeur);
}

QString EntreeDesktop::Echappe(QString const &texte)
{
    QString r;
    r.reserve(texte.size());
    for (int i = 0; i < texte.size(); ++i) {
        QChar const c = texte[i];
        if (c == u'\\')
            r += QStringLiteral("\\\\");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else if (c == u' ' && (i == 0 || i == texte.size() - 1))
            r += QStringLiteral("\\s"); // a space the reader would trim
        else
            r += c;
    }
    return r;
}

QString EntreeDesktop::Desechappe(QString const &texte)
{
    QString r;
    r.reserve(texte.size());
    for (int i = 0; i < texte.size(); ++i) {
        QChar const c = texte[i];
        if (c != u'\\' || i + 1 == texte.size()) {
            r += c;
            continue;
        }
        QChar const s = texte[++i];
        switch (s.unicode()) {
        case u'n': r += u'\n'; break;
        case u'r': r += u'\r'; break;
        case u't': r += u'\t'; break;
        case u's': r += u' '; break;
        case u'\\': r += u'\\'; break;
        default: r += c; r += s; break; // unknown escapes stay as they are
        }
    }
    return r;
}

QString EntreeDesktop::CiteArgumentExec(QString const &argument)
{
    QString r = QStringLiteral("\"");
    for (QChar const c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            r += u'\\';
        if (c == u'%')
            r += u'%';
        r += c;
    }
    return r + u'"';
}

QString EntreeDesktop::DossierDemarrageUtilisateur()
{
    return PremierDossierAbsolu("XDG_CONFIG_HOME", DossierPersonnel(QStringLiteral(".config")), false) +
           QStringLiteral("/autostart");
}

QString EntreeDesktop::DossierDemarrageMachine()
{
    return PremierDossierAbsolu("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"), true) + QStringLiteral("/autostart");
}

QString EntreeDesktop::DossierApplicationsUtilisateur()
{
    return PremierDossierAbsolu("XDG_DATA_HOME", DossierPersonnel(QStringLiteral(".local/share")), false) +
           QStringLiteral("/applications");
}

bool EntreeDesktop::NomFichierSur(QString const &nom)
{
    return !nom.isEmpty() && nom != u"." && nom != u".." && !nom.contains(u'/') && !nom.contains(QChar(0));
}
