#pragma once

// The command-line parser of the programs: it recognises the option words and
// fills a parameters record; the program's own object (QuorvelLigneCommandes)
// adds the usage text, the options that act before start-up and the execution.
//
// Every option is written behind "-", "--" or "/" ("-o", "--outil", "/tool").
// The prefix "/" is kept for the option words below only: any other argument
// that begins with "/" is a path. An argument that is not an option is a file or
// folder source when it names an existing one, else the "not a valid command"
// error. Words are compared exactly, except "activex" and "embedding", compared
// case-folded.
//
// Errors (a word that is no option, an option's argument that is missing or
// looks like an option, more than one text source) are shown once by
// AfficheErreur, with the usage text, and the parse answers false.

#include <functional>

#include <QString>
#include <QStringList>

#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class GestionLigneCommandes {
public:
    struct ParametresLigneCommande {
        bool quitter = false;
        bool pressePapier = false;
        bool fichiersDonnes = false;
        bool dossierDonne = false;
        bool testPerformance = false;
        bool sansVerificationTexteurs = false;
        bool listeDeSauts = false;
        bool aPropos = false;
        bool optionsVorlink = false;
        bool produitInstalle = false;
        bool pourOuvrirCorrecteur = false;
        bool lancementVigimel = false;
        bool silence = false;
        QStringList fichiers;
        QStringList dossiers;
        QString chaine;
        QString module;
        QString chaine2;
        QString fichierSortie;
        eLangue langue = eLangue::Invalide;
        QorvDefs::eTypeModule outil = static_cast<QorvDefs::eTypeModule>(0);
        int ouvrage = 0;
        int guide = 0;
        int courriel = 0;
        IdFenetre fenetre = 0;
    };

    // What a tool word names (DecodeMotOutil).
    struct OutilDecoday {
        QorvDefs::eTypeModule outil = static_cast<QorvDefs::eTypeModule>(0);
        int courriel = 0;
        int ouvrage = 0;
        int guide = 0;
    };

    // Where an argument that is not an option points. The product asks the file
    // system; the fuzz harness and tests put their own answer.
    enum class eNatureChemin { Absent, Fichier, Dossier };
    using TesteurChemin = std::function<eNatureChemin(QString const &chemin)>;
    // Process-wide; empty puts the file system back.
    static void MetsTesteurChemin(TesteurChemin testeur);
    static eNatureChemin DonneNatureChemin(QString const &chemin);

    // How a message of the command line reaches the user: an alert without
    // parent of that kind (DAlerteInfo::eTypeDialogue) by default. Tests and the
    // fuzz harness record them instead; empty puts the alerts back.
    using Afficheur = std::function<void(int typeDialogue, UniChaine const &message, UniChaine const &explication)>;
    static void MetsAfficheur(Afficheur afficheur);
    static void MontreAlerte(int typeDialogue, UniChaine const &message, UniChaine const &explication);
    // While one lives (on the GUI thread), the command line's boxes wait for
    // the event loop instead of opening inside the call: a command line that a
    // second copy forwards through the channel answers that copy at once, and
    // the running copy shows its box afterwards.
    class AlertesDifferees {
    public:
        AlertesDifferees();
        ~AlertesDifferees();
        AlertesDifferees(AlertesDifferees const &) = delete;
        AlertesDifferees &operator=(AlertesDifferees const &) = delete;
    };

    GestionLigneCommandes();
    GestionLigneCommandes(GestionLigneCommandes const &) = delete;
    GestionLigneCommandes &operator=(GestionLigneCommandes const &) = delete;

    // ---- Virtual operations, in slot order ----
    virtual void ExecuteLigneCommande(QStringList const &arguments) = 0;
    // True when the program (or a forwarded request) must stop; may remove words
    // from the list.
    virtual bool TraiteOptionsAvantDemarrage(QStringList &arguments) = 0;
    virtual ~GestionLigneCommandes();
    // The parse: the arguments begin with the program path, which is skipped.
    virtual bool AnalyseLigneCommande(QStringList const &arguments, ParametresLigneCommande &parametres);
    virtual void LanceOutilParConnecteur(ParametresLigneCommande &parametres) = 0;
    virtual UniChaine DonneTexteUtilisation() = 0;

    // ---- Not virtual ----
    // "Correcteur", the dictionary words ("D_Definitions" … "D_Rimes") and the
    // guide words ("G_Orthographe" … "G_Style"), compared exactly; nullopt-like
    // (tool 0) for any other word.
    static OutilDecoday DecodeMotOutil(QString const &mot);
    // The information alert without parent window.
    static void AfficheMessage(UniChaine const &texte);
    // The warning alert: the error, then the usage text.
    void AfficheErreur(UniChaine const &erreur);

    // The words that act before start-up, found one after the other from the
    // second argument on (the removals shorten the caller's list).
    enum class eMotAvantDemarrage { Aucun, Aide, Version, ActiveX };
    struct ResultatPreExamen {
        eMotAvantDemarrage arret = eMotAvantDemarrage::Aucun;
        bool sansVerificationCopie = false; // "PasVerificationInstallationCopie" or "Desinstallation"
        bool desinstallation = false;
    };
    static ResultatPreExamen PreExamineArguments(QStringList &arguments, bool demarrageTermine);

    // Whether a string holds a word separator (white space): several words are a
    // text to correct, one word a headword.
    static bool ContientSeparateurMots(QString const &texte);

    // Deletes the process-wide command-line object and forgets it.
    static void LibereInstance();

protected:
    // The process-wide object of the program (set by its Instance).
    static void MontreAlerteMaintenant(int typeDialogue, UniChaine const &message, UniChaine const &explication);
    static GestionLigneCommandes *&Singleton();
};

// A French text of the command line in the user's language (the program's
// catalogues), with its placeholder {1} replaced by the value. Defined apart
// (TextesLigneCommandes.cpp), so that the parse can be linked without them.
UniChaine TraduisTexteLigneCommandes(char const *francais);
UniChaine TraduisTexteLigneCommandes(char const *francais, QString const &valeur);
