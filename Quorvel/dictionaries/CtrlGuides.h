#pragma once

// The model behind the language guides: the article or search result shown,
// its language, the search text and the string to highlight, the search
// propositions, the recent search texts, and the link to the application's
// shared guides history (kind 1), which it records into and moves in. Its
// state is EtatGuides; its history is saved into the histories' file beside
// the dictionaries'. The window observes it (the controller owns the
// observer it is given).
//
// GUI thread only.

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatGuides.h"

class ArborescenceGuide;
class InterfaceRovavoImpl;

class ICtrlGuidesObserver {
public:
    ICtrlGuidesObserver() = default;
    ICtrlGuidesObserver(ICtrlGuidesObserver const &) = delete;
    ICtrlGuidesObserver &operator=(ICtrlGuidesObserver const &) = delete;
    virtual void ArticleChange() = 0;
    virtual void RechercheEffacee() = 0;
    virtual void RecentesEffacees() = 0;
    virtual void AfficheMessage(UniChaine const &texte) = 0;
    virtual ~ICtrlGuidesObserver();
};

class CtrlGuides : public SourceEtats {
public:
    using Resultat = RechercheGuidesPropositions::Resultat;

    // The source is what the guides history asks for the page shown (the
    // window; null: the controller itself).
    explicit CtrlGuides(ContextePerso &contexte, SourceEtats *source = nullptr);
    ~CtrlGuides() override;

    // ---- SourceEtats ----
    ContextePerso const *DonneContextePerso() const override { return &contexte; }
    ContextePerso *DonneContextePerso() override { return &contexte; }
    EtatAbstrait *CreeEtatCourant() override;
    void OublieEtatCourant(EtatAbstrait *) override {}

    void MetsObservateur(std::unique_ptr<ICtrlGuidesObserver> observateur);
    void AfficheArticle(IdArticle const &id, UniChaine const &chaineASurligner);
    void AfficheResultat(std::shared_ptr<Resultat> const &resultat, eLangue langue);
    void ChangeLangue(eLangue langue);
    void ChercheArticles(UniChaine const &texte, eLangue langue);
    void VidePropositions() { propositions.clear(); }
    std::vector<std::shared_ptr<Resultat>> const &DonnePropositions() const { return propositions; }
    // The XML of the page shown; its article and file name.
    void DonneContenuPage(int &noArticle, UniChaine &nomFichier, UniChaine &xml);
    int DonneNoArticleCourant() const;
    IdArticle DonneIdentArticleResultat(std::shared_ptr<Resultat> const &resultat) const;
    static UniChaine DonneTitreArticle(ContextePerso const &contexte, IdArticle const &id);
    void RetablisEtat(EtatAbstrait const *etat);
    void EffaceHistorique();
    void EffaceHistoriqueFenetre();
    void AjouteRechercheRecente(UniChaine const &texte);
    std::list<UniChaine> DonneRecherchesRecentes() const { return recherchesRecentes; }
    int DonneNbRecherchesRecentes() const { return static_cast<int>(recherchesRecentes.size()); }
    void VideRecherchesRecentes() { recherchesRecentes.clear(); }
    void MemoriseEtatGuides();
    bool PeutReculer();
    bool PeutAvancer();
    std::vector<UniChaine> DonneMenuEtats(int32_t &indexCourant);
    EtatAbstrait *DonneEtatHistorique(int index);
    EtatAbstrait *DonneEtatPrecedent();
    EtatAbstrait *DonneEtatSuivant();
    void RetireEtatDesRecents(EtatAbstrait *etat);
    void SignaleArticleInvalide();
    void SauvegardeHistoriqueGuides();
    static void ChargeHistoriqueGuides(ContextePerso const &contexte);

    // The guide tree kept for the language; null without one.
    ArborescenceGuide *DonneArborescenceLangue(eLangue l) const { return Arbre(l); }
    eLangue DonneLangue() const { return langue; }
    std::shared_ptr<Resultat> const &DonneResultatCourant() const { return resultatCourant; }
    UniChaine const &DonneChaineRecherchee() const { return chaineRecherchee; }
    UniChaine const &DonneChaineASurligner() const { return chaineASurligner; }
    int DonneDefilement() const { return defilement; }
    void MetsDefilement(int d) { defilement = d; }

private:
    ArborescenceGuide *Arbre(eLangue l) const;
    void RetiensArticle(IdArticle const &id, bool surRecherche);
    void Notifie(void (ICtrlGuidesObserver::*quoi)());
    std::shared_ptr<CtrlEtats> Historique() const;

    ContextePerso &contexte;
    int noArticleCourant = 0;
    std::shared_ptr<Resultat> resultatCourant;
    int defilement = 0;
    std::list<UniChaine> recherchesRecentes;
    UniChaine chaineRecherchee;
    UniChaine chaineASurligner;
    std::vector<std::shared_ptr<Resultat>> propositions;
    std::unique_ptr<ICtrlGuidesObserver> observateur;
    std::map<eLangue, ArborescenceGuide *> arborescences;
    eLangue langue = eLangue::Francais;
    std::unique_ptr<InterfaceRovavoImpl> interface;
    SourceEtats *source;
};

// The identifier of a guide's reference article: kind 0 the article
// remembered for the language (else the spelling guide), 1 to 13 the guides
// in the table of kinds; language 0 the guides' last language. {0, 0}
// without a guide tree.
IdArticle DonneIdentArticleGuide(int genre, eLangue langue);
