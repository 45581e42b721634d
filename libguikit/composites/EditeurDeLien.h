#pragma once

// The links of a rich-text editor: EditeurDeLien follows the link at the watched
// editor's cursor (its title and address), validates and normalises addresses,
// inserts and rewrites links, and keeps typing next to a link out of it;
// DDialogueAjoutLien is the small window in which the user names a link and types
// its address. The editor's owner (DEditeurAvecFormattageWYSIWYG) owns both.
//
// Addresses are web addresses only (http or https, "www." gets "https://"); the
// title and the address are escaped in the mark-up written, so a title such as
// "<img src=x>" stays text. Refusals are ErreurLien values; the document changes
// only on LienValide. GUI thread only.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFragment>
#include <QWidget>

#include "libguikit/ExportGuikit.h"
#include "libguikit/core/BaliseLien.h"

class DLineEdit;
class QDialogButtonBox;
class QLabel;
class QTextEdit;

class LIBGUIKIT_EXPORT EditeurDeLien : public QWidget, public BaliseLien {
    Q_OBJECT

public:
    enum ErreurLien : int {
        ErreurAdresseVide = 0,
        ErreurTitreTropLong = 1,
        ErreurLienTropLong = 2,
        ErreurCaracteresInvalides = 3,
        ErreurFormatInvalide = 4,
        LienValide = 5,
    };

    // Watches `editeur` (not owned). `nbCarsRestant`: how many characters the host
    // can still take (a longer title is refused); `longueurMaxLien`: the longest
    // address after normalisation; `troisiemeLimite` is kept and not read.
    EditeurDeLien(QTextEdit *editeur, QWidget *parent, int nbCarsRestant, int longueurMaxLien, int troisiemeLimite);
    ~EditeurDeLien() override;

    // LienValide with the address reduced to its web address (surrounding words
    // dropped), ErreurFormatInvalide without one, ErreurCaracteresInvalides when the
    // address found holds a double quote.
    static ErreurLien EstLienValide(QString &adresse);
    // Puts "https://" in front of an address without "http://" or "https://";
    // the length afterwards.
    static int AjouteHttpsSurLien(QString &adresse);
    // <a class="lien_externe" href="address">title</a>, both escaped.
    UniChaine GenereLien(UniChaine const &adresse, UniChaine const &titre) override;

    // Inserts a link at the editor's cursor, over its selection. The arguments are
    // normalised in place (callers pass copies).
    ErreurLien InsererLien(QString &titre, QString &adresse);
    // Rewrites the link under the cursor (or inserts over a selection).
    ErreurLien ModifieLien(QString &titre, QString &adresse);

    static QString DonneTitreLien(QList<QTextFragment> const &fragments);
    void MetsNbCarsRestant(int nbCarsRestant) { nbCarsRestants = nbCarsRestant; }
    int DonneNbCarsRestant() const { return nbCarsRestants; }

    QString PreteMonTitreLien() const { return titreLien; }
    QString PreteMonLienSource() const { return lienSource; }

    // The widget that AfficheMessageErreurLien shows and CacheMessageErreurLien
    // hides (none by default: both then do nothing). Not owned.
    void MetsWidgetMessageErreur(QWidget *widget) { messageErreur = widget; }
    void AfficheMessageErreurLien();
    void CacheMessageErreurLien();

    // The fragments of the link under (or touching) a cursor; a null cursor means
    // the editor's.
    QList<QTextFragment> RecupereInfoLien(QTextCursor &curseur);

public Q_SLOTS:
    // Follows the cursor: title and address of the link there (both empty outside
    // links). With `estASupprimer`, a cursor standing right after a link selects it.
    QList<QTextFragment> PriseRafraichisEditeurDeLien(bool estASupprimer);
    void PriseRecupereAncientFormattage();

private:
    ErreurLien InsererLienViaModif(QList<QTextFragment> const &fragments, QTextCursor &curseur, QString &adresse,
                                   QString &titre);
    void RemplisTitreEtLienViaListeFrag(QList<QTextFragment> const &fragments);
    static void AppliqueFormattageSurLien(QString &html, QTextCharFormat const &format);
    void SelectionneLien(QTextCursor &curseur, int debut, int fin);
    static void ReinitialiseCharFormatLien(QTextCharFormat &format);

    QPointer<QTextEdit> editeur;
    QTextCharFormat formatRetenu;
    QPointer<QWidget> messageErreur;
    QString titreLien;
    QString lienSource;
    int nbCarsRestants;
    int longueurMaxLien;
    int troisiemeLimite;
    bool enRafraichissement = false;
};

// The window that adds or modifies a link. Created once with its host and reused:
// the host sets the mode, fills the fields and opens it window-modal.
class LIBGUIKIT_EXPORT DDialogueAjoutLien : public QDialog {
    Q_OBJECT

public:
    DDialogueAjoutLien(EditeurDeLien *editeurLien, QWidget *parent);
    ~DDialogueAjoutLien() override;

    // True: the dialog edits the link under the cursor; false: it adds one.
    void MetsModeModification(bool modif) { modeModification = modif; }
    bool EstModeModification() const { return modeModification; }
    // Fills the fields from the link editor; an address holding double quotes is
    // cleaned of them, in the document too, first.
    void RemplisChamps();

    DLineEdit *PreteChampTitre() const { return champTitre; }
    DLineEdit *PreteChampAdresse() const { return champAdresse; }
    QLabel *PreteLabelErreur() const { return labelErreur; }
    QDialogButtonBox *PreteBoutons() const { return boutons; }

public Q_SLOTS:
    void PriseInsererModifLien();

protected:
    void showEvent(QShowEvent *evenement) override;

private:
    QPointer<EditeurDeLien> editeurLien;
    DLineEdit *champTitre = nullptr;
    DLineEdit *champAdresse = nullptr;
    QLabel *labelErreur = nullptr;
    QDialogButtonBox *boutons = nullptr;
    bool modeModification = false;
};
