/*
 * Answers the engine's requests for the viewer's own schemes from memory, from disk or by
 * redirection. The viewer first registers a content and receives a numbered URL; when the engine
 * asks for that URL, requestStarted passes it to Traite, which decides without touching the job,
 * and the outcome is then turned into a reply, a redirect or a failure. The number in the URL is
 * the key that links both halves, and a content leaves the map as soon as it is served.
 */
#include "libnetkit/viewer/DInterpreteurUrlChargementContenu.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "libcorekit/platform/Journalisation.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"


namespace {

void JournaliseInterpreteurUrl(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Afficheur HTML"), NiveauInfo, texte.toUtf8().constData());
}

} // namespace

DInterpreteurUrlChargementContenu::DInterpreteurUrlChargementContenu(QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
{
    // Extensions listed here are answered without consulting the MIME database; DonneTypeMime adds
    // the others to the same map as they are met.
    mesTypesMime = {
        {UniChaine(u".css"), UniChaine(u"text/css")},     {UniChaine(u".js"), UniChaine(u"application/javascript")},
        {UniChaine(u".svg"), UniChaine(u"image/svg+xml")}, {UniChaine(u".png"), UniChaine(u"image/png")},
        {UniChaine(u".jpg"), UniChaine(u"image/jpeg")},    {UniChaine(u".gif"), UniChaine(u"image/gif")},
    };
}

DInterpreteurUrlChargementContenu::~DInterpreteurUrlChargementContenu() = default;

void DInterpreteurUrlChargementContenu::AjouteDossierAutorise(QString const &dossier)
{
    // Duplicates are compared as exact text, so "/a" and "/a/" would both be kept.
    if (!dossier.isEmpty() && !mesDossiersAutorises.contains(dossier))
        mesDossiersAutorises.append(dossier);
}

QStringList DInterpreteurUrlChargementContenu::DonneDossiersAutorises() const
{
    // Built afresh on each call, so a change of base folder takes effect from the next request.
    QStringList dossiers = mesDossiersAutorises;
    if (!monDossierBase.isEmpty())
        dossiers.prepend(monDossierBase);
    return dossiers;
}

QUrl DInterpreteurUrlChargementContenu::AjouteContenu(ContenuEnAttente const &contenu)
{
    int const n = monNumeroContenu;
    QString const nom = QString::number(n) + QString::fromUtf16(OutilsAfficheurHtml::kSuffixeContenu);
    QUrl resultat;
    QUrl const &base = contenu.urlBase;
    if (base.isLocalFile()) {
        QString const chemin = base.toLocalFile();
        qsizetype const barre = chemin.lastIndexOf(u'/');
        QString const dossier = barre < 0 ? QString() : chemin.left(barre);
        // The content is named as a sibling of the base document, so relative links resolve in its
        // folder: with base /a/b.html and number 3, the path is /a/3 followed by the suffix.
        resultat = QUrl::fromLocalFile(dossier + u'/' + nom);
        resultat.setScheme(QString::fromUtf16(OutilsAfficheurHtml::kSchemeBrenmarApp));
    } else if (base.scheme() == QLatin1String("https") || base.scheme() == QLatin1String("http")) {
        QString texte = base.toString();
        if (!texte.endsWith(u'/'))
            texte += u'/';
        resultat = QUrl(texte + nom);
        resultat.setScheme(QString::fromUtf16(base.scheme() == QLatin1String("https")
                                                  ? OutilsAfficheurHtml::kSchemeBrenmarAppHttps
                                                  : OutilsAfficheurHtml::kSchemeBrenmarAppHttp));
    }
    if (!resultat.isEmpty())
        mesContenus.emplace(n, contenu);
    // The number advances even when the base was refused and nothing stored, so a number is not
    // reused for another content.
    ++monNumeroContenu;
    return resultat;
}

UniChaine DInterpreteurUrlChargementContenu::DonneTypeMime(UniChaine const &extension)
{
    auto const trouve = mesTypesMime.find(extension);
    if (trouve != mesTypesMime.end())
        return trouve->second;
    // Asked for a file with that extension: a name made of the key alone would be
    // a hidden file without any extension.
    UniChaine const type(
        maBaseMime.mimeTypeForFile(QStringLiteral("fichier") + QString(extension), QMimeDatabase::MatchExtension).name());
    mesTypesMime.emplace(extension, type);
    return type;
}

DInterpreteurUrlChargementContenu::Reponse DInterpreteurUrlChargementContenu::Traite(QUrl const &url,
                                                                                       QUrl const &initiateur)
{
    // Starts as a failure with UrlNotFound; the early returns below that set nothing rely on this.
    Reponse reponse;
    // A remote document never reaches the program's contents or files, nor gets
    // its requests redirected through them.
    if (OutilsAfficheurHtml::EstUrlDistante(initiateur)) {
        JournaliseInterpreteurUrl(QStringLiteral("Requête refusée : document distant"));
        reponse.erreur = QWebEngineUrlRequestJob::RequestDenied;
        return reponse;
    }
    QString const chemin = url.path(QUrl::FullyDecoded);
    QString const scheme = url.scheme();
    // Tested before the schemes, because contents with an http(s) base also carry one of the two
    // http forms and would otherwise be redirected instead of served.
    if (chemin.endsWith(QStringView(OutilsAfficheurHtml::kSuffixeContenu))) {
        QString const nom = chemin.mid(chemin.lastIndexOf(u'/') + 1);
        std::optional<int> const numero = OutilsAfficheurHtml::LisNumeroContenu(nom);
        auto const trouve = numero ? mesContenus.find(*numero) : mesContenus.end();
        if (trouve == mesContenus.end())
            return reponse;
        reponse.genre = Reponse::Genre::Contenu;
        reponse.donnees = trouve->second.donnees;
        reponse.typeMime = QString(trouve->second.typeMime).toUtf8();
        // The data and type are copied out before the entry is erased; a second request for the
        // same URL, such as a reload, gets UrlNotFound.
        mesContenus.erase(trouve);
        return reponse;
    }
    if (OutilsAfficheurHtml::SchemeEgal(scheme, OutilsAfficheurHtml::kSchemeBrenmarAppHttps) ||
        OutilsAfficheurHtml::SchemeEgal(scheme, OutilsAfficheurHtml::kSchemeBrenmarAppHttp)) {
        // A relative link inside such a content inherits its scheme and so arrives here; for
        // instance img.png beside content 3 is sent on to the real http(s) address.
        reponse.genre = Reponse::Genre::Redirection;
        reponse.redirection = url;
        OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(reponse.redirection);
        return reponse;
    }
    if (!OutilsAfficheurHtml::SchemeEgal(scheme, OutilsAfficheurHtml::kSchemeBrenmarApp))
        return reponse;
    std::optional<QString> const fichier =
        OutilsAfficheurHtml::CheminFichierAutorise(url.toString(QUrl::FullyEncoded), DonneDossiersAutorises());
    if (!fichier) {
        JournaliseInterpreteurUrl(QStringLiteral("Fichier refusé hors des dossiers du contenu"));
        return reponse;
    }
    QFile f(*fichier);
    // An oversized file is turned away before any of it is read into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > maTailleMaxFichier)
        return reponse;
    reponse.donnees = f.readAll();
    // Checked again on the bytes actually read, since a file can grow after the first test or
    // report a size of zero, as some special files do.
    if (reponse.donnees.size() > maTailleMaxFichier) {
        reponse.donnees.clear();
        return reponse;
    }
    reponse.genre = Reponse::Genre::Contenu;
    QString const suffixe = QFileInfo(*fichier).suffix();
    reponse.typeMime = QString(DonneTypeMime(UniChaine(QStringLiteral(".") + suffixe))).toUtf8();
    return reponse;
}

void DInterpreteurUrlChargementContenu::requestStarted(QWebEngineUrlRequestJob *job)
{
    Reponse reponse = Traite(job->requestUrl(), job->initiator());
    switch (reponse.genre) {
    case Reponse::Genre::Contenu: {
        auto *tampon = new QBuffer();
        tampon->setData(reponse.donnees);
        tampon->open(QIODevice::ReadOnly);
        // The engine reads the buffer after this method returns, so the buffer has no parent and
        // lives until the job is destroyed; a local buffer would be gone too early.
        connect(job, &QObject::destroyed, tampon, &QObject::deleteLater);
        job->reply(reponse.typeMime, tampon);
        break;
    }
    case Reponse::Genre::Redirection:
        job->redirect(reponse.redirection);
        break;
    case Reponse::Genre::Echec:
        job->fail(reponse.erreur);
        break;
    }
}
