#pragma once

// One run of the configuration program QuorvelConfig as the main program sees
// it: its command line, the named messages it broadcasts (its start, its end,
// the success or failure of the changes it applied), the settings file it
// copies into the machine's key, and the messages the main program posts to
// its window (class "QuorvelConfigQ"): apply the changes, finish.
//
// The parameters travel as one Base64 text (ParametresConfigurateur, which
// the configuration program decodes). In the parental-control mode (2) the
// first "f" entry names the settings file (made here, in the user's private
// folder, removed with the proxy).
//
// The waits (the end of the configuration program's window) go through a
// replaceable pause, so that tests count steps instead of sleeping. GUI
// thread only.

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "libappcore/connector/ParametresConfigurateur.h"


class ConfigurateurSysteme_Proxy : public QObject {
    Q_OBJECT

public:
    static constexpr char kPrefixeMessages[] = "Quorvel_ConfigurateurSysteme";
    static constexpr char kClasseFenetreConfigurateur[] = "QuorvelConfigQ";
    static constexpr int kModeAucun = 0;
    static constexpr int kModeControleParental = 2;

    ConfigurateurSysteme_Proxy(int mode, std::vector<ParametreConfigurateur> parametres);
    ~ConfigurateurSysteme_Proxy() override;

    // The verb of the mode (none for 0) and the encoded parameters.
    QStringList DonneLigneCommande() const;
    static QString EncodeParametres(std::vector<ParametreConfigurateur> const &parametres);
    // The entries of an encoded text; nullopt when any part is not what
    // EncodeParametres writes.
    static std::optional<std::vector<ParametreConfigurateur>> DecodeParametres(QString const &texte);

    int DonneMode() const { return mode; }
    std::vector<ParametreConfigurateur> const &DonneParametres() const { return parametres; }
    // The settings file of the parental-control mode; empty otherwise.
    QString DonneFichierReglages() const { return fichierReglages; }

    bool EstLanceOK() const { return lanceOK; }
    bool EstEchec() const { return echec; }
    bool EstSucces() const { return succes; }
    void EffaceResultats()
    {
        echec = false;
        succes = false;
    }

    // One of the configuration program's messages by its full name; other
    // names do nothing. True when the name was one of its four.
    bool TraiteMessage(QString const &nom);

    // The value written into the settings file under "groupe/cle" (list values
    // as their strings joined by ";"). False without a settings file, or for a
    // key with an empty or ".." component.
    bool EcrisReglage(QString const &groupe, QString const &cle, QVariant const &valeur);
    // Per user: the user's own key of the product (no rights needed).
    bool EcrisValeurUtilisateur(QString const &nom, QVariant const &valeur);
    // The value the machine's key of the product imposes at "groupe/nom";
    // invalid when there is none or the path would leave the group.
    static QVariant DonneValeurImposee(QString const &groupe, QString const &nom);

    // Posts "…AppliquerChangements" to the configuration program's window when
    // it exists; whether it was posted.
    bool AppliqueChangements();
    // Posts "…Terminay" when its window exists, then waits (wait cursor) until
    // that window is gone, at most 20,000 ms in 300 ms steps.
    void Termine();

    // Whether the configuration program's window exists.
    static bool FenetreConfigurateurExiste();

    // The pause of every wait: runs the event loop for that many milliseconds
    // (user input excluded). Tests replace it; an empty function puts the real
    // one back.
    using Pause = std::function<void(int ms)>;
    static void MetsPause(Pause pause);
    static void Patiente(int ms);

private:
    int mode = kModeAucun;
    std::vector<ParametreConfigurateur> parametres;
    QString fichierReglages;
    bool lanceOK = false;
    bool echec = false;
    bool succes = false;
};
