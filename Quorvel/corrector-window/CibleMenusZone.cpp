/*
 * Carries out the window's menu actions by forwarding them to the correction zone, or to the
 * controller fetched from that zone on each call. The zone pointer is the only state, and it
 * becomes null when the zone is destroyed, so each call tests it again and otherwise does nothing
 * or gives a neutral answer. Undo and redo queries go through the zone's view to its QUndoStack.
 * Saving has the most logic here: it chooses between the zone, for a multi-document tab, and the
 * text agent, then names the documents that failed.
 */
#include "Quorvel/corrector-window/CibleMenusZone.h"

#include <QStringList>
#include <QUndoStack>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "libguikit/composites/DAlerte.h"

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// Fetched afresh for each call and never cached, so a method cannot act on the controller of a
// zone that has been replaced or destroyed since the last call. Callers must test the result for
// null.
CtrlCorrecteur *CibleMenusZone::Ctrl() const
{
    return zone ? zone->DonneCtrlCorrecteur() : nullptr;
}

void CibleMenusZone::ExecuteCommande(eCommandesCorrecteur commande, int contexte)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->ExecuteCommande(commande, contexte);
}

void CibleMenusZone::ExecuteCommandeParDefaut(bool alternee)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->ExecuteCommandeParDefaut(alternee);
}

void CibleMenusZone::BasculeInfobulle(bool majuscule)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->BasculeInfobulle(false, false, majuscule);
}

void CibleMenusZone::FermeInfobulleEtPropositions()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->FermeInfobulleEtPropositions(false);
}

void CibleMenusZone::AjouteMotsAuxDictionnaires()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->AjouteMotsAuxDictionnaires();
}

void CibleMenusZone::EnvoieCourriel()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->EnvoyerCourriel();
}

void CibleMenusZone::CopieEtFerme()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->CopieEtFerme();
}

void CibleMenusZone::MetsFormatTexte(int format)
{
    if (CtrlCorrecteur *c = Ctrl())
        c->MetsFormatTexte(format);
}

// Gives 2 when the controller's current language is eLangue::Anglais and 1 in all other cases.
// Having no controller also gives 1, so the result cannot tell a caller whether a controller
// exists.
int CibleMenusZone::DonneLangue() const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr && c->langueCourante == eLangue::Anglais ? 2 : 1;
}

eCommandesCorrecteur CibleMenusZone::DonneCommandesPermisesPourMenu(eTypeMenuC type,
                                                                   eCommandesCorrecteur &actives) const
{
    // Reset before the controller is looked up, so the caller never reads a leftover value:
    // without a controller both the result and actives are cmdAucune.
    actives = cmdAucune;
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr ? c->DonneCommandesPermisesPourMenu(type, actives) : cmdAucune;
}

eCommandesCorrecteur CibleMenusZone::DonneCommandesActives() const
{
    CtrlCorrecteur *c = Ctrl();
    // Reads the set the controller holds at this moment; nothing is recomputed here.
    return c != nullptr ? c->commandesPermises : cmdAucune;
}

void CibleMenusZone::MetsAJourCommandesPermises()
{
    if (CtrlCorrecteur *c = Ctrl())
        c->MetsAJourCommandesPermises();
}

QString CibleMenusZone::DonneTexteUniformiser(eCommandesCorrecteur actives, int type) const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr ? QString(c->DonneTexteCommandeUniformiser(static_cast<int>(actives), type)) : QString();
}

QString CibleMenusZone::DonneTexteUniformiserAutres() const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr ? QString(c->DonneTexteCommandeUniformiserAutres()) : QString();
}

QString CibleMenusZone::DonneTexteRemplacer() const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr ? QString(c->DonneTexteCommandeRemplacer()) : QString();
}

std::vector<EntreeArticleGuide> CibleMenusZone::DonneArticlesGuides() const
{
    std::vector<EntreeArticleGuide> articles;
    CtrlCorrecteur *c = Ctrl();
    if (c == nullptr)
        return articles;
    // The controller fills its own entry type. The loop turns each entry into the menus' type,
    // decoding the article value into the language and number that OuvreGuidesSurArticle needs
    // when the user picks the entry.
    std::vector<CtrlCorrecteur::EntreeArticleGuides> entrees;
    c->DonneEntreesArticlesGuides(entrees, false);
    for (auto const &e : entrees)
        articles.push_back({QString(e.libelle), IdArticle::Decode(e.article)});
    return articles;
}

void CibleMenusZone::OuvreGuidesSurArticle(IdArticle article)
{
    // Goes the other way from DonneArticlesGuides: the language and article number are joined
    // again into the link value that the controller expects.
    if (CtrlCorrecteur *c = Ctrl())
        c->OuvreArticleGuides(CtrlCorrecteur::ValeurLienInfobulle(article.langue, article.noArticle));
}

int CibleMenusZone::DonneEtatLangueForcee(eCommandesCorrecteur commande) const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr ? c->DonneEtatLangueForcee(commande) : 0;
}

bool CibleMenusZone::EstLangueForceeChoisie(eCommandesCorrecteur commande) const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr && c->EstLangueForceeChoisie(commande);
}

// True when the current prism has a principal filter or, failing that, when it is the
// reformulation filter or one of its descendants. Without a current prism the answer is false.
bool CibleMenusZone::EstModeCorrectionOuReformulation() const
{
    CtrlCorrecteur *c = Ctrl();
    if (c == nullptr || c->prismeCourant == nullptr)
        return false;
    return c->prismeCourant->DonneFiltrePrincipal() != nullptr || FiltreCourantEstReformulation();
}

bool CibleMenusZone::FiltreCourantEstReformulation() const
{
    CtrlCorrecteur *c = Ctrl();
    Filtre const *reformulation = Prisme::FiltreReformulation();
    // The order of the tests matters: the controller, its prism and the reformulation filter are
    // each checked for null before the last term uses them.
    return c != nullptr && c->prismeCourant != nullptr && reformulation != nullptr &&
           c->prismeCourant->DescendantDeOuEgal(reformulation);
}

bool CibleMenusZone::FiltreCourantEstStyle() const
{
    CtrlCorrecteur *c = Ctrl();
    return c != nullptr && c->prismeCourant != nullptr && c->prismeCourant->EstFiltreDeStyle();
}

void CibleMenusZone::RedessineTexteCorrige()
{
    if (zone)
        zone->RedessineTexteCorrige();
}

void CibleMenusZone::DonneFocusTexte()
{
    if (zone)
        zone->DonneFocusTexte();
}

void CibleMenusZone::SelectionnePrismeTypographie()
{
    if (zone)
        zone->SelectionnePrisme(Prisme::FiltreCorrTypo());
}

void CibleMenusZone::AffichePropositionsLexicales()
{
    if (zone)
        zone->AffichePropositionsLexicales();
}

void CibleMenusZone::AffichePropositionsSynonymes()
{
    if (zone)
        zone->AffichePropositionsSynonymes();
}

void CibleMenusZone::SelectionneTout()
{
    // The view is tested as well as the zone, because DonneVue can give null while the zone
    // exists. AnnuleOuRetablis and PileDe keep the same rule.
    if (zone && zone->DonneVue())
        zone->DonneVue()->SelectionneTout();
}

void CibleMenusZone::AnnuleOuRetablis(bool annuler)
{
    if (zone && zone->DonneVue())
        zone->DonneVue()->AnnuleOuRetablis(annuler);
}

QString CibleMenusZone::DonneTexteSelectionne() const
{
    return zone ? QString(zone->DonneTexteSelectionne()) : QString();
}

namespace {

// Shared by the four undo and redo queries. A null zone, view or stack gives null, which the
// callers turn into false or an empty string.
QUndoStack *PileDe(ZoneCorrection *zone)
{
    return zone != nullptr && zone->DonneVue() != nullptr ? zone->DonneVue()->DonnePileUndo() : nullptr;
}

} // namespace

bool CibleMenusZone::PeutAnnuler() const
{
    QUndoStack *pile = PileDe(zone);
    return pile != nullptr && pile->canUndo();
}

bool CibleMenusZone::PeutRetablir() const
{
    QUndoStack *pile = PileDe(zone);
    return pile != nullptr && pile->canRedo();
}

QString CibleMenusZone::DonneTexteAnnulation() const
{
    QUndoStack *pile = PileDe(zone);
    return pile != nullptr ? pile->undoText() : QString();
}

QString CibleMenusZone::DonneTexteRetablissement() const
{
    QUndoStack *pile = PileDe(zone);
    return pile != nullptr ? pile->redoText() : QString();
}

// The window's clipboard and find actions go to the zone, which knows which
// of its views had the focus last.
void CibleMenusZone::Couper()
{
    if (zone)
        zone->Couper();
}

void CibleMenusZone::Copier()
{
    if (zone)
        zone->Copier();
}

void CibleMenusZone::Coller()
{
    if (zone)
        zone->Coller();
}

void CibleMenusZone::AfficheRechercheSelonFocus(int genre)
{
    if (zone)
        zone->AfficheRechercheSelonFocus(genre);
}

// "Enregistrer" and "Tout enregistrer" write the tab's documents through their
// agent; a document that could not be written is named to the user and stays
// changed (nothing is lost, the user may try again).
void CibleMenusZone::EnregistreDocument()
{
    CtrlCorrecteur *c = Ctrl();
    // A folder's "Enregistrer" writes the document on screen only; its other
    // documents wait for "Tout enregistrer".
    if (zone && c != nullptr && c->estMultiDocument) {
        // The zone does the saving here, and the return skips the agent call and the alert below,
        // so the document is not written twice.
        zone->EnregistreDocument(zone->DonneLigneDocumentAffiche());
        return;
    }
    InterfaceAgentTexteur *agent = c != nullptr && c->texteur != nullptr ? c->texteur->DonneAgentTexteur() : nullptr;
    if (agent == nullptr)
        return;
    bool ok = false;
    try {
        // An exception counts as a failed save: it does not reach the menu code, and the names of
        // the failed documents are still gathered below.
        ok = agent->EnregistreTousLesDocuments();
    } catch (...) {
        ok = false;
    }
    if (ok)
        return;
    QStringList noms;
    // The names come from the concrete agent, so its type has to be tested. A new agent type that
    // can name its failed documents needs its own branch here.
    if (auto *local = dynamic_cast<TexteurDocumentLocal *>(agent))
        noms = local->DonneEchecsEnregistrement();
    else if (auto *multi = dynamic_cast<TexteurMultiDocument *>(agent))
        noms = multi->DonneEchecsEnregistrement();
    // A cancelled save dialog failed nothing.
    if (noms.isEmpty())
        return;
    CtrlCorrecteur::AlerteDocumentsNonEnregistres(zone, noms);
}

void CibleMenusZone::EnregistreTousLesDocuments()
{
    CtrlCorrecteur *c = Ctrl();
    // In a multi-document tab the zone saves everything. Elsewhere the two save commands do the
    // same work, since EnregistreDocument already asks the agent to save all its documents.
    if (zone && c != nullptr && c->estMultiDocument) {
        zone->EnregistreTousLesDocuments();
        return;
    }
    EnregistreDocument();
}

void CibleMenusZone::AfficheCodeSourceDocumentCourant()
{
    if (zone)
        zone->AfficheCodeSourceDocumentCourant();
}
