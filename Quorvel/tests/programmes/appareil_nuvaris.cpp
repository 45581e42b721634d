// One computer of the synchronisation tests, as a process of its own on the
// real program library: its own home and folders under the root given as its
// argument (kept between runs, so that a restarted computer finds its files),
// its own in-memory secret store holding the account token it is handed, an
// installation whose server-selection file names the test's fake services,
// and the test kind of notes switched on.
//
// Environment: QUORVEL_ESSAI_AUTORITE, the test authority as a PEM file;
// QUORVEL_ESSAI_SERVEUR, the server-selection file's text; QUORVEL_ESSAI_JETON,
// the account token; QUORVEL_ESSAI_DICOS, when set, the engine started on the
// staged modules with the personal dictionaries and rule lists synchronised
// too (the user's choice of all current documents made); QUORVEL_ESSAI_FAVORIS,
// when set, the favourites controller over "Favoris.afav" with the
// synchronisation of favourites switched on; QUORVEL_ESSAI_ALERTES, when set,
// the engine started too and the hidden-alerts document ("Alertes
// masquees.amq") with its synchronisation switched on.
//
// It reads one JSON command per line on standard input:
//   {"cmd":"ecris","nom":N,"contenu":C}  {"cmd":"supprime","nom":N}
//   {"cmd":"liste"}  {"cmd":"quitte"}
// and, with the dictionaries:
//   {"cmd":"ajoute_mot","mot":W[,"avec":V]}  {"cmd":"supprime_mot","mot":W}
//   (the default dictionary, or the one holding V, through its document, as
//   the dictionaries window does)  {"cmd":"mots"}
//   {"cmd":"verifie","phrase":P,"mot":W}  {"cmd":"chemins"}
//   {"cmd":"supprime_dico"[,"mot":V]} (the default dictionary, or the one
//   holding V, with its files, as the window's "Supprimer" does)
//   {"cmd":"ajoute_regle","mot":W} (a rule of that trigger in the default
//   rule list)  {"cmd":"regles"}
//   {"cmd":"pause"}  {"cmd":"reprends"} (the client suspended and resumed, as
//   the program's deactivation and activation do; "pause" answers once the
//   cycle's thread waits)
// and, with the favourites:
//   {"cmd":"ajoute_favori","mot":W} (a French word result in the default
//   dictionaries list, through the controller, as the dictionaries window's
//   star does)  {"cmd":"favoris"}  {"cmd":"favoris_synchro","actif":B} (the
//   setting switched, then every kind put in step with the settings, as the
//   account panel does)
// and, with the hidden alerts:
//   {"cmd":"taire","phrase":P,"mot":W}  {"cmd":"rends","phrase":P,"mot":W}
//   (the words of the sentence's detection on W silenced or given back, as
//   the corrector's "Taire" and its undo do)  {"cmd":"mots_tus"}
//   {"cmd":"alertes_synchro"} (whether the kind is on, and the file's path)
// and writes one JSON line per event on standard output:
//   {"evt":"pret"}  {"evt":"journal","code":"ESC-170"}  {"evt":"alerte","message":M,"explication":E}
//   {"evt":"liste","notes":{N:C}}  {"evt":"fin"}
//   {"evt":"mot","ok":B}  {"evt":"mots","mots":[W...]}  {"evt":"verifie","signale":B}
//   {"evt":"trace","ligne":L} (the refusals of a name or a content the
//   service sent)
//   {"evt":"regles","regles":[W...]}  {"evt":"pause"}  {"evt":"reprends"}
//   {"evt":"favori","ok":B}  {"evt":"favoris","favoris":[W...],"chemin":P,"actif":B}
//   {"evt":"tu","ok":B}  {"evt":"mots_tus","mots":[W...]}  {"evt":"alertes_synchro","actif":B,"chemin":P}
//
// QUORVEL_ESSAI_JEUX, when set, starts the engine and the real preferences
// (the settings catalogue, the store, the settings-sets controller) with the
// settings-sets kind's switch on ("off": the switch off), and adds:
//   {"cmd":"cree_jeu","nom":N} (the current settings saved as a new set, as
//   "Enregistrer sous…" does)  {"cmd":"renomme_jeu","id":I,"nom":N}
//   {"cmd":"valeur_jeu","id":I,"cle":K,"valeur":B} (a boolean setting of the
//   set changed and saved)  {"cmd":"courant_jeu","id":I} (the set made the
//   current one, its values live)  {"cmd":"supprime_jeu","id":I} (as the
//   menu's "Supprimer" does)  {"cmd":"jeux"}
// answered by {"evt":"jeu","ok":B,"id":I} and
//   {"evt":"jeux","jeux":[{"id":I,"nom":N,"courant":B,"chemin":P,"nuage":B,"document":B}],"actif":B}
// ("verifie" then corrects with the current settings), and, with the
// engine, {"cmd":"detections","phrase":P} answered by
//   {"evt":"detections","textes":[T...]} (the window texts of the sentence's
//   detections).

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/DocumentAlertesMasquees.h"
#include "Quorvel/cloud-sync/FavorisNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoAlerte.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoPerso.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/GestionnaireDocJeuDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "Quorvel/tests/soutien/GestionnaireNotesEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/MotIgnore.h"

namespace {

std::mutex gSortie;

void Evenement(QJsonObject const &objet)
{
    QByteArray const ligne = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    std::lock_guard<std::mutex> garde(gSortie);
    std::fwrite(ligne.constData(), 1, static_cast<size_t>(ligne.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Evenement(char const *nom) { Evenement(QJsonObject{{QStringLiteral("evt"), QString::fromLatin1(nom)}}); }

// The installation: <root>/App holds the configuration program's name, the
// configuration folder holds the server-selection file (0700, 0600: trusted).
bool PrepareInstallation(QString const &racine)
{
    QDir().mkpath(racine + QStringLiteral("/App"));
    QFile programme(racine + QStringLiteral("/App/QuorvelConfig"));
    if (!programme.open(QIODevice::WriteOnly))
        return false;
    programme.close();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine + QStringLiteral("/App")));
    QString const dossier = RoutinesQuorvelQt::DonneDossierConfiguration();
    QDir().mkpath(dossier);
    ::chmod(QFile::encodeName(dossier).constData(), 0700);
    QFile f(dossier + QStringLiteral("/serveur.json"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(qgetenv("QUORVEL_ESSAI_SERVEUR"));
    f.close();
    ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
    return true;
}

void ApprouveAutorite()
{
    QFile pem(QString::fromLocal8Bit(qgetenv("QUORVEL_ESSAI_AUTORITE")));
    if (!pem.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    for (QSslCertificate const &certificat : QSslCertificate::fromData(pem.readAll(), QSsl::Pem))
        c.addCaCertificate(certificat);
    QSslConfiguration::setDefaultConfiguration(c);
}


// The kinds' managers with their setting on: this program has no settings
// store, and the account is the test's.
class DicosEssai final : public GestionnaireDocDicoPerso {
public:
    using GestionnaireDocDicoPerso::GestionnaireDocDicoPerso;
    bool EstSynchroActive() const override { return EstSynchroNuvarisPossible(); }
};
class ListesEssai final : public GestionnaireDocDicoAlerte {
public:
    using GestionnaireDocDicoAlerte::GestionnaireDocDicoAlerte;
    bool EstSynchroActive() const override { return EstSynchroNuvarisPossible(); }
};

struct ReglagesDicosEssai final : IReglagesListesDocuments {
    void MetsChainesDicosAlerte(UniChaine const &, UniChaine const &, UniChaine const &) override {}
    void MetsChainesDicosPerso(UniChaine const &, UniChaine const &, UniChaine const &) override {}
    std::vector<UniChemin> DonneGlossaires() override { return {}; }
    bool SynchroniseDocumentsActuels() override { return true; }
    bool EstSynchroDicosPersoActive() override { return true; }
    bool EstSynchroCreationAjoutActive() override { return true; }
    bool EstReparationDicosFaite() override { return true; }
};

IReglagesListesDocuments *SourceReglagesDicos()
{
    static ReglagesDicosEssai reglages;
    return &reglages;
}

// The user's default dictionary: the first the manager holds.
DocumentPersonnelMots *DicoDefaut(GestionnaireDocumentsPersonnels *dicos)
{
    if (dicos == nullptr || dicos->DonneDocuments().empty())
        return nullptr;
    return dynamic_cast<DocumentPersonnelMots *>(dicos->DonneDocuments().front().get());
}

// The dictionary that holds the word; the default one for an empty word.
DocumentPersonnelMots *DicoAvecMot(GestionnaireDocumentsPersonnels *dicos, QString const &avec)
{
    if (avec.isEmpty())
        return DicoDefaut(dicos);
    if (dicos == nullptr)
        return nullptr;
    for (auto const &tenu : dicos->DonneDocuments())
        if (auto *document = dynamic_cast<DocumentPersonnelMots *>(tenu.get()))
            for (auto const &mot : document->DonneMotsModifiables())
                if (QString(T(mot->DonneForme())) == avec)
                    return document;
    return nullptr;
}

bool AjouteMot(GestionnaireDocumentsPersonnels *dicos, QString const &forme, QString const &avec)
{
    DocumentPersonnelMots *document = DicoAvecMot(dicos, avec);
    if (document == nullptr)
        return false;
    std::unique_ptr<MotModifiable> mot = document->NouveauMot(2, UniChaine(forme));
    auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
    if (dico == nullptr)
        return false;
    for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
        MotModifiableDicoPerso essai(*dico);
        essai.MetsCateg(categ);
        std::vector<UniChaine> problemes;
        if (essai.EstValide(problemes)) {
            dico->MetsCateg(categ);
            break;
        }
    }
    UniChaine erreur;
    if (!document->EnregistreMot(*dico, &erreur))
        return false;
    document->MarqueModifiay();
    return true;
}

// From whichever dictionary holds it (a word may have come from the other
// computer's dictionary).
bool SupprimeMot(GestionnaireDocumentsPersonnels *dicos, QString const &forme)
{
    if (dicos == nullptr)
        return false;
    for (auto const &tenu : dicos->DonneDocuments()) {
        auto *document = dynamic_cast<DocumentPersonnelMots *>(tenu.get());
        if (document == nullptr)
            continue;
        for (auto const &mot : document->DonneMotsModifiables())
            if (QString(T(mot->DonneForme())) == forme) {
                UniChaine erreur;
                if (!document->SupprimeMot(mot->DonneIdEntier(), &erreur))
                    return false;
                document->MarqueModifiay();
                return true;
            }
    }
    return false;
}

// The dictionary that holds the word (the default one for none), removed with
// its files.
bool SupprimeDico(GestionnaireDocumentsPersonnels *dicos, QString const &avec)
{
    DocumentPersonnelMots *document = DicoAvecMot(dicos, avec);
    return document != nullptr && dicos->SupprimeDocument(document->DonneIdentifiant(), true);
}

bool AjouteRegle(GestionnaireDocumentsPersonnels *listes, QString const &declencheur)
{
    DocumentPersonnelMots *document = DicoDefaut(listes);
    if (document == nullptr)
        return false;
    std::unique_ptr<MotModifiable> regle = document->NouveauMot(2, UniChaine(declencheur));
    UniChaine erreur;
    if (!regle || !document->EnregistreMot(*regle, &erreur))
        return false;
    document->MarqueModifiay();
    return true;
}

// Polls until the client's thread waits in its suspension.
void RepondsQuandSuspendu(synchro::ClientNuvaris *client, int essais)
{
    if (client == nullptr || client->AttendReprise() || client->DonneEtat() != synchro::ClientNuvaris::kSuspendu ||
        essais <= 0) {
        Evenement("pause");
        return;
    }
    QTimer::singleShot(20, [client, essais] { RepondsQuandSuspendu(client, essais - 1); });
}

QJsonArray Mots(GestionnaireDocumentsPersonnels *dicos)
{
    QStringList formes;
    if (dicos != nullptr)
        for (auto const &document : dicos->DonneDocuments())
            if (auto *mots = dynamic_cast<DocumentPersonnelMots *>(document.get()))
                for (auto const &mot : mots->DonneMotsModifiables())
                    formes.append(QString(T(mot->DonneForme())));
    formes.sort();
    return QJsonArray::fromStringList(formes);
}

// The engine's context once it has started. Run by hand, outside the build's
// staged installation, the engine finds no data: the context exists but no
// corrector can be made on it.
ContextePerso *Moteur()
{
    return soutien_quorvel::MoteurCorrecteur::CodeDemarrage() == libparlance::kChargementReussi
               ? soutien_quorvel::MoteurCorrecteur::Contexte()
               : nullptr;
}

// Whether the corrector raises the word in the sentence; without an engine
// nothing is known to be accepted, so the word counts as raised.
bool EstSignale(QString const &phrase, QString const &mot)
{
    ContextePerso *contexte = Moteur();
    if (contexte == nullptr)
        return true;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    soutien_quorvel::AgentTexteurEssai agent({phrase.toStdU16String()});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenetre);
    ctrl->AttacheTexteur(&agent);
    bool signale = true;
    if (soutien_quorvel::AttendsFinAffichage(*ctrl))
        signale = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, mot.toStdU16String()) != nullptr;
    soutien_quorvel::DetruisCorrecteur(ctrl);
    return signale;
}

// The window texts of the sentence's detections, in order; empty without an
// engine.
QJsonArray Detections(QString const &phrase)
{
    QJsonArray textes;
    ContextePerso *contexte = Moteur();
    if (contexte == nullptr)
        return textes;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    soutien_quorvel::AgentTexteurEssai agent({phrase.toStdU16String()});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenetre);
    ctrl->AttacheTexteur(&agent);
    if (soutien_quorvel::AttendsFinAffichage(*ctrl)) {
        std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
        for (Affichage *a : ctrl->affichagesAffiches)
            for (Detection *d : soutien_quorvel::DetectionsAffichage(*a)) {
                int debut = 0;
                int fin = 0;
                if (soutien_quorvel::BornesDansFenetre(*a, *d, debut, fin) && debut >= 0 && debut <= fin &&
                    fin <= static_cast<int>(texte.size()))
                    textes.append(QString::fromStdU16String(
                        texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut))));
            }
    }
    soutien_quorvel::DetruisCorrecteur(ctrl);
    return textes;
}

// Silences (or gives back) the words of the sentence's detection on the
// word, as the corrector's "Taire" does; false without an engine or without
// such a detection.
bool TaisMot(QString const &phrase, QString const &mot, bool taire)
{
    ContextePerso *contexte = Moteur();
    if (contexte == nullptr || DonneGestionnaireAlertesMasquees() == nullptr)
        return false;
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    soutien_quorvel::AgentTexteurEssai agent({phrase.toStdU16String()});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenetre);
    ctrl->AttacheTexteur(&agent);
    bool ok = false;
    if (soutien_quorvel::AttendsFinAffichage(*ctrl)) {
        if (taire) {
            if (Detection *d = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, mot.toStdU16String(), cmdTaire))
                ok = ctrl->TaisOuReactiveMots(d->DonneAffichage(), d->DonnePosition(), true);
        } else {
            // A silenced word raises nothing to click: its words are given
            // back through the document, as the settings' panel does.
            IProxyProfil *document = DonneGestionnaireAlertesMasquees()->DonneAlertesMasquees();
            std::vector<MotIgnore const *> mots;
            if (document != nullptr)
                document->DonneLesMotsTus(mots);
            std::vector<MotIgnore const *> gardes;
            for (MotIgnore const *m : mots)
                if (m != nullptr && QString(m->DonneChaineMot()) != mot)
                    gardes.push_back(m);
            ok = document != nullptr && gardes.size() < mots.size() && document->ListeMotsTusModifiee(gardes);
        }
    }
    soutien_quorvel::DetruisCorrecteur(ctrl);
    return ok;
}

QJsonArray MotsTus()
{
    QStringList formes;
    if (GestionnaireAlertesMasquees *g = DonneGestionnaireAlertesMasquees())
        if (IProxyProfil *document = g->DonneAlertesMasquees()) {
            std::vector<MotIgnore const *> mots;
            document->DonneLesMotsTus(mots);
            for (MotIgnore const *m : mots)
                if (m != nullptr)
                    formes.append(QString(m->DonneChaineMot()));
        }
    formes.sort();
    return QJsonArray::fromStringList(formes);
}

// The favourites' and the hidden alerts' settings of this computer: no
// settings store here.
std::atomic<bool> gFavorisActifs{false};
std::atomic<bool> gAlertesActives{false};
std::atomic<bool> gJeuxActifs{false};

// The application of this computer: turning the favourites' synchronisation
// off, as a refused version of received favourites does, switches the
// setting above.
class AppliAppareil final : public AppliEnregistreuse {
public:
    void DesactivePreferencesSynchro(int masque) override
    {
        AppliEnregistreuse::DesactivePreferencesSynchro(masque);
        if ((masque & 1) != 0)
            gFavorisActifs = false;
        if ((masque & 16) != 0)
            gAlertesActives = false;
    }
};

// The account's facts as the application reads them, and the favourites'
// setting from this program.
void InscrisSourcesAppareil()
{
    SourcesSynchroNuvaris sources;
    sources.jetonNuvarisPresent = [] { return DonneInfosCompte().EstConnecte(); };
    sources.jetonNuvarisValide = [] { return DonneInfosCompte().JetonNuvarisEstValide(); };
    sources.identifiantCompte = [] { return DonneInfosCompte().DonneIdentifiant(); };
    sources.sorteActivee = [](int sorte) {
        return (sorte == 1 && gFavorisActifs.load()) || (sorte == 16 && gAlertesActives.load()) ||
               (sorte == 8 && gJeuxActifs.load());
    };
    MetsSourcesSynchroNuvaris(std::move(sources));
}

QJsonArray Favoris()
{
    QStringList vedettes;
    if (CtrlFavoris *ctrl = DonneCtrlFavoris())
        for (FavoriPtr const &f : ctrl->DonneFavorisDictionnaires()->favoris)
            vedettes.append(QString(f->DonneVedette()));
    vedettes.sort();
    return QJsonArray::fromStringList(vedettes);
}

// The settings sets as the set menu and the settings window change them.
QJsonObject CommandeJeu(QJsonObject const &commande)
{
    QString const cmd = commande.value(QStringLiteral("cmd")).toString();
    UniChaine identifiant(commande.value(QStringLiteral("id")).toString());
    CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
    GestionnaireDocumentsPersonnels *jeux = DonneGestionnaireDocuments(3);
    bool ok = false;
    if (ctrl != nullptr && jeux != nullptr) {
        if (cmd == QStringLiteral("cree_jeu")) {
            if (ReglagesLinguistiques *ling = ReglagesQuorvel::Instance()->DonneReglagesLinguistiques())
                identifiant = ctrl->CreeJeuAvecReglages(UniChaine(commande.value(QStringLiteral("nom")).toString()), *ling);
            ok = !identifiant.EstVide();
        } else if (cmd == QStringLiteral("renomme_jeu")) {
            UniChaine erreur;
            std::shared_ptr<DocumentPersonnel> const document = jeux->DonneDocument(T(identifiant));
            ok = document && document->Renomme(UniChaine(commande.value(QStringLiteral("nom")).toString()), &erreur);
        } else if (cmd == QStringLiteral("valeur_jeu")) {
            if (CtrlJeuxDeReglages::Jeu const jeu = ctrl->DonneJeu(identifiant)) {
                jeu->MetsBooleen(UniChaine(commande.value(QStringLiteral("cle")).toString()),
                                 commande.value(QStringLiteral("valeur")).toBool());
                ok = CtrlJeuxDeReglages::EcrisJeu(*jeu);
                ctrl->AnnonceModificationJeu(jeu, identifiant);
            }
        } else if (cmd == QStringLiteral("courant_jeu")) {
            CtrlJeuxDeReglages::Jeu const jeu = ctrl->DonneJeu(identifiant);
            UniChaine const ancien = ctrl->DonneIdentifiantJeuCourant();
            if (jeu) {
                if (CtrlJeuxDeReglages::Jeu const avant = ctrl->DonneJeu(ancien); avant && avant != jeu) {
                    avant->MetsAttribut(UniChaine(CtrlJeuxDeReglages::kAttributCourant), false);
                    CtrlJeuxDeReglages::EcrisJeu(*avant);
                    ctrl->AnnonceModificationJeu(avant, ancien);
                }
                CtrlJeuxDeReglages::MarqueCourant(*jeu);
                ok = CtrlJeuxDeReglages::EcrisJeu(*jeu);
                ctrl->AnnonceModificationJeu(jeu, identifiant);
                if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
                    prefs->ReactiveJeuCourant();
            }
        } else if (cmd == QStringLiteral("supprime_jeu")) {
            ok = ctrl->SupprimeJeuEtDocument(identifiant, true);
        } else if (cmd == QStringLiteral("jeux")) {
            QJsonArray liste;
            UniChaine const courant = ctrl->DonneIdentifiantJeuCourant();
            for (UniChaine const &id : ctrl->DonneIdentifiantsJeux()) {
                std::shared_ptr<DocumentPersonnel> const document = jeux->DonneDocument(T(id));
                liste.append(QJsonObject{{QStringLiteral("id"), QString(id)},
                                         {QStringLiteral("nom"), QString(ctrl->DonneNomJeu(id))},
                                         {QStringLiteral("courant"), id == courant},
                                         {QStringLiteral("chemin"), QString(ctrl->DonneCheminJeu(id))},
                                         {QStringLiteral("nuage"), document && document->DonneDocumentNuvaris() != nullptr},
                                         {QStringLiteral("document"), document != nullptr}});
            }
            return QJsonObject{{QStringLiteral("evt"), QStringLiteral("jeux")},
                               {QStringLiteral("jeux"), liste},
                               {QStringLiteral("actif"), jeux->EstSynchroActive()}};
        }
    }
    return QJsonObject{{QStringLiteral("evt"), QStringLiteral("jeu")},
                       {QStringLiteral("ok"), ok},
                       {QStringLiteral("id"), QString(identifiant)}};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    QString const racine = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(racine);
    soutien_quorvel::PrepareEnvironnementEssais(racine);
    int code = 0;
    {
        QApplication app(argc, argv);
        // The engine reads its data from the build's staged installation,
        // before the fake installation takes the application's folder.
        // Without the engine the dictionaries cannot be held: the device
        // goes on with the notes alone.
        bool avecDicos = qEnvironmentVariableIsSet("QUORVEL_ESSAI_DICOS");
        bool const avecAlertes = qEnvironmentVariableIsSet("QUORVEL_ESSAI_ALERTES");
        bool const avecJeux = qEnvironmentVariableIsSet("QUORVEL_ESSAI_JEUX");
        soutien_quorvel::MoteurCorrecteur moteur;
        if (avecDicos || avecAlertes || avecJeux) {
            moteur.SetUp();
            if (Moteur() == nullptr) {
                std::fprintf(stderr, "appareil_nuvaris: the engine did not start (code %d); is QUORVEL_APP_DIR set?\n",
                             static_cast<int>(soutien_quorvel::MoteurCorrecteur::CodeDemarrage()));
                avecDicos = false;
            }
        }
        if (!PrepareInstallation(racine))
            return 3;
        ApprouveAutorite();
        // Under the computer's own root: the tests kill computers to restart
        // them, and a folder of the system's temporary place would outlive each.
        QTemporaryDir hsts(racine + QStringLiteral("/hsts-XXXXXX"));
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(std::make_shared<MagasinIdentifiantsMemoire>());
        CreeGestionnaireJetonAuthentification()->SauveJetonCompte(
            UniChaine(QString::fromLatin1(qgetenv("QUORVEL_ESSAI_JETON"))));
        synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(true);

        // The warnings the user would see, answered and reported instead.
        CrochetAlertes alertes([](AlerteInterceptee const &a) {
            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("alerte")},
                                  {QStringLiteral("message"), a.message},
                                  {QStringLiteral("explication"), a.explication}});
            return CrochetAlertes::Reponse{};
        });
        synchro::synchro_essais::EcouteTraces([](QString const &ligne) {
            if (ligne.contains(QStringLiteral("nom refusé")) || ligne.contains(QStringLiteral("hors du dossier")) ||
                ligne.contains(QStringLiteral("Contenu refusé")))
                Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("trace")}, {QStringLiteral("ligne"), ligne}});
        });
        synchro::synchro_essais::EcouteJournal([](QString const &code) {
            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("journal")}, {QStringLiteral("code"), code}});
        });

        {
            AppliAppareil appli;
            bool const avecFavoris = qEnvironmentVariableIsSet("QUORVEL_ESSAI_FAVORIS");
            std::unique_ptr<CtrlFavoris> favoris;
            std::unique_ptr<synchro::GestionnaireFavorisNuvaris> gestionnaireFavoris;
            if (avecFavoris || avecAlertes || avecJeux)
                InscrisSourcesAppareil();
            // As the application starts them: the catalogue, the store, whose
            // second stage makes the settings-sets controller, then the
            // kind's manager, registered under 8.
            std::unique_ptr<GestionnaireDocJeuDeReglages> jeux;
            if (avecJeux && Moteur() != nullptr) {
                gJeuxActifs = qgetenv("QUORVEL_ESSAI_JEUX") != "off";
                ReglagesQuorvel::CreeInstance(Moteur());
                if (PrefsQt *prefs = PrefsQt::Cree(Moteur())) {
                    ReglagesQuorvel::Instance()->InitialisePolicesParDefaut();
                    prefs->RechargeJeuDeReglages();
                }
                ReglagesQuorvel::Instance()->MetsSynchroReglages(gJeuxActifs.load());
                jeux = std::make_unique<GestionnaireDocJeuDeReglages>(Moteur(), false);
                InscrisGestionnaireDocuments(3, jeux.get());
                appli.InscrisGestionnaireSynchronise(jeux->DonneTypeNuvaris(), jeux.get());
            }
            // As the application makes it once the engine has started.
            if (avecAlertes && Moteur() != nullptr) {
                gAlertesActives = true;
                CreeGestionnaireAlertesMasquees(Moteur());
                appli.InscrisGestionnaireSynchronise(GestionnaireAlertesMasquees::kTypeNuvaris,
                                                     DonneGestionnaireAlertesMasquees());
            }
            if (avecFavoris) {
                gFavorisActifs = true;
                // As the application makes them at its start: the file in
                // the folder the setting names, then its cloud manager.
                favoris = CreeCtrlFavoris(Moteur());
                InstalleCtrlFavoris(favoris.get());
                gestionnaireFavoris = std::make_unique<synchro::GestionnaireFavorisNuvaris>(
                    nullptr, favoris->DonneDocumentSynchronisable());
                appli.InscrisGestionnaireSynchronise(synchro::GestionnaireFavorisNuvaris::kTypeNuvaris,
                                                     gestionnaireFavoris.get());
            }
            synchro::GestionnaireFavorisNuvaris *const lesFavoris = gestionnaireFavoris.get();
            soutien_quorvel::GestionnaireNotesEssai notes{QString(DonneDossierFichiersPersonnels())};
            notes.MetsActive(true);
            // The notes borrow the dictionaries' cloud type: one or the other.
            if (!avecDicos)
                appli.InscrisGestionnaireSynchronise(soutien_quorvel::GestionnaireNotesEssai::kType, &notes);
            std::unique_ptr<ListesEssai> listes;
            std::unique_ptr<DicosEssai> dicos;
            if (avecDicos && Moteur() != nullptr) {
                ContextePerso *contexte = Moteur();
                MetsSourceReglagesListesDocuments(&SourceReglagesDicos);
                libparlance::InitLibApresLectureDesPrefs(*contexte);
                listes = std::make_unique<ListesEssai>(contexte, false);
                dicos = std::make_unique<DicosEssai>(contexte, false);
                InscrisGestionnaireDocuments(2, listes.get());
                InscrisGestionnaireDocuments(1, dicos.get());
                dicos->ChargeDocuments();
                listes->ChargeDocuments();
                appli.InscrisGestionnaireSynchronise(dicos->DonneTypeNuvaris(), dicos.get());
                appli.InscrisGestionnaireSynchronise(listes->DonneTypeNuvaris(), listes.get());
            }
            GestionnaireDocumentsPersonnels *const lesDicos = dicos.get();
            GestionnaireDocumentsPersonnels *const lesListes = listes.get();
            synchro::ClientNuvaris *client = appli.DonneClientNuvaris();
            if (client == nullptr)
                Evenement("pret");
            else
                client->OuvreSessionNuvaris([client](bool, std::optional<DErreur> const &) {
                    client->ActiveGestionnairesEtDemarre();
                    Evenement("pret");
                });

            // Standard input on a thread of its own; each command runs on the
            // main thread. The end of the input quits as "quitte" does.
            std::thread lecteur([&app, &notes, lesDicos, lesListes, lesFavoris] {
                std::string ligne;
                while (std::getline(std::cin, ligne)) {
                    QJsonObject const commande = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
                    QMetaObject::invokeMethod(&app, [&app, &notes, lesDicos, lesListes, lesFavoris, commande] {
                        QString const cmd = commande.value(QStringLiteral("cmd")).toString();
                        QString const nom = commande.value(QStringLiteral("nom")).toString();
                        if (cmd == QStringLiteral("ecris")) {
                            notes.Ecris(nom, commande.value(QStringLiteral("contenu")).toString());
                        } else if (cmd == QStringLiteral("supprime")) {
                            notes.Supprime(nom);
                        } else if (cmd == QStringLiteral("liste")) {
                            QJsonObject liste;
                            for (auto const &[n, contenu] : notes.Contenus())
                                liste.insert(n, contenu);
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("liste")},
                                                  {QStringLiteral("notes"), liste}});
                        } else if (cmd == QStringLiteral("ajoute_mot") || cmd == QStringLiteral("supprime_mot")) {
                            QString const mot = commande.value(QStringLiteral("mot")).toString();
                            QString const avec = commande.value(QStringLiteral("avec")).toString();
                            bool const ok = cmd == QStringLiteral("ajoute_mot") ? AjouteMot(lesDicos, mot, avec)
                                                                                 : SupprimeMot(lesDicos, mot);
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("mot")},
                                                  {QStringLiteral("ok"), ok}});
                        } else if (cmd == QStringLiteral("chemins")) {
                            QJsonArray chemins;
                            for (int const type : {1, 2})
                                if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type))
                                    for (auto const &d : g->DonneDocuments())
                                        chemins.append(QString(d->DonneChemin()) +
                                                       (d->DonneDocumentNuvaris() ? QStringLiteral(" (nuage)")
                                                                                  : QString()));
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("chemins")},
                                                  {QStringLiteral("chemins"), chemins},
                                                  {QStringLiteral("actif"), lesDicos && lesDicos->EstSynchroActive()}});
                        } else if (cmd == QStringLiteral("mots")) {
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("mots")},
                                                  {QStringLiteral("mots"), Mots(lesDicos)}});
                        } else if (cmd == QStringLiteral("verifie")) {
                            bool const signale = EstSignale(commande.value(QStringLiteral("phrase")).toString(),
                                                            commande.value(QStringLiteral("mot")).toString());
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("verifie")},
                                                  {QStringLiteral("signale"), signale}});
                        } else if (cmd == QStringLiteral("supprime_dico") || cmd == QStringLiteral("ajoute_regle")) {
                            bool const ok =
                                cmd == QStringLiteral("supprime_dico")
                                    ? SupprimeDico(lesDicos, commande.value(QStringLiteral("mot")).toString())
                                    : AjouteRegle(lesListes, commande.value(QStringLiteral("mot")).toString());
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("mot")},
                                                  {QStringLiteral("ok"), ok}});
                        } else if (cmd == QStringLiteral("regles")) {
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("regles")},
                                                  {QStringLiteral("regles"), Mots(lesListes)}});
                        } else if (cmd == QStringLiteral("pause") || cmd == QStringLiteral("reprends")) {
                            synchro::ClientNuvaris *client =
                                Appli::Instance() != nullptr ? Appli::Instance()->DonneClientNuvaris() : nullptr;
                            if (cmd == QStringLiteral("reprends")) {
                                if (client != nullptr)
                                    client->Reprends();
                                Evenement("reprends");
                            } else {
                                if (client != nullptr)
                                    client->Suspends();
                                RepondsQuandSuspendu(client, 1000);
                            }
                        } else if (cmd == QStringLiteral("ajoute_favori")) {
                            bool ok = false;
                            if (CtrlFavoris *ctrl = DonneCtrlFavoris())
                                ok = ctrl->AjouteFavori(
                                    std::make_shared<ResultatFavori>(
                                        nullptr, UniChaine(commande.value(QStringLiteral("mot")).toString()),
                                        kResultatFavoriMotsProches, eLangue::Francais),
                                    ctrl->DonneFavorisDictionnaires());
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("favori")},
                                                  {QStringLiteral("ok"), ok}});
                        } else if (cmd == QStringLiteral("favoris")) {
                            CtrlFavoris *ctrl = DonneCtrlFavoris();
                            Evenement(QJsonObject{
                                {QStringLiteral("evt"), QStringLiteral("favoris")},
                                {QStringLiteral("favoris"), Favoris()},
                                {QStringLiteral("chemin"),
                                 ctrl != nullptr ? ctrl->DonneDocumentSynchronisable()->DonneChemin() : QString()},
                                {QStringLiteral("actif"), lesFavoris != nullptr && lesFavoris->EstSynchroActive()}});
                        } else if (cmd == QStringLiteral("favoris_synchro")) {
                            gFavorisActifs = commande.value(QStringLiteral("actif")).toBool();
                            if (Appli *a = Appli::Instance())
                                if (synchro::ClientNuvaris *c = a->DonneClientNuvaris())
                                    c->MetsAJourSelonReglages();
                            Evenement("favoris_synchro");
                        } else if (cmd == QStringLiteral("taire") || cmd == QStringLiteral("rends")) {
                            bool const ok = TaisMot(commande.value(QStringLiteral("phrase")).toString(),
                                                    commande.value(QStringLiteral("mot")).toString(),
                                                    cmd == QStringLiteral("taire"));
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("tu")},
                                                  {QStringLiteral("ok"), ok}});
                        } else if (cmd == QStringLiteral("mots_tus")) {
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("mots_tus")},
                                                  {QStringLiteral("mots"), MotsTus()}});
                        } else if (cmd == QStringLiteral("alertes_synchro")) {
                            GestionnaireAlertesMasquees *g = DonneGestionnaireAlertesMasquees();
                            DocumentAlertesMasquees *d = g != nullptr ? g->DonneDocument() : nullptr;
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("alertes_synchro")},
                                                  {QStringLiteral("actif"), g != nullptr && g->EstSynchroActive()},
                                                  {QStringLiteral("chemin"),
                                                   d != nullptr ? QString(d->DonneChemin()) : QString()}});
                        } else if (cmd == QStringLiteral("detections")) {
                            Evenement(QJsonObject{{QStringLiteral("evt"), QStringLiteral("detections")},
                                                  {QStringLiteral("textes"),
                                                   Detections(commande.value(QStringLiteral("phrase")).toString())}});
                        } else if (cmd.endsWith(QStringLiteral("_jeu")) || cmd == QStringLiteral("jeux")) {
                            Evenement(CommandeJeu(commande));
                        } else if (cmd == QStringLiteral("quitte")) {
                            app.quit();
                        }
                    }, Qt::QueuedConnection);
                    if (ligne.find("\"quitte\"") != std::string::npos)
                        return;
                }
                QMetaObject::invokeMethod(&app, [&app] { app.quit(); }, Qt::QueuedConnection);
            });
            code = app.exec();
            // Quitting never waits for a request in flight.
            appli.TermineClientNuvaris();
            CreeGestionnaireAlertesMasquees(nullptr);
            gestionnaireFavoris.reset();
            InstalleCtrlFavoris(nullptr);
            favoris.reset();
            InscrisGestionnaireDocuments(1, nullptr);
            InscrisGestionnaireDocuments(2, nullptr);
            InscrisGestionnaireDocuments(3, nullptr);
            jeux.reset();
            CtrlJeuxDeReglages::Detruis();
            PrefsQt::LibereInstance();
            ReglagesQuorvel::LibereInstance();
            synchro::synchro_essais::EcouteJournal(nullptr);
            synchro::synchro_essais::EcouteTraces(nullptr);
            Evenement("fin");
            // The reader may still wait on an input that never ends.
            lecteur.detach();
        }
        ConnexionInternetQt::NettoieFermeture();
    }
    std::fflush(stdout);
    std::_Exit(code);
}
