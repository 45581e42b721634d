#pragma once

// The settings panel of the programs' way to the Internet: automatic detection,
// no proxy, the system's settings, an HTTP or a SOCKS5 proxy with its address and
// port and, when the caller asks for it, a user name and a password.
//
// The type, port and address live where the caller keeps them (settings objects
// or plain variables, handed over as a ReglagesProxy that points to them and owns
// nothing). The credentials live in the desktop's secret store under the target
// name given once by MetsIdProxy (no target: no credential is read or written);
// the password is never put in a field, a log or a preference: the password
// field shows a fixed filler while the stored password is untouched, and any
// change of the address, port or user name empties it, so a stored password
// never survives a change of the proxy or of the user it belongs to.
//
// The panel appends itself to its parent's layout (the parent must have one).
// GUI thread only.

#include <QValidator>

#include "libcorekit/settings/TypeDetectionProxy.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/core/FenPanneauMaison.h"

class DComboBox;
class QFrame;
class QLineEdit;
class ReglageDeTypeChaine;
class ReglageDeTypeEntier;

// The port field's rule: empty or 0 to 65535 is acceptable; a sign or a number
// out of that range is intermediate (cleared when editing ends); anything else
// (letters, spaces, digits of other scripts) is invalid. Numbers of any length
// are rated without overflow.
class LIBGUIKIT_EXPORT QValidateurPortProxy : public QValidator {
    Q_OBJECT

public:
    explicit QValidateurPortProxy(QObject *parent = nullptr);

    State validate(QString &texte, int &position) const override;
    // Empties the text.
    void fixup(QString &texte) const override;
};

class LIBGUIKIT_EXPORT DFrameProxy : public FenPanneauMaison {
    Q_OBJECT

public:
    // Where the three stored values live; copied freely, owns nothing.
    class LIBGUIKIT_EXPORT ReglagesProxy {
    public:
        ReglagesProxy(ReglageDeTypeEntier *type, ReglageDeTypeEntier *port, ReglageDeTypeChaine *adresse);
        ReglagesProxy(eTypeDetectionProxy *type, int *port, UniChaine *adresse);

        eTypeDetectionProxy DonneTypeDetection() const;
        int DonnePort() const;
        UniChaine DonneAdresse() const;
        void MetsTypeDetection(eTypeDetectionProxy type);
        void MetsPort(int port);
        void MetsAdresse(UniChaine const &adresse);

    private:
        bool estReglage = false;
        ReglageDeTypeEntier *reglageType = nullptr;
        ReglageDeTypeEntier *reglagePort = nullptr;
        ReglageDeTypeChaine *reglageAdresse = nullptr;
        int *variablePort = nullptr;
        eTypeDetectionProxy *variableType = nullptr;
        UniChaine *variableAdresse = nullptr;
    };

    struct IdentifiantsProxy {
        UniChaine motDePasse;
        UniChaine utilisateur;
        bool trouvay = false; // the store held an entry for the target
    };

    // The target name of the proxy credentials; set at start-up, before any
    // panel is built.
    static void MetsIdProxy(UniChaine const &id);
    static UniChaine const &DonneIdProxy() { return monIdProxy; }
    // All empty and not found without a target name, or when the store cannot
    // be read (logged without any secret).
    static IdentifiantsProxy DonneIdentifiantsProxy();
    // Nothing without a target name; a refused write is logged without the secret.
    static void EnregistreIdentifiantsProxy(IdentifiantsProxy const &identifiants);

    DFrameProxy(ReglagesProxy reglages, QWidget *parent, bool avecAuthentification);
    ~DFrameProxy() override;

    bool ContientModifications() const override;
    eTypePanneauMaison DonneType() const override { return ePanneauMaisonProxy; }
    // Address and port are required (and the port in range) for HTTP and SOCKS5.
    bool EstValide() const;
    // Stores what the fields hold; callers test EstValide first.
    void SauvegardeModifications();
    // Rewrites every field from the stored values, the user's edits discarded.
    void IgnoreModifications();
    void Reinitialise();

    // The fields, for the windows that place or test them.
    DComboBox *PreteComboType() const { return comboType; }
    QLineEdit *PreteChampAdresse() const { return champAdresse; }
    QLineEdit *PreteChampPort() const { return champPort; }
    QLineEdit *PreteChampUtilisateur() const { return champUtilisateur; }
    QLineEdit *PreteChampMotDePasse() const { return champMotDePasse; }
    QFrame *PreteCadreAuthentification() const { return cadreAuthentification; }
    bool MotDePasseEstEdite() const { return motDePasseEdite; }

    bool eventFilter(QObject *objet, QEvent *evenement) override;

public slots:
    void PriseSauvegardePreferences() override;
    void PriseIgnoreModifications() override;

signals:
    void SignalElementModifiay();

private slots:
    void PriseMetsAJourSectionAuth();
    void PriseChampsAuthModifiay();

private:
    void ActualiseChamps();
    void PriseSelectionMotDePasse();
    int DonneTypeChoisi() const;

    static UniChaine monIdProxy;

    ReglagesProxy reglages;
    DComboBox *comboType = nullptr;
    QLineEdit *champAdresse = nullptr;
    QLineEdit *champPort = nullptr;
    QFrame *cadreAuthentification = nullptr;
    QValidateurPortProxy *validateurPort = nullptr;
    QLineEdit *champMotDePasse = nullptr;
    QLineEdit *champUtilisateur = nullptr;
    bool motDePasseEdite = false;
    bool avecAuthentification = false;
    // While the fields are refilled from the stored values, their changes are
    // not the user's: they must not empty the password field.
    bool remplissage = false;
};

namespace proxy_detail {
// The port a field's text stands for: -1 when empty, its base-10 value, 0 when
// it is not a number that fits an int.
LIBGUIKIT_TEST_EXPORT int ValeurChampPort(QString const &texte);
} // namespace proxy_detail
