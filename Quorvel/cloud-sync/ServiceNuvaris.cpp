#include "Quorvel/cloud-sync/ServiceNuvaris.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <QString>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/online-account/RequetesCompte.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libnetkit/http/ReponseRequete.h"

namespace {

using nlohmann::json;

DJournalisation const kCategorieSynchro(u"Synchro");

DErreur Erreur(int64_t code) { return DErreur(kDomaineServicesBrenmar, code); }

std::string Utf8(UniChaine const &texte) { return QString(texte).toStdString(); }

std::optional<UniChaine> JetonSession()
{
    std::optional<UniChaine> jeton = CreeGestionnaireJetonAuthentification()->DonneJetonNuvaris();
    if (jeton.has_value() && jeton->EstVide())
        return std::nullopt;
    return jeton;
}

std::optional<UniChaine> JetonCompte() { return CreeGestionnaireJetonAuthentification()->DonneJetonCompte(); }

bool EstSessionRefusee(std::optional<DErreur> const &erreur)
{
    return erreur.has_value() && (erreur->DonneCode() == 301 || erreur->DonneCode() == 302);
}

std::atomic<bool> gNotification413Faite{false};

bool EstTropGros(std::optional<DErreur> const &erreur)
{
    if (!erreur.has_value())
        return false;
    std::optional<UniChaine> const statut = erreur->DonneDetailTexte(eCleHttpStatusCode);
    return statut.has_value() && statut->DonneEntier() == 413;
}

// The first size refusal of the run is told to the service, with the session
// the push was sent with.
void NotifieTropGros(UniChaine const &jeton, std::optional<DErreur> const &erreur)
{
    if (!EstTropGros(erreur) || gNotification413Faite.exchange(true))
        return;
    NotifieErreur(jeton, UniChaine(u"Code HTTP 413"), {});
}

// Sends with a session token; gives the reply in flight.
using Envoi = std::function<ReponseNuvaris(UniChaine const &jeton, RappelTexteNuvaris)>;

// The shape of the asynchronous operations: the request with the stored
// session, or a sign-in first; one sign-in and one repeat when the session is
// refused; the answer read by the operation's reader.
template <typename Valeur>
void Operation(Envoi envoi, std::function<std::optional<Valeur>(UniChaine const &)> lecture,
               ServiceNuvaris::Rappel<Valeur> rappel, int64_t codeSansSession)
{
    if (!EstServiceNuvarisConfigure())
        return rappel(std::nullopt, Erreur(kErreurServiceNuvarisAbsent));
    auto lis = [lecture, rappel](std::optional<UniChaine> const &texte) {
        std::optional<Valeur> valeur = lecture(texte.value_or(UniChaine()));
        if (valeur.has_value())
            rappel(valeur, std::nullopt);
        else
            rappel(std::nullopt, Erreur(303));
    };
    auto repete = [envoi, lis, rappel, codeSansSession](std::optional<UniChaine> const &session,
                                                        std::optional<DErreur> const &erreur) {
        if (erreur.has_value())
            return rappel(std::nullopt, erreur);
        if (!session.has_value())
            return rappel(std::nullopt, Erreur(codeSansSession));
        envoi(*session, [lis, rappel](std::optional<UniChaine> const &texte, std::optional<DErreur> const &e) {
            if (e.has_value())
                return rappel(std::nullopt, e);
            lis(texte);
        });
    };
    auto connecte = [repete, rappel]() {
        std::optional<UniChaine> const compte = JetonCompte();
        if (!compte.has_value())
            return rappel(std::nullopt, Erreur(994));
        ServiceNuvaris::AuthentifieToi(*compte, repete);
    };
    std::optional<UniChaine> const session = JetonSession();
    if (!session.has_value())
        return connecte();
    envoi(*session, [lis, rappel, connecte](std::optional<UniChaine> const &texte, std::optional<DErreur> const &e) {
        if (EstSessionRefusee(e))
            return connecte();
        if (e.has_value())
            return rappel(std::nullopt, e);
        lis(texte);
    });
}

// One synchronous call's result, shared by the waiting caller and every
// completion, so that a completion after the caller left writes into storage
// that still lives.
struct EtatAppel {
    std::mutex verrou;
    std::condition_variable reveil;
    bool fini = false;
    bool arrete = false;
    ServiceNuvaris::Resultat resultat;
    ReponseNuvaris enCours;

    void Termine(std::optional<UniChaine> texte, std::optional<DErreur> erreur)
    {
        {
            std::lock_guard<std::mutex> garde(verrou);
            if (fini)
                return;
            if (!texte.has_value() && !erreur.has_value())
                erreur = Erreur(999);
            resultat = {std::move(texte), std::move(erreur)};
            fini = true;
            enCours.reset();
        }
        reveil.notify_all();
    }
    // Keeps the reply in flight, or cancels it at once when the caller
    // stopped meanwhile; false then.
    bool Garde(ReponseNuvaris const &reponse)
    {
        std::unique_lock<std::mutex> garde(verrou);
        if (!arrete && !fini) {
            // A reply that ended already (its completion may have sent the
            // next one) is not the one in flight.
            if (reponse && !reponse->EstTerminay())
                enCours = reponse;
            return true;
        }
        garde.unlock();
        if (reponse && arrete)
            reponse->AnnuleRequete();
        return false;
    }
    bool Arrete()
    {
        std::lock_guard<std::mutex> garde(verrou);
        return arrete;
    }
};

ServiceNuvaris::Resultat Synchrone(Envoi envoi, bool push, std::atomic<bool> const *arret)
{
    if (requetes_nuvaris::EstSurFilDeLivraison()) {
        Journalisation::AjouteEntree(kCategorieSynchro, NiveauErreur,
                                     "Appel bloquant du service Nuvaris sur le fil de livraison du réseau");
        return {std::nullopt, Erreur(999)};
    }
    if (!EstServiceNuvarisConfigure())
        return {std::nullopt, Erreur(kErreurServiceNuvarisAbsent)};
    auto etat = std::make_shared<EtatAppel>();

    // The chain, written once: direct sending, sign-in on refusal or without
    // a session, one repeat.
    struct Chaine {
        static void Envoie(std::shared_ptr<EtatAppel> const &etat, Envoi const &envoi, bool push,
                           UniChaine const &jeton, bool repetition)
        {
            if (etat->Arrete())
                return;
            ReponseNuvaris const reponse = envoi(jeton, [etat, envoi, push, jeton, repetition](
                                                            std::optional<UniChaine> const &texte,
                                                            std::optional<DErreur> const &erreur) {
                if (!repetition && EstSessionRefusee(erreur))
                    return Connecte(etat, envoi, push);
                if (push)
                    NotifieTropGros(jeton, erreur);
                etat->Termine(texte, erreur);
            });
            etat->Garde(reponse);
        }
        static void Connecte(std::shared_ptr<EtatAppel> const &etat, Envoi const &envoi, bool push)
        {
            std::optional<UniChaine> const compte = JetonCompte();
            if (!compte.has_value())
                return etat->Termine(std::nullopt, Erreur(994));
            ServiceNuvaris::AuthentifieToi(
                *compte, [etat, envoi, push](std::optional<UniChaine> const &session, std::optional<DErreur> const &e) {
                    if (e.has_value())
                        return etat->Termine(std::nullopt, e);
                    if (!session.has_value())
                        return etat->Termine(std::nullopt, Erreur(996));
                    Envoie(etat, envoi, push, *session, true);
                });
        }
    };

    std::optional<UniChaine> const session = JetonSession();
    if (session.has_value())
        Chaine::Envoie(etat, envoi, push, *session, false);
    else
        Chaine::Connecte(etat, envoi, push);

    std::unique_lock<std::mutex> garde(etat->verrou);
    while (!etat->fini) {
        if (arret != nullptr && arret->load()) {
            etat->arrete = true;
            ReponseNuvaris const enCours = std::move(etat->enCours);
            garde.unlock();
            if (enCours)
                enCours->AnnuleRequete();
            // A cancelled exchange ends as a network failure.
            return {std::nullopt, Erreur(100)};
        }
        if (arret != nullptr)
            etat->reveil.wait_for(garde, std::chrono::milliseconds(20));
        else
            etat->reveil.wait(garde);
    }
    return etat->resultat;
}

template <typename Valeur, typename Lecture>
std::function<std::optional<Valeur>(UniChaine const &)> Lecteur(Lecture lecture)
{
    return [lecture](UniChaine const &texte) { return lecture(texte); };
}

} // namespace

UniChaine EcrisJsonCompact(json const &valeur)
{
    return UniChaine(QString::fromStdString(valeur.dump(-1, ' ', false, json::error_handler_t::replace)));
}

void ServiceNuvaris::AuthentifieToi(UniChaine const &jetonCompte, Rappel<UniChaine> rappel)
{
    if (!EstServiceNuvarisConfigure())
        return rappel(std::nullopt, Erreur(kErreurServiceNuvarisAbsent));
    eLangue const langue = Traductions::DonneLanguePourApplicationCourante();
    UniChaine const application(u"nimbal");

    // The one-use code, exchanged for the cloud's session.
    auto echange = [rappel](std::optional<UniChaine> const &code) {
        if (!code.has_value())
            return rappel(std::nullopt, Erreur(999));
        AuthentificationNuvaris(*code, [rappel](std::optional<UniChaine> const &session,
                                                std::optional<UniChaine> const &infos,
                                                std::optional<DErreur> const &erreur) {
            if (session.has_value() && infos.has_value()) {
                std::optional<UniChaine> const reduit = ExtraisInfosCompteNuvaris(*infos);
                DonneInfosCompte();
                MemoriseSessionNuvaris(*session, reduit);
            }
            rappel(session, erreur);
        });
    };

    DonneJetonConsommableAccesService(
        jetonCompte, application, langue,
        [rappel, echange, langue, application](std::optional<UniChaine> const &code,
                                               std::optional<DErreur> const &erreur) {
            requetes_nuvaris::MarqueLivraison const marque;
            if (!erreur.has_value())
                return echange(code);
            std::optional<UniChaine> const sousJacente = erreur->DonneDetailTexte(eCleErreurSousJacente);
            if (!sousJacente.has_value() || sousJacente->DonneEntier() != 121)
                return rappel(std::nullopt, erreur);
            // The account token expired: renewed once, from the stored one.
            std::optional<UniChaine> const stocke = JetonCompte();
            if (!stocke.has_value())
                return rappel(std::nullopt, erreur);
            RenouveleJetonCompteBrenmar(
                *stocke, langue,
                [rappel, echange, langue, application](std::optional<UniChaine> const &nouveau,
                                                       std::optional<DErreur> const &e) {
                    requetes_nuvaris::MarqueLivraison const marque;
                    if (e.has_value())
                        return rappel(std::nullopt, e);
                    if (!nouveau.has_value())
                        return rappel(std::nullopt, Erreur(999));
                    CreeGestionnaireJetonAuthentification()->SauveJetonCompte(*nouveau);
                    DonneJetonConsommableAccesService(
                        *nouveau, application, langue,
                        [rappel, echange](std::optional<UniChaine> const &code2, std::optional<DErreur> const &e2) {
                            requetes_nuvaris::MarqueLivraison const marque;
                            if (e2.has_value())
                                return rappel(std::nullopt, e2);
                            echange(code2);
                        });
                });
        });
}

void ServiceNuvaris::ValideSessionEnCours(UniChaine const &jeton, RappelErreurNuvaris rappel)
{
    ValidationSessionNuvaris(jeton, [rappel = std::move(rappel)](std::optional<UniChaine> const &,
                                                                 std::optional<DErreur> const &erreur) {
        rappel(erreur);
    });
}

ServiceNuvaris::Resultat ServiceNuvaris::TireDonneesUtilisateur(UniChaine const &corps, int options, int types,
                                                                std::atomic<bool> const *arret)
{
    return Synchrone(
        [corps, options, types](UniChaine const &jeton, RappelTexteNuvaris rappel) {
            return TireDonneesNuvaris(jeton, corps, types, options, std::move(rappel));
        },
        false, arret);
}

ServiceNuvaris::Resultat ServiceNuvaris::PousseDonneesUtilisateur(UniChaine const &corps,
                                                                  std::atomic<bool> const *arret)
{
    return Synchrone(
        [corps](UniChaine const &jeton, RappelTexteNuvaris rappel) {
            return PousseDonneesNuvaris(jeton, corps, std::move(rappel));
        },
        true, arret);
}

void ServiceNuvaris::PousseOptionsPublicationPourDocument(UniChaine const &idDocument,
                                                          std::vector<OptionsPublication> const &options,
                                                          bool abonnementPublic, RappelErreurNuvaris rappel)
{
    UniChaine const corps = CreeCorpsOptionsPublication(idDocument, options, abonnementPublic);
    Operation<bool>(
        [corps](UniChaine const &jeton, RappelTexteNuvaris r) {
            return PousseOptionsPublication(jeton, corps, [r](std::optional<DErreur> const &erreur) {
                if (erreur.has_value())
                    r(std::nullopt, erreur);
                else
                    r(UniChaine(), std::nullopt);
            });
        },
        [](UniChaine const &) { return std::optional<bool>(true); },
        [rappel](std::optional<bool> const &, std::optional<DErreur> const &erreur) { rappel(erreur); }, 996);
}

void ServiceNuvaris::RecupereOptionsPublicationPourDocument(UniChaine const &idDocument,
                                                            Rappel<std::vector<OptionsPublication>> rappel)
{
    Operation<std::vector<OptionsPublication>>(
        [idDocument](UniChaine const &jeton, RappelTexteNuvaris r) {
            return DonneOptionsPublicationPourDocument(jeton, idDocument, std::move(r));
        },
        Lecteur<std::vector<OptionsPublication>>(LisOptionsPublicationPourDocument), std::move(rappel), 999);
}

void ServiceNuvaris::RecupereGroupesPourPublication(Rappel<std::vector<InfosGroupe>> rappel)
{
    Operation<std::vector<InfosGroupe>>(
        [](UniChaine const &jeton, RappelTexteNuvaris r) { return DonneGroupesPartage(jeton, std::move(r)); },
        Lecteur<std::vector<InfosGroupe>>(LisGroupesPourPublication), std::move(rappel), 999);
}

void ServiceNuvaris::RecupereListeEditeurs(Rappel<std::vector<InfosEditeur>> rappel)
{
    Operation<std::vector<InfosEditeur>>(
        [](UniChaine const &jeton, RappelTexteNuvaris r) { return DonneListeRedacteurs(jeton, std::move(r)); },
        Lecteur<std::vector<InfosEditeur>>(LisListeEditeurs), std::move(rappel), 999);
}

void ServiceNuvaris::AttribuePublicationAEditeur(UniChaine const &idDocument, int idDestinataire,
                                                 UniChaine const &nomUtilisateur, Rappel<OptionsPublication> rappel)
{
    json corps = json::object();
    corps["idDocument"] = Utf8(idDocument);
    corps["idDestinataire"] = idDestinataire;
    corps["nomUtilisateur"] = Utf8(nomUtilisateur);
    UniChaine const texte = EcrisJsonCompact(corps);
    Operation<ReponseAttributionPublication>(
        [texte](UniChaine const &jeton, RappelTexteNuvaris r) { return TransfereDocument(jeton, texte, std::move(r)); },
        Lecteur<ReponseAttributionPublication>(LisAttributionPublication),
        [rappel](std::optional<ReponseAttributionPublication> const &reponse, std::optional<DErreur> const &erreur) {
            rappel(reponse.has_value() ? reponse->options : std::nullopt, erreur);
        },
        999);
}

void ServiceNuvaris::RecupereListeDocumentsAbonnementPublic(int types,
                                                            Rappel<std::vector<InfosDocumentsEnAbonnementLibre>> rappel)
{
    Operation<std::vector<InfosDocumentsEnAbonnementLibre>>(
        [types](UniChaine const &jeton, RappelTexteNuvaris r) {
            return DonneListeDocumentsAbonnementPublic(jeton, types, std::move(r));
        },
        Lecteur<std::vector<InfosDocumentsEnAbonnementLibre>>(LisListeDocumentsAbonnementPublic), std::move(rappel),
        999);
}

void ServiceNuvaris::AbonnerDocumentsAbonnementPublic(int types,
                                                      std::vector<std::pair<UniChaine, bool>> const &abonnements,
                                                      Rappel<std::vector<StructDonneesEtMetadonnees>> rappel)
{
    json liste = json::array();
    for (auto const &[id, supprime] : abonnements)
        liste.push_back(json{{"idDocument", Utf8(id)}, {"estSupprimay", supprime}});
    UniChaine const texte = EcrisJsonCompact(json{{"listeAbonnements", std::move(liste)}});
    Operation<std::vector<StructDonneesEtMetadonnees>>(
        [types, texte](UniChaine const &jeton, RappelTexteNuvaris r) {
            return AbonneDocumentsAbonnementPublic(jeton, types, texte, std::move(r));
        },
        Lecteur<std::vector<StructDonneesEtMetadonnees>>(LisAbonnements), std::move(rappel), 999);
}

void ServiceNuvaris::RecupereListeDocumentsOrphelins(Rappel<std::vector<DocumentOrphelin>> rappel)
{
    Operation<std::vector<DocumentOrphelin>>(
        [](UniChaine const &jeton, RappelTexteNuvaris r) { return DonneListeDocumentsOrphelins(jeton, std::move(r)); },
        Lecteur<std::vector<DocumentOrphelin>>(LisListeDocumentsOrphelins), std::move(rappel), 999);
}

void ServiceNuvaris::RecupereDocumentsOrphelins(std::vector<UniChaine> const &identifiants,
                                                Rappel<std::vector<DocumentOrphelin>> rappel)
{
    json liste = json::array();
    for (UniChaine const &id : identifiants)
        liste.push_back(Utf8(id));
    UniChaine const texte = EcrisJsonCompact(json{{"listeDocuments", std::move(liste)}});
    Operation<std::vector<DocumentOrphelin>>(
        [texte](UniChaine const &jeton, RappelTexteNuvaris r) {
            return DonneDocumentsOrphelins(jeton, texte, std::move(r));
        },
        Lecteur<std::vector<DocumentOrphelin>>(LisDocumentsOrphelins), std::move(rappel), 999);
}

json CreeCorpsTireDonnees(std::vector<std::shared_ptr<synchro::Metadonnees>> const &metadonnees)
{
    json documents = json::array();
    for (std::shared_ptr<synchro::Metadonnees> const &m : metadonnees) {
        if (!m || m->DonneGuid().EstVide())
            continue;
        json d = json::object();
        d["guid"] = Utf8(m->DonneGuid());
        d["nom"] = Utf8(m->DonneNom());
        d["type"] = m->DonneType();
        if (m->DonneVersion() > 0)
            d["version"] = m->DonneVersion();
        if (m->DonneType() == 2 || m->DonneType() == 4) {
            d["estPartageay"] = m->EstPartageay();
            d["estProprietaire"] = m->EstProprietaire();
            d["estImposay"] = m->EstImposay();
        }
        documents.push_back(std::move(d));
    }
    return json{{"documents", std::move(documents)}};
}

json CreeCorpsPousseDonnees(std::vector<StructDonneesEtMetadonnees> const &elements)
{
    json documents = json::array();
    for (StructDonneesEtMetadonnees const &e : elements) {
        synchro::Metadonnees const &m = e.metadonnees;
        json d = json::object();
        if (m.EstSupprimay()) {
            d["guid"] = Utf8(m.DonneGuid());
            d["estSupprimay"] = true;
            d["version"] = m.DonneVersion();
        } else if (m.EstModifiay()) {
            if (m.DonneGuid().EstVide()) {
                d["type"] = m.DonneType();
                d["nom"] = Utf8(m.DonneNom());
            } else {
                d["guid"] = Utf8(m.DonneGuid());
                d["version"] = m.DonneVersion();
            }
            if (e.donnees.has_value())
                d["donnees"] = Utf8(*e.donnees);
            if (e.informations.has_value())
                d["informations"] = e.informations->informations;
        } else {
            continue;
        }
        documents.push_back(std::move(d));
    }
    return json{{"documents", std::move(documents)}};
}

UniChaine CreeCorpsOptionsPublication(UniChaine const &idDocument, std::vector<OptionsPublication> const &options,
                                      bool abonnementPublic)
{
    json groupes = json::array();
    for (OptionsPublication const &o : options)
        groupes.push_back(json{{"idGroupe", Utf8(o.idGroupe)}, {"imposay", o.imposay}});
    return EcrisJsonCompact(
        json{{"idDocument", Utf8(idDocument)}, {"groupes", std::move(groupes)}, {"abonnementPublic", abonnementPublic}});
}

void NotifieErreurNuvaris(UniChaine const &message)
{
    std::optional<UniChaine> const jeton = JetonSession();
    if (jeton.has_value())
        NotifieErreur(*jeton, message, {});
}

namespace service_nuvaris_essais {
void OublieNotification413() { gNotification413Faite = false; }
} // namespace service_nuvaris_essais
