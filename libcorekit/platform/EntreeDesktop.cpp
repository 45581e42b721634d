#include "libcorekit/platform/EntreeDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "libcorekit/platform/EcritureFichierUtilisateur.h"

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
    autresGroupes.clear();
    // Stateless: a sequence cut at the end is an error, not a wait for more.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString const texte = decodeur(octets);
    if (decodeur.hasError() || texte.contains(QChar(0)))
        return false;
    bool groupeVu = false;
    Cles lues;
    std::vector<std::pair<QString, Cles>> groupes;
    Cles *courant = nullptr; // null before the first group
    QStringList nomsVus;
    for (QString ligne : texte.split(u'\n')) {
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        QString const nette = ligne.trimmed();
        if (nette.isEmpty() || nette.startsWith(u'#'))
            continue;
        if (nette.startsWith(u'[')) {
            if (!nette.endsWith(u']'))
                return false;
            QString const nom = nette.mid(1, nette.size() - 2);
            if (nom.isEmpty() || nom.contains(u'[') || nom.contains(u']') || nomsVus.contains(nom))
                return false; // a group named twice, or a damaged header
            nomsVus << nom;
            if (nette == QLatin1String(kGroupe)) {
                groupeVu = true;
                courant = &lues;
            } else {
                groupes.emplace_back(nom, Cles());
                courant = &groupes.back().second;
            }
            continue;
        }
        int const egal = ligne.indexOf(u'=');
        if (egal <= 0)
            return false;
        QString const cle = ligne.left(egal).trimmed();
        if (cle.isEmpty())
            return false;
        if (courant == nullptr)
            continue;
        courant->emplace_back(cle, Desechappe(ligne.mid(egal + 1).trimmed()));
    }
    if (!groupeVu)
        return false;
    cles = std::move(lues);
    autresGroupes = std::move(groupes);
    return true;
}

QByteArray EntreeDesktop::Octets() const
{
    QString texte = QLatin1String(kGroupe) + u'\n';
    for (auto const &[cle, valeur] : cles)
        texte += cle + u'=' + Echappe(valeur) + u'\n';
    for (auto const &[nom, groupe] : autresGroupes) {
        texte += QStringLiteral("\n[") + nom + QStringLiteral("]\n");
        for (auto const &[cle, valeur] : groupe)
            texte += cle + u'=' + Echappe(valeur) + u'\n';
    }
    return texte.toUtf8();
}

QStringList EntreeDesktop::Groupes() const
{
    QStringList noms;
    for (auto const &[nom, groupe] : autresGroupes)
        noms << nom;
    return noms;
}

QString EntreeDesktop::ValeurGroupe(QString const &groupe, QString const &cle) const
{
    for (auto const &[nom, cg] : autresGroupes)
        if (nom == groupe)
            for (auto const &[c, v] : cg)
                if (c == cle)
                    return v.isNull() ? QStringLiteral("") : v;
    return QString();
}

void EntreeDesktop::MetsDansGroupe(QString const &groupe, QString const &cle, QString const &valeur)
{
    // A name that would break its header line is refused.
    if (groupe.isEmpty() || groupe.contains(u'[') || groupe.contains(u']') || groupe.contains(u'\n') ||
        groupe.contains(u'\r') || groupe == QLatin1String("Desktop Entry"))
        return;
    for (auto &[nom, cg] : autresGroupes)
        if (nom == groupe) {
            for (auto &[c, v] : cg)
                if (c == cle) {
                    v = valeur;
                    return;
                }
            cg.emplace_back(cle, valeur);
            return;
        }
    autresGroupes.emplace_back(groupe, Cles{{cle, valeur}});
}

void EntreeDesktop::SupprimeGroupe(QString const &groupe)
{
    std::erase_if(autresGroupes, [&](auto const &g) { return g.first == groupe; });
}

void EntreeDesktop::Enleve(QString const &cle)
{
    std::erase_if(cles, [&](auto const &c) { return c.first == cle; });
}

bool EntreeDesktop::EcrisFichier(QString const &chemin) const
{
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
        return false;
    return EcritureFichierUtilisateur::Ecris(chemin, Octets());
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
