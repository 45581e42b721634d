/*
 * Plays the document service against a program under test: requests on the registered paths arrive
 * in Repond, which gives a one-shot answer if one waits, handles the sign-in, and resolves the
 * session to an account. It then passes the request to Pull, Push, the report list, a scripted
 * sharing answer or Partage. Between requests a test seeds, alters or reads the same maps through
 * the public methods. One non-recursive mutex guards this state: the methods that touch it lock it
 * themselves, except Partage and TrouveDocument, which expect the caller to hold it, so a locked
 * section must not call a locking method.
 */
#include "Quorvel/tests/soutien/ServiceNuvarisFactice.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace soutien_quorvel {

using serveurs_test::Reponse;
using serveurs_test::RequeteRecue;

namespace {

Reponse Json(QJsonObject const &objet, int statut = 200, QByteArray raison = "OK")
{
    Reponse r;
    r.statut = statut;
    r.raison = std::move(raison);
    r.entetes = {{"Content-Type", "application/json"}};
    r.corps = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    return r;
}

Reponse Statut(int statut, QByteArray raison)
{
    Reponse r;
    r.statut = statut;
    r.raison = std::move(raison);
    return r;
}

// The code travels as a JSON string, apart from the HTTP status, so one status can carry several
// service codes: 400 goes out with "4006", "4008" or "4009". The message is decoded as UTF-8
// because the literals hold accented letters.
Reponse ErreurService(int statut, char const *code, char const *message)
{
    return Json({{QStringLiteral("statusCode"), QLatin1StringView(code)},
                 {QStringLiteral("erreurs"), QString::fromUtf8(message)}},
                statut, statut == 409 ? "Conflict" : (statut == 417 ? "Expectation Failed" : "Bad Request"));
}

// The query's fields, strictly percent-encoded; none when it breaks a rule.
std::optional<std::map<QString, QString>> Requete(RequeteRecue const &requete)
{
    // A target without a query gives an empty map, not none, so callers can tell a missing field
    // from a malformed query: Connexion answers "Code absent" for the first and "Requête mal
    // formée" for the second.
    qsizetype const i = requete.cible.indexOf('?');
    if (i < 0)
        return std::map<QString, QString>();
    return ServiceCompteFactice::DecodeFormulaire(requete.cible.mid(i + 1));
}

// A deleted document goes out as guid, name, type, version and mark, even when the content is
// asked for. The mark is written only when set, so its absence means the document is live.
QJsonObject VersJson(DocumentNuvarisFactice const &d, bool avecContenu)
{
    QJsonObject o{{QStringLiteral("guid"), d.guid},
                  {QStringLiteral("nom"), d.nom},
                  {QStringLiteral("type"), d.type},
                  {QStringLiteral("version"), d.version}};
    if (d.supprime)
        o.insert(QStringLiteral("estSupprimay"), true);
    if (avecContenu && !d.supprime) {
        o.insert(QStringLiteral("donnees"), d.donnees);
        // Left out when no information was ever stored; a stored JSON null is still written, since
        // the optional then holds a value.
        if (d.informations)
            o.insert(QStringLiteral("informations"), *d.informations);
    }
    return o;
}

} // namespace

// The server is the last member of the class, so it is built after the state its handlers use and
// destroyed before it. The handlers capture this, so the object must stay at one address while
// they are registered.
ServiceNuvarisFactice::ServiceNuvarisFactice(std::shared_ptr<EtatServicesFactices> e) : etat(std::move(e))
{
    serveur.Scripte("/", Reponse{});
    // A path has to be listed here and also be recognised in Repond or Partage; one that is only
    // listed gets the session check and then an empty object.
    for (QByteArray const chemin :
         {QByteArray("/nimbal/utilisateur/connexion"), QByteArray("/nimbal/utilisateur/testConnexion"),
          QByteArray("/nimbal/documents/pull"), QByteArray("/nimbal/documents/push"),
          QByteArray("/nimbal/documents/erreur"), QByteArray("/nimbal/documents/partage"),
          QByteArray("/nimbal/groupes/groupesPartage"), QByteArray("/nimbal/groupes/listeRedacteurs"),
          QByteArray("/nimbal/documents/transfert"), QByteArray("/nimbal/documents/orphelins"),
          QByteArray("/nimbal/documents/abonnementPublic")})
        serveur.Reponds(chemin, [this](RequeteRecue const &requete) { return Repond(requete); });
}

QString ServiceNuvarisFactice::Url() const { return serveur.Url(QString()); }

// Without its cookie the sign-in still registers the session, so Sessions() lists it although the
// client was never told it.
void ServiceNuvarisFactice::MetsSansCookie(bool valeur)
{
    std::lock_guard<std::mutex> garde(verrou);
    sansCookie = valeur;
}

void ServiceNuvarisFactice::MetsRedacteur(bool valeur)
{
    std::lock_guard<std::mutex> garde(verrou);
    redacteur = valeur;
}

// Sets the count instead of adding to it, so 0 cancels refusals still pending. Count and kind
// change under one lock, so no request sees the new count with the old kind.
void ServiceNuvarisFactice::RefuseSessions(int n, bool avec126)
{
    std::lock_guard<std::mutex> garde(verrou);
    refus = n;
    refus126 = avec126;
}

// Only the live map is emptied: toutesSessions keeps the ended sessions, and Sessions() still
// returns them.
void ServiceNuvarisFactice::ExpireSessions()
{
    std::lock_guard<std::mutex> garde(verrou);
    sessions.clear();
}

// Holds one answer per path, so a second call before the request replaces the first. Repond takes
// it before the session and method checks, so it also serves a request without a cookie, and the
// sign-in.
void ServiceNuvarisFactice::ScripteUneFois(QByteArray const &chemin, Reponse const &reponse)
{
    std::lock_guard<std::mutex> garde(verrou);
    uneFois[chemin] = reponse;
}

// Looked up after the session check and after the sign-in, pull, push and report branches, so a
// script for those paths does not replace their normal POST or sign-in handling.
void ServiceNuvarisFactice::ScriptePartage(QByteArray const &chemin, Reponse const &reponse)
{
    std::lock_guard<std::mutex> garde(verrou);
    partage[chemin] = reponse;
}

void ServiceNuvarisFactice::MetsPlafond(qsizetype octets, bool html)
{
    std::lock_guard<std::mutex> garde(verrou);
    plafond = octets;
    plafondHtml = html;
}

// Types are compared here by equality, whereas a pull's "types" is a bit mask: hiding 1 leaves a
// document of type 3 visible.
void ServiceNuvarisFactice::CacheAuxPulls(int type, bool cache)
{
    std::lock_guard<std::mutex> garde(verrou);
    if (cache)
        typesCaches.insert(type);
    else
        typesCaches.erase(type);
}

// The guid need not belong to a stored document, and the mark stays for later pulls. It takes
// effect only when the client lists that guid.
void ServiceNuvarisFactice::MarqueEndommage(QString const &guid, int code)
{
    std::lock_guard<std::mutex> garde(verrou);
    endommages[guid] = code;
}

// Push compares these names exactly, and only for items without a guid. Documents already stored
// under the name play no part.
void ServiceNuvarisFactice::MarqueDoublon(QString const &nom)
{
    std::lock_guard<std::mutex> garde(verrou);
    doublons.insert(nom);
}

// Returns a copy, deleted documents included, that later requests cannot change. It uses find
// because asking about an unknown account must not create an entry.
std::vector<DocumentNuvarisFactice> ServiceNuvarisFactice::Documents(QString const &nomUtilisateur) const
{
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = documents.find(nomUtilisateur);
    return i == documents.end() ? std::vector<DocumentNuvarisFactice>() : i->second;
}

// Searches every account. Raising the version is what makes the change visible: a client that
// listed version 1 now faces 2, so its next pull returns the document and a push still based on 1
// gets 409.
bool ServiceNuvarisFactice::ModifieDocument(QString const &guid, QString const &donnees)
{
    std::lock_guard<std::mutex> garde(verrou);
    for (auto &[utilisateur, liste] : documents)
        for (DocumentNuvarisFactice &d : liste)
            if (d.guid == guid) {
                d.donnees = donnees;
                ++d.version;
                return true;
            }
    return false;
}

// Version 1 is above the 0 that Pull assumes for an entry listed without a version, so a client
// that does not hold the document yet receives it.
QString ServiceNuvarisFactice::AjouteDocument(QString const &nomUtilisateur, QString const &nom, int type,
                                              QString const &donnees)
{
    std::lock_guard<std::mutex> garde(verrou);
    DocumentNuvarisFactice nouveau;
    nouveau.guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    nouveau.nom = nom;
    nouveau.type = type;
    nouveau.version = 1;
    nouveau.donnees = donnees;
    documents[nomUtilisateur].push_back(nouveau);
    return nouveau.guid;
}

// Adding the first group switches on the group check in Partage; until then options may name any
// group.
void ServiceNuvarisFactice::AjouteGroupe(QString const &idGroupe, QString const &nom)
{
    std::lock_guard<std::mutex> garde(verrou);
    groupes.emplace_back(idGroupe, nom);
}

void ServiceNuvarisFactice::AjouteEditeur(int idUtilisateur, QString const &nomUtilisateur, QString const &nom,
                                          QString const &courriel)
{
    std::lock_guard<std::mutex> garde(verrou);
    editeurs.push_back({idUtilisateur, nomUtilisateur, nom, courriel});
}

QString ServiceNuvarisFactice::AjouteDocumentPublic(QString const &proprietaire, QString const &nom, int type,
                                                    QString const &donnees, QString const &description)
{
    // Called before the lock is taken, because AjouteDocument locks the same mutex and a
    // std::mutex cannot be taken twice by one thread. In between, the document exists but is not
    // public yet.
    QString const guid = AjouteDocument(proprietaire, nom, type, donnees);
    std::lock_guard<std::mutex> garde(verrou);
    options[guid].abonnementPublic = true;
    // A null description means none, so the public listing omits "informations"; an empty but
    // non-null one is stored and listed.
    if (!description.isNull())
        descriptions[guid] = description;
    return guid;
}

// Orphans live in a list of their own, so pulls, ModifieDocument and Proprietaire do not find them
// until a recovery moves them into an account.
QString ServiceNuvarisFactice::AjouteOrphelin(QString const &nom, int type, QString const &donnees)
{
    std::lock_guard<std::mutex> garde(verrou);
    DocumentNuvarisFactice d;
    d.guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    d.nom = nom;
    d.type = type;
    d.version = 1;
    d.donnees = donnees;
    orphelins.push_back(d);
    return d.guid;
}

// None means options were never stored for the guid; a document published to no group gives a
// value whose group list is empty.
std::optional<ServiceNuvarisFactice::OptionsFactices> ServiceNuvarisFactice::Options(QString const &guid) const
{
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = options.find(guid);
    if (i == options.end())
        return std::nullopt;
    return i->second;
}

std::set<QString> ServiceNuvarisFactice::Abonnements(QString const &nomUtilisateur) const
{
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = abonnements.find(nomUtilisateur);
    return i == abonnements.end() ? std::set<QString>() : i->second;
}

QString ServiceNuvarisFactice::Proprietaire(QString const &guid) const
{
    std::lock_guard<std::mutex> garde(verrou);
    for (auto const &[utilisateur, liste] : documents)
        for (DocumentNuvarisFactice const &d : liste)
            if (d.guid == guid)
                return utilisateur;
    return QString();
}

// Call it with the lock held and use the pointer under that same lock: it points into an account's
// vector, and adding or erasing a document there can invalidate it. The owner is written only on a
// match.
DocumentNuvarisFactice *ServiceNuvarisFactice::TrouveDocument(QString const &guid, QString *proprietaire)
{
    for (auto &[utilisateur, liste] : documents)
        for (DocumentNuvarisFactice &d : liste)
            if (d.guid == guid) {
                if (proprietaire != nullptr)
                    *proprietaire = utilisateur;
                return &d;
            }
    return nullptr;
}

// Returns an error answer for a refusal it recognises, and none when the path, method or body
// shape does not fit. Repond turns none into a 200 with an empty object.
std::optional<Reponse> ServiceNuvarisFactice::Partage(QString const &utilisateur, RequeteRecue const &requete)
{
    QByteArray const &chemin = requete.chemin;
    bool const post = requete.methode == "POST";
    QJsonObject corps;
    if (post) {
        QJsonParseError erreur;
        QJsonDocument const d = QJsonDocument::fromJson(requete.corps, &erreur);
        // A body that is empty, not JSON, or a JSON array ends here, whatever the sharing path.
        if (erreur.error != QJsonParseError::NoError || !d.isObject())
            return std::nullopt;
        corps = d.object();
    }
    std::optional<std::map<QString, QString>> const champs = Requete(requete);
    if (!champs)
        return ErreurService(400, "400", "Requête mal formée");

    if (chemin == "/nimbal/groupes/groupesPartage" && !post) {
        QJsonArray liste;
        for (auto const &[id, nom] : groupes)
            liste.append(QJsonObject{{QStringLiteral("idGroupe"), id}, {QStringLiteral("nom"), nom}});
        return Json({{QStringLiteral("infosGroupes"), QJsonObject{{QStringLiteral("listeGroupes"), liste}}}});
    }
    if (chemin == "/nimbal/documents/partage" && !post) {
        QJsonArray liste;
        // Repond has already refused a GET without idDocument, so the fallback merely keeps at()
        // from throwing. A document without options gives an empty list, not an error.
        auto const i = options.find(champs->count(QStringLiteral("idDocument")) != 0
                                        ? champs->at(QStringLiteral("idDocument"))
                                        : QString());
        if (i != options.end())
            for (auto const &[groupe, impose] : i->second.groupes)
                liste.append(QJsonObject{{QStringLiteral("idGroupe"), groupe}, {QStringLiteral("imposay"), impose}});
        return Json({{QStringLiteral("groupes"), liste}});
    }
    if (chemin == "/nimbal/documents/partage" && post) {
        QString const guid = corps.value(QStringLiteral("idDocument")).toString();
        if (!corps.value(QStringLiteral("groupes")).isArray() || !corps.value(QStringLiteral("abonnementPublic")).isBool())
            return std::nullopt;
        // Built aside and stored after the loop, so a refusal leaves the earlier options whole.
        // With only G1 known, publishing to G1 and G2 answers 400 and G1 is not kept either. A
        // success replaces the old options instead of merging.
        OptionsFactices nouvelles;
        nouvelles.abonnementPublic = corps.value(QStringLiteral("abonnementPublic")).toBool();
        for (QJsonValue const &v : corps.value(QStringLiteral("groupes")).toArray()) {
            QString const groupe = v.toObject().value(QStringLiteral("idGroupe")).toString();
            bool const connu = std::any_of(groupes.begin(), groupes.end(),
                                           [&](auto const &g) { return g.first == groupe; });
            if (!groupes.empty() && !connu)
                return ErreurService(400, "4008", "Groupe inconnu");
            nouvelles.groupes.emplace_back(groupe, v.toObject().value(QStringLiteral("imposay")).toBool());
        }
        // An unknown document is accepted and forgotten, as the service does.
        if (TrouveDocument(guid) != nullptr)
            options[guid] = nouvelles;
        return Json({});
    }
    if (chemin == "/nimbal/groupes/listeRedacteurs" && !post) {
        QJsonArray liste;
        for (EditeurFactice const &e : editeurs)
            liste.append(QJsonObject{{QStringLiteral("courriel"), e.courriel},
                                     {QStringLiteral("idUtilisateur"), e.id},
                                     {QStringLiteral("nom"), e.nom},
                                     {QStringLiteral("nomUtilisateur"), e.nomUtilisateur}});
        return Json({{QStringLiteral("redacteurs"), liste}});
    }
    if (chemin == "/nimbal/documents/transfert" && post) {
        // JSON numbers read as doubles, so an id sent as a string fails here and gets the empty
        // object, not "4009".
        if (!corps.value(QStringLiteral("idDestinataire")).isDouble())
            return std::nullopt;
        QString const guid = corps.value(QStringLiteral("idDocument")).toString();
        int const id = corps.value(QStringLiteral("idDestinataire")).toInt();
        auto const editeur = std::find_if(editeurs.begin(), editeurs.end(), [&](auto const &e) { return e.id == id; });
        if (editeur == editeurs.end())
            return ErreurService(400, "4009", "Rédacteur inconnu");
        QString proprietaire;
        DocumentNuvarisFactice *d = TrouveDocument(guid, &proprietaire);
        // A document held by another account gets the same answer as one that does not exist.
        if (d == nullptr || proprietaire != utilisateur)
            return ErreurService(400, "4006", "Document inconnu");
        // Copied before the erase, since d points into the very vector that remove_if shifts.
        DocumentNuvarisFactice const copie = *d;
        auto &liste = documents[utilisateur];
        liste.erase(std::remove_if(liste.begin(), liste.end(), [&](auto const &x) { return x.guid == guid; }),
                    liste.end());
        documents[editeur->nomUtilisateur].push_back(copie);
        // Options are keyed by guid, so they follow the document to its new owner. The answer
        // reports just the first group, and is empty when there is none.
        auto const o = options.find(guid);
        if (o == options.end() || o->second.groupes.empty())
            return Json({});
        return Json({{QStringLiteral("nouvelEtatDoc"),
                      QJsonObject{{QStringLiteral("idGroupe"), o->second.groupes.front().first},
                                  {QStringLiteral("imposay"), o->second.groupes.front().second}}}});
    }
    if (chemin == "/nimbal/documents/abonnementPublic") {
        // A bit mask: 6 matches types 2 and 4 but not 1. A missing field gives 0, which matches
        // nothing.
        int const types = champs->count(QStringLiteral("types")) != 0 ? champs->at(QStringLiteral("types")).toInt() : 0;
        std::set<QString> &miens = abonnements[utilisateur];
        // One filter serves both the listing and the subscribing, so an account can subscribe only
        // to what it could list: live public documents of other accounts, within the requested
        // types.
        auto const publics = [&](auto &&fais) {
            for (auto &[proprietaire, liste] : documents)
                for (DocumentNuvarisFactice &d : liste) {
                    auto const o = options.find(d.guid);
                    if (proprietaire != utilisateur && !d.supprime && (d.type & types) != 0 && o != options.end() &&
                        o->second.abonnementPublic)
                        fais(proprietaire, d);
                }
        };
        if (!post) {
            QJsonArray liste;
            publics([&](QString const &proprietaire, DocumentNuvarisFactice const &d) {
                QJsonObject e{{QStringLiteral("idDocument"), d.guid},
                              {QStringLiteral("nom"), d.nom},
                              {QStringLiteral("type"), d.type},
                              {QStringLiteral("estAbonnay"), miens.count(d.guid) != 0},
                              {QStringLiteral("nomUtilisateur"), proprietaire}};
                if (auto const desc = descriptions.find(d.guid); desc != descriptions.end())
                    e.insert(QStringLiteral("informations"), QJsonObject{{QStringLiteral("nom"), d.nom},
                                                                         {QStringLiteral("description"), desc->second}});
                liste.append(e);
            });
            return Json({{QStringLiteral("documentsPublics"), liste}});
        }
        if (!corps.value(QStringLiteral("listeAbonnements")).isArray())
            return std::nullopt;
        std::set<QString> nouveaux;
        // Removals take effect at once, whatever the types asked for; additions wait for the
        // filter. A guid sent both ways is therefore removed, then subscribed afresh and its
        // content sent again, in whichever order the two entries came.
        for (QJsonValue const &v : corps.value(QStringLiteral("listeAbonnements")).toArray()) {
            QString const guid = v.toObject().value(QStringLiteral("idDocument")).toString();
            if (v.toObject().value(QStringLiteral("estSupprimay")).toBool())
                miens.erase(guid);
            else
                nouveaux.insert(guid);
        }
        QJsonArray recus;
        publics([&](QString const &, DocumentNuvarisFactice const &d) {
            // Only a subscription that is new returns content; one already held adds nothing to
            // the answer. Requested guids the filter does not offer are dropped without an error.
            if (nouveaux.count(d.guid) == 0 || miens.count(d.guid) != 0)
                return;
            miens.insert(d.guid);
            recus.append(QJsonObject{{QStringLiteral("guid"), d.guid},
                                     {QStringLiteral("version"), d.version},
                                     {QStringLiteral("nom"), d.nom},
                                     {QStringLiteral("type"), d.type},
                                     {QStringLiteral("estPartageay"), true},
                                     {QStringLiteral("estProprietaire"), false},
                                     {QStringLiteral("estAbonnementPublic"), true},
                                     {QStringLiteral("donnees"), d.donnees}});
        });
        return Json({{QStringLiteral("abonnements"), recus}});
    }
    if (chemin == "/nimbal/documents/orphelins") {
        // The listing omits the ownership flags, as the document has no owner yet; a recovery adds
        // them.
        auto const versJson = [](DocumentNuvarisFactice const &d, bool complet) {
            QJsonObject o{{QStringLiteral("guid"), d.guid},
                          {QStringLiteral("version"), d.version},
                          {QStringLiteral("nom"), d.nom},
                          {QStringLiteral("type"), d.type},
                          {QStringLiteral("estSupprimay"), false},
                          {QStringLiteral("donnees"), d.donnees}};
            if (complet) {
                o.insert(QStringLiteral("estPartageay"), false);
                o.insert(QStringLiteral("estProprietaire"), true);
                o.insert(QStringLiteral("estImposay"), false);
            }
            return o;
        };
        if (!post) {
            QJsonArray liste;
            for (DocumentNuvarisFactice const &d : orphelins)
                liste.append(versJson(d, false));
            return Json({{QStringLiteral("orphelins"), liste}});
        }
        if (!corps.value(QStringLiteral("listeDocuments")).isArray())
            return std::nullopt;
        std::set<QString> demandes;
        for (QJsonValue const &v : corps.value(QStringLiteral("listeDocuments")).toArray())
            demandes.insert(v.toString());
        QJsonArray recus;
        // The document is reported and copied to the account before erase destroys it, and the
        // loop goes on from the iterator erase returns. Guids that are not orphans are ignored, so
        // recovering the same one twice gives an empty list the second time. The version is kept
        // as it was.
        for (auto i = orphelins.begin(); i != orphelins.end();) {
            if (demandes.count(i->guid) == 0) {
                ++i;
                continue;
            }
            recus.append(versJson(*i, true));
            documents[utilisateur].push_back(*i);
            i = orphelins.erase(i);
        }
        return Json({{QStringLiteral("documents"), recus}});
    }
    return std::nullopt;
}

QList<QByteArray> ServiceNuvarisFactice::Rapports() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return rapports;
}

QStringList ServiceNuvarisFactice::Sessions() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return toutesSessions;
}

// Locks the mutex itself, so Repond calls it with no lock held. The flag is reset first and is
// true only for a scripted refusal of the 126 kind.
std::optional<QString> ServiceNuvarisFactice::UtilisateurDeSession(RequeteRecue const &requete, bool &avec126)
{
    avec126 = false;
    QByteArray const cookie = requete.Entete("Cookie");
    if (!cookie.startsWith("__Secure-jeton="))
        return std::nullopt;
    // The prefix is 15 characters long and everything after it counts as the session, so the
    // header must hold this cookie alone.
    QString const session = QString::fromUtf8(cookie.mid(15));
    std::lock_guard<std::mutex> garde(verrou);
    // Checked before the session is looked up, so a dead session uses up a refusal too, while a
    // request without the cookie does not. With n at 2, two requests are refused and the third is
    // judged by its session.
    if (refus > 0) {
        --refus;
        avec126 = refus126;
        return std::nullopt;
    }
    auto const i = sessions.find(session);
    if (i == sessions.end())
        return std::nullopt;
    return i->second;
}

Reponse ServiceNuvarisFactice::Connexion(RequeteRecue const &requete)
{
    std::optional<std::map<QString, QString>> const champs = Requete(requete);
    if (!champs)
        return ErreurService(400, "400", "Requête mal formée");
    auto const code = champs->find(QStringLiteral("code"));
    if (code == champs->end())
        return ErreurService(400, "400", "Code absent");
    // A request without a code returned above, before this point, so it consumes none. An
    // unconsumable code and a code whose account is missing end in the same 401.
    std::optional<QString> const utilisateur = etat->ConsommeCode(code->second, QStringLiteral("nimbal"));
    std::optional<CompteFactice> const compte = utilisateur ? etat->Compte(*utilisateur) : std::nullopt;
    if (!compte)
        return Statut(401, "Unauthorized");
    std::lock_guard<std::mutex> garde(verrou);
    // Sessions hold characters a cookie may carry but a form would encode.
    QString const session = QStringLiteral("session+%1/%2=").arg(++compteur).arg(QUuid::createUuid().toString(QUuid::Id128));
    // Earlier sessions of the account stay live, so several clients can be signed in to it at
    // once.
    sessions[session] = compte->nomUtilisateur;
    toutesSessions.append(session);
    // The counter was raised while building the session, so the first sign-in gives session
    // "session+1/..." and identifier 4201. It counts sign-ins, not accounts: the same user signing
    // in again gets 4202.
    Reponse r = Json({{QStringLiteral("identifiant"), 4200 + compteur},
                      {QStringLiteral("nom"), compte->nom},
                      {QStringLiteral("prenom"), compte->prenom},
                      {QStringLiteral("estRedacteur"), redacteur},
                      {QStringLiteral("courriel"), compte->courriel},
                      {QStringLiteral("jetonInterne"), QStringLiteral("ne-pas-garder")}});
    if (!sansCookie)
        r.entetes.append({"Set-Cookie", "__Secure-jeton=" + session.toUtf8() + "; Secure; HttpOnly; Path=/"});
    return r;
}

Reponse ServiceNuvarisFactice::Pull(QString const &utilisateur, RequeteRecue const &requete)
{
    std::optional<std::map<QString, QString>> const champs = Requete(requete);
    if (!champs || champs->count(QStringLiteral("types")) == 0)
        return ErreurService(400, "400", "Requête mal formée");
    int const types = champs->at(QStringLiteral("types")).toInt();
    // Presence alone counts, so "inclusSupprimay=false" also asks for deleted documents.
    bool const avecSupprimes = champs->count(QStringLiteral("inclusSupprimay")) != 0;
    QJsonParseError erreur;
    QJsonDocument const corps = QJsonDocument::fromJson(requete.corps, &erreur);
    if (erreur.error != QJsonParseError::NoError || !corps.object().value(QStringLiteral("documents")).isArray())
        return ErreurService(400, "400", "Corps illisible");
    std::map<QString, int> connus;
    QJsonObject erreursGuid;
    std::lock_guard<std::mutex> garde(verrou);
    // The whole list is read before answering, so one 400 names every damaged guid the client
    // listed. A guid listed twice counts with its last version, and a missing version counts as 0.
    for (QJsonValue const &v : corps.object().value(QStringLiteral("documents")).toArray()) {
        QString const guid = v.toObject().value(QStringLiteral("guid")).toString();
        connus[guid] = v.toObject().value(QStringLiteral("version")).toInt();
        if (auto const e = endommages.find(guid); e != endommages.end())
            erreursGuid.insert(guid, e->second);
    }
    if (!erreursGuid.isEmpty())
        return Json({{QStringLiteral("statusCode"), QStringLiteral("4004")},
                     {QStringLiteral("erreurs"), QStringLiteral("Documents endommagés")},
                     {QStringLiteral("erreursGuid"), erreursGuid}},
                    400, "Bad Request");
    QJsonArray reponse;
    for (DocumentNuvarisFactice const &d : documents[utilisateur]) {
        // Types 5 lets through a document of type 1 or 4 and drops one of type 2.
        if ((d.type & types) == 0 || (d.supprime && !avecSupprimes) || typesCaches.count(d.type) != 0)
            continue;
        auto const connu = connus.find(d.guid);
        // With version 3 stored, a client that listed 2 receives the document and one that listed
        // 3 does not.
        if (connu != connus.end() && connu->second >= d.version)
            continue;
        reponse.append(VersJson(d, true));
    }
    return Json({{QStringLiteral("documents"), reponse}});
}

Reponse ServiceNuvarisFactice::Push(QString const &utilisateur, RequeteRecue const &requete)
{
    QJsonParseError erreur;
    QJsonDocument const corps = QJsonDocument::fromJson(requete.corps, &erreur);
    if (erreur.error != QJsonParseError::NoError || !corps.object().value(QStringLiteral("documents")).isArray())
        return ErreurService(400, "400", "Corps illisible");
    QJsonArray const elements = corps.object().value(QStringLiteral("documents")).toArray();
    // Held to the end, so no other request can change a version between the checking pass and the
    // applying pass.
    std::lock_guard<std::mutex> garde(verrou);
    // Counts the UTF-8 bytes of the contents only, not names or JSON around them. The cap is
    // inclusive: at 100, contents of 60 and 40 bytes pass and 61 and 40 are refused.
    qsizetype taille = 0;
    for (QJsonValue const &v : elements)
        taille += v.toObject().value(QStringLiteral("donnees")).toString().toUtf8().size();
    if (plafond > 0 && taille > plafond) {
        if (!plafondHtml)
            return ErreurService(413, "413", "Contenu trop volumineux");
        Reponse r = Statut(413, "Request Entity Too Large");
        r.entetes = {{"Content-Type", "text/html"}};
        r.corps = "<html><body><h1>413 Request Entity Too Large</h1></body></html>";
        return r;
    }
    // Lookups stay within this account, so a guid held by another one is answered as unknown.
    std::vector<DocumentNuvarisFactice> &liste = documents[utilisateur];
    auto trouve = [&liste](QString const &guid) -> DocumentNuvarisFactice * {
        for (DocumentNuvarisFactice &d : liste)
            if (d.guid == guid)
                return &d;
        return nullptr;
    };
    // Checked whole before anything changes: a refusal changes nothing.
    QJsonObject clashs;
    // Errors return at once while name clashes are gathered, so a bad or outdated item anywhere in
    // the push wins over a clash found before it.
    for (QJsonValue const &v : elements) {
        QJsonObject const o = v.toObject();
        QString const guid = o.value(QStringLiteral("guid")).toString();
        if (guid.isEmpty()) {
            QString const nom = o.value(QStringLiteral("nom")).toString();
            if (nom.isEmpty() || !o.value(QStringLiteral("type")).isDouble())
                return ErreurService(400, "400", "Document sans nom ni type");
            // The guid given for the clash is made up on the spot; no stored document has it.
            if (doublons.count(nom) != 0)
                clashs.insert(nom, QUuid::createUuid().toString(QUuid::WithoutBraces));
            continue;
        }
        DocumentNuvarisFactice const *d = trouve(guid);
        if (d == nullptr)
            return ErreurService(400, "4006", "Document inconnu");
        // With 3 stored, an item sent with 3 passes and one with 2 is refused. A missing version
        // reads as 0 and is refused too, since stored versions start at 1.
        if (o.value(QStringLiteral("version")).toInt() < d->version)
            return ErreurService(409, "4010", "Version dépassée");
    }
    if (!clashs.isEmpty())
        return Json({{QStringLiteral("statusCode"), QStringLiteral("10")},
                     {QStringLiteral("erreurs"), QStringLiteral("Nom déjà pris")},
                     {QStringLiteral("nomDoublon"), clashs}},
                    417, "Expectation Failed");
    QJsonArray reponse;
    for (QJsonValue const &v : elements) {
        QJsonObject const o = v.toObject();
        QString const guid = o.value(QStringLiteral("guid")).toString();
        // Looked up again for each item, because adding a document may move the vector's elements
        // and leave earlier pointers dangling.
        DocumentNuvarisFactice *d = guid.isEmpty() ? nullptr : trouve(guid);
        if (d == nullptr) {
            DocumentNuvarisFactice nouveau;
            nouveau.guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            nouveau.nom = o.value(QStringLiteral("nom")).toString();
            nouveau.type = o.value(QStringLiteral("type")).toInt();
            nouveau.version = 1;
            liste.push_back(nouveau);
            d = &liste.back();
        } else {
            // The new version comes from the stored one, not from the number sent. The name and
            // type of an existing document stay as they are, whatever the item says.
            ++d->version;
        }
        if (o.value(QStringLiteral("estSupprimay")).toBool()) {
            d->supprime = true;
        } else {
            d->donnees = o.value(QStringLiteral("donnees")).toString();
            // An item without this member keeps the stored information, whereas a missing content
            // above empties the stored content.
            if (o.contains(QStringLiteral("informations")))
                d->informations = o.value(QStringLiteral("informations"));
        }
        // One entry per item, in the order sent, which lets the client pair each created document
        // with its new guid.
        reponse.append(QJsonObject{{QStringLiteral("guid"), d->guid},
                                   {QStringLiteral("version"), d->version},
                                   {QStringLiteral("nom"), d->nom},
                                   {QStringLiteral("type"), d->type}});
    }
    return Json({{QStringLiteral("documents"), reponse}});
}

// The order of the branches is the contract: a one-shot answer beats everything, the sign-in comes
// before the session check since it has no session yet, and the remaining paths need a live one.
Reponse ServiceNuvarisFactice::Repond(RequeteRecue const &requete)
{
    QByteArray const &chemin = requete.chemin;
    {
        // The inner block frees the mutex before Connexion, UtilisateurDeSession, Pull or Push
        // locks it again; holding it longer would break those calls.
        std::lock_guard<std::mutex> garde(verrou);
        auto const i = uneFois.find(chemin);
        if (i != uneFois.end()) {
            // Copied out because the erase on the next line destroys the stored answer.
            Reponse const r = i->second;
            uneFois.erase(i);
            return r;
        }
    }
    if (chemin == "/nimbal/utilisateur/connexion")
        return requete.methode == "GET" ? Connexion(requete) : Statut(405, "Method Not Allowed");
    bool avec126 = false;
    std::optional<QString> const utilisateur = UtilisateurDeSession(requete, avec126);
    if (!utilisateur)
        return avec126 ? ErreurService(403, "126", "Session refusée") : Statut(401, "Unauthorized");
    bool const post = requete.methode == "POST";
    // An exact comparison: "application/json; charset=utf-8" is refused. It applies to the error
    // reports as well, whose bodies are otherwise stored unparsed.
    if (post && requete.Entete("Content-Type") != "application/json")
        return ErreurService(400, "400", "Type de contenu attendu: application/json");
    if (chemin == "/nimbal/utilisateur/testConnexion")
        return Json({{QStringLiteral("valide"), true}});
    if (chemin == "/nimbal/documents/pull" && post)
        return Pull(*utilisateur, requete);
    if (chemin == "/nimbal/documents/push" && post)
        return Push(*utilisateur, requete);
    if (chemin == "/nimbal/documents/erreur" && post) {
        std::lock_guard<std::mutex> garde(verrou);
        rapports.append(requete.corps);
        return Json({});
    }
    // Done ahead of the scripted answers, so a script for this path cannot hide a request that
    // lacks its document.
    if (chemin == "/nimbal/documents/partage" && !post) {
        std::optional<std::map<QString, QString>> const champs = Requete(requete);
        if (!champs || champs->count(QStringLiteral("idDocument")) == 0)
            return ErreurService(400, "400", "Requête mal formée");
    }
    // Stays held through Partage, which reads and changes the shared maps without locking.
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = partage.find(chemin);
    if (i != partage.end())
        return i->second;
    if (std::optional<Reponse> r = Partage(*utilisateur, requete))
        return *r;
    return Json({});
}

} // namespace soutien_quorvel
