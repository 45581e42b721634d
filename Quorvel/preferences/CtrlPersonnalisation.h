#pragma once

// The single controller of the first-run personalisation: which pages are due
// (welcome, synchronisation with the online account, a page of questions per
// language, personalisation completed, connectors), their texts, the questions
// of a page, and the page kind the window is asked to show. The window draws
// and runs each page; the controller reaches it only through
// FenetrePersonnalisationAbs, made by the replaceable factory of the
// preferences (CreeFenetrePersonnalisation). While no factory gives a window
// the pages are skipped and logged under "Lancement", and nothing is recorded
// as seen, so the sequence is still due at the next start.
//
// It also asks the confirmation before signing out of the online account.
// GUI thread only.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/composites/DDialogue.h"

class ContextePerso;
class Reglage;
class ReglagesQuorvel;
class QWidget;

// One question of a page, made from a setting: its title, the title of its
// second child, the explanation of its first child (the answer setting).
struct QuestionPersonnalisation {
    QuestionPersonnalisation() = default;
    explicit QuestionPersonnalisation(Reglage const &reglage);

    UniChaine titre;
    UniChaine texte2;
    UniChaine texte3;
    Reglage *reponse = nullptr;
    int selection = 1;
};

class CtrlPersonnalisation {
public:
    // The page kinds the window shows.
    enum eGenrePage : int {
        kPageLangueFrancais = 0,
        kPageLangueAnglais = 1,
        kPageQuestions = 2,
        kPageIntegration = 3,
        kPageNouveautes = 4, // no page: the window runs the what's-new action
        kPageBienvenue = 5,
        kPageCompletee = 6,
    };

    class FenetrePersonnalisationAbs {
    public:
        explicit FenetrePersonnalisationAbs(CtrlPersonnalisation &controleur) : controleur(controleur) {}
        FenetrePersonnalisationAbs(FenetrePersonnalisationAbs const &) = delete;
        FenetrePersonnalisationAbs &operator=(FenetrePersonnalisationAbs const &) = delete;
        virtual ~FenetrePersonnalisationAbs() = default;

        // Shows the page and runs the window until the page is done.
        virtual void AffichePage(int genre) = 0;
        // Fills the question area from the controller's current list.
        virtual void AfficheQuestions();
        virtual void AjouteQuestion(QuestionPersonnalisation const &question) = 0;
        virtual void VideQuestions() = 0;
        virtual void MetsTitre(UniChaine const &titre) = 0;
        virtual void MetsTexteBouton(UniChaine const &texte) = 0;
        // Accepts (closes) the dialog.
        virtual void Termine() = 0;
        // Whether the window is on screen: a start-up page is being read.
        virtual bool EstAffichee() const { return false; }

    protected:
        CtrlPersonnalisation &controleur;
    };

    static CtrlPersonnalisation *AlloueInstance(ContextePerso *contexte);
    static CtrlPersonnalisation *Instance();
    static void LibereInstance();
    // Whether a language's module is installed: the module file unless tests
    // give their own answer (an empty function puts the real one back).
    static void MetsTestModuleInstalle(std::function<bool(eLangue)> test);
    // Whether the linguistic settings ask a language's personalisation, and
    // what its completion records: the catalogue's unless tests give theirs
    // (the catalogue still completes it). Empty functions put it back.
    static void MetsTestPersonnalisation(std::function<bool(eLangue)> demandee,
                                         std::function<void(eLangue)> completee);

    explicit CtrlPersonnalisation(ContextePerso *contexte);
    CtrlPersonnalisation(CtrlPersonnalisation const &) = delete;
    CtrlPersonnalisation &operator=(CtrlPersonnalisation const &) = delete;
    ~CtrlPersonnalisation();

    // The window, made on first call by the factory; null without one.
    FenetrePersonnalisationAbs *DonneFenetre();
    // Whether pages can be shown (a window exists or the factory makes one).
    bool FenetreDisponible();
    // Closes the window the welcome page left on screen when no first-run
    // sequence follows it.
    void FermePages();
    // Whether one of the start-up pages is on screen; never makes the window.
    bool PageAffichee() const { return fenetre && fenetre->EstAffichee(); }

    // ---- The sequence and its pages ----
    void LancePersonnalisation();
    // Whether the first-run sequence still has a page to show.
    bool PersonnalisationDue() const;
    void PrepareBienvenue(UniChaine const &titreFenetre);
    void PrepareNouvelleEdition(UniChaine const &titreFenetre);
    bool PrepareSynchronisation(UniChaine const &titreFenetre);
    bool PrepareIntegration(UniChaine const &titreFenetre);
    bool PreparePersonnalisationCompletee(UniChaine const &titreFenetre);
    // The questions page of one language (1 French, 2 English).
    bool PrepareLangue(eLangue langue, UniChaine const &titreFenetre);

    bool LangueDisponible(eLangue langue) const;
    bool SynchronisationDisponible() const;
    std::vector<QuestionPersonnalisation> DonneQuestionsLangue() const;
    std::vector<QuestionPersonnalisation> DonneQuestionsSynchronisation() const;
    // The list of the page being shown: synchronisation or language.
    std::vector<QuestionPersonnalisation> DonneQuestions() const;

    // ---- What the window reads ----
    ContextePerso *DonneContextePerso() const { return contexte; }
    UniChaine const &DonneTitreFenetre() const { return titreFenetre; }
    UniChaine const &DonneTexteBouton() const { return texteBouton; }
    UniChaine const &DonneTitrePage() const { return titrePage; }
    UniChaine const &DonneTextePage() const { return textePage; }
    UniChaine const &DonneEtiquetteEtape() const { return etiquetteEtape; }
    eLangue DonneLangue() const { return langue; }
    int DonneNombrePages() const { return nombrePages; }
    bool EstSynchronisationChoisie() const { return synchronisationChoisie; }
    bool EstDemarre() const { return demarre; }
    // True from the start of the first-run sequence until it has finished.
    bool EstPersonnalisationEnCours() const { return enCours; }

    // ---- Sign-out ----
    // The receiver of the sign-out question; the caller owns it.
    static std::unique_ptr<DDialogue::DAlerteReceveur> CreeReceveurDeconnexion();
    static void DemandeConfirmationDeconnexion(DDialogue::DAlerteReceveur *receveur, QWidget *parent);

private:
    // The texts of a page, then the window shows it; false when there is no
    // window (the page is skipped and logged).
    bool MontrePage(char const *nom, UniChaine const &titreFenetre, UniChaine const &titre, UniChaine const &texte,
                    UniChaine const &bouton, UniChaine const *etiquette, int genre);

    ContextePerso *contexte = nullptr;
    eLangue langue = eLangue::Invalide;
    ReglagesQuorvel *reglages = nullptr;
    UniChaine titreFenetre;
    UniChaine texteBouton;
    UniChaine titrePage;
    UniChaine textePage;
    bool questionsSynchronisation = false;
    bool synchronisationChoisie = false;
    std::unique_ptr<FenetrePersonnalisationAbs> fenetre;
    int nombrePages = 0;
    // The total of the steps of the run, fixed by its first language page.
    int totalEtapes = 0;
    UniChaine etiquetteEtape;
    bool demarre = false;
    bool enCours = false;
};

// The sign-out question's receiver: the custom button signs the user out and
// asks the application to restart (silent close); any other answer does
// nothing.
class ReceveurDeconnexionCompteBrenmar : public DDialogue::DAlerteReceveur {
public:
    void TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse) override;
};
