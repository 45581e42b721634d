#include "Quorvel/tests/soutien/ServiceReformulationFactice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace soutien_quorvel {

using serveurs_test::Reponse;
using serveurs_test::RequeteRecue;

namespace {

Reponse Json(QJsonObject const &objet, int statut = 200)
{
    Reponse r;
    r.statut = statut;
    r.raison = statut == 200 ? "OK" : "Erreur";
    r.entetes = {{"Content-Type", "application/json"}};
    r.corps = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    return r;
}

Reponse Refuse()
{
    Reponse r;
    r.statut = 401;
    r.raison = "Unauthorized";
    return r;
}

struct Entree {
    char16_t const *texte;
    int type;
    std::vector<std::pair<char16_t const *, double>> propositions;
};

// The sentences of the tests, with proposals written for them.
std::vector<Entree> const &Table()
{
    static std::vector<Entree> const table = {
        {u"Le rapport a été rédigé par l’équipe.", 0,
         {{u"L’équipe a rédigé le rapport.", 0.92}, {u"C’est l’équipe qui a rédigé le rapport.", 0.71}}},
        {u"Il est nécessaire que vous répondiez rapidement à ce message.", 0,
         {{u"Veuillez répondre rapidement à ce message.", 0.88}}},
        {u"The report was written by the team.", 0, {{u"The team wrote the report.", 0.9}}},
    };
    return table;
}

QString Substitue(QString texte)
{
    static std::vector<std::pair<QString, QString>> const mots = {
        {QStringLiteral("il faut"), QStringLiteral("on doit")}, {QStringLiteral("mais"), QStringLiteral("cependant")},
        {QStringLiteral("beaucoup de"), QStringLiteral("de nombreux")}, {QStringLiteral("aussi"), QStringLiteral("également")},
        {QStringLiteral("but"), QStringLiteral("however")}, {QStringLiteral("a lot of"), QStringLiteral("many")},
        {QStringLiteral("also"), QStringLiteral("as well")},
    };
    for (auto const &[avant, apres] : mots)
        texte.replace(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(avant) +
                                         QStringLiteral("\\b")),
                      apres);
    return texte;
}

// "A, b." becomes "B, a.": the clause after the first comma goes ahead.
QString DeplaceProposition(QString const &texte)
{
    qsizetype const virgule = texte.indexOf(u',');
    if (virgule <= 0 || virgule + 2 >= texte.size())
        return texte;
    QString avant = texte.left(virgule).trimmed();
    QString apres = texte.mid(virgule + 1).trimmed();
    QString fin;
    while (!apres.isEmpty() && QStringLiteral(".!?").contains(apres.back())) {
        fin.prepend(apres.back());
        apres.chop(1);
    }
    if (avant.isEmpty() || apres.isEmpty())
        return texte;
    apres[0] = apres[0].toUpper();
    if (avant.size() > 1 && avant[1].isLower())
        avant[0] = avant[0].toLower();
    return apres + QStringLiteral(", ") + avant + fin;
}

QString Raccourcis(QString texte)
{
    static QStringList const inutiles = {QStringLiteral("très"), QStringLiteral("vraiment"),
                                         QStringLiteral("tout à fait"), QStringLiteral("very"),
                                         QStringLiteral("really"), QStringLiteral("just")};
    for (QString const &mot : inutiles)
        texte.replace(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(mot) +
                                         QStringLiteral("\\b ?")),
                      QString());
    return texte.simplified();
}

} // namespace

ServiceReformulationFactice::ServiceReformulationFactice(std::shared_ptr<EtatServicesFactices> e) : etat(std::move(e))
{
    serveur.RepondsPartout([this](RequeteRecue const &requete) { return Repond(requete); });
}

QString ServiceReformulationFactice::Url() const { return serveur.Url(QString()); }

void ServiceReformulationFactice::Force(QByteArray const &chemin, Reponse reponse, int fois)
{
    std::lock_guard<std::mutex> garde(verrou);
    for (int i = 0; i < fois; ++i)
        forcees.emplace_back(chemin, reponse);
}

void ServiceReformulationFactice::RevoqueJetons()
{
    std::lock_guard<std::mutex> garde(verrou);
    valides.clear();
}

std::vector<QString> ServiceReformulationFactice::Jetons() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return jetons;
}

int ServiceReformulationFactice::NbConnexions() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return nbConnexions;
}

int ServiceReformulationFactice::NbReformulations() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return nbReformulations;
}

QString ServiceReformulationFactice::JetonCookie(RequeteRecue const &requete)
{
    for (auto const &[nom, valeur] : requete.entetes) {
        if (nom.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (QByteArray const &morceau : valeur.split(';')) {
            QByteArray const paire = morceau.trimmed();
            if (paire.startsWith("__Secure-jeton="))
                return QString::fromUtf8(paire.mid(15));
        }
    }
    return QString();
}

std::vector<std::pair<QString, double>> ServiceReformulationFactice::Propositions(QString const &texte, int type)
{
    for (Entree const &e : Table()) {
        if (QString::fromUtf16(e.texte) == texte && (e.type == type || type != 2)) {
            std::vector<std::pair<QString, double>> liste;
            for (auto const &[t, s] : e.propositions)
                liste.emplace_back(QString::fromUtf16(t), s);
            return liste;
        }
    }
    std::vector<std::pair<QString, double>> liste;
    QString const substitue = Substitue(texte);
    QString const deplace = DeplaceProposition(substitue);
    if (type == 2) {
        QString const court = Raccourcis(deplace);
        if (court != texte)
            liste.emplace_back(court, 0.8);
        return liste;
    }
    if (deplace != texte)
        liste.emplace_back(deplace, 0.75);
    if (substitue != texte && substitue != deplace)
        liste.emplace_back(substitue, 0.6);
    return liste;
}

Reponse ServiceReformulationFactice::Repond(RequeteRecue const &requete)
{
    {
        std::lock_guard<std::mutex> garde(verrou);
        for (auto i = forcees.begin(); i != forcees.end(); ++i) {
            if (i->first == requete.chemin) {
                Reponse const r = i->second;
                forcees.erase(i);
                if (requete.chemin == kCheminConnexion)
                    ++nbConnexions;
                else if (requete.chemin == kCheminReformuler)
                    ++nbReformulations;
                return r;
            }
        }
    }
    if (requete.chemin == kCheminConnexion && requete.methode == "GET")
        return Connexion(requete);
    if (requete.chemin == kCheminReformuler && requete.methode == "POST")
        return Reformule(requete);
    Reponse absent;
    absent.statut = 404;
    absent.raison = "Not Found";
    return absent;
}

Reponse ServiceReformulationFactice::Connexion(RequeteRecue const &requete)
{
    {
        std::lock_guard<std::mutex> garde(verrou);
        ++nbConnexions;
    }
    qsizetype const q = requete.cible.indexOf('?');
    QByteArray const requeteGet = q < 0 ? QByteArray() : requete.cible.mid(q + 1);
    std::optional<std::map<QString, QString>> const champs = ServiceCompteFactice::DecodeFormulaire(requeteGet);
    if (!champs || champs->count(QStringLiteral("code")) == 0)
        return Json({{QStringLiteral("statusCode"), QStringLiteral("400")}, {QStringLiteral("erreurs"), QStringLiteral("Requête mal formée")}}, 400);
    std::optional<QString> const utilisateur =
        etat->ConsommeCode(champs->at(QStringLiteral("code")), QStringLiteral("reformulation"));
    if (!utilisateur)
        return Refuse();
    std::optional<CompteFactice> const compte = etat->Compte(*utilisateur);
    QString jeton;
    {
        std::lock_guard<std::mutex> garde(verrou);
        jeton = QStringLiteral("rfj-%1-%2").arg(jetons.size() + 1).arg(qHash(*utilisateur) % 100000);
        jetons.push_back(jeton);
        valides.insert(jeton);
    }
    int idUtilisateur = 4000;
    for (QChar const c : *utilisateur)
        idUtilisateur += c.unicode() % 7;
    QJsonObject corps{{QStringLiteral("idUtilisateur"), idUtilisateur},
                      {QStringLiteral("nom"), compte ? compte->nom : QString()}};
    if (compte && compte->organisation)
        corps.insert(QStringLiteral("idOrganisation"), *compte->organisation);
    else
        corps.insert(QStringLiteral("idOrganisation"), QJsonValue::Null);
    Reponse r = Json(corps);
    r.entetes.append(serveurs_test::Entetes::value_type{"Set-Cookie", "suivi=1; Path=/"});
    r.entetes.append(serveurs_test::Entetes::value_type{"Set-Cookie", "__Secure-jeton=" + jeton.toUtf8() + "; Path=/; Secure; HttpOnly; SameSite=Strict"});
    return r;
}

Reponse ServiceReformulationFactice::Reformule(RequeteRecue const &requete)
{
    QString const jeton = JetonCookie(requete);
    {
        std::lock_guard<std::mutex> garde(verrou);
        ++nbReformulations;
        if (jeton.isEmpty() || valides.count(jeton) == 0)
            return Refuse();
    }
    QJsonParseError erreur{};
    QJsonDocument const document = QJsonDocument::fromJson(requete.corps, &erreur);
    QJsonObject const objet = document.object();
    if (erreur.error != QJsonParseError::NoError || !objet.value(QStringLiteral("texte")).isString() ||
        !objet.value(QStringLiteral("type")).isDouble())
        return Json({{QStringLiteral("statusCode"), QStringLiteral("400")},
                     {QStringLiteral("erreurs"), QStringLiteral("Corps de requête invalide")}},
                    400);
    QJsonArray resultat;
    for (auto const &[texte, score] : Propositions(objet.value(QStringLiteral("texte")).toString(),
                                                   objet.value(QStringLiteral("type")).toInt()))
        resultat.append(QJsonObject{{QStringLiteral("text"), texte}, {QStringLiteral("score"), score}});
    return Json({{QStringLiteral("resultat"), resultat}, {QStringLiteral("nbRequetesParalleles"), 3}});
}

} // namespace soutien_quorvel
