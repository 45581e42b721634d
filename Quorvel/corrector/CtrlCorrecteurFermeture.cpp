// How a correction ends: the questions asked before its window closes (unseen
// typography, modified documents of a folder), the folder change and the
// cancelling of one document's changes, the e-mail sent once its corrector
// has closed, and the release of everything when the window is destroyed.
//
// Every question is shown without blocking; its answer arrives later through
// the event loop, when the controller may be gone: the answers hold the
// controller's life token weakly and do nothing once it expired.

#include <memory>

#include <QElapsedTimer>
#include <QStringList>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

namespace {

bool applicationEnFermeture = false;

constexpr int kAttenteReformulationParDefautMs = 2000;

// The question before the modified documents of a folder are left: one
// document is named, several are counted in the general message.
DAlerteInfo QuestionEnregistrement(int nbDocuments, UniChaine const &nomDocument)
{
    UniChaine const message =
        nbDocuments == 1
            ? FormateTexteQuorvel("Voulez-vous enregistrer les modifications apportées au document «\u00a0{1}\u00a0»?",
                                  CtrlCorrecteur::NomPourMessage(nomDocument))
            : UniChaine(TraduisTexteQuorvel(
                  "Voulez-vous enregistrer les documents modifiés avant de fermer la fenêtre de correction "
                  "Multidocument?"));
    return DAlerteInfo(DAlerteInfo::kInformation, message, UniChaine(), UniChaine());
}

std::vector<UniChaine> BoutonsEnregistrement(int nbDocuments)
{
    return {UniChaine(TraduisTexteQuorvel(nbDocuments == 1 ? "Enregistrer" : "Enregistrer tout")),
            UniChaine(TraduisTexteQuorvel("Ne pas enregistrer"))};
}

// Saves every modified document of the agent; false, after telling the user
// which documents could not be written, when one failed. Nothing the user did
// not ask to save is written.
bool EnregistreDocuments(InterfaceAgentTexteur *agent, QWidget *parent)
{
    if (agent == nullptr)
        return true;
    bool ok = false;
    try {
        ok = agent->EnregistreTousLesDocuments();
    } catch (...) {
        ok = false;
    }
    if (ok)
        return true;
    QStringList noms;
    if (auto *multi = dynamic_cast<TexteurMultiDocument *>(agent))
        noms = multi->DonneEchecsEnregistrement();
    else if (auto *local = dynamic_cast<TexteurDocumentLocal *>(agent)) {
        noms = local->DonneEchecsEnregistrement();
        // The user cancelled the save dialog: nothing failed, nothing to tell,
        // and the document stays open.
        if (noms.isEmpty())
            return false;
    }
    CtrlCorrecteur::AlerteDocumentsNonEnregistres(parent, noms);
    return false;
}

} // namespace

void CtrlCorrecteur::AlerteDocumentsNonEnregistres(QWidget *parent, QStringList const &noms)
{
    QStringList lignes;
    for (QString const &nom : noms)
        lignes << QString(NomPourMessage(UniChaine(nom)));
    DAlerteInfo const alerte(DAlerteInfo::kErreur,
                             UniChaine(TraduisTexteQuorvel("Certains documents n’ont pas pu être enregistrés.")),
                             UniChaine(lignes.join(QLatin1Char('\n'))), UniChaine());
    DAlerte(parent, alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
            [](DDialogue::eBoutons const &) {});
}

void CtrlCorrecteur::MetsApplicationEnFermeture(bool oui) { applicationEnFermeture = oui; }
// Set by the application's close requests, cleared when one is refused.
bool CtrlCorrecteur::ApplicationEnFermeture() { return applicationEnFermeture || EtatApplication::EnTrainDeQuitter(); }

// ---- Closing checks ----

bool CtrlCorrecteur::PeutFermerFenetre(bool sansVerification, bool quitter, bool copierTexte)
{
    UniChaine const cle(u"nePlusAviserTypographie");
    int n = 0;
    if (CompteursFiltre const *compteurs = statsTotales.compteursParFiltre.DonneValeur(Prisme::FiltreCorrTypo()))
        n = compteurs->aTraiter;
    if (DAlerteRappelDejaCochay(DDialogue::StockeurNePlusMAviser, cle) || sansVerification || typographieVue ||
        n <= 0 || texteur == nullptr || EstVerificationCourriel())
        return true;
    if (fenetre == nullptr)
        return false;
    DLocale const locale = contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
    QString const modele =
        LocalisateurContextuel(ChaineLocalisablePluriel("{1} détection de typographie n’a pas été vue.",
                                                        "{1} détections de typographie n’ont pas été vues.", "",
                                                        "Quorvel"),
                               static_cast<uint64_t>(n), DonneContexteLocalisationApplication(), locale);
    UniChaine const message =
        UniChaine(RemplaceParametresNumerotes(modele, QStringList{UniChaine::DonneNombreFormatay(locale, n)})) +
        UniChaine(u" ") + UniChaine(TraduisTexteQuorvel("Voulez-vous tout de même fermer le correcteur?"));
    DAlerteInfo const alerte(
        DAlerteInfo::kInformation, message,
        UniChaine(TraduisTexteQuorvel("Les détections de typographie sont accessibles au volet Typographie de la correction.")),
        titre);
    std::vector<UniChaine> const textes{
        UniChaine(TraduisTexteQuorvel(quitter ? "Quitter" : "Fermer le correcteur")),
        UniChaine(TraduisTexteQuorvel("Revoir la typographie"))};
    std::weak_ptr<bool> vie = jetonVieFermeture;
    DAlerteRappel(fenetre->DonneFenetreParente(), alerte, DDialogue::StockeurNePlusMAviser, cle,
                  DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2, DDialogue::kBoutonAucun,
                  DDialogue::kBoutonAucun, textes, [this, vie, copierTexte, quitter](DDialogue::eBoutons const &b) {
                      if (vie.expired() || fenetre == nullptr)
                          return;
                      if (b == DDialogue::kBoutonMaison1) {
                          if (copierTexte)
                              fenetre->CopieToutLeTexte();
                          if (fenetre == nullptr)
                              return;
                          if (quitter)
                              fenetre->DemandeQuitterApplication(true);
                          else
                              fenetre->Ferme();
                      } else if (b == DDialogue::kBoutonMaison2) {
                          fenetre->SelectionnePrisme(Prisme::FiltreCorrTypo());
                          // The closing was given up: a later close request
                          // sent to the window is handled again.
                          EtatApplication::MetsDemandeFermetureEnCours(false);
                      }
                  });
    return false;
}

bool CtrlCorrecteur::PeutFermerEnsembleDocuments(int nbDocumentsModifies, bool quitter, UniChaine const &nomDocument,
                                                 bool fermerFenetre, std::function<void(bool)> suite)
{
    if (nbDocumentsModifies < 1) {
        if (suite)
            suite(true);
        return true;
    }
    std::weak_ptr<bool> vie = jetonVieFermeture;
    QWidget *parent = fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr;
    DAlerte(parent, QuestionEnregistrement(nbDocumentsModifies, nomDocument),
            DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler,
            DDialogue::kBoutonMaison1, DDialogue::kBoutonAnnuler, BoutonsEnregistrement(nbDocumentsModifies),
            [this, vie, fermerFenetre, quitter, suite](DDialogue::eBoutons const &b) {
                // The controller went with its window: nothing is left to
                // save or close, and the caller learns the closing stopped.
                if (vie.expired()) {
                    if (suite)
                        suite(false);
                    return;
                }
                bool continuer = b != DDialogue::kBoutonAnnuler;
                if (continuer && b == DDialogue::kBoutonMaison1) {
                    auto *agent = texteur != nullptr ? texteur->DonneAgentTexteur() : nullptr;
                    // A document that could not be written is never abandoned
                    // by the closing that follows.
                    continuer = EnregistreDocuments(agent, fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr);
                }
                if (continuer && fermerFenetre && fenetre != nullptr)
                    fenetre->Ferme();
                if (continuer && quitter && !vie.expired() && fenetre != nullptr)
                    fenetre->DemandeQuitterApplication(false);
                if (suite)
                    suite(continuer);
            });
    return false;
}

void CtrlCorrecteur::VeutAnnulerLesModifications(int document, std::function<void(bool)> suite)
{
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
    UniChaine const nom = etendu != nullptr ? etendu->DonneNomDocumentIndex(document) : UniChaine();
    DAlerteInfo const alerte(
        DAlerteInfo::kInformation,
        FormateTexteQuorvel("Voulez-vous annuler les modifications apportées au document «\u00a0{1}\u00a0»?",
                            NomPourMessage(nom)),
        UniChaine(), UniChaine());
    std::weak_ptr<bool> vie = jetonVieFermeture;
    DAlerte(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr, alerte,
            DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonOui, DDialogue::kBoutonNon,
            [vie, suite](DDialogue::eBoutons const &b) {
                if (suite)
                    suite(!vie.expired() && b == DDialogue::kBoutonOui);
            });
}

void CtrlCorrecteur::VeutChangerDossierMultiDocument(InterfaceQuorvelAgentTexteur *agent,
                                                     std::function<void(bool)> suite) const
{
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(agent);
    int const n = etendu != nullptr ? etendu->DonneNbDocuments() : 0;
    if (n < 1) {
        if (suite)
            suite(true);
        return;
    }
    UniChaine const nom = n == 1 ? etendu->DonneResumeDocuments() : UniChaine();
    QWidget *parent = fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr;
    std::weak_ptr<bool> vie = jetonVieFermeture;
    DAlerte(parent, QuestionEnregistrement(n, nom),
            DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler,
            DDialogue::kBoutonMaison1, DDialogue::kBoutonAnnuler, BoutonsEnregistrement(n),
            [vie, agent, parent, suite](DDialogue::eBoutons const &b) {
                // The agent belongs to the correction: gone with it, nothing
                // is saved and the folder does not change.
                bool continuer = !vie.expired() && b != DDialogue::kBoutonAnnuler;
                if (continuer && b == DDialogue::kBoutonMaison1)
                    continuer = EnregistreDocuments(agent, parent);
                if (suite)
                    suite(continuer);
            });
}

// ---- Sending the e-mail ----

void CtrlCorrecteur::EnvoyerCourriel()
{
    if (JournalAbs *boite = PreteBoiteNoire())
        boite->AjouteEntree(UniChaine(u"Vigimel! : Envoie du courriel à partir de la fenêtre du correcteur"), true, true);
    auto *connecteur = dynamic_cast<AgentTexteurVorlink *>(texteur);
    if (connecteur == nullptr)
        return;
    // The application knows the e-mail's corrector by the identifier of the
    // wrapper it made for the agent; the controller's own wrapper has none.
    UniChaine const identifiantAgent = enveloppeTexteur != nullptr && !enveloppeTexteur->DonneIdentifiant().EstVide()
                                           ? enveloppeTexteur->DonneIdentifiant()
                                           : connecteur->DonneIdDocument();
    UniChaine const texteTexteur = connecteur->DonneIdentification();
    UniChaine const texteCourriel = connecteur->DonneTexteCourriel();
    // No request of this correction reaches the mail client any more: the
    // next it hears of the e-mail is the send.
    connecteur->SignaleEtatLien(false);
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    auto bloc = [identifiantAgent, texteTexteur, texteCourriel] {
        EnvoieCourrielApresFermeture(identifiantAgent, texteTexteur, texteCourriel);
    };
    if (file != nullptr)
        file->LanceBlocOperation(bloc);
}

void CtrlCorrecteur::EnvoieCourrielApresFermeture(UniChaine const &identifiantAgent, UniChaine const &texteTexteur,
                                                  UniChaine const &texteCourriel)
{
    if (!identifiantAgent.EstVide())
        if (Appli *appli = Appli::Instance())
            appli->FermeCorrecteurCourriel(identifiantAgent);
    AgentTexteurVorlink temporaire(texteTexteur, texteCourriel,
                                   AgentTexteurVorlink::kCourrielClient | AgentTexteurVorlink::kCourrielVerification |
                                       AgentTexteurVorlink::kCourrielEnvoi,
                                   nullptr);
    if (InterfaceAgentCourrielleur *courrielleur = temporaire.DonneAgentCourrielleur())
        courrielleur->EnvoieCourriel();
}

// ---- The window is destroyed ----

void CtrlCorrecteur::FenetreDetruite(bool arret)
{
    try {
        SauveEtatCorrection(true);
    } catch (...) {
    }
    if (auto *agent = texteur != nullptr ? texteur->DonneAgentTexteur() : nullptr) {
        try {
            agent->TermineCorrection();
        } catch (...) {
        }
    }
    InterrompsAnalyse();
    ReinitialiseDocument();
    if (!ApplicationEnFermeture())
        GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
    // The rephrasing requests still running are cancelled; the window's end
    // waits for them only so long, so that a service that never answers does
    // not hold the program.
    if (reformulation != nullptr) {
        reformulation->ArreteTravail();
        ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
        int const attente = reglages != nullptr ? reglages->DonneAttenteReformulationFermeture()
                                                : kAttenteReformulationParDefautMs;
        reformulation->AttendsFinTravail(attente < 0 ? 0 : attente);
    }
    // A folder correction offers to keep its settings set with the folder
    // (not when the exclusion dialog reopens the folder).
    if (estMultiDocument && proposeEnregistrerJeuDeReglages) {
        try {
            EnregistreJeuDeReglagesDossier();
        } catch (...) {
        }
    }
    // The agent is the application's: the controller only forgets it, and
    // the release below finds none left and gives the window its plain title.
    texteur = nullptr;
    sansTexteur = true;
    zonesLues.clear();
    zonesTexte.clear();
    LibereAgentTexteur(estMultiDocument ? 0 : static_cast<int>(arret), nullptr);
    infobulle = nullptr;
    fenetreAttachee = false;
    if (gestionnaireMarqueurs != nullptr)
        gestionnaireMarqueurs->MetsFenetre(nullptr);
    fenetre = nullptr;
}
