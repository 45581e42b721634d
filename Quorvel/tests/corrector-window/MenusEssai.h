/*
 * Lets a test drive MenusFenCorrecteur on a real menu bar with no correction zone or engine behind
 * it. The window passes itself as the host and supplies the target through a callback, so the
 * menus' requests end up in one of the two. Both write to the same list, which therefore keeps the
 * order of calls across them. Questions are answered from public fields that a test sets
 * beforehand, and asking them leaves no line in the journal. A typical test sets the fields,
 * triggers an action, then compares the journal with the expected lines.
 */
#pragma once

// The menus' test doubles: a window that owns a menu bar and writes what the
// menus ask of it into a journal, and a recording zone-and-controller whose
// answers the tests set and whose calls land in the same journal.

#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "libappgui/gui/DMenuBar.h"

namespace essais_menus {

// Gives the positions of the set bits from low to high: 5 is binary 101, so it yields "0+2". A
// value of 0 yields an empty string.
inline QString Bits(uint64_t commande)
{
    QStringList bits;
    // The mask is built from a 64-bit one, because shifting a plain int would be undefined for the
    // high positions.
    for (int i = 0; i < 64; ++i)
        if (commande & (uint64_t(1) << i))
            bits << QString::number(i);
    return bits.join(QLatin1Char('+'));
}

// Commands only leave a line and change no field, so a test must itself set any state that a real
// command would have altered.
class CibleEnregistreuse : public ICibleMenusCorrecteur {
public:
    // Keeps a reference to the caller's list, which must outlive this object.
    explicit CibleEnregistreuse(QStringList &journal) : journal(journal) {}

    void ExecuteCommande(eCommandesCorrecteur c, int contexte) override
    {
        // The command is written as bit positions, then the context: bit 3 with context 2 gives
        // "ExecuteCommande 3 2". An empty command leaves two spaces in a row.
        journal << QStringLiteral("ExecuteCommande %1 %2").arg(Bits(c)).arg(contexte);
    }
    void ExecuteCommandeParDefaut(bool alternee) override
    {
        // Booleans are written as 0 or 1 here and in the other entries, so expected lines read
        // "ExecuteCommandeParDefaut 1", not "true".
        journal << QStringLiteral("ExecuteCommandeParDefaut %1").arg(int(alternee));
    }
    void BasculeInfobulle(bool majuscule) override
    {
        journal << QStringLiteral("BasculeInfobulle %1").arg(int(majuscule));
    }
    void FermeInfobulleEtPropositions() override { journal << QStringLiteral("FermeInfobulleEtPropositions"); }
    void AjouteMotsAuxDictionnaires() override { journal << QStringLiteral("AjouteMotsAuxDictionnaires"); }
    void EnvoieCourriel() override { journal << QStringLiteral("EnvoieCourriel"); }
    void CopieEtFerme() override { journal << QStringLiteral("CopieEtFerme"); }
    void MetsFormatTexte(int f) override { journal << QStringLiteral("MetsFormatTexte %1").arg(f); }
    void RetablisBarreNavigationInitiale() override { journal << QStringLiteral("RetablisBarreNavigationInitiale"); }
    int DonneLangue() const override { return langue; }
    // Only the margin menu has answers that a test can set. Any other type gets cmdAucune both as
    // the return value and in the output argument, which is written in either case.
    eCommandesCorrecteur DonneCommandesPermisesPourMenu(eTypeMenuC type, eCommandesCorrecteur &a) const override
    {
        a = type == kMenuCMarge ? margeActives : cmdAucune;
        return type == kMenuCMarge ? margeMontrees : cmdAucune;
    }
    eCommandesCorrecteur DonneCommandesActives() const override { return actives; }
    // Leaves a trace but recomputes nothing: DonneCommandesActives keeps returning the value the
    // test stored.
    void MetsAJourCommandesPermises() override { journal << QStringLiteral("MetsAJourCommandesPermises"); }
    // Both arguments are ignored, so the same text comes back whatever the command.
    QString DonneTexteUniformiser(eCommandesCorrecteur, int) const override { return texteUniformiser; }
    QString DonneTexteUniformiserAutres() const override { return texteUniformiserAutres; }
    QString DonneTexteRemplacer() const override { return texteRemplacer; }
    std::vector<EntreeArticleGuide> DonneArticlesGuides() const override { return articles; }
    void OuvreGuidesSurArticle(IdArticle a) override
    {
        // The language comes first, as its integer value, then the article number.
        journal << QStringLiteral("OuvreGuidesSurArticle %1 %2").arg(static_cast<int>(a.langue)).arg(a.noArticle);
    }
    std::vector<EntreeFiltreSemblable> DonneFiltresSemblables() const override { return filtres; }
    // Succeeds only for an identifier present in filtres, and stops at the first match, so a
    // duplicate is written once. An unknown identifier returns false and leaves no line, so a test
    // must read the result to notice the call.
    bool AfficheFiltreSemblable(QString const &id) override
    {
        for (auto const &f : filtres)
            if (f.idUnique == id) {
                journal << QStringLiteral("AfficheFiltreSemblable %1").arg(id);
                return true;
            }
        return false;
    }
    // Compares the whole value, not single bits: a combination that merely contains
    // langueSelection gets 0.
    int DonneEtatLangueForcee(eCommandesCorrecteur c) const override { return c == langueSelection ? 1 : 0; }
    // Uses a field separate from the selection's, so a test can give the document and the
    // selection different languages.
    bool EstLangueForceeChoisie(eCommandesCorrecteur c) const override { return c == langueDocument; }
    bool EstModeCorrectionOuReformulation() const override { return modeCorrection; }
    bool FiltreCourantEstReformulation() const override { return reformulation; }
    bool FiltreCourantEstStyle() const override { return style; }
    // The two directions are independent: with only voletSuivant set, the answer is true forward
    // and false backward.
    bool AVoletVoisin(bool suivant) const override { return suivant ? voletSuivant : voletPrecedent; }

    void RedessineTexteCorrige() override { journal << QStringLiteral("RedessineTexteCorrige"); }
    void DonneFocusTexte() override { journal << QStringLiteral("DonneFocusTexte"); }
    void EffaceOuvertureParSurvol() override { journal << QStringLiteral("EffaceOuvertureParSurvol"); }
    void SelectionnePrismeTypographie() override { journal << QStringLiteral("SelectionnePrismeTypographie"); }
    void AffichePropositionsLexicales() override { journal << QStringLiteral("AffichePropositionsLexicales"); }
    void AffichePropositionsSynonymes() override { journal << QStringLiteral("AffichePropositionsSynonymes"); }
    void SelectionneVoletVoisin(bool s) override { journal << QStringLiteral("SelectionneVoletVoisin %1").arg(int(s)); }
    void DeploieSelectionDetections(bool d) override
    {
        journal << QStringLiteral("DeploieSelectionDetections %1").arg(int(d));
    }
    int EtatCommandeDeploiement() const override { return deploiement; }
    void AfficheCodeSourceDocumentCourant() override { journal << QStringLiteral("AfficheCodeSourceDocumentCourant"); }
    void EnregistreDocument() override { journal << QStringLiteral("EnregistreDocument"); }
    void EnregistreTousLesDocuments() override { journal << QStringLiteral("EnregistreTousLesDocuments"); }
    void Couper() override { journal << QStringLiteral("Couper"); }
    void Copier() override { journal << QStringLiteral("Copier"); }
    void Coller() override { journal << QStringLiteral("Coller"); }
    void AfficheRechercheSelonFocus(int g) override
    {
        journal << QStringLiteral("AfficheRechercheSelonFocus %1").arg(g);
    }
    void SelectionneTout() override { journal << QStringLiteral("SelectionneTout"); }
    // One method serves both directions, so the 0 or 1 at the end of the line is what tells them
    // apart.
    void AnnuleOuRetablis(bool a) override { journal << QStringLiteral("AnnuleOuRetablis %1").arg(int(a)); }
    void BasculeFavori(bool r) override { journal << QStringLiteral("BasculeFavori %1").arg(int(r)); }
    void Imprime() override { journal << QStringLiteral("Imprime"); }
    void CopieExplicationInfobulle() override { journal << QStringLiteral("CopieExplicationInfobulle"); }
    QString DonneTexteSelectionne() const override { return selection; }
    bool PeutAnnuler() const override { return peutAnnuler; }
    bool PeutRetablir() const override { return peutRetablir; }
    QString DonneTexteAnnulation() const override { return texteAnnulation; }
    QString DonneTexteRetablissement() const override { return texteRetablissement; }
    bool DetectionsIgnoreesMasquees() const override { return ignoreesMasquees; }
    void BasculeMasquerDetectionsIgnorees() override { journal << QStringLiteral("BasculeMasquerDetectionsIgnorees"); }
    bool TraiteDetectionsMultiples() const override { return multiples; }
    bool ReglageDialogues(bool s) const override { return s ? dialoguesStyle : dialoguesCorrection; }

    // A reference, not a copy: the target's lines land directly in the window's list, in between
    // the window's own.
    QStringList &journal;
    int langue = 1;
    // Nothing is permitted or shown until a test fills these masks.
    eCommandesCorrecteur actives = cmdAucune;
    eCommandesCorrecteur margeMontrees = cmdAucune;
    eCommandesCorrecteur margeActives = cmdAucune;
    eCommandesCorrecteur langueSelection = cmdAucune;
    eCommandesCorrecteur langueDocument = cmdAucune;
    QString texteUniformiser, texteUniformiserAutres, texteRemplacer;
    std::vector<EntreeArticleGuide> articles;
    std::vector<EntreeFiltreSemblable> filtres;
    // The only flag of the target that starts true, so a test of another mode has to clear it.
    bool modeCorrection = true;
    bool reformulation = false;
    bool style = false;
    bool voletSuivant = false;
    bool voletPrecedent = false;
    int deploiement = -1;
    QString selection;
    bool peutAnnuler = false, peutRetablir = false;
    QString texteAnnulation, texteRetablissement;
    bool ignoreesMasquees = false;
    bool multiples = false;
    bool dialoguesStyle = false, dialoguesCorrection = false;
};

// The widget is both the host of the menus and the Qt parent of the bar and the menus object,
// which are deleted with it.
class FenetreMenus : public QWidget, public IHoteMenusCorrecteur {
public:
    explicit FenetreMenus(bool multiDocument = false) : multiDocument(multiDocument), cible(journal)
    {
        auto *disposition = new QVBoxLayout(this);
        barre = new DMenuBar(this);
        disposition->setMenuBar(barre);
        menus = new MenusFenCorrecteur(*this, this);
        // The lambda reads aUnOnglet at each call, so a test can take the tab away or give it back
        // after construction. It is installed before CreeMenus so that a request for the target
        // made during creation already finds it.
        menus->MetsFournisseurCible([this]() -> ICibleMenusCorrecteur * { return aUnOnglet ? &cible : nullptr; });
        menus->CreeMenus(barre);
    }

    // There is no real zone here. What the menus act on comes from the supplier set in the
    // constructor.
    ZoneCorrection *DonneZoneCourante() const override { return nullptr; }
    bool EstMultiDocument() const override { return multiDocument; }
    bool EstModeReformulation() const override { return modeReformulation; }
    QWidget *DonneWidgetFenetre() override { return this; }
    DMenuBar *DonneBarreMenus() const override { return barre; }
    // Reads the same field as the supplier, so the host's answer and the presence of a target
    // always agree.
    bool AUnOnglet() const override { return aUnOnglet; }

    void MetsLangueFenetre(int l) override { journal << QStringLiteral("MetsLangueFenetre %1").arg(l); }
    void BasculeModeReformulation() override { journal << QStringLiteral("BasculeModeReformulation"); }
    void FermeFenetre() override { journal << QStringLiteral("FermeFenetre"); }
    void DemandeFermetureApplication() override { journal << QStringLiteral("DemandeFermetureApplication"); }
    void LanceEditeurInterne(bool f) override { journal << QStringLiteral("LanceEditeurInterne %1").arg(int(f)); }
    void OuvreDossier() override { journal << QStringLiteral("OuvreDossier"); }
    void OuvreExclusionDocuments() override { journal << QStringLiteral("OuvreExclusionDocuments"); }
    void BasculeListeDetections() override { journal << QStringLiteral("BasculeListeDetections"); }
    void RetireFavoriBarre() override { journal << QStringLiteral("RetireFavoriBarre"); }
    void ConfigureBarreNavigation() override { journal << QStringLiteral("ConfigureBarreNavigation"); }
    void ActualiseBarreFavoris(bool r) override { journal << QStringLiteral("ActualiseBarreFavoris %1").arg(int(r)); }
    // Deliberately silent, unlike its neighbours: a call here adds no line to the journal, so
    // expected journals must not list it.
    void ActualiseActionsBarreNavigation() override {}
    void ClicAnalyseDetaillee() override { journal << QStringLiteral("ClicAnalyseDetaillee"); }
    void AfficheRechercheLinguistique() override { journal << QStringLiteral("AfficheRechercheLinguistique"); }
    void MetsEncodageDocumentCourant(int e) override
    {
        journal << QStringLiteral("MetsEncodageDocumentCourant %1").arg(e);
    }
    void MetsDispatchMenu(bool l) override { journal << QStringLiteral("MetsDispatchMenu %1").arg(int(l)); }
    void SelectionnePrismeFavori(QString const &id) override
    {
        journal << QStringLiteral("SelectionnePrismeFavori %1").arg(id);
    }
    // Writes the identifier and returns false whatever it is: 12 gives "TraiteActionApplication
    // 12".
    bool TraiteActionApplication(int id) override
    {
        journal << QStringLiteral("TraiteActionApplication %1").arg(id);
        return false;
    }
    bool ListeDetectionsVisible() const override { return listeVisible; }

    // The constructor's argument replaces this default.
    bool multiDocument = false;
    bool modeReformulation = false;
    bool aUnOnglet = true;
    bool listeVisible = true;
    // Must stay declared before cible: members are built in declaration order, and cible takes a
    // reference to this list.
    QStringList journal;
    CibleEnregistreuse cible;
    DMenuBar *barre = nullptr;
    MenusFenCorrecteur *menus = nullptr;
};

} // namespace essais_menus
