#pragma once

// The controller behind the dictionaries window: every change of headword, of
// work, of language or of request goes through it and becomes a navigation
// state that it shows with RetablisEtat. It owns the works set, the current
// word and its note, the propositions for the typed text, the word last shown
// in each language, the current request and the recent requests; the history
// itself is the application's shared dictionaries history, which it records
// into and moves in. Its "bibliotheque" settings are read once when it is made
// and written as they change.
//
// GUI thread only. The window, the listener, the receiver and the observers are
// borrowed: an observer removes itself before it goes.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "libparlance/types/InterfaceRovavo.h"

class CtrlEtats;
class CritereGroupeRechercheAvancee;
class CritereRechercheAvancee;
class RechercheALaFrappeAsync;
class ReceveurRechercheALaFrappe;
class InterfaceRovavoImpl;
namespace Dictionnaire {
struct MotResultat;
}

// The notes of the current word, which the note strip under the works shows:
// their XML text and their number (0: the word has no note).
class NoteMot {
public:
    // Empties the note, then asks the engine for the word's notes (none when
    // the modules give none).
    void MetsMot(InterfaceRovavo *interface, InterfaceRovavo_MotResultat const *mot);

    UniChaine texteXml;
    int nbNotes = 0;
};

class ICtrlBibliothequeObserver {
public:
    ICtrlBibliothequeObserver() = default;
    ICtrlBibliothequeObserver(ICtrlBibliothequeObserver const &) = delete;
    ICtrlBibliothequeObserver &operator=(ICtrlBibliothequeObserver const &) = delete;
    // A state has been shown.
    virtual void EtatRetabli() = 0;
    // A new current request (the window shows its text and its search mode).
    virtual void RequeteCouranteChangee(RequeteBibliotheque const &requete) = 0;
    virtual ~ICtrlBibliothequeObserver();
};

class CtrlBibliotheque : public SourceEtats {
public:
    static constexpr std::size_t kNbRequetesRecentes = 10;
    static constexpr std::size_t kNbMotsPiges = 50;
    static constexpr int kNbTiragesMax = 100;

    // Without a personal context the controller has no engine and no works (a
    // test controller); without a window it shows nothing at construction.
    explicit CtrlBibliotheque(ContextePerso *contexte = nullptr, IFenOuvrages *fenetre = nullptr,
                              IOuvrageActuelListener *ecouteur = nullptr);
    CtrlBibliotheque(CtrlBibliotheque const &) = delete;
    CtrlBibliotheque &operator=(CtrlBibliotheque const &) = delete;
    ~CtrlBibliotheque() override;

    // ---- SourceEtats ----
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    EtatAbstrait *CreeEtatCourant() override;
    void OublieEtatCourant(EtatAbstrait *etat) override;

    virtual CtrlOuvragesDictionnaires *DonneCtrlOuvrages();
    virtual eLangue DonneLangueCourante() const { return langueAffichee; }
    virtual NoteMot const &DonneNoteMot() const { return noteMot; }

    void AjouteObservateur(ICtrlBibliothequeObserver *observateur);
    void RetireObservateur(ICtrlBibliothequeObserver *observateur);
    void MetsReceveurRechercheALaFrappe(ReceveurRechercheALaFrappe *r) { receveur = r; }
    void MetsIndexProposition(int i) { indexProposition = i; }

    // ---- Headword and works ----
    // Shows a headword (typed text, or an engine word chosen elsewhere) in a
    // work; false when nothing was done. An empty text gets the new headword.
    bool ChangeVedette(UniChaine &texte, InterfaceRovavo_MotResultat const *mot, QorvDefs::eTypeDictionnaire type,
                       InterfaceRovavo_OptionRecherche options);
    void RetablisEtat(EtatAbstrait const *etat, bool forcer);
    void SelectionneProposition(int index);
    void SelectionnePropositionPrecedente();
    void SelectionnePropositionSuivante();
    // The user picked a work in the works list.
    virtual void ChoisisOuvrageDansListe(int type);
    void Rafraichis();
    void MetsLangue(eLangue langue);
    void MemoriseTexteSaisi(UniChaine const &texte);
    void OublieMotsParLangue();
    void MemoriseMotParLangue(InterfaceRovavo_MotResultat const *mot);
    // One more reference; null when none.
    EtatAbstrait *DonneDernierEtat() const;
    void MemoriseDernierEtat();
    void EffaceHistorique();
    void EffaceTout();

    UniChaine const &DonneVedette() const { return vedette; }
    InterfaceRovavo_MotResultat const *DonneMotCourant() const { return motCourant.get(); }
    std::vector<std::unique_ptr<Dictionnaire::MotResultat>> const &DonnePropositions() const { return propositions; }
    int DonneIndexProposition() const { return indexProposition; }
    bool EstCorrespondanceApprochee() const { return correspondanceApprochee; }
    bool EstSansDebutCommun() const { return sansDebutCommun; }
    void OublieSansDebutCommun() { sansDebutCommun = false; }
    UniChaine const &DonneTexteSaisi() const { return texteSaisi; }
    InterfaceRovavo_MotResultat const *DonneMotPourLangue(eLangue langue) const;

    // ---- Search as you type ----
    void LanceRechercheALaFrappe(UniChaine const &texte, InterfaceRovavo::OptionProposition options);
    void ExaminePropositions(UniChaine const &texte, std::vector<Dictionnaire::MotResultat *> const &propositions);
    InterfaceRovavo::OptionProposition DonneOptionsProposition(eLangue langue) const;
    int DonneModeRechercheALaFrappe() const { return modeRechercheALaFrappe; }
    void MetsModeRechercheALaFrappe(int mode);
    // The options (and word, through *mot) that the window passes to ChangeVedette.
    InterfaceRovavo_OptionRecherche DonneContexteRecherche(Dictionnaire::MotResultat const *proposition,
                                                           UniChaine const &texte,
                                                           InterfaceRovavo_MotResultat const **mot = nullptr) const;
    InterfaceRovavo_OptionRecherche DonneContexteProposition(Dictionnaire::MotResultat const *proposition,
                                                             eLangue langue,
                                                             InterfaceRovavo_MotResultat const **mot = nullptr) const;

    // ---- Requests ----
    void MetsRequeteCourante(RequeteBibliotheque const &requete);
    RequeteBibliotheque const &DonneRequeteCourante() const { return requeteCourante; }
    // Runs a request: its text or word, else its state, else its query.
    void LanceRequete(RequeteBibliotheque const &requete);
    void AjouteRequeteRecente(RequeteBibliotheque const &requete);
    void EffaceRequetesRecentes();
    void LanceRequeteRecente(int index);
    std::vector<RequeteBibliotheque> const &DonneRequetesRecentes();
    // The stored form of a list of recent requests, and back (ten newest kept).
    static UniChaine JoinsRequetesRecentes(std::vector<RequeteBibliotheque> const &requetes);
    static std::vector<RequeteBibliotheque> SepareRequetesRecentes(UniChaine const &texte);

    // ---- Searches by criteria ----
    // Makes current the request of that query in the displayed language.
    void LanceRecherche(std::shared_ptr<CritereGroupeRechercheAvancee> const &critere);
    // Shows the search work on a copy of the query, searched in that language
    // (through the application's dictionaries window). Nothing for no query.
    void LanceRechercheAvancee(std::shared_ptr<CritereRechercheAvancee> const &critere, eLangue langue);
    // A query on that criterion alone, its value taken from the text (from the
    // headword when the text gives none) as the criterion expects it: the
    // best word of the displayed language, the text, or a proverb theme. Null
    // for a criterion the catalogue does not know, or without an engine.
    std::shared_ptr<CritereGroupeRechercheAvancee> CreeCritereRechercheAvancee(UniChaine const &idCritere,
                                                                               UniChaine const &valeur);
    // When the query's last criterion asks for a word of the other language:
    // in the search work its value is emptied; elsewhere it becomes the first
    // translation of the current word (nothing without one).
    void AdapteCritereALangue(std::shared_ptr<CritereGroupeRechercheAvancee> const &critere);
    // The proverb themes of the displayed language that start with the text
    // (all of them for an empty text).
    std::vector<InterfaceRovavo::ThemeProverbe> DonneThemesProverbes(UniChaine const &texte) const;

    // ---- Random words ----
    // Owned by the caller, or null.
    InterfaceRovavo_MotResultat *PigeMotAuHasard(int sorte);
    InterfaceRovavo_MotResultat *PigeLocutionAuHasard(UniChaine &locution);
    InterfaceRovavo_MotResultat *PigeProverbeAuHasard(UniChaine &proverbe);
    void OuvreDefinitionsPourMot(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot,
                                 InterfaceRovavo_OptionRecherche options);
    void OuvreDefinitionsPourProverbe(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot,
                                      UniChaine const &proverbe, InterfaceRovavo_OptionRecherche options);
    bool OuvreOuvragePourMot(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot,
                             QorvDefs::eTypeDictionnaire type, InterfaceRovavo_OptionRecherche options);
    // Opens another work of that type through the application on what the
    // current work shows: its selected word, else the first word of its list
    // (as a text request in the list's language), else the current word.
    // False when nothing was shown to launch it on.
    bool LanceDictionnaire(QorvDefs::eTypeDictionnaire type);

    // ---- History ----
    bool PeutReculer();
    bool PeutAvancer();
    // The state reached (no reference added), or null without moving.
    EtatAbstrait *DonneEtatPrecedent();
    EtatAbstrait *DonneEtatSuivant();
    EtatAbstrait *NavigueHistoriqueDictionnaires(int pas);
    EtatAbstrait *DonneEtatHistorique(int index);
    std::vector<UniChaine> DonneMenuEtats(int32_t &indexCourant);
    // The language of each state of DonneMenuEtats, in its order, without
    // moving through the history.
    std::vector<eLangue> DonneLanguesEtats() const;
    void MemoriseEtatDictionnaires();
    void RetireEtatDesRecents(EtatAbstrait *etat);

    // ---- Other services ----
    UniChaine DonneTitreFenetre() const;
    // The current word's translations into the language; none without a
    // current word or when the settings turn the dictionaries' translations off.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> DonneTraductions(eLangue langue) const;
    bool EstEquivalentPourBasculeLangue(UniChaine const &texte) const;
    // Owned by the caller, or null.
    InterfaceRovavo_MotResultat *DonneMotPourFragment(UniChaine const &cle) const;
    UniChaine DonneVedetteAfficheeOuvrage() const;
    int DonneNoSelectionOuvrage() const;
    void MetsTexteAppelant(UniChaine const &t) { texteAppelant = t; }
    void AjusteCasseRemplacements(std::vector<UniChaine> &liste) const;

    // ---- Favourites ----
    // The request a favourite of the page shown is made of: the current
    // request, rebuilt from the page's state for an encyclopedia article
    // without a word. The favourite itself is made above this layer.
    RequeteBibliotheque DonneRequetePourFavori();
    // Whether the page shown can become a favourite.
    bool EstFavoriPossible() const;

    // ---- Settings and the history file ----
    void SauvegardeHistorique();
    void SauvegardeDernierEtat();
    void SauvegardeRequetesRecentes();
    void SauvegardeRequeteCourante();

private:
    int TypeCourant() const;
    InterfaceRovavo_MotResultat *ChercheVedette(UniChaine const &texte, InterfaceRovavo_OptionRecherche &options);
    InterfaceRovavo_MotResultat *TrouveMot(InterfaceRovavo_MotResultat const &mot,
                                           InterfaceRovavo_OptionRecherche &options);
    void RemplisPropositions(InterfaceRovavo_MotResultat const *mot);
    void LisPreferences();
    void EcrisPreference(int cle);
    bool EstLangueActive(eLangue langue) const;
    void AfficheEtatPourMot(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot, int type,
                            InterfaceRovavo_OptionRecherche const &options, UniChaine const *locution,
                            bool fragmentLocution);
    std::shared_ptr<CtrlEtats> Historique() const;

    ContextePerso *contexte;
    UniChaine vedette;
    std::vector<std::unique_ptr<Dictionnaire::MotResultat>> propositions;
    int indexProposition = 0;
    ReceveurRechercheALaFrappe *receveur = nullptr;
    RequeteBibliotheque requeteCourante;
    PtrEtat dernierEtat;
    UniChaine texteSaisi;
    NoteMot noteMot;
    CtrlOuvragesDictionnaires ouvrages;
    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::unique_ptr<InterfaceRovavo_MotResultat> motCourant;
    bool correspondanceApprochee = false;
    bool sansDebutCommun = false;
    std::vector<ICtrlBibliothequeObserver *> observateurs;
    std::vector<RequeteBibliotheque> requetesRecentes;
    bool enregistreRechercheSuivante = false;
    UniChaine texteAppelant;
    int32_t modeRechercheALaFrappe = 0;
    std::shared_ptr<RechercheALaFrappeAsync> rechercheEnCours;
    std::map<eLangue, std::unique_ptr<InterfaceRovavo_MotResultat>> motsParLangue;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> motsPiges;
    eLangue langueAffichee = eLangue::Francais;
};
