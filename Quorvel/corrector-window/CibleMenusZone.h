/*
 * Declares the adapter that lets menus written against ICibleMenusCorrecteur act on a
 * ZoneCorrection. The calls take effect once MetsZone has supplied a zone; before that, and after
 * the zone is destroyed, they do nothing or return a neutral value.
 */
#pragma once

// The menus' view of a real correction zone and of the controller it owns.

#include <QPointer>

#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"

// Keeps no menu state of its own: answers are worked out from the zone at the time of the call, so
// one object can move from zone to zone without being reset.
class CibleMenusZone : public ICibleMenusCorrecteur {
public:
    // Takes no ownership. It may be called again to change zone, or with null to detach the menus.
    void MetsZone(ZoneCorrection *zone) { this->zone = zone; }

    void ExecuteCommande(eCommandesCorrecteur commande, int contexte) override;
    void ExecuteCommandeParDefaut(bool alternee) override;
    void BasculeInfobulle(bool majuscule) override;
    void FermeInfobulleEtPropositions() override;
    void AjouteMotsAuxDictionnaires() override;
    void EnvoieCourriel() override;
    void CopieEtFerme() override;
    void MetsFormatTexte(int format) override;
    int DonneLangue() const override;
    // Returns one set of commands and writes a second one to actives, whose former content is
    // overwritten.
    eCommandesCorrecteur DonneCommandesPermisesPourMenu(eTypeMenuC type, eCommandesCorrecteur &actives) const override;
    eCommandesCorrecteur DonneCommandesActives() const override;
    void MetsAJourCommandesPermises() override;
    QString DonneTexteUniformiser(eCommandesCorrecteur actives, int type) const override;
    QString DonneTexteUniformiserAutres() const override;
    QString DonneTexteRemplacer() const override;
    std::vector<EntreeArticleGuide> DonneArticlesGuides() const override;
    void OuvreGuidesSurArticle(IdArticle article) override;
    int DonneEtatLangueForcee(eCommandesCorrecteur commande) const override;
    bool EstLangueForceeChoisie(eCommandesCorrecteur commande) const override;
    bool EstModeCorrectionOuReformulation() const override;
    bool FiltreCourantEstReformulation() const override;
    bool FiltreCourantEstStyle() const override;

    void RedessineTexteCorrige() override;
    void DonneFocusTexte() override;
    void SelectionnePrismeTypographie() override;
    void AffichePropositionsLexicales() override;
    void AffichePropositionsSynonymes() override;
    void SelectionneTout() override;
    void AnnuleOuRetablis(bool annuler) override;
    QString DonneTexteSelectionne() const override;
    bool PeutAnnuler() const override;
    bool PeutRetablir() const override;
    QString DonneTexteAnnulation() const override;
    QString DonneTexteRetablissement() const override;
    void EnregistreDocument() override;
    void EnregistreTousLesDocuments() override;
    void AfficheCodeSourceDocumentCourant() override;
    void Couper() override;
    void Copier() override;
    void Coller() override;
    void AfficheRechercheSelonFocus(int genre) override;

    // The navigation bar and the panes' neighbours (CibleMenusZoneFavoris.cpp).
    void BasculeFavori(bool retirer) override;
    void RetablisBarreNavigationInitiale() override;
    bool FavoriCourantRetirable() const override;
    void ActualiseFavorisCourant(bool niveauQuelconque) override;
    bool AVoletVoisin(bool suivant) const override;
    void SelectionneVoletVoisin(bool suivant) override;
    // Whether the user agrees to restore the initial navigation bar (tests
    // answer through the alerts' hook).
    static bool ConfirmeRetablissement();

private:
    // A const method that hands out a non-const controller, so the compiler does not stop a const
    // query from changing the controller. Keep the queries free of such changes.
    CtrlCorrecteur *Ctrl() const;

    // A QPointer because the zone belongs to others and can be destroyed at any time, even in the
    // middle of a call here that runs an event loop. A raw pointer would dangle and the null tests
    // would prove nothing.
    QPointer<ZoneCorrection> zone;
};
