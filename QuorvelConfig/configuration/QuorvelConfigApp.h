#pragma once

// The configuration program: one verb per run, read from the command line
// (optionally after "/s", the silent mode), dispatched from the event loop.
// "/ControleParental" keeps the program resident: it copies the settings the
// main program hands over into the machine's key and answers by named
// messages; "/RedemarrerQuorvel" closes the main program and starts it again.
//
// Exit codes: 0 the verb ran (or the resident mode ended normally), 1 refused
// (elevation refused or impossible, "/ControleParental" without the machine's
// rights), 2 no verb or an unknown verb, 3 a step failed (named in the black
// box).

#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QString>
#include <QStringList>

#include "libappcore/connector/ParametresConfigurateur.h"
#include "libcorekit/settings/DAlerteInfo.h"

class QTimer;

namespace canal {
class PointFenetreCanal;
struct MessageFenetreCanal;
} // namespace canal

class QuorvelConfigApp : public QApplication, public DAlerteDeleguay {
public:
    static constexpr int kCodeSucces = 0;
    static constexpr int kCodeRefus = 1;
    static constexpr int kCodeVerbeInconnu = 2;
    static constexpr int kCodeEchecEtape = 3;
    static constexpr int kModeAucun = 0;
    static constexpr int kModeControleParental = 2;
    static constexpr int kVeilleMs = 300000;

    QuorvelConfigApp(int &argc, char **argv);
    ~QuorvelConfigApp() override;

    int TraiteDAlerte(DAlerteInfo const &alerte) override;
    int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &cle) override;

    // The verb and the rest of a command line (the arguments after the
    // program's path): "/s" first switches to silent mode; the verb is the text
    // up to the first space of the arguments joined by single spaces.
    struct LigneCommande {
        bool silencieux = false;
        QString verbe;
        QString reste;
    };
    static LigneCommande LisLigneCommande(QStringList const &arguments);

    // Whether the process has the machine's rights: root, or the test mode
    // (QUORVEL_ELEVATION_ESSAI=1 with a relocated machine hive, both cleared by
    // pkexec and sudo).
    static bool EstEleve();

private:
    void TraiteLigneDeCommande();
    void DispatcheLigneDeCommande();
    // The installation and removal verbs; -1 for another verb.
    int TraiteVerbeInstallation(LigneCommande const &ligne);
    // This program started again with the arguments, elevated (pkexec when not
    // root) or as a child, and awaited.
    struct Relance {
        bool lance = false;
        bool refuse = false; // elevation refused or impossible
        int code = -1;
    };
    static Relance LanceConfigurateur(bool eleve, QStringList const &arguments);
    static void AlerteEchecConfiguration(QString const &ligne, bool privileges);
    static int CodeDeRelance(Relance const &r);
    // Before a removal: a running main program is told and asked to quit (10 s).
    static void FermeQuorvelAvantDesinstallation();
    int DemarreControleParental(QString const &arguments);
    int Redemarre(QString const &reste);
    int64_t PriseMessage(canal::MessageFenetreCanal const &message);
    // Applies the settings file of the parameters: "Succes" or "Echec".
    bool AppliqueChangements();
    void VerifiePresenceQuorvel();
    void Termine(int code);

    int mode = kModeAucun;
    QString argumentsMode;
    std::optional<std::vector<ParametreConfigurateur>> parametres;
    QTimer *minuterie = nullptr;
    std::unique_ptr<canal::PointFenetreCanal> fenetre;
    bool fini = false;
};
