// How a correction starts on a text agent and lets it go, and what the
// controller names: its alerts' title, its window's title and, for an e-mail
// checked before it is sent, the status line of the check's alerts.

#include <chrono>
#include <exception>

#include <QFileInfo>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/IdentificationProduit.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The engine's e-mail check bits read here.
constexpr int32_t kAlertePieceJointe = 0x04;
constexpr int32_t kAlerteTonVexant = 0x10;

UniChaine DeuxParties(UniChaine const &a, UniChaine const &b)
{
    return UniChaine(u"{1} – {2}").Remplace(UniChaine(u"{1}"), a).Remplace(UniChaine(u"{2}"), b);
}

} // namespace

// ---- Titles ----

UniChaine CtrlCorrecteur::NomPourMessage(UniChaine nom)
{
    nom.RemplaceRCParBlancs();
    std::u16string t = nom.Texte();
    if (t.size() <= static_cast<std::size_t>(kLongueurMaxNomMessage))
        return nom;
    std::size_t n = kLongueurMaxNomMessage - 1;
    if ((t[n] & 0xFC00) == 0xDC00 && (t[n - 1] & 0xFC00) == 0xD800)
        --n;
    t.resize(n);
    t += u'\u2026';
    return UniChaine(std::u16string_view(t));
}

void CtrlCorrecteur::InitialiseTitreAlertes()
{
    titre = DeuxParties(UniChaine(TraduisTexteQuorvel("Correcteur")), DonneNomProduit());
}

void CtrlCorrecteur::MetsTitreFenetre()
{
    if (fenetre == nullptr)
        return;
    if (estMultiDocument && texteur != nullptr) {
        fenetre->MetsTitre(UniChaine(TraduisTexteQuorvel("Correcteur Multidocument")));
        return;
    }
    // A tab title is one line: the host's name may hold line breaks, and a
    // name of thousands of characters would push the product off the tab.
    UniChaine const nom = NomPourMessage(DonneNomDocumentPourTitre());
    UniChaine const c(TraduisTexteQuorvel("Correcteur"));
    if (nom.EstVide()) {
        fenetre->MetsTitre(DeuxParties(c, DonneNomProduit()));
        return;
    }
    UniChaine const n = FormateTexteQuorvel("«\u00a0{1}\u00a0»", nom);
    fenetre->MetsTitre(UniChaine(u"{1} – {2} – {3}")
                           .Remplace(UniChaine(u"{1}"), n)
                           .Remplace(UniChaine(u"{2}"), c)
                           .Remplace(UniChaine(u"{3}"), DonneNomProduit()));
}

bool CtrlCorrecteur::EstVerificationCourriel() const
{
    return texteur != nullptr && texteur->DonneAgentCourrielleur() != nullptr;
}

UniChaine CtrlCorrecteur::TexteEtatVerificationCourriel() const
{
    int32_t const a = sourceAlertesVigimel ? sourceAlertesVigimel()
                                           : (ctrlCorr != nullptr ? ctrlCorr->DonneAlertesVigimel() : 0);
    InterfaceAgentCourrielleur *courrielleur = texteur != nullptr ? texteur->DonneAgentCourrielleur() : nullptr;
    bool const pieceManquante =
        (a & kAlertePieceJointe) != 0 && (courrielleur == nullptr || !courrielleur->APiecesJointes());
    bool const tonVexant = (a & kAlerteTonVexant) != 0;
    if (pieceManquante && tonVexant)
        return UniChaine(TraduisTexteQuorvel("Alerte Vigimel! – Pièce manquante et ton vexant"));
    if (pieceManquante)
        return UniChaine(TraduisTexteQuorvel("Alerte Vigimel! – Pièce manquante"));
    if (tonVexant)
        return UniChaine(TraduisTexteQuorvel("Alerte Vigimel! – Ton vexant"));
    return {};
}

// ---- Starting ----

bool CtrlCorrecteur::DemarreCorrection(InterfaceTexteur *agent)
{
    correctionDemarree = true;
    try {
        if (agent == nullptr)
            throw std::runtime_error("no agent");
        if (agent->DonneAgentCourrielleur() != nullptr && contextePerso != nullptr)
            languesActives = static_cast<decltype(languesActives)>(
                contextePerso->DonnePrefsPrivees().LanguesActivesVigimel());
        // A folder correction made without its folder takes the agent's: its
        // data folder and the settings set kept there come before the text.
        if (estMultiDocument && chemin.EstVide())
            if (auto *quorvel = dynamic_cast<InterfaceQuorvelAgentTexteur *>(agent))
                MetsCheminDocument(quorvel->DonneCheminDocument());
        AttacheTexteur(agent);
        if (texteur != agent)
            throw std::runtime_error("agent refused");
        if (fenetre != nullptr)
            fenetre->InitialisePourTexteur();
        if (EstVerificationCourriel()) {
            if (fenetre != nullptr)
                fenetre->InitialisePourTexteurPremiereFois();
            alerteVigimelAffichee = true;
        }
        auto *quorvel = dynamic_cast<InterfaceQuorvelAgentTexteur *>(agent);
        // An empty document that the program itself edits (a new page the
        // user is about to type or paste into) is a start, not a failure.
        bool const pageVide = affichages.EstVide() && !estMultiDocument && quorvel != nullptr &&
                              !zonesLues.empty() && quorvel->CapaciteTexteur1();
        if (affichages.EstVide() && !pageVide) {
            if (!estMultiDocument)
                throw std::runtime_error("no sentence");
            lieAgent = false;
            documentModifiable = quorvel != nullptr && !zonesLues.empty();
        } else {
            lieAgent = true;
            documentModifiable = true;
        }
        MetsTitreFenetre();
        return true;
    } catch (...) {
    }
    // The start failed: the user learns it, the agent that its correction
    // ended, and the window goes without a question.
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement2,
                             UniChaine(TraduisTexteQuorvel("La correction n’a pas pu démarrer.")), UniChaine(), titre);
    DAlerte(nullptr, alerte);
    if (auto *agentTexteur = agent != nullptr ? agent->DonneAgentTexteur() : nullptr) {
        try {
            agentTexteur->TermineCorrection();
        } catch (...) {
        }
    }
    texteur = nullptr;
    sansTexteur = true;
    documentModifiable = false;
    if (fenetre != nullptr)
        fenetre->Ferme();
    // A start asked for silently must not leave the program hidden with
    // nothing to show: it comes out of silent mode, and quits when no module
    // window is left.
    if (ICApp *application = ICApp::Instance()) {
        application->MetsModeSilencieux(false);
        Appli *appli = Appli::Instance();
        if (appli != nullptr && appli->DonneFenetresModules().empty())
            application->QuitteSurErreur(0, false, false);
    }
    return false;
}

// ---- Letting the agent go ----

void CtrlCorrecteur::LibereAgentTexteur(int cause, InterfaceTexteur *autre)
{
    if (autre != nullptr && autre == texteur)
        return;
    // The application keeps the agents it made: the corrector only hands
    // its own back; the cause is the application's business.
    (void)cause;
    if (texteur != nullptr)
        DetacheTexteur();
    lieAgent = true;
    documentModifiable = false;
    if (fenetre != nullptr)
        fenetre->MetsTitre(DeuxParties(UniChaine(TraduisTexteQuorvel("Correcteur")), DonneNomProduit()));
}

void CtrlCorrecteur::OublieAgentTexteur()
{
    texteur = nullptr;
    sansTexteur = true;
    documentModifiable = false;
    if (fenetre != nullptr)
        fenetre->MetsLectureSeule(true);
}

// ---- The folder's data folder and settings set ----

void CtrlCorrecteur::MetsDossierMultiDoc(UniChemin const &dossier)
{
    if (!estMultiDocument) {
        dossierDonneesMultiDoc = dossier;
        return;
    }
    dossierDonneesMultiDoc = ConstruisCheminFichierMultiDoc(dossier, true);
    if (QFileInfo(QString(dossierDonneesMultiDoc)).isDir())
        RoutinesFichier::MetsAttrCacher(true, dossierDonneesMultiDoc);
}

bool CtrlCorrecteur::EnregistreJeuDeReglagesDossier()
{
    UniChemin dossier = chemin;
    if (auto *quorvel = dynamic_cast<InterfaceQuorvelAgentTexteur *>(texteur); quorvel != nullptr && dossier.EstVide())
        dossier = quorvel->DonneCheminDocument();
    if (dossier.EstVide())
        return false;
    UniChaine const nom = NomPourMessage(UniChaine(QFileInfo(QString(dossier)).fileName()));
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    char const *question = nullptr;
    if (prefs != nullptr && prefs->InstantaneDiffere())
        question = "Voulez-vous vraiment modifier le jeu de réglages qui se trouve dans le dossier «\u00a0{1}\u00a0»?";
    else if (prefs != nullptr && !prefs->JeuLocalEstCourant())
        question = "Voulez-vous enregistrer le jeu de réglages courant dans le dossier «\u00a0{1}\u00a0»?";
    bool oui = false;
    if (question != nullptr) {
        DAlerteInfo const alerte(DAlerteInfo::kAvertissement, FormateTexteQuorvel(question, nom), UniChaine(),
                                 UniChaine());
        // Asked while the window goes: the answer is waited for here, so that
        // the folder's set is finished before the correction's end.
        oui = DAlerteRappel(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr, alerte,
                            DDialogue::StockeurParDefaut, UniChaine(), DDialogue::kBoutonOui | DDialogue::kBoutonNon,
                            DDialogue::kBoutonOui, DDialogue::kBoutonNon) == DDialogue::kBoutonOui;
    }
    return EnregistreJeuDeReglagesMultiDoc(DonneCheminFichierMultiDoc(dossier, true), oui);
}
