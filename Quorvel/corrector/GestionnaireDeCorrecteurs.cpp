#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/corrector/JournalCorrecteurs.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/dictionaries/FenBibliothequeCommun.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/corrector/CtrlCorr.h"

GestionnaireDeCorrecteurs *GestionnaireDeCorrecteurs::Instance()
{
    static GestionnaireDeCorrecteurs *const instance = [] {
        static GestionnaireDeCorrecteurs gestionnaire;
        // The dictionaries window writes a chosen word over the selection of
        // the corrector window of its agent, found here.
        FenBibliothequeCommun::AccesCorrecteurs acces;
        acces.donneCorrecteur = [](AgentTexteur const *agent) -> void const * {
            GestionnaireDeCorrecteurs const &g = gestionnaire;
            CtrlCorrecteur *ctrl = g.DonneCtrlPourAgent(agent);
            // A corrector the agent was attached to without an opening.
            for (CtrlCorrecteur *c : g.ouverts)
                if (!ctrl && c && c->enveloppeTexteur == agent)
                    ctrl = c;
            IFenCorrecteur *const fenetre = ctrl ? g.DonneFenCorrecteur(ctrl) : nullptr;
            bool const ouverte = fenetre && std::find(g.fenetres.begin(), g.fenetres.end(), fenetre) != g.fenetres.end();
            return ouverte ? fenetre : nullptr;
        };
        acces.remplaceSelection = [](void const *correcteur, UniChaine const &texte) {
            GestionnaireDeCorrecteurs const &g = gestionnaire;
            for (IFenCorrecteur *fenetre : g.fenetres)
                if (fenetre == correcteur) {
                    int position = 0;
                    int ancre = 0;
                    fenetre->DonneSelection(position, ancre);
                    fenetre->RemplaceIntervalle(std::min(position, ancre), std::max(position, ancre), texte, true);
                    // The user goes back to the text the word went into.
                    fenetre->MetsAuPremierPlan();
                    return;
                }
        };
        FenBibliothequeCommun::MetsAccesCorrecteurs(std::move(acces));
        return &gestionnaire;
    }();
    return instance;
}

void GestionnaireDeCorrecteurs::AjouteCtrlCorrecteur(CtrlCorrecteur *ctrl)
{
    if (ctrl != nullptr && !ContientCtrlCorrecteur(ctrl))
        ouverts.push_back(ctrl);
}

void GestionnaireDeCorrecteurs::RetireCtrlCorrecteur(CtrlCorrecteur *ctrl)
{
    ouverts.erase(std::remove(ouverts.begin(), ouverts.end(), ctrl), ouverts.end());
    if (correcteurCourant == ctrl)
        correcteurCourant = nullptr;
    OublieAgentsDe(ctrl);
}

void GestionnaireDeCorrecteurs::OublieAgentsDe(CtrlCorrecteur const *ctrl)
{
    // An agent leaves this map when its corrector closes or failed to open:
    // the closing line is written here, once, whichever of the window or the
    // controller goes first, and only for a corrector whose opening was
    // logged.
    bool const journalise = journalises.erase(ctrl) > 0;
    for (auto it = agents.begin(); it != agents.end();) {
        if (it->second == ctrl) {
            if (journalise)
                JournaliseFermetureCorrecteur(it->first);
            it = agents.erase(it);
        } else {
            it = std::next(it);
        }
    }
}

bool GestionnaireDeCorrecteurs::ContientCtrlCorrecteur(CtrlCorrecteur const *ctrl) const
{
    return ctrl != nullptr && std::find(ouverts.begin(), ouverts.end(), ctrl) != ouverts.end();
}

void GestionnaireDeCorrecteurs::ChoisisCorrecteurCourant()
{
    ++nbChoix;
    QWidget const *active = QApplication::activeWindow();
    // Ranks: with analysis left counts most, then the active window; among
    // equals the one opened last wins (the window list keeps opening order).
    CtrlCorrecteur *choisi = nullptr;
    int meilleurRang = -1;
    for (IFenCorrecteur *fenetre : fenetres) {
        CtrlCorrecteur *ctrl = fenetre->DonneCtrlCorrecteur();
        auto const *zone = dynamic_cast<QWidget const *>(fenetre);
        if (!ContientCtrlCorrecteur(ctrl) || zone == nullptr || !zone->isVisible() || zone->window()->isMinimized())
            continue;
        bool const travail = ctrl->ctrlCorr != nullptr && ctrl->ctrlCorr->AnalyseEnCours() &&
                             !ctrl->ctrlCorr->AnalyseEstTerminee();
        int const rang = (travail ? 2 : 0) + (active != nullptr && zone->window() == active ? 1 : 0);
        if (rang >= meilleurRang) {
            meilleurRang = rang;
            choisi = ctrl;
        }
    }
    correcteurCourant = choisi;
    // Starting an analysis already under way only puts it ahead of the
    // others; a finished one is left alone (starting it would run it again).
    if (choisi != nullptr && meilleurRang >= 2)
        choisi->ctrlCorr->DemarreLAnalyse();
    if (surChoixCorrecteurCourant)
        surChoixCorrecteurCourant();
}

void GestionnaireDeCorrecteurs::AjouteFenCorrecteur(IFenCorrecteur *fenetre, CtrlCorrecteur *ctrl)
{
    if (fenetre == nullptr)
        return;
    if (std::find(fenetres.begin(), fenetres.end(), fenetre) == fenetres.end())
        fenetres.push_back(fenetre);
    if (ctrl != nullptr)
        index[ctrl] = fenetre;
}

void GestionnaireDeCorrecteurs::RetireEntreeCorrecteur(CtrlCorrecteur const *ctrl)
{
    if (ctrl != nullptr)
        index.erase(ctrl);
}

void GestionnaireDeCorrecteurs::RetireFenCorrecteur(IFenCorrecteur const *fenetre)
{
    fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), fenetre), fenetres.end());
    FenBibliothequeCommun::CorrecteurFerme(fenetre);
    // A window that goes takes its index and agent entries with it, whoever
    // forgot them.
    for (auto it = index.begin(); it != index.end();) {
        if (it->second == fenetre) {
            OublieAgentsDe(it->first);
            it = index.erase(it);
        } else {
            it = std::next(it);
        }
    }
}

IFenCorrecteur *GestionnaireDeCorrecteurs::DonneFenCorrecteur(CtrlCorrecteur const *ctrl) const
{
    auto const it = index.find(ctrl);
    return it == index.end() ? nullptr : it->second;
}

ContextePerso *GestionnaireDeCorrecteurs::DonneContexte() const
{
    if (contextePerso != nullptr)
        return contextePerso;
    Appli *appli = Appli::Instance();
    return appli != nullptr ? appli->DonneContextePerso() : nullptr;
}

CtrlCorrecteur *GestionnaireDeCorrecteurs::DonneCtrlPourAgent(AgentTexteur const *agent) const
{
    auto const it = agents.find(agent);
    return it != agents.end() && ContientCtrlCorrecteur(it->second) ? it->second : nullptr;
}

CtrlCorrecteur *GestionnaireDeCorrecteurs::TrouveCorrecteurOuvert(AgentTexteur const *agent) const
{
    CtrlCorrecteur *ctrl = DonneCtrlPourAgent(agent);
    if (ctrl == nullptr) {
        // Another agent of the same document (a second launch on one file).
        UniChemin const chemin = agent->DonneCheminDocument();
        if (!QString(chemin).isEmpty()) {
            for (auto const &[autre, ouvert] : agents) {
                if (autre != agent && ContientCtrlCorrecteur(ouvert) && autre->DonneCheminDocument() == chemin) {
                    ctrl = ouvert;
                    break;
                }
            }
        }
    }
    if (ctrl == nullptr)
        return nullptr;
    // A corrector in a tab behind another still counts: its window shows.
    IFenCorrecteur *fenetre = DonneFenCorrecteur(ctrl);
    QWidget const *widget = fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr;
    return widget != nullptr && widget->window()->isVisible() ? ctrl : nullptr;
}

CtrlCorrecteur *GestionnaireDeCorrecteurs::OuvreCorrection(AgentTexteur *agent, bool nouvelleFenetre)
{
    if (agent == nullptr || agent->DonneAgent() == nullptr)
        return nullptr;
    if (CtrlCorrecteur *ouvert = TrouveCorrecteurOuvert(agent)) {
        ouvert->ActualiseLienTexteur();
        if (IFenCorrecteur *fenetre = DonneFenCorrecteur(ouvert))
            fenetre->MetsAuPremierPlan();
        return ouvert;
    }
    // A folder is corrected in a window of its own.
    bool const dossier = dynamic_cast<TexteurMultiDocument *>(agent->DonneAgent()) != nullptr;
    IFenCorrecteur *fenetre = IFenCorrecteur::DonneFenCorrecteurPour(DonneContexte(), nouvelleFenetre || dossier);
    CtrlCorrecteur *ctrl = fenetre != nullptr ? fenetre->DonneCtrlCorrecteur() : nullptr;
    if (ctrl == nullptr)
        return nullptr;
    agents[agent] = ctrl;
    // The wrapper's formats and flags reach the zone records; the start sets
    // the window up for the agent and titles it. A start that fails has told
    // the user and closed its tab.
    ctrl->enveloppeTexteur = agent;
    if (!ctrl->DemarreCorrection(agent->DonneAgent())) {
        agents.erase(agent);
        ctrl->enveloppeTexteur = nullptr;
        return nullptr;
    }
    JournaliseOuvertureCorrecteur(agent);
    journalises.insert(ctrl);
    fenetre->SignaleInfosTexteur();
    fenetre->MetsAuPremierPlan();
    ChoisisCorrecteurCourant();
    return ctrl;
}

void GestionnaireDeCorrecteurs::LanceCorrectionMultiDocument(AgentTexteur *agent,
                                                             std::function<void(CtrlCorrecteur *)> suite)
{
    auto *dossier = agent != nullptr ? dynamic_cast<TexteurMultiDocument *>(agent->DonneAgent()) : nullptr;
    if (dossier == nullptr) {
        if (suite)
            suite(nullptr);
        return;
    }
    auto ouvre = [this, agent, dossier, suite] {
        dossier->AppliqueChangementsEnAttente(true);
        CtrlCorrecteur *ctrl = OuvreCorrection(agent, true);
        if (ctrl != nullptr && dossier->IndicateurMultiDoc1()) {
            ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
            int const limite = reglages != nullptr ? std::abs(reglages->DonneNbMaxDocumentsCorrectionMulti())
                                                   : TexteurMultiDocument::kLimiteDocumentsParDefaut;
            UniChaine const message =
                FormateTexteQuorvel("Seuls les {1} premiers documents seront analysés par le correcteur Multidocument.",
                                    UniChaine(QString::number(limite)));
            DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kInformation, message, UniChaine(), UniChaine()),
                    DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
        }
        if (suite)
            suite(ctrl);
    };
    // An open folder correction is asked first: its unsaved documents may
    // be kept from the change.
    for (CtrlCorrecteur *ouvert : ouverts) {
        if (!ouvert->estMultiDocument || ouvert->texteur == nullptr)
            continue;
        IFenCorrecteur *fenetre = DonneFenCorrecteur(ouvert);
        ouvert->VeutChangerDossierMultiDocument(
            dossier, [this, ouvert, fenetre, ouvre, suite](bool continuer) {
                if (!continuer) {
                    if (suite)
                        suite(nullptr);
                    return;
                }
                if (ContientCtrlCorrecteur(ouvert) && fenetre != nullptr)
                    fenetre->Ferme();
                ouvre();
            });
        return;
    }
    ouvre();
}

bool GestionnaireDeCorrecteurs::MetsDossierOuvertAuPremierPlan(QString const &dossier)
{
    if (dossier.isEmpty())
        return false;
    QString const cherche = QFileInfo(dossier).canonicalFilePath();
    if (cherche.isEmpty())
        return false;
    for (CtrlCorrecteur *ctrl : ouverts) {
        auto *agent = ctrl != nullptr && ctrl->estMultiDocument ? dynamic_cast<TexteurMultiDocument *>(ctrl->texteur)
                                                                : nullptr;
        if (agent == nullptr || QFileInfo(QString(agent->DonneCheminDocument())).canonicalFilePath() != cherche)
            continue;
        IFenCorrecteur *fenetre = DonneFenCorrecteur(ctrl);
        if (fenetre == nullptr)
            continue;
        fenetre->MetsAvantPlan();
        return true;
    }
    return false;
}

void GestionnaireDeCorrecteurs::NotifieChangementReglages(unsigned int drapeaux)
{
    // A copy: a controller may close its tab while it takes the change.
    std::vector<CtrlCorrecteur *> const copie = ouverts;
    for (CtrlCorrecteur *ctrl : copie)
        if (ContientCtrlCorrecteur(ctrl))
            ctrl->TraiteChangementReglages(drapeaux);
}
