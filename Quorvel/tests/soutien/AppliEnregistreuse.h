#pragma once

// The recording application logic object of the tests: installed as the
// process-wide Appli, it writes one line per call of a virtual operation into
// its journal ("LanceOutil 2 0 0 0 \"mot\" 1", "OuvrePreferencesSurPage 1 0"),
// starts no engine and opens no window. Tests read the journal and may script
// the engine start's answer and the module windows.
//
// Each issue that adds a virtual operation to Appli adds its recording here.

#include <atomic>

#include <QString>
#include <QStringList>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"

class AppliEnregistreuse : public Appli {
public:
    // Installs itself as Appli::Instance() (and restores the previous pointer
    // when destroyed). As the real shut-down does, the last one destroyed
    // releases the process-wide dispatcher its base made.
    AppliEnregistreuse();
    ~AppliEnregistreuse() override;

    // The calls received, in order.
    QStringList const &Journal() const { return journal; }
    void ViderJournal() { journal.clear(); }
    // True when a line of the journal begins with the text.
    bool ARecu(QString const &debut) const;

    // The answer of DemarreMoteur (0 unless set).
    void MetsResultatDemarrage(int resultat) { resultatDemarrage = resultat; }

    int DemarreMoteur(bool ouvrirCorrecteur) override;
    void CompleteDemarrage() override;
    void ApresDemarrage() override;
    void Arrete() override;
    // ---- The synchronisation client's calls (then the real ones) ----
    // "RafraichisApresSynchro", "TraiteFavorisIncompatibles <code>",
    // "DesactivePreferencesSynchro <mask>".
    void RafraichisApresSynchro() override;
    void TraiteFavorisIncompatibles(DErreur const &erreur) override;
    void DesactivePreferencesSynchro(int masque) override;
    void InscrisFenModule(FenModule *fenetre) override;
    void RetireFenModule(FenModule *fenetre) override;
    void TraiteFermetureFenModule(FenModule *fenetre) override;
    FenModule *DonneFenModule(QorvDefs::eTypeModule type, bool creer) override;
    bool LanceOutil(AgentTexteur *agent, QorvDefs::eTypeModule module, uint32_t ouvrage, int valeur1, int valeur2,
                    UniChaine const &mot, eLangue langue) override;
    void OuvreDictionnaires(int ouvrage, UniChaine const &texte, AgentTexteur *agent, UniChaine const &texteAppelant,
                            int position, UniChaine const &etatNavigation, eLangue langue) override;
    void OuvreGuides(int guide, UniChaine const &texte, eLangue langue, int position, AgentTexteur *agent) override;
    void OuvrePreferencesSurPage(int section, int valeur) override;
    void OuvreDictionnairesPersonnels(UniChaine const &nomDictionnaire,
                                      std::vector<UniChaine> const &fichiers) override;
    // ---- The personal dictionaries window and the guides, from the corrector's commands ----
    // "AjouteMotsDansDicoPerso [\"mot\"/langue ...]", "AfficheEntreeDicoPerso \"12\" \"mot\" 1",
    // "ChercheDansDicoPerso \"texte\"", "AfficheRegleAlertePerso \"regle\" \"dico\"",
    // "AjouteRegleAlertePerso \"mot\" 1", "OuvreGuidesSurArticle 0x<article> 4 \"texte\"".
    void AjouteMotsDansDicoPerso(std::vector<rdico::MotPourAjoutDuCorrecteur> const &mots) override;
    void AfficheEntreeDicoPerso(UniChaine const &numero, UniChaine const &texte, int genreDictionnaire) override;
    void ChercheDansDicoPerso(UniChaine const &texte) override;
    void AfficheRegleAlertePerso(UniChaine const &regle, UniChaine const &dictionnaire) override;
    void AjouteRegleAlertePerso(UniChaine const &mot, eLangue langue) override;
    void OuvreGuidesSurArticle(uint32_t article, int genre, UniChaine const &texteSurligne) override;
    void OuvreFavoris() override;
    // "OuvreFavorisSur <language> <section>"; answers true.
    bool OuvreFavorisSur(eLangue langue, int section) override;
    // "TraiteLienInterne 26 action=ContenuConnexe&id=3" (parameters sorted by
    // key); answers what MetsReponseLienInterne set (false unless set).
    bool TraiteLienInterne(TypeAction action, ParametresLien const &parametres) override;
    void MetsReponseLienInterne(bool reponse) { reponseLienInterne = reponse; }
    // "LanceRequeteDictionnaires \"mot\" 1 1" (headword, language, work);
    // answers false, as when no dictionaries window can be had, while
    // sansFenetreDictionnaires is set.
    bool LanceRequeteDictionnaires(RequeteBibliotheque const &requete) override;
    bool sansFenetreDictionnaires = false;
    // "DonneCtrlBibliotheque <kind> <0|1>" (whether a source came), then the
    // real history.
    std::shared_ptr<CtrlEtats> DonneCtrlBibliotheque(int genre, SourceEtats *source) override;
    // "AfficheEtatDictionnaires \"<looked-up text>\" <work type> <0|1>", then
    // the real one, unless sansFenetreDictionnaires is set (no window is made).
    void AfficheEtatDictionnaires(EtatAbstrait *etat, bool sansMontrer) override;
    // A copy of the last state handed to AfficheEtatDictionnaires (null before).
    PtrEtat dernierEtatAffiche;
    // "AlerteCommandeEchouee".
    void AlerteCommandeEchouee() override;
    // OuvreDictionnaires throws (after recording its line) while set.
    bool echecOuvreDictionnaires = false;
    void RafraichisFavoris() override;
    void TraiteApplicationActivee() override;
    void TraiteApplicationDesactivee() override;
    void EcritPreferences() override;
    void NettoieDesinstallation() override;

    // ---- Settings changes (the preferences store) ----
    // "NotifieCorrecteursChangementReglages 0x<flags>"; the refresh is
    // recorded and also runs the real one.
    void NotifieCorrecteursChangementReglages(unsigned int drapeaux) override;
    void RafraichisFenetresModules() override;

    // ---- Corrector's history ----
    // "VideHistoriqueCorrecteur"; the real one runs too.
    void VideHistoriqueCorrecteur() override;

    // The agent whose corrector FermeCorrecteurCourriel closed last (none yet),
    // and whether it answers that a corrector was closed.
    AgentTexteur *DonneAgentCorrecteurFerme() const { return agentCorrecteurFerme; }
    void MetsCorrecteurOuvert(bool ouvert) { correcteurOuvert = ouvert; }

    // ---- Settings panels ----
    // "MetsAJourApparenceFenetres <fonts> <colours> <underline>" (0 or 1 each).
    void MetsAJourApparenceFenetres(bool policesChangees, bool couleursChangees,
                                    bool couleurSoulignesChangee) override;
    // "RetablisDialogues": answers the scripted confirmation (true unless set)
    // and forgets the remembered answers when confirmed.
    bool RetablisDialogues(QWidget *parent) override;
    void MetsConfirmationRetablisDialogues(bool confirme) { confirmationRetablisDialogues = confirme; }
    // "TraiteActionReglage <name>", then the real answer.
    bool TraiteActionReglage(QWidget *panneau, UniChaine const &nomAction) override;
    // "OuvrePreferencesSurReglage <key> <value>".
    void OuvrePreferencesSurReglage(Reglage const *reglage, int valeur) override;

    // ---- The online account ----
    // "MetsAJourFenDicoPersoSiOuverte <flags>".
    void MetsAJourFenDicoPersoSiOuverte(unsigned int drapeaux) override;
    // "AppliqueModificationsDonneesPerso", then the real changes reach the
    // open correctors.
    void AppliqueModificationsDonneesPerso() override;
    // Answers the switch (false unless set); not recorded, since the token
    // store asks at every access, from any thread.
    bool TravaillePourOrganisation() const override { return organisation.load(); }
    void MetsTravaillePourOrganisation(bool oui) { organisation.store(oui); }

protected:
    void MontreFenModulesAuLieuDe(QorvDefs::eTypeModule module) override;
    bool FermeCorrecteurDeAgent(AgentTexteur *agent) override;

private:
    void Note(QString const &ligne);

    Appli *precedente = nullptr;
    QStringList journal;
    int resultatDemarrage = 0;
    bool reponseLienInterne = false;
    bool confirmationRetablisDialogues = true;
    AgentTexteur *agentCorrecteurFerme = nullptr;
    bool correcteurOuvert = true;
    std::atomic<bool> organisation{false};
};
